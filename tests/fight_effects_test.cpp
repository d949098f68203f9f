// The fight's feedback layer: the hit entry point with its pooled effects, the aura object and
// the sound-cue player, each driven through the real engine, animators and audio mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fight/effects/audio_cues.h"
#include "fight/effects/hit_effects.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "expect_log.h"

namespace {

// A fighter stand-in: records the hit kinds it takes; may start blocking because of a hit.
struct Victim : HitVictim {
  // Kinds in the order they arrived. The tests compare both the length, to prove that a hit was
  // delivered once, and the values, to prove that the kind was passed through unchanged.
  std::vector<int> kinds;
  bool blocking = false;
  bool blocks_on_hit = false;
  // The kind is stored first and the guard goes up afterwards, so a caller that delivers the hit
  // and then asks is_blocking() sees the block, while one that asks first does not.
  // DamageComesFirstSoABlockTheHitStartsAlreadyShows relies on that difference.
  void take_hit(int kind) override {
    kinds.push_back(kind);
    if (blocks_on_hit) blocking = true;
  }
  bool is_blocking() const override { return blocking; }
};

// Operations that build() puts on the match object. Add_Endless_Shaker_Laght is absent because the
// controller forwards it under another name, Add_SY_Shaker_Laght.
const char* const kShakePresets[] = {"Add_Camera_Shaker_Combo", "Add_Camera_Shaker_Laght", "Add_SY_Shaker_Laght",
                                     "Add_Endless_Shaker_Small", "End_Camera_Shaker_Laght"};
const std::string kCombo = "Add_Camera_Shaker_Combo";
const std::string kLaght = "Add_Camera_Shaker_Laght";

class FightFeedback : public ::testing::Test {
 protected:
  ac::Engine engine{11};
  ac::GameObject* match = nullptr;  // stands in for the match controller
  // Preset names in call order. settle() empties the list, so a test that settles first sees only
  // its own shakes.
  std::vector<std::string> shakes;
  P_B_Audio_Controller* audio = nullptr;
  Hit_Effects_Controller* hits = nullptr;
  ac::GameObject* place = nullptr;
  Victim* player = nullptr;
  Victim* boss = nullptr;

  // The match object gets its tag and operations before the controllers are created, and the
  // fighters are handed over only after start_pending() has started everything. Keep this order
  // when adding objects.
  void build(int pool_size) {
    match = &engine.create("Match");
    match->tag = "GameController";
    for (const char* p : kShakePresets) {
      std::string name = p;
      // The name is captured by value because the handler is called long after the loop variable
      // is gone.
      match->set_op(name, [this, name](const ac::OpArg&) { shakes.push_back(name); });
    }
    audio = P_B_Audio_Controller::create(engine).get<P_B_Audio_Controller>();
    hits = Hit_Effects_Controller::create(engine, pool_size).get<Hit_Effects_Controller>();
    // The prefix tells the particle and the suffix the index, so a material taken from the wrong
    // list or the wrong entry gives a different string. The table's material columns are these
    // indices.
    hits->par_Material_1 = {"m1_0", "m1_1", "m1_2"};
    hits->par_Material_2 = {"m2_0", "m2_1"};
    auto& p = engine.create("Player");
    player = &p.add<Victim>();
    auto& b = engine.create("Boss");
    boss = &b.add<Victim>();
    place = &engine.create("Place");
    place->position = {3, -2, 0};
    // A fractional angle on purpose: random effect angles are whole degrees, so 17.5 on an effect
    // can only have been copied from the place.
    place->rotation = 17.5f;
    engine.start_pending();
    hits->Hit_Add_Player_Boss_Object(&p, &b);
  }

  // Four slots are few enough that the table tests reuse them and the cursor test can wrap with
  // four hits.
  void SetUp() override { build(4); }

  // Lets every running effect end and every ring-cue gap pass.
  void settle() {
    // Ninety frames are 1.5 s, longer than the 0.9 s big explosion and the longest cue gap of 0.2
    // s. The records are cleared after the run, not before, so anything still sounding or shaking
    // during it is not counted for the next hit.
    engine.run_frames(90);
    shakes.clear();
    engine.audio().clear_history();
  }

  std::vector<std::string> clips_heard() {
    std::vector<std::string> out;
    for (const auto& r : engine.audio().history()) out.push_back(r.clip);
    return out;
  }

  // Slot i of the effect pool. Read hit_number before a hit to know which slot it will use,
  // because the hit moves the cursor on.
  ac::GameObject& fx(int i) const { return *hits->hit_Object[size_t(i)]; }
  Ani_Hit_Effect& script(int i) const { return *fx(i).get<Ani_Hit_Effect>(); }
  const std::string& state_of(int i) const { return fx(i).get<ac::Animator>()->current_state(); }
};

// What one hit-effect number shows, plays and shakes when it is not blocked.
struct EffectRow {
  // The number passed to Add_Hit_Effect. From 11 on it no longer matches the digits at the start
  // of the trigger name: 11 shows "12_Tele", for example.
  int number;
  const char* trigger;
  // True when a guarding victim gets the block look in place of this row.
  bool block_variant;
  bool particle_1, particle_2, random_angle;
  // Indices into par_Material_1 and par_Material_2. They are checked even for a particle that the
  // row does not play.
  int material_1, material_2;
  const char* cue;  // "" none
  std::string shake;
};

// Number 18 is left out because it shows the block look whether or not anyone guards, and has its
// own test. Number 50 has the looks and cue of 4 but no shake.
const EffectRow kTable[] = {
    {1, "1_Blood_Effect", true, true, false, false, 1, 0, "Audio_Hurt_Big", kCombo},
    {2, "2_Blood_Slash", true, true, false, true, 1, 0, "Audio_Dash", kCombo},
    {3, "3_Exploy_smail_1", true, true, true, true, 1, 0, "Audio_Exploy_1", kCombo},
    {4, "4_Exploy_smail_2", false, true, true, true, 1, 0, "Audio_Skill_Exploy", kCombo},
    {5, "5_Exploy_Big", false, true, true, true, 1, 1, "Audio_Exploy_2", kLaght},
    {6, "6_Exploy_Ice", true, true, false, true, 2, 0, "Audio_Skill_Exploy", kCombo},
    {7, "7_Exploy_Electric", true, true, false, true, 2, 0, "Audio_Lighning_Simple", kCombo},
    {8, "8_Hit_Attack", true, true, false, true, 1, 0, "Audio_Skill_Hurt", kCombo},
    {9, "9_Hit_Smail", true, true, false, true, 1, 0, "Audio_Skill_Hurt", kCombo},
    {10, "10_Hit_Big", false, true, true, true, 1, 0, "Audio_Hurt_Big", kLaght},
    {11, "12_Tele", false, false, false, false, 0, 0, "Audio_Dash", ""},
    {12, "13_Kockage_4_Slast", false, false, false, true, 0, 0, "Audio_Tele", kCombo},
    {13, "14_Hit_Suriken", true, true, false, true, 1, 0, "Audio_Dash", ""},
    {14, "15_Slast_Red", false, true, false, true, 1, 0, "Audio_Tele", kCombo},
    {15, "16_Slast_Ping", false, true, false, true, 1, 0, "Audio_Tele", kCombo},
    {16, "Z_Veta_Boom", false, true, true, true, 1, 0, "Audio_Exploy_2", ""},
    {17, "Z_Ring_1", false, false, true, true, 0, 0, "", ""},
    {19, "18_Active_Skill", false, true, false, false, 0, 0, "Audio_Skill_Begin_Actives", ""},
    {20, "19_Punch_Effect_1", false, true, false, true, 1, 0, "Audio_Skill_Hurt", ""},
    {50, "4_Exploy_smail_2", false, true, true, true, 1, 0, "Audio_Skill_Exploy", ""},
};

// The block look every blocked row (and number 18) shows instead.
const EffectRow kBlock = {0, "11_Hit_Block", false, true, false, true, 0, 0, "Audio_Block", kCombo};

}  // namespace

// ---------------------------------------------------------------- hit effects

class HitEffects : public FightFeedback {
 protected:
  // Delivers one hit on the opponent and checks everything the row promises.
  void expect_shows(int number, const EffectRow& want, const std::string& why) {
    // One hit is checked from end to end: the slot is noted, the hit delivered, the engine stepped
    // once, then the victim, animator, particles, angle, sound, shake, scale and position are
    // compared with the row. The trace names the row, since many rows run through this one body.
    SCOPED_TRACE(why + ", number " + std::to_string(number));
    settle();
    // Taken before the hit, which advances the cursor; read afterwards it would point at the next
    // slot.
    const int slot = hits->hit_number;
    auto& e = script(slot);
    // Slots are reused across rows, so play counts keep growing and only the difference across
    // this hit says anything.
    const int plays_1 = e.particle_1->plays(), plays_2 = e.particle_2->plays();
    const size_t taken = boss->kinds.size();

    // The arguments are the place, the victim (0 nobody, 1 player, 2 opponent), the scatter
    // radius, the scale, the effect number and the hit kind given to the victim.
    hits->Add_Hit_Effect(place, 2, 1.5f, 4, number, 1);
    // The animator takes the trigger during a step, so the state cannot be checked straight after
    // the call.
    engine.step();

    EXPECT_EQ(boss->kinds.size(), taken + 1);
    EXPECT_EQ(state_of(slot), want.trigger);
    EXPECT_EQ(e.particle_1->material, "m1_" + std::to_string(want.material_1));
    EXPECT_EQ(e.particle_2->material, "m2_" + std::to_string(want.material_2));
    EXPECT_EQ(e.particle_1->plays() - plays_1, want.particle_1 ? 1 : 0);
    EXPECT_EQ(e.particle_2->plays() - plays_2, want.particle_2 ? 1 : 0);
    const float rot = fx(slot).rotation;
    // A random angle is a whole number of degrees from 0 to 359; otherwise the effect keeps the
    // place's 17.5.
    if (want.random_angle) {
      EXPECT_EQ(rot, std::floor(rot));
      EXPECT_GE(rot, 0);
      EXPECT_LE(rot, 359);
    } else {
      EXPECT_EQ(rot, 17.5f);
    }
    // An empty cue demands an empty history, so a row that should be silent fails if it plays
    // anything.
    EXPECT_EQ(clips_heard(), std::string(want.cue).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{want.cue});
    EXPECT_EQ(shakes, want.shake.empty() ? std::vector<std::string>{} : std::vector<std::string>{want.shake});
    EXPECT_EQ(fx(slot).scale, (ac::Vec3{4, 4, 4}));
    // With radius 1.5 around (3, -2), x must fall in 1.5 to 4.5 and y in -3.5 to -0.5.
    EXPECT_LE(std::abs(fx(slot).position.x - 3), 1.5f);
    EXPECT_LE(std::abs(fx(slot).position.y + 2), 1.5f);
  }
};

TEST_F(HitEffects, EveryNumberShowsItsTriggerLooksCueAndShake) {
  // Twenty rows pass through four slots, so each slot is reused with looks left by an earlier row.
  // A look that a row failed to set would show up as the earlier one.
  for (const EffectRow& row : kTable) expect_shows(row.number, row, "open guard");
}

TEST_F(HitEffects, ABlockedHitShowsTheBlockLookOnlyForRowsWithABlockVariant) {
  boss->blocking = true;
  for (const EffectRow& row : kTable) {
    // Blocking alone is not enough: these rows keep their own trigger, cue and shake although the
    // victim guards.
    if (!row.block_variant) {
      expect_shows(row.number, row, "blocking, no block variant");
      continue;
    }
    EffectRow want = kBlock;
    if (row.number == 13) want.shake = "";  // the shuriken's block has no shake
    expect_shows(row.number, want, "blocking");
  }
}

TEST_F(HitEffects, NumberEighteenAlwaysBlocksEvenWithNobodyHit) {
  settle();
  // Victim 0 means nobody is hit, so the block look here comes from the number alone and not from
  // a fighter's guard.
  hits->Add_Hit_Effect(place, 0, 0, 2, 18, 0);
  engine.step();
  EXPECT_EQ(state_of(0), "11_Hit_Block");
  EXPECT_EQ(clips_heard(), std::vector<std::string>{"Audio_Block"});
  EXPECT_EQ(shakes, std::vector<std::string>{kCombo});
  EXPECT_TRUE(player->kinds.empty());
  EXPECT_TRUE(boss->kinds.empty());
}

TEST_F(HitEffects, AnEffectOnlyHitNeverBlocksAndHurtsNobody) {
  // Both fighters guard and number 1 has a block variant, yet with victim 0 no guard is consulted
  // and the blood effect shows.
  player->blocking = boss->blocking = true;
  settle();
  hits->Add_Hit_Effect(place, 0, 0, 3, 1, 1);
  engine.step();
  EXPECT_EQ(state_of(0), "1_Blood_Effect");
  EXPECT_TRUE(player->kinds.empty());
  EXPECT_TRUE(boss->kinds.empty());
}

TEST_F(HitEffects, DamageComesFirstSoABlockTheHitStartsAlreadyShows) {
  // The guard is down when the hit is made and goes up inside take_hit. The block look can
  // therefore appear only if damage is delivered before blocking is read; the reverse order would
  // show "8_Hit_Attack".
  player->blocks_on_hit = true;
  settle();
  hits->Add_Hit_Effect(place, 1, 0, 3, 8, 2);
  engine.step();
  EXPECT_EQ(player->kinds, std::vector<int>{2});
  EXPECT_TRUE(hits->is_Player_Boss_Defe);
  EXPECT_EQ(state_of(0), "11_Hit_Block");
}

TEST_F(HitEffects, AnUnlistedNumberRepeatsThePreviousLooksWithoutTriggerCueOrShake) {
  // Leaves a recognisable look behind. This hit uses slot 0 and the next ones slots 1 and 2, so
  // the repeated materials and particles must be remembered outside the slot that first showed
  // them.
  hits->Add_Hit_Effect(place, 2, 0, 3, 5, 1);  // both particles, materials [1] and [1]
  for (int number : {0, 21}) {
    SCOPED_TRACE(number);
    settle();
    const int slot = hits->hit_number;
    auto& e = script(slot);
    const int plays_1 = e.particle_1->plays(), plays_2 = e.particle_2->plays();
    hits->Add_Hit_Effect(place, 2, 0, 3, number, 1);
    engine.step();
    // No trigger is fired, so the animator stays idle even though both particles play.
    EXPECT_EQ(state_of(slot), "Idle");
    EXPECT_EQ(e.particle_1->material, "m1_1");
    EXPECT_EQ(e.particle_2->material, "m2_1");
    EXPECT_EQ(e.particle_1->plays() - plays_1, 1);
    EXPECT_EQ(e.particle_2->plays() - plays_2, 1);
    EXPECT_TRUE(clips_heard().empty());
    EXPECT_TRUE(shakes.empty());
  }
}

TEST_F(HitEffects, ThePoolCursorWrapsAndTheOldestRunningEffectIsTakenOver) {
  // Four hits on four slots bring the cursor from 0 back to 0. After ten frames, about 0.17 s, all
  // are still running, so the fifth hit has to take over slot 0 and must leave slot 1 alone.
  for (int i = 0; i < 4; ++i) hits->Add_Hit_Effect(place, 0, 0, 3, 5, 0);  // 0.9 s each
  EXPECT_EQ(hits->hit_number, 0);
  engine.run_frames(10);
  ASSERT_EQ(state_of(0), "5_Exploy_Big");
  hits->Add_Hit_Effect(place, 0, 0, 3, 9, 0);
  engine.step();
  EXPECT_EQ(hits->hit_number, 1);
  EXPECT_EQ(state_of(0), "9_Hit_Smail");
  EXPECT_EQ(state_of(1), "5_Exploy_Big");
}

TEST_F(HitEffects, AFinishedEffectParksAndComesBackForTheNextHit) {
  hits->Add_Hit_Effect(place, 0, 0, 3, 9, 0);  // 0.25 s
  // The effect lasts 15 frames; twenty leave room for the animator to return to idle.
  engine.run_frames(20);
  EXPECT_EQ(state_of(0), "Idle");
  // A finished effect is moved far away rather than switched off, so its object stays active and
  // its animator is ready for the next hit.
  EXPECT_EQ(fx(0).position, (ac::Vec3{200, 200, 200}));
  EXPECT_TRUE(fx(0).active());

  // An end that lands in the same frame as a new hit must not cut the new effect short.
  hits->hit_number = 0;
  script(0).End_Hit_Effect_Ani();
  hits->Add_Hit_Effect(place, 0, 0, 3, 1, 0);
  // Checked before any step: the new hit places the object at once, overriding the parking
  // position that the end has just set.
  EXPECT_EQ(fx(0).position.x, 3);
  // Five frames give a leftover end request time to act. The blood effect must still be running
  // after them.
  engine.run_frames(5);
  EXPECT_EQ(state_of(0), "1_Blood_Effect");
}

TEST_F(HitEffects, ScatterStaysInsideTheRadiusAndSpreads) {
  float min_x = 1e9f, max_x = -1e9f;
  // With radius 2 the widest possible spread in x is 4. Asking for more than 3 over 200 draws
  // catches a scatter stuck near the centre or on one side, while the asserts hold each draw
  // inside the bounds.
  for (int i = 0; i < 200; ++i) {
    hits->Add_Hit_Effect(place, 0, 2, 1, 1, 0);
    const ac::Vec3 p = hits->pos_Object_To_Add_Hit;
    ASSERT_LE(std::abs(p.x - 3), 2.f);
    ASSERT_LE(std::abs(p.y + 2), 2.f);
    EXPECT_EQ(p.z, 0);
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
  }
  EXPECT_GT(max_x - min_x, 3.f);
  // Radius 0 must give the exact place, which other tests depend on when they compare positions
  // for equality.
  hits->Add_Hit_Effect(place, 0, 0, 1, 1, 0);
  EXPECT_EQ(hits->pos_Object_To_Add_Hit, (ac::Vec3{3, -2, 0}));
}

TEST_F(HitEffects, ShakeForwardsCallTheMatchControllersPresets) {
  struct Case {
    const char* op;
    const char* preset;
  };
  for (const Case& c : {Case{"Add_Camera_Shaker_Combo", "Add_Camera_Shaker_Combo"},
                        Case{"Add_Camera_Shaker_Laght", "Add_Camera_Shaker_Laght"},
                        Case{"Add_Endless_Shaker_Laght", "Add_SY_Shaker_Laght"},
                        Case{"Add_Endless_Shaker_Small", "Add_Endless_Shaker_Small"},
                        Case{"End_Camera_Shaker_Laght", "End_Camera_Shaker_Laght"}}) {
    shakes.clear();
    // Called by name, the way an animation event would reach it. Four forwards keep their name;
    // Add_Endless_Shaker_Laght arrives as Add_SY_Shaker_Laght.
    hits->object().call(c.op);
    EXPECT_EQ(shakes, std::vector<std::string>{c.preset}) << c.op;
  }
}

// ---------------------------------------------------------------- sound cues

namespace {
struct RingRow {
  const char* cue;
  // 1 or 2, choosing simple_Effect_Clip_1 or simple_Effect_Clip_2; index is the entry within that
  // list.
  int list;
  int index;
  float volume;
  // Minimum time in seconds since the last ring cue, 0 for a cue that may always play.
  float gap;
};
const RingRow kRing[] = {
    {"Audio_Attack_punch_1", 1, 0, 0.55f, 0},    {"Audio_Attack_punch_2", 1, 1, 0.55f, 0},
    {"Audio_Hurt", 1, 2, 0.65f, 0},              {"Audio_Block", 1, 3, 0.7f, 0.05f},
    {"Audio_Skill_Hurt", 1, 4, 0.55f, 0},        {"Audio_Sword", 1, 5, 0.9f, 0},
    {"Audio_Hurt_Big", 2, 0, 0.7f, 0},           {"Audio_Dash", 2, 1, 1, 0},
    {"Audio_Tele", 2, 2, 1, 0},                  {"Audio_Skill_Smail_Ball", 2, 3, 1, 0},
    {"Audio_Skill_Mid_Ball", 2, 4, 1, 0},        {"Audio_Skill_Big_Boom", 2, 5, 1, 0},
    {"Audio_Skill_Howl_beam", 2, 6, 1, 0.2f},    {"Audio_Skill_Smail_Beam", 2, 7, 1, 0},
    {"Audio_Exploy_1", 2, 8, 0.7f, 0.15f},       {"Audio_Exploy_2", 2, 9, 1, 0.2f},
    {"Audio_Skill_Exploy", 2, 10, 0.9f, 0.1f},   {"Audio_Lighning_Simple", 2, 11, 1, 0.1f},
};
}  // namespace

using SoundCues = FightFeedback;

TEST_F(SoundCues, RingCuesPlayTheirClipAndVolumeAndKeepTheirMinimumGap) {
  for (const RingRow& r : kRing) {
    SCOPED_TRACE(r.cue);
    // Each cue gets a clip of its own list entry, so the test sees which entry was played.
    auto& list = r.list == 1 ? audio->simple_Effect_Clip_1 : audio->simple_Effect_Clip_2;
    const std::string clip = "clip_" + std::to_string(r.list) + "_" + std::to_string(r.index);
    // Replaced before the cue is played, so the history shows which list entry was read even where
    // the stock lists might share a clip.
    list[size_t(r.index)] = clip;
    settle();

    ASSERT_TRUE(audio->Play_Cue(r.cue));
    ASSERT_EQ(engine.audio().history().size(), 1u);
    EXPECT_EQ(engine.audio().history().back().clip, clip);
    EXPECT_FLOAT_EQ(engine.audio().history().back().volume, r.volume);

    // Again inside the gap: dropped; a dropped cue does not restart the gap clock.
    const int gap_frames = int(std::lround(r.gap * 60));
    // For Audio_Exploy_1 the gap of 0.15 s is 9 frames: after 8 the cue is dropped, after one more
    // it plays. Had the dropped try restarted the clock, the ninth frame would still be too early.
    if (gap_frames > 0) {
      engine.run_frames(gap_frames - 1);
      EXPECT_FALSE(audio->Play_Cue(r.cue)) << "after " << gap_frames - 1 << " frames";
      engine.step();
    }
    EXPECT_TRUE(audio->Play_Cue(r.cue)) << "after " << gap_frames << " frames";
    // Two entries, not three: the dropped try left no trace in the history.
    EXPECT_EQ(engine.audio().history().size(), 2u);
  }
}

TEST_F(SoundCues, ThreeCuesInOneFrameTakeThreeSourcesAndABlockRightAfterIsDropped) {
  settle();
  // Read after settling, since the cursor's starting value depends on what was played before; only
  // its movement is checked.
  const int cursor = audio->simple_Effect_Score_2;
  for (const char* cue : {"Audio_Hurt", "Audio_Attack_punch_1", "Audio_Skill_Hurt"}) EXPECT_TRUE(audio->Play_Cue(cue));
  // A reference, so the size check after the dropped block sees the current history.
  const auto& h = engine.audio().history();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_NE(h[0].source, h[1].source);
  EXPECT_NE(h[1].source, h[2].source);
  EXPECT_NE(h[0].source, h[2].source);
  EXPECT_EQ(audio->simple_Effect_Score_2, (cursor + 3) % int(audio->ring.size()));

  // Two frames are less than the block's gap of 0.05 s. No block has been played in this test, so
  // the drop shows that the gap counts from the last ring cue of whatever name.
  engine.run_frames(2);  // 0.033 s
  EXPECT_FALSE(audio->Play_Cue("Audio_Block"));
  EXPECT_EQ(h.size(), 3u);
  // A dropped cue uses up no source: the cursor stays where the three played cues left it.
  EXPECT_EQ(audio->simple_Effect_Score_2, (cursor + 3) % int(audio->ring.size()));
}

TEST_F(SoundCues, TheGapClockStandsStillWhilePaused) {
  settle();
  ASSERT_TRUE(audio->Play_Cue("Audio_Exploy_2"));
  // Sixty frames would cover the 0.2 s gap five times over, but with the time scale at 0 none of
  // them count. The twelve frames after resuming are exactly the gap.
  engine.time_scale = 0;
  engine.run_frames(60);
  EXPECT_FALSE(audio->Play_Cue("Audio_Exploy_2"));
  engine.time_scale = 1;
  engine.run_frames(12);
  EXPECT_TRUE(audio->Play_Cue("Audio_Exploy_2"));
}

TEST_F(SoundCues, DedicatedCuesRestartTheirOwnSource) {
  const char* dedicated[] = {"Audio_Shaiyan_Up",       "Audio_Player_Boss_Deaths", "Audio_Skill_Kameko",
                             "Audio_Skill_Begin_Actives", "Audio_Super_Fire_Skill", "Audio_Tuluc",
                             "Audio_Lighning_Effect"};
  ASSERT_EQ(audio->dedicated.size(), 7u);
  // The names above are in the order of audio->dedicated, so index i pairs a cue with its source.
  // Reordering either one breaks the test.
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(dedicated[i]);
    engine.audio().clear_history();
    // Taking the stops also empties them, so the check at the end sees only those caused by this
    // pair of calls.
    engine.audio().take_stops();
    const uint64_t id = audio->dedicated[size_t(i)]->object().id();
    // Twice in a row: no gap applies, and the second stops the first.
    audio->object().call(dedicated[i]);
    audio->object().call(dedicated[i]);
    ASSERT_EQ(engine.audio().history().size(), 2u);
    for (const auto& r : engine.audio().history()) {
      EXPECT_EQ(r.clip, dedicated[i]);
      EXPECT_EQ(r.source, id);
    }
    // One stop for two plays: the first found the source silent, the second cut the first off.
    EXPECT_EQ(engine.audio().take_stops(), std::vector<uint64_t>{id});
  }
}

TEST_F(SoundCues, ScreenCuesSwapTheScreenSourcesClip) {
  audio->ui_Clip = {"ui_play", "ui_lost", "ui_win"};
  struct Case {
    const char* cue;
    const char* clip;
  };
  for (const Case& c : {Case{"Audio_Ui_PlayGame", "ui_play"}, Case{"Audio_Ui_LostGame", "ui_lost"},
                        Case{"Audio_Ui_WinGame", "ui_win"}}) {
    engine.audio().clear_history();
    audio->object().call(c.cue);
    ASSERT_EQ(engine.audio().history().size(), 1u) << c.cue;
    EXPECT_EQ(engine.audio().history().back().clip, c.clip);
    // All three cues go through the one screen source, so a later screen sound replaces the
    // earlier one.
    EXPECT_EQ(engine.audio().history().back().source, audio->screen_Source->object().id());
  }
}

TEST_F(SoundCues, AddSoundPlaysTheNumberedClipAndIgnoresNumbersOutsideTheList) {
  // Declared first so that it covers the two out-of-range calls below, which log this warning.
  const ac::test::ExpectLog warned("Add_Sound: no clip");
  auto& o = engine.create("Crate");
  auto& s = o.add<Add_Sound_Controller>();
  s.audio_Clip = {"crate_a", "crate_b"};
  engine.start_pending();
  engine.audio().clear_history();
  s.Add_Sound(1);
  o.call("Add_Sound", ac::OpArg{.i = 0});
  // Numbers count from 0, so with two clips 2 is the first one past the end. It and -1 are ignored
  // and add nothing to the history.
  s.Add_Sound(2);
  s.Add_Sound(-1);
  EXPECT_EQ(clips_heard(), (std::vector<std::string>{"crate_b", "crate_a"}));
}

// ---------------------------------------------------------------- aura

namespace {
struct ColourRow {
  int colour;
  // Animator state expected for each of the four visuals. An empty string means the animator stays
  // in Idle.
  const char* power_1;
  const char* power_2;
  const char* transformation;
  const char* dash;
};
// Some colours share a dash: 1 and 2 use blue, 0 and 5 blood. Colour 8 is yellow without a
// transformation, while 9 and -1 lie outside the set and show nothing.
const ColourRow kColours[] = {
    {0, "1_Blood", "2_P_Blood", "3_SUp_Blood", "5_Dash_Blood"},
    {1, "1_Blue_1", "2_P_Blue_1", "3_SUp_Blue_1", "5_Dash_Blue"},
    {2, "1_Blue_2", "2_P_Blue_2", "3_SUp_Blue_2", "5_Dash_Blue"},
    {3, "1_Green", "2_P_Green", "3_SUp_Green", "5_Dash_Green"},
    {4, "1_Pink", "2_P_Pink", "3_SUp_Pink", "5_Dash_Pink"},
    {5, "1_Red", "2_P_Red", "3_SUp_Red", "5_Dash_Blood"},
    {6, "1_White", "2_P_White", "3_SUp_White", "5_Dash_White"},
    {7, "1_Yellow", "2_P_Yellow", "3_SUp_Yellow", "5_Dash_Yellow"},
    {8, "1_Yellow", "2_P_Yellow", "", "5_Dash_Yellow"},
    {9, "", "", "", ""},
    {-1, "", "", "", ""},
};
}  // namespace

// Adds a fighter and an aura bound to it. A visual call both fires an animator trigger and sets
// is_Target_Pos, the follow mode that decides what the aura copies from the fighter in later
// frames.
class Aura : public FightFeedback {
 protected:
  ac::GameObject* fighter = nullptr;
  ac::GameObject* aura_obj = nullptr;
  shaiyan_Effect_Controller* aura = nullptr;

  void SetUp() override {
    FightFeedback::SetUp();
    // Must come before instantiate(), which looks the aura up by its template name.
    fight::register_effect_templates();
    fighter = &engine.create("Fighter");
    fighter->position = {5, 6, 0};
    fighter->rotation = 30;
    // Mirrored in y and rotated by 30, so copying the fighter's rotation or scale gives values
    // different from the aura's own.
    fighter->scale = {1, -1, 1};
    aura_obj = engine.instantiate("Shaiya_Effect_Ani", {100, 100, 0});
    ASSERT_NE(aura_obj, nullptr);
    aura_obj->scale = {2, 3, 4};  // the aura's own authored size
    engine.start_pending();
    aura = aura_obj->get<shaiyan_Effect_Controller>();
    aura->Add_Start_Shaiyan_Effect(fighter);
  }

  const std::string& state() const { return aura_obj->get<ac::Animator>()->current_state(); }

  // Fires one visual, lets the animator take it, and returns to idle afterwards.
  std::string shown_by(void (shaiyan_Effect_Controller::*visual)(int), int colour) {
    // Starts from idle whatever the previous call left running. Without it, a colour that shows
    // nothing would report the earlier visual's state.
    aura->End_All_Ani_Shaiyan();
    engine.run_frames(2);
    (aura->*visual)(colour);
    // The aura follows the fighter even when the colour has no visual to show.
    EXPECT_EQ(aura->is_Target_Pos, 1);
    engine.step();
    std::string s = state();
    return s == "Idle" ? "" : s;
  }
};

TEST_F(Aura, EachColourSelectsItsTriggers) {
  for (const ColourRow& r : kColours) {
    SCOPED_TRACE("colour " + std::to_string(r.colour));
    EXPECT_EQ(shown_by(&shaiyan_Effect_Controller::Set_1_Power_Up_Effect, r.colour), r.power_1);
    EXPECT_EQ(shown_by(&shaiyan_Effect_Controller::Set_2_Shaiyan_Effect, r.colour), r.power_2);
    EXPECT_EQ(shown_by(&shaiyan_Effect_Controller::Set_3_Shaiyan_Up_Level, r.colour), r.transformation);
    EXPECT_EQ(shown_by(&shaiyan_Effect_Controller::Add_Dash_Effect, r.colour), r.dash);
  }
}

TEST_F(Aura, AnEndInTheSameFrameDoesNotCutTheNextVisualShort) {
  aura->Set_2_Shaiyan_Effect(4);
  engine.run_frames(3);
  // The end and the dash fall between two steps. The end would return the animator to idle and the
  // follow mode to 0, so both checks below fail if it wins over the later call.
  aura->End_All_Ani_Shaiyan();
  aura->Add_Dash_Effect(4);
  engine.run_frames(5);
  EXPECT_EQ(state(), "5_Dash_Pink");
  EXPECT_EQ(aura->is_Target_Pos, 1);
}

TEST_F(Aura, TheTransformationSetsParticleLooksAndColoursForColoursZeroToSeven) {
  for (int c = 0; c < 8; ++c) {
    // at() throws if a list has fewer than eight entries. The third particle has no material list,
    // which is why its material must survive the calls untouched.
    aura->shaiyan_Up_Material_Particle_1.at(size_t(c)) = "p1_" + std::to_string(c);
    aura->shaiyan_Up_Material_Particle_2.at(size_t(c)) = "p2_" + std::to_string(c);
    aura->shaiyan_Up_Material_Particle_4.at(size_t(c)) = "p4_" + std::to_string(c);
    aura->shaiyan_Up_Color.at(size_t(c)) = ac::Color{c / 10.f, 0.5f, 1, 1};
  }
  auto& p = aura->particle_Effect;
  for (auto* e : p) ASSERT_NE(e, nullptr);
  p[2]->material = "untouched";
  for (int c = 0; c < 8; ++c) {
    aura->Set_3_Shaiyan_Up_Level(c);
    EXPECT_EQ(p[0]->material, "p1_" + std::to_string(c));
    EXPECT_EQ(p[1]->material, "p2_" + std::to_string(c));
    EXPECT_EQ(p[2]->material, "untouched");
    EXPECT_EQ(p[3]->material, "p4_" + std::to_string(c));
    // The start colour goes to all four particles, including the third, whose material is left
    // alone. The red channel carries the colour number, so a wrong entry is visible.
    for (auto* e : p) EXPECT_EQ(e->start_color, (ac::Color{c / 10.f, 0.5f, 1, 1})) << c;
  }
  // Colour 8 has no transformation: nothing changes, but the aura still follows.
  aura->is_Target_Pos = 0;
  // The mode was put to 0 just before, so finding 1 afterwards proves that this call set it. The
  // material is still "p1_7" from the last pass of the loop.
  aura->Set_3_Shaiyan_Up_Level(8);
  EXPECT_EQ(p[0]->material, "p1_7");
  EXPECT_EQ(aura->is_Target_Pos, 1);
}

TEST_F(Aura, FollowModes) {
  // 1: position, rotation and scale of the fighter times the aura's own, every frame anew.
  aura->Set_1_Power_Up_Effect(3);
  engine.run_frames(10);
  EXPECT_EQ(aura_obj->position, (ac::Vec3{5, 6, 0}));
  EXPECT_EQ(aura_obj->rotation, 30);
  // The fighter's (1, -1, 1) times the aura's own (2, 3, 4).
  EXPECT_EQ(aura_obj->scale, (ac::Vec3{2, -3, 4}));
  fighter->position = {-7, 1, 0};
  fighter->scale = {1, 1, 1};
  engine.step();
  EXPECT_EQ(aura_obj->position, (ac::Vec3{-7, 1, 0}));
  // The product is formed from the authored size, not from last frame's result; otherwise the -3
  // would carry over once the fighter is no longer mirrored.
  EXPECT_EQ(aura_obj->scale, (ac::Vec3{2, 3, 4}));

  // 2: position only, upright.
  fighter->scale = {1, -1, 1};
  aura->Add_Effect_Swift_Character();
  EXPECT_EQ(aura->is_Target_Pos, 2);
  engine.step();
  EXPECT_EQ(aura_obj->position, (ac::Vec3{-7, 1, 0}));
  EXPECT_EQ(aura_obj->rotation, 0);
  // The fighter is mirrored again, yet in this mode the aura keeps its own scale and an angle of
  // 0.
  EXPECT_EQ(aura_obj->scale, (ac::Vec3{2, 3, 4}));
  EXPECT_EQ(state(), "7_Swif_Character");

  // 3: the entrance point's position, the fighter's rotation and scale.
  auto& entrance = engine.create("Entrance");
  entrance.position = {0, 9, 0};
  aura->Add_Effect_begin_Play_Game(&entrance);
  EXPECT_EQ(aura->is_Target_Pos, 3);
  engine.step();
  // Position comes from the entrance while the fighter stands at (-7, 1), so the two sources
  // cannot be confused.
  EXPECT_EQ(aura_obj->position, (ac::Vec3{0, 9, 0}));
  EXPECT_EQ(aura_obj->rotation, 30);
  EXPECT_EQ(aura_obj->scale, (ac::Vec3{2, -3, 4}));
  EXPECT_EQ(state(), "6_Begin_Game_Effect");

  // 0: stays where it is.
  aura->End_All_Ani_Shaiyan();
  // Both possible targets are moved, so following either one would shift the aura away from (0,
  // 9).
  fighter->position = {20, 0, 0};
  entrance.position = {1, 1, 0};
  engine.run_frames(3);
  EXPECT_EQ(aura->is_Target_Pos, 0);
  EXPECT_EQ(aura_obj->position, (ac::Vec3{0, 9, 0}));
  EXPECT_EQ(state(), "Idle");
}

TEST_F(Aura, ThePlayersTransformationRunsItsStepsAtTheAnimationsMoments) {
  auto& hero = engine.create("Hero");
  // This component is what sets the hero apart from the plain fighter of the next test, for whom
  // no step is called.
  hero.add<PlayerController>();
  engine.start_pending();
  std::vector<std::string> calls;
  for (const char* op : {"Shaiyan_Up_level", "Skill_3_Active_Ui", "EndSkill", "Return_Player_Boss_Nomar_Camera_Pos"}) {
    std::string name = op;
    hero.set_op(name, [&calls, name](const ac::OpArg&) { calls.push_back(name); });
  }
  // Rebinds the aura from the fixture's fighter to the hero, who then receives the animation's
  // calls.
  aura->Add_Start_Shaiyan_Effect(&hero);
  aura->Set_3_Shaiyan_Up_Level(6);
  // Checked at 30, 90 and 180 frames in total: nothing yet, then the level-up alone, then the
  // three closing steps in this order. A change to the clip's timing must keep its moments between
  // these points.
  engine.run_frames(30);
  EXPECT_TRUE(calls.empty());
  engine.run_frames(60);  // past the moment of transformation
  EXPECT_EQ(calls, std::vector<std::string>{"Shaiyan_Up_level"});
  engine.run_frames(90);  // past the end
  EXPECT_EQ(calls, (std::vector<std::string>{"Shaiyan_Up_level", "Skill_3_Active_Ui", "EndSkill",
                                             "Return_Player_Boss_Nomar_Camera_Pos"}));
  EXPECT_EQ(state(), "Idle");
  EXPECT_EQ(aura->is_Target_Pos, 0);
}

TEST_F(Aura, AnOpponentsAuraCallsNoPlayerSteps) {
  std::vector<std::string> calls;
  // The fighter does offer the operation, so an empty list means it was never called, not that it
  // was missing. The 180 frames cover the same span as the player's test.
  fighter->set_op("Shaiyan_Up_level", [&calls](const ac::OpArg&) { calls.push_back("Shaiyan_Up_level"); });
  aura->Set_3_Shaiyan_Up_Level(2);
  engine.run_frames(180);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state(), "Idle");
}

TEST_F(Aura, ParticleStepsStartAndStopEachParticle) {
  auto& p = aura->particle_Effect;
  for (int n = 1; n <= 4; ++n) {
    aura_obj->call("Particle_" + std::to_string(n) + "_Play");
    // Starting particle n leaves the earlier ones running and the later ones still, so after step
    // n exactly the first n play.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p[size_t(k)]->is_playing(), k < n) << n;
  }
  aura_obj->call("Particle_2_Stop");
  EXPECT_FALSE(p[1]->is_playing());
  aura_obj->call("End_All_Particle");
  for (auto* e : p) EXPECT_FALSE(e->is_playing());
  aura_obj->call("Active_All_Particle");
  for (auto* e : p) EXPECT_TRUE(e->is_playing());
}
