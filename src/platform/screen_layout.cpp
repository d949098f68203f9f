/*
 * Turns JSON screen layouts into live widget objects, in two stages. Parsing checks each field and
 * yields a tree of plain WidgetNode records, cached by layout name for the life of the process;
 * building walks such a tree and creates one game object per node that belongs to the engine's
 * current screen. Between the two, game code can check that the widgets it binds exist with the
 * right kind and on the right screen. Broken content ends in a ContentError naming the file and,
 * where there is one, the field, so a tree that was returned has passed the checks here and the
 * build stage does not repeat them.
 */
#include "platform/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>

#include "platform/content.h"
#include "platform/engine.h"

namespace ac {
namespace {

using nlohmann::json;

struct NamedPoint {
  const char* name;
  Vec2 at;
};
// Named points of a rectangle, for anchors and pivots (y up: "top" is 1).
constexpr NamedPoint kPoints[] = {
    {"top_left", {0, 1}},    {"top", {0.5f, 1}},    {"top_right", {1, 1}},
    {"left", {0, 0.5f}},     {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"bottom_left", {0, 0}}, {"bottom", {0.5f, 0}}, {"bottom_right", {1, 0}},
};

// One table serves both directions: parse_widget looks up the kind by its text, kind_name the text
// by its kind. A kind without a row can't be written in a layout and shows as "?" in messages.
struct KindName {
  const char* name;
  Widget::Kind kind;
};
constexpr KindName kKinds[] = {{"panel", Widget::Kind::Panel},
                               {"text", Widget::Kind::Text},
                               {"image", Widget::Kind::Image},
                               {"slider", Widget::Kind::Slider},
                               {"button", Widget::Kind::Button}};

const char* kind_name(Widget::Kind k) {
  for (const KindName& kn : kKinds)
    if (kn.kind == k) return kn.name;
  return "?";
}

// Fields every widget may carry, and those of each kind.
const std::set<std::string> kCommonFields = {"kind", "name", "anchor", "pivot", "position", "size",
                                             "color", "active", "screens", "children", "blocking"};
// The fields allowed for one kind besides the common ones. parse_widget refuses any field in
// neither set before it reads it, so a new field must be listed here as well as parsed. The sets
// are function statics, so the returned reference stays valid.
const std::set<std::string>& kind_fields(Widget::Kind k) {
  static const std::set<std::string> panel = {"sprite"};
  static const std::set<std::string> text = {"text", "font_size", "align", "outline"};
  static const std::set<std::string> image = {"sprite", "fill_amount", "fill", "marks_every"};
  static const std::set<std::string> slider = {"min", "max", "value"};
  static const std::set<std::string> button = {"sprite", "op", "release_op", "refused_op", "arg", "label", "font_size",
                                               "interactable"};
  switch (k) {
    case Widget::Kind::Panel: return panel;
    case Widget::Kind::Text: return text;
    case Widget::Kind::Image: return image;
    case Widget::Kind::Slider: return slider;
    case Widget::Kind::Button: return button;
  }
  // Reached only by a value outside the cases above; it gives the compiler a return on every path.
  return panel;
}

// Typed access to JSON values. Each reader takes the value, its path in the file and the widget's
// name, and either returns the converted value or throws through fail(), so callers never test a
// result. The object itself holds just the file name for the messages.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // "file: field 'widgets[0].size' (widget 'X'): what"
  [[noreturn]] void fail(const std::string& where, const std::string& what, const std::string& widget = "") const {
    std::string msg = file_ + ": field " + ac::quoted_text(where);
    if (!widget.empty()) msg += " (widget " + ac::quoted_text(widget) + ")";
    throw ContentError(msg + ": " + what);
  }

  float number(const json& j, const std::string& where, const std::string& w) const {
    if (!j.is_number()) fail(where, "must be a number", w);
    double v = j.get<double>();
    // Checked as a double, before the narrowing to float.
    if (!std::isfinite(v)) fail(where, "must be a finite number", w);
    return static_cast<float>(v);
  }
  bool boolean(const json& j, const std::string& where, const std::string& w) const {
    if (!j.is_boolean()) fail(where, "must be true or false", w);
    return j.get<bool>();
  }
  std::string string(const json& j, const std::string& where, const std::string& w) const {
    if (!j.is_string()) fail(where, "must be a text", w);
    return j.get<std::string>();
  }
  Vec2 pair(const json& j, const std::string& where, const std::string& w) const {
    if (!j.is_array() || j.size() != 2) fail(where, "must be a pair of numbers [x, y]", w);
    // The index is added to the path so that the message points at the one bad number, as in
    // 'widgets[0].size[1]'.
    return {number(j[0], where + "[0]", w), number(j[1], where + "[1]", w)};
  }
  // A named point ("top_left") or [x, y] with both in 0..1.
  Vec2 point(const json& j, const std::string& where, const std::string& w) const {
    if (j.is_string()) {
      const std::string n = j.get<std::string>();
      for (const NamedPoint& p : kPoints)
        if (n == p.name) return p.at;
      fail(where, "unknown anchor " + ac::quoted_text(n) + " (top_left, top, top_right, left, center, right, bottom_left, bottom, "
                  "bottom_right, or [x, y] from 0 to 1)", w);
    }
    // Not a name, so it must be a pair; pair() also turns away objects, booleans and lists of
    // another length.
    Vec2 v = pair(j, where, w);
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) fail(where, "anchor points run from 0 to 1", w);
    return v;
  }
  // "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] from 0 to 1.
  Color color(const json& j, const std::string& where, const std::string& w) const {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      // Reads the two hex digits at `at` as a part from 0 to 1. In "#ff8000", hex(3) reads '8' and
      // '0': 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. It indexes the text unchecked, so it
      // may only be called after the length test below.
      auto hex = [&](size_t at) {
        int v = 0;
        for (size_t i = at; i < at + 2; ++i) {
          char c = s[i];
          int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
          if (d < 0) fail(where, ac::quoted_text(s) + " is not a colour (#rrggbb or #rrggbbaa)", w);
          v = v * 16 + d;
        }
        return static_cast<float>(v) / 255.f;
      };
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(where, ac::quoted_text(s) + " is not a colour (#rrggbb or #rrggbbaa)", w);
      // Seven characters means no alpha was written, and the colour is opaque.
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) fail(where, "must be a colour: \"#rrggbb\" or [r, g, b(, a)]", w);
    // Starts at 1 so that a list of three numbers leaves alpha opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      c[i] = number(j[i], where + "[" + std::to_string(i) + "]", w);
      if (c[i] < 0 || c[i] > 1) fail(where, "colour parts run from 0 to 1", w);
    }
    return {c[0], c[1], c[2], c[3]};
  }

 private:
  std::string file_;
};

// Operation names are looked up while the layout is parsed, so a button's operation must already
// be known to OperationNames when its layout is first loaded.
void check_operation(const Reader& r, const std::string& op, const std::string& where, const std::string& w) {
  if (op.empty()) r.fail(where, "must name an operation", w);
  if (!OperationNames::known(op)) r.fail(where, "no component answers the operation " + ac::quoted_text(op), w);
}

// Parses one widget and, by recursion, its children. `names` is shared by the whole file, so a
// name must be unique across all branches, even between widgets meant for different screens. The
// order matters: the name comes first so later messages can quote it, then the kind, which decides
// the fields allowed, then the values.
WidgetNode parse_widget(const Reader& r, const json& j, const std::string& where, std::set<std::string>& names) {
  if (!j.is_object()) r.fail(where, "must be an object");
  auto at = [&](const char* key) { return where + "." + key; };
  WidgetNode s;
  // Kept in the node so that checks made long after parsing can still point at the place in the
  // file.
  s.where = where;
  if (!j.contains("name")) r.fail(at("name"), "missing");
  s.name = r.string(j["name"], at("name"), "");
  if (s.name.empty()) r.fail(at("name"), "must not be empty");
  const std::string& w = s.name;
  // insert() reports false in `second` when the name was already there.
  if (!names.insert(s.name).second) r.fail(at("name"), "a second widget of this name in the file", w);

  if (!j.contains("kind")) r.fail(at("kind"), "missing", w);
  const std::string kind = r.string(j["kind"], at("kind"), w);
  bool found = false;
  for (const KindName& k : kKinds)
    if (kind == k.name) s.kind = k.kind, found = true;
  if (!found) r.fail(at("kind"), "unknown kind " + ac::quoted_text(kind) + " (panel, text, image, slider or button)", w);

  const auto& own = kind_fields(s.kind);
  // Runs before any optional field is read. That is why the shared reads further down, such as
  // `text` or `font_size`, don't test the kind: a slider with a `text` has already failed here.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kCommonFields.count(it.key()) && !own.count(it.key()))
      r.fail(at(it.key().c_str()), std::string("unknown field for a ") + kind_name(s.kind), w);
  // For required fields: fails with the kind in the message when the key is absent, else hands
  // back a copy of the value.
  auto need = [&](const char* key) {
    if (!j.contains(key)) r.fail(at(key), std::string("missing (a ") + kind_name(s.kind) + " needs it)", w);
    return j[key];
  };

  s.anchor = r.point(need("anchor"), at("anchor"), w);
  if (j.contains("pivot")) s.pivot = r.point(j["pivot"], at("pivot"), w);
  if (j.contains("position")) s.position = r.pair(j["position"], at("position"), w);
  s.size = r.pair(need("size"), at("size"), w);
  if (s.size.x < 0 || s.size.y < 0) r.fail(at("size"), "must not be negative", w);
  // A bare panel has no fill unless given one; a panel's picture is drawn as it is (a white tint).
  if (s.kind == Widget::Kind::Panel && !j.contains("sprite")) s.color = {0, 0, 0, 0};
  // Must follow the panel's transparent default above, so that a written colour wins over it.
  if (j.contains("color")) s.color = r.color(j["color"], at("color"), w);
  if (j.contains("active")) s.active = r.boolean(j["active"], at("active"), w);
  // "none" is accepted and leaves the node's initial value as it is.
  if (j.contains("blocking")) {
    const std::string b = r.string(j["blocking"], at("blocking"), w);
    if (b == "panel") s.blocking = Widget::Blocking::Panel;
    else if (b == "modal") s.blocking = Widget::Blocking::Modal;
    else if (b != "none") r.fail(at("blocking"), "unknown blocking '" + b + "' (none, panel or modal)", w);
  }
  if (j.contains("screens")) {
    const json& list = j["screens"];
    // An empty list is refused because built_on() takes an empty `screens` to mean every screen;
    // leaving the field out is the way to say that.
    if (!list.is_array() || list.empty()) r.fail(at("screens"), "must be a list of screen names", w);
    for (size_t i = 0; i < list.size(); ++i) {
      s.screens.push_back(r.string(list[i], at("screens") + "[" + std::to_string(i) + "]", w));
      if (s.screens.back().empty()) r.fail(at("screens"), "a screen name must not be empty", w);
    }
  }

  if (j.contains("sprite")) s.sprite = r.string(j["sprite"], at("sprite"), w);
  if (j.contains("text")) s.text = r.string(j["text"], at("text"), w);
  if (j.contains("label")) s.label = r.string(j["label"], at("label"), w);
  if (j.contains("font_size")) {
    s.font_size = r.number(j["font_size"], at("font_size"), w);
    if (!(s.font_size > 0)) r.fail(at("font_size"), "must be above 0", w);
  }
  if (j.contains("align")) {
    const std::string a = r.string(j["align"], at("align"), w);
    if (a == "left") s.align = Widget::Align::Left;
    else if (a == "center") s.align = Widget::Align::Center;
    else if (a == "right") s.align = Widget::Align::Right;
    else r.fail(at("align"), "unknown alignment " + ac::quoted_text(a) + " (left, center or right)", w);
  }
  if (j.contains("outline")) s.outline = r.boolean(j["outline"], at("outline"), w);

  if (s.kind == Widget::Kind::Image) {
    // The sprite is optional for panels and buttons and was read above if present; an image can't
    // do without one.
    s.sprite = r.string(need("sprite"), at("sprite"), w);
    if (j.contains("fill_amount")) {
      s.fill_amount = r.number(j["fill_amount"], at("fill_amount"), w);
      if (s.fill_amount < 0 || s.fill_amount > 1) r.fail(at("fill_amount"), "runs from 0 to 1", w);
    }
    if (j.contains("fill")) {
      const std::string f = r.string(j["fill"], at("fill"), w);
      if (f == "horizontal") s.fill_horizontal = true;
      else if (f != "vertical") r.fail(at("fill"), "unknown fill " + ac::quoted_text(f) + " (horizontal or vertical)", w);
    }
    if (j.contains("marks_every")) {
      s.mark_every = r.number(j["marks_every"], at("marks_every"), w);
      if (!(s.mark_every > 0)) r.fail(at("marks_every"), "must be above 0", w);
    }
  }
  if (s.kind == Widget::Kind::Slider) {
    if (j.contains("min")) s.min_value = r.number(j["min"], at("min"), w);
    if (j.contains("max")) s.max_value = r.number(j["max"], at("max"), w);
    if (j.contains("value")) s.value = r.number(j["value"], at("value"), w);
    // Compares the final values, so giving only `min` is checked against the default maximum.
    // Equal bounds are refused too, which keeps the slider's range above zero.
    if (!(s.max_value > s.min_value)) r.fail(at("max"), "must be above min", w);
  }
  if (s.kind == Widget::Kind::Button) {
    s.op = r.string(need("op"), at("op"), w);
    check_operation(r, s.op, at("op"), w);
    if (j.contains("release_op")) {
      s.release_op = r.string(j["release_op"], at("release_op"), w);
      check_operation(r, s.release_op, at("release_op"), w);
    }
    if (j.contains("refused_op")) {
      s.refused_op = r.string(j["refused_op"], at("refused_op"), w);
      check_operation(r, s.refused_op, at("refused_op"), w);
    }
    if (j.contains("arg")) {
      const json& a = j["arg"];
      // Must come before is_number(), which is true for whole numbers as well. 3 goes to `arg.i`,
      // 3.0 to `arg.f` and "3" to `arg.s`; the other two members keep their initial values.
      if (a.is_number_integer()) {
        s.arg.i = a.get<int>();
      } else if (a.is_number()) {
        s.arg.f = r.number(a, at("arg"), w);
      } else if (a.is_string()) {
        s.arg.s = a.get<std::string>();
      } else {
        r.fail(at("arg"), "must be a number or a text", w);
      }
    }
    if (j.contains("interactable")) s.interactable = r.boolean(j["interactable"], at("interactable"), w);
  }

  if (j.contains("children")) {
    const json& kids = j["children"];
    if (!kids.is_array()) r.fail(at("children"), "must be a list of widgets", w);
    // The path grows with the depth, for example 'widgets[0].children[2]'.
    for (size_t i = 0; i < kids.size(); ++i)
      s.children.push_back(parse_widget(r, kids[i], at("children") + "[" + std::to_string(i) + "]", names));
  }
  return s;
}

// Depth first: a widget, then all below it, then its next sibling. The pointer leads into the
// given tree and lasts only as long as that tree is left unchanged.
const WidgetNode* find_in(const std::vector<WidgetNode>& list, const std::string& name) {
  for (const WidgetNode& s : list) {
    if (s.name == name) return &s;
    if (const WidgetNode* c = find_in(s.children, name)) return c;
  }
  return nullptr;
}

// The chain of widgets from a root down to `name` (empty when absent).
bool path_to(const std::vector<WidgetNode>& list, const std::string& name, std::vector<const WidgetNode*>& out) {
  // Each widget is pushed before its subtree is searched and popped when the search fails, so dead
  // branches leave no trace. On success nothing is popped: `out` runs from the root to the widget
  // itself, which is its last entry.
  for (const WidgetNode& s : list) {
    out.push_back(&s);
    if (s.name == name || path_to(s.children, name, out)) return true;
    out.pop_back();
  }
  return false;
}

// Creates the object for one node, copies the node's values into its Widget and records it in
// `out` by name, then does the same for the children under the new object.
void build(Engine& e, const WidgetNode& s, GameObject* target, GameObject* parent, LayoutWidgets& out) {
  // Leaves out the whole subtree, so a child is never built without its parent, whatever its own
  // `screens` says.
  if (!s.built_on(e.screen_name())) return;
  GameObject& o = e.create(s.name, parent);
  Widget& w = o.add<Widget>();
  w.kind = s.kind;
  w.anchor = s.anchor;
  w.pivot = s.pivot;
  w.position = s.position;
  w.size = s.size;
  w.blocking = s.blocking;
  w.sprite = s.sprite;
  w.text = s.text;
  w.label = s.label;
  w.color = s.color;
  w.font_size = s.font_size;
  w.align = s.align;
  w.outline = s.outline;
  w.fill_amount = s.fill_amount;
  w.fill_horizontal = s.fill_horizontal;
  w.min_value = s.min_value;
  w.max_value = s.max_value;
  w.value = s.value;
  w.mark_every = s.mark_every;
  w.op = s.op;
  w.release_op = s.release_op;
  w.refused_op = s.refused_op;
  w.arg = s.arg;
  w.interactable = s.interactable;
  // `target` is passed down the whole tree but set on buttons alone, the one kind that parses
  // operations.
  if (s.kind == Widget::Kind::Button) w.target = target;
  o.set_active(s.active);
  // Inactive widgets are recorded too, and their children built, so game code can find them and
  // switch them on later.
  out.add(s.name, w);
  for (const WidgetNode& c : s.children) build(e, c, target, &o, out);
}

}  // namespace

// Looks at this node's own list only; an ancestor may still keep it off the screen, which is why
// require() tests the whole path.
bool WidgetNode::built_on(const std::string& screen) const {
  return screens.empty() || std::find(screens.begin(), screens.end(), screen) != screens.end();
}

// Stops at the first error. Keys other than `widgets` are refused at the top level as well, so a
// misspelt key is reported instead of being ignored.
ScreenLayout ScreenLayout::parse(const json& j, const std::string& file) {
  Reader r(file);
  ScreenLayout l;
  l.file = file;
  if (!j.is_object()) throw ContentError(file + ": the file must hold an object with a list 'widgets'");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "widgets") r.fail(it.key(), "unknown field (a layout holds 'widgets')");
  if (!j.contains("widgets")) r.fail("widgets", "missing");
  const json& list = j["widgets"];
  if (!list.is_array()) r.fail("widgets", "must be a list of widgets");
  std::set<std::string> names;
  for (size_t i = 0; i < list.size(); ++i)
    l.widgets.push_back(parse_widget(r, list[i], "widgets[" + std::to_string(i) + "]", names));
  return l;
}

const WidgetNode* ScreenLayout::find(const std::string& widget) const { return find_in(widgets, widget); }

// Direct children only, unlike ScreenLayout::find(), which searches every level.
bool WidgetNode::has_child(const std::string& child) const {
  return std::any_of(children.begin(), children.end(), [&](const WidgetNode& c) { return c.name == child; });
}

void ScreenLayout::require_all(std::span<const BoundWidget> widgets) const {
  for (const BoundWidget& w : widgets) require(w.name, w.kind);
}

// A layout holding a copy of one widget and its subtree, so that part can be built by itself. File
// and paths are carried over, and messages still point at the place in the original file.
ScreenLayout ScreenLayout::only(const WidgetNode& widget) const {
  ScreenLayout one;
  one.name = name;
  one.file = file;
  one.widgets = {widget};
  return one;
}

void ScreenLayout::fail(const WidgetNode& widget, const std::string& what) const {
  throw ContentError(file + ": field " + ac::quoted_text(widget.where) + " (widget " + ac::quoted_text(widget.name) + "): " + what);
}

// Checks that a widget exists, has the kind the game binds and, when `screen` is given, is really
// built there. The last test covers each ancestor: a widget with no `screens` under a panel
// limited to "fight" fails for "menu", and the message names the panel. The reference points into
// this layout.
const WidgetNode& ScreenLayout::require(const std::string& widget, Widget::Kind kind, const std::string& screen) const {
  std::vector<const WidgetNode*> path;
  if (!path_to(widgets, widget, path))
    throw ContentError(file + ": no widget named " + ac::quoted_text(widget) + " (the game binds a " + kind_name(kind) + " of that name)");
  const WidgetNode& s = *path.back();
  if (s.kind != kind)
    throw ContentError(file + ": field '" + s.where + ".kind' (widget " + ac::quoted_text(widget) + "): must be a " + kind_name(kind) +
                       ", the game binds it as one");
  if (!screen.empty())
    for (const WidgetNode* p : path)
      if (!p->built_on(screen))
        throw ContentError(file + ": field '" + p->where + ".screens' (widget '" + p->name + "'): leaves out the screen '" +
                           screen + "', which binds the widget " + ac::quoted_text(widget));
  return s;
}

// Each layout is parsed once; later calls return the same object, so edits to the file are not
// seen until a restart. The reference stays valid while further layouts are loaded. If parsing
// throws, nothing is cached and the next call tries again.
const ScreenLayout& load_screen_layout(const std::string& name) {
  static std::map<std::string, std::unique_ptr<ScreenLayout>> cache;
  if (auto it = cache.find(name); it != cache.end()) return *it->second;
  const std::string file = "content/screens/" + name + ".json";
  // The name becomes part of a path, so separators and ".." are refused to keep it inside the
  // screens folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
    throw ContentError(file + ": not a valid layout name");
  auto l = std::make_unique<ScreenLayout>(ScreenLayout::parse(load_json("screens/" + name + ".json"), file));
  l->name = name;
  return *cache.emplace(name, std::move(l)).first->second;
}

// Loads every layout in the folder, so a broken one shows up now and not when its screen opens.
// The parsed layouts stay in the cache. It throws at the first bad file and otherwise returns the
// sorted names.
std::vector<std::string> check_screen_layouts() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(content_dir() / "screens", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // If the folder can't be opened the loop above runs zero times; without this test that would
  // look like a folder with no layouts.
  if (ec) throw ContentError((content_dir() / "screens").string() + ": cannot be read (" + ec.message() + ")");
  // Directory order is unspecified; sorting makes the result, and which bad file is reported
  // first, the same everywhere.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) load_screen_layout(n);
  return names;
}

// Null when no widget of that name was built, which includes one left out because of its
// `screens`. Use widget() where absence is an error.
Widget* LayoutWidgets::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

Widget& LayoutWidgets::widget(const std::string& name) const {
  if (Widget* w = find(name)) return *w;
  throw ContentError(file_ + ": no widget named " + ac::quoted_text(name) + " on this screen");
}

// Builds the roots under `parent` in file order and returns the widgets by name. The layout is
// only read, so one cached layout can be built many times.
LayoutWidgets build_screen_layout(Engine& e, const ScreenLayout& layout, GameObject* target, GameObject* parent) {
  LayoutWidgets out(layout.file);
  for (const WidgetNode& s : layout.widgets) build(e, s, target, parent, out);
  return out;
}

}  // namespace ac
