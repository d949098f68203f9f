#include "platform/widget_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/widgets.h"

namespace ac {

namespace {
Widget* widget_under(const GameObject& o, const std::string& name) {
  for (GameObject* c : o.children()) {
    if (c->name == name)
      if (Widget* w = c->get<Widget>()) return w;
    if (Widget* w = widget_under(*c, name)) return w;
  }
  return nullptr;
}

// Sizes in steps of a sixteenth: a picture drawn for each size it passes through is drawn once
// per step, not once per frame.
float stepped(float s) { return std::max(0.f, std::round(s * 16.f) / 16.f); }

void place(Widget& w, Vec2 position, Vec2 size, const PartPose& p) {
  const float sx = stepped(p.sx), sy = stepped(p.sy);
  w.position = {position.x + p.x, position.y + p.y};
  w.size = {size.x * sx, size.y * sy};
  w.opacity = std::clamp(std::min(sx, sy), 0.f, 1.f);
}
}  // namespace

WidgetPose::Piece& WidgetPose::piece(const std::string& part) {
  for (Piece& p : pieces_)
    if (p.part == part) return p;
  Piece p;
  p.part = part;
  p.widget = widget_under(object(), part);
  if (!p.widget) p.widget = widget_under(object(), object().name + "_" + part);
  if (p.widget) {
    p.position = p.widget->position;
    p.size = p.widget->size;
  }
  pieces_.push_back(p);
  return pieces_.back();
}

void WidgetPose::after_frame() {
  const Animator* an = object().get<Animator>();
  if (!an) return;
  const Pose pose = an->pose();
  // A piece the clip leaves alone goes back to how it was laid out.
  for (Piece& p : pieces_)
    if (p.widget && !pose.count(p.part)) place(*p.widget, p.position, p.size, PartPose{});
  for (const auto& [part, at] : pose) {
    Piece& p = piece(part);
    if (p.widget) place(*p.widget, p.position, p.size, at);
  }
}

}  // namespace ac
