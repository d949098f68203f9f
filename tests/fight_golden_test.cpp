// The golden fights: fixed fights of every mode whose outcome is pinned, so that any change
// that moves the rules shows up here, and a check that looks (the camera's shake, the
// opponent's build) never move them.
//
// When a rule change is intended and moves a pin: run this test, check that the change in the
// numbers is the one the rule change means to make (the failure names the
// `aura-clash-sim fight ...` command of the pin: compare its line before and after), then copy
// the new result line and hashes that the failure messages print into the table below, saying
// in the commit why they moved. A change to a bot moves the pins that bot plays; a pin that
// moves with a change of looks or of drawing is a fault: something in the rules is reading a
// stream that is not theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/static_sinton.h"
#include "fight/fight_bot.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/opponent/opponent_look.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "modes/next_fight.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/store.h"
#include "sim_process.h"

namespace {

// One pinned fight: the sim's own set-up of it, the scripted player, and what it came to.
struct Golden {
  std::string name;
  modes::SoloFight fight;
  std::string bot;
  int seed;
  int frames;               // --frames: a bound; a fight that ends first ends at its result
  std::string result_line;  // what aura-clash-sim fight prints
  // Both fighters' state hashed every frame; the hash as it stands every kCheckEvery frames
  // and at the last frame, so a moved pin says from when on the fight went another way.
  std::vector<uint64_t> hashes;
};

constexpr int kCheckEvery = 300;

modes::SoloFight training(int hero) { return {.mode = game_mode::kTraining, .hero = hero}; }
modes::SoloFight story(int level, int hero) { return {.mode = game_mode::kStory, .level = level, .hero = hero}; }
modes::SoloFight challenge(int hero, int stage) { return {.mode = game_mode::kChallenge, .hero = hero, .stage = stage}; }
modes::SoloFight team(int planet, int level, std::array<int, 3> squad) {
  return {.mode = game_mode::k3Vs3, .level = level, .planet = planet, .team = squad};
}

// Hero 0 in training against an opponent that never attacks: the player's chain alone.
const Golden kGolden[] = {
    {"training, chain", training(0), "chain", 3, 3600,
     R"({"bot":"chain","effects_requested":150,"end":"frame_limit","fight_started":true,)"
     R"("fight_time":53.71601867675781,"frames":3600,"hero":0,"hits_landed":150,)"
     R"("longest_action":{"opponent":{"seconds":0.8333333767950535,"state":"Hurt_3"},)"
     R"("player":{"seconds":0.7833333741873503,"state":"Big_Atk_5"}},)"
     R"("longest_skill_hold":{"opponent":0.0,"player":0.5166666936129332},"mode":"training",)"
     R"("opponent_energy":400,"opponent_health":98117648,"opponent_hits_taken":150,)"
     R"("opponent_max_health":98134516,"opponent_skills_used":[0,0,0],"player_energy":100,"player_health":4090,"player_max_health":4090,)"
     R"("player_x":-27.5,"player_y":-2.0,"seed":3,"skills_used":[0,0,0],"state":"Big_Atk_5","winner":"none"})",
     {0x341f78b582d36425ULL, 0xe3d45882a00872b7ULL, 0xffdf89a0037e67a4ULL, 0x0f30f10f902fb799ULL,
      0xa53568699cd41d55ULL, 0x79ddaaee7c27ccbfULL, 0x6a0a8441d01727b8ULL, 0x29a9fdc0731666dbULL,
      0x22bcdcab7de0dcacULL, 0xe13e8327a77dacecULL, 0x64fe392c364478d4ULL, 0xcd3ff199c3a008bcULL}},
    // Dashes, guards and charges too.
    {"training, mixed", training(0), "mixed", 3, 3600,
     R"({"bot":"mixed","effects_requested":137,"end":"frame_limit","fight_started":true,)"
     R"("fight_time":53.71601867675781,"frames":3600,"hero":0,"hits_landed":137,)"
     R"("longest_action":{"opponent":{"seconds":1.8833334315568209,"state":"Recover"},)"
     R"("player":{"seconds":0.9833333846181631,"state":"Saiyan_Power_Loop"}},)"
     R"("longest_skill_hold":{"opponent":0.0,"player":0.5166666936129332},"mode":"training",)"
     R"("opponent_energy":400,"opponent_health":98116984,"opponent_hits_taken":137,)"
     R"("opponent_max_health":98134516,"opponent_skills_used":[0,0,0],"player_energy":140,"player_health":4090,"player_max_health":4090,)"
     R"("player_x":2.000000238418579,"player_y":-2.0,"seed":3,"skills_used":[0,0,0],"state":"Big_Atk_2",)"
     R"("winner":"none"})",
     {0x341f78b582d36425ULL, 0xccfb6566adb60b89ULL, 0x3a583d8389b3edc9ULL, 0x59841cb5e8c7f3beULL,
      0x8ee13a6f47feec8aULL, 0x5bf1e85a8f160b1dULL, 0x2cc4cc23cf0f6550ULL, 0xdee1a024570019f9ULL,
      0xa601b76f89a7ac9fULL, 0x0499b5ba3f312421ULL, 0x734db2bf6c7abbafULL, 0xe50d7ae2494d98bdULL}},
    // The good player in every mode, skills on both sides.
    {"story 1", story(1, 0), "good", 5, 12000,
     R"({"bot":"good","effects_requested":12,"end":"result","fight_started":true,)"
     R"("fight_time":6.100024700164795,"frames":1021,"hero":0,"hits_landed":9,"level":1,)"
     R"("longest_action":{"opponent":{"seconds":1.3833334054797888,"state":"Begin_Game_Boss"},)"
     R"("player":{"seconds":2.883333483710885,"state":"Skill_2"}},"longest_skill_hold":{"opponent":0.0,)"
     R"("player":2.866666816174984},"mode":"story","opponent_energy":188,"opponent_health":0,)"
     R"("opponent_hits_taken":16,"opponent_max_health":2156,"opponent_skills_used":[0,0,0],)"
     R"("player_energy":0,"player_health":4090,"player_max_health":4090,"player_x":-13.0,"player_y":-2.0,)"
     R"("seed":5,"skills_used":[0,1,0],"star_code":4,"state":"Idle","winner":"player"})",
     {0x863e0e73f6cbea71ULL, 0x977790749a040cdbULL, 0xdf2f59c442ba596cULL, 0x7734e0afef669871ULL}},
    {"story 40", story(40, 0), "good", 5, 12000,
     R"({"bot":"good","effects_requested":22,"end":"result","fight_started":true,)"
     R"("fight_time":14.549949645996094,"frames":1543,"hero":0,"hits_landed":18,"level":40,)"
     R"("longest_action":{"opponent":{"seconds":2.4833334628492594,"state":"Skill_2_Blasts"},)"
     R"("player":{"seconds":2.883333483710885,"state":"Skill_2"}},)"
     R"("longest_skill_hold":{"opponent":2.4666667953133583,"player":2.866666816174984},"mode":"story",)"
     R"("opponent_energy":20,"opponent_health":697872,"opponent_hits_taken":25,"opponent_max_health":700956,)"
     R"("opponent_skills_used":[0,1,0],"player_energy":269,"player_health":0,"player_max_health":4090,)"
     R"("player_x":-9.5,"player_y":-2.0,"seed":5,"skills_used":[0,1,0],"star_code":0,"state":"Death",)"
     R"("winner":"opponent"})",
     {0xe06347cc2beab62dULL, 0x3959e11af32a2865ULL, 0x45d937bc2d8a568fULL, 0x6169a2e11382b68bULL,
      0x66b92facb97ec342ULL, 0x9cb423406d03b463ULL}},
    {"story 150", story(150, 0), "good", 5, 12000,
     R"({"bot":"good","effects_requested":51,"end":"result","fight_started":true,)"
     R"("fight_time":26.68309783935547,"frames":2297,"hero":0,"hits_landed":45,"level":150,)"
     R"("longest_action":{"opponent":{"seconds":2.883333483710885,"state":"Skill_3"},)"
     R"("player":{"seconds":2.883333483710885,"state":"Skill_2"}},)"
     R"("longest_skill_hold":{"opponent":2.866666816174984,"player":2.866666816174984},"mode":"story",)"
     R"("opponent_energy":32,"opponent_health":48736016,"opponent_hits_taken":59,)"
     R"("opponent_max_health":48743428,"opponent_skills_used":[2,0,1],"player_energy":151,"player_health":0,)"
     R"("player_max_health":4090,"player_x":34.333335876464844,"player_y":-2.0,"seed":5,"skills_used":[0,2,)"
     R"(0],"star_code":0,"state":"Death","winner":"opponent"})",
     {0x6f202996501de75dULL, 0xf2f1a64793acc98dULL, 0xadaa4e3f5cc29b4dULL, 0xcff8075a8a257395ULL,
      0xf8094724ee9ac671ULL, 0xf92de60f739bd5e6ULL, 0x3fcc000d41399d8cULL, 0x59b640a6903d5642ULL}},
    {"challenge 3", challenge(0, 3), "good", 5, 12000,
     R"({"bot":"good","effects_requested":154,"end":"result","fight_started":true,)"
     R"("fight_time":120.39456939697266,"frames":7869,"hero":0,"hits_landed":127,)"
     R"("longest_action":{"opponent":{"seconds":3.083333494141698,"state":"Skill_3_Bomb"},)"
     R"("player":{"seconds":5.883333640173078,"state":"Saiyan_Power_Loop"}},)"
     R"("longest_skill_hold":{"opponent":3.066666826605797,"player":2.866666816174984},"mode":"challenge",)"
     R"("opponent_energy":100,"opponent_health":63319,"opponent_hits_taken":205,"opponent_max_health":92526,)"
     R"("opponent_skills_used":[4,2,2],"player_energy":240,"player_health":0,"player_max_health":4090,)"
     R"("player_x":35.099876403808594,"player_y":-13.269640922546387,"seed":5,"skills_used":[2,11,0],)"
     R"("stage":3,"state":"Death","winner":"opponent"})",
     {0x9f58d048c78a044dULL, 0x48a14bac436ccf81ULL, 0xa0c419d6d87eb564ULL, 0x0b0030dfccbcff55ULL,
      0xd439e0f56f213f20ULL, 0xe6436c1e946eafe8ULL, 0x7d8ad6cbefee4a98ULL, 0x26faae865295d2c7ULL,
      0xe578bcde854084f1ULL, 0x3e67d60651b43b3fULL, 0x00bd546e08792ab8ULL, 0xe9d8f15d90f16846ULL,
      0xd9a63ddc402a2c7cULL, 0xf5e0d8c671a4894fULL, 0x7e3d8b066fa14896ULL, 0x97249fa4ec06ca17ULL,
      0x84d91c57a2dd30ceULL, 0x1291d803a106ed8bULL, 0x334aa947cd91289aULL, 0x24824f0e2bc98350ULL,
      0xbed3d74668b2a883ULL, 0x459ef031662ffed8ULL, 0xebfd0712af709a3eULL, 0x1c91aa70a6ae6042ULL,
      0x7685c3ef048c226dULL, 0xbac99b27e90b6ea4ULL, 0x5de2819284fde3abULL}},
    // Swaps when low, loses members, comes back to a member swapped out before.
    {"3Vs3", team(1, 1, {0, 1, 2}), "relay", 1, 12000,
     R"({"bot":"relay","effects_requested":152,"end":"result","fight_started":true,)"
     R"("fight_time":109.5922622680664,"frames":8735,"hits_landed":120,"level":1,)"
     R"("longest_action":{"opponent":{"seconds":2.3166667874902487,"state":"Recover"},)"
     R"("player":{"seconds":2.883333483710885,"state":"Skill_2"}},)"
     R"("longest_skill_hold":{"opponent":2.2666667848825455,"player":2.866666816174984},"mode":"team",)"
     R"("opponent_energy":450,"opponent_health":29926,"opponent_hits_taken":181,"opponent_max_health":34800,)"
     R"("opponent_skills_used":[16,3,0],"planet":1,"player_energy":302,"player_health":0,)"
     R"("player_max_health":4090,"player_x":-41.377323150634766,"player_y":-2.0,"seed":1,"skills_used":[1,9,)"
     R"(0],"state":"Death","team":[0,1,2],"winner":"opponent"})",
     {0xb3e9754f81eb4fadULL, 0x3a65516a9294de00ULL, 0x62e08b5a84fb17a1ULL, 0x3d0f472b9fc2bc7eULL,
      0xd042559cfa676d65ULL, 0xc0e8d5bfe37c4f7eULL, 0x5f5675706c7573c6ULL, 0xa5b1ebfb1f2723bbULL,
      0x2f1dc99451f1cbfaULL, 0x8920c289407b7be8ULL, 0xed0e3916851b66a1ULL, 0x73174cdfc0905116ULL,
      0x97ec963da2d9a96eULL, 0x03240863c15b82baULL, 0xda334b2ffa14bb97ULL, 0x2188d60c7938f2a5ULL,
      0x43abf64d82eeb3c7ULL, 0x5f6571342c951660ULL, 0xc4bd73bfe53b4c1aULL, 0xe89efc59fda614d3ULL,
      0x3952a4157bb6521eULL, 0x3568a5ceedb2f71cULL, 0x01e873007a997beeULL, 0x34ea7033388bc2efULL,
      0x4c221ff0c367349cULL, 0x07e1bed9f970a864ULL, 0xcdd0b3a54deda363ULL, 0xbd73b9f5737214c5ULL,
      0x0d645d238c81865eULL, 0x9a096bbc64dd675aULL}},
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
  std::vector<uint64_t> hashes;
  int opponent_health = 0;
  int shake_frames = 0;
  // The relay: swaps pressed, deaths that brought the next member in, and entries of a member
  // who had fought before.
  int swaps = 0, relays = 0, returns = 0;
};

// The sim's fight, in this process: its set-up, its screen, its run. `longer_shakes` doubles
// every camera shake as it begins: more frames of shaking, more look draws, and the same fight.
// A `look` dresses the opponent in that look, at its build's stature, from the first frame on.
Played play(const Golden& g, bool longer_shakes, const std::string& look = "") {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  game::reset_carry_over();
  const uint64_t seed = static_cast<uint64_t>(g.seed);
  ac::Engine e(seed);
  modes::prepare_solo_fight(e, g.fight);
  e.load_screen(fight::fight_screen_of(g.fight.mode));
  auto bot = fight::make_bot(g.bot, seed);
  fight::SoloFightRun run(e, *bot, {.max_frames = g.frames, .max_seconds = 0});
  Played out;
  Hash h;
  Camera_ConTrol* cam = e.find_with_tag("MainCamera")->get<Camera_ConTrol>();
  float last_duration = 0;
  bool cooling = false;
  std::vector<int> members;
  for (bool more = true; more;) {
    const long long before = run.outcome().frames;
    more = run.step();
    const long long frame = run.outcome().frames;
    if (frame == before) break;
    GameController* gc = e.find_with_tag("GameController")->get<GameController>();
    if (!look.empty() && gc->boss)
      if (auto* l = gc->boss->object().get<ac::CharacterLook>()) {
        l->look = look;
        l->stature = fight::look_stature(look);
      }
    if (longer_shakes && cam->is_Camera_Shaker_Active && cam->duration_Shaker > last_duration)
      cam->duration_Shaker *= 2;
    last_duration = cam->is_Camera_Shaker_Active ? cam->duration_Shaker : 0;
    if (gc->player && gc->boss) add_fighters(h, *gc->player, *gc->boss);
    if (gc->player) {
      const PlayerController& p = *gc->player;
      if (p.is_TimeColdown_Active && !cooling) ++out.swaps;
      cooling = p.is_TimeColdown_Active;
      if (members.empty() || members.back() != p.current_3Vs3_Player_Number) {
        if (std::count(members.begin(), members.end(), p.current_3Vs3_Player_Number)) ++out.returns;
        members.push_back(p.current_3Vs3_Player_Number);
      }
    }
    if (frame % kCheckEvery == 0 || !more) out.hashes.push_back(h.h);
  }
  GameController* gc = e.find_with_tag("GameController")->get<GameController>();
  out.opponent_health = gc->boss ? gc->boss->current_Heath_Boss : 0;
  out.shake_frames = cam->shake_Frames;
  out.relays = gc->relays_Started;
  return out;
}

std::vector<std::string> sim_args(const Golden& g) {
  const modes::SoloFight& f = g.fight;
  std::vector<std::string> a{"fight", "--mode"};
  auto add = [&](const std::string& option, int v) {
    a.push_back(option);
    a.push_back(std::to_string(v));
  };
  if (f.mode == game_mode::k3Vs3) {
    a.push_back("team");
    add("--planet", f.planet);
    add("--level", f.level);
    a.push_back("--team");
    a.push_back(std::to_string(f.team[0]) + "," + std::to_string(f.team[1]) + "," + std::to_string(f.team[2]));
  } else {
    a.push_back(f.mode == game_mode::kStory       ? "story"
                : f.mode == game_mode::kChallenge ? "challenge"
                                                  : "training");
    add("--hero", f.hero);
    if (f.mode == game_mode::kStory) add("--level", f.level);
    if (f.mode == game_mode::kChallenge) add("--stage", f.stage);
  }
  add("--frames", g.frames);
  add("--seed", g.seed);
  a.push_back("--bot");
  a.push_back(g.bot);
  return a;
}

// The hashes as the table spells them, for a pin that moved on purpose.
std::string table_of(const std::vector<uint64_t>& hashes) {
  std::string out = "{";
  for (size_t i = 0; i < hashes.size(); ++i) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%016" PRIx64 "ULL", hashes[i]);
    out += (i ? ", " : "") + std::string(b);
  }
  return out + "}";
}

// The frame from which two runs of hashes part, or -1 when they agree.
long long parted_at(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) return static_cast<long long>(i) * kCheckEvery;
  return -1;
}

TEST(GoldenFight, ResultLineAndStateHashArePinned) {
  sim_process::TempDir tmp{"aura-golden"};
  for (const Golden& g : kGolden) {
    std::string command = "aura-clash-sim";
    for (const std::string& w : sim_args(g)) command += " " + w;
    SCOPED_TRACE(g.name + ": " + command);
    sim_process::Result r = sim_process::run(sim_args(g), tmp.path);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string line = r.out.substr(0, r.out.find('\n'));
    EXPECT_EQ(line, g.result_line) << "result line now:\n" << line;
    const Played p = play(g, false);
    EXPECT_EQ(p.hashes, g.hashes) << "the state parts from the pin within the frames after " << parted_at(p.hashes, g.hashes)
                                  << "; hashes now:\n" << table_of(p.hashes);
    EXPECT_NE(line.find("\"opponent_health\":" + std::to_string(p.opponent_health) + ","), std::string::npos)
        << "the in-process fight is not the tool's fight";
  }
}

// What the pins must cover: each mode, skills cast by both sides, and the relay's swap and death.
TEST(GoldenFight, PinsCoverEveryModeSkillsSwapsAndDeaths) {
  std::set<int> modes;
  for (const Golden& g : kGolden) modes.insert(g.fight.mode);
  EXPECT_EQ(modes, (std::set<int>{game_mode::kTraining, game_mode::kStory, game_mode::kChallenge, game_mode::k3Vs3}));
  for (const Golden& g : kGolden) {
    if (g.fight.mode == game_mode::kTraining) continue;
    SCOPED_TRACE(g.name);
    EXPECT_EQ(g.result_line.find("\"skills_used\":[0,0,0]"), std::string::npos) << "the player cast no skill";
    EXPECT_NE(g.result_line.find("\"end\":\"result\""), std::string::npos) << "the fight did not reach its result";
  }
  const Golden& relay = kGolden[std::size(kGolden) - 1];
  ASSERT_EQ(relay.fight.mode, game_mode::k3Vs3);
  EXPECT_EQ(relay.result_line.find("\"opponent_skills_used\":[0,0,0]"), std::string::npos);
  const Played p = play(relay, false);
  EXPECT_GE(p.swaps, 1);
  EXPECT_GE(p.relays, 1);
  EXPECT_GE(p.returns, 1) << "no member came back after being swapped out";
}

TEST(GoldenFight, LongerCameraShakesDoNotMoveIt) {
  for (const Golden& g : kGolden) {
    SCOPED_TRACE(g.name);
    const Played plain = play(g, false);
    const Played shaken = play(g, true);
    ASSERT_GT(plain.shake_frames, 0) << "the fight never shook the camera: the check proves nothing";
    EXPECT_GT(shaken.shake_frames, plain.shake_frames);
    EXPECT_EQ(shaken.hashes, plain.hashes) << "parted after frame " << parted_at(shaken.hashes, plain.hashes);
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
    EXPECT_EQ(dressed.hashes, plain.hashes);
    EXPECT_EQ(dressed.opponent_health, plain.opponent_health);
  }
}

}  // namespace
