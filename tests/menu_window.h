#pragma once
// The menu as a player meets it, headless: a fresh in-memory save (with what a test puts in it
// first), the screen "Menu_Game" built by the game's boot, buttons pressed where they show and
// the widgets read back by name, as the window would draw them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/save_game.h"
#include "game/boot.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace menu_window {

class Menu {
 public:
  // `save` writes the save, in memory, after its first-run values and before the menu opens.
  explicit Menu(const std::function<void(ac::Store&)>& save = {}, uint64_t seed = 1) : engine(seed) {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    Save_Game::First_Save_Game();
    if (save) save(ac::store());
    ac::store().Save();
    engine.load_screen("Menu_Game");
    engine.step();
  }

  ac::Engine engine;

  // The widget of that name on the screen; fails the test when there is none.
  ac::Widget& widget(const std::string& name) const {
    for (ac::GameObject* o : engine.objects())
      if (o->name == name)
        if (ac::Widget* w = o->get<ac::Widget>()) return *w;
    ADD_FAILURE() << "no widget '" << name << "' on the menu";
    static ac::Widget none;
    return none;
  }
  const std::string& text(const std::string& name) const { return widget(name).text; }
  bool shown(const std::string& name) const { return widget(name).visible(); }

  // Presses the shown button running `op` (with `arg`, when given) and runs a frame; false when
  // no such button is there to press or it refused.
  bool press(const std::string& op, int arg = -1) {
    for (ac::GameObject* o : engine.objects())
      if (ac::Widget* w = o->get<ac::Widget>();
          w && w->kind == ac::Widget::Kind::Button && w->op == op && w->visible() && (arg < 0 || w->arg.i == arg)) {
        const bool ok = w->press();
        engine.step();
        return ok;
      }
    return false;
  }
  void seconds(float s) { engine.run_frames(int(s * 60 + 0.5f)); }
};

}  // namespace menu_window
