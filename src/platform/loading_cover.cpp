/*
 * Covers the screen with a modal panel, waits, then loads another screen behind it. Building
 * checks the layout and hangs the component on the hidden panel; show_and_load() activates it and
 * schedules the load by operation name, and the frame hook then polls until the load reports done.
 */
#include "platform/loading_cover.h"

#include "platform/screen_layout.h"
#include "platform/widgets.h"

namespace ac {

const OpTable<LoadingCover> LoadingCover::operations{"LoadingCover",
                                                     {
                                                         {"Begin_Load_Level", member<&LoadingCover::Begin_Load_Level>},
                                                     }};

void LoadingCover::on_create() { register_ops(operations); }

void LoadingCover::on_frame() {
  if (loading_) LevelLoad();
}

bool LoadingCover::show_and_load() {
  if (is_up() || engine().is_invoking(object(), "Begin_Load_Level")) return false;
  object().set_active(true);
  // The delay runs in game time: 90 frames at time_scale 1, and no progress while time_scale is 0.
  engine().invoke(object(), "Begin_Load_Level", kDelay);
  return true;
}

void LoadingCover::Begin_Load_Level() {
  // `screen` is read here, not when the cover was shown, so a change during the delay still
  // counts.
  load_ = engine().load_screen_async(screen);
  loading_ = true;
}

void LoadingCover::LevelLoad() {
  if (load_.is_done()) loading_ = false;
}

namespace {
constexpr const char* kLayout = "loading_cover";
constexpr const char* kCover = "Level_Load_Scene";
}  // namespace

void check_loading_cover_layout(const ScreenLayout& l) {
  const WidgetNode& panel = l.require(kCover, Widget::Kind::Panel);
  if (panel.blocking != Widget::Blocking::Modal)
    l.fail(panel, "the loading cover must block as a modal ('blocking': 'modal'): nothing under it may take a press");
  // show_and_load() takes an active panel as already up, so one built visible would refuse every
  // request and never load.
  if (panel.active) l.fail(panel, "the loading cover must be built hidden ('active': false)");
}

const ScreenLayout& loading_cover_layout() {
  const ScreenLayout& l = load_screen_layout(kLayout);
  check_loading_cover_layout(l);
  return l;
}

LoadingCover& LoadingCover::build(Engine& e, GameObject& root, const std::string& screen) {
  LayoutWidgets built = build_screen_layout(e, loading_cover_layout(), &root);
  LoadingCover& c = built.object(kCover).add<LoadingCover>();
  c.screen = screen;
  return c;
}

LoadingCover* LoadingCover::find(const Engine& e) {
  // Objects marked for destruction stay listed until the frame ends, hence the destroyed() test.
  for (GameObject* o : e.objects())
    if (LoadingCover* c = o->get<LoadingCover>(); c && !o->destroyed()) return c;
  return nullptr;
}

}  // namespace ac
