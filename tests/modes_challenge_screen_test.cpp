// The challenge screen: the hero list with its locks, a ladder's first visit with the reveal and
// a later visit without it, the challenger's numbers and rewards left for the fight, the auras of
// the previews, back and play into the fight screen, and saved values out of range.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/boot.h"
#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "modes/chalenger_controller.h"
#include "modes/challenge_rules.h"
#include "modes/preview_aura.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "expect_log.h"

namespace {

using save_keys::challenge_boss_loaded_key;
using save_keys::challenge_progress_key;

// At 60 frames a second 1.51 s is 90.6 frames, so 91, and one more makes 92.
constexpr int kRevealFrames = 92;  // 1.51 s and a frame

class ChallengeScreen : public testing::Test {
 protected:
  void SetUp() override {
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
    game::boot();  // first-run values: story progress 1, heroes 1-4 and 11-13 owned
    game::reset_carry_over();
  }
  void set(const std::string& key, int value) { ac::store().SetInt(key, value); }
  void open() {
    e = std::make_unique<ac::Engine>(5);
    e->load_screen("Challenge_Mode");
    ASSERT_EQ(e->screen_name(), "Challenge_Mode");
    c = object("Chalenger_Controller")->get<Chalenger_Controller>();
    ASSERT_NE(c, nullptr);
  }
  // By name, hidden or not.
  ac::GameObject* object(const std::string& name) const {
    for (ac::GameObject* o : e->objects())
      if (o->name == name && !o->destroyed()) return o;
    return nullptr;
  }
  ac::Widget& widget(const std::string& name) const {
    ac::GameObject* o = object(name);
    if (!o || !o->get<ac::Widget>()) throw std::runtime_error("no widget " + name);
    return *o->get<ac::Widget>();
  }
  std::string text(const std::string& name) const { return widget(name).text; }
  bool shown(const std::string& name) const { return object(name)->active(); }
  ac::Widget& card(int hero) const { return widget("Hero_Card_" + std::to_string(hero)); }
  // A widget of hero n's card, by its name in the layout.
  ac::Widget& in_card(int hero, const std::string& name) const {
    if (ac::Widget* w = find_below(card(hero).object(), name)) return *w;
    throw std::runtime_error("no " + name + " in hero " + std::to_string(hero) + "'s card");
  }
  static ac::Widget* find_below(const ac::GameObject& o, const std::string& name) {
    for (ac::GameObject* ch : o.children()) {
      if (ch->name == name) return ch->get<ac::Widget>();
      if (ac::Widget* w = find_below(*ch, name)) return w;
    }
    return nullptr;
  }
  std::string column_state() const { return object("Chalenger_Controller")->get<ac::Animator>()->current_state(); }

  std::unique_ptr<ac::Engine> e;
  Chalenger_Controller* c = nullptr;
};

TEST_F(ChallengeScreen, AFreshSaveListsEveryLadderShutUntilStoryLevelTen) {
  open();
  EXPECT_TRUE(shown("Hero_List"));
  EXPECT_FALSE(shown("Ladder_View"));
  for (int hero = 1; hero <= 13; ++hero) {
    SCOPED_TRACE("hero " + std::to_string(hero));
    // Ownership decides which lock is shown: an owned hero names the story level still needed, one
    // not owned has the lock image and no text.
    const bool owned = hero <= 4 || hero >= 11;
    EXPECT_EQ(in_card(hero, "Hero_Card_Progress").text, "0/25");
    EXPECT_TRUE(in_card(hero, "Hero_Card_Lock").object().active());
    EXPECT_EQ(in_card(hero, "Hero_Card_Lock_Text").text, owned ? "Pass Lv 10" : "");
    EXPECT_EQ(in_card(hero, "Hero_Card_Lock_Image").object().active(), !owned);
    EXPECT_FALSE(card(hero).interactable);
    EXPECT_FALSE(card(hero).press());
  }
  EXPECT_EQ(in_card(1, "Hero_Card_Name").text, "Gomu");
  EXPECT_EQ(in_card(1, "Hero_Card_Portrait").sprite, "portrait/hero/1/1");
}

// A press on a shut ladder does not open it, but says in the list what would: the story level
// to pass, the hero to unlock, or that the ladder is finished. An open ladder's press says nothing.
TEST_F(ChallengeScreen, ATapOnAShutLadderSaysWhatOpensIt) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  set(challenge_progress_key(2), 5);
  set(challenge_progress_key(3), 25);
  open();
  EXPECT_FALSE(shown("List_Notice"));
  struct Case {
    int hero;
    const char* says;
  };
  for (const Case& k : {Case{2, "Pass Lv 30 in story mode to open the next challenger"},
                        Case{3, "Coming Soon: every challenger of this ladder is beaten"},
                        Case{5, "Unlock this hero to open its ladder"}}) {
    SCOPED_TRACE("hero " + std::to_string(k.hero));
    EXPECT_FALSE(card(k.hero).press());
    EXPECT_TRUE(shown("List_Notice"));
    EXPECT_EQ(text("List_Notice_Text"), k.says);
    EXPECT_TRUE(shown("Hero_List")) << "the ladder stays shut";
    EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 0);
  }
  // Opening a ladder and coming back to the list clears the notice.
  ASSERT_TRUE(card(1).press());
  c->Back_Choose_Challenger();
  EXPECT_FALSE(shown("List_Notice"));
}

// Progress counts beaten challengers, and the gate rises with it: at 4 the ladder still needs
// story level 10, at 5 it needs level 30. Story progress 11 meets the first gate and not the
// second. At 25 of 25 no challenger is left, so the card shuts whatever the story level.
TEST_F(ChallengeScreen, StoryProgressOpensTheLaddersAndAFinishedOneIsComingSoon) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  set(challenge_progress_key(2), 5);
  set(challenge_progress_key(3), 25);
  set(challenge_progress_key(4), 4);
  open();
  EXPECT_TRUE(card(1).interactable);
  EXPECT_FALSE(in_card(1, "Hero_Card_Lock").object().active());
  EXPECT_EQ(in_card(2, "Hero_Card_Progress").text, "5/25");
  EXPECT_EQ(in_card(2, "Hero_Card_Lock_Text").text, "Pass Lv 30");
  EXPECT_FALSE(card(2).interactable);
  EXPECT_EQ(in_card(3, "Hero_Card_Lock_Text").text, "Coming Soon");
  EXPECT_EQ(in_card(3, "Hero_Card_Lock_Text").color, (ac::Color{1, 0, 0, 1}));
  EXPECT_TRUE(in_card(3, "Hero_Card_Lock_Image").object().active());
  EXPECT_TRUE(card(4).interactable);
  EXPECT_FALSE(card(5).interactable);  // not owned, whatever the story
}

// The ladder's loaded flag is unset, which is what starts the reveal. The test looks at three
// moments: right after the press, about half way, and after the end, when the challenger, its
// numbers, the rewards and the buttons arrive.
TEST_F(ChallengeScreen, AFirstVisitRevealsTheChallengerThenSetsItUpForTheFight) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  open();
  ASSERT_TRUE(card(1).press());
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 1);
  EXPECT_FALSE(shown("Hero_List"));
  EXPECT_TRUE(shown("Ladder_View"));
  EXPECT_EQ(text("Ladder_Title"), "Challenge Gomu");
  EXPECT_EQ(text("Level_Boss_Challenge_Text"), "Boss Lv: 1");
  // Worked out from the first-run hero: 140 × 86 + 4090 × 9 + 302 × 46 + 52 × 75 = 66642.
  EXPECT_EQ(text("Player_Combat_Power_Text"), "CP: 66,642");
  EXPECT_EQ(text("Boss_Combat_Power_Text"), "??????????");
  const std::vector<std::string> icons = modes::challenger_icons(1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(widget("Column_Icon_" + std::to_string(k + 1)).sprite, icons[size_t(k)]) << k;
  EXPECT_EQ(widget("Normal_Fragment_Icon").sprite, "icon/fragment/1");
  ASSERT_NE(c->hero_Preview(), nullptr);
  EXPECT_EQ(c->hero_Preview()->position.x, -13.4f);
  EXPECT_EQ(c->hero_Preview()->scale.x, 1.4f);
  // While the column reveals the challenger: no challenger, no way on or back, no rewards.
  EXPECT_EQ(c->boss_Preview(), nullptr);
  for (const char* hidden : {"Button_Play", "Button_Ladder_Back", "Normal_Rewards", "Special_Rewards"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  // The current challenger's icon waits in the dark and comes out of it as the column plays.
  EXPECT_EQ(widget("Column_Icon_1").color, (ac::Color{0, 0, 0, 1}));
  e->step();
  EXPECT_EQ(column_state(), "Reveal_1");
  // 46 of the 92 frames have run after this; the wide limits ask only that the icon is part way
  // from black to full colour.
  e->run_frames(45);
  EXPECT_GT(widget("Column_Icon_1").color.r, 0.2f);
  EXPECT_LT(widget("Column_Icon_1").color.r, 0.8f);
  // Still 0 half way: the flag is written at the end of the reveal, not at its start.
  EXPECT_EQ(ac::store().GetInt(challenge_boss_loaded_key(1)), 0);

  EXPECT_EQ(c->boss_Preview(), nullptr);
  // One step, 45 frames and these 46 add up to kRevealFrames.
  e->run_frames(kRevealFrames - 46);
  ASSERT_NE(c->boss_Preview(), nullptr);
  EXPECT_EQ(c->boss_Preview()->position.x, 13.4f);
  EXPECT_EQ(c->boss_Preview()->scale.x, -1.4f);  // facing the hero
  EXPECT_EQ(Chalenger_Controller::choose_Challenger_Boss_Local, modes::challenger_names(1)[0]);
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Attack, 1560);
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Mp, 300);
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Crit, 5);
  // Health is drawn from 39000 up to a tenth more, so the test checks a range and then works out
  // the combat power from the drawn value.
  EXPECT_GE(Chalenger_Controller::challenger_Boss_Hp, 39000);
  EXPECT_LE(Chalenger_Controller::challenger_Boss_Hp, 42900);
  // The challenger's weights differ from the hero's. At health 39000 the sum is 351000 + 148200 +
  // 14400 + 530 = 514130. The product is taken in 64 bits because health × 9 passes the 32-bit
  // limit above about 238 million.
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Combat,
            int64_t{Chalenger_Controller::challenger_Boss_Hp} * 9 + 1560 * 95 + 300 * 48 + 5 * 106);
  EXPECT_EQ(text("Boss_Combat_Power_Text"), "CP: " + ac::n0(Chalenger_Controller::challenger_Boss_Combat));
  EXPECT_EQ(Static_SinTon::earn_Challenger_Gold, 40000);
  EXPECT_EQ(Static_SinTon::earn_Challenger_Gem, 150);
  EXPECT_EQ(Static_SinTon::earn_Challenger_Ball, 0);
  EXPECT_EQ(Static_SinTon::earn_Challenger_Random_ManhHero, 10);
  EXPECT_TRUE(shown("Normal_Rewards"));
  EXPECT_FALSE(shown("Special_Rewards"));
  EXPECT_EQ(text("Normal_Gold_Text"), "40000");
  EXPECT_EQ(text("Normal_Gem_Text"), "150");
  EXPECT_EQ(text("Normal_Fragment_Text"), "10");
  EXPECT_TRUE(shown("Button_Play"));
  EXPECT_TRUE(shown("Button_Ladder_Back"));
  EXPECT_EQ(ac::store().GetInt(challenge_boss_loaded_key(1)), 1);
  EXPECT_EQ(column_state(), "Shown");
  // The current challenger's icon has come out of the dark.
  EXPECT_EQ(widget("Column_Icon_1").color, (ac::Color{1, 1, 1, 1}));
}

TEST_F(ChallengeScreen, ALaterVisitShowsTheSameChallengerAtOnceWithFreshHealth) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 31);
  set(challenge_progress_key(3), 6);
  set(challenge_boss_loaded_key(3), 1);  // revealed on an earlier visit, then lost
  open();
  ASSERT_TRUE(card(3).press());
  ASSERT_NE(c->boss_Preview(), nullptr);
  EXPECT_TRUE(shown("Button_Play"));
  EXPECT_EQ(text("Level_Boss_Challenge_Text"), "Boss Lv: 7");
  EXPECT_EQ(Chalenger_Controller::choose_Challenger_Boss_Local, modes::challenger_names(3)[6]);
  // Challengers 4 to 8 in the column, the current one fourth.
  const std::vector<std::string> icons = modes::challenger_icons(3);
  // Progress 6 means challenger 7 is next. The five slots start at index 3, so slot 4 holds index
  // 6, the current one, and the column settles in Settle_4.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(widget("Column_Icon_" + std::to_string(k + 1)).sprite, icons[size_t(3 + k)]) << k;
  e->step();
  EXPECT_EQ(column_state(), "Settle_4");
  // Back to the list and in again: the same challenger, its health drawn anew.
  std::vector<int32_t> healths{Chalenger_Controller::challenger_Boss_Hp};
  // Seven draws in total, because two alone could come out equal by chance; one differing value is
  // enough to show that health is drawn anew.
  for (int visit = 0; visit < 6; ++visit) {
    ASSERT_TRUE(widget("Button_Ladder_Back").press());
    EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 0);
    EXPECT_TRUE(shown("Hero_List"));
    e->step();
    EXPECT_EQ(c->boss_Preview(), nullptr);
    ASSERT_TRUE(card(3).press());
    EXPECT_EQ(Chalenger_Controller::choose_Challenger_Boss_Local, modes::challenger_names(3)[6]);
    healths.push_back(Chalenger_Controller::challenger_Boss_Hp);
  }
  EXPECT_GT(std::set<int32_t>(healths.begin(), healths.end()).size(), 1u);
}

// Progress 4 makes the fifth challenger current, a special one. Hero 8 is not owned on a first
// run, so its level is saved as 1 to open the card. The loaded flag skips the reveal, so the
// rewards can be read right after the press.
TEST_F(ChallengeScreen, ASpecialChallengerShowsTheSpecialRewards) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  set(save_keys::nv_key(8, save_keys::SHAIYAN_LEVEL), 1);
  set(challenge_progress_key(8), 4);
  set(challenge_boss_loaded_key(8), 1);
  open();
  ASSERT_TRUE(card(8).press());
  EXPECT_FALSE(shown("Normal_Rewards"));
  EXPECT_TRUE(shown("Special_Rewards"));
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Attack, 14400);
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Mp, 450);
  EXPECT_EQ(Chalenger_Controller::challenger_Boss_Crit, 7);
  // The ordinary challenger of the first-visit test pays gold and no balls; here it is the other
  // way round.
  EXPECT_EQ(Static_SinTon::earn_Challenger_Gold, 0);
  EXPECT_EQ(Static_SinTon::earn_Challenger_Gem, 225);
  EXPECT_EQ(Static_SinTon::earn_Challenger_Ball, 150);
  EXPECT_EQ(Static_SinTon::earn_Challenger_Random_ManhHero, 30);
  EXPECT_EQ(text("Special_Gem_Text"), "225");
  EXPECT_EQ(text("Special_Ball_Text"), "150");
  EXPECT_EQ(text("Special_Fragment_Text"), "30");
  EXPECT_EQ(widget("Special_Fragment_Icon").sprite, "icon/fragment/8");
}

// The loaded flag is set beforehand because Button_Play stays hidden during a reveal.
TEST_F(ChallengeScreen, PlayLoadsTheFightScreenForAChallengeFightOnce) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  set(challenge_boss_loaded_key(2), 1);
  open();
  ASSERT_TRUE(card(2).press());
  ASSERT_TRUE(widget("Button_Play").press());
  EXPECT_EQ(Static_SinTon::game_Mode_Choose, game_mode::kChallenge);
  EXPECT_TRUE(shown("Level_Load_Scene"));
  widget("Button_Play").press();  // a second press schedules nothing more
  EXPECT_EQ(e->scheduled_count(), 1u);
  // The load is delayed: after 85 frames the screen is still here and after 105 it has changed,
  // which places it between about 1.4 and 1.75 s.
  e->run_frames(85);
  EXPECT_EQ(e->screen_name(), "Challenge_Mode");
  e->run_frames(20);
  EXPECT_EQ(e->screen_name(), "Play_Game");
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 2);
}

// The back arrow stays where it was under the loading cover: a tap there used to leave the ladder
// (hero 0) while the fight loaded, so the fight played hero index -1 and a win paid another
// ladder. Under the cover no button takes a press, by a finger or by name.
TEST_F(ChallengeScreen, NothingUnderTheLoadingCoverTakesAPress) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  set(challenge_boss_loaded_key(4), 1);
  open();
  ASSERT_TRUE(card(4).press());
  ASSERT_TRUE(widget("Button_Play").press());
  ASSERT_TRUE(shown("Button_Ladder_Back"));  // under the cover, where the finger may land
  EXPECT_FALSE(widget("Button_Ladder_Back").press());
  for (const char* op : {"Back_Choose_Challenger", "Back_To_Menu", "Open_Rewards_Box", "On_Play_Challenge_Game"})
    EXPECT_FALSE(ac::press_button(*e, op)) << op;
  e->run_frames(40);
  EXPECT_FALSE(widget("Button_Ladder_Back").press());
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 4);
  e->run_frames(60);
  ASSERT_EQ(e->screen_name(), "Play_Game");
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 4);
  EXPECT_EQ(PlayerController::player_Choose, 3);
}

TEST_F(ChallengeScreen, TheScreenOpensOnTheLadderTheResultChose) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 40);
  set(challenge_progress_key(11), 7);
  // Set after SetUp, which resets carried values, and before open(), since the screen reads it as
  // it loads.
  Chalenger_Controller::challenge_Boss_Mode_Choose = 11;
  open();
  EXPECT_TRUE(shown("Ladder_View"));
  EXPECT_EQ(text("Ladder_Title"), "Challenge Natto");
  EXPECT_EQ(text("Level_Boss_Challenge_Text"), "Boss Lv: 8");
}

TEST_F(ChallengeScreen, SavedValuesOutOfRangeAreShownSafely) {
  const ac::test::ExpectLog warned("saved ladder progress");
  const ac::test::ExpectLog warned_2("to open a ladder for");
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 150);
  set(challenge_progress_key(1), -4);
  set(challenge_progress_key(2), 99);
  set(save_keys::nv_key(3, save_keys::SHAIYAN_LEVEL), 99);
  open();
  EXPECT_EQ(in_card(1, "Hero_Card_Progress").text, "0/25");
  EXPECT_EQ(in_card(2, "Hero_Card_Progress").text, "25/25");
  EXPECT_EQ(in_card(2, "Hero_Card_Lock_Text").text, "Coming Soon");
  // A ladder climbed to the top, or a hero that does not exist, opens the list instead.
  for (int32_t choice : {2, 99, -1}) {
    Chalenger_Controller::challenge_Boss_Mode_Choose = choice;
    open();
    EXPECT_TRUE(shown("Hero_List")) << choice;
    EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 0) << choice;
  }
  // An awakening level beyond the hero's forms shows its last one.
  ASSERT_TRUE(card(3).press());
  ASSERT_NE(c->hero_Preview(), nullptr);
  EXPECT_EQ(widget("Player_Challenger_Icon").sprite, "portrait/hero/3/" + std::to_string(fight::hero_max_level(2)));
  EXPECT_EQ(text("Level_Boss_Challenge_Text"), "Boss Lv: 1");
}

// Side 0 is the hero's preview and side 1 the challenger's. Set_Body_ParticleSystem applies
// colours and particles at once, while the animator state follows on the next frame, so the state
// checks come after a step.
TEST_F(ChallengeScreen, EachPreviewsAuraFollowsItsRecord) {
  open();
  Preview_Aura& boss = *c->preview_Aura[1];
  Player_Load_Character r;
  r.body_Effect_Linning = 3;
  r.body_Effect_Hat = 8;
  r.effect_Shaiyan_Color = 5;
  r.effect_Shaiyan_Animator = 2;
  c->Set_Body_ParticleSystem(1, r);
  EXPECT_TRUE(boss.p_B_Particle_Linning->is_playing());
  EXPECT_EQ(boss.p_B_Particle_Linning->start_color, fight::aura_colour(3));
  EXPECT_FALSE(boss.p_B_Particle_Hat->is_playing());
  EXPECT_EQ(boss.p_B_Effect_Idle[1]->start_color, fight::aura_colour(5));
  e->step();
  EXPECT_EQ(boss.shaiyan_P_B_Ani->current_state(), "Idle_Effect_2");
  // A value outside the colours leaves the particles' colour as it was; animator 0 ends the aura.
  r.body_Effect_Linning = 12;
  r.effect_Shaiyan_Animator = 0;
  c->Set_Body_ParticleSystem(1, r);
  EXPECT_TRUE(boss.p_B_Particle_Linning->is_playing());
  EXPECT_EQ(boss.p_B_Particle_Linning->start_color, fight::aura_colour(3));
  e->step();
  EXPECT_EQ(boss.shaiyan_P_B_Ani->current_state(), "Sy_Idle");
  // The hero's side, idle since the screen opened, takes its idle effect and keeps it: the idle
  // trigger fired while it was already idle does not switch it back.
  r.effect_Shaiyan_Animator = 1;
  c->Set_Body_ParticleSystem(0, r);
  // Three frames rather than one, so that a switch back to the plain idle state would have time to
  // show.
  e->run_frames(3);
  EXPECT_EQ(c->preview_Aura[0]->shaiyan_P_B_Ani->current_state(), "Idle_Effect_1");
  EXPECT_TRUE(c->preview_Aura[0]->p_B_Effect_Idle[0]->is_playing());
  EXPECT_EQ(boss.shaiyan_P_B_Ani->current_state(), "Sy_Idle");
}

TEST_F(ChallengeScreen, TheStartMenuLeadsHereOnTheListAndBack) {
  // A choice left from earlier would open ladder 4 directly; the menu's button has to clear it so
  // that the list appears.
  Chalenger_Controller::challenge_Boss_Mode_Choose = 4;
  e = std::make_unique<ac::Engine>(5);
  e->load_screen("Menu_Game");
  ASSERT_NE(ac::find_button(*e, "On_Go_Story_Mode"), nullptr);  // both modes are on the menu
  ASSERT_TRUE(ac::press_button(*e, "On_Go_Challenge_Mode"));
  e->step();
  EXPECT_EQ(e->screen_name(), "Challenge_Mode");
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 0);
  EXPECT_TRUE(shown("Hero_List"));
  ASSERT_TRUE(widget("Button_List_Back").press());
  e->step();
  EXPECT_EQ(e->screen_name(), "Menu_Game");
}

// Laid out for a thumb: every button at least 48 px, every widget on screen, text readable.
TEST_F(ChallengeScreen, EveryWidgetIsOnScreenAndEveryButtonBigEnoughForAThumb) {
  set(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 11);
  set(challenge_boss_loaded_key(1), 1);
  open();
  // Returns the number of visible buttons, so the totals below fail if one is missing. Locked
  // cards count too, as the test is the widget's kind and not whether it can be pressed.
  auto check_visible = [&](const char* view) {
    int buttons = 0;
    for (ac::GameObject* o : e->objects()) {
      const ac::Widget* w = o->get<ac::Widget>();
      if (!w || !w->visible()) continue;
      const ac::Widget::Rect r = w->screen_rect();
      EXPECT_GE(r.x, 0) << view << ": " << o->name;
      EXPECT_GE(r.y, 0) << view << ": " << o->name;
      EXPECT_LE(r.x + r.w, ac::kReferenceWidth) << view << ": " << o->name;
      EXPECT_LE(r.y + r.h, ac::kReferenceHeight) << view << ": " << o->name;
      if (w->kind == ac::Widget::Kind::Button) {
        ++buttons;
        EXPECT_GE(std::min(r.w, r.h), 48) << view << ": " << o->name;
      }
      // Empty texts are skipped, such as the lock text of a hero not owned.
      if (w->kind == ac::Widget::Kind::Text && !w->text.empty()) {
        EXPECT_GE(w->font_size, 26) << view << ": " << o->name;
      }
    }
    return buttons;
  };
  EXPECT_EQ(check_visible("hero list"), 15);  // 13 heroes, back and the reward track
  ASSERT_TRUE(card(1).press());
  // Back and play are counted here because the loaded flag was set before open(); during a reveal
  // both would be hidden.
  EXPECT_EQ(check_visible("ladder"), 3);  // back, play and the reward track
}

}  // namespace
