/*
 * Ages playing particle effects by frame time, ending non-looping ones at their duration.
 */
#include "platform/render.h"

#include "platform/engine.h"

namespace ac {

void ParticleEffect::on_frame() {
  if (!playing_) return;
  age_ += engine().delta_time();
  if (!loop && age_ >= duration) playing_ = false;
}

}  // namespace ac
