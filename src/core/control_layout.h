#pragma once
// The fight's on-screen controls as the player arranged them: each control's shift, size and
// transparency over the fight layout's own, kept in the store and laid onto a built fight HUD.
// Whatever the save holds, a control stays inside its canvas and no smaller than a thumb.
#include <cstdint>

#include "core/save_keys.h"
#include "platform/object.h"
#include "platform/screen_layout.h"
#include "platform/store.h"

namespace control_layout {

// The controls in the order of their save keys (control 1 is the joystick).
inline constexpr const char* kControlNames[save_keys::kFightControls] = {
    "Joystick",    "Button_Attack", "Button_Dash", "Button_Defe",  "Button_Power_Up", "btn_skill_1",
    "btn_skill_2", "btn_skill_3",   "Button_Awaken", "Button_Swif", "Button_Pause"};

// A control's shortest side at the least, in reference pixels: 48 window pixels on a phone
// 390 pixels high, where the 900-pixel reference height is drawn at 390/900.
inline constexpr float kLeastSide = 111;

struct Place {
  int32_t x = 0, y = 0;  // shift from the layout's place, reference pixels, y up
  int32_t size = 0;      // percent more (or less) than the layout's size
  int32_t fade = 0;      // transparency, percent
  bool operator==(const Place&) const = default;
};

// Control c (1 to kFightControls) as saved, each value held to its key's range.
Place read(const ac::Store& store, int c);
void write(ac::Store& store, int c, const Place& p);
// Every control back to the layout's own place, size and transparency.
void reset(ac::Store& store);

// The transparency the player gave a control, kept on it so the fade of a piece a fighter
// stands behind is multiplied by it rather than overwriting it.
class ControlFade : public ac::Component {
 public:
  float opacity = 1;
};

// Lays the widget built from `node` (and everything built inside it) at `p`: scaled about the
// layout's size, at least kLeastSide and at most the canvas's height, then moved back inside
// a canvas of `canvas` size when the shift would carry it out.
void lay(const ac::WidgetNode& node, const ac::LayoutWidgets& built, const Place& p, ac::Vec2 canvas);

// Every control of a built fight HUD, from the store.
void lay_all(const ac::ScreenLayout& hud, const ac::LayoutWidgets& built, const ac::Store& store);

}  // namespace control_layout
