#include "core/save_game.h"

#include "core/save_keys.h"

using namespace save_keys;

namespace {

// Heroes 1 to this one are written by stage 1; the rest, added later, by stage 2.
constexpr int kStage1Heroes = 10;

void write_hero(ac::Store& s, int n) {
  s.SetInt(nv_key(n, SHAIYAN_LEVEL), Save_Game::first_run_shaiyan_level(n));
  s.SetInt(nv_key(n, CHARACTER_LEVEL), 1);
  s.SetInt(nv_key(n, UPGRADES_LEVEL), 0);
  s.SetInt(nv_key(n, EXP), 0);
  s.SetInt(nv_key(n, TOTAL_STATS_LEVEL), Save_Game::first_run_total_stats_level(n));
  s.SetInt(nv_key(n, TOTAL_MANH_HERO), 0);
}

void stage_1(ac::Store& s) {
  // Resources: quests, market, currencies.
  for (const char* key : kQuestKeys) s.SetInt(key, 0);
  s.SetInt(Check_Reset_Maket_Per_Day, 0);
  s.SetInt(Number_Reset_Maket_Per_Day, 0);
  for (int m = 1; m <= kMarketSlots; ++m) {
    s.SetInt(market_bought_key(m), 0);
    s.SetInt(market_item_key(m), 0);
    s.SetInt(market_price_key(m), 0);
  }
  s.SetInt(TOTAL_VANG, 10000);
  s.SetInt(TOTAL_NGOC, 100);
  s.SetInt(TOTAL_BIRONG, 0);
  s.SetInt(TOTAL_TRIEUHOI, 1);

  // The first heroes; the later ones belong to stage 2.
  s.SetInt(SOLO_PLAYER_CHOOSE, 0);
  s.SetInt(Total_Wish_Level, 0);
  for (int n = 1; n <= kStage1Heroes; ++n) write_hero(s, n);

  // Story mode.
  s.SetInt(New_LEVELS_STORY_CLASSIC_MODE, 1);
  s.SetInt(Total_STARS_CLASSIC_MODE, 0);
  for (int level = 1; level <= kStoryLevels; ++level) s.SetInt(story_stars_key(level), 0);
  for (int k = 1; k <= kRewardBoxes; ++k) {
    s.SetInt(story_normal_box_key(k), 0);
    s.SetInt(story_elite_box_key(k), 0);
  }

  // Challenge mode: progress of every hero's ladder.
  for (int n = 1; n <= kHeroCount; ++n) {
    s.SetInt(challenge_progress_key(n), 0);
    s.SetInt(challenge_boss_loaded_key(n), 0);
  }
  for (int k = 1; k <= kRewardBoxes; ++k) {
    s.SetInt(challenge_normal_box_key(k), 0);
    s.SetInt(challenge_elite_box_key(k), 0);
  }

  // 3Vs3 mode.
  for (int slot = 1; slot <= kTeamSlots; ++slot) s.SetInt(team_slot_key(slot), 0);
  for (int planet = 1; planet <= kTeamPlanetKeys; ++planet) s.SetInt(team_planet_level_key(planet), 0);
  for (int k = 1; k <= kRewardBoxes; ++k) {
    s.SetInt(team_normal_box_key(k), 0);
    s.SetInt(team_elite_box_key(k), 0);
  }

  s.SetInt(FIRST_SAVE_GAME, 1);
}

void stage_2(ac::Store& s) {
  for (int n = kStage1Heroes + 1; n <= kHeroCount; ++n) write_hero(s, n);
  s.SetInt(S2_SAVE_GAME, 1);
}

}  // namespace

int32_t Save_Game::first_run_shaiyan_level(int n) {
  // Heroes 5 to 10 start locked and are unlocked by play.
  return (n >= 5 && n <= 10) ? 0 : 1;
}

int32_t Save_Game::first_run_total_stats_level(int n) {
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

void Save_Game::First_Save_Game(ac::Store& store) {
  // Both markers are read before either stage runs, so stage 2 follows what the save held.
  const int32_t first = store.GetInt(FIRST_SAVE_GAME);
  const int32_t second = store.GetInt(S2_SAVE_GAME);
  if (first <= 0) stage_1(store);
  if (second <= 0) stage_2(store);
}
