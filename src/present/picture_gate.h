#pragma once
// In real time a picture equal to the one on screen (a paused fight, a screen at rest) is not
// drawn again: the scene is first only measured (Renderer's fingerprint), which costs a little
// of this thread instead of every pixel of the frame on the GPU (or on the CPU, where there is
// no GPU).
#include <cstdint>

#include "present/renderer.h"

namespace ac::present {

class PictureGate {
 public:
  // Measures what `draw` would draw; true when that differs from the picture on screen or
  // `force` (the window needs a picture whatever it shows: shown, exposed, resized): then the
  // caller draws it.
  template <typename Draw>
  bool changed(Renderer& r, bool force, Draw&& draw) {
    r.begin_fingerprint();
    draw();
    const uint64_t picture = r.end_fingerprint();
    const bool same = picture == on_screen_ && !force;
    on_screen_ = picture;
    return !same;
  }

 private:
  uint64_t on_screen_ = 0;  // the fingerprint of the picture last drawn
};

}  // namespace ac::present
