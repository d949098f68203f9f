// The loading cover of every mode screen: once play is pressed it draws over everything, and no
// button of the screen takes a press until the fight screen replaces it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "game/boot.h"
#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

struct Case {
  const char* screen;
  // Brings the screen to where its play button shows, and presses it.
  std::vector<std::pair<std::string, int>> presses;
};

class ModeCovers : public testing::Test {
 protected:
  void SetUp() override {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
    auto& s = ac::store();
    s.SetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE, 30);
    s.SetInt(save_keys::challenge_boss_loaded_key(2), 1);  // the challenger is shown at once
    for (int k = 1; k <= 3; ++k) s.SetInt(save_keys::team_slot_key(k), k);
  }
  // Presses the button running `op` whose argument is `arg` (any, when 0).
  bool press(ac::Engine& e, const std::string& op, int arg) {
    for (ac::GameObject* o : e.objects())
      if (ac::Widget* w = o->get<ac::Widget>();
          w && w->kind == ac::Widget::Kind::Button && w->op == op && w->visible() && (arg == 0 || w->arg.i == arg))
        return w->press();
    return false;
  }
};

TEST_F(ModeCovers, UnderTheCoverNoButtonOfTheScreenTakesAPress) {
  const Case cases[] = {
      {"Level_Story_Mode", {{"On_Sellect_Button", 3}, {"On_Play_Game", 0}}},
      {"Challenge_Mode", {{"Set_Player_Choose_Challenger_Button", 2}, {"On_Play_Challenge_Game", 0}}},
      {"3Vs3_Mode", {{"Set_3Vs3_Choose_Mode", 1}}},  // the play button shows a frame later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ac::Engine e(3);
    e.load_screen(c.screen);
    for (const auto& [op, arg] : c.presses) ASSERT_TRUE(press(e, op, arg)) << op;
    if (std::string(c.screen) == "3Vs3_Mode") {
      e.run_frames(2);
      ASSERT_TRUE(press(e, "On_Play_Challenge_Game", 0));
    }
    ac::LoadingCover* cover = ac::LoadingCover::find(e);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->is_up());
    // Drawn over everything: no widget is made after the cover's.
    const std::vector<ac::GameObject*>& objects = e.objects();
    const ac::GameObject* last_widget = nullptr;
    for (ac::GameObject* o : objects)
      if (o->get<ac::Widget>() && !o->parent()) last_widget = o;
    EXPECT_EQ(last_widget, &cover->object());

    for (int frames : {0, 45, 40}) {
      e.run_frames(frames);
      ASSERT_EQ(e.screen_name(), c.screen);
      int visible = 0;
      for (ac::GameObject* o : e.objects()) {
        ac::Widget* w = o->get<ac::Widget>();
        if (!w || w->kind != ac::Widget::Kind::Button || !w->visible()) continue;
        ++visible;
        EXPECT_FALSE(w->press()) << o->name << " (" << w->op << ") after " << frames << " frames";
        ASSERT_EQ(e.screen_name(), c.screen);
      }
      EXPECT_GT(visible, 0);  // the screen's buttons are still there, under the cover
    }
  }
}

}  // namespace
