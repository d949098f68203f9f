#pragma once
// Keeps a fighter visible behind the HUD: the health bars, the portraits and the buttons sit
// over the arena, and a fighter who walks or flies under them would vanish there. Every frame,
// after the camera has moved, each piece of the HUD (a direct child of the status or the
// button canvas, with everything inside it) that a fighter's picture overlaps on screen fades
// to `kSeeThrough`, and back to solid once nobody is behind it. Looks only: nothing of the
// fight reads it, and faded buttons still take presses.
#include <vector>

#include "platform/object.h"
#include "platform/types.h"
#include "platform/widgets.h"

class Camera_ConTrol;

class HudSeeThrough : public ac::Component {
 public:
  static constexpr float kSeeThrough = 0.4f;  // opacity of a piece with a fighter behind it
  static constexpr float kFadeSeconds = 0.15f;  // from solid to see-through and back
  // A fighter's picture on screen: its look's height times its stature tall, standing on the
  // standard figure's feet, this fraction of it wide.
  static constexpr float kWidthOfHeight = 0.5f;

  // Where the fighter at `o` shows on screen, in reference pixels, with the camera at `camera`
  // (x, y) and of orthographic size `size`.
  static ac::Widget::Rect screen_box(const ac::GameObject& o, ac::Vec2 camera, float size);
  // The rectangle that a widget and everything visible inside it cover.
  static ac::Widget::Rect covered(const ac::GameObject& piece);
  // The same, given the rectangle the piece is laid out in (ac::parent_screen_rect of it).
  static ac::Widget::Rect covered(const ac::GameObject& piece, const ac::Widget::Rect& laid_in);

  void late_after_frame() override;

 private:
  const std::vector<ac::GameObject*>& pieces();
  Camera_ConTrol* camera_ = nullptr;
  std::vector<ac::GameObject*> pieces_;  // kept between frames: no allocation per frame
};
