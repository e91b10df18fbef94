/*
 * Keeps integers and texts under string keys in memory and copies each change to an SQLite file.
 * Opening checks the file, loads it and prepares it for writing; a refused file is moved aside
 * unless it is locked, and when no file can be used the run continues in memory. Reads come from
 * the maps alone. A write updates the map, notes the key as unsaved and joins an open transaction
 * that Commit ends. After a failure, writes stay in memory until Commit replays the unsaved keys.
 */
#include "engine/Store.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Open returns at once for this path, so db stays null and every save and commit does nothing.
constexpr const char* kMemoryOnly = ":memory:";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Why an existing file was refused. `inUse` means another program holds a lock on a file that
// may be fine: it is left where it is and this run keeps its progress in memory.
struct Refusal {
    std::string what;
    bool inUse = false;
};

// Text from the file (names, check messages) goes into a log line: keep it on one line.
std::string Printable(std::string_view text) {
    // The cut at 200 bytes keeps a huge name from flooding the log.
    std::string out(text.substr(0, 200));
    for (char& c : out) {
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    }
    return out;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    // The length is asked for after the text, so it counts the bytes of the converted text, and
    // zero bytes inside the value survive. A NULL column gives an empty string.
    return std::string(reinterpret_cast<const char*>(text),
                       sqlite3_column_bytes(statement, column));
}

// Letter case is ignored because SQLite reports a column type as its table declaration spelled it.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsLockError(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, which is SQLITE_BUSY.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

// Holds the values and the SQLite connection. A null db is the one sign of memory-only mode, so
// every path that gives up on the file must leave it null.
struct Store::Impl {
    std::string path;
    // The whole store lives here; SQLite only receives copies of the writes.
    std::map<std::string, int32_t, std::less<>> ints;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, std::string, std::less<>> texts;
    // Keys written since the last successful commit, replayed when a failed write is retried.
    std::set<std::string, std::less<>> unsavedInts;
    // Sets hold only keys: a value written ten times between commits is replayed once, with its
    // latest content from the map.
    std::set<std::string, std::less<>> unsavedTexts;

    sqlite3* db = nullptr;  // null: memory only
    Statement putInt;
    Statement putText;
    bool inTransaction = false;
    bool diskBehind = false;  // some unsaved write is missing from the open transaction
    bool failing = false;     // a save failure has been logged and not yet recovered

    explicit Impl(std::string p) : path(std::move(p)) {}

    // --- opening -------------------------------------------------------------------------------

    void Open() {
        if (path == kMemoryOnly) return;
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        if (ec) {
            GoMemoryOnly("is in a folder that cannot be created (" + parent.string() + ": " +
                         ec.message() + ")");
            return;
        }
        // symlink_status looks at the link itself, so a dangling link counts as existing and is
        // refused below instead of being created through.
        if (fs::exists(fs::symlink_status(path, ec))) {
            // A folder (or a device, or a dangling link) named by mistake is no store of ours:
            // moving it aside would rename someone's folder, so it is left exactly as it is.
            if (!fs::is_regular_file(fs::status(path, ec))) {
                GoMemoryOnly("is not a regular file");
                return;
            }
            std::optional<Refusal> refusal = LoadExisting();
            if (refusal) {
                // The connection must be closed before the file is renamed. Rows read before the
                // fault was found are discarded too, so the store does not start half filled.
                CloseDb();
                ints.clear();
                texts.clear();
                if (refusal->inUse) {
                    GoMemoryOnly(refusal->what);
                    return;
                }
                if (!MoveAside(refusal->what)) return;
            }
        }
        // db is already open when an existing file was accepted; it is null when there was no file
        // or the old one was moved aside.
        if (db == nullptr && !OpenDb(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
            // After a failed open SQLite normally still hands back a connection that carries the
            // message; it is null only when that connection could not be allocated.
            std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            CloseDb();
            GoMemoryOnly("cannot be created: " + why);
            return;
        }
        // Values already loaded stay in the maps when this step fails, so the game still reads its
        // old progress and only saving is off.
        if (std::string problem = PrepareForWriting(); !problem.empty()) {
            CloseDb();
            GoMemoryOnly(problem);
        }
    }

    // On failure db may still be set: the caller reads the error from it and then calls CloseDb.
    bool OpenDb(int flags) {
        flags |= SQLITE_OPEN_NOMUTEX;  // one thread only (the main loop)
        int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return false;
        sqlite3_extended_result_codes(db, 1);
        // The file is outside input: refuse schema tricks that could run code on our writes.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // Startup may wait briefly for another program's lock; play itself never waits.
        sqlite3_busy_timeout(db, 250);
        return true;
    }

    // The prepared statements go first, since sqlite3_close refuses to close a connection that
    // still has unfinalised ones.
    void CloseDb() {
        putInt.reset();
        putText.reset();
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
        inTransaction = false;
    }

    Refusal FromError(std::string what) {
        int code = sqlite3_extended_errcode(db);
        // A lock error sets inUse, which spares the file from being moved aside in Open.
        return Refusal{what + ": " + Printable(sqlite3_errmsg(db)), IsLockError(code)};
    }

    // Opens the existing file, checks it is an intact store of ours and loads both tables.
    std::optional<Refusal> LoadExisting() {
        // Without the create flag, a file that vanishes after the check in Open gives an error
        // here and not a new empty database.
        if (!OpenDb(SQLITE_OPEN_READWRITE)) {
            if (db == nullptr) return Refusal{"cannot be opened: out of memory"};
            return FromError("cannot be opened");
        }
        if (auto r = CheckIntegrity()) return r;
        bool hasInts = false;
        bool hasTexts = false;
        if (auto r = CheckSchema(hasInts, hasTexts)) return r;
        if (hasInts) {
            if (auto r = LoadInts()) return r;
        }
        if (hasTexts) {
            if (auto r = LoadTexts()) return r;
        }
        return std::nullopt;
    }

    // Returns null on failure and leaves the reason on the connection, where the caller reads it
    // before running anything else.
    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        return Statement(statement);
    }

    std::optional<Refusal> CheckIntegrity() {
        // Opening alone does not read the content, so a file that is no database at all is first
        // noticed here. An intact one answers with the single row "ok"; otherwise the first
        // problem found goes into the refusal.
        Statement check = Prepare("PRAGMA quick_check");
        if (!check) return FromError("is not a readable SQLite database");
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return FromError("is not a readable SQLite database");
        std::string verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") return Refusal{"failed the integrity check: " + Printable(verdict)};
        return std::nullopt;
    }

    // Only the two tables (and their primary-key indexes) may exist, in exactly our shape.
    std::optional<Refusal> CheckSchema(bool& hasInts, bool& hasTexts) {
        // SQLite stores no SQL text for the indexes it makes itself for a primary key, so the last
        // column tells those from indexes added by hand.
        Statement list = Prepare("SELECT type, name, tbl_name, sql IS NULL FROM sqlite_master");
        if (!list) return FromError("has an unreadable schema");
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            std::string type = ColumnText(list.get(), 0);
            std::string name = ColumnText(list.get(), 1);
            std::string table = ColumnText(list.get(), 2);
            bool generated = sqlite3_column_int(list.get(), 3) != 0;
            bool ours = table == "ints" || table == "texts";
            if (type == "table" && name == "ints") {
                hasInts = true;
            } else if (type == "table" && name == "texts") {
                hasTexts = true;
            } else if (!(type == "index" && ours && generated)) {
                return Refusal{"is not an Upend store (it holds the " + Printable(type) + " '" +
                               Printable(name) + "')"};
            }
        }
        if (rc != SQLITE_DONE) return FromError("has an unreadable schema");
        if (hasInts) {
            if (auto r = CheckColumns("ints", "INTEGER")) return r;
        }
        if (hasTexts) {
            if (auto r = CheckColumns("texts", "TEXT")) return r;
        }
        return std::nullopt;
    }

    std::optional<Refusal> CheckColumns(const char* table, std::string_view valueType) {
        Statement info = Prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)");
        if (!info) return FromError("has an unreadable schema");
        sqlite3_bind_text(info.get(), 1, table, -1, SQLITE_STATIC);
        int columns = 0;
        bool shapeOk = true;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            std::string name = ColumnText(info.get(), 0);
            std::string type = ColumnText(info.get(), 1);
            bool notNull = sqlite3_column_int(info.get(), 2) != 0;
            bool primary = sqlite3_column_int(info.get(), 3) != 0;
            if (name == "key") {
                // The key need not be declared NOT NULL: SQLite allows NULL in a text primary key,
                // and LoadRows refuses such a row by its type.
                shapeOk = shapeOk && SameWord(type, "TEXT") && primary;
            } else if (name == "value") {
                shapeOk = shapeOk && SameWord(type, valueType) && notNull && !primary;
            } else {
                shapeOk = false;
            }
            ++columns;
        }
        // Column names are unique within a table, so two accepted columns can only be one key and
        // one value.
        if (columns != 2 || !shapeOk) {
            return Refusal{std::string("is not an Upend store (its table '") + table +
                           "' has other columns)"};
        }
        return std::nullopt;
    }

    std::optional<Refusal> LoadInts() {
        Statement rows = Prepare("SELECT key, value FROM ints");
        if (!rows) return FromError("has an unreadable table 'ints'");
        return LoadRows(rows.get(), "ints", [this](sqlite3_stmt* row, std::string key) {
            if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
            sqlite3_int64 value = sqlite3_column_int64(row, 1);
            // SQLite integers have 64 bits. A stored 3000000000 is above the 32-bit maximum of
            // 2147483647 and gets the file refused; a plain cast would change the value silently.
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max())
                return false;
            ints.emplace(std::move(key), static_cast<int32_t>(value));
            return true;
        });
    }

    std::optional<Refusal> LoadTexts() {
        Statement rows = Prepare("SELECT key, value FROM texts");
        if (!rows) return FromError("has an unreadable table 'texts'");
        return LoadRows(rows.get(), "texts", [this](sqlite3_stmt* row, std::string key) {
            if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return false;
            texts.emplace(std::move(key), ColumnText(row, 1));
            return true;
        });
    }

    // SQLite lets any column hold any type, so every key and value is checked as it loads.
    std::optional<Refusal> LoadRows(sqlite3_stmt* rows, const char* table,
                                    const std::function<bool(sqlite3_stmt*, std::string)>& take) {
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            bool keyOk = sqlite3_column_type(rows, 0) == SQLITE_TEXT;
            std::string key = keyOk ? ColumnText(rows, 0) : std::string();
            // take receives a copy of the key, so the key is still there for the message when the
            // value is refused.
            if (!keyOk || !take(rows, key)) {
                return Refusal{std::string("holds a value of the wrong type in '") + table +
                               "' (key '" + Printable(key) + "')"};
            }
        }
        // Any end other than SQLITE_DONE means the rows were not all read. FromError then decides
        // whether a lock or a damaged file is to blame.
        if (rc != SQLITE_DONE)
            return FromError(std::string("has an unreadable table '") + table + "'");
        return std::nullopt;
    }

    // Puts the refused file (and its WAL side files) next to it under a dated name, keeping the
    // bytes for whoever wants to look; the store then starts empty at the usual path.
    bool MoveAside(const std::string& what) {
        std::string target = path + ".bad-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        // A second file refused within the same second gets "-1" after the time, the next one
        // "-2", so an earlier copy is not overwritten.
        for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) {
            target = path + ".bad-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
        }
        fs::rename(path, target, ec);
        if (ec) {
            GoMemoryOnly(what + ", and it cannot be moved aside (" + ec.message() + ")");
            return false;
        }
        for (const char* side : {"-wal", "-shm"}) {
            std::string from = path + side;
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            // SQLite finds the side files by adding these endings to the database name, so the
            // moved copy keeps its log beside it and can still be opened whole.
            fs::rename(from, target + side, ec);
            // A stale log left beside a new file would be replayed into it: it must go.
            if (ec) fs::remove(from, ec);
            // A successful remove clears ec, so this holds only when the file could be neither
            // moved nor deleted.
            if (ec) {
                GoMemoryOnly(what + "; moved it to " + target + " but cannot move " + from + " (" +
                             ec.message() + ")");
                return false;
            }
        }
        Log::Error("Store: " + path + " " + what + "; moved it to " + target +
                   " and started with an empty store");
        return true;
    }

    // WAL with full syncs: a commit is on disk when Commit() returns, and a kill in the middle
    // of a transaction leaves the last commit intact.
    std::string PrepareForWriting() {
        Statement wal = Prepare("PRAGMA journal_mode=WAL");
        if (!wal || sqlite3_step(wal.get()) != SQLITE_ROW ||
            !SameWord(ColumnText(wal.get(), 0), "wal")) {
            return std::string("cannot use write-ahead logging: ") + sqlite3_errmsg(db);
        }
        wal.reset();
        // BEGIN IMMEDIATE takes the write lock now, so a file that cannot be written is discovered
        // at startup and not at the first save. Tables that were loaded are left as they are.
        if (!Run("PRAGMA synchronous=FULL") || !Run("BEGIN IMMEDIATE") ||
            !Run("CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL)") ||
            !Run("CREATE TABLE IF NOT EXISTS texts(key TEXT PRIMARY KEY, value TEXT NOT NULL)") ||
            !Run("COMMIT")) {
            return std::string("cannot be written: ") + sqlite3_errmsg(db);
        }
        putInt = Prepare(
            "INSERT INTO ints(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        putText = Prepare(
            "INSERT INTO texts(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        if (!putInt || !putText) return std::string("cannot be written: ") + sqlite3_errmsg(db);
        // From here on a lock held elsewhere makes a write fail at once, and Fail leaves it to the
        // next commit.
        sqlite3_busy_timeout(db, 0);
        return {};
    }

    // Only logs. The callers have closed the connection or never opened it, and that is what stops
    // the saving.
    void GoMemoryOnly(const std::string& why) {
        Log::Error("Store: " + path + " " + why + "; progress is kept in memory only this run");
    }

    // --- writing -------------------------------------------------------------------------------

    bool Run(const char* sql) {
        Statement statement = Prepare(sql);
        if (!statement) return false;
        int rc = sqlite3_step(statement.get());
        // A single step completes the statements passed here; a returned row also counts as
        // success.
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    bool StepPut(sqlite3_stmt* put) {
        int rc = sqlite3_step(put);
        // The reset makes the statement usable again. The bindings point into the caller's memory,
        // so they are cleared before that memory can go away.
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        return rc == SQLITE_DONE;
    }

    bool PutInt(std::string_view key, int32_t value) {
        sqlite3_bind_text(putInt.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(putInt.get(), 2, value);
        return StepPut(putInt.get());
    }

    bool PutText(std::string_view key, std::string_view value) {
        sqlite3_bind_text(putText.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(putText.get(), 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_STATIC);
        return StepPut(putText.get());
    }

    // The first write after a commit opens the transaction and later ones join it, so everything
    // up to the next Commit is saved together or not at all.
    bool BeginIfNeeded() {
        if (inTransaction) return true;
        if (!Run("BEGIN IMMEDIATE")) return false;
        inTransaction = true;
        return true;
    }

    // Saving falls behind: the memory keeps every value and the next Commit() tries again.
    void Fail(const std::string& what) {
        // One message covers a whole run of failures; a successful Commit clears the flag, and the
        // next failure is logged again.
        if (!failing) {
            Log::Error("Store: " + what + " failed for " + path + ": " + sqlite3_errmsg(db) +
                       "; the values are kept in memory and saving is retried at the next commit");
        }
        failing = true;
        // The rollback also throws away earlier writes of this transaction that had succeeded, so
        // every unsaved key must be replayed, not just the one that failed.
        diskBehind = true;
        // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail.
        // A nonzero autocommit state says none is open.
        if (!sqlite3_get_autocommit(db)) Run("ROLLBACK");
        inTransaction = false;
    }

    void SaveInt(std::string_view key, int32_t value) {
        // While the disk is behind, the caller has already noted the key as unsaved, so skipping
        // the write loses nothing as long as a later Commit succeeds.
        if (db == nullptr || diskBehind) return;
        if (!BeginIfNeeded() || !PutInt(key, value)) Fail("saving \"" + Printable(key) + "\"");
    }

    void SaveText(std::string_view key, std::string_view value) {
        if (db == nullptr || diskBehind) return;
        if (!BeginIfNeeded() || !PutText(key, value)) Fail("saving \"" + Printable(key) + "\"");
    }

    // Every noted key has a value in its map, because the setters store the value before noting
    // the key and nothing removes entries after opening; at() therefore finds it.
    bool ReplayUnsaved() {
        if (!BeginIfNeeded()) return false;
        for (const std::string& key : unsavedInts) {
            if (!PutInt(key, ints.at(key))) return false;
        }
        for (const std::string& key : unsavedTexts) {
            if (!PutText(key, texts.at(key))) return false;
        }
        return true;
    }

    void Commit() {
        if (db == nullptr) return;
        // Suppose saving "a" failed and "b" was then set: both are in the unsaved sets, so this
        // replays both in a new transaction and the commit below writes them together.
        if (diskBehind && !ReplayUnsaved()) {
            Fail("saving");
            return;
        }
        if (!inTransaction) return;
        if (!Run("COMMIT")) {
            Fail("committing");
            return;
        }
        inTransaction = false;
        diskBehind = false;
        failing = false;
        // The keys are forgotten only once COMMIT has succeeded; on the failure paths above they
        // stay for the next try.
        unsavedInts.clear();
        unsavedTexts.clear();
    }

    ~Impl() {
        // This is the last chance to write. After a success both flags tested below are false, so
        // the message appears only when values were really left behind.
        Commit();
        if (db != nullptr && (diskBehind || inTransaction)) {
            Log::Error("Store: could not save progress to " + path +
                       " before closing; the latest values are lost");
        }
        CloseDb();
    }
};

// A file that cannot be used does not make construction fail: Open logs the reason and the store
// works from memory.
Store::Store(std::string path) : impl_(std::make_unique<Impl>(std::move(path))) { impl_->Open(); }

Store::~Store() = default;

// Integers and texts live in separate maps, so one key may hold both. A missing key yields the
// default without storing it.
int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = impl_->ints.find(key);
    return it == impl_->ints.end() ? defaultValue : it->second;
}

void Store::SetInt(std::string_view key, int32_t value) {
    auto it = impl_->ints.find(key);
    if (it != impl_->ints.end() && it->second == value) return;  // already saved or pending
    // Memory is updated before the disk is tried, so the new value is readable even when saving
    // fails.
    impl_->ints.insert_or_assign(std::string(key), value);
    if (impl_->unsavedInts.find(key) == impl_->unsavedInts.end()) {
        impl_->unsavedInts.emplace(key);
    }
    impl_->SaveInt(key, value);
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->texts.find(key);
    return it == impl_->texts.end() ? std::string(defaultValue) : it->second;
}

void Store::SetString(std::string_view key, std::string_view value) {
    auto it = impl_->texts.find(key);
    // An absent key differs from one holding an empty text, so setting an empty text for the first
    // time is still saved.
    if (it != impl_->texts.end() && it->second == value) return;
    impl_->texts.insert_or_assign(std::string(key), std::string(value));
    if (impl_->unsavedTexts.find(key) == impl_->unsavedTexts.end()) {
        impl_->unsavedTexts.emplace(key);
    }
    impl_->SaveText(key, value);
}

// Values set since the last successful commit are lost if the process is killed before this runs.
void Store::Commit() { impl_->Commit(); }

const std::string& Store::path() const { return impl_->path; }

std::string Store::DefaultPath() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        // With XDG_DATA_HOME set to /data the result is /data/upend/progress.db.
        return (fs::path(dataHome) / "upend" / "progress.db").string();
    }
    const char* home = std::getenv("HOME");
    std::error_code ec;
    // Without a usable HOME the path starts at the current folder; if that cannot be read either,
    // base is empty and the result is a relative path.
    fs::path base = home != nullptr && home[0] != '\0' ? fs::path(home) : fs::current_path(ec);
    return (base / ".local" / "share" / "upend" / "progress.db").string();
}

}  // namespace engine
