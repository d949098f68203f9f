// The screen scaffold: the parts a screen names are built in one order, the loading cover last
// over everything; a modal panel, the cover among them, holds off every button outside it, and
// the cover loads its screen once, a fixed while after it shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/loading_cover.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/widgets.h"

using namespace ac;
using nlohmann::json;

namespace {

// Counts calls per operation name, so that a press held off can be told from one that ran.
class Counter : public Component {
 public:
  std::map<std::string, int> calls;
  static const OpTable<Counter> operations;
  void on_create() override { register_ops(operations); }
  // Takes the operation's name as a third argument, which lets one function serve both entries of
  // the table and count each under its own name.
  static void count(Counter& c, const OpArg&, std::string_view op) { ++c.calls[std::string(op)]; }
};
const OpTable<Counter> Counter::operations{"Counter", {{"Scaffold_Back", &Counter::count}, {"Scaffold_Ok", &Counter::count}}};

// Tries a button behind the panel, one inside it and one drawn over it, then repeats the press
// behind it with the panel hidden and with its blocking changed to Panel.
TEST(ModalPanel, HoldsOffEveryButtonOutsideItWhileShown) {
  Engine e;
  GameObject& o = e.create("Controller");
  auto& counter = o.add<Counter>();
  Widget& back = make_button(e, {.name = "Back", .pos = {0, 0}, .size = {200, 80}, .target = &o, .op = "Scaffold_Back"});
  Widget& panel = make_panel(e, "Popup", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 400});
  panel.blocking = Widget::Blocking::Modal;
  // Being a child of the panel is what puts this button inside it.
  Widget& ok = make_button(e, {.name = "Ok", .parent = &panel.object(), .target = &o, .op = "Scaffold_Ok"});
  // Drawn after the panel, over it: not held off.
  Widget& over = make_button(e, {.name = "Over", .pos = {0, 300}, .target = &o, .op = "Scaffold_Ok"});
  e.step();

  // A held-off button is refused by every route: pressed directly, pressed by its operation, or
  // looked up, where it is not found at all.
  EXPECT_FALSE(back.press());
  EXPECT_FALSE(press_button(e, "Scaffold_Back"));
  EXPECT_EQ(find_button(e, "Scaffold_Back"), nullptr);
  EXPECT_TRUE(back.held_off());
  // What sits in the panel answers.
  EXPECT_TRUE(ok.press());
  EXPECT_FALSE(ok.held_off());
  EXPECT_TRUE(over.press());
  // The refused presses ran nothing; reading a name that was never counted gives 0. The 2 below is
  // one press each of Ok and Over.
  EXPECT_EQ(counter.calls["Scaffold_Back"], 0);
  EXPECT_EQ(counter.calls["Scaffold_Ok"], 2);

  // Hidden, it holds nothing off; a panel that is not modal holds off only the taps within it,
  // which is the input router's to sort out.
  panel.object().set_active(false);
  EXPECT_TRUE(back.press());
  panel.object().set_active(true);
  panel.blocking = Widget::Blocking::Panel;
  EXPECT_TRUE(press_button(e, "Scaffold_Back"));
  // One press while the panel was hidden and one while it blocked as a plain panel.
  EXPECT_EQ(counter.calls["Scaffold_Back"], 2);
}

// A content folder with one screen layout and a copy of the game's loading cover.
class Scaffold : public testing::Test {
 protected:
  // The previous folder is remembered first, because the cover's layout is copied out of it, and
  // the switch comes last, when the new folder is complete.
  void SetUp() override {
    previous_ = content_dir();
    dir_ = std::filesystem::temp_directory_path() / ("aura-scaffold-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "screens");
    // Overwriting matters if a folder of the same name was left behind: copying onto an existing
    // file would otherwise be an error.
    std::filesystem::copy_file(previous_ / "screens" / "loading_cover.json", dir_ / "screens" / "loading_cover.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir_ / "screens" / "scaffold_test.json") << R"({"widgets": [
      {"kind": "panel", "name": "First", "anchor": "center", "size": [100, 100]},
      {"kind": "panel", "name": "Slot_Template", "anchor": "center", "size": [10, 10]},
      {"kind": "button", "name": "Back", "anchor": "top_left", "position": [60, -60], "size": [100, 100],
       "op": "Scaffold_Back"}
    ]})";
    set_content_dir(dir_);
  }
  // GoogleTest runs this even after a failed ASSERT in the test body, so later tests get the
  // previous folder back.
  void TearDown() override {
    set_content_dir(previous_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path previous_, dir_;
};

// Loads a screen that names its parts as data, then checks each part and the order in which the
// widgets were made.
TEST_F(Scaffold, BuildsTheNamedPartsInOneOrderAndTheCoverLastOverEverything) {
  std::vector<std::string> own_calls;
  add_screen("Scaffold_Next", {.controller = "Next"}, nullptr);
  add_screen("Scaffold_Test",
             {.controller = "Test_Controller",
              .tag = "Test_Controller",
              .layout = "scaffold_test",
              .music = "music_menu",
              .music_volume = 0.4f,
              .camera = "Test_Camera",
              .camera_size = 6,
              .camera_at = {0, 2, 0},
              .backdrop = "bg/menu",
              .loads = "Scaffold_Next"},
             [&](ScreenBuild& s) {
               s.root.add<Counter>();
               // A widget named in this map goes to the given function instead of being built.
               // This one only notes the name, so Slot_Template is missing from the list of
               // widgets below.
               s.build_layout({{"Slot_Template", [&](const WidgetNode& n) { own_calls.push_back(n.name); }}});
             });
  Engine e;
  // Stopped on purpose, to show that loading a screen sets time running again at 1.
  e.time_scale = 0;
  e.load_screen("Scaffold_Test");

  EXPECT_EQ(e.time_scale, 1.f);
  GameObject* root = e.find_with_tag("Test_Controller");
  ASSERT_NE(root, nullptr);
  // Fatal because back() on an empty history is undefined.
  ASSERT_FALSE(e.audio().history().empty());
  const PlayRequest& music = e.audio().history().back();
  EXPECT_EQ(music.clip, "music_menu");
  EXPECT_TRUE(music.music && music.loop);
  EXPECT_FLOAT_EQ(music.volume, 0.4f);
  // The music is played by the screen's root object, the one found by its tag.
  EXPECT_EQ(music.source, root->id());

  GameObject* cam = e.find("Test_Camera");
  ASSERT_NE(cam, nullptr);
  // The size is half the height the camera sees, so 6 gives a view 12 units high.
  EXPECT_EQ(cam->get<Camera>()->size, 6.f);
  EXPECT_EQ(cam->position.y, 2.f);
  GameObject* bg = cam->find_child("Background");
  ASSERT_NE(bg, nullptr);
  // The backdrop fills the camera's view: 12 units high, the screen's aspect across.
  EXPECT_FLOAT_EQ(bg->get<SpriteRenderer>()->size.y, 12.f);
  EXPECT_FLOAT_EQ(bg->get<SpriteRenderer>()->size.x, 12.f * kReferenceWidth / kReferenceHeight);

  // The template went to the screen's own function, in its place; the rest was built in file
  // order, and the cover after everything.
  EXPECT_EQ(own_calls, (std::vector<std::string>{"Slot_Template"}));
  // Top-level widgets only, so the expected list does not depend on what the cover holds inside.
  std::vector<std::string> widgets;
  for (GameObject* o : e.objects())
    if (o->get<Widget>() && !o->parent()) widgets.push_back(o->name);
  EXPECT_EQ(widgets, (std::vector<std::string>{"First", "Back", "Level_Load_Scene"}));

  LoadingCover* cover = LoadingCover::find(e);
  ASSERT_NE(cover, nullptr);
  // The cover exists from the start but is hidden, so although it is modal it holds nothing off
  // until it is shown.
  EXPECT_FALSE(cover->is_up());
  EXPECT_EQ(cover->object().get<Widget>()->blocking, Widget::Blocking::Modal);
  EXPECT_EQ(cover->screen, "Scaffold_Next");
}

// Follows one press of the button from before the cover shows, through the wait, to the change of
// screen.
TEST_F(Scaffold, TheCoverHoldsEveryPressOffAndLoadsItsScreenOnceAfterItsDelay) {
  add_screen("Scaffold_Next", {.controller = "Next"}, nullptr);
  add_screen("Scaffold_Test", {.controller = "Test_Controller", .layout = "scaffold_test", .loads = "Scaffold_Next"},
             [](ScreenBuild& s) {
               s.root.add<Counter>();
               s.build_layout();
             });
  Engine e;
  e.load_screen("Scaffold_Test");
  e.step();
  Counter* counter = e.find("Test_Controller")->get<Counter>();
  LoadingCover* cover = LoadingCover::find(e);
  ASSERT_NE(cover, nullptr);
  // Shows that the button works without the cover, so the refusals below are the cover's doing.
  // This is also the single press counted further down.
  EXPECT_TRUE(press_button(e, "Scaffold_Back"));

  EXPECT_TRUE(cover->show_and_load());
  EXPECT_TRUE(cover->is_up());
  EXPECT_FALSE(cover->show_and_load());  // once: a second call schedules nothing
  EXPECT_EQ(e.scheduled_count(), 1u);
  Widget* back = e.find("Back")->get<Widget>();
  EXPECT_FALSE(back->press());
  EXPECT_FALSE(press_button(e, "Scaffold_Back"));
  EXPECT_EQ(counter->calls["Scaffold_Back"], 1);

  // The delay in frames, at 60 to the second.
  const int delay_frames = int(LoadingCover::kDelay * 60);
  // Stops two frames short of the delay, where the old screen must still be up; the four frames
  // after that end two past it. The margin keeps the test from hanging on one exact frame.
  e.run_frames(delay_frames - 2);
  EXPECT_EQ(e.screen_name(), "Scaffold_Test");
  // Checked before the next run, because the button belongs to the screen about to be replaced.
  EXPECT_FALSE(back->press());
  EXPECT_FALSE(cover->is_Loading());
  e.run_frames(4);
  EXPECT_EQ(e.screen_name(), "Scaffold_Next");
  // One load by the test and one by the cover.
  EXPECT_EQ(e.screen_loads(), 2);
}

// Starts from a layout that passes and spoils one field at a time, so each refusal has a single
// cause.
TEST(LoadingCoverLayout, ACoverThatIsNotModalOrNotHiddenIsRefusedNamingTheField) {
  const json good = json::parse(R"({"widgets": [{"kind": "panel", "name": "Level_Load_Scene", "anchor": "center",
                                    "size": [1850, 900], "blocking": "modal", "active": false}]})");
  // Returns the refusal's message, or an empty string if both the parse and the cover's own check
  // accept the layout.
  const auto error_of = [](json j) {
    try {
      check_loading_cover_layout(ScreenLayout::parse(j, "content/screens/loading_cover.json"));
    } catch (const ContentError& err) {
      return std::string(err.what());
    }
    return std::string();
  };
  EXPECT_EQ(error_of(good), "");
  struct Case {
    const char* field;
    json value;
    const char* says;
  };
  // The first two values are valid in a layout but wrong for a cover. The third is no kind of
  // blocking at all, and its message must still name the cover's file.
  for (const Case& c : {Case{"blocking", "panel", "must block as a modal"}, Case{"active", true, "built hidden"},
                        Case{"blocking", "yes", "unknown blocking"}}) {
    // A fresh copy for each case, so one change does not carry over into the next.
    json j = good;
    j["widgets"][0][c.field] = c.value;
    const std::string msg = error_of(j);
    EXPECT_NE(msg.find("content/screens/loading_cover.json: field 'widgets[0]"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
  }
  // The cover is looked up by its name, so renaming the panel counts as having none.
  json renamed = good;
  renamed["widgets"][0]["name"] = "Cover";
  EXPECT_NE(error_of(renamed).find("no widget named 'Level_Load_Scene'"), std::string::npos);
}

}  // namespace
