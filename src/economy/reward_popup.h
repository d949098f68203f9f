#pragma once
// The popup a grant shows: a row (or two) of slots, each an icon and an amount, opening with
// the "Active" animation (content/animations/reward_popup.json). The menu's reward grant and
// the two-amount popup both show one; each builds its own from its layout file.
#include <array>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/operations.h"

namespace ac {
class Animator;
class Engine;
class LayoutWidgets;
class ScreenLayout;
class Widget;
}  // namespace ac

namespace economy {

// `Resources_Sprite`: [0] gold, [1] gems, [2] balls, [3] summon tickets, [4 + i] fragments of
// hero index i.
const std::array<std::string, 17>& resource_sprites();

// On the popup's object, beside its animator: how solid the popup is drawn while it opens.
class Popup_Fade : public ac::Component {
 public:
  static const ac::OpTable<Popup_Fade> operations;
  void on_create() override;
  void Popup_Fade_Step(float solid);
};

struct RewardPopup {
  ac::GameObject* object = nullptr;  // the popup, shown while open
  ac::Animator* animator = nullptr;  // trigger "Active"
  std::vector<ac::GameObject*> Resources_Object;
  std::vector<ac::Widget*> Resources_RecTransform;  // each slot's place in the row
  std::vector<ac::Widget*> Resources_Icon;
  std::vector<ac::Widget*> Resources_Text;
  // Reference pixels to one unit of the places fill() is given.
  float unit = 1;

  // "Active", the popup shown and every slot hidden.
  void open();
  // Slot j shown with that icon and text, at (x, y) units from the middle of the popup's row.
  void fill(int j, const std::string& sprite, const std::string& text, float x, float y);
  void hide();
  bool shown() const;
  int slots() const { return int(Resources_Object.size()); }
};

// The popup of a layout already built into `ui`: `popup` the popup's widget, `row` the panel its
// slots are laid out in, and `entry` the slot (a panel holding "Resources_Icon" and
// "Resources_Text"), built once by the layout and copied here into `row` until there are
// `count` slots. Buttons of the copies run on `target`.
RewardPopup build_reward_popup(ac::Engine& e, const ac::ScreenLayout& layout, const ac::LayoutWidgets& ui,
                               const std::string& popup, const std::string& row, const std::string& entry, int count,
                               ac::GameObject* target);
// The layout holds what build_reward_popup binds: a ContentError naming the file otherwise.
void check_reward_popup_layout(const ac::ScreenLayout& layout, const std::string& popup, const std::string& row,
                               const std::string& entry);

}  // namespace economy
