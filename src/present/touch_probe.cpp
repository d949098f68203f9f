/*
 * Opens a screen with a stick and a button and records what input reaches them. The probe object
 * is made first because the button needs its address as target; a tap then runs the operation in
 * the table, and on each frame the component folds the stick's axes into the same log.
 */
#include "present/touch_probe.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "present/joystick_area.h"

namespace ac::present {

TouchProbeLog& touch_probe_log() {
  // Built on the first call and kept until the program ends, so the counts run on when the screen
  // is opened again.
  static TouchProbeLog l;
  return l;
}

const OpTable<TouchProbe> TouchProbe::operations{"TouchProbe",
                                                 {{"Touch_Test_Tap", [](TouchProbe&, const OpArg&) {
                                                    ++touch_probe_log().taps;
                                                    touch_probe_log().operations.push_back("Touch_Test_Tap");
                                                  }}}};

void TouchProbe::on_create() { register_ops(operations); }

void TouchProbe::on_frame() {
  auto& l = touch_probe_log();
  // Keeps the furthest push and drops its sign: samples of 0.3, -0.8 and 0 leave 0.8.
  l.max_abs_horizontal = std::max(l.max_abs_horizontal, std::fabs(engine().joystick().horizontal()));
  l.max_abs_vertical = std::max(l.max_abs_vertical, std::fabs(engine().joystick().vertical()));
}

void register_touch_probe() {
  Screens::add("Touch_Test", [](Engine& e) {
    GameObject& probe = e.create("Touch_Probe");
    probe.add<TouchProbe>();
    make_text(e, "Hint", nullptr, {0.5f, 1}, {0, -80}, {1400, 80}, "Drag the stick, tap the button", 44);
    // The stick sits where a left thumb rests; the button where the right one does.
    Widget& base = make_image(e, "Joystick", nullptr, {0, 0}, {330, 300}, {320, 320}, "ui/joystick_base");
    base.object().add<JoystickArea>();
    make_image(e, "Knob", &base.object(), {0.5f, 0.5f}, {0, 0}, {140, 140}, "ui/joystick_knob");
    make_button(e,
        {.name = "Tap", .anchor = {1, 0}, .pos = {-360, 300}, .size = {300, 160}, .target = &probe,
        .op = "Touch_Test_Tap", .label = "Tap", .font_size = 48});
  });
}

}  // namespace ac::present
