// The end of a fight on the real fight screen: what a win pays and saves by mode, the story
// stars, the experience bar with its level-ups, the rewarded video's bonus, the loss panel,
// and the result panel's buttons.
#include <set>
#include <string>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight_fixture.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "services/ui_button.h"
#include "services/video_ads_play_game.h"
#include "expect_log.h"

namespace sk = save_keys;

namespace {

constexpr int kFramesPerSecond = 60;

class ResultTest : public FightTest {
 protected:
  ac::Store& st() { return ac::store(); }
  int get(const std::string& key) { return st().GetInt(key); }

  // A story fight of `level`, fought to just after the countdown.
  void story(int level, int gold = 1000, int gem = 20, int ball = 7, int fragments = 3) {
    Static_SinTon::this_Level = level;
    Static_SinTon::earn_Story_Gold = gold;
    Static_SinTon::earn_Story_Gem = gem;
    Static_SinTon::earn_Story_Ball = ball;
    Static_SinTon::earn_Story_Random_ManhHero = fragments;
    open_and_start("Play_Game", game_mode::kStory);
  }
  // Ends the fight as won after `seconds` of fighting with `percent` of the health left.
  void win(float seconds, int percent) {
    gc->time_Play_Game = seconds;
    pc->current_Player_Health = pc->start_Health * percent / 100;
    gc->CheckWin();
  }
  void run_bar() { frames(match_result::kExpFrames); }
  bool shown(ac::GameObject* o) { return o && o->active(); }
  bool shown(ac::Widget* w) { return w && w->object().active(); }
  ResultWidgets& w() { return gc->result_Widgets; }
  ac::StandInAds& ads() {
    ac::StandInAds* s = ac::stand_in_ads();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // Watches the stand-in video to its end card, where nothing is paid yet, and closes it.
  void watch_and_close() {
    const int gold = get(sk::TOTAL_VANG);
    frames(static_cast<int>((ads().settings().video_seconds + 0.2) * kFramesPerSecond));
    ASSERT_TRUE(ads().watched());
    EXPECT_EQ(get(sk::TOTAL_VANG), gold) << "the reward waits for the close";
    ASSERT_TRUE(press("Close_Stand_In_Video"));
    frames(1);
  }
};

TEST_F(ResultTest, AFirstStoryWinOfLevel12PaysDoubleGradesFourAndSavesItAllAtOnce) {
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 12);
  save(sk::Total_STARS_CLASSIC_MODE, 20);
  ASSERT_TRUE(st().Save());
  story(12);
  const int gold = get(sk::TOTAL_VANG), gems = get(sk::TOTAL_NGOC), balls = get(sk::TOTAL_BIRONG);
  std::map<std::string, int> fragments;
  for (int n = 1; n <= 13; ++n) fragments[sk::nv_key(n, sk::TOTAL_MANH_HERO)] = get(sk::nv_key(n, sk::TOTAL_MANH_HERO));
  win(55, 60);

  EXPECT_EQ(get(sk::story_stars_key(12)), match_result::kAllStars);
  EXPECT_EQ(get(sk::Total_STARS_CLASSIC_MODE), 23);
  EXPECT_EQ(get(sk::New_LEVELS_STORY_CLASSIC_MODE), 13);
  EXPECT_EQ(gc->earn_Gold, 2000);
  EXPECT_EQ(gc->earn_Gem, 40);
  EXPECT_EQ(gc->earn_Ball, 0);
  EXPECT_EQ(get(sk::TOTAL_VANG), gold + 2000);
  EXPECT_EQ(get(sk::TOTAL_NGOC), gems + 40);
  EXPECT_EQ(get(sk::TOTAL_BIRONG), balls);
  EXPECT_EQ(gc->exp_Earn_level, 494);
  EXPECT_EQ(get(sk::Daily_2_Story_2_Times_Value), 1);
  EXPECT_EQ(get(sk::Daily_4_Defeat_5_Enemis_Value), 1);
  // Fragments: twice a number from 3 to 6, to the drawn hero only.
  EXPECT_GE(gc->earn_ManhHero, 6);
  EXPECT_LE(gc->earn_ManhHero, 12);
  EXPECT_EQ(gc->earn_ManhHero % 2, 0);
  for (const auto& [key, before] : fragments)
    EXPECT_EQ(get(key), key == gc->load_Total_manh_hero ? before + gc->earn_ManhHero : before) << key;
  // Everything above, the hero's new experience too, is on disk already: one save.
  EXPECT_EQ(st().pending_count(), 0u);
  EXPECT_EQ(get(sk::nv_key(1, sk::EXP)), 494);

  // The panel: the win, three lit stars with red texts, the story row with its amounts.
  EXPECT_EQ(gc->result_Text, "Victory");
  EXPECT_TRUE(shown(w().win_object));
  EXPECT_FALSE(shown(w().lost_object));
  EXPECT_TRUE(shown(w().stars_panel));
  for (ac::Widget* t : w().star_texts) EXPECT_FLOAT_EQ(t->color.g, 0.2f);
  EXPECT_TRUE(shown(w().story.panel));
  EXPECT_FALSE(shown(w().story_boss.panel));
  EXPECT_EQ(w().story.gold_text->text, "+2,000");
  EXPECT_EQ(w().story.gem_text->text, "+40");
  EXPECT_EQ(w().story.fragment_text->text, "+" + std::to_string(gc->earn_ManhHero));
  EXPECT_EQ(w().story.fragment_icon->sprite, "icon/fragment/" + std::to_string(gc->random_ManhHero + 1));
  EXPECT_EQ(w().exp_text->text, "+494 EXP");
  EXPECT_TRUE(shown(w().level_panel));
  EXPECT_FALSE(shown(w().video_offer));
  EXPECT_FALSE(shown(w().home_button));
  EXPECT_EQ(sounds("Audio_Ui_WinGame"), 1);
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
  EXPECT_TRUE(gc->is_Pause_Game);
}

TEST_F(ResultTest, TheOpponentsDeathEndsTheStoryFightInAPaidWin) {
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 12);
  story(12);
  frames(90);  // past the entrances
  PlayerController::current_Dame_Player = 100000000;
  PlayerController::total_Crit_Value = 0;
  bc->is_Boss_Defe = false;
  for (int i = 0; i < 20 && !bc->is_Boss_Death; ++i) {
    gc->Add_Hit(&bc->object(), hit_victim::kOpponent, 1.5f, 4, 1, hit_kind::kNormal);
    frames(5);
  }
  ASSERT_TRUE(bc->is_Boss_Death);
  EXPECT_EQ(gc->outcome, GameController::Outcome::None);  // not before its death animation ends
  for (int i = 0; i < 20 * kFramesPerSecond && gc->outcome == GameController::Outcome::None; ++i) frames(1);
  ASSERT_EQ(gc->outcome, GameController::Outcome::Won);
  EXPECT_EQ(get(sk::New_LEVELS_STORY_CLASSIC_MODE), 13);
  EXPECT_EQ(get(sk::Daily_4_Defeat_5_Enemis_Value), 1);
  EXPECT_TRUE(shown(w().win_object));
  run_bar();
  EXPECT_FALSE(gc->is_Level_Up);
}

TEST_F(ResultTest, StarsByTimeAndHealthAndAReplayKeepsTheUnion) {
  struct Case {
    const char* what;
    int progress, old_code;
    float seconds;
    int percent;
    int kept, total_added;
    bool first_win;
  };
  const Case cases[] = {
      {"replay, win star only over 2", 20, 2, 90, 10, 2, 0, false},
      {"replay, health over time", 20, 2, 90, 80, 4, 1, false},
      {"replay, win star over 3", 20, 3, 61, 49, 3, 0, false},
      {"first win, time only", 12, 0, 60, 30, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save(sk::New_LEVELS_STORY_CLASSIC_MODE, c.progress);
    save(sk::story_stars_key(12), c.old_code);
    save(sk::Total_STARS_CLASSIC_MODE, 30);
    story(12);
    const int gold = get(sk::TOTAL_VANG);
    win(c.seconds, c.percent);
    EXPECT_EQ(get(sk::story_stars_key(12)), c.kept);
    EXPECT_EQ(get(sk::Total_STARS_CLASSIC_MODE), 30 + c.total_added);
    EXPECT_EQ(get(sk::New_LEVELS_STORY_CLASSIC_MODE), c.first_win ? 13 : c.progress);
    EXPECT_EQ(get(sk::TOTAL_VANG), gold + (c.first_win ? 2000 : 1000));
    // The stars shown are this fight's, lit or not.
    const bool lit[3] = {true, c.seconds <= 60, c.percent * 2 >= 100};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(w().stars[i]->color.r > 0.9f, lit[i]) << "star " << i + 1;
  }
}

TEST_F(ResultTest, Level15PaysBallsAndFragmentsOfAHeroTheTableDraws) {
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 15);
  std::set<int> heroes;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    save(sk::New_LEVELS_STORY_CLASSIC_MODE, 15);
    Static_SinTon::this_Level = 15;
    Static_SinTon::earn_Story_Gold = 1000;  // left from an earlier level: not paid here
    Static_SinTon::earn_Story_Ball = 7;
    Static_SinTon::earn_Story_Gem = 20;
    Static_SinTon::earn_Story_Random_ManhHero = 3;
    Static_SinTon::game_Mode_Choose = game_mode::kStory;
    e = std::make_unique<ac::Engine>(seed);
    e->load_screen("Play_Game");
    gc = e->find_with_tag("GameController")->get<GameController>();
    pc = gc->player;
    frames(kCountdownFrames);
    const int gold = get(sk::TOTAL_VANG), balls = get(sk::TOTAL_BIRONG);
    win(80, 20);
    EXPECT_EQ(gc->earn_Gold, 0);
    EXPECT_EQ(gc->earn_Ball, 14);
    EXPECT_EQ(get(sk::TOTAL_VANG), gold);
    EXPECT_EQ(get(sk::TOTAL_BIRONG), balls + 14);
    EXPECT_TRUE(shown(w().story_boss.panel));
    EXPECT_FALSE(shown(w().story.panel));
    EXPECT_EQ(w().story_boss.ball_text->text, "+14");
    EXPECT_EQ(w().story_boss.gem_text->text, "+40");
    // The drawn hero is one of the group its draw falls in.
    const match_result::HeroGroup g = match_result::fragment_group(gc->random_Check);
    EXPECT_GE(gc->random_ManhHero, g.first);
    EXPECT_LT(gc->random_ManhHero, g.first + g.count);
    EXPECT_EQ(gc->load_Total_manh_hero, sk::nv_key(gc->random_ManhHero + 1, sk::TOTAL_MANH_HERO));
    heroes.insert(gc->random_ManhHero);
  }
  // Not always the hero played (hero 1, index 0).
  EXPECT_GT(heroes.size(), 2u);
}

TEST_F(ResultTest, AChallengeWinPaysBallsOnEveryFifthStageAndGoldOtherwise) {
  struct Case {
    int saved_stage;
    bool balls;
    int experience;
  };
  for (const Case& c : {Case{9, true, 10 * 35 + 800}, Case{10, false, 11 * 35 + 800}}) {
    SCOPED_TRACE("stage count " + std::to_string(c.saved_stage + 1));
    Chalenger_Controller::challenge_Boss_Mode_Choose = 3;  // hero 3 fights
    Static_SinTon::earn_Challenger_Gold = 500;
    Static_SinTon::earn_Challenger_Gem = 5;
    Static_SinTon::earn_Challenger_Ball = 2;
    Static_SinTon::earn_Challenger_Random_ManhHero = 4;
    save(sk::challenge_progress_key(3), c.saved_stage);
    save(sk::challenge_boss_loaded_key(3), 1);
    save(sk::New_LEVELS_STORY_CLASSIC_MODE, 61);
    open_and_start("Play_Game", game_mode::kChallenge);
    const int gold = get(sk::TOTAL_VANG), balls = get(sk::TOTAL_BIRONG), frags = get(sk::nv_key(3, sk::TOTAL_MANH_HERO));
    const int daily = get(sk::Daily_3_Win_Challenge_Value);
    win(100, 10);
    EXPECT_EQ(gc->challenge_Boss_Level, c.saved_stage + 1);
    EXPECT_EQ(get(sk::challenge_progress_key(3)), c.saved_stage + 1);
    EXPECT_EQ(get(sk::challenge_boss_loaded_key(3)), 0);
    EXPECT_EQ(GameController::check_Level_Challenge_Level_Boss_1, c.saved_stage + 1);
    EXPECT_EQ(GameController::check_Level_Challenge_level_Story_2, 61);
    EXPECT_EQ(get(sk::TOTAL_VANG), gold + (c.balls ? 0 : 500));
    EXPECT_EQ(get(sk::TOTAL_BIRONG), balls + (c.balls ? 2 : 0));
    EXPECT_EQ(get(sk::nv_key(3, sk::TOTAL_MANH_HERO)), frags + 4);
    EXPECT_EQ(get(sk::Daily_3_Win_Challenge_Value), daily + 1);
    EXPECT_EQ(gc->exp_Earn_level, c.experience);
    EXPECT_EQ(shown(w().challenge_boss.panel), c.balls);
    EXPECT_EQ(shown(w().challenge.panel), !c.balls);
    EXPECT_EQ((c.balls ? w().challenge_boss : w().challenge).fragment_icon->sprite, "icon/fragment/3");
    EXPECT_FALSE(shown(w().stars_panel));  // stars grade story levels only
    EXPECT_EQ(st().pending_count(), 0u);
    // A challenge offers no video: at the end of the bar, home and the way on.
    run_bar();
    EXPECT_FALSE(shown(w().video_offer));
    EXPECT_TRUE(shown(w().home_button));
    EXPECT_FALSE(shown(w().nav_buttons[0]));
    EXPECT_FALSE(shown(w().nav_buttons[1]));
    EXPECT_TRUE(shown(w().nav_buttons[2]));
  }
}

TEST_F(ResultTest, A3Vs3WinCountsThePlanetAndAVideoTriplesItsCurrencies) {
  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 2;
  Static_SinTon::earn_3Vs3_Mode_Gold = 800;
  Static_SinTon::earn_3Vs3_Mode_Gem = 9;
  Static_SinTon::earn_3Vs3_Mode_Ball = 3;
  save(sk::team_slot_key(1), 2);
  save(sk::team_planet_level_key(2), 4);
  open_and_start("Play_Game", game_mode::k3Vs3);
  const int gold = get(sk::TOTAL_VANG), gems = get(sk::TOTAL_NGOC), balls = get(sk::TOTAL_BIRONG);
  win(100, 10);
  EXPECT_EQ(get(sk::team_planet_level_key(2)), 5);
  EXPECT_EQ(gc->mode_3Vs3_Boss_Level, 5);
  EXPECT_EQ(get(sk::TOTAL_VANG), gold + 800);
  EXPECT_EQ(get(sk::TOTAL_NGOC), gems + 9);
  EXPECT_EQ(get(sk::TOTAL_BIRONG), balls + 3);
  EXPECT_EQ(gc->exp_Earn_level, 100);
  EXPECT_EQ(gc->earn_ManhHero, 0);
  EXPECT_EQ(w().team.gold_text->text, "+800");
  run_bar();
  // A video is ready (the stand-in loads it while the countdown runs): the offer and the way on.
  ASSERT_TRUE(shown(w().video_offer));
  EXPECT_EQ(w().video_multiplier_text->text, "x3");
  EXPECT_FALSE(shown(w().nav_buttons[0]));
  EXPECT_TRUE(shown(w().nav_buttons[2]));
  ASSERT_TRUE(press("Watch_Video_Ads"));
  watch_and_close();
  EXPECT_EQ(get(sk::TOTAL_VANG), gold + 3 * 800);
  EXPECT_EQ(get(sk::TOTAL_NGOC), gems + 3 * 9);
  EXPECT_EQ(get(sk::TOTAL_BIRONG), balls + 3 * 3);
  EXPECT_EQ(w().team.gold_text->text, "+2,400");
  EXPECT_EQ(w().team.ball_text->text, "+9");
  for (ac::Widget* b : {w().team.gold_bonus, w().team.gem_bonus, w().team.ball_bonus}) {
    EXPECT_TRUE(shown(b));
    EXPECT_EQ(b->text, "300%");
  }
}

TEST_F(ResultTest, TheExperienceBarLevelsTheHeroUpAndLosesTheOvershootOfThatFrame) {
  save(sk::nv_key(1, sk::CHARACTER_LEVEL), 1);
  save(sk::nv_key(1, sk::EXP), 400);
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 12);
  story(12);
  ASSERT_EQ(pc->character_Level, 1);
  win(55, 60);
  ASSERT_EQ(gc->exp_Earn_level, 494);
  EXPECT_TRUE(gc->is_Level_Up);
  EXPECT_FLOAT_EQ(gc->exp_Incre_per_Sec, 494.f / 130);
  EXPECT_EQ(w().level_text->text, "lv.1");
  EXPECT_FLOAT_EQ(w().exp_bar->max_value, 500);
  EXPECT_FLOAT_EQ(w().exp_bar->value, 400);
  // Where the bar will end is saved with the pay-out.
  EXPECT_EQ(get(sk::nv_key(1, sk::CHARACTER_LEVEL)), 2);
  EXPECT_EQ(get(sk::nv_key(1, sk::EXP)), 391);

  frames(26);
  EXPECT_EQ(pc->character_Level, 1);
  EXPECT_EQ(pc->character_Exp, 498);
  frames(1);  // 400 + 27 x 3.8 = 502.6: level 2 with 0
  EXPECT_EQ(pc->character_Level, 2);
  EXPECT_EQ(pc->character_Exp, 0);
  EXPECT_EQ(gc->exp_Next_level, 500);
  EXPECT_EQ(w().level_text->text, "lv.2");
  EXPECT_FLOAT_EQ(w().exp_bar->value, 0);
  EXPECT_TRUE(shown(gc->result_Show->level_up_text));
  EXPECT_EQ(sounds("menu_5"), 1);
  frames(1);
  EXPECT_EQ(pc->character_Exp, 3);  // from 0 again
  frames(match_result::kExpFrames - 28 - 1);
  EXPECT_TRUE(gc->is_Level_Up);
  frames(1);
  EXPECT_FALSE(gc->is_Level_Up);
  EXPECT_EQ(pc->character_Exp, 391);
  EXPECT_FALSE(shown(w().level_panel));
  EXPECT_EQ(get(sk::nv_key(1, sk::EXP)), 391);
  EXPECT_EQ(get(sk::nv_key(1, sk::CHARACTER_LEVEL)), 2);
  // Story: the offer (a video is ready), again and next.
  EXPECT_TRUE(shown(w().video_offer));
  EXPECT_FALSE(shown(w().home_button));
  EXPECT_TRUE(shown(w().nav_buttons[0]));
  EXPECT_TRUE(shown(w().nav_buttons[1]));
  EXPECT_FALSE(shown(w().nav_buttons[2]));
}

TEST_F(ResultTest, TheVideoOfferTriplesUntilFiveVideosADayThenDoubles) {
  struct Case {
    int watched_today;
    const char* counter;
    const char* multiplier;
    int times;  // the reward as shown afterwards
    const char* bonus;
  };
  for (const Case& c : {Case{2, "2/5", "x3", 3, "300%"}, Case{5, "Free", "x2", 2, "200%"}}) {
    SCOPED_TRACE(c.counter);
    save(sk::Daily_VIDEOADS_PLAYGAME, c.watched_today);
    save(sk::WATCH_VALUE, 40);
    save(sk::Daily_6_Watch_3_Video_Value, 1);
    save(sk::New_LEVELS_STORY_CLASSIC_MODE, 30);  // a replay: 1000 gold, 20 gems
    story(12);
    const int gold = get(sk::TOTAL_VANG), gems = get(sk::TOTAL_NGOC);
    win(100, 10);
    EXPECT_EQ(w().video_counter_text->text, c.counter);
    EXPECT_EQ(w().video_multiplier_text->text, c.multiplier);
    EXPECT_FLOAT_EQ(w().video_multiplier_text->color.b, c.times == 3 ? 0.015686275f : 1.f);
    run_bar();
    ASSERT_TRUE(shown(w().video_offer));
    ASSERT_TRUE(press("Watch_Video_Ads"));
    EXPECT_TRUE(ads().showing());
    frames(30);
    EXPECT_TRUE(shown(gc->video_Ads->stand_in_screen));  // the stand-in video over the panel
    EXPECT_EQ(get(sk::TOTAL_VANG), gold + 1000);          // nothing before the reward
    watch_and_close();
    EXPECT_FALSE(shown(gc->video_Ads->stand_in_screen));
    EXPECT_EQ(get(sk::TOTAL_VANG), gold + c.times * 1000);
    EXPECT_EQ(get(sk::TOTAL_NGOC), gems + c.times * 20);
    EXPECT_EQ(w().story.gold_text->text, "+" + ac::n0(c.times * 1000));
    EXPECT_EQ(w().story.gem_text->text, "+" + std::to_string(c.times * 20));
    EXPECT_EQ(w().story.fragment_text->text, "+" + std::to_string(gc->earn_ManhHero));  // never multiplied
    EXPECT_EQ(w().story.gold_bonus->text, c.bonus);
    EXPECT_TRUE(shown(w().story.gem_bonus));
    EXPECT_EQ(get(sk::Daily_VIDEOADS_PLAYGAME), c.watched_today + 1);
    EXPECT_EQ(get(sk::WATCH_VALUE), 41);
    EXPECT_EQ(get(sk::Daily_6_Watch_3_Video_Value), 2);
    EXPECT_EQ(st().pending_count(), 0u);
    EXPECT_FALSE(shown(w().video_offer));
    EXPECT_TRUE(shown(w().home_button));
    // The video is dropped half a second later, and the screen offers no other.
    frames(kFramesPerSecond);
    EXPECT_EQ(gc->object().get<Video_Ads_2_PlayGame>()->rewardedAd, nullptr);
    gc->Watch_Video_Ads();
    frames(10 * kFramesPerSecond);
    EXPECT_EQ(get(sk::TOTAL_VANG), gold + c.times * 1000);
  }
}

TEST_F(ResultTest, WithoutAReadyVideoTheOfferStaysDownAndNothingIsPaid) {
  const ac::test::ExpectLog warned("failed to load an ad");
  ads().settings().fail_loads = true;
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 30);
  story(12);
  const int gold = get(sk::TOTAL_VANG);
  win(100, 10);
  run_bar();
  // The end of the bar asks for a video; with none, home and the ways on, and no offer.
  EXPECT_FALSE(shown(w().video_offer));
  EXPECT_TRUE(shown(w().home_button));
  EXPECT_TRUE(shown(w().nav_buttons[1]));
  gc->Watch_Video_Ads();
  frames(10 * kFramesPerSecond);
  EXPECT_EQ(get(sk::TOTAL_VANG), gold + 1000);
  // No thanks, with a video there, puts the offer down the same way.
  ads().settings().fail_loads = false;
  story(12);
  win(100, 10);
  run_bar();
  ASSERT_TRUE(shown(w().video_offer));
  ASSERT_TRUE(press("No_Thanks"));
  EXPECT_FALSE(shown(w().video_offer));
  EXPECT_TRUE(shown(w().home_button));
}

TEST_F(ResultTest, ALossShowsItsPanelAndSavesNothingAndAFightEndsOnce) {
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 12);
  ASSERT_TRUE(st().Save());
  story(12);
  const auto before = st().all();
  gc->CheckLost();
  EXPECT_TRUE(shown(w().lost_object));
  EXPECT_FALSE(shown(w().win_object));
  EXPECT_EQ(gc->result_Text, "Defeat");
  EXPECT_EQ(sounds("Audio_Ui_LostGame"), 1);
  EXPECT_FLOAT_EQ(e->time_scale, 0.f);
  // The opponent falling as well after that pays nothing.
  gc->CheckWin();
  frames(200);
  EXPECT_EQ(st().all(), before);
  EXPECT_EQ(st().pending_count(), 0u);
  EXPECT_TRUE(shown(w().lost_object));

  // A win is paid once, and a loss after it changes nothing.
  story(12);
  win(55, 60);
  const auto paid = st().all();
  gc->CheckWin();
  gc->CheckLost();
  EXPECT_EQ(st().all(), paid);
  EXPECT_TRUE(shown(w().win_object));
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
}

TEST_F(ResultTest, ALevelOrPlanetNoScreenOffersWritesNoKeyOfItsOwn) {
  const ac::test::ExpectLog warned("is not one of");
  // The fight screen opened with carry-over fields no mode screen wrote: level 0, planet 0.
  story(0);
  const int gold = get(sk::TOTAL_VANG), balls = get(sk::TOTAL_BIRONG);
  win(55, 60);
  EXPECT_FALSE(st().HasKey(sk::story_stars_key(0)));
  EXPECT_EQ(get(sk::New_LEVELS_STORY_CLASSIC_MODE), 1);
  EXPECT_EQ(get(sk::TOTAL_BIRONG), balls + 7);  // paid as a replay (0 is a multiple of 5)

  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 0;
  Static_SinTon::earn_3Vs3_Mode_Gold = 800;
  open_and_start("Play_Game", game_mode::k3Vs3);
  win(100, 10);
  EXPECT_FALSE(st().HasKey(sk::team_planet_level_key(0)));
  EXPECT_EQ(get(sk::TOTAL_VANG), gold + 800);
}

TEST(ChallengeNext, TheHeroStaysChosenWhereTheStoryOpenedTheNextChallengers) {
  struct Case {
    int stage, story, current, chosen;
  };
  const Case cases[] = {{5, 30, 7, 0},   {5, 31, 7, 4},    {10, 60, 7, 0},  {10, 61, 7, 4}, {15, 90, 7, 0},
                        {15, 91, 7, 4},  {20, 120, 7, 0},  {20, 121, 7, 4}, {25, 150, 7, 0}, {6, 150, 7, 7},
                        {24, 10, 0, 0},  {0, 0, 9, 9}};
  for (const Case& c : cases)
    EXPECT_EQ(UIButton::next_challenge_hero(c.stage, c.story, 4, c.current), c.chosen)
        << "stage " << c.stage << ", story " << c.story;
}

TEST_F(ResultTest, TheResultButtonsLeadOnByMode) {
  // Story: the next button opens the story map.
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 30);
  story(12);
  win(100, 10);
  run_bar();
  ASSERT_TRUE(press("Next_Level_When_Win_Game"));
  frames(1);
  EXPECT_EQ(e->screen_name(), "Level_Story_Mode");

  // Play again: the same fight screen anew, running.
  story(12);
  gc->CheckLost();
  const int loads = e->screen_loads();
  ASSERT_TRUE(press("PlayAgain"));
  frames(1);
  EXPECT_EQ(e->screen_name(), "Play_Game");
  EXPECT_EQ(e->screen_loads(), loads + 1);
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);

  // Challenge: stage 10 won with the story at 61 keeps hero 3 chosen on the challenge screen.
  Chalenger_Controller::challenge_Boss_Mode_Choose = 3;
  save(sk::challenge_progress_key(3), 9);
  save(sk::New_LEVELS_STORY_CLASSIC_MODE, 61);
  open_and_start("Play_Game", game_mode::kChallenge);
  win(100, 10);
  run_bar();
  ASSERT_TRUE(press("Next_Level_When_Win_Game"));
  frames(1);
  EXPECT_EQ(e->screen_name(), "Challenge_Mode");
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 3);
  // A mode screen not built yet says so and leads back to the menu.
  if (ac::GameObject* title = e->find("Mode_Title")) {
    EXPECT_EQ(title->get<ac::Widget>()->text, "Challenge");
    ASSERT_TRUE(press("ReturnHome"));
    frames(1);
    EXPECT_EQ(e->screen_name(), "Menu_Game");
  }

  // 3Vs3: back to the planet list.
  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 1;
  save(sk::team_slot_key(1), 1);
  open_and_start("Play_Game", game_mode::k3Vs3);
  win(100, 10);
  run_bar();
  ASSERT_TRUE(press("Next_Level_When_Win_Game"));
  frames(1);
  EXPECT_EQ(e->screen_name(), "3Vs3_Mode");
  EXPECT_EQ(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet, 0);

  // Training: "next" goes nowhere; the loss panel's gallery button opens the gallery.
  open_and_start("Play", game_mode::kTraining);
  gc->object().call("Next_Level_When_Win_Game");
  frames(1);
  EXPECT_EQ(e->screen_name(), "Play");
  if (!ac::Screens::find("Venus")) ac::Screens::add("Venus", [](ac::Engine&) {});
  story(12);
  gc->CheckLost();
  ASSERT_TRUE(press("Versus_Scene"));
  frames(1);
  EXPECT_EQ(e->screen_name(), "Venus");
}

}  // namespace
