/*
 * Drives Store against real files in a temporary folder and checks what a later Store on the same
 * path reads back. The helpers build files by two routes, through Store itself or through SQLite
 * directly, so that damaged and foreign databases can be tried as well as good ones. Most tests
 * put the first Store in an inner block, because its destructor commits and closes the file before
 * the next one opens it. LogCapture counts the errors, and the tests treat both a missing and a
 * repeated line as a failure.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Store.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::LogCapture;
using namespace std::string_literals;

// Binary mode and stream buffer iterators keep each byte, whitespace and zeros included, so two
// results can be compared as exact file contents.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so the bytes are on file before a Store
// opens the path.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs fixed SQL on a file with SQLite directly, to build files the store did not write.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec allocates the error text, so it is released with sqlite3_free below; that call
    // accepts null when there was no error.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// A store with enough rows to span many pages, closed cleanly (so the WAL is folded back).
void WriteRealStore(const fs::path& path) {
    // The destructor at the end of this function does the commit and the close. Callers damage the
    // file afterwards, so the store must not outlive this call.
    Store store(path.string());
    for (int i = 0; i < 300; ++i) {
        store.SetInt("counter" + std::to_string(i), i);
        // Each text is 100 copies of one letter, so 300 of them take about 30,000 bytes, enough to
        // leave pages beyond the ones the damage cases hit.
        store.SetString("text" + std::to_string(i),
                        std::string(100, static_cast<char>('a' + i % 26)));
    }
}

// The parts may appear in any order and may overlap; a single missing one gives false.
bool ContainsAll(const std::string& line, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        if (line.find(part) == std::string::npos) return false;
    }
    return true;
}

class StoreTest : public ::testing::Test {
protected:
    // The files the store moved aside for `path` (main files only, not their -wal / -shm).
    static std::vector<fs::path> MovedAside(const fs::path& path) {
        std::vector<fs::path> found;
        // A store at progress.db gives the prefix "progress.db.bad-", so the live file and other
        // files in the folder do not match.
        std::string prefix = path.filename().string() + ".bad-";
        for (const auto& entry : fs::directory_iterator(path.parent_path())) {
            std::string name = entry.path().filename().string();
            // SQLite names its side files after the database, so they share the prefix and would
            // otherwise count as further moved stores.
            bool side = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with(prefix) && !side) found.push_back(entry.path());
        }
        return found;
    }

    // The order matters: dir_ and path_ are both initialised from temp_, which must be built
    // before them and destroyed after them.
    testing_support::TempDir temp_{"upend-store"};
    const fs::path dir_ = temp_.path();
    const std::string path_ = temp_.File("progress.db");
};

using StoreDeathTest = StoreTest;

TEST_F(StoreTest, EmptyStoreReadsDefaultsAndShowsWritesAtOnce) {
    LogCapture log;
    // Neither "data" nor "upend" exists yet, so opening the store has to create both.
    fs::path nested = dir_ / "data" / "upend" / "progress.db";
    Store store(nested.string());

    EXPECT_EQ(store.GetInt("Top1", 100), 100);
    EXPECT_EQ(store.GetString("Nickname", "Vorezid"), "Vorezid");
    store.SetInt("estrellas", 3);
    store.SetString("Nickname", "Ana");
    EXPECT_EQ(store.GetInt("estrellas", 0), 3);
    EXPECT_EQ(store.GetString("Nickname", "Vorezid"), "Ana");
    // Integers and texts are separate: a key of one kind does not answer for the other.
    EXPECT_EQ(store.GetString("estrellas", "none"), "none");
    EXPECT_EQ(store.GetInt("Nickname", -1), -1);

    EXPECT_TRUE(fs::exists(nested)) << "missing parent folders are created";
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(StoreTest, MemoryStoreLeavesNoFile) {
    LogCapture log;
    fs::path cwd = fs::current_path();
    // A file wrongly created under the name ":memory:" would land in the current folder. Making
    // that the empty temporary folder lets the is_empty check catch it. The setting is shared by
    // the whole process, so it is put back afterwards.
    fs::current_path(dir_);
    {
        Store store(":memory:");
        store.SetInt("estrellas", 4);
        store.Commit();
        EXPECT_EQ(store.GetInt("estrellas", 0), 4);
    }
    EXPECT_TRUE(fs::is_empty(dir_));
    fs::current_path(cwd);
    EXPECT_TRUE(log.errors().empty());
}

// Both ways a value reaches the next run: an explicit commit, or the commit on a normal close.
TEST_F(StoreTest, ValuesSurviveReopenWithOrWithoutCommit) {
    // The quote would end a string literal if keys or values were pasted into the SQL text, so it
    // is used as both a key and a value.
    const std::string awkward = "'); DROP TABLE ints;--";
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "closed without commit");
        // Each pass has its own file, so values from the committed pass cannot make the second one
        // succeed.
        fs::path path = dir_ / (commit ? "committed.db" : "closed.db");
        {
            Store store(path.string());
            store.SetInt("estrellas", 1);
            // A second write to the same key must replace the first: 7 is expected after
            // reopening, not 1.
            store.SetInt("estrellas", 7);
            store.SetInt("min", std::numeric_limits<int32_t>::min());
            store.SetInt("max", std::numeric_limits<int32_t>::max());
            store.SetString("Nickname", "Ñandú 🍾");
            store.SetString("empty", "");
            // The s suffix builds a three-character string; a plain literal would be cut at the
            // zero byte and would not test it.
            store.SetString("nul", "a\0b"s);
            store.SetString(awkward, awkward);
            if (commit) store.Commit();
        }
        LogCapture log;
        Store reopened(path.string());
        EXPECT_EQ(reopened.GetInt("estrellas", 0), 7);
        EXPECT_EQ(reopened.GetInt("min", 0), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(reopened.GetInt("max", 0), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(reopened.GetString("Nickname", ""), "Ñandú 🍾");
        EXPECT_EQ(reopened.GetString("empty", "default"), "");
        EXPECT_EQ(reopened.GetString("nul", ""), "a\0b"s);
        EXPECT_EQ(reopened.GetString(awkward, ""), awkward);
        EXPECT_TRUE(log.errors().empty());
    }
}

TEST_F(StoreDeathTest, CommittedValuesSurviveAKillAndLaterWritesDoNot) {
    // The statement runs in a child process, which the signal ends. This process survives to open
    // the file the child left behind.
    EXPECT_EXIT(
        {
            Store store(path_);
            store.SetInt("estrellas", 5);
            store.SetString("Nickname", "Ana");
            store.Commit();
            store.SetInt("estrellas", 6);
            store.SetInt("contadorLanzamientosDiarios", 9);
            std::raise(SIGKILL);  // no destructor, no final commit
        },
        ::testing::KilledBySignal(SIGKILL), "");

    LogCapture log;
    Store reopened(path_);
    // The 6 was written after the commit, so the 5 from before it must come back, and the counter
    // that was never committed must give its default.
    EXPECT_EQ(reopened.GetInt("estrellas", 0), 5);
    EXPECT_EQ(reopened.GetString("Nickname", "Vorezid"), "Ana");
    EXPECT_EQ(reopened.GetInt("contadorLanzamientosDiarios", -1), -1);
    EXPECT_TRUE(log.errors().empty()) << "a killed writer's file is still a valid store";
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string reason;  // part of the logged error that says what was wrong
};

// Each case gets a path that does not exist yet and leaves an unusable file there. The cases run
// from damaged bytes, through a foreign or altered schema, to the right tables holding values of
// the wrong type.
const std::vector<BadFile>& BadFiles() {
    static const std::vector<BadFile> cases = {
        {"garbage bytes",
         [](const fs::path& p) {
             std::string junk;
             for (int i = 0; i < 200; ++i) junk += "definitely not a database\n";
             WriteBytes(p, junk);
         },
         "not a database"},
        {"truncated store",
         [](const fs::path& p) {
             WriteRealStore(p);
             // The header at the start survives the cut, so the file still looks like a database
             // although half of its contents are gone.
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         ""},
        {"scribbled page",
         [](const fs::path& p) {
             WriteRealStore(p);
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites 64 bytes from offset 8192, which leaves the header intact. The assertion
             // above needs more than 12288 bytes, so the patch falls well inside the file and its
             // size stays the same.
             bytes.replace(2 * 4096, 64, std::string(64, '\xff'));
             WriteBytes(p, bytes);
         },
         ""},
        {"another program's database",
         [](const fs::path& p) {
             RunSql(p,
                    "CREATE TABLE players(name TEXT, score INTEGER);"
                    "INSERT INTO players VALUES('AAA', 57);");
         },
         "'players'"},
        {"table of ours with another shape",
         [](const fs::path& p) {
             RunSql(p, "CREATE TABLE ints(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
         },
         "'ints'"},
        {"trigger on our table",
         [](const fs::path& p) {
             RunSql(p,
                    "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "CREATE TRIGGER wipe AFTER INSERT ON ints BEGIN DELETE FROM ints; END;");
         },
         "'wipe'"},
        {"text in an integer",
         [](const fs::path& p) {
             // SQLite keeps text that does not look like a number as text even in an INTEGER
             // column, so this insert succeeds and the bad type shows up when the value is read.
             RunSql(p,
                    "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "INSERT INTO ints VALUES('estrellas', 'many');");
         },
         "wrong type"},
        {"integer beyond 32 bits",
         [](const fs::path& p) {
             // SQLite integers hold 64 bits, so 5000000000 is stored intact, but it is above the
             // int32_t maximum of 2147483647.
             RunSql(p,
                    "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "INSERT INTO ints VALUES('estrellas', 5000000000);");
         },
         "wrong type"},
        {"blob in a text",
         [](const fs::path& p) {
             // A TEXT column leaves a blob as it is, so the NOT NULL rule is met and the value
             // still has the wrong type.
             RunSql(p,
                    "CREATE TABLE texts(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                    "INSERT INTO texts VALUES('Nickname', x'00ff');");
         },
         "wrong type"},
    };
    return cases;
}

TEST_F(StoreTest, UnusableFileIsMovedAsideAndStoreStartsEmpty) {
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        fs::path folder = dir_ / bad.name;
        fs::create_directory(folder);
        fs::path path = folder / "progress.db";
        bad.make(path);
        // Taken before the Store opens the path, as the reference for the moved file.
        std::string original = ReadBytes(path);
        {
            LogCapture log;
            Store store(path.string());
            EXPECT_EQ(store.GetInt("estrellas", 0), 0);
            // WriteRealStore saved counter7 as 7, so getting -1 shows that no rows were carried
            // over from a damaged store.
            EXPECT_EQ(store.GetInt("counter7", -1), -1);
            EXPECT_EQ(store.GetString("Nickname", "Vorezid"), "Vorezid");
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_TRUE(ContainsAll(log.errors()[0], {path.string(), ".bad-", bad.reason}))
                << log.errors()[0];

            std::vector<fs::path> moved = MovedAside(path);
            ASSERT_EQ(moved.size(), 1u);
            // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
            EXPECT_TRUE(ReadBytes(moved[0]) == original)
                << "the refused bytes are kept as they were";
            // Saved by the destructor at the end of this block and read back below, which shows
            // that the replacement file can be written and opened again.
            store.SetInt("estrellas", 2);
        }
        LogCapture log;
        Store reopened(path.string());
        EXPECT_EQ(reopened.GetInt("estrellas", 0), 2) << "the fresh store at the path works";
        EXPECT_TRUE(log.errors().empty());
    }
}

TEST_F(StoreTest, UnwritableLocationKeepsValuesInMemoryAndLogsOnce) {
    // A regular file stands where a parent folder is needed, so the folders below it cannot be
    // created.
    WriteBytes(dir_ / "blocker", "a file where the folder should be");
    std::string path = (dir_ / "blocker" / "upend" / "progress.db").string();
    LogCapture log;
    {
        Store store(path);
        store.SetInt("estrellas", 3);
        store.SetString("Nickname", "Ana");
        store.Commit();
        EXPECT_EQ(store.GetInt("estrellas", 0), 3);
        EXPECT_EQ(store.GetString("Nickname", "Vorezid"), "Ana");
    }
    // Counted after the block, so the two writes, the commit and the close together may add just
    // one line.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(ContainsAll(log.errors()[0], {path, "memory"})) << log.errors()[0];
}

// Regression: a store path naming a folder (a mistyped --store) had that folder renamed to
// "<folder>.bad-<time>" and a fresh store created in its place.
TEST_F(StoreTest, StorePathThatIsAFolderIsLeftAlone) {
    fs::path folder = dir_ / "Documents";
    fs::create_directory(folder);
    WriteBytes(folder / "letter.txt", "keep me");
    LogCapture log;
    {
        Store store(folder.string());
        store.SetInt("estrellas", 3);
        store.Commit();
        EXPECT_EQ(store.GetInt("estrellas", 0), 3) << "play goes on in memory";
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadBytes(folder / "letter.txt"), "keep me");
    // A rename would have left a "Documents.bad-" entry next to the folder, which is where
    // MovedAside looks.
    EXPECT_TRUE(MovedAside(folder).empty());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(ContainsAll(log.errors()[0], {folder.string(), "not a regular file", "memory"}))
        << log.errors()[0];
}

// Another program holding the write lock makes saving fail for a while: one error line, the
// values stay readable, and the first commit after the lock is gone saves all of them.
TEST_F(StoreTest, FailedSavesAreRetriedAtTheNextCommit) {
    LogCapture log;
    {
        Store store(path_);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The
        // store is opened before this, so the lock meets its saves and not its opening.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        store.SetInt("estrellas", 4);
        store.SetString("Nickname", "Ana");
        store.Commit();
        EXPECT_EQ(store.GetInt("estrellas", 0), 4);
        EXPECT_EQ(store.GetString("Nickname", "Vorezid"), "Ana");
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(ContainsAll(log.errors()[0], {path_, "locked"})) << log.errors()[0];

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // No value is set again between the rollback and this commit, so the 4 and "Ana" read back
        // at the end must come from what the store kept after the failed save.
        store.Commit();
        store.SetInt("minutosSesionTotal", 12);  // after recovery, writes go through as usual
    }
    EXPECT_EQ(log.errors().size(), 1u);
    Store reopened(path_);
    EXPECT_EQ(reopened.GetInt("estrellas", 0), 4);
    EXPECT_EQ(reopened.GetString("Nickname", "Vorezid"), "Ana");
    EXPECT_EQ(reopened.GetInt("minutosSesionTotal", 0), 12);
}

TEST(StoreDefaultPath, FollowsXdgDataHomeThenHome) {
    // Copies the value, because later setenv and unsetenv calls may invalidate the pointer getenv
    // returned. An unset variable gives nullopt, which keeps it apart from one set to empty text.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    std::optional<std::string> xdg = saved("XDG_DATA_HOME");
    std::optional<std::string> home = saved("HOME");

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Store::DefaultPath(), "/data/xdg/upend/progress.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Store::DefaultPath(), "/home/player/.local/share/upend/progress.db");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(Store::DefaultPath(), "/home/player/.local/share/upend/progress.db");

    // The environment belongs to the whole process, so later tests would see the changed values.
    // The checks above are EXPECTs, which carry on after a failure, so these lines are still
    // reached.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace engine
