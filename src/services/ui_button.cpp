/*
 * Turns button presses into screen changes and outside links, and fills in placeholder screens for
 * modes that have none. The screen changes pass through go(), which restores the time scale before
 * it loads. The choice of the next screen rests on static state the fight left behind, and
 * Next_Level_When_Win_Game updates that state before loading, so the new screen starts from it.
 */
#include "services/ui_button.h"

#include "core/fight_names.h"
#include "core/static_sinton.h"
#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "fight/player_stats.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "platform/engine.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/url_opener.h"
#include "platform/widgets.h"
#include "services/links.h"

const ac::OpTable<UIButton> UIButton::operations{
    "UIButton",
    {
        {"PlayAgain", ac::member<&UIButton::PlayAgain>},
        {"ReturnHome", ac::member<&UIButton::ReturnHome>},
        {"Next_Level_When_Win_Game", ac::member<&UIButton::Next_Level_When_Win_Game>},
        {"Versus_Scene", ac::member<&UIButton::Versus_Scene>},
        {"Google", ac::member<&UIButton::Google>},
        {"FaceBook", ac::member<&UIButton::FaceBook>},
    }};

void UIButton::go(const std::string& screen) {
  // The result of a lost fight stands still (time scale 0); the next screen runs.
  engine().time_scale = 1;
  engine().load_screen(screen);
}

// Loading the screen that is already current sets it up afresh.
void UIButton::PlayAgain() { go(engine().screen_name()); }
void UIButton::ReturnHome() { go("Menu_Game"); }
void UIButton::Versus_Scene() { go("Venus"); }
// Fixed addresses from the links file; a page that cannot open is logged and nothing changes.
void UIButton::Google() { ac::open_url(services::links().store_page); }
void UIButton::FaceBook() { ac::open_url(services::links().social_page); }

// Only the listed stage counts decide anything. At 10 the story must have reached 61: with 61 the
// hero number is returned, with 60 the result is 0. At 25 it is 0 whatever the progress, and a
// count such as 7 returns `current`.
int UIButton::next_challenge_hero(int stage_count, int story_progress, int hero_number, int current) {
  switch (stage_count) {
    case 5:
    case 10:
    case 15:
    case 20:
      // The next five challengers open once the story is past level 6 x the stage count.
      return story_progress >= stage_count * 6 + 1 ? hero_number : 0;
    case 25:
      return 0;
    default:
      return current;
  }
}

void UIButton::Next_Level_When_Win_Game() {
  switch (Static_SinTon::game_Mode_Choose) {
    case game_mode::k3Vs3:
      // Reset before the load, so the 3Vs3 screen does not start with the previous choice.
      Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 0;
      go("3Vs3_Mode");
      break;
    case game_mode::kStory:
      go("Level_Story_Mode");
      break;
    case game_mode::kChallenge: {
      // Adding 1 turns the index into a hero number and leaves 0 free to mean that none is chosen:
      // index 0 becomes hero 1.
      const int hero = fight::safe_hero_index(PlayerController::player_Choose, "next challenge") + 1;
      Chalenger_Controller::challenge_Boss_Mode_Choose =
          next_challenge_hero(GameController::check_Level_Challenge_Level_Boss_1,
                              GameController::check_Level_Challenge_level_Story_2, hero,
                              Chalenger_Controller::challenge_Boss_Mode_Choose);
      go("Challenge_Mode");
      break;
    }
    default:
      break;  // training has no next stage
  }
}

namespace services {

namespace {
// A screen name to register and the title its placeholder shows.
struct Missing {
  const char* screen;
  const char* title;
};
constexpr Missing kMissing[] = {
    {"Level_Story_Mode", "Story map"},
    {"Challenge_Mode", "Challenge"},
    {"3Vs3_Mode", "3 vs 3"},
};
}  // namespace

void register_missing_mode_screens() {
  for (const Missing& m : kMissing) {
    // Only screens registered before this call are seen here, so the real mode screens have to be
    // added first.
    if (ac::Screens::find(m.screen)) continue;
    ac::add_screen(m.screen, {.controller = "Mode_Screen", .layout = "mode_placeholder"},
                   [title = std::string(m.title)](ac::ScreenBuild& s) {
                     // The button component gives the placeholder its navigation operations. The
                     // layout is built before the title is set, because the title widget comes
                     // from it.
                     s.root.add<UIButton>();
                     s.build_layout();
                     s.ui.widget("Mode_Title").text = title;
                   });
  }
}

}  // namespace services
