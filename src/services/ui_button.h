#pragma once
// The result panel's navigation buttons (also the pause panel's "again" and "menu"): play the
// same fight again, back to the menu, on to the screen of the mode just played, the gallery;
// and the settings panel's two outside links.
#include <string>

#include "platform/object.h"

class UIButton : public ac::Component {
 public:
  static const ac::OpTable<UIButton> operations;

  // Loads the current screen again: the same fight, set up from the carry-over state.
  void PlayAgain();
  void ReturnHome();
  // By the mode just played: the story map, the challenge screen (with the hero kept chosen
  // when story progress opens its next challengers) or the 3Vs3 screen. Training: nothing.
  void Next_Level_When_Win_Game();
  void Versus_Scene();
  // The game's page in the app store and its social page, in the system's browser.
  void Google();
  void FaceBook();

  // The hero the challenge screen opens with after a win that brought the hero's stage count
  // to `stage_count` while the story progress was `story_progress`: the hero played (its
  // number) where the story has opened the next five challengers, none (0) where it has not,
  // and `current` unchanged on the other stage counts.
  static int next_challenge_hero(int stage_count, int story_progress, int hero_number, int current);

  void on_create() override { register_ops(operations); }

 private:
  void go(const std::string& screen);
};

namespace services {
// The mode screens not yet built ("Level_Story_Mode", "Challenge_Mode", "3Vs3_Mode") get a
// plain screen that says so and leads back to the menu. Screens already registered are kept.
void register_missing_mode_screens();
}  // namespace services
