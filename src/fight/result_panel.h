#pragma once
// The fight's result panel: the widgets the match controller fills when a fight ends (built
// from content/screens/result_panel.json), and the looks that bring it on screen.
#include <array>
#include <string>

#include "platform/object.h"

namespace ac {
class Widget;
}

// One row of rewards: the amount shown for each currency it pays, the bonus text a watched
// video adds beside it, and the fragment icon of the hero that receives fragments. A row
// shows only the currencies of its kind of fight; the others stay null.
struct RewardRow {
  ac::GameObject* panel = nullptr;
  ac::Widget* gold_text = nullptr;
  ac::Widget* gem_text = nullptr;
  ac::Widget* ball_text = nullptr;
  ac::Widget* fragment_text = nullptr;
  ac::Widget* gold_bonus = nullptr;
  ac::Widget* gem_bonus = nullptr;
  ac::Widget* ball_bonus = nullptr;
  ac::Widget* fragment_icon = nullptr;
};

struct ResultWidgets {
  ac::GameObject* win_object = nullptr;
  ac::GameObject* lost_object = nullptr;
  // The three stars (win, time, health) and their texts.
  std::array<ac::Widget*, 3> stars{};
  std::array<ac::Widget*, 3> star_texts{};
  ac::GameObject* stars_panel = nullptr;
  RewardRow story, story_boss, challenge, challenge_boss, team;
  ac::GameObject* level_panel = nullptr;
  ac::Widget* exp_bar = nullptr;     // a slider: 0 .. the level's threshold
  ac::Widget* level_text = nullptr;  // "lv.12"
  ac::Widget* exp_text = nullptr;    // "+494 EXP"
  ac::GameObject* video_offer = nullptr;
  ac::Widget* video_counter_text = nullptr;     // "2/5" or "Free"
  ac::Widget* video_multiplier_text = nullptr;  // "x3" or "x2"
  ac::GameObject* home_button = nullptr;
  // Story: play again and the next level; the other modes: on to the mode's screen.
  std::array<ac::GameObject*, 3> nav_buttons{};

  // Every reward row, for hiding them all.
  std::array<RewardRow*, 5> rows() { return {&story, &story_boss, &challenge, &challenge_boss, &team}; }
};

// The panel's motion and sound: the panel drops in, the stars pop one after another (a chime
// for each one earned), a level-up flashes. Looks only: it reads what the match controller
// wrote and never changes it; it runs on real time, so it moves also while the game stands
// still after a loss.
class Result_Panel_Show : public ac::Component {
 public:
  static const ac::OpTable<Result_Panel_Show> operations;

  ResultWidgets* widgets = nullptr;
  ac::Widget* level_up_text = nullptr;  // "LEVEL UP!" flashed over the bar

  // Starts the entrance of the win or the loss panel.
  void Show_Result_Panel(int won);
  // A level-up during the experience bar's run.
  void Show_Level_Up();

  void on_create() override;
  void on_frame() override;

 private:
  struct Base {
    ac::Widget* w = nullptr;
    float x = 0, y = 0, w_size = 0, h_size = 0, font = 0;
  };
  Base remember(ac::Widget* w);
  void chime(const std::string& clip, float volume);

  bool won_ = false;
  float t_ = -1;           // seconds since the panel came up; < 0: not shown
  float level_up_t_ = -1;  // seconds since the last level-up flash
  int stars_popped_ = 0;
  Base panel_, title_, level_up_;
  std::array<Base, 3> stars_{};
};
