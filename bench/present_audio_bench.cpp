/*
 * Times au::synthesize in two ways: each clip under a benchmark of its own, named after it, and
 * the whole clip list as one pass.
 */
#include <benchmark/benchmark.h>

#include "present/audio/synth.h"

namespace au = ac::present::audio;

// The start-up cost of a clip: the first request of each clip synthesizes it.
static void BM_Synthesize(benchmark::State& state, std::string clip) {
  for (auto _ : state) {
    au::Pcm p = au::synthesize(clip);
    benchmark::DoNotOptimize(p.samples.data());
  }
}

static void BM_SynthesizeAll(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& c : au::clip_names()) {
      au::Pcm p = au::synthesize(c);
      benchmark::DoNotOptimize(p.samples.data());
    }
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

// The names are known only at run time, so this initializer registers them before main starts.
static const bool registered = [] {
  for (const std::string& c : au::clip_names())
    benchmark::RegisterBenchmark(("BM_Synthesize/" + c).c_str(), BM_Synthesize, c)->Unit(benchmark::kMillisecond);
  return true;
}();

BENCHMARK_MAIN();
