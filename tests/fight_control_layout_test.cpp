// The fight's controls where the player arranged them: a saved shift, size and transparency is
// what the next fight lays out, a reset brings the layout's own back, and no saved value puts
// a control off the screen or below a thumb's size.
#include "fight_fixture.h"

#include "core/control_layout.h"
#include "platform/screen_layout.h"

namespace {

// By name, shown or not (the control canvas shows once the countdown ends); null when this
// screen builds none (the swap button is the 3Vs3 screen's).
ac::Widget* find_widget(ac::Engine& e, const std::string& name) {
  for (ac::GameObject* o : e.objects())
    if (o->name == name)
      if (ac::Widget* w = o->get<ac::Widget>()) return w;
  return nullptr;
}

ac::Widget& widget(ac::Engine& e, const std::string& name) {
  ac::Widget* w = find_widget(e, name);
  if (!w) throw std::runtime_error("no widget " + name);
  return *w;
}

ac::Widget& control(ac::Engine& e, int c) { return widget(e, control_layout::kControlNames[c - 1]); }

ac::Vec2 centre(const ac::Widget::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

TEST_F(FightTest, ASavedControlLayoutIsWhatTheNextFightLaysOutAndAResetBringsTheLayoutsOwnBack) {
  open("Play");
  const ac::Widget::Rect attack = control(*e, 2).screen_rect();
  const ac::Widget::Rect stick = control(*e, 1).screen_rect();
  const ac::Widget::Rect knob = widget(*e, "Joystick_Knob").screen_rect();

  control_layout::write(ac::store(), 2, {.x = -300, .y = 100, .size = 50, .fade = 40});
  control_layout::write(ac::store(), 1, {.x = 200, .y = 0, .size = -20, .fade = 0});
  open("Play");
  frames(30);
  const ac::Widget& a = control(*e, 2);
  EXPECT_FLOAT_EQ(a.screen_rect().w, attack.w * 1.5f);
  EXPECT_FLOAT_EQ(centre(a.screen_rect()).x, centre(attack).x - 300);
  EXPECT_FLOAT_EQ(centre(a.screen_rect()).y, centre(attack).y + 100);
  EXPECT_NEAR(a.opacity, 0.6f, 1e-4) << "the see-through fade keeps the player's transparency";
  // What is inside a control grows with it: the stick's knob stays in the middle, smaller.
  const ac::Widget::Rect k = widget(*e, "Joystick_Knob").screen_rect();
  EXPECT_FLOAT_EQ(k.w, knob.w * 0.8f);
  EXPECT_FLOAT_EQ(centre(k).x, centre(stick).x + 200);

  control_layout::reset(ac::store());
  open("Play");
  frames(30);
  EXPECT_FLOAT_EQ(control(*e, 2).screen_rect().x, attack.x);
  EXPECT_FLOAT_EQ(control(*e, 2).screen_rect().w, attack.w);
  EXPECT_FLOAT_EQ(control(*e, 2).opacity, 1.f);
}

// Values a save edited by hand or a smaller screen could hold: far off every edge, the
// smallest and largest sizes and beyond. Every control stays wholly inside the control
// canvas, no side below 48 window pixels at 844x390, and never wholly invisible.
TEST_F(FightTest, NoSavedControlLayoutPutsAControlOffTheScreenOrBelowAThumb) {
  const control_layout::Place cases[] = {
      {.x = 100000, .y = 100000, .size = 100, .fade = 100},
      {.x = -100000, .y = -100000, .size = -1000, .fade = 80},
      {.x = 1850, .y = -900, .size = 1000, .fade = -5},
      {.x = -1850, .y = 900, .size = -50, .fade = 0},
  };
  for (const control_layout::Place& p : cases) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << " size " << p.size << " fade " << p.fade);
    for (int c = 1; c <= save_keys::kFightControls; ++c) {
      save(save_keys::control_x_key(c), p.x);
      save(save_keys::control_y_key(c), p.y);
      save(save_keys::control_size_key(c), p.size);
      save(save_keys::control_fade_key(c), p.fade);
    }
    open("Play");
    frames(30);
    const ac::Widget::Rect in = gc->ui_Button_Canvas->get<ac::Widget>()->screen_rect();
    for (int c = 1; c <= save_keys::kFightControls; ++c) {
      const ac::Widget* w = find_widget(*e, control_layout::kControlNames[c - 1]);
      if (!w) continue;
      const ac::Widget::Rect r = w->screen_rect();
      SCOPED_TRACE(control_layout::kControlNames[c - 1]);
      EXPECT_GE(r.x, in.x - 0.01f);
      EXPECT_GE(r.y, in.y - 0.01f);
      EXPECT_LE(r.x + r.w, in.x + in.w + 0.01f);
      EXPECT_LE(r.y + r.h, in.y + in.h + 0.01f);
      EXPECT_GE(std::min(r.w, r.h) * 390.f / 900.f, 48.f);
      EXPECT_GE(w->opacity, 0.2f - 1e-4f);
    }
  }
}
