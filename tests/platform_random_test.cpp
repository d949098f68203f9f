#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

namespace {

using ac::Random;

TEST(Random, TheSameSeedGivesTheSameDrawsOnEveryBuild) {
  // The generator is part of replays: these are xoshiro128** seeded through splitmix64,
  // worked out independently of this code. range(0, 2^30) is the low 30 bits of one output.
  const std::map<uint64_t, std::vector<int>> expected = {
      {1, {621363642, 349373185, 634581793, 1068227753, 716759206}},
      {7, {727354945, 480584100, 845317194, 367755068, 1003315142}},
  };
  for (const auto& [seed, values] : expected) {
    Random r(seed);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(r.range(0, 1 << 30), values[i]) << seed << " #" << i;
  }
  Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 1000000);
    EXPECT_EQ(x, b.range(0, 1000000));
    differs |= x != c.range(0, 1000000);
  }
  EXPECT_TRUE(differs);
  a.reseed(99);
  EXPECT_EQ(a.range(0, 1 << 30), Random(99).range(0, 1 << 30));
  EXPECT_EQ(a.seed(), 99u);
}

TEST(Random, IntegerDrawExcludesItsUpperBound) {
  Random r(3);
  // A whole number from 1 to 100 is drawn with the bounds 1 and 101.
  std::vector<int> count(102, 0);
  for (int i = 0; i < 200000; ++i) {
    int v = r.range(1, 101);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 100);
    ++count[v];
  }
  for (int v = 1; v <= 100; ++v) {
    // 2000 expected each; a fixed seed keeps this exact, the band only guards uniformity.
    EXPECT_GT(count[v], 1700) << v;
    EXPECT_LT(count[v], 2300) << v;
  }
  EXPECT_EQ(r.range(5, 6), 5);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 3), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
  for (int i = 0; i < 1000; ++i) {
    int v = r.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, RealDrawStaysWithinBothBounds) {
  Random r(5);
  double sum = 0;
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    float v = r.range(-2.5f, 4.0f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 4.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_NEAR(sum / 100000, 0.75, 0.05);
  EXPECT_LT(lo, -2.49f);
  EXPECT_GT(hi, 3.99f);
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
  float reversed = r.range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
  for (int i = 0; i < 1000; ++i) {
    float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST(Random, BothEndsAreReachableAndNeverOvershot) {
  // Pairs where min + (max - min) * 1 rounds past max in single precision.
  const std::pair<float, float> pairs[] = {{0.1f, 0.7f}, {-0.3f, 0.7f}, {1e-8f, 1.0f}, {-1e7f, 0.3f},
                                           {0.7f, 0.1f}, {-5.5f, -5.4f}};
  for (auto [a, b] : pairs) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    EXPECT_EQ(Random::between(a, b, 0.0f), a);
    EXPECT_EQ(Random::between(a, b, 1.0f), b) << a << " " << b;
    for (float t : {0.25f, 0.5f, 0.999999f}) {
      float v = Random::between(a, b, t);
      EXPECT_GE(v, lo);
      EXPECT_LE(v, hi);
    }
  }
}

TEST(Random, PointsInsideTheUnitSphereFillIt) {
  Random r(11);
  int octants[8] = {};
  double sx = 0, sy = 0, sz = 0;
  int far_out = 0;
  for (int i = 0; i < 40000; ++i) {
    ac::Vec3 p = r.inside_unit_sphere();
    float len2 = p.x * p.x + p.y * p.y + p.z * p.z;
    ASSERT_LE(len2, 1.0f);
    far_out += len2 > 0.5f;
    ++octants[(p.x > 0) | ((p.y > 0) << 1) | ((p.z > 0) << 2)];
    sx += p.x, sy += p.y, sz += p.z;
  }
  for (int o : octants) EXPECT_GT(o, 4500);
  EXPECT_NEAR(sx / 40000, 0, 0.02);
  EXPECT_NEAR(sy / 40000, 0, 0.02);
  EXPECT_NEAR(sz / 40000, 0, 0.02);
  // Uniform in volume: about 1 - 0.5^1.5 = 65 % of the points lie beyond radius sqrt(0.5).
  EXPECT_NEAR(far_out / 40000.0, 0.646, 0.02);
}

}  // namespace
