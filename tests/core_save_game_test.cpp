/*
 * Exercises the first-run set-up of a save, the repair of values the game cannot use, and the zero
 * start of static fields on the fight and mode classes. A store tests usually start from is
 * brought to a known state, snapshotted with all(), passed to First_Save_Game or
 * repair_saved_values, and then compared with the snapshot or with literal values. The set-up has
 * two stages, each decided by its own marker key, FIRST_SAVE_GAME and S2_SAVE_GAME. Tests that
 * need a disk open the same directory again, which separates what is pending in memory from what
 * was committed. The process store and the catalogue's tops outlive a test, so the tests that
 * change them put them back.
 */
#include "core/save_game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "expect_log.h"

namespace fs = std::filesystem;
using ac::Store;

namespace {

// Owns a fresh directory for one test and deletes it with its contents. Declare it before any
// store opened inside it: locals are destroyed in reverse order, so the store closes first and the
// directory goes last.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp needs the name to end in six X characters and overwrites them in place, so the
    // template has to be a writable string.
    std::string tmpl = (fs::temp_directory_path() / "aura-savegame-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempDir() {
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

// Samples the catalogue by hand: single keys, the first and last number of many ranges, and the
// numbers just outside them. The next test covers every key in between.
TEST(FirstSaveGame, FreshStoreGetsTheFirstRunValues) {
  auto s = Store::in_memory();
  Save_Game::First_Save_Game(*s);

  // One key and the value it must hold after the first run, kept as a plain literal so that
  // renaming a constant in the game's code cannot change what is expected here.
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
    // Presence is checked apart from the value, because GetInt returns its fallback for a missing
    // key. The fallback -999 matches no expected value, so a missing key fails both checks.
    EXPECT_TRUE(s->HasKey(c.key)) << c.key;
    EXPECT_EQ(s->GetInt(c.key, -999), c.value) << c.key;
  }

  // Hero table: awakening (owned when above 0) and stats level, heroes 1 to 13.
  const int32_t shaiyan[13] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  // Starting stats level by hero, stored from index 0 while the keys count from 1: hero 5 reads
  // stats[4], which is 70.
  const int32_t stats[13] = {50, 50, 50, 50, 70, 80, 100, 150, 150, 150, 50, 50, 50};
  for (int n = 1; n <= 13; ++n) {
    const std::string p = "NV_" + std::to_string(n) + "_";
    // No expected hero value is -1, so a key that was never written fails here instead of passing
    // by way of the fallback.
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
  // The first run must write integers only. The date keys, which hold text, are among those
  // expected to be absent above.
  for (const auto& [key, value] : s->all()) EXPECT_TRUE(std::holds_alternative<int32_t>(value)) << key;
}

// The whole catalogue, built here from literal names rather than from the key helpers, so
// that a missing, extra or misspelt key anywhere in a range is caught, not only at its ends.
TEST(FirstSaveGame, WritesExactlyTheCatalogueAndNothingElse) {
  // Keys without a number in a range, with the value each starts from. The loops below add the
  // quest keys and the numbered ranges.
  std::map<std::string, int32_t> expected = {
      {"FIRST_SAVE_GAME", 1}, {"S2_SAVE_GAME", 1}, {"TOTAL_VANG", 10000}, {"TOTAL_NGOC", 100},
      {"TOTAL_BIRONG", 0}, {"TOTAL_TRIEUHOI", 1}, {"SOLO_PLAYER_CHOOSE", 0}, {"Total_Wish_Level", 0},
      {"New_LEVELS_STORY_CLASSIC_MODE", 1}, {"Total_STARS_CLASSIC_MODE", 0},
      {"Check_Reset_Maket_Per_Day", 0}, {"Number_Reset_Maket_Per_Day", 0},
  };
  // Quest levels and counters all start at 0, so only their irregular names need listing, 22 in
  // all.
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
  // Joins head, number and optional tail into a key: num("NV_", 5, "_EXP") gives "NV_5_EXP".
  const auto num = [](const char* head, int i, const char* tail = "") {
    return std::string(head) + std::to_string(i) + tail;
  };
  const int32_t stats[13] = {50, 50, 50, 50, 70, 80, 100, 150, 150, 150, 50, 50, 50};
  for (int n = 1; n <= 13; ++n) {
    // Heroes 5 to 10 start at awakening 0, that is, not owned; 1 to 4 and 11 to 13 start at 1.
    expected[num("NV_", n, "_SHAIYAN_LEVEL")] = (n >= 5 && n <= 10) ? 0 : 1;
    expected[num("NV_", n, "_CHARACTER_LEVEL")] = 1;
    expected[num("NV_", n, "_UPGRADES_LEVEL")] = 0;
    expected[num("NV_", n, "_EXP")] = 0;
    expected[num("NV_", n, "_TOTAL_STATS_LEVEL")] = stats[n - 1];
    expected[num("NV_", n, "_TOTAL_MANH_HERO")] = 0;
    // The challenge keys share this loop only because they too run from 1 to 13; the number is
    // part of the key and the value is 0 for each.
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
  // Copied into a map of plain integers so that both directions can be compared by key.
  std::map<std::string, int32_t> got;
  for (const auto& [key, value] : s->all()) {
    // ASSERT stops the test here, since std::get on a value of another type would throw on the
    // next line.
    ASSERT_TRUE(std::holds_alternative<int32_t>(value)) << key;
    got[key] = std::get<int32_t>(value);
  }
  // Two passes are needed: this one finds missing keys and wrong values, the next finds keys
  // nobody expects. Each reports every difference by name instead of stopping at the first.
  for (const auto& [key, value] : expected) {
    auto it = got.find(key);
    if (it == got.end())
      ADD_FAILURE() << "missing " << key;
    else
      EXPECT_EQ(it->second, value) << key;
  }
  for (const auto& [key, value] : got)
    if (!expected.count(key)) ADD_FAILURE() << "not in the catalogue: " << key;
  // The sum of the parts above: 12 single keys, 22 quest keys, 13 x 8 hero and challenger keys,
  // 150 stars, 24 x 6 boxes, 3 slots, 10 planets and 9 x 3 market keys make 472. Adding a key to
  // the catalogue means changing this number as well as the lists.
  EXPECT_EQ(got.size(), 472u);
}

// The set-up leaves its writes pending and the caller decides when to commit them, so that
// first-run values can reach the disk together with other changes.
TEST(FirstSaveGame, WritesWithoutSavingOfItsOwn) {
  TempDir dir;
  auto s = Store::open(dir.path);
  Save_Game::First_Save_Game(*s);
  // The store began empty, so each key it holds must still be waiting to be saved.
  EXPECT_EQ(s->pending_count(), s->all().size());
  // Without this, a set-up that wrote nothing would pass the line above as 0 equal to 0.
  EXPECT_GT(s->pending_count(), 0u);
  {
    // Another connection sees only what reached the disk: nothing yet.
    auto other = Store::open(dir.path);
    EXPECT_TRUE(other->all().empty());
  }
  ASSERT_TRUE(s->Save());
  // Opened after the commit, so these values come from the file and not from the memory of the
  // first store.
  auto other = Store::open(dir.path);
  EXPECT_EQ(other->GetInt("TOTAL_VANG"), 10000);
  EXPECT_EQ(other->GetInt("NV_11_SHAIYAN_LEVEL"), 1);
  EXPECT_EQ(other->all().size(), s->all().size());
}

// A save with the first marker at 1 and no second marker runs stage 2 alone. It may gain that
// stage's marker and the keys of heroes 11 to 13, and nothing else.
TEST(FirstSaveGame, StageOneSaveGainsOnlyTheLaterHeroes) {
  auto s = Store::in_memory();
  s->SetInt("FIRST_SAVE_GAME", 1);
  s->SetInt("TOTAL_VANG", 123);
  // Differs from the first-run value 0, as the gold and story level around it differ from 10000
  // and 1, so any overwriting by stage 1 would show.
  s->SetInt("NV_5_SHAIYAN_LEVEL", 3);
  s->SetInt("New_LEVELS_STORY_CLASSIC_MODE", 77);
  s->SetString("LOGIN_GAME_TIME", "638700000000000000");
  s->Save();
  const auto before = s->all();

  Save_Game::First_Save_Game(*s);

  // Sorts the result into keys that are new and keys that were there before; the old ones must
  // keep both type and value, including the text date.
  std::set<std::string> added;
  for (const auto& [key, value] : s->all()) {
    auto old = before.find(key);
    if (old == before.end()) added.insert(key);
    else EXPECT_EQ(old->second, value) << key << " changed";
  }
  // The second marker plus six keys for each of three heroes, 19 in all.
  std::set<std::string> expected = {"S2_SAVE_GAME"};
  for (int n = 11; n <= 13; ++n)
    for (const char* suffix : {"SHAIYAN_LEVEL", "CHARACTER_LEVEL", "UPGRADES_LEVEL", "EXP",
                               "TOTAL_STATS_LEVEL", "TOTAL_MANH_HERO"})
      expected.insert("NV_" + std::to_string(n) + "_" + suffix);
  // Equality of the sets also proves that stage 1 stayed idle: this save lacks TOTAL_NGOC and many
  // other stage 1 keys, and none of them may appear.
  EXPECT_EQ(added, expected);
  EXPECT_EQ(s->GetInt("NV_12_SHAIYAN_LEVEL"), 1);
  EXPECT_EQ(s->GetInt("NV_13_TOTAL_STATS_LEVEL"), 50);
  EXPECT_EQ(s->GetInt("S2_SAVE_GAME"), 1);
}

// A stage runs while its marker is 0 or less (or missing); when it runs it writes its marker
// and the keys the save does not hold, and keeps every key the save holds.
TEST(FirstSaveGame, MarkersDecideEachStage) {
  // The markers to start from, where nullopt means the key is absent, and which stages must then
  // run.
  struct Case {
    const char* name;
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
    // Progress that each stage would reset if it wrote over what the save holds.
    s->SetInt("TOTAL_VANG", 5);
    // A stage 2 key, as TOTAL_VANG is a stage 1 key, so each stage has held progress that it could
    // wrongly reset.
    s->SetInt("NV_12_CHARACTER_LEVEL", 9);
    // Empties the pending list, so the count at the end of the loop measures only what
    // First_Save_Game wrote.
    s->Save();
    const auto before = s->all();
    {
      // Built only for a stage that should run, and confined to this block so that each
      // expectation covers the set-up call and nothing after it.
      std::optional<ac::test::ExpectLog> kept_1, kept_2;
      if (c.stage1_runs) kept_1.emplace("First run: FIRST_SAVE_GAME said stage 1 had not run");
      if (c.stage2_runs) kept_2.emplace("First run: S2_SAVE_GAME said stage 2 had not run");
      Save_Game::First_Save_Game(*s);
    }
    EXPECT_EQ(s->GetInt("TOTAL_VANG"), 5);
    EXPECT_EQ(s->GetInt("NV_12_CHARACTER_LEVEL"), 9);
    // The save did not hold this key: stage 1 fills it with 100 when it runs, otherwise it stays
    // absent and the fallback -1 comes back. The next line does the same for stage 2.
    EXPECT_EQ(s->GetInt("TOTAL_NGOC", -1), c.stage1_runs ? 100 : -1);
    EXPECT_EQ(s->GetInt("NV_13_CHARACTER_LEVEL", -1), c.stage2_runs ? 1 : -1);
    // A stage that runs sets its marker to 1, so -1 becomes 1. A stage that is skipped leaves it
    // alone, so a marker of 5 stays 5 and is not brought down to 1.
    EXPECT_EQ(s->GetInt("FIRST_SAVE_GAME"), c.stage1_runs ? 1 : c.first.value_or(0));
    EXPECT_EQ(s->GetInt("S2_SAVE_GAME"), c.stage2_runs ? 1 : c.second.value_or(0));
    // With both stages done the call must be a true no-op: the same contents, and no write queued
    // even of an equal value.
    if (!c.stage1_runs && !c.stage2_runs) {
      EXPECT_EQ(s->all(), before);
      EXPECT_EQ(s->pending_count(), 0u);
    }
  }
}

// A played save whose first-run marker was lost or damaged (0, below 0, text, missing) keeps
// every bit of its progress: the set-up only fills in what is missing, and says what it found.
TEST(FirstSaveGame, DamagedMarkerOverAPlayedSaveKeepsTheProgress) {
  // Markers as raw store values, so that text can be tried as well as numbers; nullopt means the
  // key is deleted.
  struct Case {
    const char* name;
    std::optional<ac::Store::Value> first, second;
  };
  const Case cases[] = {
      {"first zero", ac::Store::Value(0), ac::Store::Value(1)},
      {"first negative", ac::Store::Value(-4), ac::Store::Value(1)},
      {"first text", ac::Store::Value(std::string("yes")), ac::Store::Value(1)},
      {"first missing", std::nullopt, ac::Store::Value(1)},
      {"second zero", ac::Store::Value(1), ac::Store::Value(0)},
      {"second text", ac::Store::Value(1), ac::Store::Value(std::string("1"))},
      {"both missing", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Store::in_memory();
    // Starts from a complete first run and then plays on it, so the keys deleted below are the
    // only gaps the set-up can find.
    Save_Game::First_Save_Game(*s);
    s->SetInt("TOTAL_VANG", 123456);
    s->SetInt("New_LEVELS_STORY_CLASSIC_MODE", 80);
    s->SetInt("NV_1_CHARACTER_LEVEL", 33);
    s->SetInt("Stars_Classic_Mode_Level_7", 4);
    s->SetInt("NV_12_CHARACTER_LEVEL", 21);
    s->DeleteKey("TOTAL_NGOC");  // one key of each stage lost with the marker
    s->DeleteKey("NV_13_EXP");
    // std::pair deduces const char* for the key from either literal, whatever its length, which
    // gives both elements one type and lets them share a braced list.
    for (auto [key, value] : {std::pair{"FIRST_SAVE_GAME", c.first}, std::pair{"S2_SAVE_GAME", c.second}}) {
      if (!value) s->DeleteKey(key);
      else if (const auto* i = std::get_if<int32_t>(&*value)) s->SetInt(key, *i);
      else s->SetString(key, std::get<std::string>(*value));
    }
    // A stage runs when its marker is missing, is text, or is 0 or less. The order of the tests
    // matters: std::get is reached only once the value is known to be an integer, and would throw
    // otherwise. The text "1" therefore counts as not done.
    const bool first_ran = !c.first || std::get_if<int32_t>(&*c.first) == nullptr || std::get<int32_t>(*c.first) <= 0;
    const bool second_ran =
        !c.second || std::get_if<int32_t>(&*c.second) == nullptr || std::get<int32_t>(*c.second) <= 0;
    {
      // A text marker is expected to give two messages, one for the unreadable value and one for
      // the stage that runs because of it; a zero, negative or missing marker gives only the
      // second.
      std::optional<ac::test::ExpectLog> said_1, said_2, text_1, text_2;
      if (first_ran) said_1.emplace("First run: FIRST_SAVE_GAME said stage 1 had not run, but the save already holds");
      if (second_ran) said_2.emplace("First run: S2_SAVE_GAME said stage 2 had not run, but the save already holds");
      if (c.first && std::holds_alternative<std::string>(*c.first)) text_1.emplace("The save's FIRST_SAVE_GAME held 'yes'");
      if (c.second && std::holds_alternative<std::string>(*c.second)) text_2.emplace("The save's S2_SAVE_GAME held '1'");
      Save_Game::First_Save_Game(*s);
    }
    EXPECT_EQ(s->GetInt("TOTAL_VANG"), 123456);
    EXPECT_EQ(s->GetInt("New_LEVELS_STORY_CLASSIC_MODE"), 80);
    EXPECT_EQ(s->GetInt("NV_1_CHARACTER_LEVEL"), 33);
    EXPECT_EQ(s->GetInt("Stars_Classic_Mode_Level_7"), 4);
    EXPECT_EQ(s->GetInt("NV_12_CHARACTER_LEVEL"), 21);
    EXPECT_EQ(s->GetInt("FIRST_SAVE_GAME"), 1);
    EXPECT_EQ(s->GetInt("S2_SAVE_GAME"), 1);
    EXPECT_EQ(s->GetInt("TOTAL_NGOC", -1), first_ran ? 100 : -1) << "a missing key of a stage that runs is written";
    // For the case "second zero" only stage 2 runs: this key comes back as 0 while TOTAL_NGOC
    // stays missing and reads -1.
    EXPECT_EQ(s->GetInt("NV_13_EXP", -1), second_ran ? 0 : -1);
  }
}

// Each saved value the game cannot use is put right alone, to the one value the game reads
// for it; the rest of the save stands. Keys the catalogue gives no range, and keys it does
// not know, are left as they are.
TEST(RepairSavedValues, EachBadValueReadsItsKeysDefaultOrNearestEnd) {
  using V = ac::Store::Value;
  // Text made by the game's own date writer from a local time, used below to show that a
  // well-formed date passes unchanged.
  const std::string local_date = ac::date_to_text(ac::DateTime(2027, 1, 4, 10, 0, 0, ac::DateTime::Kind::local));
  // The value put in the save and the value that must be read after the repair. Equal values mean
  // that the key must be left alone without a message.
  struct Case {
    const char* key;
    V saved, reads;
  };
  // A number outside the range moves to its nearest end, as 9 stars become 4. A value of the wrong
  // type gets the key's default, even when the text looks like a number: "9" as a hero level reads
  // 1, not 9.
  const Case cases[] = {
      {"NV_1_CHARACTER_LEVEL", V(-1), V(1)},
      {"NV_2_CHARACTER_LEVEL", V(0), V(1)},
      {"TOTAL_VANG", V(-500), V(0)},
      {"TOTAL_NGOC", V(std::string("lots")), V(0)},
      {"NV_3_CHARACTER_LEVEL", V(std::string("9")), V(1)},
      {"NV_4_EXP", V(INT32_MIN), V(0)},
      {"New_LEVELS_STORY_CLASSIC_MODE", V(0), V(1)},
      {"Stars_Classic_Mode_Level_3", V(9), V(4)},
      {"SOLO_PLAYER_CHOOSE", V(13), V(12)},
      {"New_3VS3_Mode_Choose_Player_2", V(-1), V(0)},
      // A date key reads "0", 0001-01-01, in place of anything that holds no date.
      {"LOGIN_GAME_TIME", V(5), V(std::string("0"))},
      {"DATE_SPIN_PER_DAY", V(std::string("garbage")), V(std::string("0"))},
      {"SAVE_TIME_2", V(std::string("3155378976000000000")), V(std::string("0"))},
      {"TORNAMENT_TIME", V(std::string()), V(std::string("0"))},
      // Levels no play reaches: the stats would wrap round past an int.
      {"NV_5_CHARACTER_LEVEL", V(2147483647), V(save_keys::kMaxHeroLevel)},
      {"NV_6_TOTAL_STATS_LEVEL", V(2147483647), V(save_keys::kMaxStatsLevel)},
      // Left alone: no range, or not a key of the game.
      {"FIRST_SAVE_GAME", V(7), V(7)},
      {"New_LEVELS_STORY_CLASSIC_MODE", V(151), V(151)},
      {"Random_Price_Value_1", V(-3), V(-3)},
      {"TOTAL_GOLD", V(-5), V(-5)},
      {"TOTAL_BIRONG", V(2147483647), V(2147483647)},
      {"LOGIN_GAME_TIME", V(std::string("0")), V(std::string("0"))},
      {"DATE_SPIN_PER_DAY", V(local_date), V(local_date)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto s = Store::in_memory();
    Save_Game::First_Save_Game(*s);
    // A value unlike the first-run 0, to show that repairing one key does not reset another. The
    // case for this same key overwrites it just below.
    s->SetInt("TOTAL_BIRONG", 77);
    if (const auto* i = std::get_if<int32_t>(&c.saved)) s->SetInt(c.key, *i);
    else s->SetString(c.key, std::get<std::string>(c.saved));
    // Clears the pending list so that the count checked after the repair is the repair's own, 0 or
    // 1.
    s->Save();
    auto before = s->all();
    std::optional<ac::test::ExpectLog> said;
    // The message is expected only where the value changes, and only its beginning is matched
    // because the rest depends on the reason.
    if (c.saved != c.reads) said.emplace(std::string("The save's ") + c.key + " held ");
    const int repaired = save_game::repair_saved_values(*s);
    // Ends the expectation before the second repair below, which has nothing left to report.
    said.reset();
    // Stops here if the repair removed the key, since at() on the next line would throw.
    ASSERT_TRUE(s->HasKey(c.key));
    EXPECT_EQ(s->all().at(c.key), c.reads);
    EXPECT_EQ(repaired, c.saved == c.reads ? 0 : 1);
    EXPECT_EQ(s->pending_count(), c.saved == c.reads ? 0u : 1u) << "the next save writes the key clean";
    // Puts the one allowed change into the snapshot, so comparing the whole store then catches any
    // other key that moved.
    before[c.key] = c.reads;
    EXPECT_EQ(s->all(), before) << "the rest of the save stands";
    // A second pass must find nothing, which shows that each replacement value is itself within
    // the key's range.
    EXPECT_EQ(save_game::repair_saved_values(*s), 0) << "what was put right stays right";
  }
}

// A top the content or a mode knows lowers the catalogue's range; it never raises it.
TEST(RepairSavedValues, TopsGivenAtStartLowerTheRange) {
  // One entry stands for a whole numbered range: it is looked up by the name with number 1, and
  // the top set on it also governs hero 2 below.
  const save_keys::CatalogueEntry* stars = save_keys::find_in_catalogue("Stars_Classic_Mode_Level_1");
  const save_keys::CatalogueEntry* level = save_keys::find_in_catalogue("NV_1_CHARACTER_LEVEL");
  ASSERT_TRUE(stars && level);
  // The function receives the number in the key, so a top can differ by hero: 50 for hero 2 and
  // 100 for the others.
  save_keys::set_most(*level, [](int n) { return n == 2 ? 50 : 100; });
  // Above the catalogue's own top of 4, and so without effect: the 50 stars saved below must still
  // come down to 4, not pass as under 99.
  save_keys::set_most(*stars, [](int) { return 99; });
  auto s = Store::in_memory();
  s->SetInt("NV_1_CHARACTER_LEVEL", 2000000000);
  s->SetInt("NV_2_CHARACTER_LEVEL", 60);
  s->SetInt("Stars_Classic_Mode_Level_1", 50);
  const ac::test::ExpectLog said("is above the most the game reads");
  // The store holds just three keys and all are too high: 2000000000 becomes 100, 60 becomes 50
  // and 50 becomes 4. Absent keys are not counted.
  EXPECT_EQ(save_game::repair_saved_values(*s), 3);
  EXPECT_EQ(s->GetInt("NV_1_CHARACTER_LEVEL"), 100);
  EXPECT_EQ(s->GetInt("NV_2_CHARACTER_LEVEL"), 50);
  EXPECT_EQ(s->GetInt("Stars_Classic_Mode_Level_1"), 4);
  // The tops belong to the catalogue and not to the store, so they would carry over into later
  // tests. INT32_MAX lowers nothing, which leaves the catalogue's own range in force.
  save_keys::set_most(*level, [](int) { return INT32_MAX; });
  save_keys::set_most(*stars, [](int) { return INT32_MAX; });
}

// Through the file: a save with a 64-bit value and a hero level of -1 opens with every other
// value, reads both keys as the game will use them, and the next save writes them so, after
// one copy of the file as it was.
TEST(RepairSavedValues, BadValuesInTheFileAreWrittenCleanByTheNextSave) {
  TempDir dir;
  {
    // The inner scope closes this store before the file is edited directly.
    auto s = Store::open(dir.path);
    Save_Game::First_Save_Game(*s);
    s->SetInt("TOTAL_VANG", 123456);
    s->SetInt("NV_1_CHARACTER_LEVEL", -1);
    s->SetInt("TOTAL_NGOC", 5);
    ASSERT_TRUE(s->Save());
  }
  {
    // Goes through SQLite itself because SetInt takes 32 bits, and 9000000000 is above the
    // 2147483647 that fits. The row exists already, written by the first run, so an UPDATE is
    // enough.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = 9000000000 WHERE key = 'NV_2_CHARACTER_LEVEL'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // All four expectations are set before the store is opened, so they cover messages from opening,
  // from the set-up and from the save alike.
  const ac::test::ExpectLog unreadable("The saved value of NV_2_CHARACTER_LEVEL (9000000000) is outside the 32-bit range");
  const ac::test::ExpectLog said_1("The save's NV_1_CHARACTER_LEVEL held -1, which is below the least the game reads, 1");
  const ac::test::ExpectLog said_2("The save's NV_2_CHARACTER_LEVEL held an unreadable value, which could not be read");
  const ac::test::ExpectLog copied("a copy of it as it was is kept at");
  auto s = Store::open(dir.path);
  // repair_saved_values is not called here on purpose: opening the store and running the set-up
  // must be enough for both bad keys to read as 1.
  Save_Game::First_Save_Game(*s);
  EXPECT_EQ(s->GetInt("TOTAL_VANG"), 123456);
  EXPECT_EQ(s->GetInt("TOTAL_NGOC"), 5);
  EXPECT_EQ(s->GetInt("NV_1_CHARACTER_LEVEL"), 1);
  EXPECT_EQ(s->GetInt("NV_2_CHARACTER_LEVEL"), 1);
  ASSERT_TRUE(s->Save());
  // Closes the store before the directory is listed and the file opened again.
  s.reset();
  // rfind with position 0 matches only at the start of the name, so each comparison adds 1 for a
  // copy and 0 for any other file.
  int copies = 0;
  for (const auto& e : fs::directory_iterator(dir.path))
    copies += e.path().filename().string().rfind("save.db.before-repair-", 0) == 0;
  // One copy for the whole file, although two keys were repaired.
  EXPECT_EQ(copies, 1);
  s = Store::open(dir.path);
  // The reopened file holds a readable number for every key and needs no repair, so the clean
  // values did reach the disk.
  EXPECT_TRUE(s->unreadable_keys().empty());
  EXPECT_EQ(save_game::repair_saved_values(*s), 0);
  EXPECT_EQ(s->GetInt("NV_1_CHARACTER_LEVEL"), 1);
  EXPECT_EQ(s->GetInt("NV_2_CHARACTER_LEVEL"), 1);
}

// Called without an argument, First_Save_Game works on the store installed for the process.
TEST(FirstSaveGame, UsesTheProcessStoreByDefault) {
  ac::install_store(Store::in_memory());
  Save_Game::First_Save_Game();
  EXPECT_EQ(ac::store().GetInt("TOTAL_NGOC"), 100);
  // Replaces the filled store with an empty one, so later tests in this process do not see its
  // keys.
  ac::install_store(Store::in_memory());
}

// Reads the statics as they stand, so it relies on no earlier test in the same process having set
// them.
TEST(CarryOver, EveryFieldStartsAtZeroOrEmpty) {
  // Braced initialisation rejects narrowing, so a field widened to 64 bits would no longer compile
  // in this list. The combat figures are checked separately below for that reason.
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
  // The array holds copies without names, so the index is what identifies a failure: field #1 is
  // this_Level and field #13 is boss_Choose.
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i], 0) << "field #" << i;
  for (int64_t combat : {Chalenger_Controller::challenger_Boss_Combat, Story_Boss_Controller::story_Boss_Combat,
                         Mode3Vs3_Controller::mode_3Vs3_Boss_Combat})
    EXPECT_EQ(combat, 0);
  // Pointers let the loop look at the strings themselves without copying them.
  for (const std::string* text :
       {&Chalenger_Controller::choose_Challenger_Boss_Local, &Story_Boss_Controller::boss_Loca_Static,
        &Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_1, &Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_3,
        &Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1, &Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3,
        &Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_1, &Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_3})
    EXPECT_TRUE(text->empty());
  // The combat figures can exceed 32 bits once multiplied for display.
  static_assert(sizeof(Story_Boss_Controller::story_Boss_Combat) == 8);
  // These fields must stay 32 bits wide; a change of type stops the build here instead of failing
  // at run time.
  static_assert(sizeof(Static_SinTon::game_Mode_Choose) == 4);
  static_assert(sizeof(GameController::check_Level_Challenge_Level_Boss_1) == 4);
  static_assert(sizeof(PlayerController::player_Choose) == 4);
}
