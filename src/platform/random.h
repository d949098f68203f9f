#pragma once
#include <cstdint>

#include "platform/types.h"

namespace ac {

// One seeded generator per run. The draws follow the engine rules the game relies on:
// an integer draw excludes its upper bound, a real draw includes both bounds. The generator
// is our own (xoshiro128**) so that the same seed gives the same fight on every compiler.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  // The seed of another stream of the same run (looks, a test bot): derived from the run's
  // seed, so the run stays reproducible, yet independent of its draws.
  static uint64_t stream_seed(uint64_t seed, uint64_t stream);
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // The whole of the stream where it stands: a stream set back to it draws the same numbers on.
  struct State {
    uint64_t seed = 1;
    uint32_t s[4]{};
  };
  State state() const { return {seed_, {s_[0], s_[1], s_[2], s_[3]}}; }
  // False, and nothing changed, for a state no stream can be in (all four words 0).
  bool set_state(const State& st) {
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) return false;
    seed_ = st.seed;
    for (int i = 0; i < 4; ++i) s_[i] = st.s[i];
    return true;
  }

  // A whole number in [min, max); returns min when max <= min.
  int range(int min, int max);
  // A real number in [min, max], both ends included (either order of the bounds).
  float range(float min, float max);
  // min + (max - min) * t for t in [0, 1]: exactly max at t = 1 and never outside the bounds,
  // where the plain formula in single precision can miss max or step past it.
  static float between(float min, float max, float t);
  // A point inside (or on) the unit sphere.
  Vec3 inside_unit_sphere();
  // Uniform in [0, 1].
  float value();

 private:
  uint32_t next();
  uint32_t s_[4]{};
  uint64_t seed_ = 1;
};

}  // namespace ac
