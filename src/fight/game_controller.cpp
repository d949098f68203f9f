/*
 * Runs one fight from screen set-up until the result code takes over. Creation registers the
 * operations and calls Set_Up, which resets the flags, spawns both fighters and hands them to the
 * camera and the hit effects. on_frame then steps the opening countdown, whose last stage clears
 * isLost_Win and is_Pause_Game; while isLost_Win is set, presses are refused, and the clock needs
 * both flags clear. A pause stops the engine's time scale, and a 3Vs3 relay holds the fight with
 * isLost_Win while scheduled steps bring in the next member. Blows, cues and shakes are passed on
 * to their own controllers.
 */
#include "fight/game_controller.h"

#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight/effects/audio_cues.h"
#include "fight/effects/hit_effects.h"
#include "fight/fight_camera.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "platform/ads.h"

int GameController::check_Level_Challenge_Level_Boss_1 = 0;
int GameController::check_Level_Challenge_level_Story_2 = 0;

namespace {
// Countdown stage lengths, seconds: the fight starts 6.3 s after the screen opens.
constexpr float kStageTime[5] = {1.f, 2.3f, 1.65f, 0.9f, 0.45f};
}  // namespace

// The bounds are inclusive: level 30 still gives set 1, 31 gives set 2, and 121 and up gives set
// 5. The result must stay within 1 to 5, because Set_Up uses it, less one, as an array index
// without a further check.
int GameController::background_set_for(int mode, int level, int draw_1_to_5) {
  switch (mode) {
    case game_mode::kStory:
      if (level <= 30) return 1;
      if (level <= 60) return 2;
      if (level <= 90) return 3;
      if (level <= 120) return 4;
      return 5;
    case game_mode::kChallenge:
    case game_mode::k3Vs3:
      // A draw outside the range is pulled to its nearest end: 0 gives 1 and 9 gives 5.
      return draw_1_to_5 < 1 ? 1 : (draw_1_to_5 > 5 ? 5 : draw_1_to_5);
    default:
      return 1;
  }
}

// Cuts the fraction off and ends with the dot that separates minutes from seconds, so 2 minutes
// read "2." and the seconds widget supplies the rest.
std::string GameController::minutes_text(float minutes) {
  if (minutes < 1) return "0.";
  return std::to_string(static_cast<int>(minutes)) + ".";
}

int GameController::seconds_shown(float seconds) {
  // Whole seconds passed, as the minute turns on the seconds themselves: rounded, 59.5 s would
  // read "0.60" a moment before "1.00". The millisecond absorbs the drift of a sum of frame
  // times, so that 60 frames read a whole second; a minute's last frame still reads 59.
  return static_cast<int>(std::min(59.0, std::floor(static_cast<double>(seconds) + 1e-3)));
}

// Pads to two digits, so 7 reads "07". It goes through seconds_shown, the same number on_frame
// passes beside this text, so number and text change on the same frame.
std::string GameController::seconds_text(float seconds) {
  const int shown = seconds_shown(seconds);
  std::string text = shown < 10 ? "0" : "";
  text += ac::n0(shown);
  return text;
}

// Bound to the fight's buttons, scheduled, or run by the hit-effects controller by name.
const ac::OpTable<GameController> GameController::operations{
    "GameController",
    {
        {"player_Dash", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kDash); }},
        {"player_Attack_Combo", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kAttack); }},
        {"Player_Start_Defe", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kDefence); }},
        {"Player_End_Defe",
         [](GameController& g, const ac::OpArg&) {
           // Unlike the press, the release is not held back by isLost_Win, so a guard still held
           // when the fight stops can be ended.
           if (g.player) g.player->End_Defen_Player();
         }},
        {"Player_Power_Up_Start", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kCharge); }},
        {"Player_Power_Up_End",
         [](GameController& g, const ac::OpArg&) {
           // As with the guard, letting go of the charge reaches the fighter even while isLost_Win
           // is set.
           if (g.player) g.player->End_Saiyan_Power();
         }},
        {"Player_Shaiyan_Up_Level", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kAwakening); }},
        {"Player_Skill_1", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kSkill1); }},
        {"Player_Skill_2", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kSkill2); }},
        {"Player_Skill_3", [](GameController& g, const ac::OpArg&) { g.button(fighter_action::kSkill3); }},
        {"Player_Swif_3Vs3",
         [](GameController& g, const ac::OpArg&) {
           // The swap goes straight to the fighter instead of through button(), so it has to test
           // isLost_Win itself.
           if (!g.isLost_Win && g.player) g.player->Swif_Player();
         }},
        {"_1_Begin_Next_3Vs3_Mode_Player_Boss", ac::member<&GameController::_1_Begin_Next_3Vs3_Mode_Player_Boss>},
        {"_2_Next_3Vs3_Mode_Player_Boss", ac::member<&GameController::_2_Next_3Vs3_Mode_Player_Boss>},
        {"_3_Next_3Vs3_Mode_Player_Boss", ac::member<&GameController::_3_Next_3Vs3_Mode_Player_Boss>},
        {"Add_Begin_DemNguoc", ac::member<&GameController::Add_Begin_DemNguoc>},
        {"_4_Next_3Vs3_Mode_Player_Boss", ac::member<&GameController::_4_Next_3Vs3_Mode_Player_Boss>},
        {"_5_End_Next_3Vs3_Mode_Player_Boss", ac::member<&GameController::_5_End_Next_3Vs3_Mode_Player_Boss>},
        {"PauseGame", ac::member<&GameController::PauseGame>},
        {"ResumeGame", ac::member<&GameController::ResumeGame>},
        {"Add_Camera_Shaker_Combo", ac::member<&GameController::Add_Camera_Shaker_Combo>},
        {"Add_Camera_Shaker_Laght", ac::member<&GameController::Add_Camera_Shaker_Laght>},
        {"Add_SY_Shaker_Laght", ac::member<&GameController::Add_SY_Shaker_Laght>},
        {"Add_Endless_Shaker_Small", ac::member<&GameController::Add_Endless_Shaker_Small>},
        {"End_Camera_Shaker_Laght", ac::member<&GameController::End_Camera_Shaker_Laght>},
        {"CheckWin", ac::member<&GameController::CheckWin>},
        {"CheckLost", ac::member<&GameController::CheckLost>},
        {"Load_Stars_Per_Level", ac::member<&GameController::Load_Stars_Per_Level>},
        {"Begin_Check_Level_Up", ac::member<&GameController::Begin_Check_Level_Up>},
        {"Watch_Video_Ads", ac::member<&GameController::Watch_Video_Ads>},
        {"No_Thanks", ac::member<&GameController::No_Thanks>},
        {"DaLoadXong_X_Time_Video_Ads", ac::member<&GameController::DaLoadXong_X_Time_Video_Ads>},
        {"DaXemXong_Video_Ads_Done", ac::member<&GameController::DaXemXong_Video_Ads_Done>},
        {"Load_Video_Ads_2_PlayerGame",
         [](GameController& g, const ac::OpArg&) {
           if (g.video_Ads)
             g.video_Ads->load_video();
           else
             ac::log().info("this fight screen offers no rewarded video");
         }},
        // For trying the opponent's skills by hand: it casts at once, whatever it would choose.
        {"______________Test_Boss_Skill_1",
         [](GameController& g, const ac::OpArg&) {
           if (g.boss && !g.boss->is_Boss_Death) g.boss->Skill_1();
         }},
        {"______________Test_Boss_Skill_2",
         [](GameController& g, const ac::OpArg&) {
           if (g.boss && !g.boss->is_Boss_Death) g.boss->Skill_2();
         }},
        {"______________Test_Boss_Skill_3",
         [](GameController& g, const ac::OpArg&) {
           if (g.boss && !g.boss->is_Boss_Death) g.boss->Skill_3();
         }},
    }};

void GameController::on_create() {
  // The table is registered before Set_Up, which already schedules one of its operations by name.
  register_ops(operations);
  Set_Up();
}

// The order matters where a later step uses an earlier one: the level read in step 2 picks the
// backdrop in step 6, and the objects made in step 4 go to the camera and the hit effects in step
// 5. A missing template, camera or widget leaves its part out and the rest goes on.
void GameController::Set_Up() {
  auto& e = engine();
  // 1.
  if (camera)
    if (auto* cam = camera->object().get<ac::Camera>()) cam->aspect = 2.0555556f;
  // PauseGame and CheckLost leave the time scale at 0, so a new fight has to put it back to 1.
  e.time_scale = 1;
  e.target_frame_rate = 60;
  // 2.
  level_Story = setup.level;
  auto& st = ac::store();
  // The wallet is read once, here. The pay-out adds to these copies and writes them back, so
  // anything else that changed the same keys during the fight would be overwritten.
  total_Gold = st.GetInt(save_keys::TOTAL_VANG);
  total_Gem = st.GetInt(save_keys::TOTAL_NGOC);
  total_Ball = st.GetInt(save_keys::TOTAL_BIRONG);
  daily_VideoAds_PlayGame = st.GetInt(save_keys::Daily_VIDEOADS_PLAYGAME);
  watch_Video_Value = st.GetInt(save_keys::WATCH_VALUE);
  // 3.
  isLost_Win = true;
  // Together with isLost_Win this is the state in which on_frame runs the countdown; both flags
  // stay set until its last stage ends.
  is_Pause_Game = true;
  is_Player_Skill_Activing = is_Boss_Skill_Activing = is_Player_Begin_Play_Game = false;
  // is_Level_Up is a reference into exp_Run; false keeps experience_frame idle until CheckWin
  // starts a run.
  is_Camera_Skill_3_Follow = is_Show_Video_Ads_Button = is_Level_Up = false;
  time_Begin_Game = 0;
  stage_Begin_Play_Game = 0;
  // 4. The player's fighter first, then the opponent; each gets its widgets before it loads.
  ac::GameObject* player_obj = nullptr;
  if (!character_local_Spawn.empty()) player_obj = e.instantiate(character_local_Spawn.front(), {-15, -2, 0});
  else ac::log().error("fight: no fighter template to make the player's fighter from");
  ac::GameObject* boss_obj = nullptr;
  if (!enemy_Local_Spawn_Story_Mode.empty()) {
    // With four templates last is 3, so a choice of 7 becomes 3 and a choice of -1 becomes 0.
    const int last = static_cast<int>(enemy_Local_Spawn_Story_Mode.size()) - 1;
    int k = setup.training_opponent;
    if (k < 0 || k > last) {
      // A carried-over choice outside the list would index past it.
      ac::log().warn("fight: opponent choice {} is out of range 0..{}; using {}", k, last, std::clamp(k, 0, last));
      k = std::clamp(k, 0, last);
    }
    boss_obj = e.instantiate("Boss/" + enemy_Local_Spawn_Story_Mode[static_cast<size_t>(k)], {15, -2, 0});
  } else {
    ac::log().error("fight: no opponent templates on this screen");
  }
  // Either pointer can be null from here on, when the template was missing or its object has no
  // such component, so later code tests before use.
  player = player_obj ? player_obj->get<PlayerController>() : nullptr;
  boss = boss_obj ? boss_obj->get<Boss_Controller>() : nullptr;
  if (player) {
    player->widgets = player_Widgets;
    // Both objects exist before either fighter loads, because each load call is given the other's
    // object.
    player->Load_Start_Player(audio_Object, boss_obj);
  }
  if (boss) {
    boss->widgets = boss_Widgets;
    boss->Add_Spawn_Boss(audio_Object, player_obj);
  }
  // 5.
  if (camera) camera->Add_Player_Boss_Object(player_obj, boss_obj);
  if (hit_Controller)
    if (auto* h = hit_Controller->get<Hit_Effects_Controller>()) h->Hit_Add_Player_Boss_Object(player_obj, boss_obj);
  // 6.
  // The backdrop is looks only: its draw comes from the looks' stream.
  const int draw = setup.challenge() || setup.team() ? e.look_random().range(1, 6) : 1;
  // The upper end of range is left out, so the draw is 1 to 5. In story fights the level decides
  // and the draw is ignored.
  background_Set = background_set_for(setup.mode, level_Story, draw);
  const auto& pictures = backGround_Sets[static_cast<size_t>(background_Set - 1)];
  // An empty set leaves the slots as they are. A set with a single picture shows it in the
  // background slots and on the ground alike, as front and back are then the same.
  if (!pictures.empty()) {
    for (ac::GameObject* slot : thisBackGround)
      if (auto* sr = slot ? slot->get<ac::SpriteRenderer>() : nullptr) sr->sprite = pictures.front();
    if (auto* sr = ground_Slot ? ground_Slot->get<ac::SpriteRenderer>() : nullptr) sr->sprite = pictures.back();
  }
  // 7.
  e.invoke(object(), "Load_Video_Ads_2_PlayerGame", 1.f);
}

// Passes a press to the fighter unless isLost_Win is set, which covers the countdown, a relay and
// the result. Whether a skill was really used is judged by its counter in skills_used, so the
// fighter must raise that counter within the call for the press to count as accepted.
void GameController::button(int state) {
  if (isLost_Win || !player) return;
  const int skill = state - fighter_action::kSkill1 + 1;  // 1 to 3 for the skill buttons
  const bool is_skill = skill >= 1 && skill <= 3;
  // Taken before the call: an equal count afterwards means that the skill was refused.
  const int used = is_skill ? player->skills_used[size_t(skill - 1)] : 0;
  player->Player_Controll_Animation(state);
  // A skill pressed in vain says so (a shake and a sound); looks only.
  if (is_skill && player->skills_used[size_t(skill - 1)] == used && object().has_op("Show_Refused"))
    object().call("Show_Refused", ac::OpArg{skill});
}

void GameController::PauseGame() {
  // No pause during the countdown: resuming would clear is_Pause_Game while isLost_Win is still
  // set, on_frame would stop counting, and the fight would not start.
  if (isLost_Win) return;
  if (ui_Button_Canvas) ui_Button_Canvas->set_active(false);
  if (pauseConvas) pauseConvas->set_active(true);
  // The opening banner ends with the pause: frozen, "Fight!" would stay over the panel.
  if (demNguoc_Begin_Play_Game) demNguoc_Begin_Play_Game->object().call("Show_Countdown", ac::OpArg{-1});
  engine().time_scale = 0;
  is_Pause_Game = true;
}

// Undoes PauseGame without a test of its own, so it relies on a pause having been made before.
void GameController::ResumeGame() {
  if (ui_Button_Canvas) ui_Button_Canvas->set_active(true);
  if (pauseConvas) pauseConvas->set_active(false);
  engine().time_scale = 1;
  is_Pause_Game = false;
}

// ---------------------------------------------------------------- the 3Vs3 relay

void GameController::_1_Begin_Next_3Vs3_Mode_Player_Boss(int side) {
  // Checked before anything changes: step 3 acts on 1 and 2 alone, so another value would stop the
  // fight for 4.5 s with no fighter told to change.
  if (side != 1 && side != 2) {
    ac::log().error("3Vs3 relay: side {} is neither 1 (player) nor 2 (opponent); no relay", side);
    return;
  }
  ++relays_Started;
  isLost_Win = true;
  engine().time_scale = 1;
  // Kept in a field because step 3 runs 0.8 s later and takes no argument.
  is_Boss_Player_Death = side;
  auto& e = engine();
  // The delays all count from now, not from one another: the fighters are told at 0.8 s, before
  // the banner starts at 1 s, the buttons come back at 3 s and control returns at 4.5 s.
  e.invoke(object(), "_2_Next_3Vs3_Mode_Player_Boss", 0.2f);
  e.invoke(object(), "_3_Next_3Vs3_Mode_Player_Boss", 0.8f);
  e.invoke(object(), "Add_Begin_DemNguoc", 1.f);
  e.invoke(object(), "_4_Next_3Vs3_Mode_Player_Boss", 3.f);
  e.invoke(object(), "_5_End_Next_3Vs3_Mode_Player_Boss", 4.5f);
}

void GameController::_2_Next_3Vs3_Mode_Player_Boss() {
  if (ui_Status_Canvas_Animator) ui_Status_Canvas_Animator->set_trigger("Next_Round_Player_Boss");
}

// Both fighters are told of each death, whichever side it was on, through a separate method for
// each case.
void GameController::_3_Next_3Vs3_Mode_Player_Boss() {
  if (is_Boss_Player_Death == 1) {
    if (boss) boss->set_Next_3Vs3_Mode_Spawn_PLayerDeath();
    if (player) player->set_Next_3Vs3_Mode_Spawn_PlayerDeath();
  } else if (is_Boss_Player_Death == 2) {
    if (boss) boss->set_Next_3Vs3_Mode_Spawn_BossDeath();
    if (player) player->set_Next_3Vs3_Mode_Spawn_BossDeath();
  }
}

void GameController::Add_Begin_DemNguoc() {
  if (demNguoc_Begin_Play_Game) demNguoc_Begin_Play_Game->set_trigger("Start_Game_Active");
}

void GameController::_4_Next_3Vs3_Mode_Player_Boss() {
  if (outcome != Outcome::None) return;  // the fight ended meanwhile: the result panel stays alone
  if (ui_Button_Canvas) ui_Button_Canvas->set_active(true);
  Play_Cue("Audio_Ui_PlayGame");
}

void GameController::_5_End_Next_3Vs3_Mode_Player_Boss() {
  // If the fight was decided during the relay, clearing the flags would set the clock and the
  // buttons going again behind the result.
  if (outcome != Outcome::None) return;
  isLost_Win = false;
  is_Pause_Game = false;
}

void GameController::set_shake(float strength, float duration, float damping) {
  if (camera) camera->Begin_Camera_Shaker(strength, duration, damping);
}
void GameController::Add_Camera_Shaker_Combo() { set_shake(0.05f, 0.05f, 3); }
void GameController::Add_Camera_Shaker_Laght() { set_shake(0.2f, 0.1f, 3); }
// With a duration of 10, this shake and the next run on until End_Camera_Shaker_Laght unless their
// time is up first.
void GameController::Add_SY_Shaker_Laght() { set_shake(0.06f, 10, 20); }
void GameController::Add_Endless_Shaker_Small() { set_shake(0.03f, 10, 20); }
void GameController::End_Camera_Shaker_Laght() {
  if (camera) camera->End_Camera_Shaker();
}

// Prefers the typed audio controller; an audio object without one gets the cue name called as an
// operation instead. With no audio object the cue is dropped.
void GameController::Play_Cue(const std::string& cue) {
  if (!audio_Object) return;
  if (auto* a = audio_Object->get<P_B_Audio_Controller>())
    a->Play_Cue(cue);
  else
    audio_Object->call(cue);
}

void GameController::Add_Hit(ac::GameObject* place, int victim, float radius, float scale, int number, int kind) {
  ++hit_Effects_Requested;
  if (hit_Controller)
    if (auto* h = hit_Controller->get<Hit_Effects_Controller>()) {
      h->Add_Hit_Effect(place, victim, radius, scale, number, kind);
      // The effects controller has taken over the blow; without this return the code below would
      // land it a second time.
      return;
    }
  // No effects controller on this screen: the blow still lands.
  HitVictim* target = victim == hit_victim::kPlayer ? static_cast<HitVictim*>(player)
                      : victim == hit_victim::kOpponent ? static_cast<HitVictim*>(boss)
                                                        : nullptr;
  // A victim number that is neither side, or a fighter that was not made, gives null, and the blow
  // is dropped.
  if (target) target->take_hit(kind);
}

// Countdown, clock and experience bar take their turns here. The countdown needs both flags set
// and the clock both clear, but the frame that ends the last stage clears them midway, so that
// frame already counts on the clock.
void GameController::on_frame() {
  const float dt = engine().delta_time();
  // The stage test keeps the index within kStageTime. It also stops the countdown from starting
  // again at the result, when CheckWin or CheckLost sets the same two flags.
  if (stage_Begin_Play_Game <= 4 && isLost_Win && is_Pause_Game) {
    time_Begin_Game += dt;
    // The small allowance absorbs rounding in the sum of frame times; without it a stage could
    // last one frame too long.
    if (time_Begin_Game >= kStageTime[stage_Begin_Play_Game] - 1e-4f) {
      time_Begin_Game = 0;
      switch (stage_Begin_Play_Game) {
        // Each case is what happens once its stage has run out: the banner comes at 1 + 2.3 = 3.3
        // s, the buttons at 4.95 s and control at 6.3 s.
        case 0:
          stage_Begin_Play_Game = 1;
          break;
        case 1:
          if (ui_Status_Canvas) ui_Status_Canvas->set_active(true);
          if (demNguoc_Begin_Play_Game) demNguoc_Begin_Play_Game->set_trigger("Start_Game_Active");
          stage_Begin_Play_Game = 2;
          break;
        case 2:
          // The buttons are visible 1.35 s before they work, as button() refuses presses until the
          // last stage has ended.
          if (ui_Button_Canvas) ui_Button_Canvas->set_active(true);
          Play_Cue("Audio_Ui_PlayGame");
          stage_Begin_Play_Game = 3;
          break;
        case 3:
          stage_Begin_Play_Game = 4;
          break;
        case 4:
          isLost_Win = false;
          is_Pause_Game = false;
          is_Player_Begin_Play_Game = true;
          // Any value above 4 ends the countdown for good.
          stage_Begin_Play_Game = 20;
          break;
      }
    }
  }
  if (!isLost_Win && !is_Pause_Game) {
    // Keeps the whole fighting time for the star grading, while the seconds below wrap at each
    // minute for display.
    time_Play_Game += dt;
    time_Sec_Play_Game_Value += dt;
    if (time_Sec_Play_Game_Value >= 60) {
      // The part beyond 60 is dropped, so the shown clock can fall up to a frame a minute behind
      // time_Play_Game.
      time_Sec_Play_Game_Value = 0;
      time_Min_Play_Game_Value += 1;
    }
    if (minutes_Text)
      minutes_Text->show(int64_t(time_Min_Play_Game_Value), [&] { return minutes_text(time_Min_Play_Game_Value); });
    if (seconds_Text)
      seconds_Text->show(seconds_shown(time_Sec_Play_Game_Value), [&] { return seconds_text(time_Sec_Play_Game_Value); });
  }
  // Outside the clock's test, because the bar runs after a win, when both flags are set again.
  experience_frame();
}
