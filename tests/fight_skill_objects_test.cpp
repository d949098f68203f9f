// The four kinds of skill object on the real engine, physics and hit entry point, with two
// stand-in fighters that count the hits they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fight/effects/audio_cues.h"
#include "fight/effects/hit_effects.h"
#include "fight/effects/skill_object_templates.h"
#include "fight/effects/skill_objects.h"
#include "fight/player_load_character.h"
#include "fight_fixture.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

struct Victim : HitVictim {
  std::vector<int> kinds;
  std::vector<double> times;  // game time of each hit
  void take_hit(int kind) override {
    kinds.push_back(kind);
    times.push_back(engine().time());
  }
  bool is_blocking() const override { return false; }
};

// Shared scene for the skill object tests: two fighters 20 units apart at height 0, each with a
// recording Victim, and a hit controller that knows both. The builders below make one object each
// with hand-picked numbers, so that the tests can work out speeds, hit kinds and effect names
// without the templates.
class SkillObjects : public ::testing::Test {
 protected:
  ac::Engine engine{5};
  Hit_Effects_Controller* hits = nullptr;
  ac::GameObject* player = nullptr;  // victim 1, collider "Player_Collider"
  ac::GameObject* boss = nullptr;    // victim 2, collider "Boss_Collider"
  Victim* player_hits = nullptr;
  Victim* boss_hits = nullptr;

  // The order matters: the controllers come first, then the fighters, whose Victim components are
  // looked up and started before they are handed to the hit controller. The argument order in the
  // last call fixes the numbering, the player as victim 1 and the boss as victim 2.
  void SetUp() override {
    P_B_Audio_Controller::create(engine);
    hits = Hit_Effects_Controller::create(engine, 8).get<Hit_Effects_Controller>();
    player = &fighter("Player", "Player_Collider", {-10, 0, 0});
    boss = &fighter("Boss", "Boss_Collider", {10, 0, 0});
    player_hits = player->get<Victim>();
    boss_hits = boss->get<Victim>();
    engine.start_pending();
    hits->Hit_Add_Player_Boss_Object(player, boss);
  }

  ac::GameObject& fighter(const char* name, const char* tag, ac::Vec3 at) {
    auto& o = engine.create(name);
    o.position = at;
    o.add<Victim>();
    o.add<ac::RigidBody2D>();
    auto& c = o.add<ac::Collider2D>();
    c.size = {2, 4};
    c.tag = tag;
    return o;
  }

  // A body point on a fighter, as the fighters carry them.
  ac::GameObject& point(ac::GameObject& on, ac::Vec3 offset) {
    // The point is a child of the fighter, so its position is an offset and its world position
    // moves along whenever a test moves the fighter.
    auto& p = engine.create("Point", &on);
    p.position = offset;
    return p;
  }

  // Adds up both sides, so a check for zero or one hit also catches a hit that lands on the wrong
  // fighter.
  size_t total_hits() const { return player_hits->kinds.size() + boss_hits->kinds.size(); }
  // A single field that each hit overwrites: read it right after the hit in question, before
  // another one lands.
  ac::Vec3 hit_place() const { return hits->pos_Object_To_Add_Hit; }

  // Builds an inactive-or-not neutral ball for the given owner side. The numbers come back in the
  // checks: skill_Dame 6 is the kind the victim records, and smail_Boom_Effect 3 gives the trigger
  // that starts with "3_". Callers still have to activate, place and launch it.
  New_Base_Boom& projectile(int owner, ac::Vec3 at) {
    auto& o = engine.create("Ball");
    o.position = at;
    o.add<ac::RigidBody2D>();
    auto& c = o.add<ac::Collider2D>();
    c.shape = ac::Collider2D::Shape::Circle;
    c.radius = 0.5f;
    auto& trail = engine.create("Trail", &o).add<ac::ParticleEffect>();
    // A looping trail does not run out by itself, so a later check that it is silent shows that
    // the projectile stopped it.
    trail.loop = true;
    auto& b = o.add<New_Base_Boom>();
    b.skill_Dame = 6;
    b.smail_Boom_Effect = 3;
    b.smail_Boom_Scale = 1.5f;
    engine.start_pending();
    b.Add_New_Buttlets(hits, owner);
    return b;
  }

  // Builds a middle blast that covers 30 / 60 = 0.5 units a frame at normal speed.
  // big_Or_Skill_Radiun_Spawn is the reach of the scatter of the finale hits; is_Big_Or_Smail_Boom
  // is left alone, and tests that want the big kind set it before the start.
  Mid_boom_Controller& blast() {
    auto& o = engine.create("Blast");
    o.position = fight::kSkillParkedAtSpawn;
    for (int i = 1; i <= 3; ++i) engine.create("Particle_" + std::to_string(i), &o).add<ac::ParticleEffect>();
    auto& m = o.add<Mid_boom_Controller>();
    m.speed_Run = 30;
    m.mid_Boom_Scale = 1.2f;
    m.mid_Boom_Hit_Effect_Ani = 4;
    m.big_Or_Skill_Radiun_Spawn = 2;
    engine.start_pending();
    return m;
  }

  // Builds a spirit bomb that flies 40 / 60, about 0.67 units a frame, until it is inside its
  // target, where is_Active_Animation turns true. It lands no ticks until Add_Active_Attack_Dame
  // is called.
  Sprit_Boom_Controller& bomb() {
    auto& o = engine.create("Bomb");
    o.position = fight::kSkillParkedAtSpawn;
    auto& s = o.add<Sprit_Boom_Controller>();
    s.speed_Sprit_Boom = 40;
    s.sprit_Boom_Radiun_Active = 1.5f;
    s.sprit_Boom_Radiun = 1;
    s.sprit_Boom_Scale = 1;
    s.sprit_Boom_Hit_Effect_Ani = 7;
    engine.start_pending();
    return s;
  }

  // Builds a bare skill object with its six particle children. Its hit numbers stay at their
  // defaults, so a test that checks them fills in the e_1, e_2 and e_3 fields itself.
  Skill_Controller& skill_object() {
    auto& o = engine.create("Beam");
    o.position = fight::kSkillParkedAtSpawn;
    for (int i = 1; i <= 6; ++i) engine.create("Particle_" + std::to_string(i), &o).add<ac::ParticleEffect>();
    auto& s = o.add<Skill_Controller>();
    engine.start_pending();
    return s;
  }

  // Releases the bomb from the boss onto the player and lets it settle on the player.
  Sprit_Boom_Controller& bomb_resting_on_player(int owner_side = 2) {
    auto& s = bomb();
    s.Add_Start_Boom(player, boss, &point(*boss, {0, 3, 0}), owner_side);
    s.Run_Sprit_Boom();
    // The way is about 20 units, some 30 frames at normal speed; the limit of 120 keeps the loop
    // finite if the bomb never arrives. Time has to be running, so callers set their own time
    // scale only afterwards.
    for (int i = 0; i < 120 && !s.is_Active_Animation; ++i) engine.step();
    EXPECT_TRUE(s.is_Active_Animation);
    return s;
  }
};

// ------------------------------------------------------------------------------- projectile

TEST_F(SkillObjects, ProjectileFliesAt120TowardWhereTheTargetStoodAndHitsTheOtherSideOnce) {
  struct Case {
    int owner;
    bool from_boss;  // shot by the boss at the player, or the other way round
    int victim;
  };
  // The owner side names the shooter, not the victim: side 2, the boss, hits victim 1, and side 1,
  // the player, hits victim 2.
  for (Case c : {Case{2, true, 1}, Case{1, false, 2}}) {
    SCOPED_TRACE("owner " + std::to_string(c.owner));
    ac::GameObject* shooter = c.from_boss ? boss : player;
    ac::GameObject* target = c.from_boss ? player : boss;
    // Two units in front of the shooter and one unit up: (8, 1) for the boss, (-8, 1) for the
    // player.
    ac::Vec3 start = shooter->position + ac::Vec3{c.from_boss ? -2.f : 2.f, 1, 0};
    auto& b = projectile(c.owner, start);
    b.object().set_active(true);
    b.Add_Smail_Boom(0, shooter, target);
    // The stored direction points from the target back to the shooter, against the flight: the
    // boss's ball travels left, yet x is 1.
    EXPECT_FLOAT_EQ(b.pos_Vector_3_Nomarzli.x, c.from_boss ? 1.f : -1.f);
    engine.step();
    // 120 units a second toward the target: two units a frame.
    EXPECT_NEAR(b.object().position.x, start.x + (c.from_boss ? -2.f : 2.f), 1e-3);
    // The height stays at 1 because the direction is taken between the two fighters, both at
    // height 0, and not from the ball's own place.
    EXPECT_NEAR(b.object().position.y, start.y, 1e-4);
    size_t before = total_hits();
    for (int i = 0; i < 30 && total_hits() == before; ++i) engine.step();
    Victim* v = c.victim == 1 ? player_hits : boss_hits;
    ASSERT_EQ(v->kinds, std::vector<int>{6});
    EXPECT_EQ(hits->last_Trigger, "3_Exploy_smail_1");
    // On contact the ball is parked at once but stays active; hiding it is a separate, later step.
    // Thirteen frames are enough for the 0.2 s of game time in between.
    EXPECT_EQ(b.object().world_position(), fight::kSkillParked);
    EXPECT_TRUE(b.object().active());
    engine.run_frames(13);
    EXPECT_FALSE(b.object().active());
    EXPECT_FALSE(b.follow_Particle->is_playing());
    EXPECT_EQ(v->kinds.size(), 1u);
    // The next case compares the whole list of kinds, so the hits of this one must not stay in it.
    player_hits->kinds.clear();
    boss_hits->kinds.clear();
  }
}

TEST_F(SkillObjects, ProjectileNeverSteersAfterItsLaunch) {
  auto& b = projectile(2, {8, 0, 0});
  b.object().set_active(true);
  b.Add_Smail_Boom(0, boss, player);
  engine.step();
  // The direction was fixed at launch, so moving the target now must change nothing. The ball
  // makes 21 frames of 2 units from x = 8 and ends near -34, well past the player's column.
  player->position.y = 8;  // the target jumps out of the line of fire
  engine.run_frames(20);
  EXPECT_NEAR(b.object().position.y, 0, 1e-4);
  EXPECT_LT(b.object().position.x, -15);
  EXPECT_EQ(total_hits(), 0u);
}

TEST_F(SkillObjects, ProjectileShotFromOnTopOfItsTargetStaysPutUntilAContact) {
  player->position = {-10, -8, 0};
  auto& b = projectile(2, {0, 5, 0});
  b.object().set_active(true);
  // With shooter and target in the same place their difference is zero, and it must stay a zero
  // vector when normalized rather than turn into a division by zero. The ball then has no speed,
  // which is why its place is compared exactly after 60 frames.
  boss->position = player->position;  // the shooter stands on the target
  b.Add_Smail_Boom(0, boss, player);
  EXPECT_EQ(b.pos_Vector_3_Nomarzli, ac::Vec3{});
  engine.run_frames(60);
  EXPECT_EQ(b.object().position, (ac::Vec3{0, 5, 0}));
  EXPECT_EQ(total_hits(), 0u);
  // The ball is still armed while it rests: the contact counts even though it is the target that
  // moved.
  player->position = {0, 5, 0};  // the target walks into it
  engine.run_frames(2);
  EXPECT_EQ(player_hits->kinds, std::vector<int>{6});
  EXPECT_EQ(b.object().world_position(), fight::kSkillParked);
}

TEST_F(SkillObjects, ProjectileThatMeetsAWallVanishesTwoTenthsOfGameTimeLaterWithoutAHit) {
  struct Case {
    float time_scale;
    int frames_to_vanish;
  };
  // The contact comes at the start of its frame (physics first), so the 0.2 s of game time
  // (12 frame times, or 30 at 0.4 slow motion) end on the 11th (29th) frame after it.
  for (Case c : {Case{1, 11}, Case{0.4f, 29}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.time_scale));
    engine.time_scale = c.time_scale;
    auto& wall = engine.create("Wall");
    wall.position = {0, 20, 0};
    auto& wc = wall.add<ac::Collider2D>();
    wc.size = {100, 2};
    wc.tag = "Wall";
    auto& b = projectile(2, {0, 10, 0});
    b.object().set_active(true);
    auto& aim = engine.create("Aim");  // straight up, away from both fighters
    aim.position = {0, 30, 0};
    // The ball is passed as its own shooter, so the direction runs from its own place to the aim
    // point. The wall at height 20 lies between the start at 10 and the aim at 30.
    b.Add_Smail_Boom(0, &b.object(), &aim);
    int frames = 0;
    while (b.object().world_position() != fight::kSkillParked && frames < 120) {
      engine.step();
      ++frames;
    }
    ASSERT_LT(frames, 120);
    // The loop above ends with the contact frame already run, so this count begins with the frame
    // after it. That frame used up the first of the 12 (or 30) frame times.
    int hidden_after = 0;
    while (b.object().active() && hidden_after < 120) {
      engine.step();
      ++hidden_after;
    }
    EXPECT_EQ(hidden_after, c.frames_to_vanish);
    EXPECT_EQ(total_hits(), 0u);
    // Both go before the next case, which builds a new wall and a new ball in the same places.
    engine.destroy_now(wall);
    engine.destroy_now(b.object());
  }
}

TEST_F(SkillObjects, ProjectileLaunchedAgainBeforeItsEndIsNotHiddenByTheOldEnd) {
  auto& b = projectile(2, {0, 0, 0});
  b.object().set_active(true);
  b.Add_Smail_Boom(0, boss, player);
  for (int i = 0; i < 30 && total_hits() == 0; ++i) engine.step();
  ASSERT_EQ(total_hits(), 1u);
  // The hit has parked the ball and its hiding is still to come. The new flight runs at height 10,
  // over the player's head, so no second contact can hide the ball for a valid reason.
  b.object().set_world_position({0, 10, 0});
  b.Add_Smail_Boom(0, boss, player);  // reused at once, as a ring of ten may be
  // Fifteen frames go past the moment when the first flight's 0.2 s run out; an end that the
  // relaunch had not cancelled would hide the ball here.
  engine.run_frames(15);
  EXPECT_TRUE(b.object().active());
}

// ------------------------------------------------------------------------------ middle blast

TEST_F(SkillObjects, MiddleBlastRidesItsPointThenChasesAMovingTargetAndHitsOnlyOnReachingIt) {
  auto& m = blast();
  auto& hand = point(*boss, {-1, 2, 0});
  auto& chest = point(*player, {0, 1, 0});
  m.object().set_active(true);
  // The arguments are the point to ride, the target, the owner, the number of this blast, the
  // number of blasts in the skill and the owner side. Blast 3 of 3 is the last, which sets
  // is_End_Skill_Mid_Boom.
  m.Add_Start_Mid_Boom(&hand, &chest, boss, 3, 3, 2);  // the last (small) blast of its skill
  EXPECT_TRUE(m.is_End_Skill_Mid_Boom);
  boss->position.y = 4;  // the owner moves: the waiting blast rides along
  engine.step();
  EXPECT_EQ(m.object().world_position(), hand.world_position());

  m.Active_Mid_Boom();
  const float step = m.speed_Run * ac::Engine::kFrameStep;
  int frames = 0;
  while (total_hits() == 0 && frames < 300) {
    player->position.x -= 0.2f;  // running away, slower than the blast
    // Measured after the target has moved and before the frame runs, so this is the distance the
    // blast still has to cover in this frame. It must hit exactly in the first frame where that is
    // no more than one step of 0.5.
    const float gap = ac::distance(m.object().world_position(), chest.world_position());
    engine.step();
    ++frames;
    if (total_hits() == 0) {
      EXPECT_GT(gap, step) << "frame " << frames;
    } else {
      EXPECT_LE(gap, step + 1e-4f);
    }
  }
  ASSERT_LT(frames, 300);
  // Flying to the target's first place would take 40 frames: about 19.6 units at 0.5 a frame. More
  // than that shows that the blast followed the moving target.
  EXPECT_GT(frames, 40);  // it had to chase: 20 units at a closing speed of 0.3 a frame
  EXPECT_EQ(player_hits->kinds, std::vector<int>{4});
  // Scatter 0 for the last blast: on the target's place at that moment.
  EXPECT_EQ(hit_place().xy(), chest.world_position().xy());
  EXPECT_TRUE(m.is_Boom_End);
  EXPECT_FALSE(m.object().active());
  EXPECT_EQ(m.object().world_position(), fight::kSkillParked);
}

TEST_F(SkillObjects, MiddleBlastArrivalHitsByItsPlaceInTheSkill) {
  struct Case {
    int big;
    bool last;
    std::vector<int> kinds;
  };
  // Any blast but the last hits once with kind 3, and a small last one hits once with kind 4. Only
  // a big last blast has a finale, three hits of kind 3 and a closing one of kind 4.
  const Case cases[] = {{0, false, {3}}, {0, true, {4}}, {1, false, {3}}, {1, true, {3, 3, 3, 4}}};
  for (const Case& c : cases) {
    for (float scale : {1.f, 0.4f}) {
      SCOPED_TRACE("big " + std::to_string(c.big) + " last " + std::to_string(c.last) + " time scale " +
                   std::to_string(scale));
      engine.time_scale = scale;
      player_hits->kinds.clear();
      player_hits->times.clear();
      auto& m = blast();
      m.is_Big_Or_Smail_Boom = c.big;
      m.object().set_active(true);
      // The blast is number 8 of 8 when it should be the last and number 5 of 8 when not.
      m.Add_Start_Mid_Boom(&point(*boss, {0, 2, 0}), player, boss, c.last ? 8 : 5, 8, 2);
      m.Active_Mid_Boom();
      // Long enough for the slowest case: at 0.4 the blast makes 0.2 units a frame, about 100
      // frames for the way, and the three gaps of the finale add 15 frames each.
      engine.run_frames(240);
      EXPECT_EQ(player_hits->kinds, c.kinds);
      EXPECT_EQ(boss_hits->kinds.size(), 0u);
      // The gaps are in game time, so 0.1 s holds at both scales: 6 frames at normal speed, 15 in
      // slow motion.
      for (size_t i = 1; i < player_hits->times.size(); ++i)
        EXPECT_NEAR(player_hits->times[i] - player_hits->times[i - 1], 0.1, 1e-4);
      EXPECT_FALSE(m.object().active());
      EXPECT_EQ(m.score_End_Boom, 0);
      engine.destroy_now(m.object());
    }
  }
}

TEST_F(SkillObjects, BigLastBlastScattersItsFirstThreeFinaleHitsAndEndsOnTheTarget) {
  auto& m = blast();
  m.is_Big_Or_Smail_Boom = 1;
  m.big_Or_Skill_Radiun_Spawn = 3;
  m.object().set_active(true);
  m.Add_Start_Mid_Boom(&point(*boss, {0, 2, 0}), player, boss, 4, 4, 2);
  m.Active_Mid_Boom();
  std::vector<ac::Vec3> places;
  for (int i = 0; i < 240; ++i) {
    // The hit place is overwritten by the next hit, so the list is checked after every single
    // frame. Finale hits are six frames apart, so no frame can hold two.
    size_t before = player_hits->kinds.size();
    engine.step();
    if (player_hits->kinds.size() > before) {
      places.push_back(hit_place());
      if (places.size() < 4) {
        EXPECT_TRUE(m.object().active());  // it stays for the whole finale
      }
    }
  }
  ASSERT_EQ(places.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    // The scatter is bounded on each axis by itself, a square and not a circle: a hit 3 units off
    // on both axes, about 4.2 away, is still allowed.
    EXPECT_LE(std::abs(places[i].x - player->position.x), 3.f);
    EXPECT_LE(std::abs(places[i].y - player->position.y), 3.f);
  }
  EXPECT_EQ(places[3].xy(), player->world_position().xy());
}

TEST_F(SkillObjects, BlastRestartedDuringItsFinaleIsNotStruckByTheOldFinale) {
  auto& m = blast();
  m.is_Big_Or_Smail_Boom = 1;
  m.object().set_active(true);
  m.Add_Start_Mid_Boom(&point(*boss, {0, 2, 0}), player, boss, 1, 1, 2);
  m.Active_Mid_Boom();
  // Stops right after the first finale hit, with three more still due over the next 0.3 s.
  for (int i = 0; i < 240 && player_hits->kinds.empty(); ++i) engine.step();
  ASSERT_EQ(player_hits->kinds.size(), 1u);
  // As blast 1 of 2 it is no longer a last blast and it waits at its point, since Active_Mid_Boom
  // is not called again. Any hit in the next 30 frames, 0.5 s, could only come from the old
  // finale.
  m.Add_Start_Mid_Boom(&point(*boss, {0, 2, 0}), player, boss, 1, 2, 2);  // reused for the next skill
  engine.run_frames(30);
  EXPECT_EQ(player_hits->kinds.size(), 1u);
  EXPECT_TRUE(m.object().active());
  EXPECT_FALSE(m.is_Boom_End);
}

TEST_F(SkillObjects, BlastTurnsTowardItsTargetAndMirrorsWhenTheOwnerStandsRightOfIt) {
  auto& m = blast();
  // With this flag on, the start call itself turns the blast. No frame is run in this test, so
  // angle, rotation and scale have to be set by the time Add_Start_Mid_Boom returns.
  m.is_Angle_To_Enemy = 1;
  m.Add_Start_Mid_Boom(&point(*boss, {0, 10, 0}), player, boss, 1, 2, 2);
  // From (10, 10) to (-10, 0): pointing down-left.
  EXPECT_NEAR(m.angle, std::atan2(-10.f, -20.f) * 57.29578f, 1e-3);
  EXPECT_FLOAT_EQ(m.object().rotation, m.angle);
  // The owner at x = 10 stands right of the target at -10, so x is mirrored; the swapped call
  // below has the owner on the left and keeps it at 1. The start writes z as 0, and the comparison
  // includes that.
  EXPECT_EQ(m.object().scale, (ac::Vec3{-1, 1, 0}));
  m.Add_Start_Mid_Boom(&point(*player, {0, 10, 0}), boss, player, 1, 2, 1);
  EXPECT_EQ(m.object().scale, (ac::Vec3{1, 1, 0}));
}

// ------------------------------------------------------------------------------- spirit bomb

TEST_F(SkillObjects, SpiritBombTicksAtMostOncePerSeventyMillisecondsOfGameTime) {
  struct Case {
    float time_scale;
    int frames;
    int ticks;  // one every ceil(0.07 / frame time) frames
  };
  // 1/60 s frames: every 5th; 0.4 slow motion: every 11th; frames longer than 0.07 s: every
  // frame; paused: never.
  const Case cases[] = {{1, 60, 12}, {0.4f, 110, 10}, {5, 20, 20}, {0, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.time_scale));
    // The bomb has to fly in at normal speed; without this line the scale of the previous case
    // would still hold. The case's own scale is set once the bomb rests on the player.
    engine.time_scale = 1;
    player_hits->kinds.clear();
    player_hits->times.clear();
    auto& s = bomb_resting_on_player();
    EXPECT_TRUE(player_hits->kinds.empty());  // no ticks before they are enabled
    s.Add_Active_Attack_Dame();
    engine.time_scale = c.time_scale;
    engine.run_frames(c.frames);
    EXPECT_EQ(int(player_hits->kinds.size()), c.ticks);
    for (int k : player_hits->kinds) EXPECT_EQ(k, 3);
    for (size_t i = 1; i < player_hits->times.size(); ++i)
      EXPECT_GE(player_hits->times[i] - player_hits->times[i - 1], 0.07 - 1e-6);
    // A bomb left behind would go on ticking on the player and spoil the counts of the next case.
    engine.destroy_now(s.object());
  }
}

TEST_F(SkillObjects, SpiritBombHomesInThenCreepsAlongWithItsTargetAndEndsWithOneBigBlast) {
  auto& s = bomb();
  auto& above = point(*boss, {0, 4, 0});
  s.object().set_active(true);
  s.Add_Start_Boom(player, boss, &above, 2);
  engine.step();
  // While it waits the bomb sits exactly on its point, here (10, 4), and does not start its flight
  // before Run_Sprit_Boom.
  EXPECT_EQ(s.object().world_position(), above.world_position());  // waits over its owner
  s.Run_Sprit_Boom();
  const ac::Vec3 before = s.object().world_position();
  engine.step();
  EXPECT_NEAR(ac::distance(before, s.object().world_position()), 40 * ac::Engine::kFrameStep, 1e-3);
  for (int i = 0; i < 120 && !s.is_Active_Animation; ++i) engine.step();
  ASSERT_TRUE(s.is_Active_Animation);
  // Inside: the target walks on and the bomb creeps after it at 2 units a second.
  engine.run_frames(30);
  player->position.x += 0.5f;
  const ac::Vec3 inside = s.object().world_position();
  engine.step();
  // The creep is 2 / 60, about 0.033 units a frame, a twentieth of the flight's step.
  EXPECT_NEAR(ac::distance(inside, s.object().world_position()), 2 * ac::Engine::kFrameStep, 1e-4);

  s.End_Sprit_Boom();
  // The end acts within the call, as no frame is run before these checks. The closing hit is the
  // only one in the list because the ticks were never enabled in this test.
  EXPECT_EQ(player_hits->kinds, std::vector<int>{4});
  EXPECT_EQ(hits->last_Trigger, "Z_Veta_Boom");  // effect 16
  EXPECT_EQ(hit_place().xy(), player->world_position().xy());
  EXPECT_FALSE(s.object().active());
  EXPECT_EQ(s.object().world_position(), fight::kSkillParked);
  // All three state flags are down again, so the next start does not begin in the middle of an old
  // flight or tick.
  EXPECT_FALSE(s.is_Active_Boom || s.is_Active_Animation || s.is_Attack_Dame);
}

TEST_F(SkillObjects, SpiritBombPlaysItsStartSoundOnlyWhenAskedAndItsReleaseSoundAlways) {
  for (int score : {0, 1}) {
    SCOPED_TRACE("score " + std::to_string(score));
    engine.audio().clear_history();
    auto& s = bomb();
    s.score_Sound_Sprit_Boom = score;
    s.Add_Start_Boom(player, boss, &point(*boss, {0, 4, 0}), 2);
    s.Run_Sprit_Boom();
    std::vector<std::string> heard;
    for (const auto& r : engine.audio().history()) heard.push_back(r.clip);
    std::vector<std::string> expected = {"Audio_Skill_Big_Boom"};
    // Score 0 is the case that asks for the start sound. It goes in front because the history is
    // in playing order and the start comes before the release.
    if (score == 0) expected.insert(expected.begin(), "Audio_Super_Fire_Skill");
    EXPECT_EQ(heard, expected);
    engine.run_frames(60);  // past the ring cues' gap
  }
}

// ------------------------------------------------------------------------------ skill object

TEST_F(SkillObjects, SkillObjectFollowsItsPointAndTakesRotationAndScaleByItsFollowMode) {
  struct Case {
    int mode;
    float rotation;
    ac::Vec3 scale;
  };
  boss->rotation = 12;
  boss->scale = {-1, 1, 1};
  // Mode 0 leaves the object's own rotation and scale alone, mode 1 takes those of the boss, and
  // mode 2 resets them to 0 and 1. The object starts with 33 and (2, 2, 1), values that neither
  // the boss nor a reset would give, so each mode shows.
  for (Case c : {Case{0, 33, {2, 2, 1}}, Case{1, 12, {-1, 1, 1}}, Case{2, 0, {1, 1, 1}}}) {
    SCOPED_TRACE("is_Angle_Fllow " + std::to_string(c.mode));
    auto& s = skill_object();
    s.is_Angle_Fllow = c.mode;
    s.object().rotation = 33;
    s.object().scale = {2, 2, 1};
    auto& hand = point(*boss, {-1.5f, 0.5f, 0});
    s.Add_Start_Game(boss, &hand, player, 1);
    s.Set_Begin_Skill();
    boss->position.y = 3;
    engine.step();
    EXPECT_EQ(s.object().world_position(), hand.world_position());
    EXPECT_FLOAT_EQ(s.object().rotation, c.rotation);
    EXPECT_EQ(s.object().scale, c.scale);
    // Going idle ends the following: the next frame has to leave the object at the parking place
    // instead of back on the hand.
    s.Set_Idle_Skill();
    engine.step();
    EXPECT_EQ(s.object().world_position(), fight::kSkillParked);
    boss->position.y = 0;
  }
}

TEST_F(SkillObjects, SkillObjectHitStepsSendTheirNumbersToTheBoundVictimByName) {
  auto& s = skill_object();
  // The three sets differ in scale, effect and kind, so a step that reads the wrong set is
  // noticed. A radius of 0 switches the scatter off and lets the hit place be compared exactly.
  s.e_1_Radiun_Value = 0, s.e_1_Hit_Scale_Value = 4, s.e_1_Choose_Hit_Ani = 8, s.e_1_Skill_Dame_Value = 3;
  s.e_2_Radiun_Value = 0, s.e_2_Hit_Scale_Value = 5, s.e_2_Choose_Hit_Ani = 7, s.e_2_Skill_Dame_Value = 1;
  s.e_3_Radiun_Value = 0, s.e_3_Hit_Scale_Value = 6, s.e_3_Choose_Hit_Ani = 5, s.e_3_Skill_Dame_Value = 4;
  // Unlike the projectile, blast and bomb, which take the owner's side, this call takes the number
  // of the victim: 2 is the boss, hit by the player's beam. The owner also comes first here, and
  // the target after the point.
  s.Add_Start_Game(player, &point(*player, {1, 0, 0}), boss, 2);  // the player's beam hits the opponent
  struct Step {
    const char* op;
    bool on_owner;
    float scale;
    const char* effect;
    int kind;
  };
  // The first two steps bring their own scale, effect and kind, while the other three read the
  // e_1, e_2 and e_3 fields set above. In the third row scale 4, effect 8 and kind 3 are the e_1
  // numbers.
  const Step steps[] = {
      {"Add_Spect_Skill_Effect", false, 3, "9_Hit_Smail", 4},
      {"Add_Spect_Skill_Exploy", false, 2.5f, "6_Exploy_Ice", 4},
      {"Add_Effect_1_Enemy", false, 4, "8_Hit_Attack", 3},
      {"Add_Effect_2_Enemy", false, 5, "7_Exploy_Electric", 1},
      {"Add_Effect_3_OnMe_And_ENemy_Get_Dmg", true, 6, "5_Exploy_Big", 4},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.op);
    size_t before = boss_hits->kinds.size();
    // Read before the call, because this is the slot that the coming hit uses and the number may
    // have moved on afterwards.
    int slot = hits->hit_number;
    s.object().call(st.op);
    ASSERT_EQ(boss_hits->kinds.size(), before + 1);
    EXPECT_EQ(boss_hits->kinds.back(), st.kind);
    EXPECT_EQ(hits->last_Trigger, st.effect);
    // The last step separates effect and damage: it shows its effect on the owner, yet the boss
    // takes the hit.
    EXPECT_EQ(hit_place().xy(), (st.on_owner ? player : boss)->world_position().xy());
    EXPECT_FLOAT_EQ(hits->hit_Object[size_t(slot)]->scale.x, st.scale);
  }
  EXPECT_TRUE(player_hits->kinds.empty());
}

TEST_F(SkillObjects, SkillObjectFiringSoundFollowsItsScore) {
  for (auto [score, cue] : {std::pair{1, "Audio_Skill_Kameko"}, std::pair{2, "Audio_Skill_Smail_Beam"}, std::pair{0, ""}}) {
    SCOPED_TRACE(score);
    // Lets enough time go by that a cue from the previous round cannot hold back this one; the
    // history is cleared afterwards so that only this round is compared.
    engine.run_frames(60);
    engine.audio().clear_history();
    auto& s = skill_object();
    s.check_Skill_Score = score;
    s.Add_Start_Game(boss, &point(*boss, {0, 0, 0}), player, 1);
    s.object().call("Add_Sound_Active_Skill");
    std::vector<std::string> heard;
    for (const auto& r : engine.audio().history()) heard.push_back(r.clip);
    EXPECT_EQ(heard, *cue ? std::vector<std::string>{cue} : std::vector<std::string>{});
  }
}

// ------------------------------------------------------------------------------ owner sides

TEST_F(SkillObjects, AnOwnerSideOtherThanOneOrTwoNeverHits) {
  // None of these numbers belongs to a fighter. The objects must still fly, finish and park as
  // usual, but without a hit on either side.
  for (int side : {0, 3, -1}) {
    SCOPED_TRACE("side " + std::to_string(side));
    // A projectile flying through both fighters.
    auto& b = projectile(side, {15, 0, 0});
    b.object().set_active(true);
    // Twenty units left of the player, at x = -30, so the line from 15 runs through the boss at 10
    // and the player at -10.
    auto& far_left = point(*player, {-20, 0, 0});
    b.Add_Smail_Boom(0, &b.object(), &far_left);
    // A big last blast and a ticking bomb, both on the player.
    auto& m = blast();
    m.is_Big_Or_Smail_Boom = 1;
    m.object().set_active(true);
    m.Add_Start_Mid_Boom(&point(*boss, {0, 2, 0}), player, boss, 2, 2, side);
    m.Active_Mid_Boom();
    auto& s = bomb();
    s.object().set_active(true);
    s.Add_Start_Boom(player, boss, &point(*boss, {0, 4, 0}), side);
    s.Run_Sprit_Boom();
    s.Add_Active_Attack_Dame();
    // Time for all three at once: the ball is past the player within about 15 frames, and the
    // blast needs about 40 for its way and 18 for its finale.
    engine.run_frames(120);
    s.End_Sprit_Boom();
    engine.run_frames(30);
    EXPECT_EQ(total_hits(), 0u);
    EXPECT_TRUE(m.is_Boom_End);
    EXPECT_FALSE(m.object().active());
    // Not even a hit effect was shown: the trigger is still empty after every path that could have
    // set it.
    EXPECT_TRUE(hits->last_Trigger.empty());
  }
}

}  // namespace

// ------------------------------------------------------------------------------ templates

namespace {

class SkillObjectTemplates : public SkillObjects {
 protected:
  void SetUp() override {
    // The base scene has to stand first; the registration then makes the templates available to
    // instantiate.
    SkillObjects::SetUp();
    fight::register_skill_object_templates();
  }
  ac::GameObject& make(const std::string& name) {
    ac::GameObject* o = engine.instantiate("Skill_Pefabs/" + name, fight::kSkillParkedAtSpawn);
    if (!o) ADD_FAILURE() << "no template " << name;
    engine.start_pending();
    return *o;
  }

  // The damaging hits (kind 1 and up) one use of a skill object or spirit bomb lands on the
  // player, at the given time scale.
  int damaging_hits(const std::string& name, float time_scale) {
    player_hits->kinds.clear();
    engine.time_scale = time_scale;
    ac::GameObject& o = make(name);
    auto& above = point(*boss, {0, 4, 0});
    // The object's class decides how it is driven. A skill object is moved through its begin,
    // active and idle phases by the caller; a spirit bomb is only started and released, and has to
    // enable its ticks and end by itself.
    if (auto* s = o.get<Skill_Controller>()) {
      s->Add_Start_Game(boss, &above, player, 1);
      s->Set_Begin_Skill();
      engine.run_frames(30);
      s->Set_Active_Skill();
      // Four seconds of game time, so the frame count grows as time slows: about 240 frames at
      // normal speed and 600 at 0.4.
      engine.run_frames(int(4 / (time_scale * ac::Engine::kFrameStep)));
      s->Set_Idle_Skill();
    } else if (auto* b = o.get<Sprit_Boom_Controller>()) {
      o.set_active(true);
      b->Add_Start_Boom(player, boss, &above, 2);
      engine.run_frames(30);
      b->Run_Sprit_Boom();
      for (int i = 0; i < 2000 && o.active(); ++i) engine.step();
      EXPECT_FALSE(o.active()) << name << " never ended";
    }
    engine.time_scale = 1;
    engine.destroy_now(o);
    // Hits of kind 0 are left out. The list belongs to the player's Victim, so it is still there
    // after the skill object is destroyed.
    return int(std::count_if(player_hits->kinds.begin(), player_hits->kinds.end(), [](int k) { return k >= 1; }));
  }
};

}  // namespace

TEST_F(SkillObjectTemplates, EveryTemplateBuildsItsClassWithItsAnimationAndLook) {
  const auto& all = fight::skill_object_templates();
  ASSERT_GE(all.size(), 30u);
  for (const auto& t : all) {
    SCOPED_TRACE(t.name);
    ac::GameObject& o = make(t.name);
    // Any class name other than the first three is expected to be a Skill_Controller, so a
    // misspelt name in a template fails here as well.
    const bool has_class = t.class_name == "New_Base_Boom"           ? o.get<New_Base_Boom>() != nullptr
                           : t.class_name == "Mid_boom_Controller"   ? o.get<Mid_boom_Controller>() != nullptr
                           : t.class_name == "Sprit_Boom_Controller" ? o.get<Sprit_Boom_Controller>() != nullptr
                                                                     : o.get<Skill_Controller>() != nullptr;
    EXPECT_TRUE(has_class) << t.class_name;
    auto* a = o.get<ac::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->controller(), nullptr);
    auto* look = o.get<ac::EffectLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->family, "skill");
    // Shown only when used, except the skill object, which its fighter parks instead.
    EXPECT_EQ(o.active_self(), t.class_name == "Skill_Controller");
    if (t.class_name == "New_Base_Boom") {
      EXPECT_NE(o.get<ac::RigidBody2D>(), nullptr);
      ASSERT_NE(o.get<ac::Collider2D>(), nullptr);
      EXPECT_GT(o.get<ac::Collider2D>()->radius, 0.f);
    }
  }
}

TEST_F(SkillObjectTemplates, EachBeamAndBombLandsTheHitsItsHeroesCountForTheSkill) {
  std::map<std::string, int> counted;
  for (int hero = 0; hero < 13; ++hero) {
    const fight::HeroContent& h = fight::hero_content(hero);
    for (int lv = h.first_level; lv <= h.max_level; ++lv) {
      const Player_Load_Character& r = h.forms[size_t(lv)];
      for (int s : {2, 3}) {
        const int kind = s == 2 ? r.kind_Of_Skill_2 : r.kind_Of_Skill_3;
        const auto& names = s == 2 ? r.skill_2_String_Name : r.skill_3_String_Name;
        if (kind == 1 || names.empty()) continue;  // middle blasts: one hit each, counted by their pool
        const std::string& name = names[0];
        // Many heroes and levels share a template, so each one is played only once and its count
        // is kept. The comparison below still runs for every hero, level and skill.
        if (!counted.count(name)) {
          counted[name] = damaging_hits(name, 1);
          // Slow motion stretches the ticks with the animation: the same count.
          if (kind == 2) {
            EXPECT_EQ(damaging_hits(name, 0.4f), counted[name]) << name;
          }
        }
        EXPECT_EQ(counted[name], s == 2 ? r.skill_2_SoLan_GayDame : r.skill_3_SoLan_GayDame)
            << "hero " << hero + 1 << " level " << lv << " skill " << s << " " << name;
      }
    }
  }
  // Guards against an empty pass: if every skill were skipped above, no comparison would have run
  // at all.
  EXPECT_GE(counted.size(), 5u);
  EXPECT_TRUE(boss_hits->kinds.empty());
}

TEST_F(SkillObjectTemplates, MiddleBlastTemplatesPlayTheirFlightAndGoBackToWaitingOnReuse) {
  ac::GameObject& o = make("Skill_2_Mid_Boom_Green");
  auto* m = o.get<Mid_boom_Controller>();
  auto* a = o.get<ac::Animator>();
  // The second round is the real check: the animation has left its default state in the first one,
  // and the new start has to bring it back there.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    o.set_active(true);
    m->Add_Start_Mid_Boom(&point(*boss, {0, 2, 0}), player, boss, 1, 2, 2);
    engine.step();
    EXPECT_EQ(a->current_state(), a->controller()->default_state);
    EXPECT_TRUE(m->particle_Effect[0]->is_playing());
    m->Active_Mid_Boom();
    engine.step();
    EXPECT_NE(a->current_state(), a->controller()->default_state);
    EXPECT_TRUE(m->particle_Effect[1]->is_playing());
    for (int i = 0; i < 120 && o.active(); ++i) engine.step();
    EXPECT_FALSE(o.active());
    EXPECT_FALSE(m->particle_Effect[1]->is_playing());
  }
  // Blast 1 of 2 is not the last, so each of the two uses gives a single hit of kind 3.
  EXPECT_EQ(player_hits->kinds, (std::vector<int>{3, 3}));
}

// ------------------------------------------------------------------------- the fight screen

class SkillObjectsInTheArena : public FightTest {};

TEST_F(SkillObjectsInTheArena, OpponentProjectileHurtsThePlayerAndAMissVanishesAtTheArenaEdge) {
  open_and_start();
  auto* hits = e->find_with_tag("Hit_Controller")->get<Hit_Effects_Controller>();
  ac::GameObject* ball = e->instantiate("Skill_Pefabs/Skill_1_Ball_Red", fight::kSkillParkedAtSpawn);
  ASSERT_NE(ball, nullptr);
  e->start_pending();
  auto* b = ball->get<New_Base_Boom>();
  b->Add_New_Buttlets(hits, 2);
  ball->set_active(true);
  // Placed only now, since the template was created at the parking place; the launch sets the
  // direction but the ball flies from wherever it is.
  ball->set_world_position(bc->object().world_position());
  const int before = pc->current_Player_Health;
  b->Add_Smail_Boom(0, &bc->object(), &pc->object());
  frames(30);
  EXPECT_LT(pc->current_Player_Health, before);
  EXPECT_FALSE(ball->active());

  // Shot straight up from the middle of the arena: nothing to hit but the arena's edge.
  auto& aim = e->create("Aim");
  aim.position = {0, 40, 0};
  ball->set_active(true);
  // The same ball is used again after its hit, so this also shows that a finished flight leaves it
  // fit for another launch.
  ball->set_world_position({0, 10, 0});
  // The first shot has already cost health, so the comparison needs a fresh starting value.
  const int now = pc->current_Player_Health;
  b->Add_Smail_Boom(0, ball, &aim);
  frames(30);
  EXPECT_FALSE(ball->active());
  EXPECT_EQ(ball->world_position(), fight::kSkillParked);
  EXPECT_EQ(pc->current_Player_Health, now);
}
