// The menu's hub: the menu start in its order, the navigation between the panels (which panel,
// backgrounds, hero model state, resource-bar slots and fragment counters each opening leaves),
// the back control, the ways out to the mode screens and training and back, quitting only where
// the program can end itself, and the menu model of the chosen hero in its saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <numeric>
#include <string>
#include <vector>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "economy/menu_hub.h"
#include "game/boot.h"
#include "menu/upgrades_shop.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/quit.h"
#include "platform/render.h"
#include "platform/screen_scaffold.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "expect_log.h"

namespace {

// What a panel's operation saw when the hub called it.
struct Call {
  std::string op;
  int arg = 0;
  int32_t wallet_gold = 0;
  int model_state = -1;
  float time_scale = 0;
  double time = 0;
  std::string day_start;  // LOGIN_GAME_TIME as saved
};
std::vector<Call> g_calls;

// Stands in for every panel operation the hub calls by name, and records each call. Its shop
// start changes the saved gold and the time scale, so the test sees what the menu start does
// after it.
class Recorder : public ac::Component {
 public:
  static const ac::OpTable<Recorder> operations;
  void on_create() override { register_ops(operations); }
  static void note(Recorder& r, const ac::OpArg& a, std::string_view op) {
    ac::Engine& e = r.engine();
    economy::MenuHub* hub = economy::menu_hub(e);
    g_calls.push_back({std::string(op), a.i, hub->wallet().gold, hub->model_state(), e.time_scale, e.time(),
                       ac::store().GetString(save_keys::LOGIN_GAME_TIME)});
    if (op == "Start_Shop_Code") {
      ac::store().SetInt(save_keys::TOTAL_VANG, 12345);
      e.time_scale = 0.5f;
    }
  }
};
const ac::OpTable<Recorder> Recorder::operations{
    "Recorder",
    {{"Start_Shop_Code", &Recorder::note}, {"Load_Hero", &Recorder::note}, {"Load_Video_Ads_Menu", &Recorder::note},
     {"Place_Menu_Model", &Recorder::note}, {"Open_Gem", &Recorder::note}, {"Open_Maket", &Recorder::note},
     {"Check_Notice_Shop", &Recorder::note}, {"Check_All_Quest", &Recorder::note}, {"choose_Fusion", &Recorder::note},
     {"Add_Level_Wish", &Recorder::note}, {"Check_Summon", &Recorder::note}}};

std::vector<std::string> ops_called(bool with_placing = false) {
  std::vector<std::string> out;
  for (const Call& c : g_calls)
    if (with_placing || c.op != "Place_Menu_Model") out.push_back(c.arg ? c.op + ":" + std::to_string(c.arg) : c.op);
  return out;
}

class MenuHub : public ::testing::Test {
 protected:
  void SetUp() override {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    g_calls.clear();
  }
  void TearDown() override {
    game::register_menu_panels();
    ac::quit_requested() = false;
    ac::quit_offered() = true;
  }
  // The menu, with the recorder answering the panels' operations (built with the play panel,
  // after every other panel, so its answers are the ones the hub reaches).
  void open_recorded() {
    economy::add_menu_panel({.canvas = "play_Game_Canvas",
                             .layout = "menu_play",
                             .build = [](ac::ScreenBuild& s, const ac::LayoutWidgets&) { s.root.add<Recorder>(); }});
    open();
    // The menu's video is built over the panels, after the recorder, and answers its load;
    // the recorder takes that back (the hub calls it by name when it is due).
    ac::GameObject* controller = e->find_with_tag("Menu_Controller");
    Recorder* recorder = controller->get<Recorder>();
    controller->set_op("Load_Video_Ads_Menu",
                       [recorder](const ac::OpArg& a) { Recorder::note(*recorder, a, "Load_Video_Ads_Menu"); });
  }
  void open() {
    e = std::make_unique<ac::Engine>(3);
    e->load_screen("Menu_Game");
    hub = e->find_with_tag("Menu_Controller")->get<menu::Upgrades_Shop>();
    ASSERT_NE(hub, nullptr);
  }
  ac::Widget* widget(const std::string& name) const { return hub->ui.find(name); }
  bool shown(const std::string& name) const {
    ac::Widget* w = widget(name);
    return w && w->object().active_self();
  }

  std::unique_ptr<ac::Engine> e;
  menu::Upgrades_Shop* hub = nullptr;
};

TEST_F(MenuHub, AFreshSaveOpensOnTheMainScreenWithItsTotalsInTheBar) {
  open();
  EXPECT_TRUE(shown("menu_Canvas"));
  EXPECT_FALSE(shown("end_All_Canvas_Object"));
  EXPECT_EQ(hub->wallet(), (economy::Wallet{10000, 100, 0, 1}));
  EXPECT_EQ(widget("Resource_Text_0")->text, "10k");
  EXPECT_EQ(widget("Resource_Text_1")->text, "100");
  EXPECT_EQ(widget("Resource_Text_2")->text, "0");
  EXPECT_EQ(widget("Resource_Text_3")->text, "1");
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(shown("Resource_Slot_" + std::to_string(slot)), slot < 3) << slot;
  EXPECT_EQ(hub->model_state(), economy::model_state::kMainMenu);
  for (int b = 0; b < menu::Upgrades_Shop::kBackgroundCount; ++b)
    EXPECT_EQ(hub->backgrounds[size_t(b)]->active_self(), b == 0) << b;
  EXPECT_EQ(e->target_frame_rate, 60);
  EXPECT_EQ(economy::menu_hub(*e), hub);
}

TEST_F(MenuHub, TheMenuStartsInItsOrder) {
  open_recorded();
  // The shop starts after the first-run values and the daily check (the day start is saved),
  // before the totals are read; then time runs at 1, the totals are read (what the shop start
  // saved included), the model stands at the main menu and the fight hero is shown.
  ASSERT_EQ(ops_called(), (std::vector<std::string>{"Start_Shop_Code", "Load_Hero"}));
  const Call& shop = g_calls.front();
  EXPECT_EQ(shop.wallet_gold, 0) << "the totals are read after the shop starts";
  EXPECT_NE(shop.day_start, "");
  EXPECT_NE(shop.day_start, "0") << "the daily check ran before the shop started";
  const Call& hero = g_calls.back();
  EXPECT_EQ(hero.wallet_gold, 12345);
  EXPECT_EQ(hero.model_state, economy::model_state::kMainMenu);
  EXPECT_FLOAT_EQ(hero.time_scale, 1.f);
  EXPECT_EQ(widget("Resource_Text_0")->text, "12.3k");

  // The video loads one second in, once.
  g_calls.clear();
  e->run_frames(59);
  EXPECT_TRUE(ops_called().empty());
  e->run_frames(3);
  ASSERT_EQ(ops_called(), std::vector<std::string>{"Load_Video_Ads_Menu"});
  EXPECT_GE(g_calls.front().time, 1.0 - 1e-6);
  e->run_frames(120);
  EXPECT_EQ(ops_called().size(), 1u);
}

// What the menu shows: the open canvases (of those built), the backgrounds, the model state,
// the resource-bar slots, the back control and the fragment counters (of the panels built).
struct Look {
  std::vector<std::string> canvases;
  std::array<bool, 6> backgrounds{};
  int model = -1;
  std::array<bool, 4> slots{};
  bool back = false;
  std::map<std::string, bool> counters;
  bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Look& l) {
  o << "canvases";
  for (auto& c : l.canvases) o << " " << c;
  o << "; backgrounds";
  for (size_t b = 0; b < l.backgrounds.size(); ++b)
    if (l.backgrounds[b]) o << " " << b;
  o << "; model " << l.model << "; slots";
  for (size_t s = 0; s < l.slots.size(); ++s)
    if (l.slots[s]) o << " " << s;
  o << "; back " << l.back << "; counters";
  for (auto& [n, on] : l.counters) o << " " << n << "=" << on;
  return o;
}

constexpr const char* kCounters[] = {"Fragment_Counter", "Fusion_ManhHero_0", "Fusion_ManhHero_1", "Fusion_ManhHero_2"};

// One opening: its panel, and what it changes (unset: left as it was).
struct Opening {
  const char* op;
  const char* canvas;
  std::optional<int> model;
  std::optional<int> only_background;
  std::vector<int> hidden_backgrounds;
  std::optional<int> slots;  // slots 0 to n-1 shown
  std::optional<bool> fragment_counter;
  std::optional<bool> fusion_counters;
  std::vector<std::string> calls;  // the panels' operations it calls
};

const Opening kOpenings[] = {
    {"Open_Heroes_Upgrades_Awaken", "Heroes_Canvas", 2, 1, {}, {}, true, {}, {"Load_Hero"}},
    {"Open_Fusion_Heroes", "Fusion_Canvas", 0, 2, {}, 1, false, true, {"choose_Fusion"}},
    {"Open_Wish", "Wish_Canvas", 0, 4, {}, {}, {}, {}, {"Add_Level_Wish"}},
    {"Open_Summon", "Summon_Canvas", 0, {}, {}, 4, {}, {}, {"Check_Summon"}},
    {"Open_Shop_Game", "shop_Canvas", {}, {}, {}, {}, {}, {}, {"Open_Gem", "Check_Notice_Shop"}},
    {"Open_Maket_Canvas", "shop_Canvas", {}, {}, {}, {}, {}, {}, {"Open_Maket", "Check_Notice_Shop"}},
    {"Open_Spin_Canvas", "spin_Canvas", {}, {}, {}, {}, {}, {}, {}},
    {"Open_Quest_Canvas", "Quest_Canvas", {}, {}, {}, {}, {}, {}, {"Check_All_Quest"}},
    {"Open_Play_Game", "play_Game_Canvas", {}, {}, {0, 1, 2, 3, 5}, {}, {}, {}, {}},
    {"Open_Setting", "Setting_Canvas", {}, {}, {}, {}, {}, {}, {}},
};

TEST_F(MenuHub, EachOpeningShowsItsPanelAloneAndChangesWhatItsRowSays) {
  open_recorded();
  auto look = [&] {
    Look l;
    for (const char* c : menu::kMenuCanvases)
      if (shown(c)) l.canvases.push_back(c);
    for (size_t b = 0; b < l.backgrounds.size(); ++b) l.backgrounds[b] = hub->backgrounds[b]->active_self();
    l.model = hub->model_state();
    for (size_t s = 0; s < l.slots.size(); ++s) l.slots[s] = shown("Resource_Slot_" + std::to_string(s));
    l.back = shown("end_All_Canvas_Object");
    for (const char* c : kCounters)
      if (widget(c)) l.counters[c] = shown(c);
    return l;
  };
  const Look main = look();
  ASSERT_EQ(main.canvases, std::vector<std::string>{"menu_Canvas"});
  ASSERT_FALSE(main.back);
  auto cues = [&] { return e->audio().count_of("menu_1"); };

  // Each opening from the main menu, and again from the hero screen, where "unchanged" shows.
  for (bool from_hero_screen : {false, true})
    for (const Opening& o : kOpenings) {
      SCOPED_TRACE(std::string(o.op) + (from_hero_screen ? " from the hero screen" : " from the main menu"));
      if (from_hero_screen) hub->Open_Heroes_Upgrades_Awaken();
      Look want = look();
      want.canvases.clear();
      if (widget(o.canvas)) want.canvases.push_back(o.canvas);
      want.back = true;
      if (o.model) want.model = *o.model;
      if (o.only_background)
        for (size_t b = 0; b < want.backgrounds.size(); ++b) want.backgrounds[b] = int(b) == *o.only_background;
      for (int b : o.hidden_backgrounds) want.backgrounds[size_t(b)] = false;
      if (o.slots)
        for (size_t s = 0; s < want.slots.size(); ++s) want.slots[s] = int(s) < *o.slots;
      if (o.fragment_counter && want.counters.count("Fragment_Counter")) want.counters["Fragment_Counter"] = *o.fragment_counter;
      for (int k = 0; k < 3 && o.fusion_counters; ++k)
        if (auto it = want.counters.find("Fusion_ManhHero_" + std::to_string(k)); it != want.counters.end())
          it->second = *o.fusion_counters;

      g_calls.clear();
      const size_t cues_before = cues();
      hub->object().call(o.op);
      EXPECT_EQ(look(), want);
      EXPECT_EQ(ops_called(), o.calls);
      EXPECT_EQ(cues(), cues_before + 1) << "cue 1 plays";
      if (o.model == economy::model_state::kParked) {
        auto placed = std::find_if(g_calls.begin(), g_calls.end(), [](const Call& c) { return c.op == "Place_Menu_Model"; });
        ASSERT_NE(placed, g_calls.end()) << "the model is put out of sight";
        EXPECT_EQ(placed->model_state, economy::model_state::kParked);
      }

      // The back control returns to the main menu as it was at the start.
      const int was = hub->model_state();
      g_calls.clear();
      ASSERT_TRUE(ac::press_button(*e, "End_All_Canvas"));
      Look back = main;
      for (auto& [name, on] : back.counters) on = false;
      EXPECT_EQ(look(), back);
      std::vector<std::string> calls{"Check_All_Quest"};
      if (was == economy::model_state::kHeroScreen) calls.push_back("Load_Hero");
      EXPECT_EQ(ops_called(), calls);
      if (was == economy::model_state::kParked) {
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back().op, "Place_Menu_Model") << "the parked model comes back to the main menu's place";
        EXPECT_EQ(g_calls.back().model_state, economy::model_state::kMainMenu);
      }
    }
}

// Each way out of the menu loads its screen with its carry-over fields, and that screen's own
// back control returns to the menu.
TEST_F(MenuHub, EachModeScreenIsReachedAndItsBackControlReturnsToTheMenu) {
  struct Way {
    std::vector<const char*> presses;  // on the menu
    const char* screen;
    std::vector<const char*> back;  // on that screen
  };
  const Way ways[] = {
      {{"On_Go_Story_Mode"}, "Level_Story_Mode", {"Back_To_Menu"}},
      {{"Open_Play_Game", "On_Go_Story_Mode"}, "Level_Story_Mode", {"Back_To_Menu"}},
      {{"On_Go_Challenge_Mode"}, "Challenge_Mode", {"Back_To_Menu"}},
      {{"Open_Play_Game", "On_Go_Challenge_Mode"}, "Challenge_Mode", {"Back_To_Menu"}},
      {{"On_Go_3Vs3_Mode"}, "3Vs3_Mode", {"Back_To_Menu"}},
      {{"Open_Play_Game", "On_Go_3Vs3_Mode"}, "3Vs3_Mode", {"Back_To_Menu"}},
      {{"Open_Play_Game", "Training_Heroes"}, "Play", {"PauseGame", "ReturnHome"}},
  };
  open();
  for (const Way& w : ways) {
    SCOPED_TRACE(w.screen);
    ASSERT_EQ(e->screen_name(), "Menu_Game");
    Chalenger_Controller::challenge_Boss_Mode_Choose = 4;
    Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 2;
    Static_SinTon::game_Mode_Choose = game_mode::kStory;
    for (const char* op : w.presses) ASSERT_TRUE(ac::press_button(*e, op)) << op;
    ASSERT_EQ(e->screen_name(), w.screen);
    if (std::string(w.screen) == "Challenge_Mode") {
      EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 0);
    }
    if (std::string(w.screen) == "3Vs3_Mode") {
      EXPECT_EQ(Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet, 0);
    }
    if (std::string(w.screen) == "Play") {
      EXPECT_EQ(Static_SinTon::game_Mode_Choose, game_mode::kTraining);
      e->run_frames(400);  // the countdown
    }
    for (const char* op : w.back) ASSERT_TRUE(ac::press_button(*e, op)) << op;
    EXPECT_EQ(e->screen_name(), "Menu_Game");
  }
}

TEST_F(MenuHub, TrainingDrawsEachOpponentZeroToNine) {
  open();
  std::array<int, 10> seen{};
  // Every press within one frame: the screen it asks for loads at the frame's end, so the menu
  // (and the hub) live through all of them.
  hub->object().set_op("Draw_Training", [&](const ac::OpArg&) {
    Static_SinTon::boss_Choose = -1;
    hub->Training_Heroes();
    ASSERT_GE(Static_SinTon::boss_Choose, 0);
    ASSERT_LE(Static_SinTon::boss_Choose, 9);
    ++seen[size_t(Static_SinTon::boss_Choose)];
    EXPECT_EQ(Static_SinTon::game_Mode_Choose, game_mode::kTraining);
  });
  for (int i = 0; i < 300; ++i) e->invoke(hub->object(), "Draw_Training", 0);
  e->step();
  EXPECT_EQ(std::accumulate(seen.begin(), seen.end(), 0), 300);
  EXPECT_EQ(e->screen_name(), "Play");
  for (int n : seen) EXPECT_GT(n, 10) << "every opponent comes up";
}

TEST_F(MenuHub, MenuCuesOneToSixPlayTheirClipAndOthersNothing) {
  open();
  e->audio().clear_history();
  for (int cue : {0, 1, 3, 6, 7, -1}) hub->Set_Audio_Sounds(cue);
  std::vector<std::string> clips;
  for (const ac::PlayRequest& r : e->audio().history()) clips.push_back(r.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"menu_1", "menu_3", "menu_6"}));
}

TEST_F(MenuHub, AmountsAndTheAffordabilityColour) {
  ac::Engine engine{1};
  ac::Widget& text = ac::make_text(engine, "Amount", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 40}, "old");
  struct Case {
    const char* prefix;
    int32_t value;
    const char* shown;
  };
  for (const Case& c : {Case{"", 9999, "9999"}, Case{"", 10000, "10k"}, Case{"+", 12345, "+12.3k"},
                        Case{"", 2500000, "2.5m"}, Case{"", -5, "2.5m"}}) {
    economy::RenDer_Text(c.prefix, text, c.value);
    EXPECT_EQ(text.text, c.shown) << c.value;
  }
  const ac::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
  economy::Render_Color_Unlock_Text(text, 2250, 2250);
  EXPECT_EQ(text.color, white);
  economy::Render_Color_Unlock_Text(text, 2249, 2250);
  EXPECT_EQ(text.color, red);
  economy::Render_Color_Unlock_Text(text, int64_t(1) << 40, 2250);
  EXPECT_EQ(text.color, white);
}

TEST_F(MenuHub, APanelAddedAgainReplacesTheFirst) {
  const size_t count = economy::menu_panels().size();
  int built = 0;
  economy::add_menu_panel({.canvas = "play_Game_Canvas",
                           .layout = "menu_play",
                           .build = [&](ac::ScreenBuild&, const ac::LayoutWidgets& ui) {
                             ++built;
                             EXPECT_NE(ui.find("Button_Play_Training"), nullptr);
                           }});
  EXPECT_EQ(economy::menu_panels().size(), count);
  open();
  EXPECT_EQ(built, 1);
  EXPECT_NE(widget("play_Game_Canvas"), nullptr);
}

struct StandIn {
  int chosen;        // SOLO_PLAYER_CHOOSE as saved
  int hero;          // the hero whose level is saved (1..13)
  int level;         // its NV_<n>_SHAIYAN_LEVEL
  const char* look;  // what the menu shows
  bool greyed;
};

TEST_F(MenuHub, TheChosenHeroStandsInItsSavedFormWithinItsContent) {
  // The menu's first-run set-up puts the damaged values right before the menu reads them.
  const ac::test::ExpectLog repaired("The save's ");
  const StandIn cases[] = {
      {0, 1, 1, "hero/1/1", false},
      {0, 1, 7, "hero/1/7", false},
      {6, 7, 4, "hero/7/4", false},   // hero 7 has four forms
      {6, 7, 99, "hero/7/4", false},  // a damaged level: the top form, not a look that does not exist
      {12, 13, 7, "hero/13/6", false},
      {4, 5, 0, "hero/5/0", true},    // not owned yet: its locked look, greyed
      {4, 5, -3, "hero/5/0", true},
      {99, 13, 2, "hero/13/2", false},  // a damaged choice: the last hero
      {-5, 1, 3, "hero/1/3", false},
  };
  for (const StandIn& c : cases) {
    SCOPED_TRACE(std::string(c.look) + " from choice " + std::to_string(c.chosen) + ", level " + std::to_string(c.level));
    ac::install_store(ac::Store::in_memory());
    game::boot();
    ac::store().SetInt(save_keys::SOLO_PLAYER_CHOOSE, c.chosen);
    ac::store().SetInt(save_keys::nv_key(c.hero, save_keys::SHAIYAN_LEVEL), c.level);
    open();
    ac::GameObject* hero = e->find("Menu_Model");
    ASSERT_NE(hero, nullptr);
    auto* look = hero->get<ac::CharacterLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->look, c.look);
    EXPECT_EQ(look->greyed, c.greyed);
    // Out of sight while a panel is open, back in the middle after.
    hub->Open_Wish();
    EXPECT_FLOAT_EQ(hero->position.x, 200);
    hub->End_All_Canvas();
    e->run_frames(1);
    hero = e->find("Menu_Model");
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->position.x, 0);
    EXPECT_FLOAT_EQ(hero->position.y, -1.6f);
  }
}

TEST_F(MenuHub, QuitAsksFirstAndTheQuestionHoldsTheMenu) {
  open();
  ASSERT_EQ(ac::find_button(*e, "On_Quit"), nullptr) << "quitting is one press away";
  ASSERT_TRUE(ac::press_button(*e, "Ask_Quit"));
  EXPECT_FALSE(ac::quit_requested());
  // The question holds every other press of the menu until it is answered.
  EXPECT_EQ(ac::find_button(*e, "On_Go_Story_Mode"), nullptr);
  EXPECT_EQ(ac::find_button(*e, "Ask_Quit"), nullptr);
  ASSERT_TRUE(ac::press_button(*e, "Cancel_Quit"));
  EXPECT_FALSE(ac::quit_requested());
  EXPECT_NE(ac::find_button(*e, "On_Go_Story_Mode"), nullptr);
  EXPECT_EQ(ac::find_button(*e, "On_Quit"), nullptr);

  ASSERT_TRUE(ac::press_button(*e, "Ask_Quit"));
  ASSERT_TRUE(ac::press_button(*e, "On_Quit"));
  EXPECT_TRUE(ac::quit_requested());
}

TEST_F(MenuHub, NoQuitWhereTheProgramCannotEndItself) {
  ac::quit_offered() = false;
  open();
  EXPECT_EQ(ac::find_button(*e, "Ask_Quit"), nullptr);
  EXPECT_NE(ac::find_button(*e, "Open_Play_Game"), nullptr);
  // Not even by name (a scripted press, a key).
  hub->Ask_Quit();
  EXPECT_EQ(ac::find_button(*e, "On_Quit"), nullptr);
  hub->On_Quit();
  EXPECT_FALSE(ac::quit_requested());
}

}  // namespace
