// The soak: hundreds of whole story fights played headless by the scripted players, over seeds,
// levels 1-150, all thirteen heroes (first-run and grown as the story grows them) and both the
// beginner and the good bot. Each fight must end, with a winner or at the time limit; no action
// may hang (a fighter held in one action, or the fight held by a cinematic skill, for more than
// 20 s of fight time); no position may be NaN and no fighter may leave the arena.
//
// The fights are split into shards so that ctest runs them side by side. Each is cut at two
// minutes of fight time, which every sound action ends well within.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight/fight_bot.h"
#include "fight/fighter_core.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "fight/solo_fight.h"
#include "modes/challenge_rules.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "modes/team_ladder.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

constexpr int kFights = 312;
constexpr int kShards = 8;
constexpr double kFightSeconds = 120;
constexpr double kHangSeconds = 20;

// A hero as the story grows it, by the content README's tables: a player who clears each
// level once, and one who plays each level twice. Hero level, upgrades, stats level and the
// awakening form owned, from the row of the highest story level reached.
struct Growth {
  int story_level, hero_level, upgrades, stats_level, form;
};
constexpr Growth kOnce[] = {
    {10, 7, 16, 148, 1},  {25, 16, 36, 342, 2},   {45, 28, 62, 714, 3},    {50, 30, 69, 837, 4},
    {70, 41, 94, 1357, 4}, {100, 56, 133, 2418, 5}, {130, 70, 171, 3744, 6}, {150, 78, 196, 4774, 7},
};
constexpr Growth kTwice[] = {
    {10, 11, 21, 189, 1}, {50, 45, 86, 1177, 4}, {100, 79, 165, 3515, 7}, {150, 101, 200, 4950, 7}};

enum class Grown { kFirstRun, kOnce, kTwice };

struct Fight {
  int level, hero;
  Grown grown;
  std::string bot;
  uint64_t seed;
};

Fight fight_number(int i) {
  Fight f;
  f.level = 1 + i * 149 / (kFights - 1);  // 1 to 150
  f.hero = (i * 5) % save_keys::kHeroCount;
  f.bot = i % 2 == 0 ? "beginner" : "good";
  f.grown = static_cast<Grown>((i / 2) % 3);
  f.seed = 7000 + static_cast<uint64_t>(i);
  return f;
}

template <size_t N>
void grow(int hero, int level, const Growth (&table)[N]) {
  const Growth* g = nullptr;
  for (const Growth& row : table)
    if (row.story_level <= level) g = &row;
  if (!g) return;
  const int n = hero + 1;
  ac::store().SetInt(save_keys::nv_key(n, save_keys::CHARACTER_LEVEL), g->hero_level);
  ac::store().SetInt(save_keys::nv_key(n, save_keys::UPGRADES_LEVEL), g->upgrades);
  ac::store().SetInt(save_keys::nv_key(n, save_keys::TOTAL_STATS_LEVEL), g->stats_level);
  ac::store().SetInt(save_keys::nv_key(n, save_keys::SHAIYAN_LEVEL), std::min(g->form, fight::hero_max_level(hero)));
}

std::string shown(const Fight& f) {
  char b[200];
  std::snprintf(b, sizeof b, "aura-clash-sim fight --mode story --level %d --hero %d --bot %s --seed %llu%s", f.level,
                f.hero, f.bot.c_str(), static_cast<unsigned long long>(f.seed),
                f.grown == Grown::kOnce ? " (hero grown by one clear)" : f.grown == Grown::kTwice ? " (hero grown by two)" : "");
  return b;
}

void check_fighter(const char* who, const fight::FighterTrack& t) {
  EXPECT_TRUE(t.position_finite) << who << " position is not a number";
  EXPECT_LE(t.max_abs_x, fight::kFlyArenaX + 1e-3f) << who << " left the arena sideways";
  EXPECT_LE(t.max_abs_y, fight::kFlyArenaY + 1e-3f) << who << " left the arena up or down";
  EXPECT_LT(t.longest_action, kHangSeconds) << who << " held in " << t.longest_action_state;
  EXPECT_LT(t.longest_skill_hold, kHangSeconds) << who << "'s cinematic skill held the fight";
}

class Soak : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ac::log().set_level(spdlog::level::warn); }
};

TEST_P(Soak, EveryFightEndsAndNothingHangs) {
  int results = 0, winners[2] = {0, 0}, skills[2] = {0, 0};
  for (int i = GetParam(); i < kFights; i += kShards) {
    const Fight f = fight_number(i);
    SCOPED_TRACE(shown(f));
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
    if (f.grown == Grown::kOnce) grow(f.hero, f.level, kOnce);
    if (f.grown == Grown::kTwice) grow(f.hero, f.level, kTwice);
    ac::Engine e(f.seed);
    modes::prepare_solo_fight(e, {game_mode::kStory, f.level, f.hero});
    e.load_screen("Play_Game");
    auto bot = fight::make_bot(f.bot, f.seed);
    ASSERT_NE(bot, nullptr);
    // The frames bound the run far beyond the clock, so that a fight whose clock stops is seen,
    // not waited on.
    fight::SoloFightRun run(e, *bot, {static_cast<long long>(60 * (kFightSeconds + 120)), kFightSeconds});
    run.run();
    const fight::FightOutcome& o = run.outcome();
    const GameController* gc = e.find_with_tag("GameController")->get<GameController>();
    for (int k = 0; k < 3; ++k) {
      skills[0] += gc->player->skills_used[size_t(k)];
      skills[1] += gc->boss->skills_used[size_t(k)];
    }
    ASSERT_TRUE(o.end == fight::FightEnd::Result || o.end == fight::FightEnd::TimeLimit)
        << "ended by " << fight::end_name(o.end) << " after " << o.frames << " frames, clock " << o.fight_time;
    if (o.end == fight::FightEnd::Result) {
      EXPECT_NE(o.winner, "none") << "a result with nobody down";
      ++results;
      ++winners[o.winner == "player" ? 0 : 1];
    } else {
      EXPECT_EQ(o.winner, "none");
      EXPECT_GE(o.fight_time, kFightSeconds);
    }
    check_fighter("the hero", o.player);
    check_fighter("the opponent", o.opponent);
  }
  std::printf("shard %d: %d results (%d won, %d lost); skills cast: hero %d, opponent %d\n", GetParam(), results,
              winners[0], winners[1], skills[0], skills[1]);
}

// Every mode: training, story, challenge and 3Vs3 fights over heroes, levels, ladders, planets,
// seeds and both bots. 200 fights here; AURA_SOAK_FIGHTS asks for more (scripts/soak.sh runs
// 1000 and sums the shards' lines up).
constexpr int kModeShards = 4;

int mode_soak_fights() {
  const char* v = std::getenv("AURA_SOAK_FIGHTS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 200;
}

struct ModeFight {
  modes::SoloFight fight;
  std::string bot;
  uint64_t seed;
};

ModeFight mode_fight(int i) {
  ModeFight m;
  modes::SoloFight& f = m.fight;
  f.mode = std::array{game_mode::kTraining, game_mode::kStory, game_mode::kChallenge, game_mode::k3Vs3}[size_t(i % 4)];
  f.hero = (i * 7 + i / 52) % save_keys::kHeroCount;
  f.level = f.mode == game_mode::k3Vs3 ? 1 + (i * 13) % modes::kTeamLevels : 1 + (i * 37) % modes::kStoryLevels;
  f.stage = 1 + (i * 11) % modes::kChallengers;
  f.planet = 1 + (i / 4) % modes::kTeamPlanets;
  f.team = {f.hero, (f.hero + 4) % save_keys::kHeroCount, (f.hero + 9) % save_keys::kHeroCount};
  m.bot = (i / 4) % 2 == 0 ? "beginner" : "good";
  m.seed = 90000 + static_cast<uint64_t>(i);
  return m;
}

// Fights the long soak once found stuck, played in every soak beside the generated ones.
ModeFight found_team_fight(int planet, int level, std::array<int, 3> team, const char* bot, uint64_t seed) {
  ModeFight m;
  m.fight.mode = game_mode::k3Vs3;
  m.fight.planet = planet;
  m.fight.level = level;
  m.fight.team = team;
  m.bot = bot;
  m.seed = seed;
  return m;
}

std::vector<ModeFight> found_fights() {
  return {
      // Charge pressed again while charging, then skill 2: the charge's pending trigger took the
      // skill's animation back into the charge and the hero stood charging to the time limit.
      found_team_fight(4, 21, {5, 9, 1}, "good", 90060),
  };
}

std::string shown(const ModeFight& m) {
  const modes::SoloFight& f = m.fight;
  const std::string tail = " --bot " + m.bot + " --seed " + std::to_string(m.seed);
  switch (f.mode) {
    case game_mode::kStory:
      return "aura-clash-sim fight --mode story --level " + std::to_string(f.level) + " --hero " + std::to_string(f.hero) + tail;
    case game_mode::kChallenge:
      return "aura-clash-sim fight --mode challenge --stage " + std::to_string(f.stage) + " --hero " + std::to_string(f.hero) + tail;
    case game_mode::k3Vs3:
      return "aura-clash-sim fight --mode team --planet " + std::to_string(f.planet) + " --level " + std::to_string(f.level) +
             " --team " + std::to_string(f.team[0]) + "," + std::to_string(f.team[1]) + "," + std::to_string(f.team[2]) + tail;
    default:
      return "aura-clash-sim fight --mode training --hero " + std::to_string(f.hero) + tail;
  }
}

class ModeSoak : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ac::log().set_level(spdlog::level::warn); }
};

TEST_P(ModeSoak, EveryFightOfEveryModeEndsAndNothingHangs) {
  int fights = 0, results = 0, won = 0, time_limits = 0, training_falls = 0;
  std::vector<ModeFight> shard;
  for (int i = GetParam(); i < mode_soak_fights(); i += kModeShards) shard.push_back(mode_fight(i));
  const std::vector<ModeFight> found = found_fights();
  for (size_t i = static_cast<size_t>(GetParam()); i < found.size(); i += kModeShards) shard.push_back(found[i]);
  for (const ModeFight& m : shard) {
    SCOPED_TRACE(shown(m));
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
    ac::Engine e(m.seed);
    modes::prepare_solo_fight(e, m.fight);
    e.load_screen(fight::fight_screen_of(m.fight.mode));
    auto bot = fight::make_bot(m.bot, m.seed);
    ASSERT_NE(bot, nullptr);
    fight::SoloFightRun run(e, *bot, {static_cast<long long>(60 * (kFightSeconds + 120)), kFightSeconds});
    run.run();
    const fight::FightOutcome& o = run.outcome();
    ++fights;
    if (m.fight.mode == game_mode::kTraining && o.end == fight::FightEnd::Stalled) {
      // A fallen hero ends a training fight without a result; the opponent there never falls.
      EXPECT_EQ(o.winner, "opponent") << "a training fight stopped with the hero standing";
      ++training_falls;
    } else if (o.end == fight::FightEnd::Result) {
      EXPECT_NE(o.winner, "none") << "a result with nobody down";
      ++results;
      won += o.winner == "player";
    } else {
      ASSERT_EQ(o.end, fight::FightEnd::TimeLimit)
          << "ended by " << fight::end_name(o.end) << " after " << o.frames << " frames, clock " << o.fight_time;
      EXPECT_GE(o.fight_time, kFightSeconds);
      ++time_limits;
    }
    check_fighter("the hero", o.player);
    check_fighter("the opponent", o.opponent);
  }
  std::printf("mode soak shard %d: %d fights, %d results (%d won), %d at the time limit, %d training falls\n", GetParam(),
              fights, results, won, time_limits, training_falls);
}

INSTANTIATE_TEST_SUITE_P(Shards, ModeSoak, ::testing::Range(0, kModeShards),
                         [](const ::testing::TestParamInfo<int>& p) { return "shard_" + std::to_string(p.param); });

// What the soak found, each shown in the frames that make it.
class SoakFinding : public ::testing::Test {
 protected:
  std::unique_ptr<ac::Engine> e;
  GameController* gc = nullptr;

  void SetUp() override {
    ac::log().set_level(spdlog::level::warn);
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
  }
  void open(int level, int hero) {
    e = std::make_unique<ac::Engine>(3);
    modes::prepare_solo_fight(*e, {game_mode::kStory, level, hero});
    e->load_screen("Play_Game");
    gc = e->find_with_tag("GameController")->get<GameController>();
    e->run_frames(378);  // the countdown
    ASSERT_FALSE(gc->isLost_Win);
  }
  std::string state_of(const ac::Component& c) const { return c.object().get<ac::Animator>()->current_state(); }
  // Steps until the result shows or `seconds` of frames pass; the frames it took.
  int until_result(float seconds) {
    int n = 0;
    while (gc->result_Text.empty() && n < int(seconds * 60)) {
      e->step();
      ++n;
    }
    return n;
  }
};

// The charge's release ends an action and asks for "Idle"; skill 2 pressed in that frame used to
// be cut off by it at once, and the fight waited on the unfinished skill for good.
TEST_F(SoakFinding, Skill2PressedAsTheChargeIsReleasedPlaysAndFreesTheFight) {
  open(7, 6);
  PlayerController& pc = *gc->player;
  pc.object().position = {-30, -2, 0};
  gc->boss->object().position = {30, -2, 0};
  pc.p_Current_Power_Enegi = 300;
  ASSERT_TRUE(ac::press_button(*e, "Player_Power_Up_Start"));
  e->run_frames(5);
  ASSERT_TRUE(ac::find_button(*e, "Player_Power_Up_Start")->release());
  ASSERT_TRUE(ac::press_button(*e, "Player_Skill_2"));
  ASSERT_EQ(pc.skills_used[1], 1);
  int skill_frames = 0, frames = 0;
  for (; frames < 20 * 60 && (frames < 2 || gc->is_Player_Skill_Activing); ++frames) {
    e->step();
    skill_frames += state_of(pc) == "Skill_2";
  }
  EXPECT_GT(skill_frames, 30) << "the skill's animation was cut off";
  EXPECT_FALSE(gc->is_Player_Skill_Activing) << "the fight still waits on the skill after " << frames << " frames";
}

// An action asked for in the frame of the killing blow used to take the fallen fighter out of
// its death fall, so the fall never ended and no result came.
TEST_F(SoakFinding, AFighterKilledAsItActsStillFallsAndTheFightEnds) {
  open(3, 0);
  PlayerController& pc = *gc->player;
  Boss_Controller& boss = *gc->boss;
  pc.object().position = {-2, -2, 0};
  boss.object().position = {0, -2, 0};
  // The hero presses attack as a blow takes its last health.
  pc.current_Player_Health = 1;
  ASSERT_TRUE(ac::press_button(*e, "player_Attack_Combo"));
  gc->Add_Hit(&boss.object(), hit_victim::kPlayer, 0, 1, 1, hit_kind::kNormal);
  ASSERT_TRUE(pc.is_Player_Death);
  until_result(15);
  EXPECT_EQ(state_of(pc), "Death");
  EXPECT_EQ(gc->result_Text, "Defeat");

  // The opponent starts its skill 1 as the hero's blow fells it.
  open(3, 0);
  Boss_Controller& b2 = *gc->boss;
  gc->player->object().position = {-2, -2, 0};
  b2.object().position = {0, -2, 0};
  b2.current_Heath_Boss = 1;
  b2.Skill_1();
  gc->Add_Hit(&gc->player->object(), hit_victim::kOpponent, 0, 1, 1, hit_kind::kNormal);
  ASSERT_TRUE(b2.is_Boss_Death);
  until_result(15);
  EXPECT_EQ(state_of(b2), "Death");
  EXPECT_EQ(gc->result_Text, "Victory");
}

// The finishing attack holds the opponent while it runs, so a blow of it that takes the last
// health only decides the fight; the opponent used to stand at 0 for good after it, since only
// the end of a skill let it fall. Both ends of the finisher let it fall: its last hit, and the
// end of its animation when that hit missed.
TEST_F(SoakFinding, AnOpponentFelledByTheFinishingAttackFalls) {
  for (const bool last_hit : {true, false}) {
    SCOPED_TRACE(last_hit ? "by the last hit" : "by an earlier hit");
    open(1, 0);
    PlayerController& pc = *gc->player;
    Boss_Controller& boss = *gc->boss;
    pc.object().position = {-1, -2, 0};
    boss.object().position = {0, -2, 0};
    boss.current_Heath_Boss = 1;
    gc->is_Player_Skill_Activing = true;  // as the finishing attack sets it
    if (last_hit) {
      pc.what_Number_Nomar_Attack = 5;
      pc.number_Attack_Per_Ani = 1;
      pc.check_Last_Attack = 0;
      pc.Check_Nomar_Attack_Per_Hit(5);
    } else {
      gc->Add_Hit(&pc.object(), hit_victim::kOpponent, 2, 5.5f, 5, hit_kind::kNormal);
      ASSERT_EQ(boss.current_Heath_Boss, 0);
      ASSERT_FALSE(boss.is_Boss_Death) << "the fall waits for the finisher's end";
      pc.object().call("_Check_End_Attack_5");
    }
    EXPECT_FALSE(gc->is_Player_Skill_Activing);
    EXPECT_TRUE(boss.is_Boss_Death);
    until_result(15);
    EXPECT_EQ(gc->result_Text, "Victory");
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& p) { return "shard_" + std::to_string(p.param); });

}  // namespace
