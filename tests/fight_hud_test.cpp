// The fight screens' HUD and pause panel, and the start menu, come from content/screens/: the
// shipped layouts pass their checks, and what a player sees follows from the widget tree.
#include "fight_fixture.h"

#include "menu/upgrades_shop.h"
#include "platform/screen_layout.h"

TEST_F(FightTest, TheShippedLayoutsPassTheirChecksAndHoldEveryWidgetTheCodeBinds) {
  std::vector<std::string> names;
  ASSERT_NO_THROW(names = ac::check_screen_layouts());
  for (const char* n : {"fight_hud", "pause_panel", "menu"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  EXPECT_NO_THROW(fight::check_fight_layouts());
  EXPECT_NO_THROW(menu::check_menu_layout());
}

namespace {

bool inside(const ac::GameObject* o, const ac::GameObject* panel) {
  for (; o; o = o->parent())
    if (o == panel) return true;
  return false;
}

// The visible widgets in the order the window draws them (the scene's order: later on top).
std::vector<ac::GameObject*> drawn_widgets(const ac::Engine& e) {
  std::vector<ac::GameObject*> out;
  for (ac::GameObject* o : e.objects())
    if (ac::Widget* w = o->get<ac::Widget>(); w && w->visible()) out.push_back(o);
  return out;
}

}  // namespace

// A pause at any moment of the fight's first seconds, while "Fight!" is still up or after it:
// the pause panel is drawn over everything and the banner is gone, for as long as the pause
// lasts, and it does not come back on resuming.
TEST_F(FightTest, APausedFightShowsThePausePanelOverEverythingAndNoBanner) {
  for (int press_at : {kCountdownFrames, 400, 420, 500}) {
    SCOPED_TRACE(press_at);
    open("Play");
    ac::Widget* banner = e->find("Countdown_Text")->get<ac::Widget>();
    frames(press_at);
    EXPECT_EQ(banner->text, press_at < kCountdownFrames + 60 ? "Fight!" : "");
    ASSERT_TRUE(press("PauseGame"));
    for (int held : {5, 280}) {
      frames(held);
      ASSERT_TRUE(gc->pauseConvas->active());
      const std::vector<ac::GameObject*> drawn = drawn_widgets(*e);
      auto first = std::find_if(drawn.begin(), drawn.end(), [&](auto* o) { return inside(o, gc->pauseConvas); });
      ASSERT_NE(first, drawn.end());
      for (auto it = first; it != drawn.end(); ++it)
        EXPECT_TRUE(inside(*it, gc->pauseConvas)) << (*it)->name << " draws over the pause panel";
      EXPECT_TRUE(banner->text.empty()) << banner->text;
      // A framed panel holds the title and the three ways on, each wholly inside the frame.
      const ac::GameObject* frame = gc->pauseConvas->find_child("Pause_Panel");
      ASSERT_NE(frame, nullptr);
      const ac::Widget::Rect f = frame->get<ac::Widget>()->screen_rect();
      std::vector<ac::Widget*> held_by_frame{e->find("Pause_Title")->get<ac::Widget>()};
      for (const char* op : {"ResumeGame", "PlayAgain", "ReturnHome"}) held_by_frame.push_back(ac::find_button(*e, op));
      for (ac::Widget* w : held_by_frame) {
        ASSERT_NE(w, nullptr);
        const ac::Widget::Rect r = w->screen_rect();
        EXPECT_TRUE(r.x >= f.x && r.y >= f.y && r.x + r.w <= f.x + f.w && r.y + r.h <= f.y + f.h) << w->object().name;
      }
    }
    ASSERT_TRUE(press("ResumeGame"));
    frames(120);
    EXPECT_TRUE(banner->text.empty()) << banner->text;
    EXPECT_FALSE(gc->pauseConvas->active());
  }
}

namespace {

// The energy bar's marks, checked against the fighter's maximum: one at every 100 energy
// strictly inside the bar.
void expect_marks_every_100(const ac::Widget* bar, int max_energy) {
  ASSERT_NE(bar, nullptr);
  const std::vector<float> marks = bar->marks();
  ASSERT_EQ(marks.size(), static_cast<size_t>((max_energy - 1) / 100)) << max_energy;
  for (size_t i = 0; i < marks.size(); ++i)
    EXPECT_NEAR(marks[i] * static_cast<float>(max_energy), 100.f * static_cast<float>(i + 1), 1e-3f) << max_energy;
}

}  // namespace

// A bar a third full reads "100%" (the energy as the game counts it): the marks show how many
// hundreds are stocked, for whatever maximum the worn form has.
TEST_F(FightTest, TheEnergyBarsCarryAMarkAtEveryHundredEnergyOfTheirMaximum) {
  save("NV_1_SHAIYAN_LEVEL", 7);
  open();
  ASSERT_EQ(pc->max_Power_Enegi, 302);
  EXPECT_EQ(pc->widgets.energy_text->text, "100%");
  expect_marks_every_100(pc->widgets.energy_bar, 302);  // 100, 200, 300
  EXPECT_NEAR(pc->widgets.energy_bar->fill_amount, 100.f / 302, 1e-6f);
  expect_marks_every_100(bc->widgets.energy_bar, bc->max_Power_Enegi);

  pc->Get_Ability_Player();  // the top form: more energy, one more stock
  ASSERT_GT(pc->max_Power_Enegi, 400);
  expect_marks_every_100(pc->widgets.energy_bar, pc->max_Power_Enegi);
  EXPECT_EQ(pc->widgets.energy_bar->marks().size(), 4u);
}
