// The player's skills, charge and awakening on the real training screen: what skills 2 and 3
// cost and their cool-downs, the lock of skill 3, the skill-1 window and its pool of ten, the
// openings of skill 2 (in place, teleport, run-up) and the fixed stage of skill 3 with the
// opponent held, the skill objects of each kind, the charge's rate, the awakening's reload, the
// hold by the opponent's skill 3, and the power-up sound.
#include "fight_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/fight_names.h"
#include "fight/effects/skill_objects.h"
#include "platform/audio.h"
#include "platform/physics.h"

namespace {

class SkillsTest : public FightTest {
 protected:
  // Training with hero `hero` (an index) once the countdown has played out.
  void start(int hero = 0) {
    save("SOLO_PLAYER_CHOOSE", hero);
    open_and_start();
  }
  void act(int action) { pc->Player_Controll_Animation(action); }
  int& energy() { return pc->p_Current_Power_Enegi; }
  bool buttons_shown() const { return gc->ui_Button_Canvas->active_self(); }
  // Runs frames until the fighter is back in idle with no skill of its own running.
  int until_done(int at_most) {
    for (int i = 1; i <= at_most; ++i) {
      frames(1);
      if (!pc->isSkill && !gc->is_Player_Skill_Activing && state() == "Idle") return i;
    }
    return -1;
  }
  ac::AudioSource* aura_sound() const { return pc->aura_sound_source(); }
  int players_projectiles() const {
    int n = 0;
    for (ac::GameObject* o : e->objects())
      if (auto* b = o->destroyed() ? nullptr : o->get<New_Base_Boom>()) n += b->what_Butllet_Player_Or_Boss == 1;
    return n;
  }
};

// ---------------------------------------------------------------- costs and cool-downs

struct CostCase {
  int action, skill, cost;
  float seconds;
  const char* text;  // the seconds left as the button shows them at the press
};

TEST_F(SkillsTest, SkillsTwoAndThreeNeedTheirCostAndStartTheirCoolDownAtThePress) {
  for (const CostCase& c : {CostCase{fighter_action::kSkill2, 2, 200, 9, "9.0"},
                            CostCase{fighter_action::kSkill3, 3, 300, 13, "13.0"}}) {
    SCOPED_TRACE(c.skill);
    save("NV_1_UPGRADES_LEVEL", 20);
    start();
    bool& cooling = c.skill == 2 ? pc->isTime_Skill_2 : pc->isTime_Skill_3;
    ac::Widget* text = c.skill == 2 ? pc->widgets.skill_2_text : pc->widgets.skill_3_text;
    ac::Widget* fill = c.skill == 2 ? pc->widgets.skill_2_fill : pc->widgets.skill_3_fill;
    const size_t k = static_cast<size_t>(c.skill - 2);

    // One short: refused, nothing paid, nothing started.
    energy() = c.cost - 1;
    act(c.action);
    EXPECT_EQ(energy(), c.cost - 1);
    EXPECT_FALSE(cooling);
    EXPECT_FALSE(pc->isSkill);
    EXPECT_TRUE(buttons_shown());

    energy() = c.cost;
    act(c.action);
    EXPECT_EQ(energy(), 0);
    EXPECT_TRUE(cooling);
    EXPECT_TRUE(pc->isSkill);
    EXPECT_TRUE(gc->is_Player_Skill_Activing);
    EXPECT_EQ(pc->is_What_Skill_Is_Active, c.skill);
    EXPECT_FALSE(buttons_shown());
    EXPECT_FLOAT_EQ(fill->fill_amount, 0.f);
    EXPECT_TRUE(text->object().active_self());
    EXPECT_EQ(text->text, c.text);

    // The skill plays out and gives the buttons back; the cool-down goes on.
    const int took = until_done(600);
    ASSERT_GT(took, 0) << "the skill never ended";
    EXPECT_TRUE(buttons_shown());
    EXPECT_TRUE(cooling);
    // Pressed again while it cools down: refused.
    energy() = c.cost;
    act(c.action);
    EXPECT_EQ(energy(), c.cost);

    // It ends after exactly its length of game time from the press.
    const int length = static_cast<int>(c.seconds * 60);
    frames(length - took - 1);
    EXPECT_TRUE(cooling) << "one frame before its end";
    EXPECT_NEAR(pc->time_Skill_for_Active[k], 1.f / 60, 1e-3);
    frames(1);
    EXPECT_FALSE(cooling);
    EXPECT_FLOAT_EQ(fill->fill_amount, 1.f);
    EXPECT_FALSE(text->object().active_self());
    act(c.action);
    EXPECT_EQ(energy(), 0) << "usable again";
  }
}

TEST_F(SkillsTest, SkillThreeIsRefusedWhileLockedAndStopsTheFighterWhenEnergyIsShort) {
  save("NV_1_UPGRADES_LEVEL", 19);
  start();
  energy() = 300;
  EXPECT_FALSE(press("Player_Skill_3")) << "the button is disabled";
  act(fighter_action::kSkill3);
  EXPECT_EQ(energy(), 300);
  EXPECT_FALSE(pc->isTime_Skill_3);

  save("NV_1_UPGRADES_LEVEL", 20);
  start();
  auto* body = pc->object().get<ac::RigidBody2D>();
  ASSERT_NE(body, nullptr);
  body->velocity = {5, 0};
  energy() = 299;
  EXPECT_TRUE(press("Player_Skill_3"));
  EXPECT_EQ(energy(), 299);
  EXPECT_FALSE(pc->isTime_Skill_3);
  EXPECT_FALSE(pc->isSkill);
  EXPECT_FLOAT_EQ(body->velocity.x, 0.f) << "a refused skill 3 still stops the fighter";
}

// ---------------------------------------------------------------- skill 1

TEST_F(SkillsTest, SkillOneTakesASecondPressOnlyOnceItsAnimationOpensTheWindow) {
  start();
  energy() = 200;
  act(fighter_action::kSkill1);
  EXPECT_EQ(energy(), 170);
  frames(1);
  EXPECT_EQ(state(), "Skill_1_1");
  act(fighter_action::kSkill1);
  EXPECT_EQ(energy(), 170) << "before the window: refused";
  int waited = 0;
  while (!pc->is_Skill_1_Boom_Active && waited < 60) {
    frames(1);
    ++waited;
  }
  ASSERT_TRUE(pc->is_Skill_1_Boom_Active);
  act(fighter_action::kSkill1);
  EXPECT_EQ(energy(), 140);
  frames(1);
  EXPECT_EQ(state(), "Skill_1_2") << "the second press plays the other animation";
  EXPECT_GT(until_done(120), 0);
  // Too little energy: refused.
  energy() = 29;
  act(fighter_action::kSkill1);
  EXPECT_EQ(energy(), 29);
  EXPECT_FALSE(pc->isSkill);
}

TEST_F(SkillsTest, TheEleventhSkillOneProjectileReusesTheFirst) {
  start();
  ASSERT_EQ(pc->s_Ball_Object.size(), 10u);
  std::set<ac::GameObject*> distinct;
  for (auto& r : pc->s_Ball_Object) {
    ASSERT_NE(r.get(), nullptr);
    distinct.insert(r.get());
    auto* b = r->get<New_Base_Boom>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->what_Butllet_Player_Or_Boss, 1);
  }
  EXPECT_EQ(distinct.size(), 10u);

  std::vector<int> launched;
  for (int shot = 0; shot < 11; ++shot) {
    for (auto& r : pc->s_Ball_Object) r->get<New_Base_Boom>()->enemy_Pos = nullptr;
    pc->Add_Ball_Skill_1();
    int which = -1;
    for (size_t i = 0; i < pc->s_Ball_Object.size(); ++i)
      if (pc->s_Ball_Object[i]->get<New_Base_Boom>()->enemy_Pos.get() == &bc->object()) which = static_cast<int>(i);
    launched.push_back(which);
  }
  EXPECT_EQ(launched, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
  // It leaves from the hands, shown, towards the opponent on the right.
  ac::GameObject* first = pc->s_Ball_Object[0].get();
  EXPECT_TRUE(first->active_self());
  EXPECT_EQ(first->world_position().x, pc->skill_Pos[0]->world_position().x);
  EXPECT_GT(first->get<ac::RigidBody2D>()->velocity.x, 0.f);
}

// ---------------------------------------------------------------- openings of skill 2

struct Opening {
  const char* what;
  int hero;
  ac::Vec2 player, opponent;
  const char* state;  // the first state the skill plays
  bool teleports;     // the fighter lands d = 4 from the opponent on both axes
};

TEST_F(SkillsTest, SkillTwoOpensInPlaceByTeleportOrByRunningUpAsTheFormSays) {
  const Opening cases[] = {
      {"phase 0: in place", 0, {-5, -2}, {15, -2}, "Skill_2", false},
      {"phase 1, within range 8", 10, {10, -2}, {15, -2}, "Begin_Spect_Combo", true},
      {"phase 1, beyond range 8", 10, {-5, -2}, {15, -2}, "Skill_2", false},
      {"phase 2, within range 6", 1, {11, -2}, {15, -2}, "Begin_Spect_Combo", true},
      {"phase 2, beyond range 6", 1, {-5, -2}, {15, -2}, "Skill_2", true},
      {"phase 3, within range 12", 3, {5, -2}, {15, -2}, "Begin_Spect_Combo", true},
      {"phase 3, beyond range 12", 3, {-25, -2}, {15, -2}, "Spect_Run_Skill", false},
  };
  for (const Opening& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.hero);
    place(c.player, c.opponent);
    energy() = 200;
    act(fighter_action::kSkill2);
    frames(1);
    EXPECT_EQ(state(), c.state);
    if (c.teleports) {
      EXPECT_FLOAT_EQ(std::fabs(me().x - opp().x), 4.f);
      EXPECT_FLOAT_EQ(std::fabs(me().y - opp().y), 4.f);
    } else {
      EXPECT_FLOAT_EQ(me().x, c.player.x);
    }
    EXPECT_GT(until_done(600), 0) << "the opening ends";
  }
}

TEST_F(SkillsTest, SkillTwoPressedDuringAChargeOrGuardPressedTwiceEndsItAndRunsToItsEnd) {
  // A second press of the charge or the guard while its own animation plays is accepted but
  // cannot re-enter that animation; the skill taken from it must not be pulled back into it.
  const struct {
    const char* what;
    int action;
  } cases[] = {{"charge", fighter_action::kCharge}, {"guard", fighter_action::kDefence}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    place({-5, -2}, {15, -2});
    energy() = 200;
    act(c.action);
    frames(1);
    act(c.action);
    frames(1);
    act(fighter_action::kSkill2);
    EXPECT_TRUE(pc->isTime_Skill_2) << "the skill was taken";
    frames(1);
    EXPECT_EQ(state(), "Skill_2");
    EXPECT_FALSE(pc->is_Player_Saiyan_Power);
    EXPECT_FALSE(pc->is_Player_Defe);
    EXPECT_GT(until_done(600), 0) << "the skill ends and the fight goes on";
  }
}

TEST_F(SkillsTest, AnOpponentOutsideTheSkillBoxIsReachedByTheTeleport) {
  start(1);
  place({0, -2}, {42, -2});
  energy() = 200;
  act(fighter_action::kSkill2);
  frames(1);
  EXPECT_EQ(state(), "Begin_Spect_Combo");
  EXPECT_FLOAT_EQ(opp().x, 41.f);
  EXPECT_GE(me().x, 43.f);
  EXPECT_LE(me().x, 43.5f);
}

TEST_F(SkillsTest, TheRunUpRunsAtSeventyAndFiresTheSkillAtItsDistance) {
  start(3);
  place({-25, -2}, {15, -2});
  energy() = 200;
  act(fighter_action::kSkill2);
  frames(3);  // the run-up animation turns the run on
  ASSERT_TRUE(pc->is_Spect_Run_Skill);
  const float before = gap();
  frames(6);
  EXPECT_NEAR(before - gap(), 70.f * 6 / 60, 1e-3);
  int n = 0;
  while (pc->is_Spect_Run_Skill && n < 120) {
    frames(1);
    ++n;
  }
  EXPECT_FALSE(pc->is_Spect_Run_Skill);
  EXPECT_NEAR(gap(), pc->distan_Atk_Move_RunSkill_Dash[2], 1e-3);
  EXPECT_TRUE(pc->is_Player_Angle_Lock);
  frames(1);
  EXPECT_EQ(state(), "Skill_2");
}

// ---------------------------------------------------------------- skill 3 and the hold

TEST_F(SkillsTest, SkillThreePlaysOnItsStageWithTheOpponentHeldAndPutsBothBack) {
  save("NV_1_UPGRADES_LEVEL", 20);
  start();
  place({20, -2}, {15, -2});  // right of the opponent: the stage faces left
  energy() = 300;
  act(fighter_action::kSkill3);
  EXPECT_EQ(me().x, -4.f);
  EXPECT_EQ(me().y, -2.f);
  EXPECT_EQ(pc->object().scale.x, -1.f);
  EXPECT_EQ(pc->object().rotation, 0.f);
  EXPECT_TRUE(bc->is_Follow_Skill_3_Player);
  EXPECT_TRUE(gc->is_Camera_Skill_3_Follow);
  // Held nine units in front, every frame of the skill.
  frames(1);
  int held = 1;
  while (bc->is_Follow_Skill_3_Player && held < 600) {
    EXPECT_FLOAT_EQ(opp().x, -13.f) << held;
    EXPECT_FLOAT_EQ(opp().y, -2.f) << held;
    frames(1);
    ++held;
  }
  ASSERT_FALSE(bc->is_Follow_Skill_3_Player);
  EXPECT_GT(held, 120) << "held through the skill";
  // Released where they stood before, the camera back on the pair.
  EXPECT_EQ(me().x, 20.f);
  EXPECT_EQ(opp().x, 15.f);
  EXPECT_FALSE(gc->is_Camera_Skill_3_Follow);
  EXPECT_GT(until_done(120), 0);
}

TEST_F(SkillsTest, HeldByTheOpponentsSkillThreeTheFighterStaysOnThePointUntilReleased) {
  start();
  place({-10, 3}, {15, -2});
  frames(1);
  const ac::Vec3 was = me();
  const float was_rotation = pc->object().rotation;
  ac::GameObject& point = e->create("Hold_Point");
  point.position = {2, 5, 0};
  pc->Skill_3_State_Player_Get_Dmg_Begin(&point);
  EXPECT_TRUE(pc->is_Follow_Skill_3_Boss);
  stick(1, 1);
  for (int i = 0; i < 10; ++i) {
    point.position = {2.f + static_cast<float>(i), 5, 0};
    frames(1);
    EXPECT_FLOAT_EQ(me().x, point.position.x) << i;
    EXPECT_FLOAT_EQ(me().y, 5.f) << i;
    EXPECT_EQ(pc->object().rotation, 0.f) << "no facing while held";
    EXPECT_EQ(pc->object().scale.x, -1.f);
  }
  stick(0, 0);
  pc->skill_3_State_Player_Get_Dmg_End();
  EXPECT_FALSE(pc->is_Follow_Skill_3_Boss);
  EXPECT_FLOAT_EQ(me().x, was.x);
  EXPECT_FLOAT_EQ(me().y, was.y);
  EXPECT_FLOAT_EQ(pc->object().rotation, was_rotation);
}

// ---------------------------------------------------------------- skill objects

TEST_F(SkillsTest, EachKindOfSkillObjectIsMadeForTheFormAndAPoolFiresWhole) {
  // Kind 0: one skill object; kind 2: one spirit bomb.
  start(0);
  ASSERT_EQ(pc->skill_2_Objects.kind, 0);
  ASSERT_EQ(pc->skill_2_Objects.objects.size(), 1u);
  EXPECT_NE(pc->skill_2_Objects.objects[0]->get<Skill_Controller>(), nullptr);
  start(1);
  ASSERT_EQ(pc->skill_2_Objects.kind, 2);
  ASSERT_EQ(pc->skill_2_Objects.objects.size(), 1u);
  EXPECT_NE(pc->skill_2_Objects.objects[0]->get<Sprit_Boom_Controller>(), nullptr);

  // Kind 1: a pool of eight middle blasts from the two names in turn; one skill fires them all.
  start(10);
  const auto& pool = pc->skill_2_Objects.objects;
  ASSERT_EQ(pc->skill_2_Objects.kind, 1);
  ASSERT_EQ(pool.size(), 8u);
  for (size_t i = 0; i < pool.size(); ++i)
    EXPECT_EQ(pool[i]->name.find(i % 2 == 0 ? "Mid_Boom_Red" : "Mid_Boom_White") != std::string::npos, true)
        << pool[i]->name;
  place({-5, -2}, {15, -2});
  const int taken = bc->hits_Taken;
  energy() = 200;
  act(fighter_action::kSkill2);
  frames(5 * 60);
  for (size_t i = 0; i < pool.size(); ++i) EXPECT_TRUE(pool[i]->get<Mid_boom_Controller>()->is_Boom_End) << i;
  // Eight blasts and the final blow.
  EXPECT_EQ(bc->hits_Taken - taken, 9);
}

// ---------------------------------------------------------------- charging

TEST_F(SkillsTest, ChargingAddsAFifthOfTheMaximumASecondAndStopsAtTheMaximum) {
  save("NV_1_UPGRADES_LEVEL", 98);  // 98 + 300 + 2: a maximum of 400
  start();
  ASSERT_EQ(pc->max_Power_Enegi, 400);
  EXPECT_FLOAT_EQ(pc->incre_Power_Enegi, 80.f);
  ASSERT_EQ(energy(), 100);
  ASSERT_TRUE(press("Player_Power_Up_Start"));
  frames(60);
  EXPECT_GE(energy(), 179);
  EXPECT_LE(energy(), 180);
  frames(4 * 60);
  EXPECT_EQ(energy(), 400);
  EXPECT_FALSE(pc->is_Player_Saiyan_Power);
  EXPECT_EQ(pc->widgets.energy_text->text, "400%");
  frames(60);
  EXPECT_EQ(energy(), 400);
  // Full: the charge button does nothing.
  EXPECT_TRUE(press("Player_Power_Up_Start"));
  EXPECT_FALSE(pc->is_Player_Saiyan_Power);
}

// ---------------------------------------------------------------- the power-up sound

TEST_F(SkillsTest, AChargeSoundsItsPowerUpOnceAndWhateverEndsTheAuraSilencesIt) {
  struct Ender {
    const char* what;
    std::function<void()> end;
  };
  const Ender enders[] = {
      {"released", [this] { release("Player_Power_Up_Start"); }},
      {"full", [this] { frames(6 * 60); }},
      {"hit", [this] { gc->Add_Hit(&pc->object(), hit_victim::kPlayer, 0, 1, 1, hit_kind::kNormal); }},
      {"dash", [this] { act(fighter_action::kDash); }},
      {"skill 1", [this] { act(fighter_action::kSkill1); }},
  };
  for (const Ender& c : enders) {
    SCOPED_TRACE(c.what);
    start();
    e->audio().clear_history();
    ASSERT_TRUE(press("Player_Power_Up_Start"));
    frames(30);  // past the animation's own start of the aura and its sound
    ASSERT_TRUE(pc->is_Player_Saiyan_Power);
    EXPECT_EQ(sounds(PlayerController::kAuraSound), 1) << "one power-up sound for one charge";
    ac::AudioSource* src = aura_sound();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->is_playing());
    e->audio().take_stops();
    c.end();
    EXPECT_FALSE(pc->is_Player_Saiyan_Power);
    EXPECT_FALSE(pc->aura_sound_on());
    EXPECT_FALSE(src->is_playing());
    const auto stops = e->audio().take_stops();
    EXPECT_NE(std::find(stops.begin(), stops.end(), src->object().id()), stops.end()) << "the sound was stopped";
  }
  // A second charge sounds again, once.
  start();
  e->audio().clear_history();
  for (int charge = 1; charge <= 2; ++charge) {
    ASSERT_TRUE(press("Player_Power_Up_Start"));
    frames(30);
    EXPECT_EQ(sounds(PlayerController::kAuraSound), charge);
    release("Player_Power_Up_Start");
    frames(30);
  }
}

TEST_F(SkillsTest, TheOpponentsPowerUpSoundsOnceAndEndsWithIt) {
  start();
  e->audio().clear_history();
  bc->Start_Saiyan_Power();
  frames(30);  // its animation shows the aura and asks for the sound again
  EXPECT_EQ(sounds(PlayerController::kAuraSound), 1);
  ac::AudioSource* src = bc->aura_sound_source();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->is_playing());
  bc->End_Saiyan_Power();
  EXPECT_FALSE(bc->aura_sound_on());
  EXPECT_FALSE(src->is_playing());
}

TEST_F(SkillsTest, EachSidesPowerUpSoundHasItsOwnSource) {
  start();
  ASSERT_TRUE(press("Player_Power_Up_Start"));
  frames(10);
  bc->start_aura_sound();
  ASSERT_TRUE(bc->aura_sound_on());
  release("Player_Power_Up_Start");
  EXPECT_FALSE(pc->aura_sound_on());
  EXPECT_TRUE(bc->aura_sound_on()) << "the player's aura ending leaves the opponent's sound alone";
  // A skill 2 of the player silences the opponent's power-up.
  energy() = 200;
  act(fighter_action::kSkill2);
  EXPECT_FALSE(bc->aura_sound_on());
}

// ---------------------------------------------------------------- awakening

struct Awakening {
  int hero, owned;
  const char* form;
};

TEST_F(SkillsTest, TheAwakeningPutsOnTheOwnedFormWithFullHealthAndEnergyOneHundred) {
  // Hero 3's second form has aura colour 8, which has no transformation look of its own.
  for (const Awakening& c : {Awakening{0, 3, "Player/gomu_1_3"}, Awakening{2, 2, "Player/gonan_3_2"}}) {
    SCOPED_TRACE(c.form);
    save("NV_" + std::to_string(c.hero + 1) + "_SHAIYAN_LEVEL", c.owned);
    start(c.hero);
    ASSERT_TRUE(pc->widgets.awaken_button->object().active_self());
    const int old_max = pc->start_Health;
    pc->current_Player_Health = 1000;
    energy() = 250;
    ASSERT_TRUE(press("Player_Shaiyan_Up_Level"));
    EXPECT_TRUE(pc->isSkill);
    EXPECT_TRUE(gc->is_Player_Skill_Activing);
    EXPECT_FALSE(pc->widgets.awaken_button->object().active_self());
    EXPECT_FALSE(buttons_shown());
    EXPECT_EQ(sounds("Audio_Tuluc"), 1);
    const int took = until_done(4 * 60);
    ASSERT_GT(took, 0) << "the transformation never ended";
    EXPECT_LE(took, 3 * 60);
    EXPECT_EQ(pc->character_Load_Name, c.form);
    EXPECT_GT(pc->start_Health, old_max);
    EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
    EXPECT_EQ(energy(), 100);
    EXPECT_EQ(sounds("Audio_Skill_Big_Boom"), 1);
    EXPECT_TRUE(buttons_shown());
    EXPECT_FALSE(pc->widgets.awaken_button->object().active_self()) << "once a fight";
    // The new form's objects replace the old ones.
    frames(1);
    EXPECT_EQ(players_projectiles(), 10);
    act(fighter_action::kAwakening);
    EXPECT_FALSE(pc->isSkill) << "no second awakening";
  }
}

TEST_F(SkillsTest, AnAwakeningDuringTheSkillThreeCoolDownKeepsTheCoolDown) {
  save("NV_1_UPGRADES_LEVEL", 20);
  save("NV_1_SHAIYAN_LEVEL", 2);
  start();
  energy() = 300;
  act(fighter_action::kSkill3);
  ASSERT_GT(until_done(600), 0);
  ASSERT_TRUE(pc->isTime_Skill_3);
  ASSERT_TRUE(press("Player_Shaiyan_Up_Level"));
  ASSERT_GT(until_done(600), 0);
  EXPECT_TRUE(pc->isTime_Skill_3) << "the reload must not end the cool-down";
  EXPECT_LT(pc->widgets.skill_3_fill->fill_amount, 1.f);
}

}  // namespace
