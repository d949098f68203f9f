#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace ac {

// The reference resolution every screen is laid out in (the game's landscape aspect).
inline constexpr float kReferenceWidth = 1850.f;
inline constexpr float kReferenceHeight = 900.f;

// A widget: one object, one kind. Its rectangle is placed by anchors into its parent widget's
// rectangle (the whole reference screen for a top-level widget): `anchor` is the point of the
// parent (0..1 each way) that `position` is measured from, `pivot` the point of this rectangle
// that sits there. Panels are widgets with children; a hidden object hides its whole panel.
class Widget : public Component {
 public:
  enum class Kind { Panel, Text, Image, Slider, Button };
  Kind kind = Kind::Panel;

  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;  // reference pixels, y up
  Vec2 size{100, 40};

  // Whether the widget stops input meant for what lies under it. A panel (a popup, a cover)
  // swallows the taps and the wheel that fall within its rectangle; a modal one swallows them
  // wherever they fall, so only what it holds still answers (a loading cover, a dialog).
  enum class Blocking { None, Panel, Modal };
  Blocking blocking = Blocking::None;

  // Text
  std::string text;
  // Sets `text` to what `make` writes only when `shows` (what the text tells, as a whole
  // number: the whole seconds of a clock, the tenths of a count-down) is not what it told when
  // it was last set this way, or the text was set otherwise since: a clock or a count-down set
  // every step then formats its text a few times a second, not 60.
  template <typename Make>
  void show(int64_t shows, Make&& make) {
    if (shows == shown_ && text == shown_text_) return;
    text = make();
    shown_ = shows;
    shown_text_ = text;
  }
  float font_size = 28;
  Color color;  // text colour, image tint, panel fill
  enum class Align { Left, Center, Right } align = Align::Center;
  bool outline = true;

  // Image (also a panel's background or a button's face)
  std::string sprite;
  float fill_amount = 1;  // 0..1, filled from the bottom up (cool-down masks, bars use horizontal)
  bool fill_horizontal = false;
  // A bar of `max_value` units gets a mark every `mark_every` units (0: none), so a stock of
  // energy reads at a glance however large the maximum is.
  float mark_every = 0;

  // Slider
  float min_value = 0, max_value = 1, value = 0;

  // Button: runs `op` on `target` (the widget's own object when empty) with `arg`.
  bool interactable = true;
  ObjectRef target;
  std::string op;
  OpArg arg;
  std::string label;  // text written on the face
  // Held buttons (defence, charge) also report the release.
  std::string release_op;
  // Run instead of `op` when a press is refused because the button is not interactable: a
  // locked thing that says why it is locked (with the same `arg`).
  std::string refused_op;

  // A press as a player would make it: runs `op`; refused (false) when the button is hidden, held
  // off by a modal widget over it or not interactable, and then a non-interactable one runs
  // `refused_op`, if it has one.
  bool press();
  // The operation a press runs now (`op` or `refused_op`); empty when it runs none.
  const std::string& answer() const;
  // Whether this is a button bound to `name`: its `op` is that name, or, for a name qualified
  // with a class ("Music_Control.OnMusic"), the plain name answered by that class on its target.
  bool runs(const std::string& name) const;
  // The end of a hold: delivered also when the button has been hidden since it was pressed.
  bool release();
  bool visible() const;
  // Whether a shown modal widget drawn over this one, and not holding it, holds its presses off:
  // from a finger, a key, a bot or a test pressing by name alike.
  bool held_off() const;
  // How solid the widget is drawn, 0..1, times that of every widget it sits in: a piece of
  // the HUD turns see-through, children and all, while a fighter is behind it. Looks only:
  // a see-through button still takes presses.
  float opacity = 1;
  float drawn_opacity() const;
  float normalized_value() const;
  // A bar showing `amount` of `max`: the fill, and the scale its marks are measured on.
  void show_amount(float amount, float max);
  // Where the bar's marks fall, as fractions of its length, strictly inside it.
  std::vector<float> marks() const;

  // The widget's rectangle in reference pixels (x right, y up; origin bottom-left).
  struct Rect {
    float x, y, w, h;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  };
  Rect screen_rect() const;
  // The same, laid out in `parent`: the rectangle of the nearest widget the object sits in
  // (parent_screen_rect). Walking a widget tree down, each rectangle then costs one step.
  Rect screen_rect_in(const Rect& parent) const;

 private:
  int64_t shown_ = INT64_MIN;  // what `show` last set the text for
  std::string shown_text_;
};

// The rectangle a widget on `o` is laid out in: that of the nearest ancestor with a widget,
// else the whole reference screen.
Widget::Rect parent_screen_rect(const GameObject& o);

// Helpers that build widgets on new objects.
Widget& make_panel(class Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   Color fill = {0, 0, 0, 0});
Widget& make_text(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  const std::string& text, float font_size = 28, Color color = {1, 1, 1, 1});
Widget& make_image(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& sprite, Color tint = {1, 1, 1, 1});
// A button built in code; named fields, so a call reads like the layout files do.
struct ButtonParams {
  std::string name;
  GameObject* parent = nullptr;
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos;
  Vec2 size{200, 80};
  GameObject* target = nullptr;  // the object whose operation `op` the press runs
  std::string op;
  std::string label;
  std::string sprite = "ui/button";
  float font_size = 0;  // 0 keeps the widget's default
};
Widget& make_button(Engine& e, const ButtonParams& params);

// Finds a visible button on the screen by the operation it runs (how tests and bots press; see
// Widget::runs); a button a modal widget holds off is not found.
Widget* find_button(const Engine& e, const std::string& op);
// Presses that button; false when there is none or it refused.
bool press_button(const Engine& e, const std::string& op);

}  // namespace ac
