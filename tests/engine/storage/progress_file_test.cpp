/*
 * Feeds OpenProgressFile the bytes of good, foreign and broken databases and checks that it either
 * returns a store with the values or returns null with a reason in the problem string.
 * MakeDatabase writes a database with SQLite itself, Read takes its bytes, and Check writes bytes
 * to one import file and opens that, so a test can cut or overwrite them in between.
 */
#include "engine/storage/progress_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "support/capture_sink.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

using testing::TempDir;

// A database at path made by the given statements, as another program (or this game) writes it.
void MakeDatabase(const std::string& path, const char* sql) {
    // The helper returns void because the ASSERT macros leave it with a bare return; a failure
    // here ends the helper, not the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value column has no declared type, so SQLite keeps 345 as an integer and 0.5 as a real.
constexpr const char* kStore =
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL);"
    "INSERT INTO settings VALUES('Coins', 345), ('CurrentLevel', 6), ('LastUnlockFill', 0.5);";

class ProgressFileTest : public ::testing::Test {
protected:
    ProgressFileTest() { log.Attach(&capture); }
    // The capture is declared after the log and so destroyed before it; detaching here keeps the
    // log from holding on to a dead sink.
    ~ProgressFileTest() override { log.Detach(&capture); }

    std::unique_ptr<SqliteSettingsStore> Check(const std::string& bytes) {
        dir.Write("import.db", bytes);
        // Otherwise the last case's message would still be there for the next one to match.
        problem.clear();
        return OpenProgressFile(dir.File("import.db"), log, problem);
    }

    TempDir dir;
    Log log;
    testing::CaptureSink capture;
    std::string problem;
};

TEST_F(ProgressFileTest, SoundStoreOpensWithItsValues) {
    MakeDatabase(dir.File("made.db"), kStore);
    auto store = Check(Read(dir.File("made.db")));
    ASSERT_NE(store, nullptr) << problem;
    EXPECT_EQ(store->GetInt("Coins", 0), 345);
    EXPECT_EQ(store->GetInt("CurrentLevel", 0), 6);
    EXPECT_FLOAT_EQ(store->GetFloat("LastUnlockFill", 0), 0.5f);
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(ProgressFileTest, StoreOfTheDesktopInWriteAheadModeOpens) {
    // The journal mode is recorded in the database file, so the second connection works in
    // write-ahead mode without asking for it.
    MakeDatabase(dir.File("made.db"), "PRAGMA journal_mode=WAL;");
    MakeDatabase(dir.File("made.db"), kStore);  // checkpointed into the file when it closes
    auto store = Check(Read(dir.File("made.db")));
    ASSERT_NE(store, nullptr) << problem;
    EXPECT_EQ(store->GetInt("Coins", 0), 345);
}

TEST_F(ProgressFileTest, WhatALaunchWouldKeepAsideOrCannotUseIsRefused) {
    MakeDatabase(dir.File("good.db"), kStore);
    const std::string good = Read(dir.File("good.db"));
    // The damage below relies on this layout: the overwritten bytes 4096 to 8191 are the second
    // page, and a cut at 4096 leaves only the first, which holds the schema.
    ASSERT_GE(good.size(), 3u * 4096) << "the table and its index on pages of their own";
    MakeDatabase(dir.File("other.db"),
                 "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
    MakeDatabase(dir.File("columns.db"), "CREATE TABLE settings(name TEXT, amount INTEGER);");
    // The blob's 300000 bytes alone exceed 256 KB, which is 262144.
    MakeDatabase(dir.File("large.db"),
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL);"
                 "INSERT INTO settings VALUES('Coins', zeroblob(300000));");
    std::string flipped = good;  // the settings table's page overwritten
    for (size_t i = 4096; i < 8192; ++i) flipped[i] = static_cast<char>(0x5a);

    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"text", std::string(5000, 'x'), "not an SQLite database"},
        {"only the header's first bytes", good.substr(0, 10), "not an SQLite database"},
        {"cut after the first page", good.substr(0, 4096), "damaged"},
        {"cut inside the last page", good.substr(0, good.size() - 1000), "damaged"},
        {"a page overwritten", flipped, "damaged"},
        {"another program's database", Read(dir.File("other.db")), "without the settings table"},
        {"a settings table of other columns", Read(dir.File("columns.db")), "unexpected settings table"},
        {"larger than any store", Read(dir.File("large.db")), "larger than any progress file (at most 256 KB)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check(c.bytes), nullptr) << c.name;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

TEST_F(ProgressFileTest, MissingFileIsRefused) {
    EXPECT_EQ(OpenProgressFile(dir.File("none.db"), log, problem), nullptr);
    EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
    // Only the refusal is checked for a folder, not the reason given.
    EXPECT_EQ(OpenProgressFile(dir.path, log, problem), nullptr) << "a folder";
}

}  // namespace
}  // namespace twinhand
