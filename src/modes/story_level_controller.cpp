/*
 * Builds the story map and handles its presses. The layout check runs the same slot and page
 * counts as the build, so a layout that passes has the tabs and slots the build asks for. The
 * build creates the pages and level buttons and hands their pointers to the controller, whose
 * on_create reads the saved progress and lets each button dress itself. Pressing a level goes from
 * the button to the controller, which fills the panel and leaves rewards and opponent in
 * class-wide fields; playing adds the level and mode and raises the loading cover.
 */
#include "modes/story_level_controller.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/game_controller.h"
#include "modes/story_boss_controller.h"
#include "modes/reward_track.h"
#include "platform/content.h"
#include "platform/loading_cover.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace modes {

namespace {

constexpr const char* kLayout = "story_map";
// Progress is the number of the highest open level, so clearing level 150 takes it one past the
// last.
constexpr int32_t kLastProgress = kStoryLevels + 1;  // every level cleared

// A single-precision value truncated toward zero, as the reward rules store them.
int32_t truncated(float v) { return static_cast<int32_t>(v); }

}  // namespace

StoryLevelRewards story_level_rewards(int32_t level) {
  StoryLevelRewards r;
  const int32_t k = level / 5;
  const float kf = static_cast<float>(k);
  r.boss = level % 5 == 0;
  if (r.boss) {
    r.gems = truncated(1.5f * kf + 60.f);
    r.balls = truncated(kf + 40.f);
    r.fragments = truncated(0.2f * kf + 6.f);
  } else {
    r.gold = truncated(3000.f + 225.f * static_cast<float>(level));
    r.gems = truncated(1.2f * kf + 40.f);
    r.fragments = truncated(0.15f * kf + 4.f);
  }
  return r;
}

// The amounts carried are the single ones, even for a first clear; On_Sellected_Level doubles only
// the figures it displays.
StoryLevelRewards carry_story_level_rewards(int32_t level) {
  const StoryLevelRewards r = story_level_rewards(level);
  Static_SinTon::earn_Story_Gem = r.gems;
  Static_SinTon::earn_Story_Random_ManhHero = r.fragments;
  if (r.boss)
    Static_SinTon::earn_Story_Ball = r.balls;  // a boss level pays no gold: earn_Story_Gold stays
  else
    Static_SinTon::earn_Story_Gold = r.gold;   // nor does an ordinary level pay balls
  return r;
}

// The float product is exact for amounts up to 16,777,216, far above the largest reward here
// (36,525 gold at level 149).
int32_t story_first_clear(int32_t amount) { return truncated(2.f * static_cast<float>(amount)); }

int32_t saved_story_progress() {
  const int32_t saved = ac::store().GetInt(save_keys::New_LEVELS_STORY_CLASSIC_MODE);
  // Only the returned copy is clamped; the store keeps its value, so the warning comes back on
  // each read until something else rewrites it.
  const int32_t held = std::clamp(saved, 1, kLastProgress);
  if (held != saved)
    ac::log().warn("story map: saved progress {} is outside 1..{}; shown as {}", saved, kLastProgress, held);
  return held;
}

// The score is a code and not a count of stars: 2 and 3 both earn two, 2 for win and time, 3 for
// win and health.
std::array<bool, 3> story_stars(int32_t score) {
  switch (score) {
    case 1: return {true, false, false};
    case 2: return {true, true, false};
    case 3: return {true, false, true};
    case 4: return {true, true, true};
    default: return {false, false, false};
  }
}

namespace {

using Kind = ac::Widget::Kind;

// Every widget the screen binds by name, with its kind: the start-up check and the build read
// the same list.
using Bind = ac::BoundWidget;
// The numbered slots and tabs are not listed because their count depends on the layout;
// slots_per_page and check_story_map_layout check those.
constexpr Bind kBinds[] = {
    {"Map_Backdrop", Kind::Panel},
    {"Map_View", Kind::Panel},
    {"Page_Text", Kind::Text},
    {"Button_Page_Prev", Kind::Button},
    {"Button_Page_Next", Kind::Button},
    {"Level_Page", Kind::Panel},
    {"Level_Button", Kind::Button},
    {"Level_Number", Kind::Text},
    {"1__Start_", Kind::Image},
    {"2__Start_", Kind::Image},
    {"3__Start_", Kind::Image},
    {"Look_Open", Kind::Image},
    {"Look_Boss", Kind::Image},
    {"Look_Locked", Kind::Image},
    {"Look_Star_Empty", Kind::Image},
    {"Look_Star_Earned", Kind::Image},
    {"Look_Number_Below_100", Kind::Text},
    {"Look_Number_From_100", Kind::Text},
    {"Level_Choose_Bg", Kind::Panel},
    {"Level_Sellected_Text", Kind::Text},
    {"Level_Sellected_Star_1", Kind::Image},
    {"Level_Sellected_Star_2", Kind::Image},
    {"Level_Sellected_Star_3", Kind::Image},
    {"Level_Sellected_Notice_1", Kind::Text},
    {"Level_Sellected_Notice_2", Kind::Text},
    {"Level_Sellected_Notice_3", Kind::Text},
    {"Resource_Boss_Row", Kind::Panel},
    {"Resource_Normal_Row", Kind::Panel},
    {"Boss_Reward_Fragments", Kind::Text},
    {"Boss_Reward_Balls", Kind::Text},
    {"Boss_Reward_Gems", Kind::Text},
    {"Normal_Reward_Fragments", Kind::Text},
    {"Normal_Reward_Gems", Kind::Text},
    {"Normal_Reward_Gold", Kind::Text},
    {"First_Clear_Marker", Kind::Panel},
};

std::string slot_name(int n) { return "Level_Slot_" + std::to_string(n); }
std::string tab_name(int n) { return "Page_Tab_" + std::to_string(n); }

// The slots of one page, counted in the layout: Level_Slot_1, _2, ... without a gap.
int slots_per_page(const ac::ScreenLayout& l) {
  const ac::WidgetNode& page = l.require("Level_Page", Kind::Panel);
  int n = 0;
  while (true) {
    const ac::WidgetNode* s = l.find(slot_name(n + 1));
    // The first number not found ends the count, so n is also the highest slot number the build
    // will ask for.
    if (!s) break;
    if (s->kind != Kind::Panel || !page.has_child(s->name))
      l.fail(*s, "a level slot must be a panel directly inside 'Level_Page'");
    ++n;
  }
  // A count of zero must not get through: page_count divides by it.
  if (n == 0) throw ac::ContentError(l.file + ": 'Level_Page' holds no slot 'Level_Slot_1'");
  return n;
}

// Rounded up so that a partly filled last page counts: 12 slots give (150 + 11) / 12 = 13 pages,
// the last with 6 levels.
int page_count(const ac::ScreenLayout& l) {
  const int slots = slots_per_page(l);
  return (kStoryLevels + slots - 1) / slots;
}

}  // namespace

void check_story_map_layout(const ac::ScreenLayout& l) {
  l.require_all(kBinds);
  const int pages = page_count(l);
  for (int p = 1; p <= pages; ++p) {
    const ac::WidgetNode& tab = l.require(tab_name(p), Kind::Button);
    // The argument is the page the tab opens, and Show_Page highlights tabs by position, so a tab
    // with another number would open one chapter and light up a different tab.
    if (tab.op != "Show_Page" || tab.arg.i != p)
      l.fail(tab, "a chapter tab must run 'Show_Page' with the argument " + std::to_string(p));
  }
  if (l.find(tab_name(pages + 1)))
    throw ac::ContentError(l.file + ": widget '" + tab_name(pages + 1) + "': there are only " + std::to_string(pages) +
                           " pages of levels");
}

namespace {

const ac::ScreenLayout& checked_layout() {
  const ac::ScreenLayout& l = ac::load_screen_layout(kLayout);
  check_story_map_layout(l);
  return l;
}

// Fills the fields that Story_Level_Controller::on_create and the buttons' Load_Button read, so
// all of this has to be in place before on_create runs. A widget added here by a fixed name
// belongs in kBinds too, or the check will not cover it.
void build(ac::ScreenBuild& s) {
  ac::Engine& e = s.engine;
  ac::GameObject& root = s.root;
  const ac::ScreenLayout& layout = s.layout();
  const int slots = slots_per_page(layout);
  const int pages = page_count(layout);

  auto& boss = root.add<Story_Boss_Controller>();
  auto& c = root.add<Story_Level_Controller>();
  c.story_boss_Script = &boss;

  // The Look_ widgets serve as data: only their sprite or font size is read, to be copied into the
  // buttons and the controller.
  const auto sprite_of = [&](const char* name) { return layout.require(name, Kind::Image).sprite; };
  const std::array<std::string, 2> stars{sprite_of("Look_Star_Empty"), sprite_of("Look_Star_Earned")};
  const std::array<int32_t, 2> sizes{
      static_cast<int32_t>(layout.require("Look_Number_Below_100", Kind::Text).font_size),
      static_cast<int32_t>(layout.require("Look_Number_From_100", Kind::Text).font_size)};
  const std::string open = sprite_of("Look_Open"), boss_open = sprite_of("Look_Boss"),
                    locked = sprite_of("Look_Locked");
  c.stars_Sprite = stars;

  // The widgets in file order (later ones draw on top): the pages of levels go into the map's
  // view, one per chapter, and a level button into each slot of each.
  const ac::WidgetNode& button_node = layout.require("Level_Button", Kind::Button);
  const auto level_pages = [&](const ac::WidgetNode& top) {
    ac::GameObject& view = s.ui.object("Map_View");
    for (int p = 1; p <= pages; ++p) {
      ac::LayoutWidgets page = ac::build_screen_layout(e, layout.only(top), &root, &view);
      ac::GameObject& page_object = page.object("Level_Page");
      // Each page is built from the same node, so the copies need a number to be told apart. The
      // order of level_Pages matters: Show_Page takes index p - 1 as page p.
      page_object.name = "Level_Page_" + std::to_string(p);
      c.level_Pages.push_back(&page_object);
      for (int sl = 1; sl <= slots; ++sl) {
        // With ten slots, page 3 and slot 4 give 2 x 10 + 4 = level 24.
        const int level = (p - 1) * slots + sl;
        ac::GameObject& slot = page.object(slot_name(sl));
        // The last page may have more slots than levels left. With 12 slots, slots 7 to 12 of page
        // 13 would be levels 151 to 156, so they are hidden and get no button.
        if (level > kStoryLevels) {
          slot.set_active(false);
          continue;
        }
        // Each button gets its own lookup table, so the names used below mean this copy's widgets.
        // The lookups keep using the layout's names even after the objects are renamed.
        ac::LayoutWidgets one = ac::build_screen_layout(e, layout.only(button_node), nullptr, &slot);
        ac::GameObject& bo = one.object("Level_Button");
        bo.name = "Level_Button_" + std::to_string(level);
        // The press ignores it; it tells tools and bots which level a button is.
        one.widget("Level_Button").arg.i = level;
        // The star marks carry the level in their names, as the button finds them.
        for (const char* star : {"1__Start_", "2__Start_", "3__Start_"})
          one.object(star).name = star + std::to_string(level);
        // The button only stores these values here. Load_Button uses them later, when the
        // controller's on_create goes through level_Button_Script.
        auto& b = bo.add<Level_Story_Choose_Per_Button>();
        b.level_Classic_Script_Controll = &c;
        b.base_Level_Button = level;
        b.size_Text = sizes;
        b.lock_Bg_Button = {level % 5 == 0 ? boss_open : open, locked};
        b.stars_Sprite = stars;
        c.level_Button_Script.push_back(&b);
      }
    }
  };
  // level_pages is called from here, since a level button can only be placed once its page and
  // slot exist.
  s.build_layout({{"Level_Button", ac::ScreenBuild::later},
                  {"Level_Button_Looks", ac::ScreenBuild::later},
                  {"Level_Page", level_pages}});
  const ac::LayoutWidgets& ui = s.ui;

  c.map_View = &ui.object("Map_View");
  c.map_Backdrop = &ui.widget("Map_Backdrop");
  c.page_Text = &ui.widget("Page_Text");
  c.page_Prev_Button = &ui.widget("Button_Page_Prev");
  c.page_Next_Button = &ui.widget("Button_Page_Next");
  // Pushed in page order, because Show_Page takes index p - 1 as the tab of page p.
  for (int p = 1; p <= pages; ++p) c.page_Tabs.push_back(&ui.widget(tab_name(p)));
  c.level_Choose_Bg = &ui.object("Level_Choose_Bg");
  c.level_Sellected_Text = &ui.widget("Level_Sellected_Text");
  // Index i must mean the same condition as in story_stars: win, time, health.
  for (int i = 0; i < 3; ++i) {
    c.level_Sellected_stars[size_t(i)] = &ui.widget("Level_Sellected_Star_" + std::to_string(i + 1));
    c.level_Sellected_Notice_Text[size_t(i)] = &ui.widget("Level_Sellected_Notice_" + std::to_string(i + 1));
  }
  c.resource_Level_Complete_Object = {&ui.object("Resource_Boss_Row"), &ui.object("Resource_Normal_Row")};
  // The order in both rows must match the texts On_Sellected_Level writes by index. The second
  // place differs: gems on an ordinary level, balls on a boss level.
  c.resources_N_Level_text = {&ui.widget("Normal_Reward_Fragments"), &ui.widget("Normal_Reward_Gems"),
                              &ui.widget("Normal_Reward_Gold")};
  c.resources_B_Level_text = {&ui.widget("Boss_Reward_Fragments"), &ui.widget("Boss_Reward_Balls"),
                              &ui.widget("Boss_Reward_Gems")};
  c.bonuds_Level_Complete_Object = &ui.object("First_Clear_Marker");
  // The star track; its button sits with the map's controls, hidden while a level's panel is open.
  modes::build_reward_track(e, root, modes::TrackKind::Story, c.map_View);
}

}  // namespace

// The layout itself is not needed; the call is made for the ContentError it throws on a bad one.
void check_story_map_layout() { checked_layout(); }

void register_story_map() {
  // No world: the map is a picture among the widgets.
  ac::add_screen("Level_Story_Mode",
                 {.controller = "Story_Level_Controller",
                  .layout = kLayout,
                  .check = check_story_map_layout,
                  .music = "music_menu",
                  .loads = "Play_Game"},
                 build);
}

}  // namespace modes

// ---------------------------------------------------------------------------------------------

const ac::OpTable<Level_Story_Choose_Per_Button> Level_Story_Choose_Per_Button::operations{
    "Level_Story_Choose_Per_Button",
    {
        {"On_Sellect_Button", ac::member<&Level_Story_Choose_Per_Button::On_Sellect_Button>},
    }};

void Level_Story_Choose_Per_Button::on_create() { register_ops(operations); }

// Finds the button's parts among its children, then sets number, face and stars. The controller's
// current_Level_Story must already be loaded, because the lock depends on it.
void Level_Story_Choose_Per_Button::Load_Button() {
  ac::GameObject& o = object();
  this_Level_Button = o.get<ac::Widget>();
  // Button and face are one widget, so locking both disables it and swaps its sprite.
  this_Button_Lock_Image = this_Level_Button;
  // Only direct children are looked at, and the first text among them is taken as the number;
  // another text placed before it in the layout would be overwritten.
  for (ac::GameObject* ch : o.children())
    if (ac::Widget* w = ch->get<ac::Widget>(); w && w->kind == ac::Widget::Kind::Text) {
      this_Level_Number_Text = w;
      break;
    }
  const std::string number = std::to_string(base_Level_Button);
  if (this_Level_Number_Text) {
    this_Level_Number_Text->text = number;
    this_Level_Number_Text->font_size = static_cast<float>(size_Text[base_Level_Button < 100 ? 0 : 1]);
  }
  const char* marks[3] = {"1__Start_", "2__Start_", "3__Start_"};
  for (size_t i = 0; i < 3; ++i) {
    // The level is part of the name the build gave each mark, such as "2__Start_37". A mark that
    // is not found stays null and is skipped when the stars are drawn.
    start_Object[i] = o.find_child(marks[i] + number);
    stars_Level_3_Stars_Image[i] = start_Object[i] ? start_Object[i]->get<ac::Widget>() : nullptr;
  }
  // Without a controller the progress counts as 0, which locks the button, as levels start at 1.
  const int32_t current = level_Classic_Script_Controll ? level_Classic_Script_Controll->current_Level_Story : 0;
  // Progress 12 leaves levels 1 to 12 open, with 12 the one still to be cleared, and locks 13
  // onward. A locked button also hides its number.
  const bool is_locked = current < base_Level_Button;
  if (this_Level_Number_Text) this_Level_Number_Text->enabled = !is_locked;
  if (this_Level_Button) {
    this_Level_Button->interactable = !is_locked;
    this_Button_Lock_Image->sprite = lock_Bg_Button[is_locked ? 1 : 0];
  }
  Load_Stars_Per_Level();
}

// Relies on the star widgets Load_Button has just looked up. The score is kept as read, even when
// out of range, and goes to the panel on a press; story_stars turns such a score into no stars
// there as well.
void Level_Story_Choose_Per_Button::Load_Stars_Per_Level() {
  stars_Number = ac::store().GetInt(save_keys::story_stars_key(base_Level_Button));
  if (stars_Number < 0 || stars_Number > 4)
    ac::log().warn("story map: level {} has the star score {}, outside 0..4; shown without stars", base_Level_Button,
                   stars_Number);
  const std::array<bool, 3> earned = modes::story_stars(stars_Number);
  for (size_t i = 0; i < 3; ++i)
    if (ac::Widget* w = stars_Level_3_Stars_Image[i]) w->sprite = stars_Sprite[earned[i] ? 1 : 0];
}

void Level_Story_Choose_Per_Button::On_Sellect_Button() {
  if (level_Classic_Script_Controll) level_Classic_Script_Controll->On_Sellected_Level(base_Level_Button, stars_Number);
}

// ---------------------------------------------------------------------------------------------

const ac::OpTable<Story_Level_Controller> Story_Level_Controller::operations{
    "Story_Level_Controller",
    {
        {"Exit_Sellected_Level", ac::member<&Story_Level_Controller::Exit_Sellected_Level>},
        {"On_Play_Game", ac::member<&Story_Level_Controller::On_Play_Game>},
        {"Show_Page", ac::member<&Story_Level_Controller::Show_Page>},
        {"Next_Page", ac::member<&Story_Level_Controller::Next_Page>},
        {"Prev_Page", ac::member<&Story_Level_Controller::Prev_Page>},
        {"Back_To_Menu", ac::member<&Story_Level_Controller::Back_To_Menu>},
    }};

void Story_Level_Controller::on_create() {
  register_ops(operations);
  load_Cover = ac::LoadingCover::find(engine());
  levelLoadScene = load_Cover ? &load_Cover->object() : nullptr;
  if (level_Choose_Bg) level_Choose_Bg->set_active(false);
  // Must come before the loop below: each button compares its level with current_Level_Story to
  // decide whether it is locked.
  current_Level_Story = modes::saved_story_progress();
  for (Level_Story_Choose_Per_Button* b : level_Button_Script) b->Load_Button();
  // The map opens on the chapter of the highest open level.
  const int32_t frontier = std::min(current_Level_Story, modes::kStoryLevels);
  const int32_t per_page = level_Pages.empty() ? modes::kStoryLevels
                                               : (modes::kStoryLevels + int32_t(level_Pages.size()) - 1) /
                                                     int32_t(level_Pages.size());
  // Subtracting 1 keeps a page's last level on that page: with ten per page, level 20 gives 19 /
  // 10 + 1 = 2 and level 21 gives 3. Progress 151 was cut to 150 above, so it opens the last page.
  Show_Page((frontier - 1) / per_page + 1);
}

// Swaps the map for the level's panel and prepares the fight. The level is kept in
// this_Level_Play_Game for On_Play_Game.
void Story_Level_Controller::On_Sellected_Level(int32_t level, int32_t stars_Score) {
  this_Level_Play_Game = level;
  this_State_Incre_Resource = level / 5;
  if (level_Sellected_Text) level_Sellected_Text->text = "Level " + std::to_string(level);
  if (level_Choose_Bg) level_Choose_Bg->set_active(true);
  if (map_View) map_View->set_active(false);
  // Hidden first and shown again further down only for a first clear, so the marker of an earlier
  // choice cannot linger.
  if (bonuds_Level_Complete_Object) bonuds_Level_Complete_Object->set_active(false);

  // Besides returning the rewards for display, this call writes them to the carry-over fields.
  const modes::StoryLevelRewards r = modes::carry_story_level_rewards(level);
  if (resource_Level_Complete_Object[0]) resource_Level_Complete_Object[0]->set_active(r.boss);
  if (resource_Level_Complete_Object[1]) resource_Level_Complete_Object[1]->set_active(!r.boss);

  // The level equal to the progress is open but not yet cleared, so it still counts as a first
  // clear.
  const bool cleared = level < current_Level_Story;
  // Despite its name, this leaves the amount alone for a cleared level and doubles it only on a
  // first clear.
  const auto twice = [&](int32_t v) { return cleared ? v : modes::story_first_clear(v); };
  const int32_t f = twice(r.fragments);
  // The upper end is twice the lower one. Level 7 has 4 fragments: a first clear shows "8-16", a
  // repeat "4-8".
  const std::string range = std::to_string(f) + "-" + std::to_string(modes::story_first_clear(f));
  const std::array<std::string, 3> texts =
      r.boss ? std::array<std::string, 3>{range, ac::n0(twice(r.balls)), ac::n0(twice(r.gems))}
             : std::array<std::string, 3>{range, ac::n0(twice(r.gems)), ac::n0(twice(r.gold))};
  const auto& row = r.boss ? resources_B_Level_text : resources_N_Level_text;
  for (size_t i = 0; i < 3; ++i)
    if (row[i]) row[i]->text = texts[i];
  if (!cleared && bonuds_Level_Complete_Object) bonuds_Level_Complete_Object->set_active(true);

  // A level not yet cleared shows no stars, whatever is saved for it.
  const std::array<bool, 3> earned = cleared ? modes::story_stars(stars_Score) : std::array<bool, 3>{};
  for (size_t i = 0; i < 3; ++i) {
    if (level_Sellected_stars[i]) level_Sellected_stars[i]->sprite = stars_Sprite[earned[i] ? 1 : 0];
    if (level_Sellected_Notice_Text[i])
      level_Sellected_Notice_Text[i]->color = earned[i] ? ac::Color{1, 0, 0, 1} : ac::Color{1, 1, 1, 1};
  }

  // Draws a new health factor on each press, so choosing the same level again can give an opponent
  // with different health. The fight gets the one from the last press.
  if (story_boss_Script) story_boss_Script->Add_Boss_Status(level);
  ac::log().info("story map: level {} chosen ({} level, {})", level, r.boss ? "boss" : "ordinary",
                 cleared ? "cleared" : "first clear");
}

// Only the display changes back; the rewards and the opponent of the last press stay in their
// class-wide fields until another level is chosen.
void Story_Level_Controller::Exit_Sellected_Level() {
  if (level_Choose_Bg) level_Choose_Bg->set_active(false);
  if (map_View) map_View->set_active(true);
}

void Story_Level_Controller::On_Play_Game() {
  // Once the cover is up, a second press does nothing, so the load is not started twice. Without a
  // cover there is nothing to load through.
  if (!load_Cover || load_Cover->is_up()) return;
  // Level and mode have to be written before the cover starts the load, as they tell the fight
  // what to run.
  Static_SinTon::this_Level = this_Level_Play_Game;
  Static_SinTon::game_Mode_Choose = game_mode::kStory;
  load_Cover->show_and_load();
}

// Tabs, arrows and the opening of the map all turn pages through here, so title, backdrop, arrows
// and tabs stay in step with current_Page.
void Story_Level_Controller::Show_Page(int32_t page) {
  // With no pages, the clamp below would have its upper bound under its lower one and the page
  // size would divide by zero.
  if (level_Pages.empty()) return;
  current_Page = std::clamp(page, 1, int32_t(level_Pages.size()));
  for (size_t i = 0; i < level_Pages.size(); ++i) level_Pages[i]->set_active(int32_t(i) + 1 == current_Page);
  const int32_t per_page = (modes::kStoryLevels + int32_t(level_Pages.size()) - 1) / int32_t(level_Pages.size());
  // With ten per page, page 3 runs from 21 to 30. The minimum ends the title of a partly filled
  // last page at 150.
  const int32_t first = (current_Page - 1) * per_page + 1, last = std::min(first + per_page - 1, modes::kStoryLevels);
  if (page_Text) page_Text->text = "Levels " + std::to_string(first) + " - " + std::to_string(last);
  // The page's first level picks the picture: page 3 of ten levels asks for the background set of
  // level 21.
  if (map_Backdrop)
    map_Backdrop->sprite = "bg/story/" + std::to_string(GameController::background_set_for(game_mode::kStory, first, 1));
  // No turning past either end.
  if (page_Prev_Button) page_Prev_Button->enabled = current_Page > 1;
  if (page_Next_Button) page_Next_Button->enabled = current_Page < int32_t(level_Pages.size());
  // The open chapter's tab stands out; the others are dimmed.
  for (size_t i = 0; i < page_Tabs.size(); ++i)
    page_Tabs[i]->color = int32_t(i) + 1 == current_Page ? ac::Color{1, 1, 1, 1} : ac::Color{0.55f, 0.6f, 0.75f, 1};
}

// No end check is needed in either method: Show_Page holds the number to the existing pages, so a
// step past an end shows the same page again.
void Story_Level_Controller::Next_Page() { Show_Page(current_Page + 1); }
void Story_Level_Controller::Prev_Page() { Show_Page(current_Page - 1); }

// Loads the menu directly, without the loading cover used for the fight.
void Story_Level_Controller::Back_To_Menu() { engine().load_screen("Menu_Game"); }
