#pragma once
// Every name the game saves under, in one place. The names are part of the save format:
// they are case-sensitive and spelled exactly as the save has always held them (double
// underscores and odd spellings included), so change none of them.
//
// Builders take the hero number 1 to 13 (not the index), the story level 1 to 150, the
// reward box 1 to 24, the market slot 1 to 9. A number out of range only forms a key that is
// never written, which reads as 0; callers range-check before they write.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace save_keys {

inline constexpr int kHeroCount = 13;
inline constexpr int kStoryLevels = 150;
// The most a hero's level and stats level can be. No content caps them: a hero level past 100
// costs 40,000,500 experience and no play raises the stats level, so these tops only keep a
// save edited past any play from wrapping the fighter's numbers round. (The awakening, the
// upgrades and the wish are held to their content's tops at start.)
inline constexpr int kMaxHeroLevel = 9999;
inline constexpr int kMaxStatsLevel = 9999;
inline constexpr int kRewardBoxes = 24;
inline constexpr int kMarketSlots = 9;
inline constexpr int kTeamSlots = 3;
// Ten planet counters exist in the save; planets 1 to 4 are played.
inline constexpr int kTeamPlanetKeys = 10;

namespace detail {
inline std::string join(std::string_view head, int n, std::string_view tail = {}) {
  std::string out(head);
  out += std::to_string(n);
  out += tail;
  return out;
}
}  // namespace detail

// Heroes 1 to this one are written by the first run's stage 1; the later ones, added to the
// game after saves existed, by stage 2.
inline constexpr int kStage1Heroes = 10;

// ---- first-run stage markers ----
inline constexpr const char* FIRST_SAVE_GAME = "FIRST_SAVE_GAME";
inline constexpr const char* S2_SAVE_GAME = "S2_SAVE_GAME";

// ---- currencies ----
inline constexpr const char* TOTAL_VANG = "TOTAL_VANG";          // gold
inline constexpr const char* TOTAL_NGOC = "TOTAL_NGOC";          // gems
inline constexpr const char* TOTAL_BIRONG = "TOTAL_BIRONG";      // balls
inline constexpr const char* TOTAL_TRIEUHOI = "TOTAL_TRIEUHOI";  // summon tickets

// ---- heroes ----
inline constexpr const char* SOLO_PLAYER_CHOOSE = "SOLO_PLAYER_CHOOSE";  // hero index 0..12
inline constexpr const char* Total_Wish_Level = "Total_Wish_Level";

// Suffixes of the per-hero keys "NV_<n>_<suffix>".
inline constexpr const char* SHAIYAN_LEVEL = "SHAIYAN_LEVEL";  // awakening; 0 = not owned
inline constexpr const char* CHARACTER_LEVEL = "CHARACTER_LEVEL";
inline constexpr const char* UPGRADES_LEVEL = "UPGRADES_LEVEL";
inline constexpr const char* EXP = "EXP";
inline constexpr const char* TOTAL_STATS_LEVEL = "TOTAL_STATS_LEVEL";
inline constexpr const char* TOTAL_MANH_HERO = "TOTAL_MANH_HERO";  // fragments

// The six keys every hero has, in the order the first run writes them.
inline constexpr const char* kHeroKeySuffixes[] = {SHAIYAN_LEVEL, CHARACTER_LEVEL, UPGRADES_LEVEL,
                                                   EXP, TOTAL_STATS_LEVEL, TOTAL_MANH_HERO};

// "NV_<n>_<suffix>", e.g. nv_key(5, SHAIYAN_LEVEL) == "NV_5_SHAIYAN_LEVEL".
inline std::string nv_key(int n, std::string_view suffix) {
  return detail::join("NV_", n, "_") + std::string(suffix);
}

// ---- story mode ----
inline constexpr const char* New_LEVELS_STORY_CLASSIC_MODE = "New_LEVELS_STORY_CLASSIC_MODE";
inline constexpr const char* Total_STARS_CLASSIC_MODE = "Total_STARS_CLASSIC_MODE";
inline std::string story_stars_key(int level) { return detail::join("Stars_Classic_Mode_Level_", level); }
inline std::string story_normal_box_key(int k) { return detail::join("NOMAR_STORY_REWARDS_BOX_", k); }
inline std::string story_elite_box_key(int k) { return detail::join("ELITE_STORY_REWARDS_BOX_", k); }

// ---- challenge mode ----
inline std::string challenge_progress_key(int n) { return detail::join("New_SOLO_CHANLLENGER_", n); }
inline std::string challenge_boss_loaded_key(int n) {
  return detail::join("Is_END_LOAD_BOSS_CHALLENGER_", n);
}
inline std::string challenge_normal_box_key(int k) {
  return detail::join("NOMAR__SOLO_CHALLENGER_MODE_REWARDS_BOX_", k);
}
inline std::string challenge_elite_box_key(int k) {
  return detail::join("ELITE__SOLO_CHALLENGER_MODE_REWARDS_BOX_", k);
}

// ---- 3Vs3 mode ----
inline std::string team_slot_key(int slot) { return detail::join("New_3VS3_Mode_Choose_Player_", slot); }
inline std::string team_planet_level_key(int planet) { return detail::join("New_3VS3_Mode_Level_", planet); }
inline std::string team_normal_box_key(int k) { return detail::join("NOMAR__3VS3_MODE_REWARDS_BOX_", k); }
inline std::string team_elite_box_key(int k) { return detail::join("ELITE__3VS3_MODE_REWARDS_BOX_", k); }

// ---- quests: "..._LEVEL" is the claim state, "..._Value" the progress counter ----
inline constexpr const char* Daily_1_COMPLETE_ALL_DAILY_LEVEL = "Daily_1_COMPLETE_ALL_DAILY_LEVEL";
inline constexpr const char* Daily_1_Complete_All_Daily_Value = "Daily_1_Complete_All_Daily_Value";
inline constexpr const char* Daily_2_STORY_2_TIMES_LEVEL = "Daily_2_STORY_2_TIMES_LEVEL";
inline constexpr const char* Daily_2_Story_2_Times_Value = "Daily_2_Story_2_Times_Value";
inline constexpr const char* Daily_3_WIN_CHALLENGE_LEVEL = "Daily_3_WIN_CHALLENGE_LEVEL";
inline constexpr const char* Daily_3_Win_Challenge_Value = "Daily_3_Win_Challenge_Value";
inline constexpr const char* Daily_4_DEFEAT_5_ENEMIES_LEVEL = "Daily_4_DEFEAT_5_ENEMIES_LEVEL";
inline constexpr const char* Daily_4_Defeat_5_Enemis_Value = "Daily_4_Defeat_5_Enemis_Value";
inline constexpr const char* Daily_5_SPIN_2_TIMES_LEVEL = "Daily_5_SPIN_2_TIMES_LEVEL";
inline constexpr const char* Daily_5_Spin_2_Times_Value = "Daily_5_Spin_2_Times_Value";
inline constexpr const char* Daily_6_WATCH_3_VIDEO_LEVEL = "Daily_6_WATCH_3_VIDEO_LEVEL";
inline constexpr const char* Daily_6_Watch_3_Video_Value = "Daily_6_Watch_3_Video_Value";
inline constexpr const char* FeatQuest_1_TOTAL_LOGIN_GAME_LEVEL = "FeatQuest_1_TOTAL_LOGIN_GAME_LEVEL";
inline constexpr const char* FeatQuest_1_Total_Login_Game_Value = "FeatQuest_1_Total_Login_Game_Value";
inline constexpr const char* FeatQuest_2_PASS_STORY_MODE_LEVEL = "FeatQuest_2_PASS_STORY_MODE_LEVEL";
inline constexpr const char* FeatQuest_3_UPGRADES_WISH_LEVEL = "FeatQuest_3_UPGRADES_WISH_LEVEL";
inline constexpr const char* FeatQuest_4_SPIN_LEVEL = "FeatQuest_4_SPIN_LEVEL";
inline constexpr const char* SPIN_VALUE = "SPIN_VALUE";  // lucky spins over the whole game
inline constexpr const char* FeatQuest_5_WATCH_VIDEO_LEVEL = "FeatQuest_5_WATCH_VIDEO_LEVEL";
inline constexpr const char* WATCH_VALUE = "WATCH_VALUE";  // rewarded videos over the whole game
inline constexpr const char* FeatQuest_6_CHARACTER_UNLOCK = "FeatQuest_6_CHARACTER_UNLOCK";
inline constexpr const char* FeatQuest_6_char_Unlock_Value = "FeatQuest_6_char_Unlock_Value";

// ---- market ----
inline constexpr const char* Check_Reset_Maket_Per_Day = "Check_Reset_Maket_Per_Day";
inline constexpr const char* Number_Reset_Maket_Per_Day = "Number_Reset_Maket_Per_Day";
inline std::string market_bought_key(int m) { return detail::join("Check_Buy_Maket_Yet_", m); }
inline std::string market_item_key(int m) { return detail::join("Random_Mathang_", m); }
inline std::string market_price_key(int m) { return detail::join("Random_Price_Value_", m); }

// ---- the fight's on-screen controls as the player arranged them ----
// Control c, 1 to kFightControls (in core/control_layout.h's order): its shift from the place
// the fight layout gives it, in reference pixels (x right, y up), its size in percent more or
// less than the layout's, and its transparency in percent. All 0: the layout's own.
inline constexpr int kFightControls = 11;
inline std::string control_x_key(int c) { return detail::join("CONTROL_", c, "_X"); }
inline std::string control_y_key(int c) { return detail::join("CONTROL_", c, "_Y"); }
inline std::string control_size_key(int c) { return detail::join("CONTROL_", c, "_SIZE"); }
inline std::string control_fade_key(int c) { return detail::join("CONTROL_", c, "_FADE"); }
inline constexpr const char* CONTROL_FLOATING_STICK = "CONTROL_FLOATING_STICK";
inline constexpr const char* VIBRATION_OFF = "VIBRATION_OFF";

// ---- keys the first run leaves unwritten (they read 0 or "" until their owner writes) ----
inline constexpr const char* Daily_VIDEOADS_PLAYGAME = "Daily_VIDEOADS_PLAYGAME";
inline constexpr const char* Daily_VIDEOADS_MENU = "Daily_VIDEOADS_MENU";
inline constexpr const char* MUTE_MUSIC = "MUTE_MUSIC";
inline constexpr const char* SOUND_MUSIC = "SOUND_MUSIC";
inline constexpr const char* SET_FIRST_SAVE_TIMES_MENU = "SET_FIRST_SAVE_TIMES_MENU";
// Strings holding a date as the decimal text of its signed 64-bit binary form.
inline constexpr const char* DATE_SPIN_PER_DAY = "DATE_SPIN_PER_DAY";
inline constexpr const char* DATE_UNLOCK_GIF_PER_DAY = "DATE_UNLOCK_GIF_PER_DAY";
inline constexpr const char* LOGIN_GAME_TIME = "LOGIN_GAME_TIME";
// Strings written "0" once by the daily timers' first start.
inline constexpr const char* TORNAMENT_TIME = "TORNAMENT_TIME";
inline std::string save_time_key(int i) { return detail::join("SAVE_TIME_", i); }  // 1 to 4
inline constexpr const char* Daily_TOURNAMENT = "Daily_TOURNAMENT";
inline constexpr const char* Daily_CHALLENGE = "Daily_CHALLENGE";

// ---- the catalogue: every key with its kind, its first-run value and its meaning ----
// The one place a key's meaning is written down. The first run writes its values from here,
// and `aura-clash-sim store keys` shows it to whoever looks into a save.

enum class Kind { Integer, Text };

// Which step of the first run writes a key.
enum class FirstRun {
  Never,       // reads 0 or "" until the feature that owns it writes it
  Stage1,
  Stage2,
  HeroStages,  // per hero: stage 1 for heroes 1 to kStage1Heroes, stage 2 for the others
};

struct CatalogueEntry {
  // A single key (number_of is null) or a family of keys, one for each number from `first`
  // to `last`, shown with <letter> in place of the number.
  const char* name = nullptr;
  std::string (*number_of)(int) = nullptr;
  char letter = 0;
  int first = 0, last = 0;
  Kind kind = Kind::Integer;
  FirstRun first_run = FirstRun::Never;
  int32_t value = 0;                       // the first-run value
  int32_t (*value_of)(int) = nullptr;      // or, when it differs by number, this
  const char* meaning = "";
  // The values the game can reach, for an integer key: a saved value outside them is brought
  // to the nearest end when the save is read, and that is what the next save writes. Where the
  // content or a mode sets the top (the highest hero level, a ladder's length), set_most()
  // gives it at start.
  int32_t least = INT32_MIN, most = INT32_MAX;
  // For a text key: whether a saved text is one the game can read (null: any text is), and
  // what the key reads in place of one it cannot.
  bool (*readable_text)(std::string_view) = nullptr;
  const char* text_default = "";

  bool numbered() const { return number_of != nullptr; }
  std::string key(int n) const { return numbered() ? number_of(n) : std::string(name); }
  // "NV_<n>_SHAIYAN_LEVEL"; the single key's name as it is.
  std::string pattern() const;
  // The first run's stage (1 or 2) that writes key number n; 0 when none does.
  int stage(int n) const;
  int32_t first_value(int n) const { return value_of ? value_of(n) : value; }
};

std::span<const CatalogueEntry> catalogue();

struct Range {
  int32_t least = INT32_MIN, most = INT32_MAX;
  int32_t clamp(int32_t v) const { return v < least ? least : v > most ? most : v; }
};
// What key number n of `e` may hold: the catalogue's own range, its top lowered by set_most().
Range range_of(const CatalogueEntry& e, int n);
// The top of the keys of `e` that a higher layer knows (the content's caps, a mode's ladder),
// given once at start before the save is read; `most_of(n)` for key number n (0 for a single
// key). It never raises the catalogue's own top.
void set_most(const CatalogueEntry& e, std::function<int32_t(int)> most_of);
// What a key reads when it holds nothing usable: 0 or "" (the store's rule for a missing
// key), brought into the key's range.
int32_t default_int(const CatalogueEntry& e, int n);

// The entry a key belongs to, with its number in `n` (0 for a single key); null when the
// game has no such key.
const CatalogueEntry* find_in_catalogue(std::string_view key, int* n = nullptr);

}  // namespace save_keys
