// Latency of one settings write committed to SQLite (settings.db in a temporary directory, WAL
// journal with full sync: each write is durable before it returns), and of a read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/sqlite_settings_store.h"
#include "game_setup.h"

namespace twinhand {
namespace {

std::unique_ptr<SqliteSettingsStore> OpenStore(const bench::TempDir& dir, Log& log, benchmark::State& state) {
    StoreFault fault = StoreFault::None;
    std::string reason;
    auto store = SqliteSettingsStore::Open(dir.Path() + "/settings.db", log, fault, reason);
    if (!store) state.SkipWithError(("settings.db cannot be opened: " + reason).c_str());
    return store;
}

void BM_SettingsWrite(benchmark::State& state) {
    bench::TempDir dir;
    Log log;
    auto store = OpenStore(dir, log, state);
    if (!store) return;
    int coins = 0;
    for (auto _ : state) store->SetInt("Coins", ++coins);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsRead(benchmark::State& state) {
    bench::TempDir dir;
    Log log;
    auto store = OpenStore(dir, log, state);
    if (!store) return;
    store->SetInt("Coins", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coins", 0));
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twinhand
