#pragma once
// What the fusion, wish and summon panels draw a hero and a state by: the pictures named from
// the hero content and the save, and the tints the panels share.
#include <string>

#include "platform/types.h"

namespace ac {
class Animator;
}

namespace menu {

inline constexpr ac::Color kShown{1, 1, 1, 1};
inline constexpr ac::Color kRed{1, 0, 0, 1};
// An icon of something not chosen, not yet raised: half dark.
inline constexpr ac::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
// The picture on a button that cannot be pressed.
inline constexpr ac::Color kGreyed{0.4f, 0.4f, 0.4f, 1};

// The hero's name as the menu writes it (index 0 to 12).
std::string hero_title(int hero_index);
// The hero's portrait in its saved form (its first form while it is locked).
std::string hero_portrait(int hero_index);
// "icon/fragment/<n>".
std::string fragment_icon(int hero_index);

// A widget of a numbered row: "Wish_Ball_" and 3 make "Wish_Ball_3".
inline std::string indexed(const char* name, int i) { return name + std::to_string(i); }

// Sets `trigger` on the animator and clears its other triggers, so a trigger left waiting by a
// press that changed nothing (the state it asks for already plays) cannot fire later.
void set_only_trigger(ac::Animator& animator, const std::string& trigger);

}  // namespace menu
