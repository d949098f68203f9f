#pragma once
// The game's procedural art: characters, backgrounds, icons, portraits and UI pieces, drawn with
// Cairo into images once; the renderer turns them into textures and caches them.
//
// Characters are drawn part by part so the renderer can pose them. Character units: origin on the
// ground between the feet, y up, the figure about 1.0 tall, facing +x.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/types.h"
#include "present/image.h"

namespace ac::present::art {

// One part of the character rig. Joint in character units in the rest pose; the part turns about
// it and follows its parent. `order` is the draw position, 0 = furthest back.
struct RigPart {
  std::string name;
  std::string parent;  // "" for the root
  float joint_x = 0, joint_y = 0;
  int order = 0;
};

// Every part of the rig, in draw order (back to front).
const std::vector<RigPart>& rig();
// The rig part of that name, or nullptr.
const RigPart* rig_part(const std::string& name);

struct PartSprite {
  std::string part;
  Image image;
  float pivot_x = 0, pivot_y = 0;  // image pixel (from the top-left) where the joint sits
};

struct CharacterArt {
  std::vector<PartSprite> parts;  // back to front; a look may leave cape, tail or belt out
  int pixels_per_unit = 0;
  ac::Color aura;                 // the look's aura colour, for the renderer's glow
  bool fallback = false;          // the look name was not known; a marked stand-in was drawn
};

// Looks: "hero/<n>/<level>" (n 1..hero_count(), level 0..hero_max_level(n); 0 is the not-yet-owned look,
// drawn as level 1) and "boss/<k>" (the looks of boss_looks()). With `greyed` every part comes
// back desaturated and dimmed (locked heroes in menus). pixels_per_unit is held to 4..1024; an
// unknown look gives a loud stand-in with `fallback` set (logged once per name).
CharacterArt draw_character(const std::string& look, int pixels_per_unit, bool greyed = false);

// Named pictures: "bg/<set>/far|mid|ground" (sets 1..5), "bg/menu", "bg/menu/<0..5>" (the menu's
// six backgrounds), "bg/map", "icon/gold",
// "icon/gem", "icon/ball", "icon/ticket", "icon/fragment/<n>", "icon/fragment" (no hero's),
// "icon/menu/<heroes|fusion|wish|summon|shop|market|spin|quest|setting|gallery|quit>",
// "icon/hero/<n>/<level>" (the hero strip's medals), "icon/milestone/<1..5>",
// "portrait/hero/<n>/<level>",
// "portrait/boss/<k>", "ui/button", "ui/button_round", "ui/panel", "ui/bar_frame", "ui/bar_fill",
// "ui/joystick_base", "ui/joystick_knob", "ui/level_node(_boss|_locked)", "ui/star_empty",
// "ui/arrow_left|right", "ui/ribbon", "ui/planet_<1..4>" (sprite_names() has them all). Unknown names give a magenta checker (logged once).
Image draw_sprite(const std::string& name, int width, int height);

std::vector<std::string> hero_looks();   // every hero in every level it has
std::vector<std::string> boss_looks();   // every opponent look
std::vector<std::string> sprite_names(); // every name draw_sprite knows

// The heroes as the hero content (content/heroes/) has them: the art keeps no copy of its own.
int hero_count();                        // heroes are numbered 1..hero_count()
std::string hero_name(int n);            // the first form's name; "" outside 1..hero_count()
int hero_max_level(int n);               // 0 outside 1..hero_count()
int hero_min_level(int n);               // 0 for heroes with a locked look, else 1

// The aura colours by aura colour number 0..8, as the fight's aura particles have them; anything
// else gives white.
ac::Color aura_colour(int number);
// The aura colour number of a hero's form: its entry in the hero's colour list, the colour its
// transformation shows in a fight.
int hero_form_colour(int n, int level);

// Where a rig part sits under a pose, in character units: a point (x, y) of the part's own
// space (its joint at the origin) goes to (a x + c y + tx, b x + d y + ty).
struct PartFrame {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
// The frame of every rig part under `pose`, in the order of rig(): each part turns about its
// joint and carries its children with it. The renderer and the art sheets both place parts by it.
std::vector<PartFrame> pose_frames(const ac::Pose& pose);
// The index of a part in rig(), or -1.
int rig_index(const std::string& name);

// Composes a character in its rest pose onto a fresh image `size` pixels square (feet at the
// bottom centre), the way the renderer would place the parts.
Image compose_rest_pose(const CharacterArt& art, int width, int height);
// The same with a pose applied (parts not named keep their rest placement), as the fight draws it.
Image compose_pose(const CharacterArt& art, const ac::Pose& pose, int width, int height);

// An art sheet: the looks in a fighting stance on a grid of `cell`-pixel cells with their names.
Image contact_sheet(const std::vector<std::string>& looks, int cell);

}  // namespace ac::present::art
