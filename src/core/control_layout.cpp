/*
 * Turns saved shifts, sizes and fades into the placement of the fight controls. lay_all() pairs
 * each control's layout node with its built widget, read() fetches the saved numbers within their
 * ranges, and lay() scales, places and fades the widget. Results are computed from the layout
 * node, so laying a control again does not add to the previous result.
 */
#include "core/control_layout.h"

#include <algorithm>

#include "platform/widgets.h"

namespace control_layout {
namespace {

int32_t read_key(const ac::Store& store, const std::string& key) {
  int n = 0;
  const save_keys::CatalogueEntry* e = save_keys::find_in_catalogue(key, &n);
  const int32_t v = store.GetInt(key);
  // A key outside the catalogue has no range and is returned as stored.
  return e ? save_keys::range_of(*e, n).clamp(v) : v;
}

// Scales what was built inside a control with it: places and sizes of the pieces, text sizes.
void scale_inside(const ac::WidgetNode& node, const ac::LayoutWidgets& built, float k) {
  for (const ac::WidgetNode& c : node.children) {
    ac::Widget* w = built.find(c.name);
    // A piece with no widget is skipped along with everything below it.
    if (!w) continue;
    w->position = c.position * k;
    w->size = c.size * k;
    w->font_size = c.font_size * k;
    scale_inside(c, built, k);
  }
}

}  // namespace

Place read(const ac::Store& store, int c) {
  return {read_key(store, save_keys::control_x_key(c)), read_key(store, save_keys::control_y_key(c)),
          read_key(store, save_keys::control_size_key(c)), read_key(store, save_keys::control_fade_key(c))};
}

void write(ac::Store& store, int c, const Place& p) {
  store.SetInt(save_keys::control_x_key(c), p.x);
  store.SetInt(save_keys::control_y_key(c), p.y);
  store.SetInt(save_keys::control_size_key(c), p.size);
  store.SetInt(save_keys::control_fade_key(c), p.fade);
}

void reset(ac::Store& store) {
  for (int c = 1; c <= save_keys::kFightControls; ++c) write(store, c, {});
}

void lay(const ac::WidgetNode& node, const ac::LayoutWidgets& built, const Place& p, ac::Vec2 canvas) {
  ac::Widget* w = built.find(node.name);
  if (!w) return;
  const float shortest = std::max(1.f, std::min(node.size.x, node.size.y));
  const float longest = std::max(node.size.x, node.size.y);
  float k = 1 + float(std::clamp(p.size, -50, 100)) / 100;
  // The thumb size overrides a smaller saved size: a 200 x 100 control at -50 % starts with k =
  // 0.5, is raised to 111 / 100 = 1.11 and becomes 222 x 111.
  k = std::max(k, kLeastSide / shortest);
  k = std::min(k, std::max(kLeastSide, std::min(canvas.x, canvas.y)) / std::max(1.f, longest));
  w->size = node.size * k;
  scale_inside(node, built, k);
  // The rectangle's lower-left corner within the canvas, kept inside it.
  const ac::Vec2 at{canvas.x * node.anchor.x + node.position.x + float(p.x),
                    canvas.y * node.anchor.y + node.position.y + float(p.y)};
  // std::clamp needs an upper bound no lower than the lower one, hence the inner max; a control
  // wider than the canvas sits at 0.
  const float left = std::clamp(at.x - w->size.x * node.pivot.x, 0.f, std::max(0.f, canvas.x - w->size.x));
  const float bottom = std::clamp(at.y - w->size.y * node.pivot.y, 0.f, std::max(0.f, canvas.y - w->size.y));
  // Undoes the sum above to get back to an anchored position. With canvas width 1850, anchor 1,
  // position -100, pivot 0.5, width 200 and shift 50, left is held from 1700 to 1650 and the
  // position is -100 again.
  w->position = {left + w->size.x * node.pivot.x - canvas.x * node.anchor.x,
                 bottom + w->size.y * node.pivot.y - canvas.y * node.anchor.y};
  const float opacity = 1 - float(std::clamp(p.fade, 0, 80)) / 100;
  // An existing component is reused, so a second laying updates the fade instead of adding
  // another.
  auto* fade = w->object().get<ControlFade>();
  if (!fade) fade = &w->object().add<ControlFade>();
  fade->opacity = opacity;
  w->opacity = opacity;
}

void lay_all(const ac::ScreenLayout& hud, const ac::LayoutWidgets& built, const ac::Store& store) {
  for (int c = 1; c <= save_keys::kFightControls; ++c) {
    const char* name = kControlNames[c - 1];
    const ac::WidgetNode* node = hud.find(name);
    ac::Widget* w = built.find(name);
    if (!node || !w) continue;
    ac::Widget* canvas = w->object().parent() ? w->object().parent()->get<ac::Widget>() : nullptr;
    lay(*node, built, read(store, c), canvas ? canvas->size : ac::Vec2{1850, 900});
  }
}

}  // namespace control_layout
