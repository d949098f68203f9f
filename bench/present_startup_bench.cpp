// Start-up to the first frame: the real program from exec to its first presented frame of the
// gallery, with a fresh save each time (first-run values written), the art drawn and the sound
// device opened. The program measures its own start-up (--bench prints startup_ms); the whole
// process time, exit included, is reported beside it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "present_bench_util.h"

namespace fs = std::filesystem;

namespace {

// The game program: $AURA_GAME, or aura-clash beside this benchmark in the build folder.
std::string game_path() {
  if (const char* g = std::getenv("AURA_GAME")) return g;
  return (fs::read_symlink("/proc/self/exe").parent_path() / "aura-clash").string();
}

void BM_StartupToFirstFrame(benchmark::State& state, const char* screen) {
  bench_util::choose_video_driver();
  fs::path dir = fs::temp_directory_path() / ("aura_startup_bench_" + std::to_string(getpid()));
  std::vector<double> startup, process;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = fmt::format("'{}' --bench --frames 1 --screen {} --save-dir '{}' > '{}' 2> /dev/null",
                                        game_path(), screen, dir.string(), (dir / "out.txt").string());
    double t0 = bench_util::now_ms();
    int rc = std::system(cmd.c_str());
    double t = bench_util::now_ms() - t0;
    if (rc != 0) {
      state.SkipWithError("the game failed");
      break;
    }
    std::ifstream in(dir / "out.txt");
    std::string key, value;
    double s = -1;
    while (in >> key >> value)
      if (key == "startup_ms") s = std::stod(value);
    if (s < 0) {
      state.SkipWithError("the game printed no startup_ms");
      break;
    }
    startup.push_back(s);
    process.push_back(t);
    state.SetIterationTime(s / 1000.0);
  }
  fs::remove_all(dir);
  bench_util::Figures a = bench_util::figures(startup), b = bench_util::figures(process);
  state.counters["startup_mean_ms"] = a.mean;
  state.counters["startup_max_ms"] = a.max;
  state.counters["process_mean_ms"] = b.mean;
  std::printf("%s: start-up to first frame mean %.1f ms (max %.1f), whole process %.1f ms, %zu runs\n", screen,
              a.mean, a.max, b.mean, startup.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_StartupToFirstFrame, Venus, "Venus")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, Menu_Game, "Menu_Game")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(BM_StartupToFirstFrame, Play, "Play")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();
