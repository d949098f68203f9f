/*
 * Describes the saved keys in one constant table: name or numbered family, kind, range, and the
 * stage and value of the first-run write. Small builders make the rows, and wrappers such as
 * counted() and dated() return an adjusted copy, so a row reads from the inside out. The lookups
 * at the end answer from that table. Ceilings set while the program runs are kept beside it, keyed
 * by a row's address, and range_of() combines the two, so reading a control's place and repairing
 * a save keep to the same limits.
 */
#include "core/save_keys.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/clock.h"

namespace save_keys {

namespace {

// Heroes 5 to 10 start locked and are unlocked by play.
int32_t first_shaiyan_level(int n) { return (n >= 5 && n <= 10) ? 0 : 1; }

// Heroes 1 to 4 and 11 to 13 take the default of 50; only 5 to 10 start higher, from 70 for hero 5
// to 150 for heroes 8 to 10.
int32_t first_total_stats_level(int n) {
  switch (n) {
    case 5: return 70;
    case 6: return 80;
    case 7: return 100;
    case 8:
    case 9:
    case 10: return 150;
    default: return 50;
  }
}

// Makes a row for one key with a fixed name. The kind is not set here, so it stays as
// CatalogueEntry starts it; a text key needs unwritten() or an explicit kind.
constexpr CatalogueEntry single(const char* name, FirstRun run, int32_t value, const char* meaning) {
  CatalogueEntry e;
  e.name = name;
  e.first_run = run;
  e.value = value;
  e.meaning = meaning;
  return e;
}

// A key the first run leaves alone.
constexpr CatalogueEntry unwritten(const char* name, Kind kind, const char* meaning) {
  // No stage or value is set, so those stay as CatalogueEntry starts them. The kind is a parameter
  // because some of these keys hold text.
  CatalogueEntry e;
  e.name = name;
  e.kind = kind;
  e.meaning = meaning;
  return e;
}

// Makes one row for a run of keys that differ only in a number. first and last are both included,
// and number_of turns a number into the full key. The letter plays no part in the key; pattern()
// shows it in place of the number. number_of is a plain function pointer, which a lambda without
// captures converts to, so the row can be a compile-time constant.
constexpr CatalogueEntry family(std::string (*number_of)(int), char letter, int first, int last, FirstRun run,
                                int32_t value, const char* meaning) {
  CatalogueEntry e;
  e.number_of = number_of;
  e.letter = letter;
  e.first = first;
  e.last = last;
  e.first_run = run;
  e.value = value;
  e.meaning = meaning;
  return e;
}

// A family over all heroes. Rows whose first value differs from hero to hero pass a function of
// the hero number; the others pass nullptr with a constant, such as 1 for the hero level.
constexpr CatalogueEntry hero(std::string (*number_of)(int), int32_t value, int32_t (*value_of)(int),
                              const char* meaning) {
  // HeroStages lets a single row span both first-run stages; stage() decides for each hero number.
  CatalogueEntry e = family(number_of, 'n', 1, kHeroCount, FirstRun::HeroStages, value, meaning);
  e.value_of = value_of;
  return e;
}

constexpr FirstRun S1 = FirstRun::Stage1;

// Works on a copy and replaces both bounds, so with nested calls the outermost one decides.
// Leaving out most means no upper limit beyond the integer's own.
constexpr CatalogueEntry within(CatalogueEntry e, int32_t least, int32_t most = INT32_MAX) {
  e.least = least;
  e.most = most;
  return e;
}
// Amounts, counts and levels that only grow from 0.
constexpr CatalogueEntry counted(CatalogueEntry e) { return within(e, 0); }

// A date saved as the decimal text of its 64-bit binary form; one that holds no date reads
// "0", 0001-01-01, as the daily timers' first start writes.
constexpr CatalogueEntry dated(CatalogueEntry e) {
  // The repair of a save runs this check on stored text and puts text_default in place of text
  // that fails it.
  e.readable_text = &ac::is_date_text;
  e.text_default = "0";
  return e;
}

// Rows are found by their address as well as by key, so code that keeps a reference must refer to
// the row in this array, not to a copy. A new numbered row must give the exact span of its
// numbers, since both the first run and the lookup walk from first to last.
constexpr CatalogueEntry kCatalogue[] = {
    // First-run stage markers.
    single(FIRST_SAVE_GAME, S1, 1, "1 once the first run wrote everything but heroes 11 to 13; 0 or less: not yet"),
    single(S2_SAVE_GAME, FirstRun::Stage2, 1, "1 once the first run added heroes 11 to 13; 0 or less: not yet"),

    // Currencies.
    counted(single(TOTAL_VANG, S1, 10000, "gold")),
    counted(single(TOTAL_NGOC, S1, 100, "gems")),
    counted(single(TOTAL_BIRONG, S1, 0, "balls")),
    counted(single(TOTAL_TRIEUHOI, S1, 1, "summon tickets")),

    // Heroes.
    within(single(SOLO_PLAYER_CHOOSE, S1, 0, "index (0 to 12) of the hero chosen on the hero screen; it fights story and training"), 0, kHeroCount - 1),
    counted(single(Total_Wish_Level, S1, 0, "wish level, shared by all heroes")),
    counted(hero([](int n) { return nv_key(n, SHAIYAN_LEVEL); }, 0, first_shaiyan_level, "awakening level of hero n; the hero is owned when it is above 0")),
    within(hero([](int n) { return nv_key(n, CHARACTER_LEVEL); }, 1, nullptr, "hero level of hero n"), 1, kMaxHeroLevel),
    counted(hero([](int n) { return nv_key(n, UPGRADES_LEVEL); }, 0, nullptr, "upgrade level of hero n")),
    counted(hero([](int n) { return nv_key(n, EXP); }, 0, nullptr, "experience of hero n gathered towards its next hero level")),
    within(hero([](int n) { return nv_key(n, TOTAL_STATS_LEVEL); }, 0, first_total_stats_level, "stats level of hero n: its base strength"), 0, kMaxStatsLevel),
    counted(hero([](int n) { return nv_key(n, TOTAL_MANH_HERO); }, 0, nullptr, "fragments of hero n owned")),

    // Story mode.
    within(single(New_LEVELS_STORY_CLASSIC_MODE, S1, 1, "the first story level not yet won; the levels below it are won"), 1, kStoryLevels + 1),
    counted(single(Total_STARS_CLASSIC_MODE, S1, 0, "stars gathered over all story levels")),
    within(family(story_stars_key, 'L', 1, kStoryLevels, S1, 0,
                  "stars of story level L: 0 not won, 1 win, 2 win and time, 3 win and health, 4 all three"),
           0, 4),
    family(story_normal_box_key, 'k', 1, kRewardBoxes, S1, 0, "normal box k of the story reward track claimed"),
    family(story_elite_box_key, 'k', 1, kRewardBoxes, S1, 0, "elite box k of the story reward track claimed"),

    // Challenge mode.
    counted(family(challenge_progress_key, 'n', 1, kHeroCount, S1, 0, "challenge stages won with hero n")),
    family(challenge_boss_loaded_key, 'n', 1, kHeroCount, S1, 0,
           "1 once the challenge screen has set up hero n's current opponent; a won challenge sets it back to 0"),
    family(challenge_normal_box_key, 'k', 1, kRewardBoxes, S1, 0, "normal box k of the challenge reward track claimed"),
    family(challenge_elite_box_key, 'k', 1, kRewardBoxes, S1, 0, "elite box k of the challenge reward track claimed"),

    // 3Vs3 mode.
    within(family(team_slot_key, 's', 1, kTeamSlots, S1, 0, "hero number (1 to 13) placed in 3Vs3 squad slot s; 0: empty"),
           0, kHeroCount),
    counted(family(team_planet_level_key, 'p', 1, kTeamPlanetKeys, S1, 0,
                   "levels won on 3Vs3 planet p; planets 1 to 4 are played")),
    family(team_normal_box_key, 'k', 1, kRewardBoxes, S1, 0, "normal box k of the 3Vs3 reward track claimed"),
    family(team_elite_box_key, 'k', 1, kRewardBoxes, S1, 0, "elite box k of the 3Vs3 reward track claimed"),

    // Quests: a daily quest's ..._LEVEL is 1 once claimed, a feat quest's the step reached
    // (0 to 10); ..._Value is the progress. Daily ones are cleared at the daily reset.
    single(Daily_1_COMPLETE_ALL_DAILY_LEVEL, S1, 0, "daily quest \"Complete all daily quests\" claimed"),
    single(Daily_1_Complete_All_Daily_Value, S1, 0, "daily quests 2 to 6 claimed today"),
    single(Daily_2_STORY_2_TIMES_LEVEL, S1, 0, "daily quest \"Story 2 times\" claimed"),
    single(Daily_2_Story_2_Times_Value, S1, 0, "story wins today"),
    single(Daily_3_WIN_CHALLENGE_LEVEL, S1, 0, "daily quest \"Win in Challenge mode once\" claimed"),
    single(Daily_3_Win_Challenge_Value, S1, 0, "challenge wins today"),
    single(Daily_4_DEFEAT_5_ENEMIES_LEVEL, S1, 0, "daily quest \"Defeat 5 enemies\" claimed"),
    single(Daily_4_Defeat_5_Enemis_Value, S1, 0, "fights won today"),
    single(Daily_5_SPIN_2_TIMES_LEVEL, S1, 0, "daily quest \"Spin 2 times\" claimed"),
    single(Daily_5_Spin_2_Times_Value, S1, 0, "lucky spins today"),
    single(Daily_6_WATCH_3_VIDEO_LEVEL, S1, 0, "daily quest \"Watch video 3 times\" claimed"),
    single(Daily_6_Watch_3_Video_Value, S1, 0, "rewarded videos watched today for the daily quest"),
    single(FeatQuest_1_TOTAL_LOGIN_GAME_LEVEL, S1, 0, "step reached in the feat quest of days logged in"),
    single(FeatQuest_1_Total_Login_Game_Value, S1, 0, "days logged in, raised at each daily reset"),
    single(FeatQuest_2_PASS_STORY_MODE_LEVEL, S1, 0, "step reached in the feat quest of story levels passed"),
    single(FeatQuest_3_UPGRADES_WISH_LEVEL, S1, 0, "step reached in the feat quest of the wish level"),
    single(FeatQuest_4_SPIN_LEVEL, S1, 0, "step reached in the feat quest of lucky spins"),
    single(SPIN_VALUE, S1, 0, "lucky spins over the whole game"),
    single(FeatQuest_5_WATCH_VIDEO_LEVEL, S1, 0, "step reached in the feat quest of rewarded videos"),
    single(WATCH_VALUE, S1, 0, "rewarded videos watched over the whole game"),
    single(FeatQuest_6_CHARACTER_UNLOCK, S1, 0, "step reached in the feat quest of heroes unlocked"),
    single(FeatQuest_6_char_Unlock_Value, S1, 0, "heroes unlocked"),

    // Market.
    single(Check_Reset_Maket_Per_Day, S1, 0, "1 while the nine market slots are valid; 0: the next opening draws new ones"),
    single(Number_Reset_Maket_Per_Day, S1, 0, "market redraws bought today, 0 to 5"),
    family(market_bought_key, 'm', 1, kMarketSlots, S1, 0, "1 once market slot m was bought since it was drawn"),
    family(market_item_key, 'm', 1, kMarketSlots, S1, 0, "kind of good in market slot m, 1 to 16"),
    family(market_price_key, 'm', 1, kMarketSlots, S1, 0, "price roll of market slot m, 0 to 99"),

    // Written later by the features that own them.
    unwritten(Daily_VIDEOADS_PLAYGAME, Kind::Integer, "rewarded videos watched today on the fight result screen"),
    unwritten(Daily_VIDEOADS_MENU, Kind::Integer, "rewarded videos watched today in the menu"),
    unwritten(MUTE_MUSIC, Kind::Integer, "1: music muted, 0: music on"),
    unwritten(SOUND_MUSIC, Kind::Integer, "1: sound effects muted, 0: on"),
    unwritten(SET_FIRST_SAVE_TIMES_MENU, Kind::Integer, "1 once the daily timers have stored their first dates"),
    dated(unwritten(DATE_SPIN_PER_DAY, Kind::Text, "when the last lucky spin started, as a 64-bit binary date in decimal")),
    dated(unwritten(DATE_UNLOCK_GIF_PER_DAY, Kind::Text, "the daily-gift anchor, as a 64-bit binary date in decimal")),
    dated(unwritten(LOGIN_GAME_TIME, Kind::Text,
              "local midnight starting the day of the last daily check, as a 64-bit binary date in decimal")),
    dated(unwritten(TORNAMENT_TIME, Kind::Text, "written \"0\" once by the daily timers' first start; nothing reads it")),
    [] {
      // family() has no parameter for the kind, so this row is finished in a lambda called on the
      // spot, which still yields a compile-time constant.
      CatalogueEntry e = family(save_time_key, 'i', 1, 4, FirstRun::Never, 0,
                                "written \"0\" once by the daily timers' first start; nothing reads them");
      // Without this the repair would judge the stored "0" by the wrong kind.
      e.kind = Kind::Text;
      return dated(e);
    }(),
    // The player's arrangement of the fight controls; a size or shift beyond these, or one
    // that would put a control off the screen, is also held back when the fight lays it out.
    within(family(control_x_key, 'c', 1, kFightControls, FirstRun::Never, 0,
                  "fight control c's shift right from the layout's place, reference pixels"),
           -1850, 1850),
    within(family(control_y_key, 'c', 1, kFightControls, FirstRun::Never, 0,
                  "fight control c's shift up from the layout's place, reference pixels"),
           -900, 900),
    within(family(control_size_key, 'c', 1, kFightControls, FirstRun::Never, 0,
                  "fight control c's size in percent more (or less) than the layout's, -50 to 100"),
           -50, 100),
    within(family(control_fade_key, 'c', 1, kFightControls, FirstRun::Never, 0,
                  "fight control c's transparency in percent, 0 to 80"),
           0, 80),
    within(unwritten(CONTROL_FLOATING_STICK, Kind::Integer,
                     "1: the joystick appears where the thumb lands in the left half, 0: it stays put"),
           0, 1),
    within(unwritten(VIBRATION_OFF, Kind::Integer, "1: no vibration on heavy hits and deaths, 0: vibrate"), 0, 1),
    unwritten(Daily_TOURNAMENT, Kind::Integer, "cleared by the daily reset; nothing sets another value"),
    unwritten(Daily_CHALLENGE, Kind::Integer, "cleared by the daily reset; nothing sets another value"),
};

}  // namespace

// Gives the readable form of a key. number_of accepts only an integer, so a real key is built with
// a marker number, which is then swapped for the letter: a key ending in _987654321 with letter n
// ends in _<n>.
std::string CatalogueEntry::pattern() const {
  if (!numbered()) return name;
  // A number no key holds otherwise marks where the number goes.
  const std::string marker = "987654321";
  std::string key = number_of(std::stoi(marker));
  // This relies on number_of writing the number in plain decimal digits; if the marker were not
  // found, replace() would throw.
  key.replace(key.rfind(marker), marker.size(), std::string("<") + letter + ">");
  return key;
}

// The number matters only for HeroStages: hero 10 belongs to stage 1 and hero 11 to stage 2. The 0
// for Never matches neither stage in the first run, so such keys are passed over.
int CatalogueEntry::stage(int n) const {
  switch (first_run) {
    case FirstRun::Never: return 0;
    case FirstRun::Stage1: return 1;
    case FirstRun::Stage2: return 2;
    case FirstRun::HeroStages: return n <= kStage1Heroes ? 1 : 2;
  }
  // Reached only if first_run holds none of the listed values. With no default case, compilers can
  // warn when a new one is added and not handled.
  return 0;
}

// The span points into the constant table, so it and the addresses of its rows stay valid for the
// whole run.
std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

namespace {
// Created on first use, so a ceiling can be set even while other files are still initialising.
std::map<const CatalogueEntry*, std::function<int32_t(int)>>& tops() {
  static std::map<const CatalogueEntry*, std::function<int32_t(int)>> t;
  return t;
}
}  // namespace

// The row's address is the key: pass the entry obtained from catalogue() or find_in_catalogue(),
// as a copy would never be matched. Setting a ceiling again for the same row replaces the earlier
// one. The function must not be empty, because range_of() calls it unchecked.
void set_most(const CatalogueEntry& e, std::function<int32_t(int)> most_of) { tops()[&e] = std::move(most_of); }

// The function set for a row runs on every call, so a ceiling that depends on changing data is up
// to date. It receives n as given, which is 0 for a key without a number.
Range range_of(const CatalogueEntry& e, int n) {
  Range r{e.least, e.most};
  // A ceiling can narrow the table's range but not widen it, and never drops below least. For a
  // row from 0 with no upper limit, 20 gives 0 to 20 and -5 gives 0 to 0.
  if (auto it = tops().find(&e); it != tops().end()) r.most = std::max(r.least, std::min(r.most, it->second(n)));
  return r;
}

// The value nearest 0 that the range allows: 1 for the first story level not yet won, 0 for a
// control's size between -50 and 100. It is not the first-run value: gold starts at 10000, but its
// default is 0.
int32_t default_int(const CatalogueEntry& e, int n) { return range_of(e, n).clamp(0); }

// Finds the row a stored key belongs to, and its number if the caller wants it; n may be null.
// Each candidate key of a family is built and compared, so the cost grows with the table. On a
// miss the result is nullptr and n is left untouched.
const CatalogueEntry* find_in_catalogue(std::string_view key, int* n) {
  for (const CatalogueEntry& e : kCatalogue) {
    if (!e.numbered()) {
      // key is a string_view, so this compares the characters, not the pointers.
      if (key == e.name) {
        if (n) *n = 0;
        return &e;
      }
      continue;
    }
    // Comparing whole built keys avoids parsing the number out of the text. A number outside first
    // to last is therefore not found, even if the rest of the key fits.
    for (int i = e.first; i <= e.last; ++i)
      if (key == e.key(i)) {
        if (n) *n = i;
        return &e;
      }
  }
  return nullptr;
}

}  // namespace save_keys
