// Store::Save() with 20 changed keys on a real file (WAL, synchronous=FULL), the size of a
// fight result's or a reward grant's save. Goal: median under 1 ms. The folder is a fresh
// one under $TMPDIR (else /tmp); put TMPDIR on the disk you care about.
//
// Run with --benchmark_repetitions=N (default here: 10) to get the median line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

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

BENCHMARK_MAIN();
