/*
 * Builds the menu screen and moves the player between its panels by switching named widgets on and
 * off, then leaves for the mode screens or a fight. build() puts the hub on the controller object,
 * adds timers, backgrounds and panel layouts, and ends with menu_start(), which needs all of them
 * in place. Panel openings go through open() and then set what is particular to them;
 * End_All_Canvas() brings back the main menu's arrangement. Panels share the currency totals
 * through the hub's wallet, and whoever changes it calls redraw_resource_bar() afterwards.
 * Operations are called by name and skipped when nothing answers, so a panel can be absent.
 */
#include "menu/upgrades_shop.h"

#include <algorithm>

#include "core/fight_names.h"
#include "core/save_game.h"
#include "core/static_sinton.h"
#include "economy/time_controller.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/quit.h"
#include "platform/render.h"
#include "platform/screen_scaffold.h"
#include "platform/widgets.h"

namespace menu {

namespace {
constexpr const char* kMainCanvas = "menu_Canvas";
constexpr const char* kBackControl = "end_All_Canvas_Object";
constexpr int kCuePanel = 1;
constexpr int kCueCount = 6;
// Pieces of the hero screen and the fusion panel that the hub shows and hides as it moves
// between panels (when those panels are built).
constexpr const char* kFragmentCounter = "Fragment_Counter";
constexpr const char* kFusionFragmentCounters[] = {"Fusion_ManhHero_0", "Fusion_ManhHero_1", "Fusion_ManhHero_2"};
constexpr const char* kFusionHeroes[] = {"Fusion_Stage_0", "Fusion_Stage_1", "Fusion_Stage_2"};
}  // namespace

// The keys are looked up as text at run time. Renaming one still compiles, but whatever calls the
// old name no longer finds it.
const ac::OpTable<Upgrades_Shop> Upgrades_Shop::operations{
    "Upgrades_Shop",
    {
        {"Open_Heroes_Upgrades_Awaken", ac::member<&Upgrades_Shop::Open_Heroes_Upgrades_Awaken>},
        {"Open_Fusion_Heroes", ac::member<&Upgrades_Shop::Open_Fusion_Heroes>},
        {"Open_Wish", ac::member<&Upgrades_Shop::Open_Wish>},
        {"Open_Summon", ac::member<&Upgrades_Shop::Open_Summon>},
        {"Open_Shop_Game", ac::member<&Upgrades_Shop::Open_Shop_Game>},
        {"Open_Maket_Canvas", ac::member<&Upgrades_Shop::Open_Maket_Canvas>},
        {"Open_Spin_Canvas", ac::member<&Upgrades_Shop::Open_Spin_Canvas>},
        {"Open_Quest_Canvas", ac::member<&Upgrades_Shop::Open_Quest_Canvas>},
        {"Open_Play_Game", ac::member<&Upgrades_Shop::Open_Play_Game>},
        {"Open_Setting", ac::member<&Upgrades_Shop::Open_Setting>},
        {"End_All_Canvas", ac::member<&Upgrades_Shop::End_All_Canvas>},
        {"On_Go_Story_Mode", ac::member<&Upgrades_Shop::On_Go_Story_Mode>},
        {"On_Go_Challenge_Mode", ac::member<&Upgrades_Shop::On_Go_Challenge_Mode>},
        {"On_Go_3Vs3_Mode", ac::member<&Upgrades_Shop::On_Go_3Vs3_Mode>},
        {"Training_Heroes", ac::member<&Upgrades_Shop::Training_Heroes>},
        {"Ask_Quit", ac::member<&Upgrades_Shop::Ask_Quit>},
        {"Cancel_Quit", ac::member<&Upgrades_Shop::Cancel_Quit>},
        {"On_Quit", ac::member<&Upgrades_Shop::On_Quit>},
        {"Set_Audio_Sounds", ac::member<&Upgrades_Shop::Set_Audio_Sounds>},
    }};

void Upgrades_Shop::on_create() {
  // The first steps of the menu start; the daily timers, started right after, read what the
  // first-run values wrote.
  engine().target_frame_rate = 60;
  Save_Game::First_Save_Game();
  register_ops(operations);
  ac::GameObject& cues = engine().create("Menu_Sounds", &object());
  auto& source = cues.add<ac::AudioSource>();
  // A clip's index is its cue number minus one: "menu_1" lands at index 0 and "menu_6" at index 5.
  // Set_Audio_Sounds() relies on this order.
  for (int i = 1; i <= kCueCount; ++i) source.clips.push_back("menu_" + std::to_string(i));
  sounds = &cues;
}

// Runs once build() has filled `ui`. The panel and text lookups below skip names they cannot find,
// so an earlier call would pass over them without an error.
void Upgrades_Shop::menu_start() {
  call_if_answered("Start_Shop_Code");
  engine().time_scale = 1;
  // Read after Start_Shop_Code has been called, so the totals start from the save as that
  // operation leaves it.
  totals = economy::saved_wallet();
  redraw_resource_bar();
  // Assigned directly instead of through set_model_state(), so Place_Menu_Model is not called
  // here. Load_Hero follows and already finds the main menu state.
  player_Choose_Upgrades_Menu = economy::model_state::kMainMenu;
  call_if_answered("Load_Hero");
  if (object().has_op("Load_Video_Ads_Menu")) engine().invoke(object(), "Load_Video_Ads_Menu", 1.0f);
  show_canvas(kMainCanvas);
  show_only_background(0);
  show_resource_slots(3);
  if (quit_confirm) quit_confirm->set_active(false);
  if (!ac::quit_offered())
    if (ac::Widget* quit = widget("Button_Quit")) quit->object().set_active(false);
}

// Cues run from 1 to 6 and anything else is ignored, as is a call made before on_create() has set
// `sounds`. Stopping first lets a new cue cut off the one still playing; cue 3 plays clip index 2,
// "menu_3".
void Upgrades_Shop::Set_Audio_Sounds(int cue) {
  if (cue < 1 || cue > kCueCount || !sounds) return;
  auto* source = sounds->get<ac::AudioSource>();
  source->stop();
  source->play(cue - 1);
}

void Upgrades_Shop::redraw_resource_bar() {
  // The order here is the slot numbering of the top layer: a value's place in this array picks
  // "Resource_Text_0" to "Resource_Text_3". Adding a currency means changing this array,
  // kResourceSlots and the list in kTopWidgets together.
  const int32_t amounts[] = {totals.gold, totals.gems, totals.balls, totals.summons};
  for (int slot = 0; slot < kResourceSlots; ++slot)
    if (ac::Widget* text = widget("Resource_Text_" + std::to_string(slot)))
      RenDer_Text("", *text, amounts[slot]);
}

// The state is stored before the call, so a handler that asks model_state() while placing the
// model gets the new value.
void Upgrades_Shop::set_model_state(int state) {
  player_Choose_Upgrades_Menu = state;
  call_if_answered("Place_Menu_Model");
}

// Goes through the whole list, so exactly the matching panel ends up active: "shop_Canvas"
// switches that one on and the other nine off. A name outside kMenuCanvases would hide all ten and
// leave the back control showing.
void Upgrades_Shop::show_canvas(const std::string& canvas) {
  for (const char* c : kMenuCanvases)
    if (ac::Widget* w = widget(c)) w->object().set_active(canvas == c);
  if (ac::Widget* back = widget(kBackControl)) back->object().set_active(canvas != kMainCanvas);
}

void Upgrades_Shop::call_if_answered(const std::string& op, const ac::OpArg& arg) {
  if (object().has_op(op)) object().call(op, arg);
}

// ---- navigation ----
// Each opening shows its panel alone with the back control and plays cue 1; what else changes
// (the hero model, the backgrounds, the resource bar, the fragment counters) is the opening's
// own, and anything it does not name stays as it was.

void Upgrades_Shop::open(const std::string& canvas) {
  show_canvas(canvas);
  Set_Audio_Sounds(kCuePanel);
}

// Sets the state before calling Load_Hero, so the hero is loaded with the hero screen as the
// current place. The resource slots are not touched and stay as the previous panel left them.
void Upgrades_Shop::Open_Heroes_Upgrades_Awaken() {
  open("Heroes_Canvas");
  set_model_state(economy::model_state::kHeroScreen);
  call_if_answered("Load_Hero");
  show_named(kFragmentCounter, true);
  show_only_background(1);
}

void Upgrades_Shop::Open_Fusion_Heroes() {
  open("Fusion_Canvas");
  set_model_state(economy::model_state::kParked);
  call_if_answered("choose_Fusion", ac::OpArg{.i = 0});
  show_resource_slots(1);
  // The hero screen's opening switches this counter on, and nothing else in show_canvas() would
  // take it away again.
  show_named(kFragmentCounter, false);
  for (const char* counter : kFusionFragmentCounters) show_named(counter, true);
  show_only_background(2);
}

void Upgrades_Shop::Open_Wish() {
  open("Wish_Canvas");
  set_model_state(economy::model_state::kParked);
  call_if_answered("Add_Level_Wish");
  show_only_background(4);
}

void Upgrades_Shop::Open_Summon() {
  open("Summon_Canvas");
  set_model_state(economy::model_state::kParked);
  // Four slots bring up the tickets in slot 3, which the main menu's count of three keeps hidden.
  show_resource_slots(4);
  call_if_answered("Check_Summon");
  // total_Summon_Value is a reference to totals.summons, so this is the same number
  // redraw_resource_bar() writes into slot 3.
  if (ac::Widget* tickets = widget("Resource_Text_3")) RenDer_Text("", *tickets, total_Summon_Value);
}

void Upgrades_Shop::Open_Shop_Game() {
  open("shop_Canvas");
  call_if_answered("Open_Gem");
  call_if_answered("Check_Notice_Shop");
}

// Shares "shop_Canvas" with Open_Shop_Game(); the operation called after opening is what tells the
// two apart. Neither changes the model state, so closing them from the main menu state needs no
// new model placement.
void Upgrades_Shop::Open_Maket_Canvas() {
  open("shop_Canvas");
  call_if_answered("Open_Maket");
  call_if_answered("Check_Notice_Shop");
}

void Upgrades_Shop::Open_Spin_Canvas() { open("spin_Canvas"); }

void Upgrades_Shop::Open_Quest_Canvas() {
  open("Quest_Canvas");
  call_if_answered("Check_All_Quest");
}

void Upgrades_Shop::Open_Play_Game() {
  open("play_Game_Canvas");
  // The mode choice has its own picture; only the wish's sky could still be behind it.
  for (int b : {0, 1, 2, 3, 5}) show_background(b, false);
}

void Upgrades_Shop::Open_Setting() { open("Setting_Canvas"); }

// Puts back everything the openings may have changed, whichever panel is being left, so a new
// opening that shows an extra piece needs its counterpart here.
void Upgrades_Shop::End_All_Canvas() {
  show_canvas(kMainCanvas);
  call_if_answered("Check_All_Quest");
  Set_Audio_Sounds(kCuePanel);
  show_only_background(0);
  show_resource_slots(3);
  show_named(kFragmentCounter, false);
  for (const char* counter : kFusionFragmentCounters) show_named(counter, false);
  for (const char* hero : kFusionHeroes) show_named(hero, false);
  // Kept before set_model_state() overwrites it, because the last step depends on where the player
  // came from. A parked model is only placed again, one from the hero screen is also reloaded, and
  // one that never left the main menu is not touched.
  const int was = player_Choose_Upgrades_Menu;
  if (was == economy::model_state::kMainMenu) return;
  set_model_state(economy::model_state::kMainMenu);
  // Back from the hero screen the saved fight hero is shown anew at the main menu's place.
  if (was == economy::model_state::kHeroScreen) call_if_answered("Load_Hero");
}

void Upgrades_Shop::show_named(const std::string& name, bool on) {
  if (ac::Widget* w = widget(name)) w->object().set_active(on);
}

void Upgrades_Shop::show_background(int b, bool on) {
  if (b >= 0 && b < kBackgroundCount && backgrounds[size_t(b)]) backgrounds[size_t(b)]->set_active(on);
}

// Each index is switched on or off in turn, so 1 shows background 1 and hides 0 and 2 to 5. An
// index outside 0 to 5 would hide all of them.
void Upgrades_Shop::show_only_background(int b) {
  for (int i = 0; i < kBackgroundCount; ++i) show_background(i, i == b);
}

void Upgrades_Shop::show_resource_slots(int n) {
  for (int slot = 0; slot < kResourceSlots; ++slot) show_named("Resource_Slot_" + std::to_string(slot), slot < n);
}

void Upgrades_Shop::On_Go_Story_Mode() { engine().load_screen("Level_Story_Mode"); }

void Upgrades_Shop::On_Go_Challenge_Mode() {
  // The challenge screen opens on its list of heroes.
  Chalenger_Controller::challenge_Boss_Mode_Choose = 0;
  engine().load_screen("Challenge_Mode");
}

void Upgrades_Shop::On_Go_3Vs3_Mode() {
  Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 0;
  engine().load_screen("3Vs3_Mode");
}

// The fight screen is handed its opponent and mode through statics, so both are written before the
// load is requested.
void Upgrades_Shop::Training_Heroes() {
  const int boss = engine().random().range(0, 10);
  Static_SinTon::boss_Choose = boss;
  Static_SinTon::game_Mode_Choose = game_mode::kTraining;
  ac::log().info("menu: training against opponent {}", boss);
  engine().load_screen("Play");
}

void Upgrades_Shop::Ask_Quit() {
  if (quit_confirm && ac::quit_offered()) quit_confirm->set_active(true);
}

void Upgrades_Shop::Cancel_Quit() {
  if (quit_confirm) quit_confirm->set_active(false);
}

// Checks again whether quitting is offered, because this operation can be called by name without
// Ask_Quit() having run.
void Upgrades_Shop::On_Quit() {
  if (!ac::quit_offered()) return;
  ac::log().info("menu: quit");
  ac::request_quit();
}

namespace {

// The panels in the order of kMenuCanvases (others after them, as added); a piece built
// inside a panel comes after that panel.
std::vector<const economy::MenuPanel*> panels_in_order(bool over) {
  // Ranks by place in kMenuCanvases, then own panel before inner piece: "Wish_Canvas" gives {3, 0}
  // and a piece with that parent gives {3, 1}. A name not in the list gets 10, one past the last
  // place, and so sorts to the end.
  auto rank = [](const economy::MenuPanel& p) {
    const std::string& key = p.parent.empty() ? p.canvas : p.parent;
    auto it = std::find(kMenuCanvases.begin(), kMenuCanvases.end(), key);
    return std::pair(int(it - kMenuCanvases.begin()), p.parent.empty() ? 0 : 1);
  };
  // These pointers lead into the list menu_panels() holds, so they must not be kept past a change
  // to that list.
  std::vector<const economy::MenuPanel*> list;
  for (const economy::MenuPanel& p : economy::menu_panels())
    if (p.over == over) list.push_back(&p);
  // A stable sort keeps panels of equal rank in the order they were added, which decides the
  // drawing order among them.
  std::stable_sort(list.begin(), list.end(), [&](auto* a, auto* b) { return rank(*a) < rank(*b); });
  return list;
}

constexpr float kCameraSize = 9;

// The parent is looked up among the widgets built so far, which is why panels_in_order() puts it
// first. A missing parent costs only this one panel and a warning; the rest of the menu is still
// built.
void build_panel(ac::ScreenBuild& s, const economy::MenuPanel& p) {
  ac::GameObject* parent = nullptr;
  if (!p.parent.empty()) {
    ac::Widget* holder = s.ui.find(p.parent);
    if (!holder) {
      ac::log().warn("menu: '{}' goes inside '{}', which was not built; left out", p.canvas, p.parent);
      return;
    }
    parent = &holder->object();
  }
  ac::LayoutWidgets built = s.build_file(p.layout, parent);
  // The callback is optional and receives only the widgets of this panel's own layout file.
  if (p.build) p.build(s, built);
}

void build(ac::ScreenBuild& s) {
  // The hub first: its creation writes the first-run values the daily timers then read.
  Upgrades_Shop& hub = s.root.add<Upgrades_Shop>();
  s.root.add<economy::Time_Controller>();

  // The six backgrounds fill the camera's view, behind the hero model.
  ac::GameObject* camera = s.engine.find("Menu_Camera");
  for (int b = 0; b < Upgrades_Shop::kBackgroundCount; ++b) {
    ac::GameObject& o = s.engine.create("Background_" + std::to_string(b), camera);
    auto& sprite = o.add<ac::SpriteRenderer>();
    sprite.sprite = "bg/menu/" + std::to_string(b);
    // kCameraSize is half the height of the view, so each picture is 18 units high and its width
    // follows from the reference aspect ratio.
    sprite.size = {2 * kCameraSize * ac::kReferenceWidth / ac::kReferenceHeight, 2 * kCameraSize};
    sprite.sorting_order = -100;
    o.set_active(b == 0);
    hub.backgrounds[size_t(b)] = &o;
  }

  s.build_file("menu");
  for (const economy::MenuPanel* p : panels_in_order(false)) build_panel(s, *p);
  s.build_file("menu_top");
  for (const economy::MenuPanel* p : panels_in_order(true)) build_panel(s, *p);
  // Assigned after the last layout has been built, so it holds the widgets of the panels and both
  // menu layers. menu_start() and all later switching look names up here.
  hub.ui = s.ui;
  hub.quit_confirm = &s.ui.object("Quit_Confirm");

  // Every component starts (the hub, then the daily timers, then the panels) before the rest
  // of the menu start calls on them.
  s.engine.start_pending();
  hub.menu_start();
}

// What the hub binds by name.
constexpr ac::BoundWidget kMenuWidgets[] = {
    {kMainCanvas, ac::Widget::Kind::Panel},
    {"Button_Quit", ac::Widget::Kind::Button},
};
// The hub puts the slot and text names together from a number and skips those it cannot find, so a
// misspelt widget would go unnoticed on screen. Requiring them here makes it an error.
constexpr ac::BoundWidget kTopWidgets[] = {
    {kBackControl, ac::Widget::Kind::Button},
    {"Quit_Confirm", ac::Widget::Kind::Panel},
    {"Resource_Slot_0", ac::Widget::Kind::Panel}, {"Resource_Text_0", ac::Widget::Kind::Text},
    {"Resource_Slot_1", ac::Widget::Kind::Panel}, {"Resource_Text_1", ac::Widget::Kind::Text},
    {"Resource_Slot_2", ac::Widget::Kind::Panel}, {"Resource_Text_2", ac::Widget::Kind::Text},
    {"Resource_Slot_3", ac::Widget::Kind::Panel}, {"Resource_Text_3", ac::Widget::Kind::Text},
};

}  // namespace

void check_menu_layout() {
  ac::load_screen_layout("menu").require_all(kMenuWidgets);
  ac::load_screen_layout("menu_top").require_all(kTopWidgets);
  for (const economy::MenuPanel& p : economy::menu_panels()) {
    const ac::ScreenLayout& l = ac::load_screen_layout(p.layout);
    const ac::WidgetNode& top = l.require(p.canvas, ac::Widget::Kind::Panel);
    // show_canvas() switches a panel by its one top widget. A second top widget in the file would
    // stay visible when the panel is closed.
    if (l.widgets.size() != 1 || &l.widgets.front() != &top) l.fail(top, "a panel's file holds the panel alone");
    // show_canvas() hides only the names in kMenuCanvases, so an added panel outside that list
    // would be on screen from the start if it were built active.
    if (top.active) l.fail(top, "a panel is built hidden (\"active\": false)");
  }
}

// The camera takes the same kCameraSize that build() uses to size the backgrounds; with two
// separate numbers the pictures could leave bare edges.
void register_menu_screen() {
  ac::add_screen("Menu_Game",
                 {.controller = "Menu_Controller",
                  .tag = "Menu_Controller",
                  .music = "music_menu",
                  .camera = "Menu_Camera",
                  .camera_size = kCameraSize},
                 build);
}

}  // namespace menu
