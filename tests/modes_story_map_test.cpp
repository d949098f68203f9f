// The story map: which levels are open, the star marks, the level panel with what a win pays,
// the opponent prepared on every press, and play leading into the fight screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "layout_edit.h"
#include "modes/story_boss_controller.h"
#include "modes/story_level_controller.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "expect_log.h"

namespace {

constexpr ac::Color kWhite{1, 1, 1, 1};
constexpr ac::Color kRed{1, 0, 0, 1};

// A store with the first-run values, the story progress and some star scores, and the map on it.
class StoryMap : public testing::Test {
 protected:
  void SetUp() override {
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
  }
  void open(int progress, const std::vector<std::pair<int, int>>& stars = {}) {
    ac::store().SetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE, progress);
    for (auto [level, score] : stars) ac::store().SetInt(save_keys::story_stars_key(level), score);
    e = std::make_unique<ac::Engine>(7);
    e->load_screen("Level_Story_Mode");
    ASSERT_EQ(e->screen_name(), "Level_Story_Mode");
    map = object("Story_Level_Controller")->get<Story_Level_Controller>();
    ASSERT_NE(map, nullptr);
  }
  // By name, hidden or not.
  ac::GameObject* object(const std::string& name) const {
    for (ac::GameObject* o : e->objects())
      if (o->name == name) return o;
    return nullptr;
  }
  ac::Widget& widget(const std::string& name) const {
    ac::GameObject* o = object(name);
    if (!o || !o->get<ac::Widget>()) throw std::runtime_error("no widget " + name);
    return *o->get<ac::Widget>();
  }
  ac::Widget& level_button(int level) const { return widget("Level_Button_" + std::to_string(level)); }
  std::string star_mark(int level, int i) const {
    return widget(std::to_string(i) + "__Start_" + std::to_string(level)).sprite;
  }
  std::string text(const std::string& name) const { return widget(name).text; }
  bool shown(const std::string& name) const { return object(name)->active(); }
  // Presses a level's button as a player would: on its chapter's page.
  bool press_level(int level) {
    map->Show_Page((level - 1) / 30 + 1);
    return level_button(level).press();
  }

  std::unique_ptr<ac::Engine> e;
  Story_Level_Controller* map = nullptr;
};

TEST_F(StoryMap, AFreshSaveOpensLevelOneOnlyWithNoStars) {
  ac::install_store(ac::Store::in_memory());
  game::boot();  // first-run values: progress 1
  e = std::make_unique<ac::Engine>(7);
  e->load_screen("Level_Story_Mode");
  map = object("Story_Level_Controller")->get<Story_Level_Controller>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->current_Level_Story, 1);
  for (int level = 1; level <= modes::kStoryLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const bool open_level = level == 1;
    ac::Widget& b = level_button(level);
    EXPECT_EQ(b.interactable, open_level);
    EXPECT_EQ(b.sprite, open_level ? "ui/level_node" : "ui/level_node_locked");
    ac::Widget* number = b.object().children().empty() ? nullptr : b.object().children()[0]->get<ac::Widget>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, std::to_string(level));
    EXPECT_EQ(number->enabled, open_level);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(star_mark(level, i), "ui/star_empty");
  }
  // A locked level cannot be pressed; the map opens on the first chapter.
  EXPECT_FALSE(press_level(2));
  EXPECT_FALSE(shown("Level_Choose_Bg"));
  map->Show_Page(1);
  EXPECT_EQ(text("Page_Text"), "Levels 1 - 30");
  EXPECT_TRUE(level_button(1).visible());
  EXPECT_FALSE(level_button(31).visible());
}

TEST_F(StoryMap, LevelOnesPanelShowsTheDoubledFirstClearRewards) {
  open(1);
  ASSERT_TRUE(press_level(1));
  EXPECT_TRUE(shown("Level_Choose_Bg"));
  EXPECT_EQ(text("Level_Sellected_Text"), "Level 1");
  EXPECT_TRUE(shown("Resource_Normal_Row"));
  EXPECT_FALSE(shown("Resource_Boss_Row"));
  EXPECT_EQ(text("Normal_Reward_Fragments"), "8-16");
  EXPECT_EQ(text("Normal_Reward_Gems"), "80");
  EXPECT_EQ(text("Normal_Reward_Gold"), "6,450");
  EXPECT_TRUE(shown("First_Clear_Marker"));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(widget("Level_Sellected_Star_" + std::to_string(i)).sprite, "ui/star_empty");
    EXPECT_EQ(widget("Level_Sellected_Notice_" + std::to_string(i)).color, kWhite);
  }
  // The carry-over holds the base amounts; the fight doubles them on a first clear.
  EXPECT_EQ(Static_SinTon::earn_Story_Gold, 3225);
  EXPECT_EQ(Static_SinTon::earn_Story_Gem, 40);
  EXPECT_EQ(Static_SinTon::earn_Story_Random_ManhHero, 4);
  // And the opponent of level 1 is ready for the fight.
  EXPECT_FALSE(Story_Boss_Controller::boss_Loca_Static.empty());
  EXPECT_GE(Story_Boss_Controller::story_Boss_Hp, 2000);
  EXPECT_LE(Story_Boss_Controller::story_Boss_Hp, 2200);
}

struct RewardCase {
  int level;
  bool boss;
  int gold, gems, balls, fragments;  // base amounts; gold 0 for boss levels, balls 0 for others
  const char* cleared[3];            // the row's three texts on a cleared level
  const char* first[3];              // and on a first clear
};

const RewardCase kRewards[] = {
    {4, false, 3900, 40, 0, 4, {"4-8", "40", "3,900"}, {"8-16", "80", "7,800"}},
    {5, true, 0, 61, 41, 6, {"6-12", "41", "61"}, {"12-24", "82", "122"}},
    {99, false, 25275, 62, 0, 6, {"6-12", "62", "25,275"}, {"12-24", "124", "50,550"}},
    {100, true, 0, 90, 60, 10, {"10-20", "60", "90"}, {"20-40", "120", "180"}},
    {149, false, 36525, 74, 0, 8, {"8-16", "74", "36,525"}, {"16-32", "148", "73,050"}},
    {150, true, 0, 105, 70, 12, {"12-24", "70", "105"}, {"24-48", "140", "210"}},
};

TEST_F(StoryMap, EachLevelKindShowsItsRowSingleWhenClearedAndDoubledOnAFirstClear) {
  for (const RewardCase& c : kRewards)
    for (const bool cleared : {true, false}) {
      SCOPED_TRACE("level " + std::to_string(c.level) + (cleared ? " cleared" : " first clear"));
      // The fight leaves the other kind's amount alone: it keeps what an earlier press wrote.
      Static_SinTon::earn_Story_Gold = -11;
      Static_SinTon::earn_Story_Ball = -12;
      open(cleared ? 151 : c.level);
      ASSERT_TRUE(press_level(c.level));
      EXPECT_EQ(shown("Resource_Boss_Row"), c.boss);
      EXPECT_EQ(shown("Resource_Normal_Row"), !c.boss);
      EXPECT_EQ(shown("First_Clear_Marker"), !cleared);
      const char* row[3][2] = {{"Normal_Reward_Fragments", "Boss_Reward_Fragments"},
                               {"Normal_Reward_Gems", "Boss_Reward_Balls"},
                               {"Normal_Reward_Gold", "Boss_Reward_Gems"}};
      for (int i = 0; i < 3; ++i) EXPECT_EQ(text(row[i][c.boss ? 1 : 0]), (cleared ? c.cleared : c.first)[i]);
      EXPECT_EQ(Static_SinTon::earn_Story_Gold, c.boss ? -11 : c.gold);
      EXPECT_EQ(Static_SinTon::earn_Story_Ball, c.boss ? c.balls : -12);
      EXPECT_EQ(Static_SinTon::earn_Story_Gem, c.gems);
      EXPECT_EQ(Static_SinTon::earn_Story_Random_ManhHero, c.fragments);
      EXPECT_EQ(map->this_State_Incre_Resource, c.level / 5);
    }
}

TEST_F(StoryMap, PressingABossLevelAfterAnOrdinaryOneKeepsTheGoldOfTheFirst) {
  open(151);
  ASSERT_TRUE(press_level(4));
  map->Exit_Sellected_Level();
  ASSERT_TRUE(press_level(5));
  EXPECT_EQ(Static_SinTon::earn_Story_Gold, 3900);
  EXPECT_EQ(Static_SinTon::earn_Story_Ball, 41);
}

TEST_F(StoryMap, NumbersFrom100UseTheSmallerFont) {
  open(151);
  const auto size = [&](int level) { return level_button(level).object().children()[0]->get<ac::Widget>()->font_size; };
  EXPECT_EQ(size(99), 46);
  EXPECT_EQ(size(100), 38);
  EXPECT_EQ(size(150), 38);
  EXPECT_EQ(level_button(100).sprite, "ui/level_node_boss");
  EXPECT_EQ(level_button(99).sprite, "ui/level_node");
}

TEST_F(StoryMap, StarMarksAndThePanelFollowTheSavedScores) {
  const ac::test::ExpectLog warned("has the star score");
  // Levels 1..7 cleared with every score, a damaged one among them; level 8 is the frontier and
  // has a score saved although it was never won.
  open(8, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 9}, {7, -1}, {8, 4}});
  const bool expected[][3] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, false, true},
                              {true, true, true},    {false, false, false}, {false, false, false}, {true, true, true}};
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const bool* want = expected[level - 1];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(star_mark(level, i + 1), want[i] ? "ui/star" : "ui/star_empty");
    ASSERT_TRUE(press_level(level));
    // A level not yet cleared shows no stars in its panel, whatever is saved.
    const bool cleared = level < 8;
    for (int i = 0; i < 3; ++i) {
      const bool lit = cleared && want[i];
      EXPECT_EQ(widget("Level_Sellected_Star_" + std::to_string(i + 1)).sprite, lit ? "ui/star" : "ui/star_empty");
      EXPECT_EQ(widget("Level_Sellected_Notice_" + std::to_string(i + 1)).color, lit ? kRed : kWhite);
    }
    map->Exit_Sellected_Level();
  }
  EXPECT_FALSE(press_level(9));  // locked
}

TEST_F(StoryMap, EveryPressPreparesTheOpponentAnew) {
  open(151);
  ASSERT_TRUE(press_level(20));
  const std::string first = Story_Boss_Controller::boss_Loca_Static;
  map->Exit_Sellected_Level();
  Story_Boss_Controller::story_Boss_Hp = -1;
  Story_Boss_Controller::boss_Loca_Static.clear();
  ASSERT_TRUE(press_level(20));
  EXPECT_EQ(Story_Boss_Controller::boss_Loca_Static, first);
  EXPECT_GT(Story_Boss_Controller::story_Boss_Hp, 0);
  EXPECT_EQ(Story_Boss_Controller::story_Boss_Attack, modes::story_opponent(20, 1.0f).attack);
}

TEST_F(StoryMap, PlayFillsTheCarryOverAndLoadsTheFightOneAndAHalfSecondsLater) {
  open(3);
  ASSERT_TRUE(press_level(2));
  ASSERT_NE(ac::find_button(*e, "On_Play_Game"), nullptr);
  ASSERT_TRUE(ac::press_button(*e, "On_Play_Game"));
  EXPECT_EQ(Static_SinTon::this_Level, 2);
  EXPECT_EQ(Static_SinTon::game_Mode_Choose, game_mode::kStory);
  EXPECT_TRUE(shown("Level_Load_Scene"));
  // Under the cover nothing takes a press: no other level, no close, no way back.
  for (const char* op : {"On_Sellect_Button", "Exit_Sellected_Level", "On_Play_Game", "Back_To_Menu", "Show_Page"})
    EXPECT_EQ(ac::find_button(*e, op), nullptr) << op;
  // 1.5 s is 90 frames; the load itself finishes at the end of the frame that starts it.
  e->run_frames(88);
  EXPECT_EQ(e->screen_name(), "Level_Story_Mode");
  EXPECT_FALSE(map->is_Loading());
  e->run_frames(4);
  EXPECT_EQ(e->screen_name(), "Play_Game");
  EXPECT_EQ(e->screen_loads(), 2);
}

TEST_F(StoryMap, TheOpenPanelHidesTheMapUntilItIsClosed) {
  open(151);
  ASSERT_TRUE(press_level(3));
  EXPECT_FALSE(level_button(4).visible());
  EXPECT_FALSE(level_button(4).press());
  EXPECT_EQ(ac::find_button(*e, "Next_Page"), nullptr);
  EXPECT_EQ(map->this_Level_Play_Game, 3);
  ASSERT_TRUE(ac::press_button(*e, "Exit_Sellected_Level"));
  EXPECT_FALSE(shown("Level_Choose_Bg"));
  EXPECT_TRUE(level_button(4).press());
  EXPECT_EQ(map->this_Level_Play_Game, 4);
}

TEST_F(StoryMap, PagesTurnWithinTheChaptersAndOpenOnTheFrontier) {
  open(75);
  // Level 75 is in the third chapter, fought in the third arena.
  EXPECT_EQ(map->current_Page, 3);
  EXPECT_EQ(text("Page_Text"), "Levels 61 - 90");
  EXPECT_EQ(widget("Map_Backdrop").sprite, "bg/story/3");
  EXPECT_TRUE(level_button(75).visible());
  ASSERT_TRUE(ac::press_button(*e, "Next_Page"));
  EXPECT_TRUE(level_button(91).visible());
  EXPECT_FALSE(level_button(75).visible());
  ASSERT_TRUE(ac::press_button(*e, "Next_Page"));
  EXPECT_EQ(text("Page_Text"), "Levels 121 - 150");
  EXPECT_EQ(ac::find_button(*e, "Next_Page"), nullptr);  // no page after the last
  map->Show_Page(1);
  EXPECT_EQ(ac::find_button(*e, "Prev_Page"), nullptr);
  EXPECT_TRUE(level_button(1).visible());
  // A chapter tab goes straight to its page.
  widget("Page_Tab_4").press();
  EXPECT_EQ(map->current_Page, 4);
  EXPECT_TRUE(level_button(120).visible());
}

TEST_F(StoryMap, ASavedProgressOutOfRangeIsHeldToTheLevelsThereAre) {
  const ac::test::ExpectLog warned("story map: saved progress");
  struct Case {
    int saved;
    int open_up_to;  // the highest open level
    bool all_cleared;
  };
  for (const Case c : {Case{0, 1, false}, Case{-3, 1, false}, Case{999, 150, true}, Case{151, 150, true}}) {
    SCOPED_TRACE("saved progress " + std::to_string(c.saved));
    open(c.saved);
    for (int level = 1; level <= modes::kStoryLevels; ++level)
      ASSERT_EQ(level_button(level).interactable, level <= c.open_up_to) << level;
    ASSERT_TRUE(press_level(c.open_up_to));
    EXPECT_EQ(shown("First_Clear_Marker"), !c.all_cleared);
    EXPECT_EQ(map->current_Page, (c.open_up_to - 1) / 30 + 1);
    // Nothing was written back: the screen only reads the save.
    EXPECT_EQ(ac::store().GetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE), c.saved);
  }
}

TEST_F(StoryMap, TheMenuLeadsToTheMapAndItsBackControlReturns) {
  e = std::make_unique<ac::Engine>(7);
  e->load_screen("Menu_Game");
  for (const char* op : {"On_Go_Story_Mode", "Open_Play_Game", "Open_Setting", "Ask_Quit"})
    EXPECT_NE(ac::find_button(*e, op), nullptr) << op;
  ASSERT_TRUE(ac::press_button(*e, "On_Go_Story_Mode"));
  EXPECT_EQ(e->screen_name(), "Level_Story_Mode");
  ASSERT_TRUE(ac::press_button(*e, "Back_To_Menu"));
  EXPECT_EQ(e->screen_name(), "Menu_Game");
}

// What the screen takes from its layout, and what the start-up check refuses.
TEST(StoryMapLayout, MissingOrInconsistentPiecesAreNamedWithTheFile) {
  const nlohmann::json good = ac::load_json("screens/story_map.json");
  auto error_of = [](const nlohmann::json& j) {
    return layout_error_of(j, "content/screens/story_map.json", &modes::check_story_map_layout);
  };
  EXPECT_EQ(error_of(good), "");
  auto edited = [&](const std::string& name, auto edit) { return edited_layout(good, name, edit); };
  auto erase = erase_widget;
  EXPECT_NE(error_of(edited("Normal_Reward_Gold", erase)).find("'Normal_Reward_Gold'"), std::string::npos);
  EXPECT_NE(error_of(edited("Page_Tab_5", erase)).find("Page_Tab_5"), std::string::npos);
  // Without its 30th slot a page holds 29 levels: six pages, and no tab for the sixth.
  EXPECT_NE(error_of(edited("Level_Slot_30", erase)).find("Page_Tab_6"), std::string::npos);
  const std::string wrong_tab =
      error_of(edited("Page_Tab_2", [](nlohmann::json&, nlohmann::json::iterator it) { (*it)["arg"] = 3; }));
  EXPECT_NE(wrong_tab.find("content/screens/story_map.json"), std::string::npos) << wrong_tab;
  EXPECT_NE(wrong_tab.find("Show_Page"), std::string::npos) << wrong_tab;
}

}  // namespace
