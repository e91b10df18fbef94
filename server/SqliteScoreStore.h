// SqliteScoreStore: the leaderboard in one SQLite file, for a single service process.
// One writer thread owns the writer connection and commits the uploads waiting at that moment
// in one transaction (group commit: the cost of a commit is shared by everyone in it); a pool
// of reader connections reads meanwhile (WAL); a background thread checkpoints the WAL so its
// copying and fsyncs stay off the upload path, and the writer restarts the log once it is
// long, so it stays bounded. The store owns every connection and thread it starts.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace upend::leaderboard {

class SqliteScoreStore : public ScoreStore {
public:
    enum class Sync {
        Normal,  // a commit is in the WAL file before Submit returns: survives a process kill
        Full,    // and is fsynced too: survives an OS crash or power loss, at a cost per upload
    };

    // Opens (creating if needed) the file at path. Throws StoreError when it cannot.
    SqliteScoreStore(const std::string& path, size_t readers, Sync sync = Sync::Normal);
    ~SqliteScoreStore() override;

    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    bool Submit(std::string_view table, std::string_view name, int32_t score) override;
    // Queues the upload for the writer thread, which calls done after its batch's commit.
    void SubmitThen(std::string_view table, std::string_view name, int32_t score,
                    Submitted done) override;
    bool SubmitsWithoutWaiting() const override { return true; }
    std::vector<ScoreEntry> Top(std::string_view table, int limit) override;
    bool Remove(std::string_view table, std::string_view name) override;
    void Check() override;
    uint64_t Revision(std::string_view table) override;
    std::string Describe() const override;

private:
    struct Reader;
    struct PendingSubmit;

    sqlite3* Open(int flags) const;
    // Throws StoreError when the writer cannot write (a write rolled back tells).
    void CheckWritable();
    int64_t PageSize() const;
    // What went wrong at start, with the system's reason when there is one.
    std::string Reason(const std::string& what) const;
    std::string OpenFailurePrefix() const;
    // SQLite's commit hook on the writer: the log's length in frames.
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
    // True while the log is long enough to restart but the background pass has left more
    // than a short tail for the writer to copy.
    bool CopyWithoutABreak() const;
    // On the writer thread between batches: copies the rest of a long log so it restarts.
    void RestartLogIfLong();
    std::unique_ptr<Reader> BorrowReader();
    void ReturnReader(std::unique_ptr<Reader> reader);
    void CheckpointLoop();
    void WriterLoop();
    void Enqueue(PendingSubmit* submit);
    // Runs one transaction for batch; fills in every entry's outcome.
    void WriteBatch(const std::vector<PendingSubmit*>& batch);

    std::string path_;
    size_t max_readers_;

    // Written by the writer thread only, once construction is done.
    sqlite3* writer_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int64_t last_seq_ = 0;  // the order in which scores were reached

    std::mutex queue_mutex_;
    std::condition_variable queue_filled_;
    std::vector<PendingSubmit*> queue_;
    bool writer_stopping_ = false;
    std::thread writer_thread_;

    std::mutex readers_mutex_;
    std::condition_variable reader_returned_;
    std::vector<std::unique_ptr<Reader>> idle_readers_;
    size_t open_readers_ = 0;

    std::atomic<uint64_t> revision_{1};

    int64_t frame_bytes_ = 4096 + 24;
    std::atomic<int64_t> log_frames_{0};     // frames in the log after the last commit
    std::atomic<int64_t> copied_frames_{0};  // of those, copied by the last checkpoint

    std::mutex checkpoint_mutex_;
    std::condition_variable checkpoint_wake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace upend::leaderboard
