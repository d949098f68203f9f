#include "fight/hud_see_through.h"

#include <algorithm>
#include <cmath>

#include "core/control_layout.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

bool overlap(const ac::Widget::Rect& a, const ac::Widget::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// `parent` is the rectangle o's widget is laid out in: each rectangle costs one step down.
void grow(ac::Widget::Rect& into, bool& any, const ac::GameObject& o, const ac::Widget::Rect& parent) {
  if (!o.active_self()) return;
  const ac::Widget* w = o.get<ac::Widget>();
  const ac::Widget::Rect inner = w ? w->screen_rect_in(parent) : parent;
  if (w && w->enabled) {
    const ac::Widget::Rect r = inner;
    if (!any) {
      into = r;
    } else {
      const float x1 = std::max(into.x + into.w, r.x + r.w), y1 = std::max(into.y + into.h, r.y + r.h);
      into.x = std::min(into.x, r.x);
      into.y = std::min(into.y, r.y);
      into.w = x1 - into.x;
      into.h = y1 - into.y;
    }
    any = true;
  }
  for (const ac::GameObject* c : o.children()) grow(into, any, *c, inner);
}

}  // namespace

ac::Widget::Rect HudSeeThrough::screen_box(const ac::GameObject& o, ac::Vec2 camera, float size) {
  const auto* look = o.get<ac::CharacterLook>();
  const float height = look ? look->height : 6.f, stature = look ? look->stature : 1.f;
  const ac::Vec3 at = o.world_position(), sc = o.world_scale();
  // The feet are half the standard height below the middle; a build's stature grows from them.
  const float h = height * stature * std::fabs(sc.y), w = height * stature * kWidthOfHeight * std::fabs(sc.x);
  const float mid_y = at.y + height * (stature - 1) / 2 * sc.y;
  // The camera shows `size` world units above and below its centre across the reference
  // screen's height; the reference screen has the camera's aspect.
  const float px = ac::kReferenceHeight / (2 * std::max(size, 0.01f));
  const float cx = ac::kReferenceWidth / 2 + (at.x - camera.x) * px;
  const float cy = ac::kReferenceHeight / 2 + (mid_y - camera.y) * px;
  return {cx - w * px / 2, cy - h * px / 2, w * px, h * px};
}

ac::Widget::Rect HudSeeThrough::covered(const ac::GameObject& piece) {
  return covered(piece, ac::parent_screen_rect(piece));
}

ac::Widget::Rect HudSeeThrough::covered(const ac::GameObject& piece, const ac::Widget::Rect& laid_in) {
  ac::Widget::Rect r{0, 0, 0, 0};
  bool any = false;
  grow(r, any, piece, laid_in);
  return r;
}

const std::vector<ac::GameObject*>& HudSeeThrough::pieces() {
  std::vector<ac::GameObject*>& out = pieces_;
  out.clear();
  ac::GameObject* g = engine().find_with_tag("GameController");
  auto* gc = g ? g->get<GameController>() : nullptr;
  if (!gc) return out;
  for (ac::GameObject* canvas : {gc->ui_Status_Canvas, gc->ui_Button_Canvas})
    if (canvas)
      for (ac::GameObject* c : canvas->children())
        if (c->get<ac::Widget>()) out.push_back(c);
  return out;
}

void HudSeeThrough::late_after_frame() {
  if (!camera_) camera_ = object().get<Camera_ConTrol>();
  if (!camera_) return;
  std::vector<ac::Widget::Rect> boxes;
  const ac::Vec3 cam = object().position;
  for (const ac::ObjectRef* f : {&camera_->player, &camera_->boss})
    if (ac::GameObject* o = f->get(); o && o->active()) boxes.push_back(screen_box(*o, {cam.x, cam.y}, camera_->size()));
  // Real time: a fade still ends while a fighter dies in slow motion or the fight is paused.
  const float step = engine().unscaled_delta_time() * (1 - kSeeThrough) / kFadeSeconds;
  // The pieces share a canvas or two: each canvas's rectangle is measured once.
  const ac::GameObject* laid_in = nullptr;
  ac::Widget::Rect in{0, 0, 0, 0};
  for (ac::GameObject* piece : pieces()) {
    ac::Widget* w = piece->get<ac::Widget>();
    bool behind = false;
    if (w->visible()) {
      if (piece->parent() != laid_in) {
        laid_in = piece->parent();
        in = ac::parent_screen_rect(*piece);
      }
      const ac::Widget::Rect r = covered(*piece, in);
      behind = std::any_of(boxes.begin(), boxes.end(), [&](const ac::Widget::Rect& b) { return overlap(b, r); });
    }
    // A control the player made see-through stays as see-through as that, and fainter still
    // with a fighter behind it.
    const auto* own = piece->get<control_layout::ControlFade>();
    const float target = (behind ? kSeeThrough : 1.f) * (own ? own->opacity : 1.f);
    w->opacity = w->opacity < target ? std::min(target, w->opacity + step) : std::max(target, w->opacity - step);
  }
}
