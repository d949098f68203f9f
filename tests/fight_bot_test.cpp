// The scripted players: what each does in real story fights, and how the good one answers a
// projectile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/effects/skill_objects.h"
#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr int kCountdownFrames = 378;

bool in_chain(const Boss_Controller& b) {
  const auto* a = b.object().get<ac::Animator>();
  const std::string s = a ? a->current_state() : "";
  return s.rfind("Attack ", 0) == 0 || s.rfind("Big_Atk_", 0) == 0;
}

// What a bot did over a fight, frame by frame.
struct Played {
  int guard_frames = 0;          // the hero held its guard
  int hits_landed = 0;
  int blows_taken = 0;           // frames the hero's health fell
  float travelled = 0;           // how far the hero moved
};

class Bots : public ::testing::Test {
 protected:
  std::unique_ptr<ac::Engine> e;
  std::unique_ptr<fight::FightBot> bot;
  GameController* gc = nullptr;

  void SetUp() override {
    ac::log().set_level(spdlog::level::warn);
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
  }

  // `eased`: the level's opponent with its attack and health eased so both stand for minutes.
  void open_story(int level, int hero, const std::string& bot_name, uint64_t seed, bool eased = false) {
    open_fight(game_mode::kStory, level, hero, bot_name, seed, eased);
  }

  void open_fight(int mode, int level, int hero, const std::string& bot_name, uint64_t seed, bool eased = false) {
    e = std::make_unique<ac::Engine>(seed);
    modes::prepare_solo_fight(*e, {mode, level, hero});
    if (eased) {
      Story_Boss_Controller::story_Boss_Attack = 40;
      Story_Boss_Controller::story_Boss_Hp = 100000000;
    }
    e->load_screen(fight::fight_screen_of(mode));
    gc = e->find_with_tag("GameController")->get<GameController>();
    bot = fight::make_bot(bot_name, seed);
    ASSERT_NE(bot, nullptr);
  }

  Played play(int level, int hero, const std::string& bot_name, uint64_t seed, double seconds, bool eased = false) {
    open_story(level, hero, bot_name, seed, eased);
    fight::SoloFightRun run(*e, *bot, {-1, seconds});
    Played p;
    ac::Vec3 last = gc->player->object().position;
    int health = gc->player->current_Player_Health;
    while (run.step()) {
      PlayerController& pc = *gc->player;
      p.blows_taken += pc.current_Player_Health < health;
      health = pc.current_Player_Health;
      p.guard_frames += pc.is_Player_Defe;
      p.travelled += distance(pc.object().position, last);
      last = pc.object().position;
    }
    p.hits_landed = gc->player->hits_Landed;
    return p;
  }
};

TEST_F(Bots, TheBeginnerMovesAndAttacksButNeverGuards) {
  Played all;
  for (uint64_t seed : {1, 2, 3}) {
    const Played p = play(4, 1, "beginner", seed, 60);
    all.guard_frames += p.guard_frames;
    all.hits_landed += p.hits_landed;
    all.travelled += p.travelled;
    all.blows_taken += p.blows_taken;
  }
  EXPECT_EQ(all.guard_frames, 0);
  EXPECT_GT(all.hits_landed, 20);
  EXPECT_GT(all.travelled, 100);
  EXPECT_GT(all.blows_taken, 3) << "the opponent never hit it: there was nothing to guard against";
}

// A minute against an opponent that cannot fell the hero: with skill 3 unlocked (upgrade level
// 20) the good bot casts skills 2 and 3 as energy and cool-downs allow; the beginner hardly
// ever does.
TEST_F(Bots, TheGoodOneCastsItsSkillsTheBeginnerRarely) {
  ac::store().SetInt(save_keys::nv_key(1, save_keys::UPGRADES_LEVEL), 20);
  int cast[2][3] = {};
  for (int b = 0; b < 2; ++b)
    for (uint64_t seed : {1, 2}) {
      play(10, 0, b == 0 ? "good" : "beginner", seed, 60, true);
      ASSERT_FALSE(gc->player->is_Player_Death);
      for (int k = 0; k < 3; ++k) cast[b][k] += gc->player->skills_used[size_t(k)];
    }
  EXPECT_GT(cast[0][1], 0) << "the good bot never cast skill 2";
  EXPECT_GT(cast[0][2], 0) << "the good bot never cast skill 3";
  EXPECT_LT(cast[1][1] + cast[1][2], cast[0][1] + cast[0][2]);
}

// A training minute: the good bot lets go of a charge the game ended under its finger (a charge
// pressed on the frame a released one ends does not take) instead of holding it for good at
// 202 energy, and so goes on to hit the standing opponent. Seed 1 with the first hero stood
// idle for the rest of the fight after its first skill 2.
TEST_F(Bots, TheGoodOneKeepsFightingInTraining) {
  for (uint64_t seed : {1, 7}) {
    SCOPED_TRACE(seed);
    open_fight(game_mode::kTraining, 0, 0, "good", seed);
    fight::SoloFightRun run(*e, *bot, {-1, 60});
    int charging_frames = 0, longest_stuck = 0, stuck = 0, last_energy = -1;
    while (run.step()) {
      PlayerController& pc = *gc->player;
      charging_frames += pc.is_Player_Saiyan_Power;
      stuck = pc.p_Current_Power_Enegi == last_energy ? stuck + 1 : 0;
      longest_stuck = std::max(longest_stuck, stuck);
      last_energy = pc.p_Current_Power_Enegi;
    }
    EXPECT_GT(charging_frames, 0);
    EXPECT_GT(gc->player->hits_Landed, 10);
    EXPECT_GT(gc->player->skills_used[1], 1) << "one skill 2, then nothing";
    EXPECT_LT(longest_stuck, 60 * 20) << "the energy stood still for " << longest_stuck << " frames";
  }
}

// The opponent starts its chain next to the hero: the good bot raises its guard for the
// blows, the beginner never does.
TEST_F(Bots, TheGoodOneGuardsAgainstTheOpponentsChain) {
  for (const char* name : {"good", "beginner"}) {
    SCOPED_TRACE(name);
    int chain_frames = 0, guarded = 0;
    for (uint64_t seed : {1, 2, 3}) {
      open_story(4, 1, name, seed);
      e->run_frames(kCountdownFrames);
      ASSERT_FALSE(gc->isLost_Win);
      PlayerController& pc = *gc->player;
      Boss_Controller& boss = *gc->boss;
      pc.object().position = {-6, -2, 0};
      boss.object().position = {0, -2, 0};
      // The chain's first blow at once (its decision would defer it 0.2 s).
      boss.is_Begin_State_Boss_Ani = true;
      boss._Set_Boss_Attack_Combo_1();
      for (int i = 0; i < 120; ++i) {
        bot->act(*e);
        e->step();
        if (in_chain(boss)) {
          ++chain_frames;
          guarded += pc.is_Player_Defe;
        }
      }
    }
    ASSERT_GT(chain_frames, 0) << "the opponent's chain never played";
    if (std::string(name) == "good")
      // The first blow may land before the guard is up; most of the chain meets it.
      EXPECT_GT(guarded * 2, chain_frames) << guarded << " of " << chain_frames;
    else
      EXPECT_EQ(guarded, 0);
  }
}

// An opponent projectile flying at the hero: the good bot dashes and takes nothing; a hero
// that stands still is hit.
TEST_F(Bots, TheGoodOneDashesThroughAProjectile) {
  for (const char* name : {"good", "idle"}) {
    SCOPED_TRACE(name);
    open_story(4, 1, name, 5);
    e->run_frames(kCountdownFrames);
    ASSERT_FALSE(gc->isLost_Win);
    PlayerController& pc = *gc->player;
    Boss_Controller& boss = *gc->boss;
    New_Base_Boom* shot = nullptr;
    for (ac::GameObject* o : e->objects())
      if (auto* b = o->get<New_Base_Boom>(); b && b->what_Butllet_Player_Or_Boss == 2) shot = b;
    ASSERT_NE(shot, nullptr) << "the opponent has no projectiles";
    // Far apart, the opponent waiting; the projectile between them, on its way to the hero.
    pc.object().position = {-30, -2, 0};
    boss.object().position = {10, -2, 0};
    boss.time_Wait_Next_State = 100;
    shot->object().position = {-18, -2, 0};
    shot->object().set_active(true);
    shot->Add_Smail_Boom(0, &boss.object(), &pc.object());
    const int health = pc.current_Player_Health;
    bool dashed = false;
    for (int i = 0; i < 30; ++i) {
      bot->act(*e);
      e->step();
      dashed = dashed || pc.isDash_Active;
    }
    if (std::string(name) == "good") {
      EXPECT_TRUE(dashed);
      EXPECT_EQ(pc.current_Player_Health, health);
    } else {
      EXPECT_LT(pc.current_Player_Health, health) << "the projectile misses a hero that stays: the check proves nothing";
    }
  }
}

}  // namespace
