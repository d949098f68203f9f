#pragma once
#include <algorithm>
#include <string>

namespace ac {

// The on-screen joystick's two axes, "Horizontal" and "Vertical", each -1..1. The window's
// input layer feeds them; tests and bots set them directly.
class Joystick {
 public:
  void set(float horizontal, float vertical) {
    h_ = std::clamp(horizontal, -1.f, 1.f);
    v_ = std::clamp(vertical, -1.f, 1.f);
  }
  float axis(const std::string& name) const {
    if (name == "Horizontal") return h_;
    if (name == "Vertical") return v_;
    return 0;
  }
  float horizontal() const { return h_; }
  float vertical() const { return v_; }

 private:
  float h_ = 0, v_ = 0;
};

}  // namespace ac
