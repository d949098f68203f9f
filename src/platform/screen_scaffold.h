#pragma once
// One scaffold for every screen: a screen names its parts (its controller object, its layout,
// its music, the world behind the widgets, the screen its loading cover loads) and the scaffold
// builds them in one order, the same for every screen:
//   1. time scale 1, 60 frames a second; the layout read and checked
//   2. the controller object, with the music playing on it
//   3. the world: the camera and the backdrop that fills its view
//   4. the screen's own part (its components, previews and widgets)
//   5. the loading cover, last, so it draws over everything
// A new screen is then a layout file and its controller.
#include <functional>
#include <map>
#include <string>

#include "platform/screen_layout.h"
#include "platform/types.h"

namespace ac {

class Engine;
class GameObject;

struct ScreenParts {
  // The object the screen's components sit on, and its tag ("" none).
  std::string controller;
  std::string tag;
  // content/screens/<layout>.json ("" none), and the screen's own check of it, run before
  // anything is built (the same check the start-up runs).
  std::string layout;
  void (*check)(const ScreenLayout&) = nullptr;
  // The music looping while the screen lives ("" silence).
  std::string music;
  float music_volume = 0.6f;
  // The world behind the widgets: a camera of this name ("" no world), framing `camera_size`
  // units above and below `camera_at`, and the backdrop picture that fills its view.
  std::string camera;
  float camera_size = 9;
  Vec3 camera_at;
  std::string backdrop;
  // The screen the loading cover loads ("" no cover).
  std::string loads;
};

// The screen being built, as the screen's own part sees it.
class ScreenBuild {
 public:
  ScreenBuild(Engine& e, GameObject& root, const ScreenLayout* layout);
  Engine& engine;
  GameObject& root;
  // Every widget built so far, by name.
  LayoutWidgets ui;

  // The screen's layout; a ContentError when the screen named none.
  const ScreenLayout& layout() const;
  // Builds one top-level widget of the layout (and what it holds), its buttons running on the
  // controller, and adds its widgets to `ui`.
  LayoutWidgets build(const WidgetNode& top, GameObject* parent = nullptr);
  // Builds the layout's top-level widgets in file order (later ones draw on top). A widget
  // named in `own` is handed to its function instead, at its place in the order: a template
  // the screen repeats into slots, or a piece built its own way.
  using Own = std::function<void(const WidgetNode&)>;
  void build_layout(const std::map<std::string, Own>& own = {});
  // Builds every top-level widget of content/screens/<layout>.json (read and checked once) in
  // file order, its buttons running on the controller, under `parent` (null: the top level),
  // and adds its widgets to `ui`: a screen made of several files (the menu and its panels).
  LayoutWidgets build_file(const std::string& layout, GameObject* parent = nullptr);
  // For `own`: a template the screen builds later, or never.
  static void later(const WidgetNode&) {}

 private:
  const ScreenLayout* layout_;
};

// Registers the screen `name`. Safe to call more than once (the last registration counts).
void add_screen(const std::string& name, ScreenParts parts, std::function<void(ScreenBuild&)> build);

}  // namespace ac
