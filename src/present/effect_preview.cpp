#include "present/effect_preview.h"

#include <cmath>

#include "platform/engine.h"

namespace ac::present {

void EffectPreview::on_frame() {
  time += engine().unscaled_delta_time();
  // A short rest after each play so one-shot effects read as separate plays.
  float cycle = period + 0.2f;
  if (time >= cycle) time = std::fmod(time, cycle);
}

}  // namespace ac::present
