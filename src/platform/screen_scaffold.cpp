/*
 * Registers screens as functions that assemble them from their parts, and gives each screen's own
 * code a ScreenBuild to make widgets with. The layout is loaded and checked before the first
 * object is created, so a bad one throws with nothing half built. Widgets made through ScreenBuild
 * run their operations on the controller object and gather in `ui`.
 */
#include "platform/screen_scaffold.h"

#include "platform/audio.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/render.h"
#include "platform/widgets.h"

namespace ac {

ScreenBuild::ScreenBuild(Engine& e, GameObject& r, const ScreenLayout* layout)
    : engine(e), root(r), ui(layout ? layout->file : std::string()), layout_(layout) {}

const ScreenLayout& ScreenBuild::layout() const {
  if (!layout_) throw ContentError("screen '" + engine.screen_name() + "' names no layout");
  return *layout_;
}

LayoutWidgets ScreenBuild::build(const WidgetNode& top, GameObject* parent) {
  LayoutWidgets built = build_screen_layout(engine, layout().only(top), &root, parent);
  // add_all() keeps the first widget under a name, so when a template is built repeatedly, reach
  // the later copies through the returned set.
  ui.add_all(built);
  return built;
}

LayoutWidgets ScreenBuild::build_file(const std::string& layout, GameObject* parent) {
  LayoutWidgets built = build_screen_layout(engine, load_screen_layout(layout), &root, parent);
  ui.add_all(built);
  return built;
}

void ScreenBuild::build_layout(const std::map<std::string, Own>& own) {
  for (const WidgetNode& top : layout().widgets) {
    // Only top-level names are matched, and an entry that matches none is silently ignored.
    if (auto it = own.find(top.name); it != own.end())
      it->second(top);
    else
      build(top);
  }
}

void add_screen(const std::string& name, ScreenParts parts, std::function<void(ScreenBuild&)> build) {
  Screens::add(name, [parts = std::move(parts), build = std::move(build)](Engine& e) {
    e.time_scale = 1;
    e.target_frame_rate = 60;
    const ScreenLayout* layout = nullptr;
    if (!parts.layout.empty()) {
      layout = &load_screen_layout(parts.layout);
      if (parts.check) parts.check(*layout);
    }
    if (!parts.loads.empty()) loading_cover_layout();

    GameObject& root = e.create(parts.controller);
    if (!parts.tag.empty()) root.tag = parts.tag;
    if (!parts.music.empty()) play_music(root, parts.music, parts.music_volume);

    if (!parts.camera.empty()) {
      GameObject& cam = e.create(parts.camera);
      cam.position = parts.camera_at;
      cam.add<Camera>().size = parts.camera_size;
      if (!parts.backdrop.empty()) {
        auto& bg = e.create("Background", &cam).add<SpriteRenderer>();
        bg.sprite = parts.backdrop;
        // A camera_size of 9 gives a height of 18 units and a width of 18 times the reference
        // aspect ratio.
        bg.size = {2 * parts.camera_size * kReferenceWidth / kReferenceHeight, 2 * parts.camera_size};
        bg.sorting_order = -100;
      }
    }

    // `s` ends with this call, so `build` must not keep a reference to it.
    ScreenBuild s(e, root, layout);
    if (build) build(s);
    if (!parts.loads.empty()) LoadingCover::build(e, root, parts.loads);
  });
}

}  // namespace ac
