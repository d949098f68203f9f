// Named pictures: arena backgrounds, menu backdrops, icons, portraits and UI pieces. The name
// says what to draw; the size is whatever the caller asks, since every painter works in pixels
// of the requested canvas.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/log.h"
#include "present/art/art.h"
#include "present/art/look.h"
#include "present/art/shop_art.h"
#include "present/art/sprite_painters.h"

namespace ac::present::art {
namespace {

constexpr int kSets = 5;
constexpr int kMenuBackdrops = 6;  // the menu's backgrounds, "bg/menu/0" to "bg/menu/5"

// Splits "a/b/c" into its parts.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t p = s.find('/', start);
    out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return out;
}

// A whole number written plainly ("7"); false for "", "07x", "-1" and the like.
bool number(const std::string& s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// The painter for a name, or an empty function when the name is not one of ours.
std::function<void(cairo_t*)> painter(const std::string& name, double w, double h) {
  std::vector<std::string> p = split(name);
  int a = 0, b = 0;
  if (p[0] == "bg") {
    if (p.size() == 3 && number(p[1], a) && a >= 1 && a <= kSets) {
      int layer = p[2] == "far" ? 0 : p[2] == "mid" ? 1 : p[2] == "ground" ? 2 : -1;
      if (layer >= 0) return [=](cairo_t* cr) { sprites::background(cr, a, layer, w, h); };
    }
    if (p.size() == 2 && p[1] == "menu") return [=](cairo_t* cr) { sprites::menu_background(cr, w, h); };
    if (p.size() == 3 && p[1] == "menu" && number(p[2], a) && a < kMenuBackdrops)
      return [=](cairo_t* cr) { sprites::menu_backdrop(cr, a, w, h); };
    if (p.size() == 2 && p[1] == "map") return [=](cairo_t* cr) { sprites::map_background(cr, w, h); };
    // A story chapter backdrop: the whole arena of that set, its layers stacked.
    if (p.size() == 3 && p[1] == "story" && number(p[2], a) && a >= 1 && a <= kSets)
      return [=](cairo_t* cr) {
        sprites::background(cr, a, 3, w, h);
        sprites::background(cr, a, 1, w, h);
        cairo_save(cr);
        cairo_translate(cr, 0, h * 0.86);
        sprites::background(cr, a, 2, w, h * 0.14);
        cairo_restore(cr);
      };
    return {};
  }
  if (p[0] == "icon") {
    if (p.size() == 2 && (p[1] == "gold" || p[1] == "gem" || p[1] == "ball" || p[1] == "ticket"))
      return [=](cairo_t* cr) { sprites::currency_icon(cr, p[1], w, h); };
    if (p.size() == 3 && p[1] == "fragment" && number(p[2], a) && a >= 1 && a <= hero_count())
      return [=](cairo_t* cr) { sprites::fragment_icon(cr, a, w, h); };
    if (p.size() == 3 && p[1] == "menu") {
      const std::vector<std::string> names = sprites::menu_icon_names();
      if (std::find(names.begin(), names.end(), p[2]) == names.end()) return {};
      return [=](cairo_t* cr) { sprites::menu_icon(cr, p[2], w, h); };
    }
    // Fragments of a hero not yet known (a story win draws the hero): a shard of no one's colours.
    if (p.size() == 2 && p[1] == "fragment") return [=](cairo_t* cr) { sprites::fragment_icon(cr, 0, w, h); };
    if (p.size() == 4 && p[1] == "hero" && number(p[2], a) && number(p[3], b) && a >= 1 && a <= hero_count() &&
        b <= hero_max_level(a))
      return [=](cairo_t* cr) { sprites::hero_icon(cr, a, b, w, h); };
    if (p.size() == 3 && p[1] == "milestone" && number(p[2], a) && a >= 1 && a <= 5)
      return [=](cairo_t* cr) { sprites::milestone_icon(cr, a, w, h); };
    return {};
  }
  if (p[0] == "portrait") {
    if (p.size() == 4 && p[1] == "hero" && number(p[2], a) && number(p[3], b) && a >= 1 && a <= hero_count() &&
        b <= hero_max_level(a))
      return [=](cairo_t* cr) { sprites::hero_portrait(cr, a, b, w, h); };
    // "portrait/boss/0" is the placeholder before the opponent is known: a neutral silhouette.
    if (p.size() == 3 && p[1] == "boss" && number(p[2], a) && (a == 0 || boss_look("boss/" + std::to_string(a))))
      return [=](cairo_t* cr) { sprites::boss_portrait(cr, a, w, h); };
    return {};
  }
  if (p[0] == "shop" && p.size() == 2) {
    const std::string what = p[1];
    const std::vector<std::string> known = shop_piece_names();
    if (std::find(known.begin(), known.end(), name) != known.end())
      return [=](cairo_t* cr) { shop_piece(cr, what, w, h); };
    return {};
  }
  if (p[0] == "ui" && p.size() >= 2) {
    std::string what = name.substr(3);
    int n = 0;
    const char* const* names = sprites::ui_piece_names(n);
    if (std::find(names, names + n, what) != names + n)
      return [=](cairo_t* cr) { sprites::ui_piece(cr, what, w, h); };
    names = sprites::economy_piece_names(n);
    if (std::find(names, names + n, what) != names + n)
      return [=](cairo_t* cr) { sprites::economy_piece(cr, what, w, h); };
    names = sprites::progress_piece_names(n);
    if (std::find(names, names + n, what) != names + n)
      return [=](cairo_t* cr) { sprites::progress_piece(cr, what, w, h); };
  }
  return {};
}

}  // namespace

Image draw_sprite(const std::string& name, int width, int height) {
  // Sizes below one pixel still give a picture of one pixel, so callers never get an empty one;
  // sizes beyond any texture a renderer can hold are cut down rather than exhausting memory.
  constexpr int kMaxSide = 8192;
  if (width > kMaxSide || height > kMaxSide)
    ac::log().warn("art: \"{}\" asked at {}x{}, drawn at most {} on a side", name, width, height, kMaxSide);
  int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
  auto f = painter(name, w, h);
  if (!f) return fallback_image(name, w, h);
  return paint(w, h, f);
}

std::vector<std::string> sprite_names() {
  std::vector<std::string> out;
  for (int s = 1; s <= kSets; ++s)
    for (const char* layer : {"far", "mid", "ground"}) out.push_back("bg/" + std::to_string(s) + "/" + layer);
  out.push_back("bg/menu");
  for (int k = 0; k < kMenuBackdrops; ++k) out.push_back("bg/menu/" + std::to_string(k));
  out.push_back("bg/map");
  for (int s = 1; s <= kSets; ++s) out.push_back("bg/story/" + std::to_string(s));
  for (const char* c : {"gold", "gem", "ball", "ticket"}) out.push_back(std::string("icon/") + c);
  out.push_back("icon/fragment");
  for (const std::string& m : sprites::menu_icon_names()) out.push_back("icon/menu/" + m);
  for (int n = 1; n <= hero_count(); ++n) out.push_back("icon/fragment/" + std::to_string(n));
  for (int n = 1; n <= hero_count(); ++n)
    for (int l = 0; l <= hero_max_level(n); ++l) out.push_back("icon/hero/" + std::to_string(n) + "/" + std::to_string(l));
  for (int k = 1; k <= 5; ++k) out.push_back("icon/milestone/" + std::to_string(k));
  for (int n = 1; n <= hero_count(); ++n)
    for (int l = 0; l <= hero_max_level(n); ++l)
      out.push_back("portrait/hero/" + std::to_string(n) + "/" + std::to_string(l));
  out.push_back("portrait/boss/0");
  for (const std::string& look : boss_looks()) out.push_back("portrait/" + look);
  int n = 0;
  const char* const* names = sprites::ui_piece_names(n);
  for (int i = 0; i < n; ++i) out.push_back(std::string("ui/") + names[i]);
  names = sprites::economy_piece_names(n);
  for (int i = 0; i < n; ++i) out.push_back(std::string("ui/") + names[i]);
  for (const std::string& piece : shop_piece_names()) out.push_back(piece);
  names = sprites::progress_piece_names(n);
  for (int i = 0; i < n; ++i) out.push_back(std::string("ui/") + names[i]);
  return out;
}

}  // namespace ac::present::art
