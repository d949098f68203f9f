/*
 * Runs the heroes panel: it shows one hero's model, numbers and costs, and sells upgrades and
 * awakenings. Load_Hero() opens on the saved fight hero through Sellect_Heroes(), whose steps
 * depend on their order, since the later ones use the player_Sellect and char_Choose_Level_Shaiyan
 * set by the earlier ones. An awakening runs in three calls: Awaken_player() pays and starts the
 * show, Active_Awaken_Shaiyan_level() redraws at the new level, and End_Awaken_Shaiyan_level()
 * returns the model to its idle. check_Awaken_Shaiyan marks the time between. Without bind() the
 * state and the model still work, and no widget is touched.
 */
#include "menu/hero_panel.h"

#include <algorithm>
#include <vector>

#include "core/save_keys.h"
#include "economy/menu_hub.h"
#include "fight/player_stats.h"
#include "menu/shaiya_ui_effect.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace menu {

namespace {
using ac::Widget;
using namespace save_keys;


constexpr ac::Color kWhite{1, 1, 1, 1};
constexpr ac::Color kRed{1, 0, 0, 1};
constexpr ac::Color kIconGrey{0.5f, 0.5f, 0.5f, 1};
constexpr ac::Color kMilestoneGrey{0.4f, 0.4f, 0.4f, 1};
constexpr ac::Color kMilestoneTextDim{0, 0.3f, 0, 1};
constexpr ac::Color kMilestoneTextLit{0, 1, 0, 1};

// The hero strip's buttons stand at this height, the shown one raised by 15.
constexpr float kButtonY = 70, kButtonRaisedY = 85;
// The menu model is drawn this tall (world units) before its place's scale.
constexpr float kModelHeight = 8;

// The position is the number a hero record holds in shaiyan_Idle_Animator: 3 plays Idle_Ui_Green.
// Reordering the list would give heroes another idle. model_trigger() also walks it to clear old
// triggers, so a new idle must be added here.
const char* const kIdleTriggers[] = {"Idle_Ui_Blood", "Idle_Ui_Blue_1", "Idle_Ui_Blue_2", "Idle_Ui_Green",
                                     "Idle_Ui_Pink",  "Idle_Ui_Red",    "White",          "Idle_Ui_Yellow"};

std::string numbered(const char* stem, int i) { return stem + std::to_string(i); }

const char* const kCostNames[3] = {"Gem", "Ball", "Fragment"};

// Every widget the screen binds, with its kind: the start-up check and bind() read this list.
std::vector<ac::BoundWidget> bound_widgets() {
  // The name lists are static so that the c_str() pointers put into the result stay valid after
  // the return. A widget newly looked up in bind() needs its name here too, or
  // check_hero_screen_layout() passes without looking for it.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"Hero_Name_Text", "Hero_Level_Text", "Fragment_Counter_Text", "Combat_Power_Text",
                                  "Upgrade_Level_Text", "Upgrade_Cap_Text", "Upgrade_Gold_Text", "Upgrade_Fragment_Text",
                                  "Button_Upgrade_Text", "Awaken_Name_Text", "Awaken_Attack_Text", "Awaken_Hp_Text",
                                  "Awaken_Mp_Text", "Awaken_Speed_Text", "Button_Awaken_Text"};
    for (int i = 0; i < 4; ++i) n.push_back(numbered("Stat_Base_", i)), n.push_back(numbered("Stat_Bonus_", i));
    for (int k = 1; k <= 5; ++k) n.push_back(numbered("Milestone_Text_", k)), n.push_back(numbered("Milestone_Stat_", k));
    for (const char* c : kCostNames) n.push_back(std::string("Awaken_") + c + "_Text");
    return n;
  }();
  static const std::vector<std::string> images = [] {
    std::vector<std::string> n = {"Fragment_Counter_Icon", "Upgrade_Fragment_Icon", "Awaken_Fragment_Icon", "Upgrade_Notice",
                                  "Awaken_Notice"};
    for (int k = 1; k <= 5; ++k)
      for (const char* s : {"Milestone_Frame_", "Milestone_Icon_", "Milestone_Notice_"}) n.push_back(numbered(s, k));
    for (int i = 1; i <= 7; ++i) n.push_back(numbered("Awaken_Star_", i));
    for (int h = 0; h < Hero_Screen::kHeroes; ++h)
      for (const char* s : {"Hero_Select_", "Hero_Icon_", "Hero_Lock_", "Hero_Chosen_", "Hero_Notice_"})
        n.push_back(numbered(s, h));
    return n;
  }();
  static const std::vector<std::string> panels = [] {
    std::vector<std::string> n = {"Heroes_Canvas", "Upgrade_Panel", "Lock_Panel", "Awaken_Panel", "Hero_Buttons"};
    for (int k = 1; k <= 5; ++k) n.push_back(numbered("Milestone_Need_", k));
    for (const char* c : kCostNames) n.push_back(std::string("Awaken_Cost_") + c);
    return n;
  }();
  static const std::vector<std::string> buttons = [] {
    std::vector<std::string> n = {"Button_Upgrade", "Button_Awaken", "Button_Training"};
    for (int h = 0; h < Hero_Screen::kHeroes; ++h) n.push_back(numbered("Hero_Button_", h));
    return n;
  }();
  std::vector<ac::BoundWidget> out;
  for (auto& n : names) out.push_back({n.c_str(), Widget::Kind::Text});
  for (auto& n : images) out.push_back({n.c_str(), Widget::Kind::Image});
  for (auto& n : panels) out.push_back({n.c_str(), Widget::Kind::Panel});
  for (auto& n : buttons) out.push_back({n.c_str(), Widget::Kind::Button});
  out.push_back({"Upgrade_Slider", Widget::Kind::Slider});
  return out;
}

void set_active(ac::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

// Sprite names count heroes from 1 while the code counts from 0: hero 0 takes icon/fragment/1.
std::string fragment_sprite(int hero) { return "icon/fragment/" + std::to_string(hero + 1); }
std::string hero_icon_sprite(int hero, int level) {
  return "icon/hero/" + std::to_string(hero + 1) + "/" + std::to_string(known_awakening_level(hero, level));
}

// Gives wallet() something to return a reference to when there is no hub. wallet() overwrites it
// with the saved totals on each such call, so a change made to it lasts only until the next call
// unless it was also saved.
economy::Wallet& no_wallet() {
  static economy::Wallet w;
  return w;
}
}  // namespace

const ac::OpTable<Hero_Screen> Hero_Screen::operations{
    "Hero_Screen",
    {
        {"Load_Hero", ac::member<&Hero_Screen::Load_Hero>},
        {"Sellect_Heroes", ac::member<&Hero_Screen::Sellect_Heroes>},
        {"Loadd_All_Character_On_Choose_Button", ac::member<&Hero_Screen::Loadd_All_Character_On_Choose_Button>},
        {"Check_Per_Player_Shaiyan_level", ac::member<&Hero_Screen::Check_Per_Player_Shaiyan_level>},
        {"Load_Player_Upgrades_Status", ac::member<&Hero_Screen::Load_Player_Upgrades_Status>},
        {"check_Upgrades_Awaken_Button", ac::member<&Hero_Screen::check_Upgrades_Awaken_Button>},
        {"Upgrades_Status_level", ac::member<&Hero_Screen::Upgrades_Status_level>},
        {"Awaken_player", ac::member<&Hero_Screen::Awaken_player>},
        {"Active_Awaken_Shaiyan_level", ac::member<&Hero_Screen::Active_Awaken_Shaiyan_level>},
        {"End_Awaken_Shaiyan_level", ac::member<&Hero_Screen::End_Awaken_Shaiyan_level>},
        {"Place_Menu_Model", ac::member<&Hero_Screen::Place_Menu_Model>},
    }};

void Hero_Screen::on_create() { register_ops(operations); }

// A number outside 0 to 7 gives an empty name, which model_trigger() ignores, so the model goes on
// with the animation it is playing.
const char* Hero_Screen::idle_trigger(int n) { return n >= 0 && n <= 7 ? kIdleTriggers[n] : ""; }

Hero_Screen::Place Hero_Screen::place(int model_state) {
  switch (model_state) {
    case economy::model_state::kHeroScreen: return {{-9.24f, 2.6f, 0}, {0.9f, 0.9f, 0}};
    case economy::model_state::kMainMenu: return {{0, -1.6f, 0}, {1.3f, 1.3f, 1}};
    // Any other state, the parked one included, puts the model 200 units out on each axis, far
    // from the two places above.
    default: return {{200, 200, 200}, {1, 1, 1}};
  }
}

economy::MenuHub* Hero_Screen::hub() { return economy::menu_hub(engine()); }

economy::Wallet& Hero_Screen::wallet() {
  if (economy::MenuHub* h = hub()) return h->wallet();
  // No hub on this screen: the saved totals, so that nothing is bought with money not held.
  return no_wallet() = economy::saved_wallet();
}

void Hero_Screen::cue(int n) {
  if (economy::MenuHub* h = hub()) h->Set_Audio_Sounds(n);
}

void Hero_Screen::bind(const ac::LayoutWidgets& ui) {
  auto text = [&](const std::string& n) { return &ui.widget(n); };
  auto obj = [&](const std::string& n) { return &ui.object(n); };
  ui_.name = text("Hero_Name_Text");
  ui_.level = text("Hero_Level_Text");
  ui_.fragments = text("Fragment_Counter_Text");
  ui_.combat_power = text("Combat_Power_Text");
  ui_.fragment_icons = {text("Fragment_Counter_Icon"), text("Upgrade_Fragment_Icon"), text("Awaken_Fragment_Icon")};
  for (int i = 0; i < int(ui_.stars.size()); ++i) ui_.stars[size_t(i)] = text(numbered("Awaken_Star_", i + 1));
  for (int i = 0; i < 4; ++i) {
    ui_.base[size_t(i)] = text(numbered("Stat_Base_", i));
    ui_.bonus[size_t(i)] = text(numbered("Stat_Bonus_", i));
  }
  // Layout names count milestones and stars from 1 and the arrays from 0: Milestone_Frame_1 goes
  // into milestones[0]. Stats and hero buttons count from 0 in both.
  for (int k = 1; k <= 5; ++k) {
    Milestone& m = ui_.milestones[size_t(k - 1)];
    m.frame = text(numbered("Milestone_Frame_", k));
    m.icon = text(numbered("Milestone_Icon_", k));
    m.need = obj(numbered("Milestone_Need_", k));
    m.text = text(numbered("Milestone_Text_", k));
    m.stat = text(numbered("Milestone_Stat_", k));
    m.notice = obj(numbered("Milestone_Notice_", k));
  }
  ui_.upgrade_panel = obj("Upgrade_Panel");
  ui_.lock_panel = obj("Lock_Panel");
  ui_.upgrade_level = text("Upgrade_Level_Text");
  ui_.upgrade_cap = text("Upgrade_Cap_Text");
  ui_.upgrade_slider = text("Upgrade_Slider");
  ui_.upgrade_gold = text("Upgrade_Gold_Text");
  ui_.upgrade_fragments = text("Upgrade_Fragment_Text");
  ui_.upgrade_button = text("Button_Upgrade");
  ui_.upgrade_text = text("Button_Upgrade_Text");
  ui_.upgrade_notice = obj("Upgrade_Notice");
  ui_.awaken_name = text("Awaken_Name_Text");
  ui_.awaken_attack = text("Awaken_Attack_Text");
  ui_.awaken_hp = text("Awaken_Hp_Text");
  ui_.awaken_mp = text("Awaken_Mp_Text");
  ui_.awaken_speed = text("Awaken_Speed_Text");
  for (int c = 0; c < 3; ++c) {
    ui_.awaken_costs[size_t(c)] = obj(std::string("Awaken_Cost_") + kCostNames[c]);
    ui_.awaken_cost_texts[size_t(c)] = text(std::string("Awaken_") + kCostNames[c] + "_Text");
  }
  ui_.awaken_button = text("Button_Awaken");
  ui_.awaken_text = text("Button_Awaken_Text");
  ui_.awaken_notice = obj("Awaken_Notice");
  for (int h = 0; h < kHeroes; ++h) {
    HeroButton& b = ui_.heroes[size_t(h)];
    b.button = text(numbered("Hero_Button_", h));
    b.icon = text(numbered("Hero_Icon_", h));
    b.select = obj(numbered("Hero_Select_", h));
    b.notice = obj(numbered("Hero_Notice_", h));
    b.lock = obj(numbered("Hero_Lock_", h));
    b.chosen = obj(numbered("Hero_Chosen_", h));
  }
  // Set last, once all the pointers are filled: the other methods test it before they touch a
  // widget.
  bound_ = true;
}

// ---- showing a hero ----

void Hero_Screen::Load_Hero() {
  // Cleared before the hero is shown, because place_model() reads it and would otherwise play the
  // end of an awakening in place of the idle.
  check_Awaken_Shaiyan = false;
  if (aura) aura->Open_Hero_Screen();
  solo_Player_Choose = fight::safe_hero_index(ac::store().GetInt(SOLO_PLAYER_CHOOSE), "fight hero");
  Sellect_Heroes(solo_Player_Choose);
}

void Hero_Screen::Sellect_Heroes(int k) {
  k = fight::safe_hero_index(k, "hero shown");
  // Puts all the buttons back to rest first, so the one raised below is the only one standing out.
  // The next call sets player_Sellect, which the fragment count and the numbers after it are read
  // for.
  Loadd_All_Character_On_Choose_Button();
  Check_Per_Player_Shaiyan_level(k);
  show_fragments();
  Load_Player_Upgrades_Status();
  if (bound_) {
    HeroButton& b = ui_.heroes[size_t(k)];
    b.button->position.y = kButtonRaisedY;
    // The shown hero's button stops answering until another hero is selected; the reset at the
    // start of that selection turns it on again.
    b.button->interactable = false;
    set_active(b.select, true);
    set_active(b.notice, true);
    b.icon->color = kWhite;
  }
  // When the choice is refused, the chosen mark and solo_Player_Choose stay with the former fight
  // hero, so the hero on show and the hero who fights can differ.
  if (choose_fight_hero(k)) {
    if (bound_) {
      // Off before on: when k is already the fight hero both lines reach the same mark, and it has
      // to end up shown.
      set_active(ui_.heroes[size_t(solo_Player_Choose)].chosen, false);
      set_active(ui_.heroes[size_t(k)].chosen, true);
    }
    solo_Player_Choose = k;
  }
  fill_awaken_panel();
  check_Upgrades_Awaken_Button();
  cue(1);
}

void Hero_Screen::Loadd_All_Character_On_Choose_Button() {
  // Filled before the bound_ test, so the levels are up to date on a screen without widgets as
  // well. A level below 1 is a locked hero and shows the lock.
  for (int h = 0; h < kHeroes; ++h)
    char_Awaken_Level_Shaiyan[size_t(h)] = ac::store().GetInt(nv_key(h + 1, SHAIYAN_LEVEL));
  if (!bound_) return;
  for (int h = 0; h < kHeroes; ++h) {
    HeroButton& b = ui_.heroes[size_t(h)];
    b.button->position.y = kButtonY;
    b.button->interactable = true;
    set_active(b.select, false);
    set_active(b.notice, false);
    b.icon->color = kIconGrey;
    set_active(b.chosen, false);
    set_active(b.lock, char_Awaken_Level_Shaiyan[size_t(h)] < 1);
    b.icon->sprite = hero_icon_sprite(h, char_Awaken_Level_Shaiyan[size_t(h)]);
  }
  set_active(ui_.heroes[size_t(fight::safe_hero_index(solo_Player_Choose, "fight hero"))].chosen, true);
}

void Hero_Screen::Check_Per_Player_Shaiyan_level(int k) {
  player_Sellect = fight::safe_hero_index(k, "hero shown");
  const fight::HeroContent& h = fight::hero_content(player_Sellect);
  if (bound_) {
    ui_.name->text = h.display_name;
    for (Widget* icon : ui_.fragment_icons) icon->sprite = fragment_sprite(player_Sellect);
  }
  char_Choose_Level_Shaiyan = known_awakening_level(player_Sellect, ac::store().GetInt(nv_key(player_Sellect + 1, SHAIYAN_LEVEL)));
  // The model of that level; a level without one keeps the model in use.
  const std::string path = h.menu_stem + std::to_string(char_Choose_Level_Shaiyan);
  if (ac::Templates::find(path)) {
    // These three change together. They describe the model in use, which is not the selected
    // hero's when that hero's level has no template, so effects and idle are read by model_Hero
    // and model_Level and not by player_Sellect.
    model_Path = path;
    model_Hero = player_Sellect;
    model_Level = char_Choose_Level_Shaiyan;
  } else if (model_Path.empty()) {
    // With no model in use yet there is nothing to keep, so a path is set even for a locked hero.
    // The level is lifted to the hero's first one: a hero at 0 whose first_level is 1 uses the
    // record of level 1.
    model_Path = fight::hero_menu_path(player_Sellect, char_Choose_Level_Shaiyan);
    model_Hero = player_Sellect;
    model_Level = std::max(char_Choose_Level_Shaiyan, h.first_level);
  }
  place_model();
  show_stars();
}

void Hero_Screen::show_stars() {
  if (!bound_) return;
  // As many stars as the hero has forms, centred under its name.
  const int forms = std::min(fight::hero_max_level(player_Sellect), int(ui_.stars.size()));
  constexpr float kStarStep = 38;
  for (int i = 0; i < int(ui_.stars.size()); ++i) {
    Widget& star = *ui_.stars[size_t(i)];
    star.object().set_active(i < forms);
    // Spreads the stars evenly around 0. Three forms stand at -38, 0 and 38; four stand at -57,
    // -19, 19 and 57. At level 2 the first two are full and the rest empty.
    star.position.x = (float(i) - float(forms - 1) / 2) * kStarStep;
    star.sprite = i < char_Choose_Level_Shaiyan ? "ui/star" : "ui/star_empty";
  }
}

void Hero_Screen::show_fragments() {
  if (bound_) ui_.fragments->text = std::to_string(economy::saved_fragments(player_Sellect));
}

void Hero_Screen::Load_Player_Upgrades_Status() {
  shown = hero_screen_numbers(player_Sellect, wallet());
  character_CombatPower_Value = shown.combat_power;
  if (bound_) {
    for (int k = 0; k < 5; ++k) {
      Milestone& m = ui_.milestones[size_t(k)];
      // milestones_lit is a count, not an index: 2 lights the first two and leaves the other three
      // dim.
      const bool lit = k < shown.milestones_lit;
      m.frame->color = m.icon->color = lit ? kWhite : kMilestoneGrey;
      set_active(m.need, !lit);
      m.text->color = m.stat->color = lit ? kMilestoneTextLit : kMilestoneTextDim;
      set_active(m.notice, lit);
    }
    ui_.level->text = "Lv." + std::to_string(shown.character_level);
    ui_.upgrade_slider->min_value = 0;
    // The bar ends at 200 whatever upgrade_cap says, so an upgrade level of 50 fills a quarter of
    // it.
    ui_.upgrade_slider->max_value = 200;
    ui_.upgrade_slider->value = float(shown.upgrades_level);
    for (int i = 0; i < 4; ++i) {
      // The stat at index 3 is written by tenths_percent(), the first three as whole numbers, so
      // base and bonus must keep this order.
      const bool crit = i == 3;
      ui_.base[size_t(i)]->text = crit ? tenths_percent(shown.base[3]) : std::to_string(shown.base[size_t(i)]);
      ui_.bonus[size_t(i)]->text = "+" + (crit ? tenths_percent(shown.bonus[3]) : std::to_string(shown.bonus[size_t(i)]));
    }
    ui_.combat_power->text = ac::n0_integer(shown.combat_power);
    ui_.upgrade_level->text = std::to_string(shown.upgrades_level);
    ui_.upgrade_cap->text = "/" + std::to_string(shown.upgrade_cap);
    ui_.upgrade_gold->text = ac::n0_integer(shown.upgrade.gold);
    ui_.upgrade_fragments->text = std::to_string(shown.upgrade.fragments);
    economy::Render_Color_Unlock_Text(*ui_.upgrade_gold, wallet().gold, shown.upgrade.gold);
    economy::Render_Color_Unlock_Text(*ui_.upgrade_fragments, shown.fragments, shown.upgrade.fragments);
  }
  check_Upgrades_Awaken_Button();
}

void Hero_Screen::fill_awaken_panel() {
  if (!bound_) return;
  // Read for the selected hero and its level, not for the model in use, so the text is right even
  // while a former model stays on show.
  const Player_Load_Character& r = hero_screen_record(player_Sellect, char_Choose_Level_Shaiyan);
  ui_.awaken_name->text = r.name_Shaiyan_Level;
  ui_.awaken_attack->text = "x" + std::to_string(r.shaiyan_Lv_x_Attack) + " Attack";
  ui_.awaken_hp->text = "x" + std::to_string(r.shaiyan_Lv_x_Hp) + " Hp";
  ui_.awaken_mp->text = "+" + std::to_string(r.shaiyan_Lv_Cong_Mp) + " Mp";
  ui_.awaken_speed->text = "+" + std::to_string(r.shaiyan_Lv_PhanTram_Speed) + "% Speed";
}

void Hero_Screen::check_Upgrades_Awaken_Button() {
  // Worked out again because this is also an operation that can be called by itself, when the
  // wallet or the save may have changed since the last full redraw.
  shown = hero_screen_numbers(player_Sellect, wallet());
  if (!bound_) return;
  const economy::Wallet& w = wallet();
  const bool locked = shown.shaiyan_level <= 0;
  set_active(ui_.upgrade_panel, !locked);
  set_active(ui_.lock_panel, locked);
  ui_.upgrade_button->interactable = shown.upgrade_enabled;
  ui_.upgrade_text->color = shown.upgrade_enabled ? kWhite : kRed;
  set_active(ui_.upgrade_notice, shown.upgrade_enabled);

  // Gems, balls, fragments: the order of kCostNames, by which bind() filled the cost widgets.
  // Changing one order without the other would put a price under the wrong icon.
  const std::array<int64_t, 3> held{w.gems, w.balls, shown.fragments};
  const std::array<int64_t, 3> need{shown.awaken_gems, shown.awaken_balls, shown.awaken_fragments};
  for (size_t c = 0; c < 3; ++c) {
    ui_.awaken_cost_texts[c]->text = std::to_string(need[c]);
    economy::Render_Color_Unlock_Text(*ui_.awaken_cost_texts[c], held[c], need[c]);
  }
  // For any other kind of button the three costs are hidden, and the notice stays off even when
  // the button is enabled.
  const bool costs = shown.awaken == AwakenButton::Awaken || shown.awaken == AwakenButton::Unlock;
  for (ac::GameObject* o : ui_.awaken_costs) set_active(o, costs);
  ui_.awaken_button->interactable = shown.awaken_enabled;
  ui_.awaken_text->text = awaken_text(shown.awaken);
  ui_.awaken_text->color = shown.awaken_enabled ? kWhite : kRed;
  set_active(ui_.awaken_notice, costs && shown.awaken_enabled);
}

// ---- buying ----

void Hero_Screen::Upgrades_Status_level() {
  // A refused upgrade changes nothing on screen and plays no sound. After a paid one only the bar,
  // the fragments and the numbers are redrawn; the model and the hero strip stay, since the
  // awakening level has not moved.
  if (!menu::Upgrades_Status_level(player_Sellect, wallet())) return;
  if (economy::MenuHub* h = hub()) h->redraw_resource_bar();
  show_fragments();
  Load_Player_Upgrades_Status();
  cue(3);
}

void Hero_Screen::Awaken_player() {
  // The show is that of the level being left, so its number is read before the level rises.
  const int power_up = hero_screen_record(player_Sellect, char_Choose_Level_Shaiyan).shaiyan_PowerUp;
  const AwakenResult r = menu::Awaken_player(player_Sellect, wallet());
  if (r == AwakenResult::OpensFusion) {
    // Neither operation is in this class's table, so they are called by name on the shared object,
    // and only where it has them. The order matters: the open canvases are ended before the fusion
    // one is opened.
    for (const char* op : {"End_All_Canvas", "Open_Fusion_Heroes"})
      if (object().has_op(op)) object().call(op);
    return;
  }
  if (r == AwakenResult::Refused) return;
  // Must be set before Active_Awaken_Shaiyan_level() redraws the hero, since it tells
  // place_model() that a show is running.
  check_Awaken_Shaiyan = true;
  if (aura) aura->Set_Shaiyan_Up_Level(power_up);
  model_trigger("Shaiya_Up_Begin");
  // Only the number rises here. The new model, the stars and the strip wait for
  // Active_Awaken_Shaiyan_level(), where Sellect_Heroes() reads the level from the store again.
  char_Choose_Level_Shaiyan += 1;
  if (economy::MenuHub* h = hub()) h->redraw_resource_bar();
  show_fragments();
  cue(4);
}

void Hero_Screen::Active_Awaken_Shaiyan_level() {
  // A full redraw in the middle of the show. check_Awaken_Shaiyan is still true, so the new model
  // gets Shaiya_Up_End and its idle and body effects wait for End_Awaken_Shaiyan_level().
  Sellect_Heroes(player_Sellect);
  cue(5);
}

void Hero_Screen::End_Awaken_Shaiyan_level() {
  model_trigger(idle_trigger(fight::hero_record(model_Hero, model_Level).shaiyan_Idle_Animator));
  // The same three steps that place_model() leaves out while a show is running.
  if (aura) {
    aura->Set_Body_Particles();
    aura->Set_Body_Effect();
    if (ac::GameObject* m = model.get()) aura->Follow(*m);
  }
  check_Awaken_Shaiyan = false;
}

// ---- the model ----

void Hero_Screen::model_trigger(const char* trigger) {
  // model_Ani belongs to the model object, so it is used only while model still leads to one. An
  // empty trigger is idle_trigger()'s answer to an unknown number.
  if (!model_Ani || !model.get() || !*trigger) return;
  // One trigger at a time: one left set would send the model back a frame after the next.
  for (const char* t : kIdleTriggers) model_Ani->reset_trigger(t);
  model_Ani->reset_trigger("Shaiya_Up_Begin");
  model_Ani->reset_trigger("Shaiya_Up_End");
  model_Ani->set_trigger(trigger);
}

void Hero_Screen::place_model() {
  const int state = hub() ? hub()->model_state() : economy::model_state::kHeroScreen;
  // While parked no model is built; one that exists is only moved. Place_Menu_Model() in turn
  // calls back here only when the state is not parked, so the two cannot call each other
  // endlessly.
  if (state == economy::model_state::kParked) {
    Place_Menu_Model();
  } else {
    if (ac::GameObject* old = model.get()) engine().destroy(*old);
    const Place p = place(state);
    model = engine().instantiate(model_Path, p.at);
    // The old animator goes with the destroyed model. If no new model comes, the pointer stays
    // null and model_trigger() does nothing.
    model_Ani = nullptr;
    if (ac::GameObject* m = model.get()) {
      m->name = "Menu_Model";
      m->scale = p.scale;
      if (auto* look = m->get<ac::CharacterLook>()) look->height = kModelHeight;
      model_Ani = &m->add<ac::Animator>(&ac::AnimatorController::load("menu_model"));
    }
  }
  const Player_Load_Character& r = fight::hero_record(model_Hero, model_Level);
  // Filled in during a show as well, so that End_Awaken_Shaiyan_level() finds the values of the
  // new level when it starts the body effects.
  if (aura) {
    aura->body_Effect_Linning = r.body_Effect_Linning;
    aura->body_Effect_Hat = r.body_Effect_Hat;
    aura->effect_Shaiyan_Color = r.effect_Shaiyan_Color;
    aura->effect_Shaiyan_Animator = r.effect_Shaiyan_Animator;
  }
  // The idle and the body effects would cut into a running awakening, so they are left to
  // End_Awaken_Shaiyan_level().
  if (check_Awaken_Shaiyan) {
    model_trigger("Shaiya_Up_End");
    return;
  }
  model_trigger(idle_trigger(r.shaiyan_Idle_Animator));
  if (aura) {
    aura->Set_Body_Particles();
    aura->Set_Body_Effect();
    if (ac::GameObject* m = model.get()) aura->Follow(*m);
  }
}

void Hero_Screen::Place_Menu_Model() {
  const int state = hub() ? hub()->model_state() : economy::model_state::kHeroScreen;
  ac::GameObject* m = model.get();
  // Builds the model that was only remembered while parked. With no path yet, no hero has been
  // shown and there is nothing to place.
  if (!m && state != economy::model_state::kParked && !model_Path.empty()) {
    place_model();
    return;
  }
  if (!m) return;
  const Place p = place(state);
  m->position = p.at;
  m->scale = p.scale;
  if (aura) aura->Follow(*m);
}

// ---- the panel in the menu ----

void check_hero_screen_layout() {
  ac::load_screen_layout("menu_heroes").require_all(bound_widgets());
  // The second panel looks this canvas up outside bound_widgets(), so it is checked separately.
  ac::load_screen_layout("menu_awaken_lock").require("Awaken_Lock_Canvas", Widget::Kind::Panel);
}

void add_hero_screen_panel() {
  economy::add_menu_panel(economy::MenuPanel{
      .canvas = "Heroes_Canvas",
      .layout = "menu_heroes",
      .over = false,
      .build =
          [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
            Hero_Screen& screen = s.root.add<Hero_Screen>();
            screen.bind(ui);
            Shaiya_Ui_Effect_Controller& aura = Shaiya_Ui_Effect_Controller::create(s.engine, s.root);
            aura.awaken_Object_Need_Active = {&ui.object("Awaken_Panel"), &ui.object("Hero_Buttons")};
            // Set after bind() and the aura's creation. Until then aura is null, which the
            // screen's methods test for before using it.
            screen.aura = &aura;
          },
  });
  // Over everything, the resource bar and the back control too: nothing answers during a show.
  economy::add_menu_panel(economy::MenuPanel{
      .canvas = "Awaken_Lock_Canvas",
      .layout = "menu_awaken_lock",
      .over = true,
      .build =
          [](ac::ScreenBuild& s, const ac::LayoutWidgets& ui) {
            // Finds the screen that the heroes panel added to the same root, so that panel has to
            // be built before this one. Without the screen or its aura, the lock canvas is not
            // connected to anything here.
            if (Hero_Screen* screen = s.root.get<Hero_Screen>(); screen && screen->aura)
              screen->aura->panel_Lock_Scene = &ui.object("Awaken_Lock_Canvas");
          },
  });
}

}  // namespace menu
