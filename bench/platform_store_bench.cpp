// Store::Save() with 20 changed keys on a real file (WAL, synchronous=FULL), the size of a
// fight result's or a reward grant's save. Goal: median under 1 ms. The folder is a fresh
// one under $TMPDIR (else /tmp); put TMPDIR on the disk you care about.
//
// Opening a save the size of a played game, which runs SQLite's integrity check on it (a
// page read per page, and each row's key checked against the key index), read-only and for
// play; and the integrity check beside the quick check it replaced, on the same file.
//
// Run with --benchmark_repetitions=N (default here: 10) to get the median line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/store.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("aura_store_bench_" + std::to_string(::getpid()));
  TempDir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A save the size of a played game: the first run writes about 600 keys.
void fill(ac::Store& s) {
  for (int i = 0; i < 600; ++i) s.SetInt("Key_" + std::to_string(i), i);
  s.SetString("LOGIN_GAME_TIME", "638450000000000000");
  s.Save();
}

void BM_StoreSave20Keys(benchmark::State& state) {
  TempDir dir;
  auto store = ac::Store::open(dir.path);
  fill(*store);
  std::vector<std::string> keys;
  for (int i = 0; i < 19; ++i) keys.push_back("Key_" + std::to_string(i * 30));
  int32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (const auto& k : keys) store->SetInt(k, round);
    store->SetString("DATE_SPIN_PER_DAY", std::to_string(638450000000000000LL + round));
    state.ResumeTiming();
    if (!store->Save()) state.SkipWithError(store->last_error().c_str());
  }
  state.counters["keys"] = 20;
}
BENCHMARK(BM_StoreSave20Keys)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10);

}  // namespace

// A full save on disk, closed cleanly (its write-ahead log folded in), as the game finds it at start.
struct FullSave {
  TempDir dir;
  FullSave() {
    auto store = ac::Store::open(dir.path);
    fill(*store);
  }
};

void BM_StoreOpenFullSave(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) {
    auto store = ac::Store::open(save.dir.path);
    benchmark::DoNotOptimize(store->all().size());
  }
}
BENCHMARK(BM_StoreOpenFullSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10);

void BM_StoreOpenReadOnlyFullSave(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) {
    auto store = ac::Store::open_read_only(save.dir.path);
    benchmark::DoNotOptimize(store->all().size());
  }
}
BENCHMARK(BM_StoreOpenReadOnlyFullSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10);

// One pragma on the full save through a connection opened once.
void run_check(benchmark::State& state, const char* pragma) {
  FullSave save;
  sqlite3* db = nullptr;
  const std::string file = (save.dir.path / ac::kSaveFileName).string();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the save");
    return;
  }
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}
void BM_IntegrityCheckFullSave(benchmark::State& state) { run_check(state, "PRAGMA integrity_check(1)"); }
void BM_QuickCheckFullSave(benchmark::State& state) { run_check(state, "PRAGMA quick_check(1)"); }
BENCHMARK(BM_IntegrityCheckFullSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10);
BENCHMARK(BM_QuickCheckFullSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10);

BENCHMARK_MAIN();
