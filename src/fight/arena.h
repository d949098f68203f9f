#pragma once
// The fight arena's measures, in world units from its centre. Every rule that keeps a fighter in,
// sends a teleport to an edge, frames the camera or places a wall reads them from here.

#include "platform/types.h"

namespace fight {

// A fighter stays within ±kArenaX, ±kArenaY; a knock-back flight may go a little further, into
// the walls, so that it bounces.
inline constexpr float kArenaX = 43.5f, kArenaY = 18.f;
inline constexpr float kFlyArenaX = 44.f, kFlyArenaY = 18.5f;
// The open arena: a fighter strictly inside ±kOpenArenaX, ±kOpenArenaY can be teleported beside
// where it stands; one beyond is first moved onto that limit.
inline constexpr float kOpenArenaX = 41.f, kOpenArenaY = 16.f;
// Whether `p` is not strictly inside the open arena (a point on its limit counts as outside).
inline bool outside_open_arena(const ac::Vec3& p) {
  return !(p.x > -kOpenArenaX && p.x < kOpenArenaX && p.y > -kOpenArenaY && p.y < kOpenArenaY);
}
// The view the camera never shows beyond: the walking width, the flight's height.
inline constexpr float kViewArenaX = kArenaX, kViewArenaY = kFlyArenaY;

}  // namespace fight
