#pragma once
// The loading cover: one panel over the whole screen ("Level_Load_Scene" in
// content/screens/loading_cover.json), shown from the moment a fight is asked for until the
// fight's screen replaces this one. The panel is modal: while it is up no button under it takes
// a press, from a finger, a key or a bot, so nothing can change what the fight about to load
// reads (the ladder, the level, the squad). The load is asynchronous and starts a short while
// after the cover shows; once shown, nothing stops it.
#include <string>

#include "platform/engine.h"
#include "platform/object.h"

namespace ac {

class ScreenLayout;

class LoadingCover : public Component {
 public:
  static const OpTable<LoadingCover> operations;
  // How long the cover shows before the load starts.
  static constexpr float kDelay = 1.5f;

  // The screen it loads.
  std::string screen;

  void on_create() override;
  void on_frame() override;

  // Shows the cover and schedules Begin_Load_Level after kDelay. Once: while the cover is up a
  // second call does nothing and answers false.
  bool show_and_load();
  // Starts loading `screen` asynchronously; LevelLoad then polls it every frame.
  void Begin_Load_Level();
  // One step of the load: nothing to do but wait, since the load replaces this screen and with
  // it this routine.
  void LevelLoad();

  bool is_up() const { return object().active(); }
  // The load has begun and not yet finished.
  bool is_Loading() const { return loading_; }

  // Builds the cover over everything built so far, its widgets on `root`, loading `screen`.
  static LoadingCover& build(Engine& e, GameObject& root, const std::string& screen);
  // The cover of the engine's current screen, null when it has none.
  static LoadingCover* find(const Engine& e);

 private:
  bool loading_ = false;
  Engine::AsyncLoad load_;
};

// Checks the cover's layout: the cover is a modal panel, built hidden. A ContentError names the
// file and the field.
void check_loading_cover_layout(const ScreenLayout& layout);
// Reads content/screens/loading_cover.json and checks it.
const ScreenLayout& loading_cover_layout();

}  // namespace ac
