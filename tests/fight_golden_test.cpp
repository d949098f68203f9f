// The golden fight: fixed fights whose outcome is pinned, so that any change that moves the
// rules shows up here, and a check that looks (the camera's shake) never move them.
//
// When a rule change is intended and moves a pin: run this test, check that the change in the
// numbers is the one the rule change means to make (compare
// `aura-clash-sim fight --mode training --hero 0 --frames 3600 --seed 3 --bot chain` before and
// after), then copy the new result line and hash that the failure messages print into the
// table below, saying in the commit why they moved. A pin that moves with a change of looks,
// of drawing or of a bot is a fault: something in the rules is reading a stream that is not
// theirs.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "game/boot.h"
#include "core/static_sinton.h"
#include "fight/fight_bot.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/opponent/opponent_build.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/store.h"
#include "sim_process.h"

namespace {

struct Golden {
  std::string bot;
  int seed;
  int frames;
  std::string result_line;  // what aura-clash-sim fight prints
  uint64_t hash;            // both fighters' state, every frame
};

// hero 0, training, the sim's own fight.
const Golden kGolden[] = {
    {"chain", 3, 3600,
     R"({"bot":"chain","effects_requested":150,"end":"frame_limit","fight_started":true,)"
     R"("fight_time":53.71601867675781,"frames":3600,"hero":0,"hits_landed":150,)"
     R"("longest_action":{"opponent":{"seconds":0.8333333767950535,"state":"Hurt_3"},)"
     R"("player":{"seconds":0.7833333741873503,"state":"Big_Atk_5"}},)"
     R"("longest_skill_hold":{"opponent":0.0,"player":0.5166666936129332},"mode":"training",)"
     R"("opponent_energy":400,"opponent_health":98117648,"opponent_hits_taken":150,)"
     R"("opponent_max_health":98134516,"opponent_skills_used":[0,0,0],"player_energy":100,"player_health":4090,"player_max_health":4090,)"
     R"("player_x":-27.5,"player_y":-2.0,"seed":3,"skills_used":[0,0,0],"state":"Big_Atk_5","winner":"none"})",
     0xcd3ff199c3a008bcULL},
    // Dashes, guards and charges too.
    {"mixed", 3, 3600,
     R"({"bot":"mixed","effects_requested":137,"end":"frame_limit","fight_started":true,)"
     R"("fight_time":53.71601867675781,"frames":3600,"hero":0,"hits_landed":137,)"
     R"("longest_action":{"opponent":{"seconds":1.8833334315568209,"state":"Recover"},)"
     R"("player":{"seconds":0.9833333846181631,"state":"Saiyan_Power_Loop"}},)"
     R"("longest_skill_hold":{"opponent":0.0,"player":0.5166666936129332},"mode":"training",)"
     R"("opponent_energy":400,"opponent_health":98116984,"opponent_hits_taken":137,)"
     R"("opponent_max_health":98134516,"opponent_skills_used":[0,0,0],"player_energy":140,"player_health":4090,"player_max_health":4090,)"
     R"("player_x":2.000000238418579,"player_y":-2.0,"seed":3,"skills_used":[0,0,0],"state":"Big_Atk_2",)"
     R"("winner":"none"})",
     0xe50d7ae2494d98bdULL},
};

// FNV-1a over the exact bits of what it is fed.
struct Hash {
  uint64_t h = 0xcbf29ce484222325ULL;
  void bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 0x100000001b3ULL;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void add(const std::string& s) { bytes(s.data(), s.size()); }
  void add(const ac::Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
};

void add_animator(Hash& h, const ac::GameObject& o) {
  if (auto* a = o.get<ac::Animator>()) {
    h.add(a->current_state());
    h.add(a->state_time());
  }
}

// Positions, meters, the flags of the fight's state machine and the animator of each fighter.
void add_fighters(Hash& h, const PlayerController& p, const Boss_Controller& b) {
  h.add(p.object().position);
  h.add(p.current_Player_Health);
  h.add(p.p_Current_Power_Enegi);
  h.add(p.raw_P_Current_Power_enegi);
  for (bool f : {p.isSkill, p.isAttack_Combo, p.isAttack_NextCombo, p.isAttack_LastCombo, p.isAttack_EndCombo,
                 p.isDash_Active, p.is_Player_Defe, p.is_Player_Saiyan_Power, p.is_Player_Hurt, p.is_Player_Fly_Hurt,
                 p.is_Player_Death})
    h.add(f);
  h.add(p.score_Attack);
  add_animator(h, p.object());
  h.add(b.object().position);
  h.add(b.current_Heath_Boss);
  h.add(b.current_Power_Enegi);
  for (bool f : {b.is_Boss_Defe, b.isHurt_Boss, b.is_Fly_Hurt, b.is_Boss_Death, b.isDash_Active}) h.add(f);
  add_animator(h, b.object());
}

struct Played {
  uint64_t hash = 0;
  int opponent_health = 0;
  int shake_frames = 0;
};

// The sim's training fight, in this process. `longer_shakes` doubles every camera shake as it
// begins: more frames of shaking, more look draws, and the same fight. A `look` dresses the
// opponent in that look, at its build's stature, from the first frame on.
Played play(const Golden& g, bool longer_shakes, const std::string& look = "") {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  game::reset_carry_over();
  ac::store().SetInt("SOLO_PLAYER_CHOOSE", 0);
  ac::Engine e(static_cast<uint64_t>(g.seed));
  e.load_screen("Play");
  auto bot = fight::make_bot(g.bot, static_cast<uint64_t>(g.seed));
  Hash h;
  Camera_ConTrol* cam = e.find_with_tag("MainCamera")->get<Camera_ConTrol>();
  float last_duration = 0;
  for (int i = 0; i < g.frames; ++i) {
    bot->act(e);
    e.step();
    if (!look.empty())
      if (GameController* gc = e.find_with_tag("GameController")->get<GameController>(); gc->boss)
        if (auto* l = gc->boss->object().get<ac::CharacterLook>()) {
          l->look = look;
          l->stature = fight::look_stature(look);
        }
    if (longer_shakes && cam->is_Camera_Shaker_Active && cam->duration_Shaker > last_duration)
      cam->duration_Shaker *= 2;
    last_duration = cam->is_Camera_Shaker_Active ? cam->duration_Shaker : 0;
    GameController* gc = e.find_with_tag("GameController")->get<GameController>();
    if (gc->player && gc->boss) add_fighters(h, *gc->player, *gc->boss);
  }
  GameController* gc = e.find_with_tag("GameController")->get<GameController>();
  return {h.h, gc->boss ? gc->boss->current_Heath_Boss : 0, cam->shake_Frames};
}

std::string hex(uint64_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "0x%016" PRIx64, v);
  return b;
}

TEST(GoldenFight, ResultLineAndStateHashArePinned) {
  sim_process::TempDir tmp{"aura-golden"};
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.bot);
    sim_process::Result r =
        sim_process::run({"fight", "--mode", "training", "--hero", "0", "--frames", std::to_string(g.frames), "--seed",
                          std::to_string(g.seed), "--bot", g.bot},
                         tmp.path);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string line = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(line, g.result_line) << "result line now:\n" << line;
    const Played p = play(g, false);
    EXPECT_EQ(p.hash, g.hash) << "state hash now: " << hex(p.hash);
    EXPECT_NE(line.find("\"opponent_health\":" + std::to_string(p.opponent_health) + ","), std::string::npos)
        << "the in-process fight is not the tool's fight";
  }
}

TEST(GoldenFight, LongerCameraShakesDoNotMoveIt) {
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.bot);
    const Played plain = play(g, false);
    const Played shaken = play(g, true);
    ASSERT_GT(plain.shake_frames, 0) << "the fight never shook the camera: the check proves nothing";
    EXPECT_GT(shaken.shake_frames, plain.shake_frames);
    EXPECT_EQ(shaken.hash, plain.hash);
    EXPECT_EQ(shaken.opponent_health, plain.opponent_health);
  }
}

// Every build the opponent may wear (its stance, its stature, a HUD fading behind a taller
// figure) leaves the fight as it was, frame for frame.
TEST(GoldenFight, OpponentBuildsDoNotMoveIt) {
  const Golden& g = kGolden[1];
  const Played plain = play(g, false);
  // The story's Warlord (heavy), Viper (lean), Raider (quick), Colossus (giant), Tyrant (hunched).
  for (const std::string look : {"boss/40", "boss/37", "boss/39", "boss/44", "boss/45"}) {
    SCOPED_TRACE(look);
    ASSERT_NE(fight::look_build(look), fight::Build::Standard) << "the check would prove nothing";
    const Played dressed = play(g, false, look);
    EXPECT_EQ(dressed.hash, plain.hash);
    EXPECT_EQ(dressed.opponent_health, plain.opponent_health);
  }
}

}  // namespace
