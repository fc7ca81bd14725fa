/*
 * Drives the settings store against real files in a temporary directory and judges it by what it
 * reads back, what the files hold and which warnings reach the log. The fixture routes the log
 * into a capture sink, so a test counts warnings instead of trusting that a failure was noticed.
 * Raw SQLite connections plant values or files the store did not write, or look at what it stored;
 * a second store on the same file shows what is already committed. Forked children play writers
 * that die without closing their connection. The last test covers the choice of the default data
 * directory from the environment.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/sqlite_settings_store.h"
#include "support/capture_sink.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

using testing::TempDir;

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { log.Attach(&capture); }
    // The sink is declared after the log and so dies before it; detaching here, ahead of both,
    // keeps the log from holding a pointer to a dead sink.
    ~SettingsStoreTest() override { log.Detach(&capture); }

    std::unique_ptr<SettingsStore> Open() { return OpenSettingsStore(dir.path, log); }
    // Counts over everything captured since the test began or last cleared capture.lines, so a
    // test with several phases must clear the lines or expect a running total.
    [[nodiscard]] int Warnings() const {
        int n = 0;
        for (const LogLine& l : capture.lines) n += l.level == LogLevel::Warning;
        return n;
    }
    // typeof(value) of a key as SQLite stored it.
    std::string StoredType(const std::string& key) {
        // Uses a connection of its own, so it sees what reached the file and not what a store
        // still open in the test has in memory. A missing key gives "".
        sqlite3* db = nullptr;
        sqlite3_open(dir.File("settings.db").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text is copied into a string before the statement is finalized, because SQLite's
        // pointer dies with the statement. The statement in turn must go before the connection, or
        // sqlite3_close refuses to close.
        std::string type =
            sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return type;
    }

    TempDir dir;
    Log log;
    testing::CaptureSink capture;
    // Out-parameters for the tests that call SqliteSettingsStore::Open directly; OpenSettingsStore
    // does without them.
    StoreFault fault = StoreFault::None;
    std::string reason;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        // The inner scope destroys this store before the next one opens, so the values below can
        // come from nowhere but the file. Coins is written twice to show that the later value, 45,
        // replaces 30.
        auto store = Open();
        EXPECT_EQ(store->GetInt("Coins", 0), 0);
        store->SetInt("Coins", 30);
        store->SetInt("Coins", 45);
        store->SetInt("CurrentLevel", -7);
        store->SetFloat("LastUnlockFill", 0.25f);
        // A float with no fraction is the case that could slip into the file as an integer; the
        // check for "real" below guards against that.
        store->SetFloat("Whole", 3.0f);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 45);
    EXPECT_EQ(store->GetInt("CurrentLevel", 0), -7);
    EXPECT_FLOAT_EQ(store->GetFloat("LastUnlockFill", 0), 0.25f);
    EXPECT_FLOAT_EQ(store->GetFloat("Whole", 0), 3.0f);
    EXPECT_EQ(store->GetInt("coins", 9), 9) << "keys are compared exactly";
    EXPECT_EQ(Warnings(), 0);
    // OpenSettingsStore returns the interface and can fall back to a store in memory, so the cast
    // proves that the file-backed kind was opened.
    EXPECT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(StoredType("Coins"), "integer");
    EXPECT_EQ(StoredType("Whole"), "real");
}

// The child writes, reports over the pipe and then waits, so the kill lands after both writes
// returned but before any destructor could save something late. Whatever the parent reads must
// have been in the file when each Set call returned.
TEST_F(SettingsStoreTest, WriteSurvivesTheWriterBeingKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log quiet;
        auto store = OpenSettingsStore(dir.path, quiet);
        store->SetInt("Coins", 77);
        store->SetFloat("LastUnlockFill", 0.5f);
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        // pause returns when a signal handler has run, hence the loop: the child must not fall out
        // of the block and go on running the parent's half of the test.
        for (;;) pause();  // killed here, with the connection still open
    }
    char done = 0;
    // Blocks until the child has made both writes; killing it earlier would test a different
    // moment.
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Proves that the child died from the signal and did not leave by itself, which would make the
    // checks below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 77);
    EXPECT_FLOAT_EQ(store->GetFloat("LastUnlockFill", 0), 0.5f);
}

// The writes of one player action reach the file together, at the end of the change.
TEST_F(SettingsStoreTest, GroupedWritesAreCommittedTogether) {
    auto store = Open();
    store->SetInt("Coins", 20);
    {
        // The change lasts as long as this object: its destructor at the end of the scope is what
        // commits the writes made meanwhile.
        SettingsChanges purchase(*store);
        store->SetInt("Coins", 5);
        {
            // A nested change joins the outer one. Its end must commit nothing, or SpeedLevel
            // would be in the file while the purchase is still open.
            SettingsChanges inner(*store);
            store->SetInt("SpeedLevel", 1);
        }
        EXPECT_EQ(store->GetInt("SpeedLevel", 0), 1) << "reads see a grouped write at once";
        // A second connection sees committed data alone: 20 coins from before the purchase and no
        // SpeedLevel, although the first store already reads 5 and 1.
        auto other = SqliteSettingsStore::Open(dir.File("settings.db"), log, fault, reason);
        ASSERT_TRUE(other) << reason;
        EXPECT_EQ(other->GetInt("Coins", 0), 20) << "the first half of the purchase was saved alone";
        EXPECT_EQ(other->GetInt("SpeedLevel", 0), 0) << "the inner change was saved before the outer one ended";
    }
    // The outer change has ended but store is still open, so the commit came from the end of the
    // scope and not from closing the store.
    auto reopened = SqliteSettingsStore::Open(dir.File("settings.db"), log, fault, reason);
    ASSERT_TRUE(reopened) << reason;
    EXPECT_EQ(reopened->GetInt("Coins", 0), 5);
    EXPECT_EQ(reopened->GetInt("SpeedLevel", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.db-wal"))) << "the store is one file between commits";
}

// Writes that cannot be saved (no file may grow: a full disk) are read back, reported each time
// saving starts to fail, saved whole by the next save that can be, and named at the end of the run.
TEST_F(SettingsStoreTest, UnsavedWritesAreReportedKeptAndSavedLater) {
    // The temporary store closes at the end of the statement, leaving a file with 40 coins for the
    // limited phase to read.
    Open()->SetInt("Coins", 40);
    struct rlimit normal {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &normal), 0);
    // A file size limit of 0 makes the process's writes to regular files fail, much as a full disk
    // would. Just the soft limit is lowered, because an unprivileged process may raise that one
    // back up to the hard limit.
    const auto diskFull = [&](bool full) {
        struct rlimit limit = normal;
        if (full) limit.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    };
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that SQLite can pass on.
    const auto sigxfsz = signal(SIGXFSZ, SIG_IGN);
    const auto warningsWith = [&](const std::string& text) {
        int n = 0;
        for (const LogLine& l : capture.lines)
            n += l.level == LogLevel::Warning && l.text.find(text) != std::string::npos;
        return n;
    };

    // The limit is set before opening, so opening and reading must also work when nothing can be
    // written.
    diskFull(true);
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 40) << "a store that cannot be written is still read";
    store->SetInt("Coins", 60);
    store->SetInt("CurrentLevel", 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 60);
    // Two writes have failed by now, yet one warning is expected: it marks the start of the
    // failure, not each write.
    EXPECT_EQ(warningsWith("cannot save to " + dir.File("settings.db")), 1);
    diskFull(false);
    store->SetFloat("LastUnlockFill", 0.5f);
    // The three are Coins and CurrentLevel, kept from the failed saves, and LastUnlockFill, whose
    // own write triggered this save.
    EXPECT_EQ(warningsWith("is saved again; the 3 change(s) kept in memory are in it now"), 1);
    diskFull(true);
    store->SetInt("Coins", 80);
    // The captured lines are not cleared in this test, so 2 is the first failure plus this new
    // one.
    EXPECT_EQ(warningsWith("cannot save to"), 2) << "a failure after space came back is reported again";
    // The store must be destroyed while the limit still holds. Lifting it first would let the last
    // change be saved, and the closing warning checked below would not come.
    store.reset();
    diskFull(false);
    signal(SIGXFSZ, sigxfsz);
    // Coins alone is named: the other two keys were saved when space came back. The file therefore
    // still holds 60 from that save, not 80.
    EXPECT_EQ(warningsWith("1 change(s) of this run could not be saved to " + dir.File("settings.db") +
                           " and are lost (Coins)"),
              1);

    store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 60);
    EXPECT_EQ(store->GetInt("CurrentLevel", 0), 1);
    EXPECT_FLOAT_EQ(store->GetFloat("LastUnlockFill", 0), 0.5f);
}

// Earlier builds kept the latest changes in a write-ahead log beside the file. A whole log is
// folded into the file; a damaged one is kept aside with a copy of the file, and the game goes on
// from the file; a file whose log (and with it the table) is gone is a damaged store.
TEST_F(SettingsStoreTest, SideFilesOfEarlierBuilds) {
    // A writer in WAL mode: 100 coins folded into the file, then 200 only in the log.
    const auto writeInLog = [&] {
        // The writer is a separate process because closing the last connection would fold the log
        // into the file and delete it. Leaving through _exit without closing keeps the log on
        // disk.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(dir.File("settings.db").c_str(), &db);
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value "
                         "NOT NULL); INSERT OR REPLACE INTO settings VALUES ('Coins', 100); PRAGMA "
                         "wal_checkpoint(TRUNCATE); INSERT OR REPLACE INTO settings VALUES ('Coins', 200);",
                         nullptr, nullptr, nullptr);
            _exit(0);  // as if killed: the log is not folded in
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_GT(std::filesystem::file_size(dir.File("settings.db-wal")), 0u);
    };
    // Counts the files whose names start with the prefix; rfind from position 0 can match nowhere
    // but at the start. Nothing removes them between phases, so the count grows from 0 to 2 to 3.
    const auto kept = [&] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path))
            n += entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0;
        return n;
    };

    // First phase, a whole log: the 200 that exists just in the log must win over the 100 in the
    // file, and the log must be gone once the store has closed.
    writeInLog();
    EXPECT_EQ(Open()->GetInt("Coins", 0), 200);
    EXPECT_FALSE(std::filesystem::exists(dir.File("settings.db-wal")));
    EXPECT_EQ(Warnings(), 0);

    // Second phase, on a new file. The old log was folded in above, so none is left to be mistaken
    // for the new file's.
    std::filesystem::remove(dir.File("settings.db"));
    writeInLog();
    {
        // Opening for both reading and writing keeps the rest of the log. Just its first 32 bytes,
        // the header, are overwritten, so SQLite can no longer accept the frames behind it.
        std::fstream wal(dir.File("settings.db-wal"), std::ios::in | std::ios::out | std::ios::binary);
        wal.write(std::string(32, '\x5a').data(), 32);
    }
    auto store = Open();
    // The checkpoint put 100 into the file before 200 went to the log, so 100 is the newest value
    // that survives.
    EXPECT_EQ(store->GetInt("Coins", 0), 100) << "what the file itself holds is kept";
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(capture.lines.back().text.find("settings.db-wal, which holds the latest changes to"), std::string::npos)
        << capture.lines.back().text;
    EXPECT_EQ(kept(), 2) << "the file and its log are kept aside";
    // Closes the connection before its file is removed for the third phase.
    store.reset();

    std::filesystem::remove(dir.File("settings.db"));
    // Unlike writeInLog, this writer makes no checkpoint, so the table itself exists in the log
    // alone. Deleting the log leaves a valid database with no settings table.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(dir.File("settings.db").c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL); INSERT "
                     "INTO settings VALUES ('Coins', 300);",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    std::filesystem::remove(dir.File("settings.db-wal"));
    capture.lines.clear();
    store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 0);
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(capture.lines.back().text.find("is damaged (a database without the settings table)"), std::string::npos)
        << capture.lines.back().text;
    // The two files of the second phase and the damaged one of this phase.
    EXPECT_EQ(kept(), 3);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndDefaultsAreRead) {
    // Plain text from the first byte, so it lacks the header of a database and SQLite rejects it.
    const std::string garbage(4096, 'x');
    std::ofstream(dir.File("settings.db"), std::ios::binary) << garbage;

    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 5), 5);
    store->SetInt("Coins", 12);  // the game goes on, in a fresh file
    EXPECT_EQ(store->GetInt("Coins", 5), 12);

    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(capture.lines.back().text.find(dir.File("settings.db")), std::string::npos) << capture.lines.back().text;
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.db.corrupt-", 0) != 0) continue;
        ++kept;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The kept file must match byte for byte: moving the damage aside may not alter it.
        EXPECT_EQ(content, garbage);
    }
    EXPECT_EQ(kept, 1);

    // The next start reads what was earned after the damage, beside the kept file.
    store.reset();
    // Cleared so that the count below covers the second start alone, which must find a sound file
    // and stay silent.
    capture.lines.clear();
    store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 12);
    store->SetInt("Coins", 3);
    EXPECT_EQ(Warnings(), 0);
    // Read through another store while the first is still open, so the 3 must already be in the
    // file.
    EXPECT_EQ(Open()->GetInt("Coins", 0), 3);
}

// The file is a valid database with a table of the right name but other columns, so checking for
// the name alone would not be enough to catch it.
TEST_F(SettingsStoreTest, ForeignSettingsTableIsDamage) {
    {
        sqlite3* db = nullptr;
        sqlite3_open(dir.File("settings.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE settings(name TEXT, amount INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 1), 1);
    EXPECT_EQ(Warnings(), 1);
    store->SetInt("Coins", 4);  // into a fresh file made at once
    EXPECT_EQ(Open()->GetInt("Coins", 1), 4);
}

TEST_F(SettingsStoreTest, DataDirectoryThatIsAFileFallsBackToMemory) {
    std::ofstream(dir.File("blocker")) << "not a directory";
    // The path runs through a regular file, so the directory cannot be created. The caller still
    // gets a working store, and one warning that it is not backed by a file.
    auto store = OpenSettingsStore(dir.File("blocker") + "/data", log);
    store->SetInt("Coins", 2);
    EXPECT_EQ(store->GetInt("Coins", 0), 2);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(SettingsStoreTest, MissingDataDirectoryIsCreated) {
    // Three levels are missing, so the whole chain has to be made, not just the last directory.
    const std::string nested = dir.File("a/b/twinhand");
    OpenSettingsStore(nested, log)->SetInt("Coins", 1);
    EXPECT_TRUE(std::filesystem::exists(nested + "/settings.db"));
    EXPECT_EQ(Warnings(), 0);
}

// Both kinds of store: a key written with one type reads through the other when it converts
// exactly, else as the default.
// Reads are kept in memory: each write of the run must replace what was read before, missing keys
// included, and the file must hold every write.
TEST_F(SettingsStoreTest, EveryReadSeesTheLastWriteOfTheRun) {
    auto store = Open();
    // Asking for the same missing key with 5 and then 6 shows that remembering a key as missing
    // must not remember the default of the first caller.
    EXPECT_EQ(store->GetInt("Coins", 5), 5);
    EXPECT_EQ(store->GetInt("Coins", 6), 6) << "a missing key reads as the default asked for";
    store->SetInt("Coins", 40);
    EXPECT_EQ(store->GetInt("Coins", 0), 40);
    // Reads the key as a float too, so that both forms have been read before 41 is written; a
    // write that refreshed one of them would leave the other at 40.
    EXPECT_FLOAT_EQ(store->GetFloat("Coins", 0), 40.0f);
    store->SetInt("Coins", 41);
    EXPECT_EQ(store->GetInt("Coins", 0), 41);
    EXPECT_FLOAT_EQ(store->GetFloat("Coins", 0), 41.0f);
    store->SetFloat("Coins", 0.5f);
    EXPECT_FLOAT_EQ(store->GetFloat("Coins", 0), 0.5f);
    EXPECT_EQ(Open()->GetInt("Tries", 2), 2);
    // This store has not read Tries before writing it; the next line checks that such a write
    // reaches the file as well.
    store->SetInt("Tries", 3);
    EXPECT_EQ(Open()->GetInt("Tries", 2), 3);
}

TEST_F(SettingsStoreTest, KeyOfTheOtherTypeReadsWhenItConvertsExactly) {
    // Factories instead of stores, so each kind starts empty inside its own trace and both go
    // through the same checks.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<SettingsStore>()>>> stores = {
        {"sqlite", [&] { return Open(); }},
        {"memory", [] { return std::make_unique<MemorySettingsStore>(); }},
    };
    for (const auto& [name, make] : stores) {
        SCOPED_TRACE(name);
        auto store = make();
        store->SetInt("AnInt", 3);
        store->SetFloat("AFloat", 1.5f);
        store->SetFloat("Whole", 7.0f);
        EXPECT_FLOAT_EQ(store->GetFloat("AnInt", 9.5f), 3.0f);
        EXPECT_EQ(store->GetInt("Whole", 4), 7);
        // 1.5 has no exact integer, so the default 4 is returned rather than 1 or 2. Whole, stored
        // as 7.0, converts without loss and gives 7.
        EXPECT_EQ(store->GetInt("AFloat", 4), 4);
        store->SetFloat("AnInt", 2.5f);  // a write replaces the type too
        EXPECT_EQ(store->GetInt("AnInt", -1), -1);
        EXPECT_FLOAT_EQ(store->GetFloat("AnInt", 0), 2.5f);
    }
}

// A value written by hand or by another program: read when it converts exactly, else the game goes
// on from the default with one warning naming the key and the value, and the store is kept aside.
TEST_F(SettingsStoreTest, ValuesWrittenByOthersAreReadExactlyOrKeptAsideWithOneWarning) {
    // One stored value and what the store must make of it. read is a float for both kinds of key,
    // which is exact for the small integers used here. warning is a printf format: a %s in it
    // takes the path of the file.
    struct Case {
        const char* key;
        const char* sql;      // the stored value as an SQL literal
        float read;           // with default 0
        const char* warning;  // "" for a value read exactly
    };
    // The cases sit at the edges of exact conversion: text that is a number is accepted, but not
    // with a leading space; 12.0 is an integer and 12.5 is not; 9999999999 lies above 2147483647;
    // 1e300 fits SQLite's real but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"Coins", "'12'", 12, ""},
        {"Coins", "'-7'", -7, ""},
        {"Coins", "12.0", 12, ""},
        {"Coins", "'abc'", 0,
         R"(settings: "Coins" in )"
         "%s holds the text 'abc', not an integer from -2147483648 to 2147483647; a copy of the store is kept as "},
        {"Coins", "12.5", 0, "holds the real 12.5, not an integer from -2147483648 to 2147483647"},
        {"Coins", "9999999999", 0, "holds the integer 9999999999, not an integer from -2147483648 to 2147483647"},
        {"Coins", "x'00ff'", 0, "holds a blob of 2 bytes, not an integer from -2147483648 to 2147483647"},
        {"Coins", "' 12'", 0, "holds the text ' 12', not an integer from -2147483648 to 2147483647"},
        {"LastUnlockFill", "'0.5'", 0.5f, ""},
        {"LastUnlockFill", "1", 1, ""},
        {"LastUnlockFill", "'half'", 0, "holds the text 'half', not a number"},
        {"LastUnlockFill", "1e300", 0, "holds the real 1.0000000000000001e+300, not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.sql);
        // A directory for each case, so that the insert meets no older row of the same key and
        // copies kept by earlier cases are not counted.
        TempDir data;
        const std::string file = data.File("settings.db");
        // Lets the store create its own table, so the planted value sits in the real schema.
        // CurrentLevel is there to show that a bad neighbour does not spoil a good value.
        OpenSettingsStore(data.path, log)->SetInt("CurrentLevel", 4);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // The value is pasted in as a literal, not bound, because the literal's form decides the
        // type that is stored: '12' is text, 12.0 a real.
        const std::string insert = std::string("INSERT INTO settings VALUES ('") + c.key + "', " + c.sql + ")";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        capture.lines.clear();
        auto store = OpenSettingsStore(data.path, log);
        const bool isInt = std::string(c.key) == "Coins";
        const auto read = [&] {
            return isInt ? static_cast<float>(store->GetInt(c.key, 0)) : store->GetFloat(c.key, 0);
        };
        EXPECT_EQ(read(), c.read);
        // The second read must give the same value and, as the counts below check, add neither a
        // warning nor a copy.
        EXPECT_EQ(read(), c.read);
        EXPECT_EQ(store->GetInt("CurrentLevel", 0), 4);
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) kept.push_back(entry.path());
        if (*c.warning == '\0') {
            EXPECT_EQ(Warnings(), 0);
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_EQ(Warnings(), 1) << "once, however often the key is read";
        char wanted[512];
        // Formats without %s simply ignore the path argument, so one call serves all the cases.
        std::snprintf(wanted, sizeof wanted, c.warning, file.c_str());
        EXPECT_NE(capture.lines[0].text.find(wanted), std::string::npos) << capture.lines[0].text;
        EXPECT_NE(capture.lines[0].text.find("the game goes on from the default (0)"), std::string::npos);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_NE(capture.lines[0].text.find(kept[0]), std::string::npos);
        // The copy holds the store as it was, the value that could not be read included.
        sqlite3_open(kept[0].c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        // Compares inside SQLite with the literal that was inserted, so a count of 1 means the
        // copy holds the original value and not the default the game went on with.
        const std::string same = std::string("SELECT count(*) FROM settings WHERE key = ?1 AND value IS ") + c.sql;
        sqlite3_prepare_v2(db, same.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, c.key, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        // The game's next write replaces the value.
        if (isInt)
            store->SetInt(c.key, 5);
        else
            store->SetFloat(c.key, 5);
        // The default handed out for the bad value must not linger in memory after the write.
        EXPECT_EQ(read(), 5);
    }
}

// Warnings go by key and the copy by store: two bad keys give two warnings, reading Coins again
// adds none, and one copy is enough because it already holds both values.
TEST_F(SettingsStoreTest, UnreadableValuesOfTwoKeysKeepOneCopyAndWarnForEach) {
    Open()->SetInt("CurrentLevel", 4);
    sqlite3* db = nullptr;
    sqlite3_open(dir.File("settings.db").c_str(), &db);
    sqlite3_exec(db, "INSERT INTO settings VALUES ('Coins', 'lots'), ('SpeedLevel', 2.5)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 0);
    EXPECT_EQ(store->GetInt("SpeedLevel", 1), 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 0);
    EXPECT_EQ(Warnings(), 2);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        kept += entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace twinhand

namespace twinhand {
namespace {

TEST(DefaultDataDir, FollowsTheXdgRule) {
    // Copied into a string at once, since the pointer from getenv may not outlive the setenv
    // below.
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    // Unset, empty and relative values must all lead to the directory under HOME; an absolute path
    // alone is taken over, with the program's own folder added.
    const Case cases[] = {
        {"/data/home", "/data/home/twinhand"},
        {nullptr, "/home/player/.local/share/twinhand"},
        {"", "/home/player/.local/share/twinhand"},
        {"relative/dir", "/home/player/.local/share/twinhand"},  // invalid by the rule: ignored
    };
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        // Unset and empty are different states of the environment, so nullptr needs unsetenv
        // rather than an empty string.
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace twinhand
