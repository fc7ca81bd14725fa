// The settings file against a writer killed at any moment: a child process writes a burst of
// settings and reports each write that returned; the parent kills it with SIGKILL at a random
// point, then opens the file. It must never be damaged, every reported write must be there, and a
// grouped change is there whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/sqlite_settings_store.h"
#include "support/capture_sink.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

std::string Key(int run, int write) {
    std::string key = "w";
    key += std::to_string(run);
    key += '.';
    key += std::to_string(write);
    return key;
}

// Runs in the child: writes run's keys one after another until killed, reporting each on done.
[[noreturn]] void WriteUntilKilled(const std::string& path, int run, int done) {
    Log quiet;
    StoreFault fault = StoreFault::None;
    std::string reason;
    auto store = SqliteSettingsStore::Open(path, quiet, fault, reason);
    if (!store) _exit(3);
    for (std::int32_t i = 0;; ++i) {
        if (i % 2 == 0)
            store->SetInt(Key(run, i), i);
        else
            store->SetFloat(Key(run, i), static_cast<float>(i) + 0.5f);
        // One player action: both halves are kept, or neither.
        SettingsChanges action(*store);
        store->SetInt("Coins", i);
        store->SetInt("CurrentLevel", i);
        if (write(done, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(SettingsCrashTest, KillsDuringWriteBurstsNeverDamageOrLoseAReturnedWrite) {
    constexpr int kRuns = 200;
    testing::TempDir dir;
    const std::string path = dir.File("settings.db");
    std::mt19937 random(20261223);
    std::vector<int> acknowledged(kRuns, 0);  // writes of each run that returned before the kill

    for (int run = 0; run < kRuns; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(path, run, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Kill after a random number of returned writes, then a random few microseconds more, so
        // the kill lands anywhere inside the next write (or while the file is being opened).
        const int target = static_cast<int>(random() % 8);
        const auto pause = std::chrono::microseconds(random() % 400);
        std::int32_t last = -1;
        while (last + 1 < target && read(pipeEnds[0], &last, sizeof last) == sizeof last) {
        }
        const auto until = std::chrono::steady_clock::now() + pause;
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Acknowledgements still in the pipe were sent after their write returned: they count.
        while (read(pipeEnds[0], &last, sizeof last) == sizeof last) {
        }
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer of run " << run << " exited with " << WEXITSTATUS(status);
        acknowledged[static_cast<size_t>(run)] = last + 1;

        Log log;
        testing::CaptureSink capture;
        log.Attach(&capture);
        StoreFault fault = StoreFault::None;
        std::string reason;
        auto store = SqliteSettingsStore::Open(path, log, fault, reason);
        ASSERT_TRUE(store) << "run " << run << ": the file cannot be opened after the kill: " << reason;
        for (int i = 0; i < last + 1; ++i) {
            if (i % 2 == 0)
                ASSERT_EQ(store->GetInt(Key(run, i), -1), i) << "run " << run << " lost a returned write";
            else
                ASSERT_EQ(store->GetFloat(Key(run, i), -1), static_cast<float>(i) + 0.5f)
                    << "run " << run << " lost a returned write";
        }
        ASSERT_EQ(store->GetInt("Coins", -1), store->GetInt("CurrentLevel", -1))
            << "run " << run << " kept half of a grouped change";
        EXPECT_TRUE(capture.lines.empty()) << capture.lines.front().text;
        log.Detach(&capture);
    }

    // Later runs' recoveries kept the earlier runs' writes too.
    Log log;
    StoreFault fault = StoreFault::None;
    std::string reason;
    auto store = SqliteSettingsStore::Open(path, log, fault, reason);
    ASSERT_TRUE(store) << reason;
    int total = 0;
    for (int run = 0; run < kRuns; ++run)
        for (int i = 0; i < acknowledged[static_cast<size_t>(run)]; i += 2, ++total)
            EXPECT_EQ(store->GetInt(Key(run, i), -1), i) << "run " << run;
    EXPECT_GT(total, kRuns);  // the kills did land after writes, not only before the first
}

}  // namespace
}  // namespace twinhand
