#pragma once
// Screen layouts as data: trees of widgets in content/screens/<name>.json. A layout is read and
// checked once (every field known and of its type, kinds and anchors valid, names unique, each
// button's operation one that game code answers); building it makes the widget objects. Code
// then binds what it needs by name: it fills texts and wires operations, it does not place
// pixels. The file format is described in content/screens/README.md.
#include <map>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object.h"
#include "platform/operations.h"
#include "platform/types.h"
#include "platform/widgets.h"

namespace ac {

class Engine;

// One widget of a layout as read from its file.
struct WidgetNode {
  std::string name;
  std::string where;  // its place in the file ("widgets[0].children[2]"), for messages
  Widget::Kind kind = Widget::Kind::Panel;
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size;
  Widget::Blocking blocking = Widget::Blocking::None;
  std::string sprite;
  std::string text;
  std::string label;
  Color color;
  float font_size = 28;
  Widget::Align align = Widget::Align::Center;
  bool outline = true;
  float fill_amount = 1;
  bool fill_horizontal = false;
  float min_value = 0, max_value = 1, value = 0;
  float mark_every = 0;
  std::string op;
  std::string release_op;
  std::string refused_op;
  OpArg arg;
  bool interactable = true;
  bool active = true;
  // The screens that build this widget; empty: every screen that uses the layout.
  std::vector<std::string> screens;
  std::vector<WidgetNode> children;

  bool built_on(const std::string& screen) const;
  // Whether a widget of that name sits directly inside this one.
  bool has_child(const std::string& name) const;
};

// A widget that code binds by name, with the kind it must be. A screen lists these once and
// both its start-up check and its build read the list.
struct BoundWidget {
  const char* name;
  Widget::Kind kind;
};

class ScreenLayout {
 public:
  std::string name;  // "fight_hud"
  std::string file;  // "content/screens/fight_hud.json"
  std::vector<WidgetNode> widgets;

  // Reads and checks a layout; a ContentError names the file and the field.
  static ScreenLayout parse(const nlohmann::json& j, const std::string& file);

  const WidgetNode* find(const std::string& widget) const;
  // The widget code binds by name: a ContentError naming the file when the layout has no
  // widget of that name and kind, or does not build it on `screen` (empty: on any screen).
  const WidgetNode& require(const std::string& widget, Widget::Kind kind, const std::string& screen = "") const;
  // require() for every widget of a list.
  void require_all(std::span<const BoundWidget> widgets) const;
  // A layout of the same name and file holding only `widget` (and what it holds), for a screen
  // that builds its pieces one at a time.
  ScreenLayout only(const WidgetNode& widget) const;
  // A ContentError naming the file, the widget's field and the widget: "<file>: field
  // '<where>' (widget '<name>'): <what>".
  [[noreturn]] void fail(const WidgetNode& widget, const std::string& what) const;
};

// content/screens/<name>.json, read and checked once per process.
const ScreenLayout& load_screen_layout(const std::string& name);
// Every layout in content/screens/, each read and checked; the names, in order.
std::vector<std::string> check_screen_layouts();

// The widgets one build made, by name.
class LayoutWidgets {
 public:
  LayoutWidgets() = default;
  explicit LayoutWidgets(std::string file) : file_(std::move(file)) {}
  Widget* find(const std::string& name) const;
  // A ContentError naming the layout's file when the build made no such widget.
  Widget& widget(const std::string& name) const;
  GameObject& object(const std::string& name) const { return widget(name).object(); }
  void add(const std::string& name, Widget& w) { by_name_[name] = &w; }
  // Every widget of another build of the same layout.
  void add_all(const LayoutWidgets& other) { by_name_.insert(other.by_name_.begin(), other.by_name_.end()); }

 private:
  std::string file_;
  std::map<std::string, Widget*> by_name_;
};

// Makes the layout's widgets on new objects, in file order (which is also the order they draw
// in: later widgets on top). Buttons run their operations on `target` (their own object when
// null); top-level widgets hang under `parent`. Widgets limited to other screens than the
// engine's current one are left out.
LayoutWidgets build_screen_layout(Engine& e, const ScreenLayout& layout, GameObject* target,
                                  GameObject* parent = nullptr);

}  // namespace ac
