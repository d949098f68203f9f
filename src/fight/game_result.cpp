// The match controller's end of the fight: the win's pay-out by mode, the story stars, the
// experience bar with its level-ups, the loss panel and the rewarded video's bonus. The rules
// themselves are in match_result; this reads the store, applies them and shows them.
#include <algorithm>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight/game_controller.h"
#include "fight/match_result.h"
#include "fight/player_controller.h"
#include "fight/player_stats.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace mr = match_result;
namespace sk = save_keys;

namespace {

// Screens wire in only the objects they have, so this helper and the next take null and do
// nothing.
void set_active(ac::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
void set_text(ac::Widget* w, const std::string& text) {
  if (w) w->text = text;
}
std::string plus(int amount) { return "+" + ac::n0(amount); }
// Adds to a saved counter.
void bump(const std::string& key) {
  auto& st = ac::store();
  // This only sets the value; it is saved with the rest of the pay-out by the Save() in CheckWin.
  st.SetInt(key, mr::add_saturating(st.GetInt(key), 1));
}

constexpr ac::Color kEarnedText{1, 0.2f, 0.2f, 1};
constexpr ac::Color kUnearnedText{1, 1, 1, 1};
constexpr ac::Color kStarLit{1, 0.85f, 0.2f, 1};
constexpr ac::Color kStarUnlit{0.25f, 0.25f, 0.32f, 0.9f};
constexpr ac::Color kGolden{1, 0.92156863f, 0.015686275f, 1};
constexpr ac::Color kWhite{1, 1, 1, 1};

}  // namespace

// Shared by win and loss: the fight's canvases go off before the result canvas comes up. The text
// is also kept in result_Text, so it is there when the screen has no widget for it.
void GameController::show_result(const std::string& text) {
  result_Text = text;
  set_active(ui_Status_Canvas, false);
  set_active(ui_Button_Canvas, false);
  if (win_Lost_Text) win_Lost_Text->text = text;
  set_active(win_Lost_Canvas, true);
}

// Each call leaves one of the two up and the other hidden. CheckWin hides both, so the choice
// appears only once the experience bar is done.
void GameController::show_offer(bool offer) {
  set_active(result_Widgets.video_offer, offer);
  set_active(result_Widgets.home_button, !offer);
}

// Ends the fight without paying or saving anything. The outcome is set first, so a later CheckWin
// and the last two relay steps find the fight decided and do nothing.
void GameController::CheckLost() {
  if (outcome != Outcome::None) return;  // the win came first (both fell at once)
  outcome = Outcome::Lost;
  isLost_Win = true;
  set_active(result_Widgets.lost_object, true);
  set_active(result_Widgets.win_object, false);
  show_result("Defeat");
  Play_Cue("Audio_Ui_LostGame");
  // A loss freezes the scene, whereas a win leaves the time scale at 1. The next fight's Set_Up
  // restores it.
  engine().time_scale = 0;
  is_Pause_Game = true;
  if (result_Show) result_Show->Show_Result_Panel(0);
}

// Closes the fight, clears the panel, then lets the mode's pay method write its own keys and fill
// the earn_ fields. What the modes share follows here: a daily counter, fragments, gems and
// experience, then one save. The pay methods only state gems and fragments; adding them to the
// totals there as well would pay them twice.
void GameController::CheckWin() {
  if (outcome != Outcome::None) return;  // a fight is paid once, and not after it was lost
  outcome = Outcome::Won;
  // 1.
  isLost_Win = true;
  engine().time_scale = 1;
  is_Pause_Game = true;
  Play_Cue("Audio_Ui_WinGame");
  auto& w = result_Widgets;
  // Everything goes off first; the mode's pay method then turns on its own row, and end_experience
  // the buttons that fit.
  for (RewardRow* row : w.rows()) set_active(row->panel, false);
  for (ac::GameObject* b : w.nav_buttons) set_active(b, false);
  set_active(w.stars_panel, false);
  show_result("Victory");
  set_active(w.video_offer, false);
  set_active(w.home_button, false);
  // 2.
  const mr::VideoOffer offer = mr::video_offer(daily_VideoAds_PlayGame);
  // The offer is worked out from today's count as read in Set_Up, the same count
  // DaXemXong_Video_Ads_Done later takes its multiplier from.
  set_text(w.video_counter_text, offer.counter);
  if (w.video_multiplier_text) {
    w.video_multiplier_text->text = offer.multiplier;
    w.video_multiplier_text->color = offer.golden ? kGolden : kWhite;
  }
  set_active(w.win_object, true);
  set_active(w.lost_object, false);

  // 3. The hero now fighting earns the experience (and a challenge's fragments).
  const int n = fight::safe_hero_index(PlayerController::player_Choose, "fight result") + 1;
  // n counts from 1, as the store keys do: hero index 0 is hero 1.
  const Payout* payout = payout_of(setup.mode);
  if (!payout) {
    // Training has no win to pay (its opponent never dies).
    ac::log().warn("fight result: a win in mode {} pays nothing", setup.mode);
    if (result_Show) result_Show->Show_Result_Panel(1);
    return;
  }
  (this->*payout->pay)(n);

  // 4.
  auto& st = ac::store();
  bump(sk::Daily_4_Defeat_5_Enemis_Value);
  if (!load_Total_manh_hero.empty()) {  // the modes that pay fragments name the hero's key
    // The pay method read this total for the very hero whose key it set, so key and total must be
    // changed together. The 3Vs3 method clears the key and so skips this step.
    total_ManhHero = mr::add_saturating(total_ManhHero, earn_ManhHero);
    st.SetInt(load_Total_manh_hero, total_ManhHero);
  }
  total_Gem = mr::add_saturating(total_Gem, earn_Gem);
  st.SetInt(sk::TOTAL_NGOC, total_Gem);

  // 5. The experience bar shows the gain over 130 frames, but where it ends is known now: the
  // level and experience go into the same save as the rest, so a game closed (or killed)
  // while the bar runs loses none of it, and no save ever holds a level without its
  // experience or a part of the pay-out.
  const int level = player ? player->character_Level : 1;
  const int exp = player ? player->character_Exp : 0;
  // The saved end and the bar's run below start from the same three values. If they differed, the
  // bar would stop at another level than the one saved.
  const mr::ExpOutcome end = mr::run_to_end(level, exp, exp_Earn_level);
  st.SetInt(sk::nv_key(n, sk::CHARACTER_LEVEL), end.level);
  st.SetInt(sk::nv_key(n, sk::EXP), end.exp);
  if (!st.Save()) ac::log().error("fight result: the pay-out could not be saved: {}", st.last_error());

  // exp_Earn_level, is_Level_Up and their neighbours are references into exp_Run, so assigning the
  // whole struct renews them too.
  exp_Run = mr::ExpRun::start(level, exp, exp_Earn_level);
  if (w.exp_text) w.exp_text->text = "+" + ac::n0(exp_Earn_level) + " EXP";
  // The fighter still holds its level and experience from before the win, so the bar starts from
  // there.
  Begin_Check_Level_Up();
  set_active(w.level_panel, true);
  if (result_Show) result_Show->Show_Result_Panel(1);
  // With no run started, experience_frame returns at once and would not reach end_experience, so
  // the buttons would stay hidden.
  if (!is_Level_Up) end_experience();  // nothing to show
}

// Returns null for a mode without an entry, which callers must expect. The two flags closing each
// entry are video and story_buttons: story has both, the challenge neither, and 3Vs3 the video
// alone.
const GameController::Payout* GameController::payout_of(int32_t mode) {
  static const Payout kPayouts[] = {
      {game_mode::kStory, &GameController::pay_story,
       [](ResultWidgets& w, const mr::Earned& paid) -> RewardRow& { return paid.boss_stage ? w.story_boss : w.story; },
       true, true},
      {game_mode::kChallenge, &GameController::pay_challenge,
       [](ResultWidgets& w, const mr::Earned& paid) -> RewardRow& {
         return paid.boss_stage ? w.challenge_boss : w.challenge;
       },
       false, false},
      {game_mode::k3Vs3, &GameController::pay_team,
       [](ResultWidgets& w, const mr::Earned&) -> RewardRow& { return w.team; }, true, false},
  };
  for (const Payout& p : kPayouts)
    if (p.mode == mode) return &p;
  return nullptr;
}

// The hero number is unused, as a team win pays no fragments. Gold and balls are both added here,
// where a story or challenge stage adds only one of them.
void GameController::pay_team(int) {
  auto& st = ac::store();
  const int planet = setup.planet;
  // Planet progress has keys for 1 to 4 only. With another number that progress is skipped, but
  // the rewards below are still paid.
  if (planet >= 1 && planet <= 4) {
    const std::string key = sk::team_planet_level_key(planet);
    mode_3Vs3_Boss_Level = mr::add_saturating(st.GetInt(key), 1);
    st.SetInt(key, mode_3Vs3_Boss_Level);
  } else {
    ac::log().warn("fight result: 3Vs3 planet {} is not one of 1..4; no planet progress is saved", planet);
  }
  earned = mr::team_rewards(setup.rewards.gold, setup.rewards.gems, setup.rewards.balls);
  earn_Gold = earned.gold;
  earn_Gem = earned.gem;
  earn_Ball = earned.ball;
  earn_ManhHero = 0;
  // An empty key tells CheckWin that there are no fragments to add.
  load_Total_manh_hero.clear();
  set_active(result_Widgets.team.panel, true);
  show_amounts(result_Widgets.team, 1);
  total_Gold = mr::add_saturating(total_Gold, earn_Gold);
  total_Ball = mr::add_saturating(total_Ball, earn_Ball);
  st.SetInt(sk::TOTAL_BIRONG, total_Ball);
  st.SetInt(sk::TOTAL_VANG, total_Gold);
  exp_Earn_level = earned.experience;
}

// The stage count goes up before the rewards are worked out, so they are based on the count with
// this win in it: with 9 saved, challenge_rewards is given 10. Progress and fragments both belong
// to the hero who fought.
void GameController::pay_challenge(int n) {
  auto& st = ac::store();
  load_Total_manh_hero = sk::nv_key(n, sk::TOTAL_MANH_HERO);
  load_Challenge_Boss_Level = sk::challenge_progress_key(n);
  load_Challenge_End_Load_Boss = sk::challenge_boss_loaded_key(n);
  total_ManhHero = st.GetInt(load_Total_manh_hero);
  challenge_Boss_Level = mr::add_saturating(st.GetInt(load_Challenge_Boss_Level), 1);
  st.SetInt(load_Challenge_Boss_Level, challenge_Boss_Level);
  st.SetInt(load_Challenge_End_Load_Boss, 0);
  check_Level_Challenge_Level_Boss_1 = challenge_Boss_Level;
  check_Level_Challenge_level_Story_2 = st.GetInt(sk::New_LEVELS_STORY_CLASSIC_MODE);
  earned = mr::challenge_rewards(challenge_Boss_Level, setup.rewards.gold, setup.rewards.gems, setup.rewards.balls,
                                 setup.rewards.fragments);
  pay_stage(n);
  bump(sk::Daily_3_Win_Challenge_Value);
}

void GameController::pay_story(int) {
  auto& st = ac::store();
  const int level = setup.level;
  this_Level_Game_Last = st.GetInt(sk::New_LEVELS_STORY_CLASSIC_MODE);
  currentLevel_Now = level;
  // The saved value is the next level to beat. With 7 saved, winning level 7 is a first win and
  // saves 8; winning level 5 again is not, and leaves the progress alone.
  const bool first_win = level >= this_Level_Game_Last;
  if (level >= 1 && level <= sk::kStoryLevels) {
    if (first_win) st.SetInt(sk::New_LEVELS_STORY_CLASSIC_MODE, level + 1);
    // A first win has no earlier stars, so it is graded against kNotWon instead of a stored code.
    Load_Stars_Per_Level(first_win ? mr::kNotWon : st.GetInt(sk::story_stars_key(level)));
  } else {
    // A level no map offers: its progress and stars have no key to go to.
    ac::log().warn("fight result: story level {} is not one of 1..{}; no progress or stars are saved", level,
                   sk::kStoryLevels);
  }
  bump(sk::Daily_2_Story_2_Times_Value);

  // The fragments go to a hero drawn by the table, not to the hero played.
  auto& rng = engine().random();
  // Three draws follow in a fixed order: the group (from 1 to 100), the hero within it and the
  // amount. Adding or moving a draw shifts the results of those after it.
  random_Check = rng.range(1, 101);
  const mr::HeroGroup group = mr::fragment_group(random_Check);
  // For a group with first 3 and count 4 this gives index 3 to 6, which are heroes 4 to 7 in the
  // store's numbering.
  random_ManhHero = group.first + rng.range(0, group.count);
  // The cap at 2^29 keeps 2 * base + 1 within an int, and a negative setting becomes 0.
  const int base = std::clamp(setup.rewards.fragments, 0, 1 << 29);
  // A base of 5 draws 5 to 10, from the base up to its double; a base of 0 gives 0.
  const int drawn = rng.range(base, 2 * base + 1);
  earned = mr::story_rewards(level, first_win, setup.rewards.gold, setup.rewards.gems, setup.rewards.balls, drawn);
  const int m = random_ManhHero + 1;
  load_Total_manh_hero = sk::nv_key(m, sk::TOTAL_MANH_HERO);
  total_ManhHero = st.GetInt(load_Total_manh_hero);
  pay_stage(m);
}

// Copies the pay into the earn_ fields, which must be set before show_amounts reads them. Only
// gold or balls reach a total here; gems and fragments wait for CheckWin.
void GameController::pay_stage(int fragment_hero) {
  earn_ManhHero = earned.fragments;
  earn_Gem = earned.gem;
  earn_Gold = earned.gold;
  earn_Ball = earned.ball;
  // Used without a null test, because this method is reached only through a pay method from the
  // table, so the mode has an entry.
  RewardRow& row = payout_of(setup.mode)->row(result_Widgets, earned);
  set_active(row.panel, true);
  if (row.fragment_icon) row.fragment_icon->sprite = "icon/fragment/" + std::to_string(fragment_hero);
  auto& st = ac::store();
  if (earned.boss_stage) {
    total_Ball = mr::add_saturating(total_Ball, earn_Ball);
    st.SetInt(sk::TOTAL_BIRONG, total_Ball);
  } else {
    total_Gold = mr::add_saturating(total_Gold, earn_Gold);
    st.SetInt(sk::TOTAL_VANG, total_Gold);
  }
  show_amounts(row, 1);
  // Written through the reference into exp_Run, from where CheckWin takes it to start the run.
  exp_Earn_level = earned.experience;
}

void GameController::show_amounts(const RewardRow& row, int times) {
  // Multiplied in 64 bits, since 2,000,000,000 times 3 would overflow an int; the helper brings
  // the result back to an int.
  auto shown = [times](int amount) { return plus(mr::add_saturating(0, int64_t{amount} * times)); };
  set_text(row.gold_text, shown(earn_Gold));
  set_text(row.gem_text, shown(earn_Gem));
  set_text(row.ball_text, shown(earn_Ball));
  set_text(row.fragment_text, plus(earn_ManhHero));  // fragments are never multiplied
}

// Grades the win by the fighting time, which leaves out countdown, relays and pauses, and by the
// health left. The panel lights this fight's own stars, even where the kept code holds others from
// an earlier win. Without a fighter the health counts as 0 of 1.
void GameController::Load_Stars_Per_Level(int old_code) {
  auto& st = ac::store();
  const int level = setup.level;
  total_Stars = st.GetInt(sk::Total_STARS_CLASSIC_MODE);
  stars_Number_On_Old_level = old_code;
  const mr::StarSet earned_now = mr::stars_earned(time_Play_Game, player ? player->current_Player_Health : 0,
                                                  player ? player->start_Health : 1);
  const int new_code = mr::star_code(earned_now);
  stars_Code_Earned = new_code;
  // The order win, time, health must match that of the star widgets, which are lit by the same
  // index.
  const bool lit[3] = {earned_now.win, earned_now.time, earned_now.health};
  for (int i = 0; i < 3; ++i) {
    if (auto* s = result_Widgets.stars[static_cast<size_t>(i)]) s->color = lit[i] ? kStarLit : kStarUnlit;
    if (auto* t = result_Widgets.star_texts[static_cast<size_t>(i)]) t->color = lit[i] ? kEarnedText : kUnearnedText;
  }
  set_active(result_Widgets.stars_panel, true);
  const mr::Grade g = mr::grade(old_code, new_code);
  stars_Number_On_New_level = g.kept_code;
  // Adds only what grade() reports as new, so a replay does not count again the stars the old code
  // already held.
  total_Stars = mr::add_saturating(total_Stars, g.stars_added);
  st.SetInt(sk::Total_STARS_CLASSIC_MODE, total_Stars);
  // The level goes into the key unchecked; pay_story calls this only for levels 1 to kStoryLevels.
  st.SetInt(sk::story_stars_key(level), stars_Number_On_New_level);
}

// Runs when the bar starts and again at each level-up, because the bar's length depends on the
// level. Without a fighter the numbers come from the run itself.
void GameController::Begin_Check_Level_Up() {
  const int level = player ? player->character_Level : exp_Run.level;
  const int exp = player ? player->character_Exp : exp_Run.exp;
  exp_Next_level = mr::exp_next_level(level);
  if (auto* bar = result_Widgets.exp_bar) {
    bar->min_value = 0;
    bar->max_value = static_cast<float>(exp_Next_level);
    bar->value = static_cast<float>(exp);
  }
  set_text(result_Widgets.level_text, "lv." + std::to_string(level));
}

// One frame of the experience bar, called every frame while it runs.
void GameController::experience_frame() {
  if (!is_Level_Up) return;
  // This step may be the last and clear is_Level_Up, which is why the flag is tested again at the
  // end of the frame.
  const bool levelled = exp_Run.step();
  if (player) {
    // The fighter is updated before Begin_Check_Level_Up, which reads these fields; the other way
    // round, the bar would show the old level.
    player->character_Exp = exp_Run.exp;
    player->character_Level = exp_Run.level;
  }
  if (auto* bar = result_Widgets.exp_bar) bar->value = static_cast<float>(exp_Run.exp);
  if (levelled) {
    // Saved with the pay-out already (CheckWin); here only shown.
    Begin_Check_Level_Up();
    if (result_Show) result_Show->Show_Level_Up();
  }
  if (!is_Level_Up) end_experience();
}

// Called once for a paid win, either by the bar's last frame or directly by CheckWin when there is
// no run. It puts up the way out of the result: the video offer or the home button, and the
// navigation buttons.
void GameController::end_experience() {
  auto& w = result_Widgets;
  set_active(w.level_panel, false);
  raw_Exp = 0;
  const Payout* payout = payout_of(setup.mode);
  // The offer goes up only when a video is there to show; otherwise the home button.
  if (video_Ads)
    video_Ads->offer_video();
  else
    show_offer(false);
  // The first two buttons belong to the story map, the third to the other modes, so one group is
  // shown and the other hidden.
  const bool story = payout && payout->story_buttons;
  set_active(w.nav_buttons[0], story);
  set_active(w.nav_buttons[1], story);
  set_active(w.nav_buttons[2], !story);
  // Comes after the offer above, so that a mode without a video, such as the challenge, still ends
  // on the home button.
  if (payout && !payout->video) show_offer(false);
}

// With no video on this screen the home button comes up instead, so the player is not left on the
// offer.
void GameController::Watch_Video_Ads() {
  if (video_Ads)
    video_Ads->show_video();
  else
    show_offer(false);
}

void GameController::No_Thanks() { show_offer(false); }

void GameController::DaLoadXong_X_Time_Video_Ads() {
  // Later loads are ignored, so an offer that was turned down or used does not come back.
  if (is_Show_Video_Ads_Button) return;
  is_Show_Video_Ads_Button = true;
  show_offer(true);
}

// Pays the video's extra on top of the win, which CheckWin has already paid and saved, and then
// saves again.
void GameController::DaXemXong_Video_Ads_Done() {
  if (outcome != Outcome::Won || video_Paid) return;  // only a won result, and only once
  video_Paid = true;
  auto& st = ac::store();
  // Read before today's count goes up below, so this video does not count towards its own
  // multiplier.
  const int k = mr::video_multiplier(daily_VideoAds_PlayGame);
  // 1.
  number_Video_Ads_DaXem_Today = mr::add_saturating(st.GetInt(sk::Daily_6_Watch_3_Video_Value), 1);
  show_offer(false);
  // 2. and 3.
  const mr::Earned add = mr::video_bonus(setup.mode, earned, k);
  total_Gold = mr::add_saturating(total_Gold, add.gold);
  total_Gem = mr::add_saturating(total_Gem, add.gem);
  total_Ball = mr::add_saturating(total_Ball, add.ball);
  const std::string bonus = mr::bonus_text(k);
  auto show_bonus = [&](ac::Widget* b) {
    if (!b) return;
    b->text = bonus;
    b->object().set_active(true);
  };
  if (const Payout* payout = payout_of(setup.mode); payout && payout->video) {
    // The row's bonus texts are the amounts the video multiplies.
    RewardRow& row = payout->row(result_Widgets, earned);
    // The row shows the win's own pay together with the bonus: 100 gold with k = 2 reads 100 * 3,
    // or +300.
    show_amounts(row, k + 1);
    show_bonus(row.gold_bonus);
    show_bonus(row.gem_bonus);
    show_bonus(row.ball_bonus);
    // Gold and balls are written only where the row has a bonus text for them; gems are written
    // further down in any case.
    if (row.gold_bonus) st.SetInt(sk::TOTAL_VANG, total_Gold);
    if (row.ball_bonus) st.SetInt(sk::TOTAL_BIRONG, total_Ball);
  }
  // 4.
  daily_VideoAds_PlayGame = mr::add_saturating(daily_VideoAds_PlayGame, 1);
  st.SetInt(sk::Daily_VIDEOADS_PLAYGAME, daily_VideoAds_PlayGame);
  watch_Video_Value = mr::add_saturating(watch_Video_Value, 1);
  st.SetInt(sk::WATCH_VALUE, watch_Video_Value);
  st.SetInt(sk::Daily_6_Watch_3_Video_Value, number_Video_Ads_DaXem_Today);
  st.SetInt(sk::TOTAL_NGOC, total_Gem);
  if (!st.Save()) ac::log().error("fight result: the video's reward could not be saved: {}", st.last_error());
}
