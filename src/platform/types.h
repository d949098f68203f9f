/*
 * Plain float values for positions, sizes and colours; arithmetic returns a new value, and ==
 * compares every component exactly, with no tolerance for rounding.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace ac {

struct Vec2 {
  float x = 0, y = 0;
  Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3() = default;
  // z may be left out, which puts the point at depth 0.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec3&) const = default;
  // Dropping z here keeps distance() planar: (0, 0, 5) and (3, 4, -2) are 5 apart.
  Vec2 xy() const { return {x, y}; }
};

// Distance in the plane the fight happens in; z only orders drawing and parks objects.
inline float distance(Vec3 a, Vec3 b) { return (a.xy() - b.xy()).length(); }

// A default colour is opaque white.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

}  // namespace ac
