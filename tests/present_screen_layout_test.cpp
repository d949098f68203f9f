// Every picture a screen layout names is one the art can paint: a misspelt sprite would
// otherwise show as the magenta stand-in on screen, with nothing to stop it earlier.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/boot.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "present/art/art.h"

namespace {

void collect(const std::vector<ac::WidgetNode>& widgets, const std::string& file,
             std::vector<std::pair<std::string, std::string>>& out) {
  for (const ac::WidgetNode& w : widgets) {
    if (!w.sprite.empty()) out.push_back({file + " " + w.name, w.sprite});
    collect(w.children, file, out);
  }
}

}  // namespace

TEST(ScreenLayoutArt, EverySpriteALayoutNamesIsOneTheArtPaints) {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  const std::vector<std::string> names = ac::check_screen_layouts();
  ASSERT_FALSE(names.empty());
  const std::vector<std::string> known_list = ac::present::art::sprite_names();
  const std::set<std::string> known(known_list.begin(), known_list.end());
  std::vector<std::pair<std::string, std::string>> used;
  for (const std::string& n : names) {
    const ac::ScreenLayout& l = ac::load_screen_layout(n);
    collect(l.widgets, l.file, used);
  }
  EXPECT_GT(used.size(), 20u);
  for (const auto& [where, sprite] : used) EXPECT_TRUE(known.count(sprite)) << where << ": '" << sprite << "'";
}
