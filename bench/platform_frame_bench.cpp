// One engine frame with about a fight screen's load: 300 objects (a third with a per-frame
// hook), 20 animators whose clips fire events by operation name, 10 calls waiting in the
// scheduler that re-schedule themselves. Goal: well under 50 µs a frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/engine.h"

namespace {

// The bench's objects answer these by hand (set_op).
const bool kDeclared = [] {
  // Runs during static initialisation, before main, so the names are declared before the
  // controller is parsed or set_op is called with them.
  for (const char* op : {"Bench_Noop", "Bench_Tick"}) ac::OperationNames::declare(op);
  return true;
}();

// Added to 100 of the 300 objects; the hook does almost nothing itself, so its cost is mainly the
// engine's calling of it.
struct Ticker : ac::Component {
  int frames = 0;
  void on_frame() override { ++frames; }
};

// Parsed once on first use and kept for the life of the program; the 20 animators share it by
// pointer. Run starts at 1 while Idle leaves for Run only at 0, and nothing here sets a parameter,
// so the animators stay in Idle. Its looping 0.5-second clip has four events, which makes 20 * 4 =
// 80 Bench_Noop calls every half second of engine time.
const ac::AnimatorController& controller() {
  static const ac::AnimatorController c = ac::AnimatorController::parse(nlohmann::json::parse(R"({
    "default": "Idle",
    "params": {"ints": {"Run": 1}, "bools": {"Guard": false}, "triggers": ["Attack", "Hurt"]},
    "states": {
      "Idle": {"clip": {"length": 0.5, "loop": true,
                        "keys": [{"t": 0, "pose": {"arm": {"rot": 0}}}, {"t": 0.25, "pose": {"arm": {"rot": 20}}}],
                        "events": [{"t": 0, "op": "Bench_Noop"}, {"t": 0.125, "op": "Bench_Noop", "int": 1},
                                   {"t": 0.25, "op": "Bench_Noop", "int": 2}, {"t": 0.375, "op": "Bench_Noop"}]},
               "transitions": [{"to": "Run", "when": [{"int": "Run", "eq": 0}]},
                               {"to": "Attack", "when": ["Attack"]},
                               {"to": "Guard", "when": [{"bool": "Guard"}]}]},
      "Run": {"clip": {"length": 0.4, "loop": true}, "transitions": [{"to": "Idle", "when": [{"int": "Run", "ne": 0}]}]},
      "Guard": {"clip": {"length": 1}, "transitions": [{"to": "Idle", "when": [{"bool": "Guard", "is": false}]}]},
      "Attack": {"clip": {"length": 0.3, "events": [{"t": 0.1, "op": "Bench_Noop"}, {"t": 0.2, "op": "Bench_Noop"}]},
                 "next": "Idle"},
      "Hurt": {"clip": {"length": 0.3}, "next": "Idle"}
    },
    "any_state": [{"to": "Hurt", "when": ["Hurt"]}]
  })"),
                                                                        "bench/frame.json");
  return c;
}

void BM_EngineFrame(benchmark::State& state) {
  ac::Engine engine;
  long noops = 0, ticks = 0;
  for (int i = 0; i < 300; ++i) {
    ac::GameObject& o = engine.create("object " + std::to_string(i));
    o.tag = i % 2 ? "Odd" : "Even";
    if (i % 3 == 0) o.add<Ticker>();
    if (i < 20) {
      o.add<ac::Animator>(&controller());
      o.set_op("Bench_Noop", [&noops](const ac::OpArg&) { ++noops; });
    }
  }
  ac::GameObject& clock = engine.create("clock");
  clock.set_op("Bench_Tick", [&](const ac::OpArg& a) {
    ++ticks;
    // Each call queues its own successor with the same argument, so the number waiting stays at
    // ten. The delay depends on the index, 0.05 for 0 up to 0.14 for 9, which spreads the calls
    // over different frames.
    engine.invoke(clock, "Bench_Tick", 0.05f + 0.01f * static_cast<float>(a.i), a);
  });
  for (int i = 0; i < 10; ++i) engine.invoke(clock, "Bench_Tick", 0.01f * static_cast<float>(i), ac::OpArg{i, 0, ""});
  engine.step();  // start every component

  for (auto _ : state) engine.step();

  // The averages divide by the engine's own frame count because noops and ticks also include the
  // step made before timing.
  state.counters["events/frame"] = benchmark::Counter(static_cast<double>(noops) / static_cast<double>(engine.frame_count()));
  state.counters["calls/frame"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(engine.frame_count()));
  state.counters["queued"] = static_cast<double>(engine.scheduled_count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
