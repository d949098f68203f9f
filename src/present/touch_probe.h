#pragma once
// The screen "Touch_Test": an on-screen joystick and one button, for checking that real touch
// input arrives. The button's operation counts its presses; the joystick axes are sampled every
// frame.
#include <string>
#include <vector>

#include "platform/object.h"

namespace ac::present {

class TouchProbe : public Component {
 public:
  static const OpTable<TouchProbe> operations;
  void on_create() override;
  void on_frame() override;
};

struct TouchProbeLog {
  int taps = 0;
  float max_abs_horizontal = 0, max_abs_vertical = 0;
  std::vector<std::string> operations;  // every operation the screen ran, in order
};
TouchProbeLog& touch_probe_log();

void register_touch_probe();

}  // namespace ac::present
