// Screen layouts as data: a file is read into a widget tree, checked with messages that name the
// file and the field, and built into widget objects that code binds by name.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/operations.h"
#include "platform/screen_layout.h"
#include "platform/widgets.h"

using namespace ac;
using nlohmann::json;

namespace {

// The component that answers the operations named in the layouts below. Its table is a static
// object, so Ping and Ping_End are already declared names when a test parses a layout, even one
// that makes no engine and no Counter.
class Counter : public Component {
 public:
  std::map<std::string, int> calls;
  static const OpTable<Counter> operations;
  void on_create() override { register_ops(operations); }
};
// Ping adds one plus its argument, so the total shows both that the call came and what it carried:
// a single call with 2 leaves 3. Ping_End ignores its argument and counts calls one by one.
const OpTable<Counter> Counter::operations{"Counter",
                                           {{"Ping", [](Counter& c, const OpArg& a) { c.calls["Ping"] += 1 + a.i; }},
                                            {"Ping_End", [](Counter& c, const OpArg&) { ++c.calls["Ping_End"]; }}}};

// The accepted layout shared by four tests. Their expected counts, rectangles and drawing order
// are worked out from these names, sizes and positions, so a change here must be carried into
// them.
const char* kGood = R"({
  "widgets": [
    {"kind": "panel", "name": "Box", "anchor": "top_left", "position": [100, -50], "size": [400, 200],
     "color": "#10203080", "blocking": "panel",
     "children": [
       {"kind": "text", "name": "Caption", "anchor": "top", "position": [0, -20], "size": [300, 40],
        "text": "Hello", "font_size": 30, "align": "left", "color": [1, 0.5, 0]},
       {"kind": "button", "name": "Go", "anchor": "bottom_right", "pivot": "bottom_right", "size": [80, 40],
        "op": "Ping", "release_op": "Ping_End", "arg": 2, "label": "Go", "sprite": "ui/button"},
       {"kind": "image", "name": "Bar", "anchor": [0, 0.5], "pivot": "left", "size": [300, 20],
        "sprite": "ui/bar_energy", "fill": "horizontal", "marks_every": 100}
     ]},
    {"kind": "button", "name": "Only_Here", "anchor": "center", "size": [10, 10], "op": "Ping",
     "active": false, "screens": ["Here"]}
  ]
})";

// Returns the refusal's message, or an empty string when the layout is accepted. The last two
// arguments of json::parse keep its exceptions on and let comments through. Text that is not JSON
// at all throws nlohmann's own exception, which is not caught here, so a typo in a case cannot
// pass for a refusal.
std::string error_of(const std::string& text) {
  try {
    ScreenLayout::parse(json::parse(text, nullptr, true, true), "content/screens/t.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Runs a table of faulty layouts through error_of and checks three things in each message: the
// file it starts with, the quoted path of the field, and a fragment of the reason.
TEST(ScreenLayout, EveryBrokenFieldIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    const char* text;
    // The path as the message prints it, with list positions counted from 0: the first child of
    // the first widget is widgets[0].children[0].
    const char* field;
    const char* says;
  };
  const Case cases[] = {
      {"unknown kind", R"({"widgets": [{"kind": "buton", "name": "A", "anchor": "center", "size": [1, 1]}]})",
       "widgets[0].kind", "unknown kind 'buton'"},
      {"missing size", R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "center"}]})", "widgets[0].size",
       "missing"},
      {"missing name", R"({"widgets": [{"kind": "panel", "anchor": "center", "size": [1, 1]}]})", "widgets[0].name",
       "missing"},
      {"missing anchor", R"({"widgets": [{"kind": "panel", "name": "A", "size": [1, 1]}]})", "widgets[0].anchor",
       "missing"},
      {"bad anchor name", R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "topleft", "size": [1, 1]}]})",
       "widgets[0].anchor", "unknown anchor 'topleft'"},
      {"anchor off the rectangle",
       R"({"widgets": [{"kind": "panel", "name": "A", "anchor": [1.5, 0], "size": [1, 1]}]})", "widgets[0].anchor",
       "from 0 to 1"},
      {"operation nobody answers",
       R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "center", "size": [1, 1], "children": [
            {"kind": "button", "name": "B", "anchor": "center", "size": [1, 1], "op": "Nobody_Answers"}]}]})",
       "widgets[0].children[0].op", "no component answers the operation 'Nobody_Answers'"},
      {"release nobody answers",
       R"({"widgets": [{"kind": "button", "name": "B", "anchor": "center", "size": [1, 1], "op": "Ping",
            "release_op": "Ping_Ennd"}]})",
       "widgets[0].release_op", "'Ping_Ennd'"},
      {"button without operation", R"({"widgets": [{"kind": "button", "name": "B", "anchor": "center", "size": [1, 1]}]})",
       "widgets[0].op", "missing"},
      {"image without sprite", R"({"widgets": [{"kind": "image", "name": "I", "anchor": "center", "size": [1, 1]}]})",
       "widgets[0].sprite", "missing"},
      {"field of another kind",
       R"({"widgets": [{"kind": "text", "name": "T", "anchor": "center", "size": [1, 1], "op": "Ping"}]})",
       "widgets[0].op", "unknown field for a text"},
      {"misspelt field",
       R"({"widgets": [{"kind": "text", "name": "T", "anchor": "center", "size": [1, 1], "colour": "#ffffff"}]})",
       "widgets[0].colour", "unknown field"},
      {"bad colour", R"({"widgets": [{"kind": "text", "name": "T", "anchor": "center", "size": [1, 1], "color": "#ggg"}]})",
       "widgets[0].color", "not a colour"},
      {"size not a pair", R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "center", "size": [1]}]})",
       "widgets[0].size", "pair of numbers"},
      {"two widgets of one name",
       R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "center", "size": [1, 1]},
                       {"kind": "panel", "name": "A", "anchor": "center", "size": [1, 1]}]})",
       "widgets[1].name", "a second widget of this name"},
      {"fill out of range",
       R"({"widgets": [{"kind": "image", "name": "I", "anchor": "center", "size": [1, 1], "sprite": "x",
            "fill_amount": 2}]})",
       "widgets[0].fill_amount", "0 to 1"},
      {"marks of no width",
       R"({"widgets": [{"kind": "image", "name": "I", "anchor": "center", "size": [1, 1], "sprite": "x",
            "marks_every": 0}]})",
       "widgets[0].marks_every", "above 0"},
      {"empty screen list",
       R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "center", "size": [1, 1], "screens": []}]})",
       "widgets[0].screens", "list of screen names"},
      {"unknown blocking",
       R"({"widgets": [{"kind": "panel", "name": "A", "anchor": "center", "size": [1, 1], "blocking": "popup"}]})",
       "widgets[0].blocking", "unknown blocking 'popup'"},
      {"no widget list", R"({"widget": []})", "widget", "unknown field"},
  };
  for (const Case& c : cases) {
    const std::string msg = error_of(c.text);
    // An accepted layout ends the whole test here, since there is no message left to check; the
    // EXPECTs below only record a mismatch and go on to the next case.
    ASSERT_FALSE(msg.empty()) << c.what << ": accepted";
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begin with the file name.
    EXPECT_EQ(msg.rfind("content/screens/t.json: ", 0), 0u) << c.what << ": " << msg;
    // The quotes are part of the search, so a longer path does not count: 'widget' is not found in
    // 'widgets[0].op'.
    EXPECT_NE(msg.find(fmt::format("'{}'", c.field)), std::string::npos) << c.what << ": " << msg;
    EXPECT_NE(msg.find(c.says), std::string::npos) << c.what << ": " << msg;
  }
  // The counterpart to the refusals: a parser that turned everything down would fail here.
  EXPECT_EQ(error_of(kGood), "");
}

// Parses the layout once and builds it on two screens of the same engine, one that Only_Here lists
// and one that it does not. The same checks run on both, with here choosing the expectations that
// differ.
TEST(ScreenLayout, BuildsTheTreeInFileOrderWithItsPlacesTextsAndBindings) {
  const ScreenLayout l = ScreenLayout::parse(json::parse(kGood), "content/screens/t.json");
  Engine e;
  // Both screens have builders that make nothing, so what the test finds afterwards is what it
  // created itself.
  Screens::add("Here", [](Engine&) {});
  Screens::add("Elsewhere", [](Engine&) {});
  for (const char* screen : {"Here", "Elsewhere"}) {
    SCOPED_TRACE(screen);
    e.load_screen(screen);
    GameObject& ctl = e.create("Controller");
    auto& counter = ctl.add<Counter>();
    e.start_pending();
    // Taken after the controller exists, so the difference below counts the layout's objects
    // alone.
    const size_t before = e.object_count();
    LayoutWidgets ui = build_screen_layout(e, l, &ctl);
    // On Here all five widgets are built: Box, its three children and Only_Here. Elsewhere leaves
    // the last one out, which gives four.
    const bool here = std::string(screen) == "Here";
    // Left out where the layout says so.
    EXPECT_EQ(e.object_count() - before, here ? 5u : 4u);
    EXPECT_EQ(ui.find("Only_Here") != nullptr, here);
    if (here) {
      // A widget marked inactive in the file is still built and counted; it is only switched off.
      EXPECT_FALSE(ui.object("Only_Here").active_self());
    }

    // Places: anchored to the top left of the reference screen, children inside their panel.
    Widget& box = ui.widget("Box");
    Widget::Rect r = box.screen_rect();
    // Box names no pivot, and its position places its centre: 100 less half the width of 400 puts
    // the left edge at -100. The y axis points up, so the centre lies 50 below the top and the
    // lower edge another 100 below that.
    EXPECT_FLOAT_EQ(r.x, 100 - 200);
    EXPECT_FLOAT_EQ(r.y, kReferenceHeight - 50 - 100);
    // The fourth pair of hex digits in #10203080 is the alpha: 80 is 128 of 255, about half.
    EXPECT_FLOAT_EQ(box.color.a, 128.f / 255.f);
    EXPECT_EQ(box.blocking, Widget::Blocking::Panel);
    EXPECT_EQ(ui.widget("Go").blocking, Widget::Blocking::None);
    Widget& go = ui.widget("Go");
    EXPECT_EQ(go.object().parent(), &box.object());
    Widget::Rect g = go.screen_rect();
    // Go has its anchor and its pivot at the bottom right and gives no position, so the two
    // corners coincide: both right edges are at 300 and Go starts at 220.
    EXPECT_FLOAT_EQ(g.x + g.w, r.x + r.w);
    EXPECT_FLOAT_EQ(g.y, r.y);
    Widget& caption = ui.widget("Caption");
    EXPECT_EQ(caption.text, "Hello");
    EXPECT_EQ(caption.align, Widget::Align::Left);
    // The file gives three numbers for this colour; the missing alpha becomes 1.
    EXPECT_EQ(caption.color, (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(ui.widget("Bar").fill_horizontal);

    // The button runs its operations on the target it was built for.
    EXPECT_TRUE(press_button(e, "Ping"));
    // On Here two buttons carry Ping, but Only_Here is inactive. The total of 3 is one press of
    // Go, 1 + 2.
    EXPECT_EQ(counter.calls["Ping"], 3);  // its argument, 2, came along
    EXPECT_TRUE(go.release());
    EXPECT_EQ(counter.calls["Ping_End"], 1);

    // Drawing order is file order: the panel, then its children, then the next top-level widget.
    std::vector<std::string> order;
    // The controller is in this list too, but has no Widget and is passed over.
    for (GameObject* o : e.objects())
      if (o->get<Widget>()) order.push_back(o->name);
    std::vector<std::string> expected = {"Box", "Caption", "Go", "Bar"};
    // Being inactive does not take an object out of the engine's list, so Only_Here is expected
    // although it is switched off.
    if (here) expected.push_back("Only_Here");
    EXPECT_EQ(order, expected);

    // find answers null for a name that is absent, while widget throws, so code that binds by name
    // gets an error that points to the file.
    try {
      ui.widget("Nope");
      ADD_FAILURE() << "found a widget that is not there";
    } catch (const ContentError& err) {
      EXPECT_NE(std::string(err.what()).find("content/screens/t.json"), std::string::npos) << err.what();
    }
  }
}

// Checks require, which looks a widget up in the parsed layout without building anything. It
// returns the node when the name, the kind and, if one is given, the screen all fit.
TEST(ScreenLayout, ABindingTheLayoutLacksIsAnErrorNamingTheWidget) {
  const ScreenLayout l = ScreenLayout::parse(json::parse(kGood), "content/screens/t.json");
  EXPECT_EQ(l.require("Go", Widget::Kind::Button).name, "Go");
  EXPECT_EQ(l.require("Only_Here", Widget::Kind::Button, "Here").name, "Only_Here");
  struct Case {
    const char* name;
    Widget::Kind kind;
    const char* screen;
    const char* says;
  };
  // One row for each way to fail: the name is absent, the widget is of another kind, or its
  // screens list does not hold the screen asked for.
  const Case cases[] = {
      {"Gone", Widget::Kind::Text, "", "no widget named 'Gone'"},
      {"Caption", Widget::Kind::Button, "", "'widgets[0].children[0].kind' (widget 'Caption'): must be a button"},
      {"Only_Here", Widget::Kind::Button, "Elsewhere", "leaves out the screen 'Elsewhere'"},
  };
  for (const Case& c : cases) {
    try {
      l.require(c.name, c.kind, c.screen);
      ADD_FAILURE() << c.name << " passed";
    } catch (const ContentError& e) {
      std::string msg = e.what();
      EXPECT_EQ(msg.rfind("content/screens/t.json: ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
  }
}

TEST(ScreenLayout, LoadingByNameReadsTheContentFolderAndNamesABrokenFile) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folders.
  const auto dir = std::filesystem::temp_directory_path() / ("aura-layout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "screens");
  // The unnamed stream is closed at the end of the statement, so the file is complete before
  // anything loads it.
  std::ofstream(dir / "screens" / "alpha.json") << "// a comment is allowed\n" << kGood;
  std::ofstream(dir / "screens" / "beta.json") << R"({"widgets": [{"kind": "panel", "name": "P", "anchor": "middle",
                                                      "size": [1, 1]}]})";
  // Present to be skipped: the final check lists alpha alone, so files other than layouts must not
  // be read as such.
  std::ofstream(dir / "screens" / "README.md") << "not a layout";
  const auto previous = content_dir();
  set_content_dir(dir);
  const ScreenLayout& a = load_screen_layout("alpha");
  EXPECT_EQ(a.file, "content/screens/alpha.json");
  // Comparing addresses shows that the second call hands back the same object, not an equal copy.
  EXPECT_EQ(&load_screen_layout("alpha"), &a);  // read once
  EXPECT_NE(a.find("Bar"), nullptr);
  std::string msg;
  try {
    check_screen_layouts();
  } catch (const ContentError& e) {
    msg = e.what();
  }
  EXPECT_NE(msg.find("content/screens/beta.json: field 'widgets[0].anchor' (widget 'P'): unknown anchor 'middle'"),
            std::string::npos)
      << msg;
  // Names that hold a path separator are refused like a name without a file, so a layout cannot be
  // loaded from outside the screens folder.
  for (const char* bad : {"", "../alpha", "a/b", "missing"}) {
    try {
      load_screen_layout(bad);
      ADD_FAILURE() << "loaded '" << bad << "'";
    } catch (const ContentError&) {
    }
  }
  // With the broken file gone the same check must pass, and it returns the names it has read.
  std::filesystem::remove(dir / "screens" / "beta.json");
  EXPECT_EQ(check_screen_layouts(), (std::vector<std::string>{"alpha"}));
  // The content folder is shared by the whole program. The checks above are EXPECTs, which carry
  // on after a failure; an ASSERT would return before this line and leave later tests on the
  // temporary folder.
  set_content_dir(previous);
  std::filesystem::remove_all(dir);
}

// Marks are fractions of the bar's width, one at each multiple of the step below the maximum. For
// 100 of 302 they fall near 0.33, 0.66 and 0.99; for 100 of 300 the third would land on 1 and is
// dropped.
TEST(ScreenLayout, BarMarksFallAtEveryStepOfTheMaximumStrictlyInsideTheBar) {
  struct Case {
    float every, max;
    std::vector<float> marks;
  };
  const Case cases[] = {
      {100, 302, {100.f / 302, 200.f / 302, 300.f / 302}},
      {100, 300, {1.f / 3, 2.f / 3}},  // no mark on the end of the bar
      {100, 400, {0.25f, 0.5f, 0.75f}},
      {100, 100, {}},
      {100, 99, {}},
      {100, 0, {}},  // a bar with no maximum yet
      {0, 400, {}},  // a bar without marks
  };
  for (const Case& c : cases) {
    Widget w;
    w.mark_every = c.every;
    // Gives the widget the maximum that marks divides by, and sets the fill in the same call.
    w.show_amount(50, c.max);
    std::vector<float> got = w.marks();
    // Must be fatal: the loop below indexes the expected marks by the size of the result.
    ASSERT_EQ(got.size(), c.marks.size()) << c.every << " of " << c.max;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.marks[i]) << c.max;
    // With a maximum of 0 the fill is 0 instead of a division by zero; 50 of 100 fills half.
    EXPECT_FLOAT_EQ(w.fill_amount, c.max > 0 ? std::min(1.f, 50 / c.max) : 0.f);
  }
}
