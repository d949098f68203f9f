#pragma once
// The fight screen's controller: set-up, the opening countdown, the clock, pause and resume,
// the on-screen buttons forwarded to the player's fighter, camera-shake presets and the
// end-of-fight hooks.
//
// Its operations (object tag "GameController"), bound to buttons or scheduled, are in its
// table, GameController::operations.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/carry_over.h"
#include "fight/fight_setup.h"
#include "fight/match_result.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/result_panel.h"
#include "platform/object.h"

namespace ac {
class Animator;
class ScreenVideo;
class Widget;
}

class PlayerController;
class Boss_Controller;
class Camera_ConTrol;

class GameController : public ac::Component {
 public:
  static const ac::OpTable<GameController> operations;

  explicit GameController(fight::FightSetup set_up = {}) : setup(std::move(set_up)) {}
  // What the screens before chose for this fight, read once when the fight screen was built.
  fight::FightSetup setup;

  // After a challenge win: the hero's new challenge stage count and the story progress then.
  static int check_Level_Challenge_Level_Boss_1;
  CARRY_OVER(check_Level_Challenge_Level_Boss_1);
  static int check_Level_Challenge_level_Story_2;
  CARRY_OVER(check_Level_Challenge_level_Story_2);

  // ---- fight flags ----
  bool isLost_Win = true;
  bool is_Pause_Game = true;
  bool is_Player_Skill_Activing = false;
  bool is_Boss_Skill_Activing = false;
  bool is_Player_Begin_Play_Game = false;
  bool is_Camera_Skill_3_Follow = false;
  bool is_Begin_Camera_Play = true;
  float time_Begin_Game = 0;
  int stage_Begin_Play_Game = 0;
  float time_Play_Game = 0;
  float time_Sec_Play_Game_Value = 0, time_Min_Play_Game_Value = 0;
  int level_Story = 0;
  int total_Gold = 0, total_Gem = 0, total_Ball = 0;
  int daily_VideoAds_PlayGame = 0, watch_Video_Value = 0;
  int is_Boss_Player_Death = 0;

  // ---- the result: what the fight paid, its stars and the experience bar ----
  int earn_Gold = 0, earn_Gem = 0, earn_Ball = 0, earn_ManhHero = 0;
  int total_ManhHero = 0;            // fragments owned by the hero that receives fragments
  std::string load_Total_manh_hero;  // that hero's fragments key
  int random_Check = 0, random_ManhHero = 0;  // the story fragment draw and the hero index it gave
  int currentLevel_Now = 0, this_Level_Game_Last = 0;
  int total_Stars = 0, stars_Number_On_Old_level = 0, stars_Number_On_New_level = 0;
  int stars_Code_Earned = 0;  // the code of this fight's own stars, before the union with the old
  int challenge_Boss_Level = 0, mode_3Vs3_Boss_Level = 0;
  std::string load_Challenge_Boss_Level, load_Challenge_End_Load_Boss;
  match_result::ExpRun exp_Run;
  int& exp_Earn_level = exp_Run.exp_Earn_level;
  float& exp_Incre_per_Sec = exp_Run.exp_Incre_per_Sec;
  float& raw_Exp = exp_Run.raw_Exp;
  float& raw_Character_Exp = exp_Run.raw_Character_Exp;
  int& exp_Next_level = exp_Run.exp_Next_level;
  bool& is_Level_Up = exp_Run.is_Level_Up;
  int number_Video_Ads_DaXem_Today = 0;
  bool is_Show_Video_Ads_Button = false;  // the video offer has been put up once
  match_result::Earned earned;            // this fight's pay, which a watched video multiplies
  enum class Outcome { None, Won, Lost };
  Outcome outcome = Outcome::None;  // a fight ends once: the first of CheckWin and CheckLost
  bool video_Paid = false;          // a result pays one video at most
  int background_Set = 1;  // 1..5, the set the background slots show
  std::string result_Text;  // what the simple result panel says

  // Set-up data the screen supplies. The player's fighter is made from the first entry of
  // character_local_Spawn, the opponent from "Boss/" + entry setup.training_opponent of
  // enemy_Local_Spawn_Story_Mode.
  std::vector<std::string> character_local_Spawn;
  std::vector<std::string> enemy_Local_Spawn_Story_Mode;
  // The five background sets (lists of pictures); the first picture of the chosen set goes
  // into all seven slots of thisBackGround. ground_Slot, outside the seven, shows the set's
  // last picture.
  std::array<std::vector<std::string>, 5> backGround_Sets;
  PlayerWidgets player_Widgets;  // handed to the player's fighter once it exists
  BossWidgets boss_Widgets;      // handed to the opponent

  // Screen objects the screen builder wires in.
  ac::GameObject* ui_Status_Canvas = nullptr;
  ac::GameObject* ui_Button_Canvas = nullptr;
  ac::GameObject* pauseConvas = nullptr;
  ac::GameObject* win_Lost_Canvas = nullptr;
  ac::Widget* win_Lost_Text = nullptr;
  ac::Widget* minutes_Text = nullptr;
  ac::Widget* seconds_Text = nullptr;
  ac::GameObject* training_Back_Button = nullptr;  // training: leave after the hero died
  ResultWidgets result_Widgets;
  Result_Panel_Show* result_Show = nullptr;  // the panel's motion and sound, when the screen has it
  std::vector<ac::GameObject*> thisBackGround;      // the seven background slots
  ac::GameObject* ground_Slot = nullptr;
  // The countdown animation: trigger "Start_Game_Active" plays "3", "2", "1", "Fight!".
  ac::Animator* demNguoc_Begin_Play_Game = nullptr;
  // The status canvas's animation, when the screen has one: "Next_Round_Player_Boss" between
  // two members of a 3Vs3 relay.
  ac::Animator* ui_Status_Canvas_Animator = nullptr;

  PlayerController* player = nullptr;
  Boss_Controller* boss = nullptr;
  Camera_ConTrol* camera = nullptr;
  ac::ScreenVideo* video_Ads = nullptr;  // the result screen's rewarded video
  ac::GameObject* audio_Object = nullptr;
  ac::GameObject* hit_Controller = nullptr;

  // Background set for a mode and story level; `draw_1_to_5` gives the random set of the
  // challenge and 3Vs3 fights.
  static int background_set_for(int mode, int level, int draw_1_to_5);
  // The clock's two texts.
  static std::string minutes_text(float minutes);
  static std::string seconds_text(float seconds);
  // The whole seconds that text shows.
  static int seconds_shown(float seconds);

  // Set-up steps 1 to 7, run once on creation (the screen builder has filled the fields above).
  void Set_Up();

  void PauseGame();
  void ResumeGame();
  // The end of the fight. CheckWin pays it out (one save holds the whole pay-out, the
  // experience included) and starts the experience bar; CheckLost shows the loss panel.
  void CheckWin();
  void CheckLost();
  // Story grading of the level played against its old star code.
  void Load_Stars_Per_Level(int old_code);
  // The experience bar and level text for the fighter's level now.
  void Begin_Check_Level_Up();
  // The result panel's video offer.
  void Watch_Video_Ads();
  void No_Thanks();
  void DaLoadXong_X_Time_Video_Ads();
  void DaXemXong_Video_Ads_Done();
  // The 3Vs3 relay after a death that does not end the fight (side 1: the player's member died,
  // 2: the opponent's). Fighting stops for 4.5 s while the next member comes in; the steps are
  // scheduled from the first.
  void _1_Begin_Next_3Vs3_Mode_Player_Boss(int side);
  void _2_Next_3Vs3_Mode_Player_Boss();
  void _3_Next_3Vs3_Mode_Player_Boss();
  void Add_Begin_DemNguoc();
  void _4_Next_3Vs3_Mode_Player_Boss();
  void _5_End_Next_3Vs3_Mode_Player_Boss();
  int relays_Started = 0;  // for tools and tests
  void Add_Camera_Shaker_Combo();
  void Add_Camera_Shaker_Laght();
  void Add_SY_Shaker_Laght();
  void Add_Endless_Shaker_Small();
  void End_Camera_Shaker_Laght();
  // Plays a cue of the fight's sound-cue player by name.
  void Play_Cue(const std::string& cue);
  // Every blow goes through here to the hit-effects controller's Add_Hit_Effect.
  void Add_Hit(ac::GameObject* place, int victim, float radius, float scale, int number, int kind);
  int hit_Effects_Requested = 0;  // for tools and tests

  void on_create() override;
  void on_frame() override;

 private:
  void button(int state);
  void show_result(const std::string& text);
  // How a won fight of one mode pays: one entry a mode in GameController::payout_of, the only
  // place the result tells the modes apart. Training has none: its opponent never dies.
  struct Payout {
    int32_t mode;
    void (GameController::*pay)(int hero);  // pays the win of hero number `hero` into the store
    // The row of the result panel that shows the pay; a watched video adds to the amounts
    // that have a bonus text there.
    RewardRow& (*row)(ResultWidgets& w, const match_result::Earned& paid);
    bool video;          // the result offers a video once the experience bar has run
    bool story_buttons;  // "again" and "next" of the story map rather than "continue"
  };
  static const Payout* payout_of(int32_t mode);
  void pay_story(int hero);
  void pay_challenge(int hero);
  void pay_team(int hero);
  // What a won story or challenge stage pays from `earned`: the amounts shown on the mode's row
  // (the boss row for a boss stage) with the fragments' hero, and the ball (a boss stage) or
  // the gold (any other) added to the saved total.
  void pay_stage(int fragment_hero);
  void show_amounts(const RewardRow& row, int times);
  void show_offer(bool offer);
  void experience_frame();
  void end_experience();
  void set_shake(float strength, float duration, float damping);
};
