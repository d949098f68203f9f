/*
 * Produces repeatable random numbers: a 64-bit seed is spread over four 32-bit words of state, and
 * every draw comes from next(). The same seed and the same order of calls therefore repeat the
 * same raw draws.
 */
#include "platform/random.h"

namespace ac {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

uint64_t Random::stream_seed(uint64_t seed, uint64_t stream) {
  uint64_t x = seed ^ (stream * 0xd1b54a32d192ed03ULL);
  return splitmix(x);
}

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
  // An all-zero state would yield zero forever, since next() only shifts, rotates and xors it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

// The upper bound is excluded, and an empty or reversed range returns min without using a draw.
// For range(0, 3) the limit is 4294967295, so only that one value is drawn again.
int Random::range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return int(int64_t(min) + int64_t(r % span));
}

// Both ends can occur: the largest draws round up to the divisor and give exactly 1.
float Random::value() { return float(next()) / 4294967295.0f; }

float Random::between(float min, float max, float t) {
  // The top of the draw must give max itself, which the formula can miss by a rounding step.
  if (t >= 1.0f) return max;
  const float v = min + (max - min) * t;
  const float lo = min < max ? min : max, hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);
}

float Random::range(float min, float max) { return between(min, max, value()); }

Vec3 Random::inside_unit_sphere() {
  // Points in the cube outside the ball are thrown away, so the number of draws used varies.
  for (;;) {
    Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

}  // namespace ac
