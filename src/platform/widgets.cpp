/*
 * Lays out widgets, decides which buttons may answer, and builds widgets on new engine objects.
 * Geometry and opacity are worked out on demand by walking up the parents, so moving or fading a
 * panel shows in its children at the next query. A press by name goes through `find_button` to
 * `press`, which asks `answer` what to run and calls it on the target. Creation order matters: it
 * decides which widgets a modal one can hold off.
 */
#include "platform/widgets.h"

#include <algorithm>

#include "platform/engine.h"

namespace ac {

bool Widget::visible() const { return enabled && object().active(); }

float Widget::drawn_opacity() const {
  float a = opacity;
  for (GameObject* p = object().parent(); p; p = p->parent())
    if (Widget* pw = p->get<Widget>()) a *= pw->opacity;
  return std::clamp(a, 0.f, 1.f);
}

bool Widget::held_off() const {
  // Drawn later is on top: only what was made after this widget can lie over it.
  const auto& objs = engine().objects();
  // Walks from the newest object back and stops at this widget's own, so older modals are never
  // considered. A modal that is an ancestor of this widget does not block it, but the search goes
  // on, as another may.
  for (auto it = objs.rbegin(); it != objs.rend() && *it != &object(); ++it) {
    const Widget* w = (*it)->get<Widget>();
    if (!w || w->blocking != Blocking::Modal || !w->visible()) continue;
    bool inside = false;
    for (const GameObject* p = object().parent(); p && !inside; p = p->parent()) inside = p == *it;
    if (!inside) return true;
  }
  return false;
}

const std::string& Widget::answer() const {
  static const std::string none;
  if (kind != Kind::Button || !visible() || held_off()) return none;
  return interactable ? op : refused_op;
}

bool Widget::press() {
  const std::string& run = answer();
  GameObject* t = target ? target.get() : &object();
  if (run.empty() || !t) return false;
  // The call may destroy this widget (a press that changes the screen): nothing of it is
  // read after the call.
  const bool refused = !interactable;
  // `run` refers to a string inside this widget, so the name is copied to outlive it during the
  // call.
  const std::string name = run;
  const OpArg with = arg;
  if (InputTap* tap = object().engine().input_tap()) tap->pressed(*this);
  t->call(name, with);
  return !refused;
}

// A qualified name is split at its first dot: for "Shop.Buy", `op` must be "Buy" and the target's
// `op_kind` must give "Shop".
bool Widget::runs(const std::string& name) const {
  if (kind != Kind::Button) return false;
  if (op == name) return true;
  const size_t dot = name.find('.');
  if (dot == std::string::npos || op != std::string_view(name).substr(dot + 1)) return false;
  const GameObject* t = target ? target.get() : &object();
  return t && t->op_kind(op) == std::string_view(name).substr(0, dot);
}

bool Widget::release() {
  // The finger that held the button lifts even when the button has been hidden meanwhile
  // (pause, a skill, the end of the fight): the held action must still hear that it ended.
  if (kind != Kind::Button || release_op.empty()) return false;
  GameObject* t = target ? target.get() : &object();
  if (!t) return false;
  if (InputTap* tap = object().engine().input_tap()) tap->released(*this);
  t->call(release_op, arg);
  return true;
}

float Widget::normalized_value() const {
  if (max_value == min_value) return 0;
  float v = (value - min_value) / (max_value - min_value);
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// `value` keeps the raw amount while the fill is clamped: 150 of 120 fills 1, 30 of 120 fills
// 0.25. A maximum of zero or less gives an empty bar, not a division by zero.
void Widget::show_amount(float amount, float max) {
  min_value = 0;
  max_value = max;
  value = amount;
  fill_amount = max > 0 ? std::clamp(amount / max, 0.f, 1.f) : 0.f;
}

std::vector<float> Widget::marks() const {
  std::vector<float> out;
  if (!(mark_every > 0) || !(max_value > min_value)) return out;
  const float span = max_value - min_value;
  // Counted, not summed, so a long bar does not drift; a mark at the very end is the frame.
  for (int k = 1;; ++k) {
    // With marks every 25 on a 0 to 100 bar this gives 0.25, 0.5 and 0.75; k = 4 reaches 1 and
    // ends the loop. The small tolerance stops rounding from leaving a mark on the end.
    float f = mark_every * static_cast<float>(k) / span;
    if (f >= 1 - 1e-6f) break;
    out.push_back(f);
  }
  return out;
}

Widget::Rect parent_screen_rect(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (Widget* pw = p->get<Widget>()) return pw->screen_rect();
  return {0, 0, kReferenceWidth, kReferenceHeight};
}

Widget::Rect Widget::screen_rect() const { return screen_rect_in(parent_screen_rect(object())); }

// A 100 by 40 widget centred in the 1850 by 900 screen has its pivot at (925, 450), so its corner
// lies at (875, 430).
Widget::Rect Widget::screen_rect_in(const Rect& parent) const {
  float ax = parent.x + parent.w * anchor.x + position.x;
  float ay = parent.y + parent.h * anchor.y + position.y;
  return {ax - size.x * pivot.x, ay - size.y * pivot.y, size.x, size.y};
}

namespace {
// The pivot keeps its centred default, so `pos` places the middle of the new widget.
Widget& make(Engine& e, const std::string& name, GameObject* parent, Widget::Kind kind, Vec2 anchor, Vec2 pos,
             Vec2 size) {
  GameObject& o = e.create(name, parent);
  Widget& w = o.add<Widget>();
  w.kind = kind;
  w.anchor = anchor;
  w.position = pos;
  w.size = size;
  return w;
}
}  // namespace

Widget& make_panel(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   Color fill) {
  Widget& w = make(e, name, parent, Widget::Kind::Panel, anchor, pos, size);
  w.color = fill;
  return w;
}

Widget& make_text(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  const std::string& text, float font_size, Color color) {
  Widget& w = make(e, name, parent, Widget::Kind::Text, anchor, pos, size);
  w.text = text;
  w.font_size = font_size;
  w.color = color;
  return w;
}

Widget& make_image(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& sprite, Color tint) {
  Widget& w = make(e, name, parent, Widget::Kind::Image, anchor, pos, size);
  w.sprite = sprite;
  w.color = tint;
  return w;
}

Widget& make_button(Engine& e, const ButtonParams& params) {
  Widget& w = make(e, params.name, params.parent, Widget::Kind::Button, params.anchor, params.pos, params.size);
  w.target = params.target;
  w.op = params.op;
  w.label = params.label;
  w.sprite = params.sprite;
  if (params.font_size > 0) w.font_size = params.font_size;
  OperationNames::declare(params.op);
  return w;
}

// The first match in object order wins. A non-interactable button is still found, so
// `press_button` may run its `refused_op` and return false.
Widget* find_button(const Engine& e, const std::string& op) {
  for (GameObject* o : e.objects())
    if (Widget* w = o->get<Widget>();
        w && w->runs(op) && w->visible() && !w->held_off())
      return w;
  return nullptr;
}

bool press_button(const Engine& e, const std::string& op) {
  Widget* w = find_button(e, op);
  return w && w->press();
}

}  // namespace ac
