/*
 * Builds and drives the popup that shows a grant's amounts as a row of icon and text slots.
 * build_reward_popup() checks the layout, takes the slot the layout made as the first one and
 * copies it until there are enough. A showing then runs open(), one fill() per amount, and hide().
 * The animation drives the opacity through the Popup_Fade_Step operation on the popup's own
 * object. RewardPopup holds plain pointers to engine objects and does not own them.
 */
#include "economy/reward_popup.h"

#include <algorithm>

#include "core/save_keys.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/screen_layout.h"
#include "platform/widgets.h"

namespace economy {

namespace {
constexpr const char* kAnimation = "reward_popup";
constexpr float kOpeningSolid = 0.25f;  // how the first frame of "Open" draws it
const ac::PlayedBy kPopupPlays{kAnimation, "a reward popup", {"Popup_Fade"}};
using Kind = ac::Widget::Kind;
}  // namespace

// Built once on first use. Four currency icons come first, then the heroes, whose file numbers
// start at 1: hero index 0 is at [4] as "icon/fragment/1". The 17 places leave room for 13 heroes,
// so a larger kHeroCount needs a larger array.
const std::array<std::string, 17>& resource_sprites() {
  static const std::array<std::string, 17> sprites = [] {
    std::array<std::string, 17> s{"icon/gold", "icon/gem", "icon/ball", "icon/ticket"};
    for (int i = 0; i < save_keys::kHeroCount; ++i) s[size_t(4 + i)] = "icon/fragment/" + std::to_string(i + 1);
    return s;
  }();
  return sprites;
}

const ac::OpTable<Popup_Fade> Popup_Fade::operations{"Popup_Fade",
                                                     {{"Popup_Fade_Step", ac::member<&Popup_Fade::Popup_Fade_Step>}}};

void Popup_Fade::on_create() { register_ops(operations); }

void Popup_Fade::Popup_Fade_Step(float solid) {
  if (ac::Widget* w = object().get<ac::Widget>()) w->opacity = std::clamp(solid, 0.f, 1.f);
}

// Call this before fill(): it hides the slots, so amounts from the last showing do not remain
// beside the new ones. The opacity is set by hand so that the popup does not appear at the value
// its last showing left behind.
void RewardPopup::open() {
  if (!object) return;
  if (animator) animator->set_trigger("Active");
  if (ac::Widget* w = object->get<ac::Widget>()) w->opacity = kOpeningSolid;
  object->set_active(true);
  for (ac::GameObject* slot : Resources_Object) slot->set_active(false);
}

// An index outside the slots is ignored. Places are scaled by unit, so with unit 1.5 a slot at x =
// 100 lands 150 reference pixels from the middle.
void RewardPopup::fill(int j, const std::string& sprite, const std::string& text, float x, float y) {
  if (j < 0 || j >= slots()) return;
  const size_t i = size_t(j);
  Resources_Icon[i]->sprite = sprite;
  Resources_Text[i]->text = text;
  Resources_RecTransform[i]->position = {x * unit, y * unit};
  Resources_Object[i]->set_active(true);
}

void RewardPopup::hide() {
  if (object) object->set_active(false);
}

bool RewardPopup::shown() const { return object && object->active(); }

// Run before anything is bound, since build_reward_popup() dereferences the icon and text it looks
// up without testing them.
void check_reward_popup_layout(const ac::ScreenLayout& l, const std::string& popup, const std::string& row,
                               const std::string& entry) {
  l.require(popup, Kind::Panel);
  const ac::WidgetNode& r = l.require(row, Kind::Panel);
  const ac::WidgetNode& en = l.require(entry, Kind::Panel);
  if (!r.has_child(en.name)) l.fail(en, "a reward slot must sit directly inside '" + row + "'");
  if (!en.has_child("Resources_Icon") || !en.has_child("Resources_Text"))
    l.fail(en, "a reward slot holds an image 'Resources_Icon' and a text 'Resources_Text'");
  for (const ac::WidgetNode& c : en.children) {
    if (c.name == "Resources_Icon" && c.kind != Kind::Image) l.fail(c, "must be an image");
    if (c.name == "Resources_Text" && c.kind != Kind::Text) l.fail(c, "must be a text");
  }
}

RewardPopup build_reward_popup(ac::Engine& e, const ac::ScreenLayout& layout, const ac::LayoutWidgets& ui,
                               const std::string& popup, const std::string& row, const std::string& entry, int count,
                               ac::GameObject* target) {
  check_reward_popup_layout(layout, popup, row, entry);
  RewardPopup p;
  p.object = &ui.object(popup);
  p.object->add<Popup_Fade>();
  p.animator = &p.object->add<ac::Animator>(&ac::AnimatorController::load(kAnimation));
  const ac::WidgetNode& node = *layout.find(entry);
  // A layout holding just the slot, so that each copy builds one entry and not the whole popup
  // again.
  const ac::ScreenLayout one = layout.only(node);
  // The four vectors grow together, so index j means the same slot in each. The name is made after
  // the push, which numbers the slots from 1: the first becomes entry + "_1".
  const auto keep = [&](ac::GameObject& slot) {
    p.Resources_Object.push_back(&slot);
    p.Resources_RecTransform.push_back(slot.get<ac::Widget>());
    p.Resources_Icon.push_back(slot.find_child("Resources_Icon")->get<ac::Widget>());
    p.Resources_Text.push_back(slot.find_child("Resources_Text")->get<ac::Widget>());
    slot.name = entry + "_" + std::to_string(p.Resources_Object.size());
    slot.set_active(false);
  };
  keep(ui.object(entry));  // the one the layout built is the first slot
  while (p.slots() < count) keep(ac::build_screen_layout(e, one, target, &ui.object(row)).object(entry));
  return p;
}

}  // namespace economy
