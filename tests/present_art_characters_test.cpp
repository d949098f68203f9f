// The procedural characters: every look draws real parts on the rig, looks differ, stand-ins and
// greyed variants behave. With AURA_ART_DUMP=<dir> the sheets are also written there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "fight/player_load_character.h"
#include "platform/operations.h"
#include "present/art/art.h"
#include "present/art/canvas.h"
#include "expect_log.h"

using namespace ac::present;
using namespace ac::present::art;

// The list index is the draw order, and the lookup must hand back the very element of rig(), not a
// copy, since addresses are compared. The checks on sprite order and joints further down rely on
// both.
TEST(ArtCharacters, RigIsOrderedAndParentsExist) {
  const auto& r = rig();
  ASSERT_FALSE(r.empty());
  std::set<std::string> names;
  int roots = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].order, int(i)) << r[i].name;
    EXPECT_TRUE(names.insert(r[i].name).second) << "duplicate " << r[i].name;
    if (r[i].parent.empty()) ++roots;
    else EXPECT_NE(rig_part(r[i].parent), nullptr) << r[i].name << " parent " << r[i].parent;
    EXPECT_EQ(rig_part(r[i].name), &r[i]);
  }
  // A second part without a parent would be skipped by the joint check in
  // EveryLookDrawsJointedParts, so exactly one root is allowed.
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(rig_part("wing"), nullptr);
}

namespace {

// Says whether the pixel under a fractional position is more than half opaque, alpha being the top
// byte. Floor matters at the edges: -0.3 becomes -1 and is refused, where a plain cast would give
// 0 and read the first column. Positions outside the picture count as not opaque.
bool opaque_at(const PartSprite& s, double px, double py) {
  int x = int(std::floor(px)), y = int(std::floor(py));
  if (x < 0 || y < 0 || x >= s.image.width || y >= s.image.height) return false;
  return (s.image.pixels[size_t(y) * size_t(s.image.width) + size_t(x)] >> 24) > 128;
}

// The pointer leads into a.parts, so the CharacterArt has to outlive it; pass a named variable,
// not a temporary. A null result means the look draws no such part.
const PartSprite* find(const CharacterArt& a, const std::string& part) {
  for (const PartSprite& p : a.parts)
    if (p.part == part) return &p;
  return nullptr;
}

// Share of pixels that differ clearly between two equal-sized pictures.
double difference(const Image& a, const Image& b) {
  // Unequal sizes count as wholly different, which also keeps the shared index below inside both
  // pixel lists.
  if (a.width != b.width || a.height != b.height) return 1.0;
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    uint32_t p = a.pixels[i], q = b.pixels[i];
    int d = 0;
    // The largest gap over the four channels decides, alpha included. For 0xff303848 against
    // 0xff306048 the green bytes are 56 and 96, so d is 40 and the pixel is not counted; a gap of
    // 41 would be.
    for (int sh = 0; sh < 32; sh += 8) d = std::max(d, std::abs(int((p >> sh) & 255) - int((q >> sh) & 255)));
    if (d > 40) ++n;
  }
  return double(n) / double(a.pixels.size());
}

// One fixed scale and size for all looks, so that difference() compares them pixel by pixel. At 80
// by 100 there are 8000 pixels: a share of 0.01 is 80 of them, and 0.05 is 400.
Image picture(const std::string& look, bool greyed = false) {
  return compose_rest_pose(draw_character(look, 64, greyed), 80, 100);
}

std::vector<std::string> all_looks() {
  std::vector<std::string> v = hero_looks(), b = boss_looks();
  v.insert(v.end(), b.begin(), b.end());
  return v;
}

}  // namespace

TEST(ArtCharacters, RigHasEveryPartTheFightAndTheAnimationsName) {
  for (const std::string& p : ::fight::body_parts()) EXPECT_NE(rig_part(p), nullptr) << p;
  std::ifstream f(std::string(AURA_CONTENT_DIR) + "/animations/player.json");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A file that can't be opened reads as an empty string; stopping here tells that apart from a
  // file without poses.
  ASSERT_FALSE(text.empty());
  // Every key of a pose object: "name": {"rot" | "x" | "y" | "s"...
  std::regex key("\"([a-z_]+)\"\\s*:\\s*\\{\\s*\"(rot|x|y|sx|sy|s)\"");
  int seen = 0;
  // Only an object whose first key is one of those in the pattern is matched, so the parts are
  // found without walking the JSON structure. Group 1 is the part's name.
  for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it, ++seen)
    EXPECT_NE(rig_part((*it)[1].str()), nullptr) << (*it)[1].str();
  // Guards the loop itself: if the file's layout changed and the pattern matched little or
  // nothing, the test would otherwise pass without having checked the names.
  EXPECT_GT(seen, 100);
}

TEST(ArtCharacters, LookListsMatchTheHeroTable) {
  std::vector<std::string> heroes = hero_looks();
  size_t expected = 0;
  // Both ends count: hero 1 runs from form 1 to form 7, which gives 7 - 1 + 1 = 7 looks. A hero
  // whose lowest level is 0 has one look more, the not-yet-owned one.
  for (int n = 1; n <= 13; ++n) expected += size_t(hero_max_level(n) - hero_min_level(n) + 1);
  EXPECT_EQ(heroes.size(), expected);
  std::set<std::string> set(heroes.begin(), heroes.end());
  for (const char* l : {"hero/1/1", "hero/1/7", "hero/5/0", "hero/7/4", "hero/13/6"}) EXPECT_TRUE(set.count(l)) << l;
  // Each of these lies just outside a hero's levels, below the first or above the last, so a range
  // that grows by one at either end is caught.
  for (const char* l : {"hero/1/0", "hero/1/8", "hero/7/5", "hero/11/0"}) EXPECT_FALSE(set.count(l)) << l;
  EXPECT_GE(boss_looks().size(), 25u);
  EXPECT_EQ(hero_name(0), "");
  EXPECT_EQ(hero_max_level(14), 0);
}

// Every look paints every body part it shows, each part is opaque where its joint is and its
// parent covers that joint too, so limbs can turn far about their joints without a gap.
TEST(ArtCharacters, EveryLookDrawsJointedParts) {
  // The fifteen parts no look may lack. Parts outside this list, such as a cape, are checked only
  // where a look draws them.
  const std::vector<std::string> core = {"hips", "torso", "head", "arm_upper_front", "arm_lower_front", "hand_front",
                                         "arm_upper_back", "arm_lower_back", "hand_back", "leg_upper_front",
                                         "leg_lower_front", "foot_front", "leg_upper_back", "leg_lower_back",
                                         "foot_back"};
  const int ppu = 60;
  for (const std::string& look : all_looks()) {
    CharacterArt a = draw_character(look, ppu);
    SCOPED_TRACE(look);
    EXPECT_FALSE(a.fallback);
    EXPECT_EQ(a.pixels_per_unit, ppu);
    for (const std::string& part : core) {
      const PartSprite* s = find(a, part);
      ASSERT_NE(s, nullptr) << part;
      EXPECT_GT(opaque_pixels(s->image), 20) << part;
    }
    // Starts below the first order, 0, so the root can pass. The comparison is strict, so a part
    // drawn twice fails as well as one out of order.
    int last = -1;
    for (const PartSprite& s : a.parts) {
      const RigPart* rp = rig_part(s.part);
      ASSERT_NE(rp, nullptr) << s.part;
      EXPECT_GT(rp->order, last) << s.part << " out of draw order";
      last = rp->order;
      // This skip has to stay after last is updated, or the hair and the root would drop out of
      // the order check.
      if (s.part == "hair" || rp->parent.empty()) continue;
      // A little ring around the joint, in the part and in its parent.
      const PartSprite* parent = find(a, rp->parent);
      ASSERT_NE(parent, nullptr) << s.part;
      const RigPart* pp = rig_part(rp->parent);
      // The ring's radius in pixels, given in rig units so that it grows with the scale: 0.012 *
      // 60 = 0.72 pixels here.
      double r = 0.012 * ppu;
      for (auto [dx, dy] : {std::pair{0.0, 0.0}, {r, 0.0}, {-r, 0.0}, {0.0, r}, {0.0, -r}}) {
        EXPECT_TRUE(opaque_at(s, s.pivot_x + dx, s.pivot_y + dy)) << s.part << " at its joint";
        // Finds the child's joint in the parent's picture, starting from the parent's pivot. Rig
        // heights grow upwards and picture rows downwards, hence the minus for y: a joint 0.05
        // units to the right of the parent's and 0.1 above it lies 3 pixels right and 6 pixels up
        // at 60 pixels per unit.
        double jx = parent->pivot_x + (rp->joint_x - pp->joint_x) * ppu + dx;
        double jy = parent->pivot_y - (rp->joint_y - pp->joint_y) * ppu + dy;
        EXPECT_TRUE(opaque_at(*parent, jx, jy)) << rp->parent << " under the joint of " << s.part;
      }
    }
  }
}

TEST(ArtCharacters, HeroesAndFormsLookDifferent) {
  std::vector<Image> firsts;
  for (int n = 1; n <= 13; ++n) firsts.push_back(picture("hero/" + std::to_string(n) + "/1"));
  for (int i = 0; i < 13; ++i)
    for (int j = i + 1; j < 13; ++j)
      EXPECT_GT(difference(firsts[size_t(i)], firsts[size_t(j)]), 0.05) << "hero " << i + 1 << " vs " << j + 1;
  for (int n = 1; n <= 13; ++n) {
    std::vector<Image> forms;
    // Begins at form 1 even for heroes that have a level 0, because that look is the same picture
    // as form 1 and the pair would fail.
    for (int lv = 1; lv <= hero_max_level(n); ++lv) forms.push_back(picture("hero/" + std::to_string(n) + "/" + std::to_string(lv)));
    for (size_t i = 0; i < forms.size(); ++i)
      for (size_t j = i + 1; j < forms.size(); ++j)
        EXPECT_GT(difference(forms[i], forms[j]), 0.01) << "hero " << n << " forms " << i + 1 << " and " << j + 1;
  }
  // The not-yet-owned look is the first form.
  EXPECT_EQ(difference(picture("hero/5/0"), picture("hero/5/1")), 0.0);
}

TEST(ArtCharacters, OpponentLooksAreDistinct) {
  std::vector<Image> looks;
  for (const std::string& l : boss_looks()) looks.push_back(picture(l));
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GT(difference(looks[i], looks[j]), 0.02) << "boss " << i + 1 << " vs " << j + 1;
}

// Every look stands on the ground: hooves, talons and boots reach the ground line and nothing
// (a tail, a cape, a blade) hangs below it.
TEST(ArtCharacters, EveryLookStandsOnTheGround) {
  const int w = 200, h = 260;
  // Repeats the scale and margin by which compose_rest_pose places a figure, so the two must
  // change together. Here 260 / 1.36 = 191.2 is smaller than 200 / 0.95 = 210.5, and the ground
  // falls at 260 - 9.6 = 250.4; rows 249 to 251 pass.
  const double unit = std::min(h / 1.36, w / 0.95);
  const double ground = h - unit * 0.05;
  for (const std::string& look : all_looks()) {
    const Image img = compose_rest_pose(draw_character(look, 120), w, h);
    int lowest = -1;
    // Searches from the bottom row up. The inner break leaves only the row, and the test on lowest
    // then ends the outer loop.
    for (int y = h - 1; y >= 0 && lowest < 0; --y)
      for (int x = 0; x < w; ++x)
        if ((img.pixels[size_t(y) * size_t(w) + size_t(x)] >> 24) > 230) {  // the body, not its glow
          lowest = y;
          break;
        }
    EXPECT_NEAR(double(lowest), ground, 1.5) << look;
    // And it is the feet that reach it: each foot's picture goes down to the ground line, the
    // ankle's height below its joint.
    const int ppu = 120;
    // The feet are measured apart because the composed picture gives only the lowest row of the
    // whole figure, where one foot could hide that the other hangs in the air.
    const CharacterArt art = draw_character(look, ppu);
    for (const char* part : {"foot_front", "foot_back"}) {
      const PartSprite* f = find(art, part);
      ASSERT_NE(f, nullptr) << look << " " << part;
      int bottom = -1;
      for (int y = f->image.height - 1; y >= 0 && bottom < 0; --y)
        for (int x = 0; x < f->image.width; ++x)
          if ((f->image.pixels[size_t(y) * size_t(f->image.width) + size_t(x)] >> 24) > 230) {
            bottom = y;
            break;
          }
      EXPECT_NEAR((bottom - f->pivot_y) / ppu, rig_part(part)->joint_y, 0.012) << look << " " << part;
    }
  }
}

TEST(ArtCharacters, UnknownLooksGiveAMarkedStandIn) {
  const ac::test::ExpectLog warned("unknown character look");
  // Covers missing pieces, numbers just past either end, text in place of a number, trailing
  // pieces and a number too large for 32 bits. The entries boss/111 and hero/1/8 are bad only
  // while the content ends at 110 opponents and at form 7 of hero 1; extending either means
  // changing them here.
  for (const char* bad : {"", "hero", "hero/1", "hero/0/1", "hero/14/1", "hero/1/8", "hero/1/-1", "hero/x/1",
                          "hero/1/1/2", "boss/0", "boss/111", "boss/1x", "villain/3", "hero/99999999999/1"}) {
    CharacterArt a = draw_character(bad, 40);
    EXPECT_TRUE(a.fallback) << bad;
    EXPECT_GE(a.parts.size(), 15u) << bad;
  }
  // Sizes out of range are clamped, not trusted.
  EXPECT_EQ(draw_character("hero/1/1", -5).pixels_per_unit, 4);
  EXPECT_EQ(draw_character("hero/1/1", 1 << 20).pixels_per_unit, 1024);
}

TEST(ArtCharacters, GreyedIsGreyAndDimmer) {
  for (const char* look : {"hero/6/0", "hero/2/5", "boss/14"}) {
    CharacterArt g = draw_character(look, 48, true);
    long sum_grey = 0, sum_colour = 0;
    for (const PartSprite& p : g.parts) {
      EXPECT_GT(opaque_pixels(p.image), 0) << look << " " << p.part;
      for (uint32_t px : p.image.pixels) {
        uint32_t r = (px >> 16) & 255, gg = (px >> 8) & 255, b = px & 255;
        // Holds for every pixel, transparent ones too, so greying may not leave colour behind
        // under zero alpha.
        ASSERT_TRUE(r == gg && gg == b) << look << " " << p.part;
        sum_grey += r;
      }
    }
    // The temporary lives through the loop because parts is a data member of it; reached through a
    // function returning a reference, it could be gone before the first pass.
    for (const PartSprite& p : draw_character(look, 48).parts)
      for (uint32_t px : p.image.pixels) sum_colour += std::max({(px >> 16) & 255, (px >> 8) & 255, px & 255});
    EXPECT_LT(sum_grey, sum_colour) << look;
  }
}

// Not a check: writes the art sheets for a person to look at.
TEST(ArtCharacters, DumpSheets) {
  const char* dir = std::getenv("AURA_ART_DUMP");
  if (!dir) GTEST_SKIP() << "set AURA_ART_DUMP=<dir> to write the sheets";
  std::string d = dir;
  std::vector<std::string> firsts;
  for (int n = 1; n <= 13; ++n) firsts.push_back("hero/" + std::to_string(n) + "/1");
  EXPECT_TRUE(write_png(contact_sheet(firsts, 260), d + "/heroes_first.png"));
  EXPECT_TRUE(write_png(contact_sheet({"hero/1/1", "hero/1/4", "hero/2/1", "boss/3"}, 480), d + "/big.png"));
  if (const char* one = std::getenv("AURA_ART_ONE")) {
    std::vector<std::string> list;
    std::string s = one;
    // Splits at commas and drops empty items: "a,,b" gives a and b. The last item ends at
    // s.size(), so p becomes s.size() + 1 and the loop stops.
    for (size_t p = 0; p <= s.size();) {
      size_t q = s.find(',', p);
      if (q == std::string::npos) q = s.size();
      if (q > p) list.push_back(s.substr(p, q - p));
      p = q + 1;
    }
    EXPECT_TRUE(write_png(contact_sheet(list, 700), d + "/one.png"));
    // The first one close up: head and shoulders.
    Image big = compose_rest_pose(draw_character(list[0], 1000), 1300, 1300);
    // Cuts a 420 by 420 square whose top left corner is at column 470, row 190 of the 1300 wide
    // picture. Pixels are appended, so the rows must stay the outer loop.
    Image face;
    face.width = face.height = 420;
    for (int y = 0; y < 420; ++y)
      for (int x = 0; x < 420; ++x)
        face.pixels.push_back(big.pixels[size_t(y + 190) * 1300 + size_t(x + 470)]);
    EXPECT_TRUE(write_png(face, d + "/face.png"));
  }
  EXPECT_TRUE(write_png(compose_rest_pose(draw_character("hero/6/0", 300, true), 420, 420), d + "/greyed.png"));
  std::vector<std::string> all = hero_looks();
  EXPECT_TRUE(write_png(contact_sheet(all, 150), d + "/heroes_all.png"));
  EXPECT_TRUE(write_png(contact_sheet(boss_looks(), 150), d + "/bosses.png"));
  // The story opponents ten by ten, in pairs of tens (the fifth of each ten is its boss).
  const std::vector<std::string> all_bosses = boss_looks();
  for (size_t first = 35; first < all_bosses.size(); first += 10) {
    std::vector<std::string> two_tens(all_bosses.begin() + ptrdiff_t(first),
                                      all_bosses.begin() + ptrdiff_t(std::min(first + 10, all_bosses.size())));
    // The number in the name counts fives, not sheets: starting places 35, 45 and 55 give story_1,
    // story_3 and story_5. The last sheet may hold fewer than ten looks.
    EXPECT_TRUE(write_png(contact_sheet(two_tens, 240), d + "/story_" + std::to_string((first - 35) / 5 + 1) + ".png"));
  }
  for (int n = 1; n <= 13; ++n) {
    std::vector<std::string> forms;
    for (int lv = hero_min_level(n); lv <= hero_max_level(n); ++lv)
      forms.push_back("hero/" + std::to_string(n) + "/" + std::to_string(lv));
    EXPECT_TRUE(write_png(contact_sheet(forms, 220), d + "/hero_" + std::to_string(n) + ".png"));
  }
}

// Not a check: poses from the player's animations, to see the joints hold together.
TEST(ArtCharacters, DumpPoses) {
  const char* dir = std::getenv("AURA_ART_DUMP");
  if (!dir) GTEST_SKIP() << "set AURA_ART_DUMP=<dir> to write the sheets";
  // The fight code that answers the events is not linked here; declare what the file calls.
  {
    std::ifstream f(std::string(AURA_CONTENT_DIR) + "/animations/player.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::regex op("\"op\"\\s*:\\s*\"([^\"]+)\"");
    // The names are taken from the raw text because they must be declared before the controller is
    // loaded below.
    for (std::sregex_iterator it(text.begin(), text.end(), op), end; it != end; ++it)
      ac::OperationNames::declare((*it)[1].str());
  }
  const ac::AnimatorController& c = ac::AnimatorController::load("player");
  std::vector<std::pair<std::string, float>> shots = {
      {"Idle", 0.f},         {"Attack 1", 0.14f}, {"Attack 2", 0.2f}, {"Attack 3", 0.18f}, {"Attack 5", 0.4f},
      {"Dash", 0.1f},        {"Skill_2", 1.0f},   {"Hurt_3", 0.3f},   {"Run_Forward", 0.1f}, {"Defe", 0.2f},
      {"Shaiya_Up_1", 0.5f}, {"Death", 1.5f}};
  std::vector<std::string> looks = {"hero/1/1", "hero/6/4", "hero/13/1", "boss/3", "boss/5"};
  // AURA_ART_POSE_LOOKS=<look>,<look>,... poses those instead.
  if (const char* chosen = std::getenv("AURA_ART_POSE_LOOKS")) {
    looks.clear();
    std::string s = chosen;
    for (size_t p = 0; p <= s.size();) {
      // When no comma is left, find gives npos, the largest size_t, and min turns it into the end
      // of the string.
      size_t q = std::min(s.find(',', p), s.size());
      if (q > p) looks.push_back(s.substr(p, q - p));
      p = q + 1;
    }
  }
  int cell = 240;
  Image sheet;
  sheet.width = cell * int(shots.size());
  sheet.height = cell * int(looks.size());
  // The blend below reads the sheet's old pixels, so the opaque background has to be filled in
  // first.
  sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0xff303848u);
  for (size_t li = 0; li < looks.size(); ++li) {
    CharacterArt a = draw_character(looks[li], 180);
    for (size_t si = 0; si < shots.size(); ++si) {
      const ac::AnimState* st = c.find_state(shots[si].first);
      ASSERT_NE(st, nullptr) << shots[si].first;
      Image img = compose_pose(a, ac::sample_pose(*c.clip_of(*st), shots[si].second), cell, cell);
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          uint32_t p = img.pixels[size_t(y) * size_t(cell) + size_t(x)];
          // Each look is a row of cells and each shot a column. With twelve shots the sheet is
          // 2880 wide, so the first pixel of look 1, shot 2 is at 240 * 2880 + 480 = 691680.
          uint32_t& q = sheet.pixels[(li * size_t(cell) + size_t(y)) * size_t(sheet.width) + si * size_t(cell) + size_t(x)];
          uint32_t a8 = p >> 24;
          uint32_t out = 0xff000000u;
          for (int sh = 0; sh < 24; sh += 8) {
            // The picture's colours already carry their alpha, so only the background is scaled. A
            // channel of 100 at alpha 128 over 56 gives 100 + 56 * 127 / 255 = 127. The cap at 255
            // keeps a sum that is too large from spilling into the next channel.
            uint32_t v = ((p >> sh) & 255) + (((q >> sh) & 255) * (255 - a8)) / 255;
            out |= std::min(v, 255u) << sh;
          }
          q = out;
        }
    }
  }
  EXPECT_TRUE(write_png(sheet, std::string(dir) + "/poses.png"));
  // Joints bent to their limits.
  ac::Pose bent;
  bent["arm_upper_front"].rot = 120;
  bent["arm_lower_front"].rot = 120;
  bent["arm_upper_back"].rot = -120;
  bent["arm_lower_back"].rot = 120;
  bent["leg_upper_front"].rot = 100;
  bent["leg_lower_front"].rot = -120;
  bent["leg_upper_back"].rot = -60;
  bent["leg_lower_back"].rot = -100;
  bent["foot_front"].rot = 40;
  bent["hand_front"].rot = -60;
  bent["torso"].rot = 20;
  bent["head"].rot = -20;
  bent["cape"].rot = -40;
  bent["tail"].rot = 30;
  Image all_bent;
  for (const char* look : {"hero/1/1", "hero/2/6", "boss/3"}) {
    Image one = compose_pose(draw_character(look, 300), bent, 420, 420);
    // The name takes the first four letters and the one character after the slash: hero/2/6
    // becomes bent_hero2.png. A look added here needs a different first digit from others of its
    // kind, or it overwrites their picture.
    EXPECT_TRUE(write_png(one, std::string(dir) + "/bent_" + std::string(look).substr(0, 4) + look[5] + ".png"));
  }
}
