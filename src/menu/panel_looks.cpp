/*
 * Turns a hero index into the texts and picture names the panels show, and leaves an animator with
 * a single waiting trigger. Indexes start at 0, while save keys and fragment icons count from 1.
 */
#include "menu/panel_looks.h"

#include <algorithm>

#include "core/save_keys.h"
#include "fight/player_load_character.h"
#include "platform/animation.h"
#include "platform/store.h"

namespace menu {

std::string hero_title(int hero_index) { return fight::hero_content(hero_index).display_name; }

std::string hero_portrait(int hero_index) {
  // A saved level below 1 is drawn as level 1, and one above the hero's highest as that highest.
  const int saved = ac::store().GetInt(save_keys::nv_key(hero_index + 1, save_keys::SHAIYAN_LEVEL));
  return "portrait/" + fight::hero_look_name(hero_index, std::clamp(saved, 1, fight::hero_max_level(hero_index)));
}

std::string fragment_icon(int hero_index) { return "icon/fragment/" + std::to_string(hero_index + 1); }

void set_only_trigger(ac::Animator& animator, const std::string& trigger) {
  if (const ac::AnimatorController* c = animator.controller())
    for (const std::string& t : c->triggers) animator.reset_trigger(t);
  animator.set_trigger(trigger);
}

}  // namespace menu
