#pragma once
#include <string>

#include "platform/object.h"

namespace ac::present {

// Plays an EffectLook's visual without an animation controller: the state is fixed and the
// time runs and wraps every `period` seconds (the gallery shows each effect this way).
class EffectPreview : public Component {
 public:
  std::string state;
  float period = 1;
  float time = 0;
  void on_frame() override;
};

}  // namespace ac::present
