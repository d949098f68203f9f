#pragma once
// What the window needs from the procedural art, in one place: sprites by name, posed-character
// parts, the rig, and the roster of looks. Drawn with the art module when it is built in,
// otherwise with simple stand-in shapes so every screen still shows something sensible.
#include <string>
#include <vector>

#include "platform/types.h"
#include "present/image.h"

namespace ac::present {

// A part's picture; the pivot is where the joint sits in the picture, in its pixels from the
// top-left.
struct PartPicture {
  std::string part;
  Image image;
  float pivot_x = 0, pivot_y = 0;
};

struct CharacterPicture {
  std::vector<PartPicture> parts;  // back to front
  float pixels_per_unit = 256;
  Color aura;
};

CharacterPicture draw_character_picture(const std::string& look, float pixels_per_unit, bool greyed);
// Any named picture ("bg/1/far", "ui/button", "icon/gold", "fx/ring", ...); never empty.
Image draw_named_sprite(const std::string& name, int w, int h);

// The roster, for the gallery.
struct LookEntry {
  std::string look;   // "hero/<n>/<level>" or "boss/<k>"
  std::string label;  // what the gallery writes under it
  int first_level = 0;  // the first story level that meets it (opponents); 0: none
};
std::vector<LookEntry> hero_look_entries();
std::vector<LookEntry> boss_look_entries();

}  // namespace ac::present
