// The result panel as drawn: pictures of a real fight screen after CheckWin and CheckLost,
// read back from an offscreen window. AURA_RESULT_SHOTS=DIR keeps them as PNG files.
#include <cstdlib>
#include <string>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight_picture.h"
#include "modes/mode_3vs3_controller.h"
#include "services/video_ads_play_game.h"
#include "platform/ads.h"

namespace {

namespace sk = save_keys;

struct Rgb {
  int r, g, b;
};

class ResultPicture : public FightPicture {
 protected:
  ResultPicture() : FightPicture("AURA_RESULT_SHOTS") {}

  // The colour at the middle of a widget (or at a point inside it, 0..1 each way).
  Rgb at(const ac::present::Image& img, const ac::Widget* w, float fx = 0.5f, float fy = 0.5f) {
    const ac::Widget::Rect r = w->screen_rect();
    const ac::present::Px p = renderer.to_px({r.x + r.w * fx, r.y + r.h * fy});
    const uint32_t px = img.pixels[static_cast<size_t>(int(p.y) * img.width + int(p.x))];
    return {int(px >> 16 & 255), int(px >> 8 & 255), int(px & 255)};
  }

  void story_win(float seconds, int percent) {
    save(sk::New_LEVELS_STORY_CLASSIC_MODE, 12);
    Static_SinTon::this_Level = 12;
    Static_SinTon::earn_Story_Gold = 1500;
    Static_SinTon::earn_Story_Gem = 25;
    Static_SinTon::earn_Story_Random_ManhHero = 3;
    open_and_start("Play_Game", game_mode::kStory);
    gc->time_Play_Game = seconds;
    pc->current_Player_Health = pc->start_Health * percent / 100;
    gc->CheckWin();
  }
};

TEST_F(ResultPicture, EarnedStarsShineGoldAndTheMissedOneStaysDark) {
  save(sk::nv_key(1, sk::EXP), 400);  // the bar levels the hero up on its 27th frame
  story_win(42, 30);                   // the win and time stars, not the health star
  frames(36);
  shot("win-level-up");
  frames(154);  // the stars have popped, the bar has run
  const ac::present::Image img = shot("win-offer");
  const ResultWidgets& w = gc->result_Widgets;
  for (int i : {0, 1}) {
    const Rgb c = at(img, w.stars[size_t(i)]);
    EXPECT_GT(c.r, 200) << "star " << i + 1;
    EXPECT_GT(c.g, 140) << "star " << i + 1;
    EXPECT_LT(c.b, 130) << "star " << i + 1;
  }
  const Rgb missed = at(img, w.stars[2]);
  EXPECT_LT(missed.r, 130);
  EXPECT_LT(missed.g, 130);
}

TEST_F(ResultPicture, TheStandInVideoCoversThePanelWhileItPlays) {
  story_win(80, 80);
  frames(200);
  ASSERT_TRUE(press("Watch_Video_Ads"));
  frames(60);
  const ac::present::Image img = shot("video");
  ASSERT_NE(gc->video_Ads->stand_in_screen, nullptr);
  const Rgb corner = at(img, gc->video_Ads->stand_in_screen->get<ac::Widget>(), 0.05f, 0.05f);
  EXPECT_LT(corner.r + corner.g + corner.b, 40);
  frames(6 * 60);
  shot("video-paid");
}

TEST_F(ResultPicture, TheLossPanelAndTheOtherModesRows) {
  open_and_start("Play_Game", game_mode::kStory);
  gc->CheckLost();
  frames(60);
  const ac::present::Image img = shot("lost");
  // The title is drawn in red on the panel.
  bool red = false;
  const ac::Widget* title = e->find("Lost_Title")->get<ac::Widget>();
  for (float fx = 0.3f; fx < 0.7f && !red; fx += 0.01f) {
    const Rgb c = at(img, title, fx, 0.5f);
    red = c.r > 200 && c.g < 110 && c.b < 110;
  }
  EXPECT_TRUE(red);

  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 1;
  Static_SinTon::earn_3Vs3_Mode_Gold = 4000;
  Static_SinTon::earn_3Vs3_Mode_Gem = 12;
  Static_SinTon::earn_3Vs3_Mode_Ball = 2;
  save(sk::team_slot_key(1), 5);
  open_and_start("Play_Game", game_mode::k3Vs3);
  gc->CheckWin();
  frames(200);
  shot("team");
}

}  // namespace
