/*
 * Pins down what First_Save_Game writes into a Store, which keys it leaves alone and when it runs
 * at all. The work falls into two stages, each guarded by its own marker key: FIRST_SAVE_GAME for
 * the bulk of the values and S2_SAVE_GAME for heroes 11 to 13. Most tests seed a store in memory,
 * call the function and compare the stored keys with literal expectations; one uses a folder on
 * disk to show that writes stay pending until Save. The last test leaves the store aside and
 * checks the starting values and widths of static fields that the game's controllers share.
 */
#include "core/save_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "core/static_sinton.h"
#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"

namespace fs = std::filesystem;
using ac::Store;

namespace {

// Owns a unique scratch folder for the lifetime of the object. Declare it before any Store opened
// inside it: locals are destroyed in reverse order, so the stores then go before the folder is
// removed.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp replaces the six X characters in this buffer with the name it picked, so the string
    // must be writable and path is taken only after the call.
    std::string tmpl = (fs::temp_directory_path() / "aura-savegame-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing, and an exception
    // leaving a destructor would end the process.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

// Samples the catalogue by its fixed names and by the ends of its numbered ranges, then probes
// just past those ends, so an off-by-one in a range shows up under a readable key name.
TEST(FirstSaveGame, FreshStoreGetsTheFirstRunValues) {
  auto s = Store::in_memory();
  Save_Game::First_Save_Game(*s);

  struct Expect {
    const char* key;
    int32_t value;
  };
  // Spelled out literally on purpose: these names are the save format.
  const Expect cases[] = {
      {"FIRST_SAVE_GAME", 1}, {"S2_SAVE_GAME", 1},
      {"TOTAL_VANG", 10000}, {"TOTAL_NGOC", 100}, {"TOTAL_BIRONG", 0}, {"TOTAL_TRIEUHOI", 1},
      {"SOLO_PLAYER_CHOOSE", 0}, {"Total_Wish_Level", 0},
      {"New_LEVELS_STORY_CLASSIC_MODE", 1}, {"Total_STARS_CLASSIC_MODE", 0},
      {"Stars_Classic_Mode_Level_1", 0}, {"Stars_Classic_Mode_Level_150", 0},
      {"NOMAR_STORY_REWARDS_BOX_1", 0}, {"ELITE_STORY_REWARDS_BOX_24", 0},
      {"New_SOLO_CHANLLENGER_1", 0}, {"New_SOLO_CHANLLENGER_13", 0},
      {"Is_END_LOAD_BOSS_CHALLENGER_13", 0},
      {"NOMAR__SOLO_CHALLENGER_MODE_REWARDS_BOX_1", 0}, {"ELITE__SOLO_CHALLENGER_MODE_REWARDS_BOX_24", 0},
      {"New_3VS3_Mode_Choose_Player_1", 0}, {"New_3VS3_Mode_Choose_Player_3", 0},
      {"New_3VS3_Mode_Level_1", 0}, {"New_3VS3_Mode_Level_10", 0},
      {"NOMAR__3VS3_MODE_REWARDS_BOX_1", 0}, {"ELITE__3VS3_MODE_REWARDS_BOX_24", 0},
      {"Daily_1_COMPLETE_ALL_DAILY_LEVEL", 0}, {"Daily_4_Defeat_5_Enemis_Value", 0},
      {"FeatQuest_1_Total_Login_Game_Value", 0}, {"SPIN_VALUE", 0}, {"WATCH_VALUE", 0},
      {"FeatQuest_6_char_Unlock_Value", 0},
      {"Check_Reset_Maket_Per_Day", 0}, {"Number_Reset_Maket_Per_Day", 0},
      {"Check_Buy_Maket_Yet_1", 0}, {"Random_Mathang_9", 0}, {"Random_Price_Value_9", 0},
  };
  for (const auto& c : cases) {
    // Tells an absent key apart from a wrong value. The fallback -999 below appears nowhere in the
    // table, so a missing key cannot pass as an expected 0.
    EXPECT_TRUE(s->HasKey(c.key)) << c.key;
    EXPECT_EQ(s->GetInt(c.key, -999), c.value) << c.key;
  }

  // Hero table: awakening (owned when above 0) and stats level, heroes 1 to 13.
  const int32_t shaiyan[13] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  // Indexed by n - 1, as hero numbers start at 1: hero 7 reads stats[6], which is 100.
  const int32_t stats[13] = {50, 50, 50, 50, 70, 80, 100, 150, 150, 150, 50, 50, 50};
  for (int n = 1; n <= 13; ++n) {
    const std::string p = "NV_" + std::to_string(n) + "_";
    // The fallback -1 is not a legal expectation for these six keys, so an unwritten key fails
    // even where 0 is expected.
    EXPECT_EQ(s->GetInt(p + "SHAIYAN_LEVEL", -1), shaiyan[n - 1]) << n;
    EXPECT_EQ(s->GetInt(p + "CHARACTER_LEVEL", -1), 1) << n;
    EXPECT_EQ(s->GetInt(p + "UPGRADES_LEVEL", -1), 0) << n;
    EXPECT_EQ(s->GetInt(p + "EXP", -1), 0) << n;
    EXPECT_EQ(s->GetInt(p + "TOTAL_STATS_LEVEL", -1), stats[n - 1]) << n;
    EXPECT_EQ(s->GetInt(p + "TOTAL_MANH_HERO", -1), 0) << n;
  }

  // Keys owned by later Parts, and numbers past the end of each range, stay unwritten.
  for (const char* key : {"Daily_VIDEOADS_PLAYGAME", "Daily_VIDEOADS_MENU", "MUTE_MUSIC", "SOUND_MUSIC",
                          "SET_FIRST_SAVE_TIMES_MENU", "DATE_SPIN_PER_DAY", "DATE_UNLOCK_GIF_PER_DAY",
                          "LOGIN_GAME_TIME", "TORNAMENT_TIME", "SAVE_TIME_1", "Daily_TOURNAMENT",
                          "Daily_CHALLENGE", "NV_0_SHAIYAN_LEVEL", "NV_14_SHAIYAN_LEVEL",
                          "Stars_Classic_Mode_Level_0", "Stars_Classic_Mode_Level_151",
                          "NOMAR_STORY_REWARDS_BOX_25", "Random_Mathang_10", "New_3VS3_Mode_Level_11",
                          "New_3VS3_Mode_Choose_Player_4", "New_SOLO_CHANLLENGER_14"})
    EXPECT_FALSE(s->HasKey(key)) << key;
  // GetInt alone would not prove how a value is stored, so the variant itself is inspected: a
  // number written as text or in a wider type fails here.
  for (const auto& [key, value] : s->all()) EXPECT_TRUE(std::holds_alternative<int32_t>(value)) << key;
}

// The whole catalogue, built here from literal names rather than from the key helpers, so
// that a missing, extra or misspelt key anywhere in a range is caught, not only at its ends.
TEST(FirstSaveGame, WritesExactlyTheCatalogueAndNothingElse) {
  // Keys with a fixed name come first; the loops below add the numbered ones. A new first-run key
  // has to be added here and to the total at the end of the test.
  std::map<std::string, int32_t> expected = {
      {"FIRST_SAVE_GAME", 1}, {"S2_SAVE_GAME", 1}, {"TOTAL_VANG", 10000}, {"TOTAL_NGOC", 100},
      {"TOTAL_BIRONG", 0}, {"TOTAL_TRIEUHOI", 1}, {"SOLO_PLAYER_CHOOSE", 0}, {"Total_Wish_Level", 0},
      {"New_LEVELS_STORY_CLASSIC_MODE", 1}, {"Total_STARS_CLASSIC_MODE", 0},
      {"Check_Reset_Maket_Per_Day", 0}, {"Number_Reset_Maket_Per_Day", 0},
  };
  // Quest names mix upper and lower case and follow no single pattern, so they are listed one by
  // one; each starts at 0.
  for (const char* quest :
       {"Daily_1_COMPLETE_ALL_DAILY_LEVEL", "Daily_1_Complete_All_Daily_Value", "Daily_2_STORY_2_TIMES_LEVEL",
        "Daily_2_Story_2_Times_Value", "Daily_3_WIN_CHALLENGE_LEVEL", "Daily_3_Win_Challenge_Value",
        "Daily_4_DEFEAT_5_ENEMIES_LEVEL", "Daily_4_Defeat_5_Enemis_Value", "Daily_5_SPIN_2_TIMES_LEVEL",
        "Daily_5_Spin_2_Times_Value", "Daily_6_WATCH_3_VIDEO_LEVEL", "Daily_6_Watch_3_Video_Value",
        "FeatQuest_1_TOTAL_LOGIN_GAME_LEVEL", "FeatQuest_1_Total_Login_Game_Value",
        "FeatQuest_2_PASS_STORY_MODE_LEVEL", "FeatQuest_3_UPGRADES_WISH_LEVEL", "FeatQuest_4_SPIN_LEVEL",
        "SPIN_VALUE", "FeatQuest_5_WATCH_VIDEO_LEVEL", "WATCH_VALUE", "FeatQuest_6_CHARACTER_UNLOCK",
        "FeatQuest_6_char_Unlock_Value"})
    expected[quest] = 0;
  // Joins head, number and tail: num("NV_", 5, "_EXP") gives NV_5_EXP, and without a tail the
  // number ends the key.
  const auto num = [](const char* head, int i, const char* tail = "") {
    return std::string(head) + std::to_string(i) + tail;
  };
  const int32_t stats[13] = {50, 50, 50, 50, 70, 80, 100, 150, 150, 150, 50, 50, 50};
  for (int n = 1; n <= 13; ++n) {
    // Heroes 5 to 10 start unowned at 0, while 1 to 4 and 11 to 13 start at 1.
    expected[num("NV_", n, "_SHAIYAN_LEVEL")] = (n >= 5 && n <= 10) ? 0 : 1;
    expected[num("NV_", n, "_CHARACTER_LEVEL")] = 1;
    expected[num("NV_", n, "_UPGRADES_LEVEL")] = 0;
    expected[num("NV_", n, "_EXP")] = 0;
    expected[num("NV_", n, "_TOTAL_STATS_LEVEL")] = stats[n - 1];
    expected[num("NV_", n, "_TOTAL_MANH_HERO")] = 0;
    expected[num("New_SOLO_CHANLLENGER_", n)] = 0;
    expected[num("Is_END_LOAD_BOSS_CHALLENGER_", n)] = 0;
  }
  for (int level = 1; level <= 150; ++level) expected[num("Stars_Classic_Mode_Level_", level)] = 0;
  for (int k = 1; k <= 24; ++k)
    for (const char* box : {"NOMAR_STORY_REWARDS_BOX_", "ELITE_STORY_REWARDS_BOX_",
                            "NOMAR__SOLO_CHALLENGER_MODE_REWARDS_BOX_", "ELITE__SOLO_CHALLENGER_MODE_REWARDS_BOX_",
                            "NOMAR__3VS3_MODE_REWARDS_BOX_", "ELITE__3VS3_MODE_REWARDS_BOX_"})
      expected[num(box, k)] = 0;
  for (int slot = 1; slot <= 3; ++slot) expected[num("New_3VS3_Mode_Choose_Player_", slot)] = 0;
  for (int planet = 1; planet <= 10; ++planet) expected[num("New_3VS3_Mode_Level_", planet)] = 0;
  for (int m = 1; m <= 9; ++m) {
    expected[num("Check_Buy_Maket_Yet_", m)] = 0;
    expected[num("Random_Mathang_", m)] = 0;
    expected[num("Random_Price_Value_", m)] = 0;
  }

  auto s = Store::in_memory();
  Save_Game::First_Save_Game(*s);
  std::map<std::string, int32_t> got;
  for (const auto& [key, value] : s->all()) {
    // ASSERT leaves the test at once, because std::get on the next line would throw if the variant
    // held another type.
    ASSERT_TRUE(std::holds_alternative<int32_t>(value)) << key;
    got[key] = std::get<int32_t>(value);
  }
  // Missing keys and wrong values are found in this direction; the loop after it goes the other
  // way to find extra keys. Together they name every mismatch, where comparing the maps whole
  // would give one large dump.
  for (const auto& [key, value] : expected) {
    auto it = got.find(key);
    if (it == got.end())
      ADD_FAILURE() << "missing " << key;
    else
      EXPECT_EQ(it->second, value) << key;
  }
  for (const auto& [key, value] : got)
    if (!expected.count(key)) ADD_FAILURE() << "not in the catalogue: " << key;
  // 12 general keys, 22 quest keys, 13 heroes with 8 keys each (104), 150 levels, 6 kinds of box
  // with 24 each (144), 3 slots, 10 planets and 9 market items with 3 keys each (27) make 472. The
  // literal also catches a range changed by mistake both here and in the code under test.
  EXPECT_EQ(got.size(), 472u);
}

// The caller decides when first-run values reach the disk, so they can be committed together with
// other changes.
TEST(FirstSaveGame, WritesWithoutSavingOfItsOwn) {
  TempDir dir;
  auto s = Store::open(dir.path);
  Save_Game::First_Save_Game(*s);
  // Equal counts mean that every key present is still waiting to be saved; the next check rules
  // out a trivial match of 0 with 0.
  EXPECT_EQ(s->pending_count(), s->all().size());
  EXPECT_GT(s->pending_count(), 0u);
  {
    // Another connection sees only what reached the disk: nothing yet.
    auto other = Store::open(dir.path);
    EXPECT_TRUE(other->all().empty());
  }
  // The reads below mean nothing if the save failed, so the test stops here in that case.
  ASSERT_TRUE(s->Save());
  auto other = Store::open(dir.path);
  EXPECT_EQ(other->GetInt("TOTAL_VANG"), 10000);
  EXPECT_EQ(other->GetInt("NV_11_SHAIYAN_LEVEL"), 1);
  EXPECT_EQ(other->all().size(), s->all().size());
}

// A save with only the first marker set must keep its progress and gain 19 keys: six for each of
// heroes 11, 12 and 13, plus S2_SAVE_GAME.
TEST(FirstSaveGame, StageOneSaveGainsOnlyTheLaterHeroes) {
  auto s = Store::in_memory();
  s->SetInt("FIRST_SAVE_GAME", 1);
  // This and the next two values differ from the first-run ones (10000, 0 and 1), so a reset by
  // the first stage would be visible.
  s->SetInt("TOTAL_VANG", 123);
  s->SetInt("NV_5_SHAIYAN_LEVEL", 3);
  s->SetInt("New_LEVELS_STORY_CLASSIC_MODE", 77);
  s->SetString("LOGIN_GAME_TIME", "638700000000000000");
  s->Save();
  // A copy taken before the call, since the store's contents are about to change.
  const auto before = s->all();

  Save_Game::First_Save_Game(*s);

  std::set<std::string> added;
  // Sorts each key into one of two groups: those already in the snapshot must hold the same value,
  // and the rest are collected as additions.
  for (const auto& [key, value] : s->all()) {
    auto old = before.find(key);
    if (old == before.end()) added.insert(key);
    else EXPECT_EQ(old->second, value) << key << " changed";
  }
  std::set<std::string> expected = {"S2_SAVE_GAME"};
  for (int n = 11; n <= 13; ++n)
    for (const char* suffix : {"SHAIYAN_LEVEL", "CHARACTER_LEVEL", "UPGRADES_LEVEL", "EXP",
                               "TOTAL_STATS_LEVEL", "TOTAL_MANH_HERO"})
      expected.insert("NV_" + std::to_string(n) + "_" + suffix);
  EXPECT_EQ(added, expected);
  EXPECT_EQ(s->GetInt("NV_12_SHAIYAN_LEVEL"), 1);
  EXPECT_EQ(s->GetInt("NV_13_TOTAL_STATS_LEVEL"), 50);
  EXPECT_EQ(s->GetInt("S2_SAVE_GAME"), 1);
}

// A stage counts as done only when its marker is above 0; presence alone is not enough, as the -1
// and 0 rows show. The stages are also independent: either can run while the other is skipped.
TEST(FirstSaveGame, MarkersDecideEachStage) {
  struct Case {
    const char* name;
    // An empty optional leaves the marker unwritten, which is a different case from storing 0.
    std::optional<int32_t> first, second;
    bool stage1_runs, stage2_runs;
  };
  const Case cases[] = {
      {"both done", 1, 1, false, false},
      {"both done, larger marker", 5, 2, false, false},
      {"negative first marker", -1, 1, true, false},
      {"zero second marker", 1, 0, false, true},
      {"only second done", std::nullopt, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Store::in_memory();
    if (c.first) s->SetInt("FIRST_SAVE_GAME", *c.first);
    if (c.second) s->SetInt("S2_SAVE_GAME", *c.second);
    // Progress that each stage would reset if it ran.
    s->SetInt("TOTAL_VANG", 5);
    // Hero 12 belongs to the second stage, so this value stays 9 even when the first stage resets
    // TOTAL_VANG to 10000.
    s->SetInt("NV_12_CHARACTER_LEVEL", 9);
    // Clears the pending writes made by the set-up, so the later count of 0 speaks only for
    // First_Save_Game.
    s->Save();
    const auto before = s->all();
    Save_Game::First_Save_Game(*s);
    EXPECT_EQ(s->GetInt("TOTAL_VANG"), c.stage1_runs ? 10000 : 5);
    EXPECT_EQ(s->GetInt("NV_12_CHARACTER_LEVEL"), c.stage2_runs ? 1 : 9);
    if (!c.stage1_runs && !c.stage2_runs) {
      EXPECT_EQ(s->all(), before);
      EXPECT_EQ(s->pending_count(), 0u);
    }
  }
}

// The installed store is shared by the whole process, so the test ends by putting an empty one in
// its place; otherwise the first-run values would leak into later tests.
TEST(FirstSaveGame, UsesTheProcessStoreByDefault) {
  ac::install_store(Store::in_memory());
  Save_Game::First_Save_Game();
  EXPECT_EQ(ac::store().GetInt("TOTAL_NGOC"), 100);
  ac::install_store(Store::in_memory());
}

// These statics carry choices and results across the process, so the check holds only if no
// earlier test in the same run has written to them.
TEST(CarryOver, EveryFieldStartsAtZeroOrEmpty) {
  const int32_t ints[] = {
      Static_SinTon::game_Mode_Choose, Static_SinTon::this_Level,
      Static_SinTon::earn_Story_Gold, Static_SinTon::earn_Story_Gem, Static_SinTon::earn_Story_Ball,
      Static_SinTon::earn_Story_Random_ManhHero, Static_SinTon::earn_Challenger_Gold,
      Static_SinTon::earn_Challenger_Gem, Static_SinTon::earn_Challenger_Ball,
      Static_SinTon::earn_Challenger_Random_ManhHero, Static_SinTon::earn_3Vs3_Mode_Gold,
      Static_SinTon::earn_3Vs3_Mode_Gem, Static_SinTon::earn_3Vs3_Mode_Ball, Static_SinTon::boss_Choose,
      Chalenger_Controller::challenge_Boss_Mode_Choose, Chalenger_Controller::challenger_Boss_Attack,
      Chalenger_Controller::challenger_Boss_Hp, Chalenger_Controller::challenger_Boss_Mp,
      Chalenger_Controller::challenger_Boss_Crit, Chalenger_Controller::challenger_Boss_Speed,
      Story_Boss_Controller::story_Boss_Attack, Story_Boss_Controller::story_Boss_Hp,
      Story_Boss_Controller::story_Boss_Mp, Story_Boss_Controller::story_Boss_Crit,
      Story_Boss_Controller::story_Boss_Speed, Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet,
      Mode3Vs3_Controller::mode_3Vs3_Boss_Attack, Mode3Vs3_Controller::mode_3Vs3_Boss_Hp,
      Mode3Vs3_Controller::mode_3Vs3_Boss_Mp, Mode3Vs3_Controller::mode_3Vs3_Boss_Crit,
      Mode3Vs3_Controller::mode_3Vs3_Boss_Speed,
      GameController::check_Level_Challenge_Level_Boss_1, GameController::check_Level_Challenge_level_Story_2,
      PlayerController::player_Choose,
  };
  // The array holds copies without names; on failure, count from 0 in the list above to find the
  // field.
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i], 0) << "field #" << i;
  // The braced list compiles only if its three elements share one type, so the width check on the
  // story boss figure below covers the other two as well.
  for (int64_t combat : {Chalenger_Controller::challenger_Boss_Combat, Story_Boss_Controller::story_Boss_Combat,
                         Mode3Vs3_Controller::mode_3Vs3_Boss_Combat})
    EXPECT_EQ(combat, 0);
  // Pointers let the loop look at the fields themselves without copying the strings.
  for (const std::string* text :
       {&Chalenger_Controller::choose_Challenger_Boss_Local, &Story_Boss_Controller::boss_Loca_Static,
        &Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_1, &Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_3,
        &Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1, &Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3,
        &Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_1, &Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_3})
    EXPECT_TRUE(text->empty());
  // The combat figures can exceed 32 bits once multiplied for display.
  static_assert(sizeof(Story_Boss_Controller::story_Boss_Combat) == 8);
  // Comparing with 0 says nothing about width, so these stop the build if a field is no longer 4
  // bytes.
  static_assert(sizeof(Static_SinTon::game_Mode_Choose) == 4);
  static_assert(sizeof(GameController::check_Level_Challenge_Level_Boss_1) == 4);
  static_assert(sizeof(PlayerController::player_Choose) == 4);
}
