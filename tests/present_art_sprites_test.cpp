// Named pictures: every known name draws something of the asked size, the sets and the hero
// fragments are told apart, unknown names and odd sizes are safe. With AURA_ART_DUMP=<dir> the
// pictures are also written there as PNG files to look at.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "present/art/art.h"
#include "present/art/canvas.h"
#include "expect_log.h"

namespace art = ac::present::art;
using ac::present::Image;

namespace {

// Share of pixels that differ clearly between two images of one size.
double difference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    uint32_t p = a.pixels[i], q = b.pixels[i];
    int d = 0;
    for (int s = 0; s < 32; s += 8) d += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
    if (d > 60) ++n;
  }
  return double(n) / double(a.pixels.size());
}

int distinct_colours(const Image& img) {
  std::set<uint32_t> c;
  for (uint32_t p : img.pixels) c.insert(p & 0xF0F0F0F0u);
  return int(c.size());
}

// A reasonable size for a name: backgrounds wide, bars thin, icons square.
std::pair<int, int> size_for(const std::string& name) {
  if (name.rfind("bg/", 0) == 0) return name.find("/ground") != std::string::npos ? std::pair{700, 40} : std::pair{370, 180};
  if (name.find("bar_") != std::string::npos) return {200, 24};
  if (name == "ui/panel" || name == "ui/button") return {160, 80};
  return {64, 64};
}

bool mostly_magenta(const Image& img) {
  size_t n = 0;
  for (uint32_t p : img.pixels)
    if (((p >> 16) & 255) > 200 && ((p >> 8) & 255) < 40 && (p & 255) > 200) ++n;
  return n * 3 > img.pixels.size();
}

// Sheets for a person to look at: each arena as the fight lays it out, then the icons, the
// portraits and the controls on a grid.
void paste(cairo_t* cr, const Image& img, double x, double y) {
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.pixels.data())), CAIRO_FORMAT_ARGB32, img.width,
      img.height, img.width * 4);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

void write_sheets(const std::string& dir) {
  const double ppu = 900.0 / 28;  // the fight camera: half the view height is 14 units
  for (int set = 1; set <= 5; ++set) {
    std::string b = "bg/" + std::to_string(set) + "/";
    Image far = art::draw_sprite(b + "far", int(20 * ppu), int(40 * ppu));
    Image mid = art::draw_sprite(b + "mid", int(20 * ppu), int(40 * ppu));
    Image ground = art::draw_sprite(b + "ground", 4096, int(4096 / 17.5));
    Image view = art::draw_sprite("bg/menu", 1850, 900);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(view.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, 1850, 900, 1850 * 4);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 7; ++i) {
      double x = 925 + (-70 + 20 * i) * ppu, y = 450 - 24 * ppu;
      paste(cr, far, x, y);
      paste(cr, mid, x, y);
    }
    cairo_save(cr);
    cairo_translate(cr, 925 - 70 * ppu, 450 + 15 * ppu);
    cairo_scale(cr, 140 * ppu / ground.width, 8 * ppu / ground.height);
    paste(cr, ground, 0, 0);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    ac::present::write_png(view, dir + "/sheet_arena_" + std::to_string(set) + ".png");
  }
  {
    const char* close[] = {"portrait/hero/1/0", "portrait/hero/1/1", "portrait/hero/1/4", "portrait/hero/1/7",
                           "portrait/hero/6/3", "portrait/boss/0", "portrait/boss/3", "portrait/boss/12",
                           "icon/fragment/4", "icon/fragment/6", "icon/fragment/12", "icon/fragment/13"};
    Image sheet = art::draw_sprite("bg/menu", 6 * 210, 2 * 210);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(sheet.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, sheet.width, sheet.height,
                                                             sheet.width * 4);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 12; ++i) paste(cr, art::draw_sprite(close[i], 200, 200), (i % 6) * 210 + 5, (i / 6) * 210 + 5);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    ac::present::write_png(sheet, dir + "/sheet_close.png");
  }
  {
    // The menu and map backdrops side by side, the story backdrops and the ground strips under them.
    Image sheet = art::draw_sprite("bg/1/ground", 1850, 1250);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(sheet.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, sheet.width, sheet.height,
                                                             sheet.width * 4);
    cairo_t* cr = cairo_create(s);
    paste(cr, art::draw_sprite("bg/menu", 920, 450), 0, 0);
    paste(cr, art::draw_sprite("bg/map", 920, 450), 930, 0);
    for (int i = 0; i < 5; ++i) paste(cr, art::draw_sprite("bg/story/" + std::to_string(i + 1), 360, 180), i * 370, 460);
    for (int i = 0; i < 5; ++i) paste(cr, art::draw_sprite("bg/" + std::to_string(i + 1) + "/ground", 1850, 106), 0, 650 + i * 116);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    ac::present::write_png(sheet, dir + "/sheet_misc.png");
  }
  std::vector<std::string> names = art::sprite_names();
  for (const char* group : {"icon/", "portrait/", "ui/"}) {
    std::vector<std::string> pick;
    for (auto& n : names)
      if (n.rfind(group, 0) == 0) pick.push_back(n);
    const int cell = 120, cols = 12;
    int rows = int(pick.size() + cols - 1) / cols;
    Image sheet = art::draw_sprite("bg/menu", cols * cell, rows * cell);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(sheet.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, sheet.width, sheet.height,
                                                             sheet.width * 4);
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < pick.size(); ++i) {
      auto [w, h] = pick[i].find("bar_") != std::string::npos ? std::pair{110, 24} : std::pair{110, 110};
      if (pick[i] == "ui/button" || pick[i] == "ui/panel") h = 60;
      paste(cr, art::draw_sprite(pick[i], w, h), double(i % cols) * cell + 5, double(i / cols) * cell + 5);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    std::string g = group;
    g.pop_back();
    ac::present::write_png(sheet, dir + "/sheet_" + g + ".png");
  }
}

std::string file_name(std::string name) {
  for (char& c : name)
    if (c == '/') c = '_';
  return name + ".png";
}

}  // namespace

TEST(ArtSprites, EveryNameDrawsAVisiblePictureOfTheAskedSize) {
  const char* dump = std::getenv("AURA_ART_DUMP");
  if (dump) std::filesystem::create_directories(dump);
  std::vector<std::string> names = art::sprite_names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto [w, h] = size_for(name);
    Image img = art::draw_sprite(name, w, h);
    ASSERT_EQ(img.width, w) << name;
    ASSERT_EQ(img.height, h) << name;
    // The mid layers are sparse scenery over the far one; everything else covers much of its box.
    bool sparse = name.size() > 4 && name.compare(name.size() - 4, 4, "/mid") == 0;
    EXPECT_GT(art::opaque_pixels(img), w * h / (sparse ? 100 : 20)) << name;
    // More than a flat fill, and not the magenta stand-in for unknown names.
    EXPECT_GT(distinct_colours(img), 4) << name;
    EXPECT_FALSE(mostly_magenta(img)) << name;
    if (dump) ac::present::write_png(img, std::string(dump) + "/" + file_name(name));
  }
  if (dump) write_sheets(dump);
  // Every name the fight and the menus ask for is among them.
  std::set<std::string> known(names.begin(), names.end());
  for (const char* asked : {"bg/1/far", "bg/5/ground", "bg/menu", "ui/bar_health", "ui/btn_skill_3",
                            "ui/joystick_knob", "portrait/hero/1/1", "portrait/boss/0", "icon/fragment/13"})
    EXPECT_TRUE(known.count(asked)) << asked;
}

TEST(ArtSprites, TheFiveArenasLookDifferent) {
  for (const char* layer : {"far", "ground"}) {
    std::vector<Image> sets;
    for (int s = 1; s <= 5; ++s) sets.push_back(art::draw_sprite("bg/" + std::to_string(s) + "/" + layer, 185, 90));
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b) EXPECT_GT(difference(sets[a], sets[b]), 0.3) << layer << " " << a + 1 << " vs " << b + 1;
  }
}

TEST(ArtSprites, FarLayerWrapsAroundItsSides) {
  // The far layer is laid side by side, so where its right column meets its left one there
  // must be no more of an edge than between two neighbouring columns inside the picture.
  auto edge = [](const Image& img, int xa, int xb) {
    int rows = 0;
    for (int y = 0; y < img.height; ++y) {
      uint32_t l = img.pixels[size_t(y) * img.width + xa], r = img.pixels[size_t(y) * img.width + xb];
      int d = 0;
      for (int k = 0; k < 24; k += 8) d += std::abs(int((l >> k) & 255) - int((r >> k) & 255));
      if (d > 90) ++rows;
    }
    return rows;
  };
  for (int s = 1; s <= 5; ++s) {
    Image img = art::draw_sprite("bg/" + std::to_string(s) + "/far", 200, 400);
    int inside = 0;
    for (int x = 0; x + 1 < img.width; ++x) inside = std::max(inside, edge(img, x, x + 1));
    EXPECT_LE(edge(img, img.width - 1, 0), inside + img.height / 100) << "set " << s;
    EXPECT_EQ(art::opaque_pixels(img, 250), img.width * img.height) << "set " << s << " far layer must be opaque";
  }
}

TEST(ArtSprites, EachHeroHasItsOwnFragmentAndPortraits) {
  std::vector<Image> frags;
  for (int n = 1; n <= 13; ++n) frags.push_back(art::draw_sprite("icon/fragment/" + std::to_string(n), 64, 64));
  for (int a = 0; a < 13; ++a)
    for (int b = a + 1; b < 13; ++b) EXPECT_GT(difference(frags[a], frags[b]), 0.08) << a + 1 << " vs " << b + 1;
  // The locked portrait is grey; an owned form is not, and a higher form differs from the first.
  Image locked = art::draw_sprite("portrait/hero/5/0", 96, 96);
  Image owned = art::draw_sprite("portrait/hero/5/1", 96, 96);
  Image top = art::draw_sprite("portrait/hero/5/7", 96, 96);
  auto colourful = [](const Image& img) {
    int n = 0;
    for (uint32_t p : img.pixels) {
      int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ++n;
    }
    return n;
  };
  EXPECT_LT(colourful(locked), 96 * 96 / 20);
  EXPECT_GT(colourful(owned), 96 * 96 / 4);
  EXPECT_GT(difference(owned, top), 0.1);
}

TEST(ArtSprites, UnknownNamesAndOddSizesAreSafe) {
  const ac::test::ExpectLog warned("unknown sprite");
  const ac::test::ExpectLog warned_2("drawn at most 8192");
  struct Case {
    std::string name;
    int w, h, want_w, want_h;
    bool fallback;
  };
  const Case cases[] = {
      {"bg/9/far", 64, 32, 64, 32, true},           {"bg/1/sky", 64, 32, 64, 32, true},
      {"icon/fragment/14", 32, 32, 32, 32, true},   {"icon/fragment/x", 32, 32, 32, 32, true},
      {"portrait/hero/1/99", 32, 32, 32, 32, true}, {"portrait/hero/-1/1", 32, 32, 32, 32, true},
      {"portrait/boss/999", 32, 32, 32, 32, true},  {"ui/nothing", 32, 32, 32, 32, true},
      {"", 16, 16, 16, 16, true},                   {"bg/1/far", 0, 0, 1, 1, false},
      {"ui/btn_attack", 1, 1, 1, 1, false},         {"ui/bar_health", 3, 1, 3, 1, false},
      {"ui/panel", -5, 7, 1, 7, false},              {"bg/2/ground", 4096, 3, 4096, 3, false},
      {"ui/bar_fill", 1000000, 2, 8192, 2, false},
  };
  // Every known picture at slivers of sizes draws without trouble and keeps the size.
  for (const std::string& name : art::sprite_names())
    for (auto [w, h] : {std::pair{3, 60}, std::pair{60, 3}, std::pair{1, 1}}) {
      Image img = art::draw_sprite(name, w, h);
      EXPECT_EQ(img.width * img.height, w * h) << name;
      EXPECT_EQ(img.pixels.size(), size_t(w * h)) << name;
    }
  for (const Case& c : cases) {
    Image img = art::draw_sprite(c.name, c.w, c.h);
    ASSERT_EQ(img.width, c.want_w) << c.name;
    ASSERT_EQ(img.height, c.want_h) << c.name;
    Image fb = art::fallback_image(c.name, c.want_w, c.want_h);
    if (c.fallback) {
      EXPECT_EQ(img.pixels, fb.pixels) << c.name;
    }
  }
}
