#pragma once
#include "platform/object.h"

namespace ac::present {

// Marks a widget as the on-screen joystick: a finger that lands on it steers the joystick axes
// until it lifts, while other fingers press buttons. A widget with the sprite
// "ui/joystick_base" counts as one too. `reach` widens the touch area beyond the drawn base,
// since thumbs land loosely.
class JoystickArea : public Component {
 public:
  float reach = 1.35f;
};

}  // namespace ac::present
