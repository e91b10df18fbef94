#include "SqliteScoreStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace upend::leaderboard {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS scores (
    tabla       TEXT    NOT NULL,
    name        TEXT    NOT NULL,
    score       INTEGER NOT NULL,
    reached_seq INTEGER NOT NULL,
    PRIMARY KEY (tabla, name)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_rank ON scores (tabla, score DESC, reached_seq ASC);
)sql";

// Only a better score replaces the stored one; it then takes a new place in the tie order.
constexpr const char* kUpsert = R"sql(
INSERT INTO scores (tabla, name, score, reached_seq) VALUES (?1, ?2, ?3, ?4)
ON CONFLICT (tabla, name) DO UPDATE
    SET score = excluded.score, reached_seq = excluded.reached_seq
    WHERE excluded.score > scores.score
)sql";

constexpr const char* kTop = R"sql(
SELECT name, score FROM scores WHERE tabla = ?1
ORDER BY score DESC, reached_seq ASC LIMIT ?2
)sql";

// The write-ahead log is folded back into the file by a background thread, which copies
// pages while uploads go on; the log can only start again from its beginning once every
// frame is copied with no upload in between, so the writer thread finishes the copy itself
// once the log passes kRestartBytes. That is a pause for the uploads waiting meanwhile (the
// tail the background pass left, and two fsyncs), so past kRestartBytes the background
// thread copies without a break, and the tail it leaves is the little committed during its
// last pass. kHardBytes bounds the log even when the background thread falls behind, and the
// file is cut back to kWalSizeLimit after it: the log file stays under 32 MiB (the documented
// bound) with a batch of room to spare. A short restart threshold keeps each restart's pause
// short too (a small tail to copy).
constexpr auto kCheckpointEvery = std::chrono::milliseconds(50);
constexpr auto kCheckpointAgainSoon = std::chrono::milliseconds(1);  // past kRestartBytes
constexpr int64_t kKiB = 1024;
constexpr int64_t kMiB = 1024 * kKiB;
constexpr int64_t kRestartBytes = 4 * kMiB;        // the writer restarts the log above this...
constexpr int64_t kRestartTailBytes = 256 * kKiB;  // ...when the background pass left at most this
constexpr int64_t kHardBytes = 24 * kMiB;          // ...and above this whatever is left
// The log file is cut back to this after a surge (readers holding the restart back).
constexpr int64_t kWalSizeLimit = 24 * kMiB;
// New files get small pages: an upload of a new name changes two leaf pages, and every page
// a commit changes is written to the log whole. Existing files keep theirs.
constexpr int kNewFilePageSize = 1024;
// Uploads committed together at most; bounds how long the first of them waits.
constexpr size_t kMaxBatch = 256;

// SQLite's own words ("unable to open database file") leave out the system's.
std::string WithSystemReason(sqlite3* db, std::string message) {
    const int system_error = sqlite3_system_errno(db);
    if (system_error != 0) message += std::string(" (") + std::strerror(system_error) + ")";
    return message;
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError(std::string("sqlite: ") + text);
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        Fail(db, "sqlite prepare");
    }
    return statement;
}

// Moves whenever another connection commits to the file (SQLite's data_version).
int64_t DataVersion(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int64_t version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return version;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The views outlive the step that reads them, so SQLite need not copy.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct SqliteScoreStore::PendingSubmit {
    std::string_view table;
    std::string_view name;
    int32_t score = 0;
    bool changed = false;
    std::string error;  // set when the transaction failed
    // Set for an upload that does not wait (SubmitThen): told, then deleted, when done; it
    // owns copies of its strings.
    Submitted then;
    std::string owned_table, owned_name;

    // Each upload is woken alone when its batch is done: one wake-up for all of them made
    // every waiting thread fight for the queue's lock, the writer's among them.
    std::mutex mutex;
    std::condition_variable woken;
    bool done = false;

    void Wait() {
        std::unique_lock lock(mutex);
        woken.wait(lock, [&] { return done; });
    }
    void Finish() {
        if (then) {
            then(changed, error);
            delete this;
            return;
        }
        // Notified under the lock: the waiter cannot return (and end this object) before.
        std::lock_guard lock(mutex);
        done = true;
        woken.notify_one();
    }
};

struct SqliteScoreStore::Reader {
    sqlite3* db = nullptr;
    sqlite3_stmt* top = nullptr;

    ~Reader() {
        sqlite3_finalize(top);
        sqlite3_close(db);
    }
};

SqliteScoreStore::SqliteScoreStore(const std::string& path, size_t readers, Sync sync)
    : path_(path), max_readers_(readers == 0 ? 1 : readers) {
    try {
        // SQLite opens a file it cannot write read-only, and names the last of its attempts'
        // errors: try for ourselves first, for the system's reason.
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) throw StoreError(std::string("sqlite: ") + std::strerror(errno));
        ::close(fd);
        writer_ = Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Exec(writer_, ("PRAGMA page_size=" + std::to_string(kNewFilePageSize)).c_str());
        sqlite3_stmt* mode = Prepare(writer_, "PRAGMA journal_mode=WAL");
        const bool wal =
            sqlite3_step(mode) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
        sqlite3_finalize(mode);
        if (!wal) throw StoreError("sqlite: cannot switch " + path_ + " to WAL mode");
        Exec(writer_, sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        // Checkpoints are ours (CheckpointLoop, RestartLog), never inside an upload.
        Exec(writer_, "PRAGMA wal_autocheckpoint=0");
        Exec(writer_, ("PRAGMA journal_size_limit=" + std::to_string(kWalSizeLimit)).c_str());
        Exec(writer_, kSchema);
        CheckWritable();
        frame_bytes_ = PageSize() + 24;  // a log frame: the page and its header
        sqlite3_wal_hook(writer_, &SqliteScoreStore::OnCommit, this);

        sqlite3_stmt* max = Prepare(writer_, "SELECT COALESCE(MAX(reached_seq), 0) FROM scores");
        if (sqlite3_step(max) == SQLITE_ROW) last_seq_ = sqlite3_column_int64(max, 0);
        sqlite3_finalize(max);
        upsert_ = Prepare(writer_, kUpsert);
        begin_ = Prepare(writer_, "BEGIN IMMEDIATE");
        commit_ = Prepare(writer_, "COMMIT");
        rollback_ = Prepare(writer_, "ROLLBACK");
    } catch (const StoreError& error) {
        const std::string reason = Reason(error.what());
        for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(writer_);
        throw StoreError("cannot write the store " + path_ + ": " + reason);
    }
    writer_thread_ = std::thread([this] { WriterLoop(); });
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

SqliteScoreStore::~SqliteScoreStore() {
    {
        std::lock_guard lock(checkpoint_mutex_);
        stopping_ = true;
    }
    checkpoint_wake_.notify_all();
    checkpointer_.join();
    {
        std::lock_guard lock(queue_mutex_);
        writer_stopping_ = true;
    }
    queue_filled_.notify_all();
    writer_thread_.join();
    idle_readers_.clear();
    for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close(writer_);
}

std::string SqliteScoreStore::OpenFailurePrefix() const {
    return "sqlite: cannot open " + path_ + ": ";
}

std::string SqliteScoreStore::Reason(const std::string& what) const {
    const std::string open_failure = OpenFailurePrefix();
    if (what.rfind(open_failure, 0) == 0) return what.substr(open_failure.size());
    const size_t colon = what.find(": ");
    const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    return writer_ ? WithSystemReason(writer_, reason) : reason;
}

void SqliteScoreStore::CheckWritable() {
    // A file that opens but cannot be written (read-only file or folder, a read-only mount)
    // would serve downloads and refuse every upload: find out now, with a write rolled back.
    if (sqlite3_db_readonly(writer_, "main") == 1) {
        throw StoreError("sqlite: the file is read-only");
    }
    Exec(writer_, "BEGIN IMMEDIATE");
    try {
        Exec(writer_,
             "INSERT OR REPLACE INTO scores (tabla, name, score, reached_seq) "
             "VALUES ('', 'upend-leaderboard write check', 0, 0)");
    } catch (...) {
        sqlite3_exec(writer_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Exec(writer_, "ROLLBACK");
}

int64_t SqliteScoreStore::PageSize() const {
    sqlite3_stmt* statement = Prepare(writer_, "PRAGMA page_size");
    const int64_t size =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 4096;
    sqlite3_finalize(statement);
    return size;
}

int SqliteScoreStore::OnCommit(void* self, sqlite3*, const char*, int frames) {
    static_cast<SqliteScoreStore*>(self)->log_frames_.store(frames, std::memory_order_relaxed);
    return SQLITE_OK;
}

bool SqliteScoreStore::CopyWithoutABreak() const {
    const int64_t frames = log_frames_.load(std::memory_order_relaxed);
    const int64_t tail = frames - copied_frames_.load(std::memory_order_relaxed);
    // Once the tail is short the writer's turn comes: a background pass then would take the
    // locks the restart needs, and the writer would copy and sync again after every batch.
    return frames * frame_bytes_ >= kRestartBytes && tail * frame_bytes_ > kRestartTailBytes;
}

void SqliteScoreStore::RestartLogIfLong() {
    const int64_t frames = log_frames_.load(std::memory_order_relaxed);
    const int64_t bytes = frames * frame_bytes_;
    if (bytes < kRestartBytes) return;
    const int64_t tail = (frames - copied_frames_.load(std::memory_order_relaxed)) * frame_bytes_;
    if (tail > kRestartTailBytes && bytes < kHardBytes) return;  // the background pass first
    int log = 0, copied = 0;
    // Between transactions on the only writer, so nothing is written meanwhile: once all is
    // copied, the next commit writes the log from its beginning again. SQLITE_BUSY (the
    // background pass holds the checkpoint) or a reader's old snapshot: the next batch retries.
    if (sqlite3_wal_checkpoint_v2(writer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) ==
        SQLITE_OK) {
        copied_frames_.store(copied, std::memory_order_relaxed);
    }
}

sqlite3* SqliteScoreStore::Open(int flags) const {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string message = db ? WithSystemReason(db, sqlite3_errmsg(db)) : "out of memory";
        sqlite3_close(db);
        throw StoreError(OpenFailurePrefix() + message);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

bool SqliteScoreStore::Submit(std::string_view table, std::string_view name, int32_t score) {
    PendingSubmit submit;
    submit.table = table;
    submit.name = name;
    submit.score = score;
    Enqueue(&submit);
    submit.Wait();
    if (!submit.error.empty()) throw StoreError(submit.error);
    return submit.changed;
}

void SqliteScoreStore::WriterLoop() {
    std::vector<PendingSubmit*> batch;
    std::unique_lock lock(queue_mutex_);
    for (;;) {
        queue_filled_.wait(lock, [&] { return !queue_.empty() || writer_stopping_; });
        if (queue_.empty()) return;  // stopping, and no one is left waiting
        const size_t take = std::min(queue_.size(), kMaxBatch);
        batch.assign(queue_.begin(), queue_.begin() + static_cast<long>(take));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(take));
        lock.unlock();
        WriteBatch(batch);
        for (PendingSubmit* submit : batch) submit->Finish();
        RestartLogIfLong();
        lock.lock();
    }
}

void SqliteScoreStore::WriteBatch(const std::vector<PendingSubmit*>& batch) {
    const int64_t first_seq = last_seq_;
    bool any_changed = false;
    std::string error;
    const auto step = [&](sqlite3_stmt* statement, const char* what) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE && error.empty()) {
            error = std::string("sqlite ") + what + ": " + sqlite3_errmsg(writer_);
        }
        return rc == SQLITE_DONE;
    };
    if (step(begin_, "begin")) {
        for (PendingSubmit* submit : batch) {
            BindText(upsert_, 1, submit->table);
            BindText(upsert_, 2, submit->name);
            sqlite3_bind_int64(upsert_, 3, submit->score);
            sqlite3_bind_int64(upsert_, 4, last_seq_ + 1);
            const bool ok = step(upsert_, "upsert");
            sqlite3_clear_bindings(upsert_);
            if (!ok) break;
            // Only a stored change uses up a place in the reach order.
            submit->changed = sqlite3_changes(writer_) > 0;
            if (submit->changed) ++last_seq_, any_changed = true;
        }
        if (error.empty()) step(commit_, "commit");
        if (!error.empty()) step(rollback_, "rollback");
    }
    if (!error.empty()) {
        last_seq_ = first_seq;
        for (PendingSubmit* submit : batch) submit->error = error, submit->changed = false;
        return;
    }
    // After the commit, so a reader that sees the new revision also sees the new rows.
    if (any_changed) revision_.fetch_add(1, std::memory_order_release);
}

std::vector<ScoreEntry> SqliteScoreStore::Top(std::string_view table, int limit) {
    std::unique_ptr<Reader> reader = BorrowReader();
    std::vector<ScoreEntry> entries;
    BindText(reader->top, 1, table);
    sqlite3_bind_int(reader->top, 2, limit);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(reader->top)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(reader->top, 0));
        const int bytes = sqlite3_column_bytes(reader->top, 0);
        entries.push_back({std::string(text ? text : "", static_cast<size_t>(bytes)),
                           static_cast<int32_t>(sqlite3_column_int64(reader->top, 1))});
    }
    sqlite3_reset(reader->top);
    sqlite3_clear_bindings(reader->top);
    if (rc != SQLITE_DONE) {
        std::string message = sqlite3_errmsg(reader->db);
        ReturnReader(std::move(reader));
        throw StoreError("sqlite query: " + message);
    }
    ReturnReader(std::move(reader));
    return entries;
}

bool SqliteScoreStore::Remove(std::string_view table, std::string_view name) {
    // A connection of its own: the writer belongs to its thread. Moderation is rare, and
    // SQLite serialises the two writers (busy time-out).
    sqlite3* db = Open(SQLITE_OPEN_READWRITE);
    sqlite3_stmt* remove = nullptr;
    int rc = sqlite3_prepare_v2(db, "DELETE FROM scores WHERE tabla = ?1 AND name = ?2", -1,
                                &remove, nullptr);
    if (rc == SQLITE_OK) {
        BindText(remove, 1, table);
        BindText(remove, 2, name);
        rc = sqlite3_step(remove);
    }
    const bool removed = rc == SQLITE_DONE && sqlite3_changes(db) > 0;
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(remove);
    sqlite3_close(db);
    if (rc != SQLITE_DONE) throw StoreError("sqlite remove: " + message);
    if (removed) revision_.fetch_add(1, std::memory_order_release);
    return removed;
}

void SqliteScoreStore::Check() {
    std::unique_ptr<Reader> reader = BorrowReader();
    const int rc =
        sqlite3_exec(reader->db, "SELECT 1 FROM scores LIMIT 1", nullptr, nullptr, nullptr);
    const std::string message = sqlite3_errmsg(reader->db);
    ReturnReader(std::move(reader));
    if (rc != SQLITE_OK) throw StoreError("sqlite check: " + message);
}

uint64_t SqliteScoreStore::Revision(std::string_view) {
    // One counter for all tables: a change anywhere only costs other tables a cache refresh.
    return revision_.load(std::memory_order_acquire);
}

std::string SqliteScoreStore::Describe() const { return "sqlite " + path_; }

std::unique_ptr<SqliteScoreStore::Reader> SqliteScoreStore::BorrowReader() {
    {
        std::unique_lock lock(readers_mutex_);
        reader_returned_.wait(
            lock, [&] { return !idle_readers_.empty() || open_readers_ < max_readers_; });
        if (!idle_readers_.empty()) {
            auto reader = std::move(idle_readers_.back());
            idle_readers_.pop_back();
            return reader;
        }
        ++open_readers_;
    }
    auto reader = std::make_unique<Reader>();
    try {
        reader->db = Open(SQLITE_OPEN_READONLY);
        reader->top = Prepare(reader->db, kTop);
    } catch (...) {
        std::lock_guard lock(readers_mutex_);
        --open_readers_;
        reader_returned_.notify_one();
        throw;
    }
    return reader;
}

void SqliteScoreStore::SubmitThen(std::string_view table, std::string_view name, int32_t score,
                                  Submitted done) {
    auto* submit = new PendingSubmit;
    submit->owned_table = table;
    submit->owned_name = name;
    submit->table = submit->owned_table;
    submit->name = submit->owned_name;
    submit->score = score;
    submit->then = std::move(done);
    Enqueue(submit);
}

void SqliteScoreStore::Enqueue(PendingSubmit* submit) {
    {
        std::lock_guard lock(queue_mutex_);
        queue_.push_back(submit);
    }
    queue_filled_.notify_one();
}

void SqliteScoreStore::ReturnReader(std::unique_ptr<Reader> reader) {
    {
        std::lock_guard lock(readers_mutex_);
        idle_readers_.push_back(std::move(reader));
    }
    reader_returned_.notify_one();
}

void SqliteScoreStore::CheckpointLoop() {
    sqlite3* db = nullptr;
    try {
        db = Open(SQLITE_OPEN_READWRITE);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "upend-leaderboard: WAL checkpoints disabled: %s\n", error.what());
        return;
    }
    // A connection opens the log only when it first reads: until then its checkpoints find
    // no log and do nothing (they did, and the log grew by gigabytes).
    sqlite3_exec(db, "SELECT 1 FROM scores LIMIT 0", nullptr, nullptr, nullptr);
    std::unique_lock lock(checkpoint_mutex_);
    const auto pause = [&] {
        return CopyWithoutABreak() ? kCheckpointAgainSoon : kCheckpointEvery;
    };
    int64_t data_version = DataVersion(db);
    while (!checkpoint_wake_.wait_for(lock, pause(), [&] { return stopping_; })) {
        lock.unlock();
        // Another process (the admin command) changed the file: cached replies must go.
        // Our own writer's commits move it too, and cost a cache rebuild they cost anyway.
        if (const int64_t now = DataVersion(db); now != data_version) {
            data_version = now;
            revision_.fetch_add(1, std::memory_order_release);
        }
        // Passive: copies what it can without waiting for the writer or readers; SQLITE_BUSY
        // just means the next round does it.
        int log = 0, copied = 0;
        const int rc =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
        if (rc == SQLITE_OK && log >= 0) copied_frames_.store(copied, std::memory_order_relaxed);
        lock.lock();
    }
    sqlite3_close(db);
}

}  // namespace upend::leaderboard
