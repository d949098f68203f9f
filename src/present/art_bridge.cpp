/*
 * Turns sprite and look names into images, and lists looks with their gallery labels. A sprite
 * name is routed by prefix to the effects or the art module, and an empty result falls through to
 * a cairo shape tinted from a hash of the name. Hero labels are parsed out of the look string,
 * while opponent labels come from joining the story tables with the art roster. Nothing is cached
 * here, so each call draws or builds its result again.
 */
#include "present/art_bridge.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "present/art/art.h"
#include "present/art/canvas.h"

#include "present/fx/fx.h"

namespace ac::present {
namespace {

using art::paint;

// A stable colour per name, so stand-ins for different looks differ.
void name_colour(const std::string& name, double& r, double& g, double& b) {
  // The divisors peel independent digits off one hash: 8633 is 97 * 89, so each channel uses a
  // part the others have not. Channels stay from 0.35 to below 0.95. A hash of 10000 leaves 9, 14
  // and 1, giving about 0.41, 0.44 and 0.36. std::hash promises equal results only within one run,
  // so these colours must not be saved.
  size_t h = std::hash<std::string>{}(name);
  r = 0.35 + 0.6 * double(h % 97) / 97.0;
  g = 0.35 + 0.6 * double((h / 97) % 89) / 89.0;
  b = 0.35 + 0.6 * double((h / 8633) % 83) / 83.0;
}

Image stand_in_sprite(const std::string& name, int w, int h) {
  return paint(w, h, [&](cairo_t* cr) {
    double r, g, b;
    name_colour(name, r, g, b);
    if (name.rfind("bg/", 0) == 0) {
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
      cairo_pattern_add_color_stop_rgb(p, 0, 0.10, 0.14, 0.32);
      cairo_pattern_add_color_stop_rgb(p, 1, r * 0.5, g * 0.4, b * 0.6);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      // The context holds its own reference to the pattern, so this releases only ours.
      cairo_pattern_destroy(p);
      return;
    }
    if (name == "ui/joystick_base" || name == "ui/joystick_knob" || name == "ui/button_round" ||
        name.rfind("icon/", 0) == 0) {
      cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 2, 0, 2 * M_PI);
      bool base = name == "ui/joystick_base";
      // The base is white at quarter opacity so what lies behind it shows through; the others are
      // nearly solid.
      cairo_set_source_rgba(cr, base ? 1 : r, base ? 1 : g, base ? 1 : b, base ? 0.25 : 0.95);
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_set_line_width(cr, std::max(2.0, std::min(w, h) * 0.04));
      cairo_stroke(cr);
      return;
    }
    // Insetting by a full line width keeps the centred stroke inside the picture: at 100 by 100
    // the line is 6 wide, the edge sits at 6 and the stroke reaches out to 3.
    double lw = std::max(2.0, std::min(w, h) * 0.06);
    art::rounded_rect(cr, lw, lw, w - 2 * lw, h - 2 * lw, std::min(w, h) * 0.25);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    if (name.rfind("ui/", 0) == 0) {
      cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.72, 0.25);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.35, 0.08);
    } else {
      cairo_pattern_add_color_stop_rgb(p, 0, r, g, b);
      cairo_pattern_add_color_stop_rgb(p, 1, r * 0.5, g * 0.5, b * 0.5);
    }
    cairo_set_source(cr, p);
    // Preserving the path lets the stroke below outline the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
  });
}

}  // namespace

CharacterPicture draw_character_picture(const std::string& look, float ppu, bool greyed) {
  art::CharacterArt a = art::draw_character(look, std::max(4, int(std::lround(ppu))), greyed);
  CharacterPicture pic;
  // Callers must scale by this value, not by the ppu they asked for, since the request was rounded
  // and raised to at least 4.
  pic.pixels_per_unit = a.pixels_per_unit > 0 ? float(a.pixels_per_unit) : ppu;
  pic.aura = a.aura;
  for (auto& p : a.parts) pic.parts.push_back({p.part, std::move(p.image), p.pivot_x, p.pivot_y});
  return pic;
}

Image draw_named_sprite(const std::string& name, int w, int h) {
  if (name.rfind("fx/", 0) == 0) {
    Image img = fx::draw_fx_sprite(name, std::max(w, h));
    if (!img.empty()) return img;
  }
  if (name.rfind("fx/", 0) != 0) {
    Image img = art::draw_sprite(name, w, h);
    if (!img.empty()) return img;
  }
  return stand_in_sprite(name, w, h);
}

std::vector<LookEntry> hero_look_entries() {
  std::vector<LookEntry> out;
  for (const std::string& look : art::hero_looks()) {
    // "hero/<n>/<level>"
    int n = 0, level = 0;
    // Both numbers must parse, or the look is left out of the gallery.
    if (std::sscanf(look.c_str(), "hero/%d/%d", &n, &level) != 2) continue;
    std::string name = art::hero_name(n);
    std::string label = level == 0 ? name + " (locked)" : name + " - form " + std::to_string(level);
    out.push_back({look, label});
  }
  return out;
}

namespace {

// "Boss_Story/07_Tusk" -> "Tusk".
std::string short_name(const std::string& template_name) {
  // Without a slash, rfind gives npos and adding 1 wraps to 0, keeping the whole name.
  std::string s = template_name.substr(template_name.rfind('/') + 1);
  const size_t cut = s.find('_');
  return cut == std::string::npos ? s : s.substr(cut + 1);
}

// The story levels that meet the opponent of a template index, as "5, 10" or "1-2".
std::string levels_of(int template_index) {
  std::vector<int> levels;
  for (int level = 1; level <= modes::kStoryLevels; ++level)
    if (modes::story_opponent(level, 1.0f).template_index == template_index) levels.push_back(level);
  if (levels.empty()) return "";
  // Only exactly two adjacent levels become a range; 1, 2 and 3 are listed as "1, 2, 3".
  if (levels.size() == 2 && levels[1] == levels[0] + 1)
    return std::to_string(levels[0]) + "-" + std::to_string(levels[1]);
  std::string out;
  for (int l : levels) out += (out.empty() ? "" : ", ") + std::to_string(l);
  return out;
}

}  // namespace

std::vector<LookEntry> boss_look_entries() {
  // A look a story opponent wears is labelled with its name and the levels that meet it.
  std::map<std::string, std::pair<std::string, int>> story;
  try {
    const std::vector<std::string>& names = fight::story_opponent_names();
    const std::vector<std::string>& looks = fight::story_opponent_looks();
    // The index doubles as the template index, and stopping at the shorter list keeps both lookups
    // in range.
    for (size_t i = 0; i < looks.size() && i < names.size(); ++i) {
      int first = 0;
      for (int level = 1; level <= modes::kStoryLevels && first == 0; ++level)
        if (modes::story_opponent(level, 1.0f).template_index == int(i)) first = level;
      // If two templates share a look, the later one's label and first level replace the earlier
      // one's.
      story[looks[i]] = {short_name(names[i]) + "  Lv " + levels_of(int(i)), first};
    }
  } catch (const ac::ContentError&) {
    // Checked at start; a gallery opened on a broken content folder labels by number only.
  }
  std::vector<LookEntry> out;
  int k = 0;
  for (const std::string& look : art::boss_looks()) {
    // Counts story looks too, so the number is the position in the roster: an unmatched third look
    // is "Opponent 3" even when the first two have names.
    ++k;
    auto it = story.find(look);
    if (it != story.end())
      out.push_back({look, it->second.first, it->second.second});
    else
      out.push_back({look, "Opponent " + std::to_string(k)});
  }
  return out;
}

}  // namespace ac::present
