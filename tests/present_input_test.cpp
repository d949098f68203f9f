// Input routing: several fingers at once, keys and pad names through the bindings, held buttons,
// and the controls file's validation.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "platform/controls.h"
#include "present/input/input.h"
#include "present/renderer.h"
#include "expect_log.h"

using ac::Vec2;
using ac::present::InputRouter;

namespace {

struct Counter : ac::Component {
  std::map<std::string, int> calls;
  static const ac::OpTable<Counter> operations;
  void on_create() override { register_ops(operations); }
  static void count(Counter& c, const ac::OpArg&, std::string_view op) { ++c.calls[std::string(op)]; }
};
const ac::OpTable<Counter> Counter::operations{"Counter",
                                               {{"player_Attack_Combo", &Counter::count},
                                                {"Player_Start_Defe", &Counter::count},
                                                {"Player_End_Defe", &Counter::count},
                                                {"Open_Play_Game", &Counter::count},
                                                {"Gallery_Next", &Counter::count},
                                                {"ResumeGame", &Counter::count},
                                                {"Back_To_Menu", &Counter::count}}};

// A fight-like screen: the stick lower left (centre (300, 300), radius 150), an attack button
// lower right and a held defence button above it.
struct Screen {
  ac::Engine engine{1};
  Counter* counter = nullptr;
  Screen() {
    ac::GameObject& o = engine.create("Controller");
    counter = &o.add<Counter>();
    ac::make_image(engine, "Joystick", nullptr, {0, 0}, {300, 300}, {300, 300}, "ui/joystick_base");
    ac::make_button(engine,
        {.name = "Attack", .anchor = {1, 0}, .pos = {-200, 200}, .size = {200, 200}, .target = &o,
        .op = "player_Attack_Combo"});
    ac::make_button(engine,
        {.name = "Defe", .anchor = {1, 0}, .pos = {-200, 450}, .size = {150, 150}, .target = &o,
        .op = "Player_Start_Defe"}).release_op =
        "Player_End_Defe";
    engine.step();  // on_create
  }
};

}  // namespace

TEST(Input, OneFingerSteersWhileAnotherPressesButtons) {
  Screen s;
  InputRouter in(ac::default_controls());
  in.finger_down(1, {300, 300}, s.engine);  // thumb on the stick's centre
  in.finger_move(1, {375, 300});             // half way to the right edge
  in.finger_down(2, {1650, 200}, s.engine);  // other thumb on attack
  in.update(s.engine);
  EXPECT_NEAR(s.engine.joystick().horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(s.engine.joystick().vertical(), 0.f, 1e-4);
  EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 1);

  // A third finger holds defence; lifting it is heard, the stick keeps steering meanwhile.
  in.finger_down(3, {1650, 450}, s.engine);
  in.finger_move(1, {300, 600});  // far up: the deflection is clamped to the unit circle
  in.update(s.engine);
  EXPECT_EQ(s.counter->calls["Player_Start_Defe"], 1);
  EXPECT_NEAR(s.engine.joystick().vertical(), 1.f, 1e-4);
  in.finger_up(3, s.engine);
  EXPECT_EQ(s.counter->calls["Player_End_Defe"], 1);
  EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 1) << "a held finger does not press again";

  // The stick finger lifts: the axes return to rest.
  in.finger_up(1, s.engine);
  in.update(s.engine);
  EXPECT_EQ(s.engine.joystick().horizontal(), 0.f);
  EXPECT_EQ(s.engine.joystick().vertical(), 0.f);
}

// Touches arrive from SDL in 0..1 of the window (as a phone's browser sends them, whatever its
// pixel ratio) and land on the widgets under them in a letterboxed window of any shape: the
// stick held by one finger while another taps attack, and a finger on a bar touches nothing.
TEST(Input, SdlFingersLandOnTheirWidgetsInALetterboxedWindow) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1850, 900}, Case{2400, 900}, Case{1200, 900}}) {
    Screen s;
    InputRouter in(ac::default_controls());
    ac::present::Renderer r;
    ASSERT_TRUE(r.open(c.w, c.h, false, true));
    auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 ref) {
      ac::present::Px px = r.to_px(ref);
      SDL_Event e{};
      e.type = type;
      e.tfinger.fingerId = id;
      e.tfinger.x = px.x / float(c.w);
      e.tfinger.y = px.y / float(c.h);
      in.handle(e, s.engine, r);
    };
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    finger(SDL_FINGERDOWN, 1, {300, 300});
    finger(SDL_FINGERMOTION, 1, {375, 300});
    finger(SDL_FINGERDOWN, 2, {1650, 200});
    finger(SDL_FINGERUP, 2, {1650, 200});
    finger(SDL_FINGERDOWN, 2, {1650, 200});
    finger(SDL_FINGERUP, 2, {1650, 200});
    in.update(s.engine);
    EXPECT_NEAR(s.engine.joystick().horizontal(), 0.5f, 0.01f) << what;
    EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 2) << what << ": one press per tap";
    finger(SDL_FINGERUP, 1, {375, 300});
    in.update(s.engine);
    EXPECT_EQ(s.engine.joystick().horizontal(), 0.f) << what;

    SDL_Rect bars[2];
    if (r.bars(bars) == 2) {
      // A finger on a bar is outside the game: it presses nothing.
      SDL_Event e{};
      e.type = SDL_FINGERDOWN;
      e.tfinger.fingerId = 3;
      e.tfinger.x = (float(bars[1].x) + float(bars[1].w) / 2) / float(c.w);
      e.tfinger.y = (float(bars[1].y) + float(bars[1].h) / 2) / float(c.h);
      in.handle(e, s.engine, r);
      EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 2) << what;
    }
  }
  SDL_Quit();
}

TEST(Input, FingersOffTargetsAndHiddenButtonsDoNothing) {
  Screen s;
  InputRouter in(ac::default_controls());
  in.finger_down(1, {925, 600}, s.engine);  // empty middle of the screen
  in.finger_move(1, {1200, 600});
  in.update(s.engine);
  EXPECT_EQ(s.engine.joystick().horizontal(), 0.f) << "a finger that started off the stick does not steer";
  s.engine.find("Attack")->set_active(false);
  in.finger_down(2, {1650, 200}, s.engine);
  EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 0);
}

// A panel swallows the taps and the wheel within its rectangle, whatever lies under it (a button,
// a gap between its own buttons, the stick); what it holds still answers. A modal cover swallows
// them everywhere, and the keys too.
TEST(Input, PanelsAndModalCoversStopWhatLiesUnderThem) {
  Screen s;
  ac::GameObject& ctl = *s.engine.find("Controller");
  // Under the panel: a page button in the middle; beside it, a way back at the top left.
  ac::make_button(s.engine, {.name = "Page", .pos = {0, 0}, .size = {200, 100}, .target = &ctl, .op = "Gallery_Next"});
  ac::make_button(s.engine,
      {.name = "Back", .anchor = {0, 1}, .pos = {100, -60}, .size = {150, 80}, .target = &ctl, .op = "Back_To_Menu"});
  // The panel covers the middle and the stick; it holds one button, away from the page button.
  ac::Widget& panel = ac::make_panel(s.engine, "Panel", nullptr, {0.5f, 0.5f}, {-200, 0}, {1300, 700});
  panel.blocking = ac::Widget::Blocking::Panel;
  ac::make_button(s.engine,
      {.name = "Close", .parent = &panel.object(), .anchor = {1, 1}, .pos = {-60, -60}, .size = {80, 80},
       .target = &ctl, .op = "ResumeGame"});
  s.engine.step();
  auto& calls = s.counter->calls;
  InputRouter in(ac::default_controls());
  const ac::Controls& c = in.controls();

  in.finger_down(1, {925, 450}, s.engine);  // on the page button, under the panel
  in.finger_down(2, {300, 300}, s.engine);  // on the stick, under the panel
  in.finger_move(2, {400, 300});
  in.update(s.engine);
  EXPECT_EQ(calls["Gallery_Next"], 0);
  EXPECT_EQ(s.engine.joystick().horizontal(), 0.f);
  in.wheel(-1, {925, 450}, s.engine);
  EXPECT_EQ(calls["Gallery_Next"], 0) << "the wheel over the panel turns no page under it";
  ac::Widget::Rect close = s.engine.find("Close")->get<ac::Widget>()->screen_rect();
  in.finger_down(3, {close.x + close.w / 2, close.y + close.h / 2}, s.engine);
  EXPECT_EQ(calls["ResumeGame"], 1) << "the panel's own button answers";
  in.finger_down(4, {175, 840}, s.engine);  // outside the panel
  EXPECT_EQ(calls["Back_To_Menu"], 1);
  in.wheel(-1, {1800, 100}, s.engine);  // the pointer beside the panel
  EXPECT_EQ(calls["Gallery_Next"], 1);
  in.actions_down(c.actions_of_key("J"), s.engine);  // a panel does not stop the keys
  EXPECT_EQ(calls["player_Attack_Combo"], 1);
  for (int f : {1, 2, 3, 4}) in.finger_up(f, s.engine);

  // A modal cover over everything: taps anywhere, the wheel and the keys reach nothing under
  // it, and the way back does not leave the screen past it. Its own button still answers.
  ac::Widget& cover = ac::make_panel(s.engine, "Cover", nullptr, {0, 0}, {100, 100}, {10, 10});
  cover.blocking = ac::Widget::Blocking::Modal;
  ac::make_button(s.engine,
      {.name = "Cover_Button", .parent = &cover.object(), .anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {100, 100},
       .target = &ctl, .op = "Open_Play_Game"});
  s.engine.step();
  in.finger_down(5, {175, 840}, s.engine);
  in.finger_down(6, {1650, 200}, s.engine);
  in.wheel(-1, {1800, 100}, s.engine);
  in.actions_down(c.actions_of_key("J"), s.engine);
  in.actions_down(c.actions_of_key("Escape"), s.engine);
  EXPECT_EQ(calls["Back_To_Menu"], 1);
  EXPECT_EQ(calls["player_Attack_Combo"], 1);
  EXPECT_EQ(calls["Gallery_Next"], 1);
  EXPECT_EQ(s.engine.screen_name(), "") << "no way back past a modal cover";
  in.finger_down(7, {100, 100}, s.engine);
  in.actions_down(c.actions_of_pad("a"), s.engine);
  EXPECT_EQ(calls["Open_Play_Game"], 2) << "the cover's own button answers taps and keys";

  // Hidden, neither stops anything.
  cover.object().set_active(false);
  panel.object().set_active(false);
  in.finger_down(8, {925, 450}, s.engine);
  EXPECT_EQ(calls["Gallery_Next"], 2);
}

TEST(Input, KeysMoveAndPressTheirBoundButtons) {
  Screen s;
  InputRouter in(ac::default_controls());
  const ac::Controls& c = in.controls();
  in.actions_down(c.actions_of_key("D"), s.engine);
  in.actions_down(c.actions_of_key("Up"), s.engine);
  in.update(s.engine);
  // Diagonal keys give a unit-length push, not a faster one.
  EXPECT_NEAR(s.engine.joystick().horizontal(), 0.7071f, 1e-3);
  EXPECT_NEAR(s.engine.joystick().vertical(), 0.7071f, 1e-3);
  in.actions_up(c.actions_of_key("D"), s.engine);
  in.actions_up(c.actions_of_key("Up"), s.engine);
  in.update(s.engine);
  EXPECT_EQ(s.engine.joystick().horizontal(), 0.f);

  in.actions_down(c.actions_of_key("J"), s.engine);
  EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 1);
  in.actions_down(c.actions_of_key("L"), s.engine);
  in.actions_up(c.actions_of_key("L"), s.engine);
  EXPECT_EQ(s.counter->calls["Player_Start_Defe"], 1);
  EXPECT_EQ(s.counter->calls["Player_End_Defe"], 1);
}

TEST(Input, OnePadButtonServesTheActionWhoseButtonIsOnScreen) {
  InputRouter in(ac::default_controls());
  auto a = in.controls().actions_of_pad("a");
  ASSERT_EQ(a, (std::vector<std::string>{"attack", "confirm"}));
  {
    Screen fight;
    in.actions_down(a, fight.engine);
    EXPECT_EQ(fight.counter->calls["player_Attack_Combo"], 1);
  }
  ac::Engine menu(1);
  ac::GameObject& o = menu.create("Menu");
  auto& counter = o.add<Counter>();
  ac::make_button(menu,
      {.name = "Training", .anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {300, 100}, .target = &o,
      .op = "Open_Play_Game"});
  menu.step();
  in.actions_down(a, menu);
  EXPECT_EQ(counter.calls["Open_Play_Game"], 1);
  EXPECT_EQ(counter.calls["player_Attack_Combo"], 0);
  EXPECT_EQ(in.controls().actions_of_pad("lefttrigger"), (std::vector<std::string>{"awakening"}));
}

namespace {
std::string parse_error(const std::string& text) {
  try {
    ac::parse_controls(nlohmann::json::parse(text), "controls.json");
  } catch (const ac::ContentError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(Controls, BadFieldsNameTheFileAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"keys": {"attack": ["NoSuchKey"]}})", "controls.json: field 'keys.attack[0]' names no key 'NoSuchKey'"},
      {R"({"keys": {"jump": ["J"]}})", "controls.json: field 'keys.jump' is not an action"},
      {R"({"keys": {"attack": "J"}})", "controls.json: field 'keys.attack' must be a list of names"},
      {R"({"pad": {"dash": ["q"]}})", "controls.json: field 'pad.dash[0]' names no pad button 'q'"},
      {R"({"keys": {"dash": [3]}})", "controls.json: field 'keys.dash[0]' must be a name"},
      {R"({"pad_dead_zone": 1.5})", "controls.json: field 'pad_dead_zone'"},
      {R"([1, 2])", "controls.json: the file must hold an object"},
  };
  for (auto& [text, message] : cases) {
    std::string e = parse_error(text);
    EXPECT_NE(e.find(message), std::string::npos) << text << " gave: " << e;
  }
}

// The simulator checks controls files without the window library, from tables of the names the
// library takes: the tables must agree with the library, name for name.
TEST(Controls, TheKeyAndPadNameTablesAgreeWithTheWindowLibrary) {
  std::vector<std::string> names;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
    if (const char* n = SDL_GetScancodeName(SDL_Scancode(sc)); n && *n) names.push_back(n);
  for (std::string_view n : ac::multi_character_key_names()) {
    names.emplace_back(n);
    std::string lower(n);
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    names.push_back(lower);
  }
  for (const char* odd : {"", "J", "j", "1", ";", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3", "\xe2\x82",
                          "\x80x", "NoSuchKey", "Keypad", "Return2", "Left  Shift", "Space "})
    names.push_back(odd);
  for (const std::string& n : names)
    EXPECT_EQ(ac::is_key_name(n), SDL_GetKeyFromName(n.c_str()) != SDLK_UNKNOWN) << "'" << n << "'";

  std::vector<std::string> pads = {"", "q", "A", "DPUP", "trigger", "leftx", "lefttrigger", "RightTrigger"};
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    pads.push_back(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)));
  for (const std::string& n : pads) {
    const bool sdl = SDL_GameControllerGetButtonFromString(n.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    const bool trigger = SDL_GameControllerGetAxisFromString(n.c_str()) == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                         SDL_GameControllerGetAxisFromString(n.c_str()) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    EXPECT_EQ(ac::is_pad_button_name(n), sdl || trigger) << "'" << n << "'";
  }
}

TEST(Controls, TheShippedFileLoadsAndCanRebindAKey) {
  const ac::test::ExpectLog warned("not valid JSON");
  std::string error;
  auto shipped = ac::load_controls(ac::content_dir() / "settings" / "controls.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(shipped.actions_of_key("J"), std::vector<std::string>{"attack"});
  EXPECT_EQ(shipped.actions_of_key("Escape"), std::vector<std::string>{"back"});

  // A section given replaces that section; the others keep their defaults.
  auto c = ac::parse_controls(nlohmann::json::parse(R"({"keys": {"attack": ["Space"]}})"), "x.json");
  EXPECT_EQ(c.actions_of_key("Space"), std::vector<std::string>{"attack"});
  EXPECT_TRUE(c.actions_of_key("J").empty());
  EXPECT_EQ(c.actions_of_pad("b"), std::vector<std::string>{"dash"});

  // A broken file falls back to the defaults and says why; the file is left as it was.
  auto path = std::filesystem::temp_directory_path() / "aura_bad_controls.json";
  std::ofstream(path) << "{ not json";
  auto d = ac::load_controls(path, &error);
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
  EXPECT_EQ(d.actions_of_key("K"), std::vector<std::string>{"dash"});
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
  std::filesystem::remove(path);
}

// A file of binary bytes is reported with a short escaped excerpt, never with its raw bytes.
TEST(Controls, ABinaryFileIsQuotedEscapedAndShort) {
  const ac::test::ExpectLog warned("not valid JSON");
  auto path = std::filesystem::temp_directory_path() / "aura_binary_controls.json";
  std::string bytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(4000, '\xff');
  std::ofstream(path, std::ios::binary) << bytes;
  std::string error;
  auto c = ac::load_controls(path, &error);
  std::filesystem::remove(path);
  EXPECT_EQ(c.actions_of_key("K"), std::vector<std::string>{"dash"}) << "the defaults serve";
  EXPECT_NE(error.find("aura_binary_controls.json: not valid JSON"), std::string::npos) << error;
  EXPECT_NE(error.find("near '\\x89PNG\\x0d\\x0a\\x1a"), std::string::npos) << error;
  EXPECT_LT(error.size(), 400u);
  for (char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "a raw byte " << int(static_cast<unsigned char>(ch));
}

TEST(Controls, ExcerptsKeepTextAndEscapeTheRest) {
  using ac::printable_excerpt;
  EXPECT_EQ(printable_excerpt("keys.attack", 100), "keys.attack");
  EXPECT_EQ(printable_excerpt("tab\there\x01", 100), "tab\\x09here\\x01");
  EXPECT_EQ(printable_excerpt("caf\xc3\xa9 \xc3", 100), "caf\xc3\xa9 \\xc3") << "whole UTF-8 stays, a cut one does not";
  EXPECT_EQ(printable_excerpt("abcdef", 3), "abc...");
  std::string once = printable_excerpt("\x89\x00x", 100);
  EXPECT_EQ(printable_excerpt(once, 100), once);
}

namespace {
struct Leaver : ac::Component {
  static const ac::OpTable<Leaver> operations;
  void on_create() override { register_ops(operations); }
};
const ac::OpTable<Leaver> Leaver::operations{
    "Leaver", {{"Leave_Screen", [](Leaver& l, const ac::OpArg&) { l.engine().load_screen("Input_Test_B"); }}}};
}  // namespace

// Input arrives between frames, so a button that changes screen destroys itself (and every
// widget) during the press: the router must not touch it afterwards, and the next finger
// finds the new screen's buttons.
TEST(Input, APressThatChangesTheScreenIsSafe) {
  ac::Screens::add("Input_Test_A", [](ac::Engine& e) {
    ac::GameObject& o = e.create("A");
    o.add<Leaver>();
    ac::make_button(e,
        {.name = "Leave", .anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {300, 100}, .target = &o,
        .op = "Leave_Screen"});
  });
  ac::Screens::add("Input_Test_B", [](ac::Engine& e) {
    ac::GameObject& o = e.create("B");
    o.add<Counter>();
    ac::make_button(e,
        {.name = "Attack", .anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {300, 100}, .target = &o,
        .op = "player_Attack_Combo"});
  });
  ac::Engine engine(1);
  engine.load_screen("Input_Test_A");
  engine.step();
  InputRouter in(ac::default_controls());
  in.finger_down(1, {925, 450}, engine);
  EXPECT_EQ(engine.screen_name(), "Input_Test_B");
  in.finger_up(1, engine);
  in.update(engine);
  engine.step();
  in.finger_down(2, {925, 450}, engine);
  EXPECT_EQ(engine.find("B")->get<Counter>()->calls["player_Attack_Combo"], 1);
  EXPECT_EQ(in.seen().pressed_ops, (std::vector<std::string>{"Leave_Screen", "player_Attack_Combo"}));
}

// A game pad for real through SDL: a virtual controller's left stick steers, its A button
// attacks and its right trigger (an axis) works as the skill-3 button.
TEST(Input, AVirtualPadSteersAndPressesThroughSdl) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));

  struct Skill : ac::Component {
    int presses = 0;
    void on_create() override {
      object().set_op("Player_Skill_3", [this](const ac::OpArg&) { ++presses; });
    }
  };
  Screen s;
  auto& skill = s.engine.find("Controller")->add<Skill>();
  ac::make_button(s.engine,
      {.name = "Skill_3", .anchor = {1, 0}, .pos = {-500, 200}, .size = {120, 120}, .target = &skill.object(),
      .op = "Player_Skill_3"});
  s.engine.step();
  InputRouter in(ac::default_controls());
  ac::present::Renderer no_window;
  auto pump = [&] {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.handle(e, s.engine, no_window);
    in.update(s.engine);
  };
  pump();  // the pad arrives and is opened

  SDL_Joystick* js = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(js, nullptr);
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, 0);
  pump();
  EXPECT_NEAR(s.engine.joystick().horizontal(), 1.f, 1e-3);
  // Inside the dead zone the stick rests.
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 3000);
  pump();
  EXPECT_EQ(s.engine.joystick().horizontal(), 0.f);

  SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 0);
  pump();
  EXPECT_EQ(s.counter->calls["player_Attack_Combo"], 1);

  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);  // still held
  pump();
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  pump();
  EXPECT_EQ(skill.presses, 1);

  SDL_JoystickDetachVirtual(index);
  pump();
  SDL_Quit();
}
