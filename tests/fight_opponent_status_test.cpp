// The opponent's status and spawning in every mode, and what hits do to it: block rolls, crits,
// hurt waits, knock-back, death and slow motion, the training refill, lost hits, the killing
// blow during the player's skill and the hold by the player's skill 3.
#include "fight_fixture.h"

#include <set>

#include "core/fight_names.h"
#include "fight/effects/skill_objects.h"
#include "fight/opponent/opponent_content.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"
#include "platform/render.h"
#include "expect_log.h"

namespace {

// Skill objects the test builds itself, so the opponent's pools can be counted whatever the
// skill-object content holds.
void register_test_skill_objects() {
  // The component sets the kind of skill object: New_Base_Boom for the ball, Mid_boom_Controller
  // for the middle blasts, and one component each for the bomb and the beam. The names under
  // Skill_Pefabs/ are those the test records use.
  for (const char* n : {"T_Ball"})
    ac::Templates::add(std::string("Skill_Pefabs/") + n, [](ac::GameObject& o) { o.add<New_Base_Boom>(); });
  for (const char* n : {"T_Mid_A", "T_Mid_B", "T_Mid_C"})
    ac::Templates::add(std::string("Skill_Pefabs/") + n, [](ac::GameObject& o) { o.add<Mid_boom_Controller>(); });
  ac::Templates::add("Skill_Pefabs/T_Bomb", [](ac::GameObject& o) { o.add<Sprit_Boom_Controller>(); });
  ac::Templates::add("Skill_Pefabs/T_Beam", [](ac::GameObject& o) { o.add<Skill_Controller>(); });
}

// A character template of the test's own, with a record the test shapes.
void register_test_form(const std::string& path, const Player_Load_Character& r, const std::string& look = "boss/9") {
  // The record and the look are captured by value because the builder runs when the template is
  // instantiated, after this function and its arguments are gone.
  ac::Templates::add(path, [r, look](ac::GameObject& o) {
    o.add<ac::CharacterLook>().look = look;
    o.add<Character_Record>().record = r;
  });
}

// Starts from the first roster entry, so fields not set here keep shipped values, and then shapes
// the ones the tests count or compute with.
Player_Load_Character test_record() {
  Player_Load_Character r = fight::opponent_roster().front().record;
  r.skill_1_String_Name = "T_Ball";
  r.skill_2_String_Name = {"T_Mid_A", "T_Mid_B"};
  // Kind 1 gives a skill a set of middle blasts, kind 0 the single beam object and kind 2, used
  // further down, the bomb.
  r.kind_Of_Skill_2 = 1;
  r.skill_3_String_Name = {"T_Beam"};
  r.kind_Of_Skill_3 = 0;
  r.number_Mid_Boom_Show_Begin_Skill = 2;
  // This is the number that sizes the set of middle blasts: five are expected after the spawn, not
  // the 2 of the line above.
  r.number_End_Mid_Boom = 5;
  // The skill factors are shares of these counts: skill 2 gets 6 / 3 = 2 and skill 3 gets 10 / 4 =
  // 2.5.
  r.skill_2_SoLan_GayDame = 3;
  r.skill_3_SoLan_GayDame = 4;
  // A bonus in per cent on the base speed of 30: 20 per cent adds 6, so the opponent runs at 36.
  r.shaiyan_Lv_PhanTram_Speed = 20;
  r.shaiyan_Effect = 3;
  r.char_Icon = "portrait/boss/9";
  // Four values in one field: the spawn splits them into the two floats 2.5 and 5 and the two
  // animation numbers 7 and 4. The next field is split the same way, into 0.5 and 4 and the single
  // number 20.
  r.effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg = {2.5f, 5, 7, 4};
  r.effect_To_Me_2_Radiu_Scale_Ani = {0.5f, 4, 20};
  return r;
}

// Counts live objects by exact name; one marked destroyed is left out even if the engine still
// lists it.
int count_objects_of(const ac::Engine& e, const std::string& name) {
  int n = 0;
  for (const ac::GameObject* o : e.objects())
    if (o->name == name && !o->destroyed()) ++n;
  return n;
}

}  // namespace

// The helpers fill the static fields from which a mode's opponent takes its numbers and its form.
// They must run before open(), since the spawn reads the fields then; a test that wants another
// form overwrites the path after the helper and before open().
class OpponentStatus : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    register_test_skill_objects();
  }
  void story(int level, float health_factor = 1.05f) {
    // The same table the tests ask again for their expected values, so a test must pass the same
    // level and the same health factor, 1.05 unless given.
    const modes::StoryOpponent o = modes::story_opponent(level, health_factor);
    Story_Boss_Controller::boss_Loca_Static = fight::story_opponent_names()[size_t(o.template_index)];
    Story_Boss_Controller::story_Boss_Attack = o.attack;
    Story_Boss_Controller::story_Boss_Hp = o.hp;
    Story_Boss_Controller::story_Boss_Mp = o.mp;
    Story_Boss_Controller::story_Boss_Crit = o.crit;
    Story_Boss_Controller::story_Boss_Combat = o.combat;
    Static_SinTon::this_Level = level;
  }
  // One set of numbers serves the whole squad: member 1 takes them as they are, and the spawn
  // scales them for members 2 and 3. The paths and the portraits are set in pairs and must stay in
  // the same order.
  void squad(int32_t attack, int32_t hp, int32_t mp, int32_t crit, int64_t combat) {
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1 = "Boss_Story/01_Brute";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2 = "Boss_Story/07_Tusk";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3 = "Boss_Story/13_Bulwark";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_1 = "portrait/boss/1";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2 = "portrait/boss/7";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_3 = "portrait/boss/13";
    Mode3Vs3_Controller::mode_3Vs3_Boss_Attack = attack;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Hp = hp;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Mp = mp;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Crit = crit;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Combat = combat;
  }
};

TEST_F(OpponentStatus, TrainingOpponentHasTheFixedNumbersAndShowsNoEntrance) {
  open();
  EXPECT_EQ(bc->character_Load_Name, "Boss_Menu/2_Cool_Boss");
  EXPECT_EQ(bc->start_heath_Boss, 98134516);
  EXPECT_EQ(bc->current_Heath_Boss, 98134516);
  EXPECT_EQ(Boss_Controller::boss_Dame, 500);
  EXPECT_EQ(Boss_Controller::total_Crit_Value, 10);
  EXPECT_EQ(bc->max_Power_Enegi, 400);
  // Energy starts at 100 whatever the cap. The label prints that amount with a per cent sign, so
  // 100 out of 400 reads "100%" and not "25%".
  EXPECT_EQ(bc->current_Power_Enegi, 100);
  EXPECT_FLOAT_EQ(bc->b_Incre_Power_Enegi, 80);
  EXPECT_EQ(bc->widgets.combat_power_text->text, "456,453,784,512");
  EXPECT_EQ(bc->widgets.name_text->text, "BOSS");
  EXPECT_EQ(bc->widgets.energy_text->text, "100%");
  EXPECT_FLOAT_EQ(Boss_Controller::total_Dmg_Crit_Value, 2);
  // It starts busy, its timer on a 0.3 s wait.
  EXPECT_TRUE(bc->is_Begin_State_Boss_Ani);
  EXPECT_TRUE(bc->is_Set_Time_State_Boss_Ani);
  EXPECT_FLOAT_EQ(bc->time_Wait_Next_State, 0.3f);
  // One entry of the distance table serves twice: as the distance to attack from and, negated, as
  // a position to attack from.
  EXPECT_FLOAT_EQ(bc->distance_Attack, bc->distan_Atk_Move_RunSkill_Dash[3]);
  EXPECT_EQ(bc->spect_Attack_Pos_Array[1], -bc->distan_Atk_Move_RunSkill_Dash[3]);
  auto* anim = bc->object().get<ac::Animator>();
  // Training skips the entrance, so the trigger must stay unset; the story test below expects the
  // same trigger to be set.
  EXPECT_FALSE(anim->trigger_set("Begin_Game_Boss"));
  // The form's look and portrait come from its template.
  const fight::OpponentTemplate& t = fight::opponent_roster().front();
  EXPECT_EQ(bc->object().get<ac::CharacterLook>()->look, t.look);
  EXPECT_EQ(bc->widgets.icon->sprite, t.record.char_Icon);
  EXPECT_EQ(bc->sprite_Render, t.record.sprite_Ren);
}

TEST_F(OpponentStatus, StoryOpponentTakesTheTablesValuesAndItsRecordsForm) {
  story(43);
  open("Play_Game", game_mode::kStory);
  // Asks the table with the arguments story(43) used, so the expected numbers follow the table
  // when it is changed and need no copy here.
  const modes::StoryOpponent o = modes::story_opponent(43, 1.05f);
  EXPECT_EQ(bc->character_Load_Name, Story_Boss_Controller::boss_Loca_Static);
  EXPECT_EQ(Boss_Controller::boss_Dame, o.attack);
  EXPECT_EQ(bc->start_heath_Boss, o.hp);
  EXPECT_EQ(bc->current_Heath_Boss, o.hp);
  EXPECT_EQ(bc->max_Power_Enegi, o.mp);
  EXPECT_EQ(Boss_Controller::total_Crit_Value, o.crit);
  EXPECT_EQ(bc->b_Combat_power_Value, uint64_t(o.combat));
  EXPECT_EQ(bc->widgets.combat_power_text->text, ac::n0(o.combat));
  EXPECT_EQ(bc->widgets.health_text->text, ac::n0(o.hp));
  EXPECT_EQ(bc->widgets.name_text->text, "BOSS");
  EXPECT_TRUE(bc->object().get<ac::Animator>()->trigger_set("Begin_Game_Boss"));
  // Its record: run speed 30 + the bonus per cent of 30, aura colour, skill names.
  const fight::OpponentTemplate* t = nullptr;
  // The roster is searched by path, and the assert after the loop stops the test if no entry
  // matches, before the pointer is used.
  for (const auto& x : fight::opponent_roster())
    if (x.path == bc->character_Load_Name) t = &x;
  ASSERT_NE(t, nullptr);
  // The sum is rounded down: a bonus of 20 gives 20 * 0.3 + 30 = 36, and one of 25 gives 37.5 and
  // so a speed of 37.
  EXPECT_FLOAT_EQ(bc->speed, std::floor(t->record.shaiyan_Lv_PhanTram_Speed * 0.3f + 30));
  EXPECT_EQ(bc->play_Shaiya_Efffect_Ani, t->record.shaiyan_Effect);
  EXPECT_EQ(bc->skill_1_String_Name, t->record.skill_1_String_Name);
  EXPECT_EQ(bc->kind_Of_Skill_2, t->record.kind_Of_Skill_2);
  EXPECT_EQ(bc->object().get<ac::CharacterLook>()->look, t->look);
  // Each of the 75 story names is a template the opponent can load.
  for (const std::string& name : fight::story_opponent_names()) EXPECT_NE(ac::Templates::find(name), nullptr) << name;
}

TEST_F(OpponentStatus, ChallengeOpponentTakesTheLaddersValues) {
  Chalenger_Controller::challenge_Boss_Mode_Choose = 1;
  Chalenger_Controller::choose_Challenger_Boss_Local = "Boss_Story/20_Despot";
  Chalenger_Controller::challenger_Boss_Attack = 12345;
  Chalenger_Controller::challenger_Boss_Hp = 678901;
  Chalenger_Controller::challenger_Boss_Mp = 350;
  Chalenger_Controller::challenger_Boss_Crit = 22;
  // Larger than 32 bits can hold, so a combat value narrowed on its way to the text would show in
  // the grouped digits checked below.
  Chalenger_Controller::challenger_Boss_Combat = 9876543210LL;
  Chalenger_Controller::challenger_Boss_Speed = 999;  // not the fight's: the record gives the speed
  open("Play_Game", game_mode::kChallenge);
  EXPECT_EQ(bc->character_Load_Name, "Boss_Story/20_Despot");
  EXPECT_EQ(Boss_Controller::boss_Dame, 12345);
  EXPECT_EQ(bc->start_heath_Boss, 678901);
  EXPECT_EQ(bc->max_Power_Enegi, 350);
  EXPECT_EQ(Boss_Controller::total_Crit_Value, 22);
  EXPECT_EQ(bc->widgets.combat_power_text->text, "9,876,543,210");
  // Speed comes from the record, near the base of 30; a value under 40 shows that the 999 set
  // above was not used.
  EXPECT_LT(bc->speed, 40.f);
}

TEST_F(OpponentStatus, SquadMembersOfA3Vs3FightGrowByOneAndAHalfAndTwoAndRedrawThePace) {
  // The odd attack and crit show how halves are treated: 101 * 1.5 = 151.5 becomes 151 and 15 *
  // 1.5 = 22.5 becomes 22, both cut off and not rounded up.
  squad(101, 1000, 300, 15, 1000000);
  open("Play_Game", game_mode::k3Vs3);
  struct Row {
    int spawn;
    int attack, hp, mp, crit;
    uint64_t combat;
    std::string form;
  };
  const Row rows[] = {
      {1, 101, 1000, 300, 15, 1000000, "Boss_Story/01_Brute"},
      {2, 151, 1500, 450, 22, 1500000, "Boss_Story/07_Tusk"},
      {3, 202, 2000, 600, 30, 2000000, "Boss_Story/13_Bulwark"},
  };
  std::set<float> paces;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spawn);
    // open() has already spawned member 1, so the first row checks that spawn and only the later
    // rows load a member themselves.
    if (r.spawn > 1) bc->Load_Boss_Begin_Or_Next_Boss(r.spawn);
    EXPECT_EQ(bc->score_Spawn_Boss_Challenger_3Vs3, r.spawn);
    EXPECT_EQ(bc->character_Load_Name, r.form);
    EXPECT_EQ(Boss_Controller::boss_Dame, r.attack);
    EXPECT_EQ(bc->start_heath_Boss, r.hp);
    EXPECT_EQ(bc->max_Power_Enegi, r.mp);
    EXPECT_EQ(Boss_Controller::total_Crit_Value, r.crit);
    EXPECT_EQ(bc->b_Combat_power_Value, r.combat);
    EXPECT_EQ(bc->current_Power_Enegi, 100);
    paces.insert(bc->boss_Hard_Mode_Score);
  }
  // The pace is one of five, drawn again for each member.
  for (int i = 0; i < 30; ++i) {
    bc->Load_Boss_Begin_Or_Next_Boss(3);
    paces.insert(bc->boss_Hard_Mode_Score);
  }
  // Comparing whole sets demands both that each of the five paces came up among the 33 spawns and
  // that no other value did.
  EXPECT_EQ(paces, (std::set<float>{1.0f, 1.2f, 1.5f, 1.8f, 2.2f}));
}

TEST_F(OpponentStatus, SquadStripShowsTheOtherTwoMembersBeatenOrToCome) {
  squad(100, 1000, 300, 15, 1000);
  open("Play_Game", game_mode::k3Vs3);
  // The strip's widgets, as the 3Vs3 HUD hands them over.
  for (int i = 0; i < 2; ++i) {
    // The fixture's scene does not supply these widgets, so the test builds them and stores them
    // where the spawn looks for them.
    auto& s = bc->widgets.squad[size_t(i)];
    s.root = &e->create("Squad_" + std::to_string(i));
    s.icon = &ac::make_image(*e, "Icon", s.root, {0, 0}, {}, {50, 50}, "");
    s.bar = &ac::make_image(*e, "Bar", s.root, {0, 0}, {}, {50, 8}, "");
    s.defeated = &ac::make_image(*e, "Beaten", s.root, {0, 0}, {}, {50, 50}, "");
    // Hidden to begin with, so that finding them active below proves the spawn turned them on.
    s.root->set_active(false);
  }
  struct Row {
    int spawn;
    std::string icon[2];
    bool grey[2];
  };
  // The two slots show the members that follow the current one, wrapping round after the third:
  // member 2 fighting gives 3 and then 1. A member with a lower number than the current one has
  // been beaten and is shown grey.
  const Row rows[] = {{1, {"portrait/boss/7", "portrait/boss/13"}, {false, false}},
                      {2, {"portrait/boss/13", "portrait/boss/1"}, {false, true}},
                      {3, {"portrait/boss/1", "portrait/boss/7"}, {true, true}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spawn);
    bc->Load_Boss_Begin_Or_Next_Boss(r.spawn);
    for (int i = 0; i < 2; ++i) {
      const auto& s = bc->widgets.squad[size_t(i)];
      EXPECT_TRUE(s.root->active_self());
      EXPECT_EQ(s.icon->sprite, r.icon[i]);
      // A beaten member has its portrait dimmed to half, its bar emptied and its defeated mark
      // shown; one still to come has full colour, a full bar and no mark.
      EXPECT_FLOAT_EQ(s.icon->color.r, r.grey[i] ? 0.5f : 1.f);
      EXPECT_FLOAT_EQ(s.bar->fill_amount, r.grey[i] ? 0.f : 1.f);
      EXPECT_EQ(s.defeated->object().active_self(), r.grey[i]);
    }
  }
  // Outside 3Vs3 the strip is hidden.
  story(1);
  open("Play_Game", game_mode::kStory);
  // Asserted first because the lines after it go through this pointer, and a null one would crash
  // the test instead of failing it.
  ASSERT_NE(bc->widgets.squad[0].root, nullptr);
  bc->Load_Boss_Begin_Or_Next_Boss(1);
  EXPECT_FALSE(bc->widgets.squad[0].root->active_self());
  EXPECT_FALSE(bc->widgets.squad[1].root->active_self());
}

TEST_F(OpponentStatus, EverySpawnStartsAtEnergy100EvenAboveALowCapAndGainsAreClampedToTheCap) {
  // A cap of 60, below the starting energy, separates the two rules: the spawn sets 100 without
  // looking at the cap, but a gain is clamped.
  squad(100, 1000, 60, 10, 1000);
  open("Play_Game", game_mode::k3Vs3);
  EXPECT_EQ(bc->max_Power_Enegi, 60);
  EXPECT_EQ(bc->current_Power_Enegi, 100);
  EXPECT_EQ(bc->widgets.energy_text->text, "100%");
  // The gain of 5 would make 105 and is cut to the cap, so this call lowers the energy from 100 to
  // 60.
  bc->Boss_Incret_Enegy_Every_Attack(5);
  EXPECT_EQ(bc->current_Power_Enegi, 60);
}

TEST_F(OpponentStatus, ItsRecordGivesTheSkillFactorsEffectRecordsAndTheSkillObjectsItOwns) {
  // The form must be registered before open(), as the spawn looks it up by this path. story(5)
  // supplies the numbers, and the line after it replaces only the form.
  register_test_form("Test/Shaped", test_record());
  story(5);
  Story_Boss_Controller::boss_Loca_Static = "Test/Shaped";
  open("Play_Game", game_mode::kStory);
  EXPECT_FLOAT_EQ(Boss_Controller::b_Skill_1_Dame, 1.f);
  EXPECT_FLOAT_EQ(Boss_Controller::b_Skill_2_Dame, 2.f);  // 6 / 3
  EXPECT_FLOAT_EQ(Boss_Controller::b_Skill_3_Dame, 2.5f);  // 10 / 4
  EXPECT_FLOAT_EQ(bc->speed, 36);  // 20 % over 30
  EXPECT_EQ(bc->play_Shaiya_Efffect_Ani, 3);
  EXPECT_EQ(bc->effect_Dmg_Enemy_2_Radiu_Scale, (std::array<float, 2>{2.5f, 5}));
  EXPECT_EQ(bc->effect_Dmg_Enemy_2_Ani_Dmg, (std::array<int, 2>{7, 4}));
  EXPECT_EQ(bc->effect_To_Me_2_Radiu_Scale, (std::array<float, 2>{0.5f, 4}));
  EXPECT_EQ(bc->effect_To_Me_2_Ani, 20);
  EXPECT_EQ(bc->widgets.icon->sprite, "portrait/boss/9");
  EXPECT_EQ(bc->object().get<ac::CharacterLook>()->look, "boss/9");
  // The ring of ten projectiles, parked at (100, 100, 0) and bound as the opponent's.
  ASSERT_EQ(bc->s_Ball_Object.size(), 10u);
  for (auto& r : bc->s_Ball_Object) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->position, (ac::Vec3{100, 100, 0}));
    // The value 2 marks a projectile as the opponent's; the field tells whose it is, so a wrong
    // value here would change whom it serves.
    EXPECT_EQ(r->get<New_Base_Boom>()->what_Butllet_Player_Or_Boss, 2);
  }
  // Five middle blasts for skill 2, the two templates in turn; the beam for skill 3.
  ASSERT_EQ(bc->mid_Boom_Object.size(), 5u);
  EXPECT_EQ(bc->mid_Boom_Peafabs, (std::vector<std::string>{"Skill_Pefabs/T_Mid_A", "Skill_Pefabs/T_Mid_B"}));
  // Blast i uses template i % 2, so with five blasts the order is A, B, A, B, A.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bc->mid_Boom_Object[i]->name, i % 2 ? "T_Mid_B" : "T_Mid_A");
  ASSERT_TRUE(bc->skill_3_Object);
  EXPECT_NE(bc->skill_3_Object->get<Skill_Controller>(), nullptr);
  // Skill 2 is of kind 1 here, so it has the set of blasts and neither of the single objects that
  // other kinds use.
  EXPECT_FALSE(bc->skill_2_Object);
  EXPECT_FALSE(bc->sprit_Boom_Object);
  // The character template's instance was only read.
  e->step();
  // An instance bears the last part of its template's path, so one made from Test/Shaped would be
  // counted as "Shaped". None may be left once the spawn has read its record and look.
  EXPECT_EQ(count_objects_of(*e, "Shaped"), 0);
}

TEST_F(OpponentStatus, SkillsOfTheSameKindShareOneSetAndALaterSpawnReplacesTheOldObjects) {
  Player_Load_Character r = test_record();
  r.skill_2_String_Name = {"T_Mid_A"};
  r.skill_3_String_Name = {"T_Mid_C"};
  // Both skills are now of kind 1, so they compete for the one set of middle blasts.
  r.kind_Of_Skill_3 = 1;
  register_test_form("Test/Two_Pools", r);
  Player_Load_Character bombs = test_record();
  bombs.skill_2_String_Name = {"T_Bomb"};
  bombs.kind_Of_Skill_2 = 2;
  // An empty list must be skipped, although the kind set in the base record would otherwise call
  // for a beam.
  bombs.skill_3_String_Name = {};
  register_test_form("Test/Bomb", bombs);
  squad(100, 1000, 300, 10, 1000);
  // Only the paths of the first two members are replaced; the numbers from squad() stay, and the
  // third member is not loaded in this test.
  Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1 = "Test/Two_Pools";
  Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2 = "Test/Bomb";
  open("Play_Game", game_mode::k3Vs3);
  e->step();
  // Skill 3's blasts replaced skill 2's and serve both.
  ASSERT_EQ(bc->mid_Boom_Object.size(), 5u);
  for (auto& b : bc->mid_Boom_Object) EXPECT_EQ(b->name, "T_Mid_C");
  // The blasts made for skill 2 must be gone and not just out of the pool, or they would stay in
  // the scene with nothing to drive them.
  EXPECT_EQ(count_objects_of(*e, "T_Mid_A"), 0);
  EXPECT_EQ(count_objects_of(*e, "T_Ball"), 10);
  // The next squad member: its own objects; the old projectiles and blasts are gone.
  bc->Load_Boss_Begin_Or_Next_Boss(2);
  e->step();
  // Both records use T_Ball, so the count tells a replaced ring from an added one: ten means the
  // old ring went, twenty would mean it stayed.
  EXPECT_EQ(count_objects_of(*e, "T_Ball"), 10);
  EXPECT_EQ(count_objects_of(*e, "T_Bomb"), 1);
  // An empty name list builds nothing for its skill.
  EXPECT_FALSE(bc->skill_3_Object);
  EXPECT_EQ(count_objects_of(*e, "T_Beam"), 0);
}

TEST_F(OpponentStatus, AFormNobodyBuiltFallsBackToTheTrainingLookWithTheModesNumbers) {
  // Created before open() so that it is in place when the failed lookup logs the missing path.
  const ac::test::ExpectLog warned("Boss_Story/No_Such_Opponent");
  story(10);
  Story_Boss_Controller::boss_Loca_Static = "Boss_Story/No_Such_Opponent";
  open("Play_Game", game_mode::kStory);
  // The requested name is kept even though the look comes from the first roster entry, so the name
  // alone does not tell whether the form was found.
  EXPECT_EQ(bc->character_Load_Name, "Boss_Story/No_Such_Opponent");
  EXPECT_EQ(bc->object().get<ac::CharacterLook>()->look, fight::opponent_roster().front().look);
  EXPECT_EQ(Boss_Controller::boss_Dame, modes::story_opponent(10, 1.05f).attack);
  // Runs past the countdown to show that a fight with the fallback form goes on and is not decided
  // at its start.
  e->run_frames(kCountdownFrames);
  EXPECT_FALSE(gc->isLost_Win);
}

// ---------------------------------------------------------------- hits

class OpponentHits : public FightTest {
 protected:
  // Fills the static fields for a level 10 story opponent before any test opens the scene, but
  // with a health of its own choosing.
  void SetUp() override {
    FightTest::SetUp();
    const modes::StoryOpponent o = modes::story_opponent(10, 1.f);
    Story_Boss_Controller::boss_Loca_Static = "Boss_Story/10_Tyrant";
    Story_Boss_Controller::story_Boss_Attack = o.attack;
    // High enough that the long loops cannot kill it by accident: even 400 blows of 1000 take only
    // 400,000.
    Story_Boss_Controller::story_Boss_Hp = 10000000;
    // A cap well above the starting 100, so the few points a hit gives are not clamped and can be
    // compared exactly.
    Story_Boss_Controller::story_Boss_Mp = 300;
    Story_Boss_Controller::story_Boss_Crit = o.crit;
    Story_Boss_Controller::story_Boss_Combat = o.combat;
  }
  void open_story() {
    open("Play_Game", game_mode::kStory);
    // Set after open() so that nothing the scene does while starting can replace them. With no
    // chance of a crit and one attack per animation, a plain blow takes exactly 1000 / 1.
    PlayerController::current_Dame_Player = 1000;
    PlayerController::total_Crit_Value = 0;
    PlayerController::total_Dmg_Crit_Value = 2;
    pc->number_Attack_Per_Ani = 1;
    place({0, 0}, {3, 0});
  }
  // Sends the hit through the game controller, as a fight does, so the rules for losing or
  // blocking it apply; only the kind varies between calls.
  void hit(int kind) { gc->Add_Hit(&bc->object(), hit_victim::kOpponent, 0, 1, 1, kind); }
  // Clears what a hit left, as the idle animation would.
  void settle() {
    // The idle check clears the hurt and flight flags. The busy flag and the energy are put back
    // by hand, so energy gained in one round does not add to the next.
    bc->Check_Idle_Animation();
    bc->is_Begin_State_Boss_Ani = false;
    bc->current_Power_Enegi = 100;
  }
};

TEST_F(OpponentHits, EachKindTakesItsDamageHurtsAndWaitsPacedByTheReaction) {
  open_story();
  // The pace multiplies each wait: a wait of 0.4 s in the table becomes 0.6 s.
  bc->boss_Hard_Mode_Score = 1.5f;
  pc->is_What_Skill_Is_Active = 2;  // kinds 3 and 4 hurt by the player's skill 2 factor
  // With skill 2 active, kinds 3 and 4 take 1000 * 0.5 = 500. The 10 set two lines below does not
  // divide it further.
  PlayerController::p_Skill_2_Dame = 0.5f;
  pc->skill_2_SoLan_GayDame = 10;
  struct Row {
    int kind;
    float damage;
    float wait;        // seconds, before the pace
    float knock_back;  // 0 none
    int energy;
  };
  // Kind 5 takes no health and gives no energy, yet it still knocks back at 90 and makes the
  // opponent wait, so a hit without damage is not the same as a lost hit.
  const Row rows[] = {
      {1, 1000, 0.2f, 0, 7}, {2, 1000, 0.4f, 80, 7}, {3, 500, 0.3f, 0, 5},
      {4, 500, 0.6f, 90, 5}, {5, 0, 0.6f, 90, 0},    {6, 1000, 0.2f, 0, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    // Rolls that would start a block are skipped: this row is about the unblocked hit.
    for (int guard = 0; guard < 50; ++guard) {
      // Health is read after the settling and just before the blow, so damage from a try that
      // ended in a block is not counted in the next one.
      settle();
      const int before = bc->current_Heath_Boss;
      hit(r.kind);
      if (bc->is_Boss_Defe) continue;
      EXPECT_EQ(before - bc->current_Heath_Boss, int(r.damage));
      break;
    }
    EXPECT_TRUE(bc->isHurt_Boss);
    EXPECT_TRUE(bc->is_Begin_State_Boss_Ani);
    EXPECT_FLOAT_EQ(bc->time_Wait_Next_State, 1.5f * r.wait);
    EXPECT_EQ(bc->is_Fly_Hurt, r.knock_back > 0);
    if (r.knock_back > 0) {
      EXPECT_FLOAT_EQ(bc->speed_Fly_Hurt, r.knock_back);
    }
    EXPECT_EQ(bc->current_Power_Enegi, 100 + r.energy);
    EXPECT_EQ(bc->object().get<ac::Animator>()->get_integer("Run"), 10);
    // Ends the flight so that the next row starts on the ground; a flag left over from here would
    // fail the rows without a knock-back.
    bc->Add_End_Fly_Hurt();
  }
}

TEST_F(OpponentHits, TheHurtAnimationsComeInTurn) {
  open_story();
  auto* anim = bc->object().get<ac::Animator>();
  for (const char* want : {"Hurt_1", "Hurt_2", "Hurt_3", "Hurt_1"}) {
    // Only the block is cleared between blows. settle() would not do here, because the idle check
    // sets the hurt step back to 0 and Hurt_1 would come each time.
    bc->is_Boss_Defe = false;
    const int step = bc->hurt_Ani_Score;
    hit(hit_kind::kStagger);
    EXPECT_TRUE(anim->trigger_set(want)) << want << " after step " << step;
    // Without the reset, the fourth blow would find Hurt_1 still set from the first and pass even
    // if the turn did not come round.
    anim->reset_trigger(want);
  }
}

TEST_F(OpponentHits, ABlockRollOfTwoStartsABlockThatTakesThirtyPerCentAndPacesIt) {
  open_story();
  bc->boss_Hard_Mode_Score = 2.2f;
  std::set<int> rolls;
  bool blocked = false;
  // The block depends on a random roll, so blows are repeated until a 2 comes up, at most 400
  // times. The assert after the loop fails the test if it never does.
  for (int i = 0; i < 400 && !blocked; ++i) {
    settle();
    const int before = bc->current_Heath_Boss;
    hit(hit_kind::kNormal);
    rolls.insert(bc->defe_Random_Score);
    if (bc->defe_Random_Score == 2) {
      blocked = true;
      EXPECT_TRUE(bc->is_Boss_Defe);
      EXPECT_FALSE(bc->isHurt_Boss);
      EXPECT_EQ(before - bc->current_Heath_Boss, 300);  // 0.3 x 1000 / 1
      // A block has a wait of its own, 0.3 s, paced like the hurt waits: 2.2 * 0.3 = 0.66 s.
      EXPECT_FLOAT_EQ(bc->time_Wait_Next_State, 2.2f * 0.3f);
      EXPECT_TRUE(bc->object().get<ac::Animator>()->trigger_set("Defe"));
      EXPECT_EQ(bc->current_Power_Enegi, 107);  // a blocked blow still gives its energy
    } else {
      EXPECT_FALSE(bc->is_Boss_Defe);
    }
  }
  ASSERT_TRUE(blocked);
  // The set is ordered, so its first and last members are the lowest and highest rolls seen, which
  // must lie within 1 to 15.
  EXPECT_GE(*rolls.begin(), 1);
  EXPECT_LE(*rolls.rbegin(), 15);
  // A skill-1 projectile rolls 1 in 10.
  std::set<int> projectile;
  for (int i = 0; i < 300; ++i) {
    settle();
    hit(hit_kind::kSkill1Projectile);
    projectile.insert(bc->defe_Random_Score);
  }
  // The highest of 300 rolls must be exactly 10, which rules out both the range of 15 that a
  // normal blow uses and a narrower one.
  EXPECT_EQ(*projectile.rbegin(), 10);
  // A kind-4 blow on a blocking opponent still knocks it back at 90 and makes it wait.
  settle();
  // Puts the opponent into the block directly, with no roll, so the next hit is sure to meet a
  // blocking opponent.
  bc->Set_Boss_Defe_Ani();
  pc->is_What_Skill_Is_Active = 3;
  hit(hit_kind::kSkillKnockBack);
  EXPECT_TRUE(bc->is_Fly_Hurt);
  EXPECT_FLOAT_EQ(bc->speed_Fly_Hurt, 90);
  // The wait is the one an unblocked kind-4 hit gives, 2.2 * 0.6 = 1.32 s; the hurt state is what
  // the block prevents.
  EXPECT_FLOAT_EQ(bc->time_Wait_Next_State, 2.2f * 0.6f);
  EXPECT_FALSE(bc->isHurt_Boss);
}

TEST_F(OpponentHits, CriticalBlowsFollowThePlayersChanceAndMultiplier) {
  open_story();
  PlayerController::total_Dmg_Crit_Value = 3;
  // The two ends of the chance need no luck: at 100 each blow is critical and takes 1000 * 3, at 0
  // none is and it takes 1000.
  for (auto [chance, damage] : {std::pair{100, 3000}, std::pair{0, 1000}}) {
    PlayerController::total_Crit_Value = chance;
    for (int i = 0; i < 20; ++i) {
      settle();
      bc->is_Boss_Defe = false;
      const int before = bc->current_Heath_Boss;
      hit(hit_kind::kNormal);
      // A block started by this very blow cuts the damage to 30 per cent, so that round says
      // nothing about crits and is skipped.
      if (bc->is_Boss_Defe) continue;
      EXPECT_EQ(before - bc->current_Heath_Boss, damage) << "chance " << chance;
    }
  }
}

TEST_F(OpponentHits, HitsAreLostWhileItDashesIsDeadOrRunsASpecial) {
  open_story();
  const int health = bc->current_Heath_Boss;
  // The hit counter is kept beside the health because a hit that was accepted but took nothing
  // would leave the health unchanged.
  const int taken = bc->hits_Taken;
  // Each condition is raised alone and dropped before the next, so either one must be enough to
  // lose a hit. The last hit, of kind kNone, is lost with neither raised.
  bc->is_Boss_Dash = true;
  hit(hit_kind::kNormal);
  bc->is_Boss_Dash = false;
  gc->is_Boss_Skill_Activing = true;
  hit(hit_kind::kKnockBack);
  gc->is_Boss_Skill_Activing = false;
  hit(hit_kind::kNone);
  EXPECT_EQ(bc->current_Heath_Boss, health);
  EXPECT_EQ(bc->hits_Taken, taken);
  EXPECT_FALSE(bc->isHurt_Boss);
}

TEST_F(OpponentHits, ABlowThatLeavesLessThanOneKillsWithSlowMotionAndTheDeathEndsTheFight) {
  open_and_start("Play_Game", game_mode::kStory);
  PlayerController::current_Dame_Player = 1;
  PlayerController::total_Crit_Value = 0;
  // Damage is divided by this number, 1 / 2.5 = 0.4, and the block leaves 30 per cent of it, 0.12.
  // Health goes from 1 to 0.88, which counts as dead and is shown as 0, not as a rounded 1.
  pc->number_Attack_Per_Ani = 2.5f;  // 0.4 a blow
  bc->current_Heath_Boss = 1;
  bc->is_Boss_Defe = true;  // 30 % of 0.4 still takes it below 1
  hit(hit_kind::kNormal);
  EXPECT_EQ(bc->current_Heath_Boss, 0);
  EXPECT_TRUE(bc->is_Boss_Death);
  // Death ends the block, so the death animation does not compete with a blocking state.
  EXPECT_FALSE(bc->is_Boss_Defe);
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_FLOAT_EQ(e->time_scale, 0.4f);
  EXPECT_FALSE(gc->ui_Button_Canvas->active_self());
  EXPECT_TRUE(bc->object().get<ac::Animator>()->trigger_set("Death"));
  EXPECT_EQ(bc->widgets.health_text->text, "0");
  EXPECT_FLOAT_EQ(bc->widgets.health_bar->fill_amount, 0);
  EXPECT_EQ(sounds("Audio_Player_Boss_Deaths"), 1);
  // Dead, it takes no more hits.
  const int taken = bc->hits_Taken;
  hit(hit_kind::kNormal);
  EXPECT_EQ(bc->hits_Taken, taken);
  // The end of its death animation reports the win.
  bc->Set_End_Death_Player();
  EXPECT_EQ(gc->result_Text, "Victory");
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
}

TEST_F(OpponentHits, AnUnblockedKnockBackThatKillsGivesTheDeathFlightNotAHurt) {
  open_story();
  bc->current_Heath_Boss = 10;
  PlayerController::current_Dame_Player = 100000;
  // Stops at the blow that kills, so the flags read below are those it left; one more settle()
  // would clear them.
  for (int i = 0; i < 50 && !bc->is_Boss_Death; ++i) {
    settle();
    hit(hit_kind::kKnockBack);
  }
  ASSERT_TRUE(bc->is_Boss_Death);
  EXPECT_FALSE(bc->isHurt_Boss);
  EXPECT_TRUE(bc->is_Fly_Hurt);
  EXPECT_FLOAT_EQ(bc->speed_Fly_Hurt, 80);
}

TEST_F(OpponentHits, TheKillingBlowDuringThePlayersSkillLeavesItStandingUntilThatSkillEnds) {
  open_and_start("Play_Game", game_mode::kStory);
  PlayerController::current_Dame_Player = 1000;
  pc->number_Attack_Per_Ani = 1;
  bc->current_Heath_Boss = 10;
  // Stands for a player's skill still running, the one condition that separates this case from the
  // ordinary killing blow above.
  gc->is_Player_Skill_Activing = true;
  // The loop watches health and not is_Boss_Death, since the opponent is expected to reach 0 and
  // still not be marked dead.
  for (int i = 0; i < 50 && bc->current_Heath_Boss > 0; ++i) {
    settle();
    hit(hit_kind::kNormal);
  }
  EXPECT_EQ(bc->current_Heath_Boss, 0);
  EXPECT_FALSE(bc->is_Boss_Death);
  EXPECT_TRUE(gc->isLost_Win);  // decided
  // Time alone must not bring the death on: for as long as the skill lasts, the opponent stands at
  // 0 health.
  frames(30);
  EXPECT_FALSE(bc->is_Boss_Death);
  pc->EndSkill();  // the player's skill ends and checks the opponent
  EXPECT_TRUE(bc->is_Boss_Death);
  EXPECT_FLOAT_EQ(e->time_scale, 0.4f);
}

TEST_F(OpponentHits, AFlyingOpponentBouncesOffTheWallsAtEightyPerCent) {
  open_story();
  bc->Force_When_Spec_Hit(80);
  // Copied before the first contact, because each bounce changes the vector in place and the
  // checks need the original direction.
  const ac::Vec3 dir = bc->fly_Vector;
  // The wall's name picks the axis: "Wall 3" turns x round and "Wall 2" turns y. Each bounce keeps
  // 80 per cent of the speed, so 80 becomes 64 and then 51.2.
  bc->on_contact({"Wall 3", nullptr});
  EXPECT_FLOAT_EQ(bc->fly_Vector.x, -dir.x);
  EXPECT_FLOAT_EQ(bc->speed_Fly_Hurt, 64);
  bc->on_contact({"Wall 2", nullptr});
  EXPECT_FLOAT_EQ(bc->fly_Vector.y, -dir.y);
  EXPECT_FLOAT_EQ(bc->speed_Fly_Hurt, 64 * 0.8f);
  bc->Add_End_Fly_Hurt();
  bc->on_contact({"Wall 3", nullptr});  // not flying: nothing
  // Still the direction after the first bounce; had this contact counted, x would have flipped
  // back to dir.x.
  EXPECT_FLOAT_EQ(bc->fly_Vector.x, -dir.x);
}

TEST_F(OpponentHits, AHurtEndsIntoTheWaitAndTheIdleResetClearsWhatAHitLeft) {
  open_and_start("Play_Game", game_mode::kStory);
  hit(hit_kind::kStagger);
  ASSERT_TRUE(bc->isHurt_Boss);
  // Cleared by hand, so that finding it set afterwards shows that End_Hurt_Ani started the wait
  // and not the blow before it.
  bc->is_Set_Time_State_Boss_Ani = false;
  bc->End_Hurt_Ani();
  EXPECT_TRUE(bc->is_Hurt_Boss_Ani_End);
  EXPECT_TRUE(bc->is_Set_Time_State_Boss_Ani);
  EXPECT_FLOAT_EQ(bc->time_Check_State, 0);
  EXPECT_TRUE(bc->object().get<ac::Animator>()->trigger_set("Idle"));
  bc->Check_Idle_Animation();
  EXPECT_FALSE(bc->isHurt_Boss);
  EXPECT_FALSE(bc->is_Fly_Hurt);
  EXPECT_FALSE(bc->is_Hurt_Boss_Ani_End);
  EXPECT_EQ(bc->hurt_Ani_Score, 0);
  // With the match decided the hurt's end does nothing.
  hit(hit_kind::kStagger);
  // Set after the blow because a decided match is meant to affect only the end of the hurt; with
  // the flag cleared again, it must now stay false.
  gc->isLost_Win = true;
  bc->is_Set_Time_State_Boss_Ani = false;
  bc->End_Hurt_Ani();
  EXPECT_FALSE(bc->is_Set_Time_State_Boss_Ani);
}

TEST_F(OpponentHits, HeldByThePlayersSkill3ItStaysOnThePointAndGoesBackAfterwards) {
  open_and_start("Play_Game", game_mode::kStory);
  place({0, 0}, {8, 3});
  ac::GameObject& point = e->create("Hold");
  point.position = {-2, 1, 0};
  // A rotation other than zero, so the test can tell that the hold straightens the opponent and
  // that the release puts the old angle back.
  bc->object().rotation = 30;
  bc->Skill_3_State_Boss_Get_Dmg_Begin(&point);
  EXPECT_TRUE(bc->is_Follow_Skill_3_Player);
  EXPECT_EQ(bc->object().scale, (ac::Vec3{-1, 1, 1}));
  EXPECT_FLOAT_EQ(bc->object().rotation, 0);
  EXPECT_TRUE(bc->is_Set_Time_State_Boss_Ani);
  // The point moves after the hold has begun, so the opponent must follow it each frame and not
  // just jump to where it was at the start.
  point.position = {-5, 2, 0};
  frames(3);
  EXPECT_EQ(opp(), (ac::Vec3{-5, 2, 0}));
  EXPECT_FLOAT_EQ(bc->object().rotation, 0);  // it does not turn while held
  // The release restores the place and the angle from before the hold, (8, 3) and 30, not those of
  // the point it was last held at.
  bc->skill_3_State_Boss_Get_Dmg_End();
  EXPECT_FALSE(bc->is_Follow_Skill_3_Player);
  EXPECT_EQ(opp(), (ac::Vec3{8, 3, 0}));
  EXPECT_FLOAT_EQ(bc->object().rotation, 30);
}
