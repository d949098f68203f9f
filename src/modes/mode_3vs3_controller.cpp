/*
 * Runs the team screen, where the player fills three squad slots with owned heroes, opens a planet
 * and starts a fight against its three opponents. The layout is checked first, then built into
 * widgets the controller holds as pointers, and on_create restores the saved squad and shows the
 * planet list or a planet already chosen. A hero press changes one slot, saves it and redraws the
 * hero list from the squad array. A planet press places the opponents at once and their figures a
 * moment later through a delayed operation. Play appears only when the squad is full and those
 * figures are in.
 */
#include "modes/mode_3vs3_controller.h"

#include <algorithm>
#include <numeric>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "modes/reward_track.h"
#include "modes/story_level_controller.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/loading_cover.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/screen_scaffold.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

// Named once, so the check that loads the layout itself and the registered screen refer to the
// same one.
constexpr const char* kLayout = "team_mode";
constexpr ac::Color kWhite{1, 1, 1, 1};
constexpr ac::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr ac::Color kRed{1, 0, 0, 1};
// Local heights of a hero's list entry: lowered, and raised while it holds a slot.
constexpr float kEntryLowered = 5, kEntryRaised = 20;
// The world the previews stand in: the camera frames the squads above the hero list.
constexpr float kCameraSize = 9, kCameraY = 2.8f;
// Heroes and opponents are given the same height, so the two squads stand at one size; kModelScale
// is applied separately to the object.
constexpr float kModelHeight = 5.6f;

using Kind = ac::Widget::Kind;

using Bind = ac::BoundWidget;
// Every widget the screen binds by name, with its kind: the start-up check and the build read
// the same lists.
constexpr Bind kBinds[] = {
    {"Squad_Power", Kind::Text},      {"Planet_List", Kind::Panel},     {"Planet_View", Kind::Panel},
    {"Planet_Name", Kind::Text},      {"Level_Text", Kind::Text},       {"Opponent_Power", Kind::Text},
    {"Rewards", Kind::Panel},         {"Reward_Gold", Kind::Text},      {"Reward_Gems", Kind::Text},
    {"Reward_Balls", Kind::Text},     {"Squad_Hint", Kind::Text},       {"Button_Play", Kind::Button},
    {"Button_Planets", Kind::Button}, {"Hero_List", Kind::Panel},
};
// One hero's list entry, built into each hero slot.
constexpr Bind kEntryBinds[] = {
    {"Hero_Entry", Kind::Panel},  {"Hero_Effect", Kind::Panel}, {"Hero_Button", Kind::Button},
    {"Hero_Icon", Kind::Image},   {"Hero_Lock", Kind::Image},   {"Hero_Notice", Kind::Panel},
    {"Hero_Pick_Notice", Kind::Panel}, {"Hero_Number", Kind::Text},
};

// Joins a stem and a number: numbered("Hero_Slot_", 3) gives "Hero_Slot_3". Widget names count
// from 1, while the preview auras count from 0.
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// A hero's portrait at an awakening level its content has (0 is the not-yet-owned look).
std::string portrait_of(int hero, int level) {
  // Heroes count from 1 here and from 0 in the fight functions, hence the two subtractions. The
  // clamp keeps a saved level above the hero's highest on its last look and a negative one on look
  // 0.
  return "portrait/" + fight::hero_look_name(hero - 1, std::clamp(level, 0, fight::hero_max_level(hero - 1)));
}

// Returns a reference to a static string, so assigning to the result changes a value that outlives
// this screen's controller. The slot counts from 0, and anything other than 0 or 1 lands on the
// third field, so callers must keep to 0..2.
std::string& squad_icon_field(int slot) {
  return slot == 0   ? Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_1
         : slot == 1 ? Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_2
                     : Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_3;
}
// The opponents' template names, chosen by the same 0..2 rule as the squad icons.
std::string& boss_local_field(int i) {
  return i == 0 ? Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1
         : i == 1 ? Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2
                  : Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3;
}
// The opponents' portraits, again by index 0..2; the index must match the one used for the
// template name so that name and portrait describe the same opponent.
std::string& boss_icon_field(int i) {
  return i == 0 ? Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_1
         : i == 1 ? Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2
                  : Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_3;
}

}  // namespace

namespace modes {

void check_team_mode_layout(const ac::ScreenLayout& l) {
  l.require_all(kBinds);
  // The entry's pieces are required once, because the layout holds a single Hero_Entry that build
  // copies into each hero slot.
  l.require_all(kEntryBinds);
  const ac::WidgetNode& list = l.require("Hero_List", Kind::Panel);
  for (int n = 1; n <= save_keys::kHeroCount; ++n) {
    const ac::WidgetNode& slot = l.require(numbered("Hero_Slot_", n), Kind::Panel);
    if (!list.has_child(slot.name)) l.fail(slot, "a hero slot must be a panel directly inside 'Hero_List'");
  }
  // Looks only for the next number after the last hero: with 13 heroes, a Hero_Slot_14 is
  // reported, since build would leave it without an entry.
  if (const ac::WidgetNode* extra = l.find(numbered("Hero_Slot_", save_keys::kHeroCount + 1)))
    l.fail(*extra, "there are only " + std::to_string(save_keys::kHeroCount) + " heroes");
  const ac::WidgetNode& planets = l.require("Planet_List", Kind::Panel);
  for (int p = 1; p <= kTeamPlanets; ++p) {
    const ac::WidgetNode& b = l.require(numbered("Planet_Button_", p), Kind::Button);
    // The button's argument is the planet number the operation receives, so a button with a wrong
    // number would open a different planet from the one whose progress and lock it shows.
    if (b.op != "Set_3Vs3_Choose_Mode" || b.arg.i != p)
      l.fail(b, "a planet button must run 'Set_3Vs3_Choose_Mode' with the argument " + std::to_string(p));
    // The list and the planet view are switched by activating their two panels, so a planet button
    // has to sit in the list to disappear with it.
    if (!planets.has_child(b.name)) l.fail(b, "a planet button must sit directly inside 'Planet_List'");
    l.require(numbered("Planet_Progress_", p), Kind::Text);
    l.require(numbered("Planet_Lock_", p), Kind::Panel);
    l.require(numbered("Planet_Need_", p), Kind::Text);
  }
  for (int k = 1; k <= Mode3Vs3_Controller::kSquad; ++k) {
    l.require(numbered("Squad_Slot_", k), Kind::Panel);
    l.require(numbered("Squad_Empty_", k), Kind::Image);
  }
  // Play stands in a planet's view: pressed on the planet list it would start a fight against
  // opponents nobody has chosen.
  if (!l.require("Planet_View", Kind::Panel).has_child("Button_Play"))
    l.fail(l.require("Button_Play", Kind::Button), "the play button must sit directly inside 'Planet_View'");
}

namespace {

// Joins loading and checking, so the parameterless check cannot look at a layout without applying
// the rules above.
const ac::ScreenLayout& checked_layout() {
  const ac::ScreenLayout& l = ac::load_screen_layout(kLayout);
  check_team_mode_layout(l);
  return l;
}

// Assembles the screen under its root and hands the controller pointers to what it will change.
// Array places are number minus one throughout: hero 1 is at index 0, planet 1 at index 0, slot P1
// at index 0.
void build(ac::ScreenBuild& s) {
  ac::Engine& e = s.engine;
  ac::GameObject& root = s.root;
  auto& c = root.add<Mode3Vs3_Controller>();
  ac::GameObject& click = e.create("Audio_Click", &root);
  auto& click_source = click.add<ac::AudioSource>();
  click_source.clips = {"menu_1"};
  c.audio_Click = &click_source;

  // Sides 0 to 2 are the squad and 3 to 5 the opponents. An opponent's place is the squad's with x
  // negated: side 4 takes slot position 1 and mirrors it. Set_Body_ParticleSystem relies on this
  // numbering.
  for (int side = 0; side < 2 * Mode3Vs3_Controller::kSquad; ++side) {
    ac::Vec3 at = Mode3Vs3_Controller::kSlotPosition[size_t(side % Mode3Vs3_Controller::kSquad)];
    if (side >= Mode3Vs3_Controller::kSquad) at.x = -at.x;
    c.preview_Aura[size_t(side)] =
        &Preview_Aura::create(e, numbered("Preview_Aura_", side), at, Mode3Vs3_Controller::kModelScale);
  }
  for (int v = 0; v < int(c.color_Effect.size()); ++v) c.color_Effect[size_t(v)] = fight::aura_colour(v);

  // The widgets, in file order; a hero entry goes into each slot of the hero list.
  const ac::ScreenLayout& layout = s.layout();
  const ac::WidgetNode& entry_node = layout.require("Hero_Entry", Kind::Panel);
  // Hero_Entry is held back from the main build because it serves as a pattern; the loop below
  // builds it once per hero inside that hero's slot.
  s.build_layout({{entry_node.name, ac::ScreenBuild::later}});
  const ac::LayoutWidgets& ui = s.ui;
  for (int n = 1; n <= save_keys::kHeroCount; ++n) {
    const size_t i = size_t(n - 1);
    ac::LayoutWidgets one = ac::build_screen_layout(e, layout.only(entry_node), &root, &ui.object(numbered("Hero_Slot_", n)));
    // The copies share their layout names, so each gets its hero's number to stay distinguishable.
    one.object("Hero_Entry").name = numbered("Hero_Entry_", n);
    ac::Widget& button = one.widget("Hero_Button");
    button.object().name = numbered("Hero_Button_", n);
    button.arg.i = n;  // the hero this button adds or removes
    c.sellected_Heroes_RecTranform[i] = &one.object("Hero_Entry");
    c.sellected_Heroes_Button[i] = &button;
    c.icon_Choose_Hero_Image[i] = &one.widget("Hero_Icon");
    c.sellected_Heroes_Effect_Object[i] = &one.object("Hero_Effect");
    c.sellected_Heroes_Notice_Object[i] = &one.object("Hero_Notice");
    c.lock_Hero_Image[i] = &one.widget("Hero_Lock");
    c.choose_Hero_Image_Notice[i] = &one.object("Hero_Pick_Notice");
    c.choose_Player_Number_Text[i] = &one.widget("Hero_Number");
    // Runs after the pointers above are bound, as those lookups use the layout's plain names. For
    // hero 7, "Hero_Icon" becomes "Hero_Icon_7".
    for (const char* piece : {"Hero_Icon", "Hero_Effect", "Hero_Notice", "Hero_Lock", "Hero_Pick_Notice", "Hero_Number"})
      one.object(piece).name = std::string(piece) + "_" + std::to_string(n);
  }
  for (int p = 1; p <= kTeamPlanets; ++p) {
    const size_t i = size_t(p - 1);
    c.choose_3Vs3_Per_Player_Button[i] = &ui.widget(numbered("Planet_Button_", p));
    c.level_Player_3Vs3_Per_Mode_Text[i] = &ui.widget(numbered("Planet_Progress_", p));
    c.lock_3Vs3_Per_Player_Object[i] = &ui.object(numbered("Planet_Lock_", p));
    c.Need_Lv_Unlock_3Vs3_Per_Player_Text[i] = &ui.widget(numbered("Planet_Need_", p));
  }
  // The order matters: index 0 is the planet list and index 1 the planet view, and the controller
  // switches between them by these indexes.
  c.begin_Main_3Vs3_Mode_Object = {&ui.object("Planet_List"), &ui.object("Planet_View")};
  c.name_3Vs3_text = &ui.widget("Planet_Name");
  c.level_Boss_3Vs3_text = &ui.widget("Level_Text");
  c.player_Combat_Power_Text = &ui.widget("Squad_Power");
  c.boss_Combat_Power = &ui.widget("Opponent_Power");
  c.spect_Rewards_Object = &ui.object("Rewards");
  // Gold, gems, balls: the same order as the amounts array in Set_Boss_3Vs3_Attack_Hp_Resourd,
  // which fills these texts by index.
  c.Spect_Rewards_Text = {&ui.widget("Reward_Gold"), &ui.widget("Reward_Gems"), &ui.widget("Reward_Balls")};
  c.play_Game_Button = &ui.widget("Button_Play");
  c.back_Button_When_Load_Boss = &ui.widget("Button_Planets");
  c.squad_Hint_Object = &ui.object("Squad_Hint");
  for (int k = 1; k <= Mode3Vs3_Controller::kSquad; ++k)
    c.empty_Slot_Object[size_t(k - 1)] = &ui.object(numbered("Squad_Empty_", k));
  // The track supplies the Check_Rewards_Box operation, which Check_Start_3Vs3Mode calls when the
  // object has it.
  modes::build_reward_track(e, root, modes::TrackKind::Team);
}

}  // namespace

// The overload without a parameter loads the layout itself, so the check can run with no screen
// built.
void check_team_mode_layout() { checked_layout(); }

void register_team_mode() {
  // The world: a backdrop and the camera the squads are framed in, above the hero list.
  ac::add_screen("3Vs3_Mode",
                 {.controller = "Mode3Vs3_Controller",
                  .layout = kLayout,
                  .check = check_team_mode_layout,
                  .music = "music_menu",
                  .camera = "Team_Camera",
                  .camera_size = kCameraSize,
                  .camera_at = {0, kCameraY, 0},
                  .backdrop = "bg/menu",
                  .loads = "Play_Game"},
                 build);
}

}  // namespace modes

// ---------------------------------------------------------------------------------------------

const ac::OpTable<Mode3Vs3_Controller> Mode3Vs3_Controller::operations{
    "Mode3Vs3_Controller",
    {
        {"Set_Player_Choose_Challenger_Button", ac::member<&Mode3Vs3_Controller::Set_Player_Choose_Challenger_Button>},
        {"Check_Slot_Choose_Number_Player", ac::member<&Mode3Vs3_Controller::Check_Slot_Choose_Number_Player>},
        {"Check_Start_3Vs3Mode", ac::member<&Mode3Vs3_Controller::Check_Start_3Vs3Mode>},
        {"Set_3Vs3_Choose_Mode", ac::member<&Mode3Vs3_Controller::Set_3Vs3_Choose_Mode>},
        {"Set_Boss_3Vs3_Attack_Hp_Resourd", ac::member<&Mode3Vs3_Controller::Set_Boss_3Vs3_Attack_Hp_Resourd>},
        {"Back_Choose_Challenger", ac::member<&Mode3Vs3_Controller::Back_Choose_Challenger>},
        {"On_Play_Challenge_Game", ac::member<&Mode3Vs3_Controller::On_Play_Challenge_Game>},
        {"Back_To_Menu", ac::member<&Mode3Vs3_Controller::Back_To_Menu>},
    },
    // The 3Vs3 reward track's refresh, answered once the track sits on this screen's object.
    {"Check_Rewards_Box"}};

// The order of steps matters. Awakening levels and portraits must be read before the squad is
// restored, because restoring tests ownership and copies portraits, and the story level must be
// known before planets are shown as open or shut.
void Mode3Vs3_Controller::on_create() {
  register_ops(operations);
  // The cover may be absent; On_Play_Challenge_Game then does nothing, because it starts the fight
  // only through the cover.
  load_Cover = ac::LoadingCover::find(engine());
  levelLoadScene = load_Cover ? &load_Cover->object() : nullptr;
  // 1.
  level_Story = modes::saved_story_progress();
  // 2.
  for (int n = 1; n <= save_keys::kHeroCount; ++n) {
    const size_t i = size_t(n - 1);
    const int32_t saved = ac::store().GetInt(save_keys::nv_key(n, save_keys::SHAIYAN_LEVEL));
    // A negative awakening level is as good as none: the hero is not owned.
    check_Shaiyan_level[i] = std::max(0, saved);
    player_Load_Sprite_Icon[i] = portrait_of(n, check_Shaiyan_level[i]);
    if (icon_Choose_Hero_Image[i]) icon_Choose_Hero_Image[i]->sprite = player_Load_Sprite_Icon[i];
    const bool owned = check_Shaiyan_level[i] != 0;
    // An owned hero starts bright and pressable, one not owned grey and shut; the lock image is
    // set apart because reset_entry leaves it alone.
    reset_entry(n, owned, owned);
    if (lock_Hero_Image[i]) lock_Hero_Image[i]->object().set_active(!owned);
  }
  // 3.
  choose_Number_Player = 1;
  restore_squad();
  // 4.
  Check_Start_3Vs3Mode();
  // Set to 1, this lets a press on a hero already in the squad take it out;
  // Set_Player_Choose_Challenger_Button tests it before removing.
  check_First_Choose_Player = 1;
}

// Stopping first makes quick presses restart the sound from its beginning.
void Mode3Vs3_Controller::click() {
  if (!audio_Click) return;
  audio_Click->stop();
  audio_Click->play();
}

// The saved squad comes back with each hero in the slot it was saved in. Placing each saved hero
// through the pick routine, as a first pick would be placed, puts it in the first empty slot
// while the slot it was read from still holds it: a squad saved as (empty, 5, empty) came back
// with hero 5 in P1 and P2. A value that is not an owned hero, or a hero already placed in an
// earlier slot, leaves its slot empty, and the save is made to say so.
void Mode3Vs3_Controller::restore_squad() {
  // Works in two passes: the first cleans the three saved values, the second places heroes. No
  // hero is placed until duplicates have been settled.
  std::array<int32_t, kSquad> saved{};
  bool mended = false;
  for (int k = 0; k < kSquad; ++k) {
    const int32_t c = ac::store().GetInt(save_keys::team_slot_key(k + 1));
    saved[size_t(k)] = c;
    if (c == 0) continue;
    const char* why = nullptr;
    // The range test must come first, since the next one uses c - 1 as an array index. The
    // duplicate test searches only slots already read: a saved (5, 5, 3) finds 5 in P1 while
    // reading P2, so it becomes (5, 0, 3).
    if (c < 1 || c > save_keys::kHeroCount) why = "is no hero";
    else if (check_Shaiyan_level[size_t(c - 1)] == 0) why = "is a hero not owned";
    else if (std::find(saved.begin(), saved.begin() + k, c) != saved.begin() + k) why = "already stands in an earlier slot";
    if (why) {
      ac::log().warn("3Vs3: the saved slot P{} holds {}, which {}; the slot is left empty", k + 1, c, why);
      saved[size_t(k)] = 0;
      ac::store().SetInt(save_keys::team_slot_key(k + 1), 0);
      mended = true;
    }
  }
  // Corrections are collected and written with one Save after the loop, and an intact squad causes
  // no write.
  if (mended) ac::store().Save();
  for (int k = 0; k < kSquad; ++k) {
    player_3Vs3_Choosed[size_t(k)] = saved[size_t(k)];
    if (saved[size_t(k)] != 0) {
      place_hero(saved[size_t(k)], k);
    } else if (preview_Aura[size_t(k)]) {
      preview_Aura[size_t(k)]->Set_Idle();
    }
  }
  // The argument 0 picks nobody; it redraws the list from the squad just placed and works out the
  // next free slot. That path returns before the power text is written, so the text is set here
  // afterwards.
  Set_Player_Choose_Challenger_Button(0);
  if (player_Combat_Power_Text)
    player_Combat_Power_Text->text =
        "CP: " + ac::n0(std::accumulate(player_Combat_Power_Value.begin(), player_Combat_Power_Value.end(), int64_t(0)));
}

// One operation serves as a toggle: a hero outside the squad joins it, and one inside leaves it.
// It is also the redraw request when c is 0.
void Mode3Vs3_Controller::Set_Player_Choose_Challenger_Button(int32_t c) {
  // 1.
  click();
  if (c == 0) {
    Check_Slot_Choose_Number_Player();
    return;
  }
  // The range is tested before the level is read, because c - 1 is the array index.
  if (c < 1 || c > save_keys::kHeroCount || check_Shaiyan_level[size_t(c - 1)] == 0) {
    ac::log().warn("3Vs3: hero {} cannot join the squad (no such hero, or not owned)", c);
    return;
  }
  const auto held = std::find(player_3Vs3_Choosed.begin(), player_3Vs3_Choosed.end(), c);
  if (check_First_Choose_Player == 1 && held != player_3Vs3_Choosed.end()) {
    // 3. A hero in the squad leaves it.
    const int s = int(held - player_3Vs3_Choosed.begin());
    remove_hero_model(s);
    player_3Vs3_Choosed[size_t(s)] = 0;
    ac::store().SetInt(save_keys::team_slot_key(s + 1), 0);
    ac::store().Save();
    Check_Slot_Choose_Number_Player();
    if (preview_Aura[size_t(s)]) preview_Aura[size_t(s)]->Set_Idle();
  } else {
    // With every slot taken only the squad's own buttons can be pressed; anything else would
    // replace P3 without its hero ever being removed.
    if (squad_full()) {
      ac::log().warn("3Vs3: the squad is full; hero {} is not added", c);
      return;
    }
    // 4.
    const int s = std::clamp(choose_Number_Player, 1, kSquad) - 1;
    // The hero is placed before the redraw, because Check_Slot_Choose_Number_Player reads the
    // squad array that place_hero writes.
    place_hero(c, s);
    ac::store().SetInt(save_keys::team_slot_key(s + 1), c);
    ac::store().Save();
    // 5.
    Check_Slot_Choose_Number_Player();
  }
  // 6.
  if (player_Combat_Power_Text)
    player_Combat_Power_Text->text =
        "CP: " + ac::n0(std::accumulate(player_Combat_Power_Value.begin(), player_Combat_Power_Value.end(), int64_t(0)));
}

// Fills one slot with model, portrait, aura, squad entry and combat power. It checks neither
// argument: c must be an owned hero from 1 and s a slot 0..2, which both callers establish first.
// Saving is left to the caller, so restoring a squad does not write it back.
void Mode3Vs3_Controller::place_hero(int32_t c, int s) {
  const int hero_index = c - 1;
  const int level = check_Shaiyan_level[size_t(hero_index)];
  // Any model still in the slot goes first; otherwise overwriting the reference would leave the
  // old one standing on the screen.
  remove_hero_model(s);
  ac::GameObject* model = engine().instantiate(fight::hero_menu_path(hero_index, level), kSlotPosition[size_t(s)]);
  // Without a model the slot is still taken: the hero, portrait and power are recorded, and only
  // the preview is absent, with its aura idle.
  if (model) {
    model->name = numbered("Squad_Model_", s + 1);
    model->scale = {kModelScale, kModelScale, 1};
    if (auto* look = model->get<ac::CharacterLook>()) look->height = kModelHeight;
    model->add<ac::Animator>(&ac::AnimatorController::load("gallery_idle"));
    hero_Models[size_t(s)] = model;
  }
  squad_icon_field(s) = player_Load_Sprite_Icon[size_t(hero_index)];
  Set_Body_ParticleSystem(s, model);
  player_3Vs3_Choosed[size_t(s)] = c;
  // Derived from the hero's saved progress at the moment of placing, then kept per slot so the
  // squad total is a plain sum.
  const fight::FighterStats stats = fight::derive_stats(hero_index, fight::saved_progress(hero_index), {});
  player_Combat_Power_Value[size_t(s)] = stats.raw_combat_power;
}

// Harmless on an empty slot: a reference with no object behind it is simply cleared. The aura and
// squad entry are not touched, so a caller emptying a slot must reset those itself.
void Mode3Vs3_Controller::remove_hero_model(int s) {
  if (ac::GameObject* m = hero_Models[size_t(s)].get()) engine().destroy(*m);
  hero_Models[size_t(s)] = {};
}

// Clears all three opponents together and idles their auras, sides 3 to 5. It does not touch
// boss_Ready, so callers lower that flag themselves.
void Mode3Vs3_Controller::remove_boss_models() {
  for (ac::ObjectRef& r : boss_Models) {
    if (ac::GameObject* m = r.get()) engine().destroy(*m);
    r = {};
  }
  for (int i = 0; i < kSquad; ++i)
    if (preview_Aura[size_t(kSquad + i)]) preview_Aura[size_t(kSquad + i)]->Set_Idle();
}

// An entry of 0 is an empty slot, so (4, 0, 7) is not full.
bool Mode3Vs3_Controller::squad_full() const {
  return std::all_of(player_3Vs3_Choosed.begin(), player_3Vs3_Choosed.end(), [](int32_t c) { return c != 0; });
}

// Returns an entry to its unpicked look, whatever it showed before. The "P1" text is only a
// starting value; raise_entry writes the real slot number.
void Mode3Vs3_Controller::reset_entry(int hero, bool enabled, bool white) {
  const size_t i = size_t(hero - 1);
  if (ac::GameObject* r = sellected_Heroes_RecTranform[i]) r->position.y = kEntryLowered;
  for (ac::GameObject* o : {sellected_Heroes_Effect_Object[i], sellected_Heroes_Notice_Object[i], choose_Hero_Image_Notice[i]})
    if (o) o->set_active(false);
  if (choose_Player_Number_Text[i]) choose_Player_Number_Text[i]->text = "P1";
  if (sellected_Heroes_Button[i]) sellected_Heroes_Button[i]->interactable = enabled;
  if (icon_Choose_Hero_Image[i]) icon_Choose_Hero_Image[i]->color = white ? kWhite : kGrey;
}

// Marks a hero as holding a slot, with slot counted from 1 for the label. It must follow
// reset_entry, which would undo it, and it enables the button again so that the hero can be taken
// out even when the squad is full.
void Mode3Vs3_Controller::raise_entry(int hero, int slot) {
  if (hero < 1 || hero > save_keys::kHeroCount) return;
  const size_t i = size_t(hero - 1);
  if (ac::GameObject* r = sellected_Heroes_RecTranform[i]) r->position.y = kEntryRaised;
  for (ac::GameObject* o : {sellected_Heroes_Effect_Object[i], sellected_Heroes_Notice_Object[i], choose_Hero_Image_Notice[i]})
    if (o) o->set_active(true);
  if (sellected_Heroes_Button[i]) sellected_Heroes_Button[i]->interactable = true;
  if (icon_Choose_Hero_Image[i]) icon_Choose_Hero_Image[i]->color = kWhite;
  if (choose_Player_Number_Text[i]) choose_Player_Number_Text[i]->text = "P" + std::to_string(slot);
}

// Has to run after the list is redrawn: with a free slot the redraw enables every entry, including
// heroes not owned, and this shuts those again.
void Mode3Vs3_Controller::lower_locked_heroes() {
  for (int n = 1; n <= save_keys::kHeroCount; ++n)
    if (check_Shaiyan_level[size_t(n - 1)] == 0) {
      reset_entry(n, false, false);
      if (lock_Hero_Image[size_t(n - 1)]) lock_Hero_Image[size_t(n - 1)]->object().set_active(true);
    }
}

// Redraws the hero list wholly from the squad array, so it can be called after any change. It also
// sets the slot the next pick fills and clears the power of empty slots, so callers sum the power
// after it.
void Mode3Vs3_Controller::Check_Slot_Choose_Number_Player() {
  const auto& squad = player_3Vs3_Choosed;
  if (squad_full()) {
    // 1. Only the squad's heroes can be pressed, and pressing one removes it.
    for (int n = 1; n <= save_keys::kHeroCount; ++n) reset_entry(n, false, false);
    // The loop before shut every button; raising the three squad heroes reopens just theirs. The
    // next slot number stays as it was, since no pick can be made until one leaves.
    for (int k = 0; k < kSquad; ++k) raise_entry(squad[size_t(k)], k + 1);
  } else {
    // 2. The next pick fills the first empty slot.
    for (int n = 1; n <= save_keys::kHeroCount; ++n) reset_entry(n, true, true);
    // Covers P3 and P2 only; P1 is handled below, together with the choice of the next slot.
    for (int k = kSquad - 1; k >= 1; --k) {
      if (squad[size_t(k)] != 0) raise_entry(squad[size_t(k)], k + 1);
      else player_Combat_Power_Value[size_t(k)] = 0;
    }
    // The first gap wins: (4, 0, 7) gives slot 2, (4, 6, 0) gives slot 3, and (0, 6, 7) gives slot
    // 1.
    if (squad[0] != 0) {
      raise_entry(squad[0], 1);
      if (squad[1] == 0) choose_Number_Player = 2;
      else if (squad[2] == 0) choose_Number_Player = 3;
    } else {
      choose_Number_Player = 1;
      player_Combat_Power_Value[0] = 0;
    }
  }
  // 3.
  lower_locked_heroes();
  for (int k = 0; k < kSquad; ++k)
    if (empty_Slot_Object[size_t(k)]) empty_Slot_Object[size_t(k)]->set_active(squad[size_t(k)] == 0);
  // The squad may just have become full or lost a hero, and Play depends on that.
  show_play();
}

void Mode3Vs3_Controller::show_play() {
  // Play needs the whole squad and a level whose opponents have their numbers.
  const bool ready = squad_full() && boss_Ready;
  if (play_Game_Button) play_Game_Button->object().set_active(ready);
  // The hint follows the squad alone. With a full squad and no planet open, neither the hint nor
  // Play is shown.
  if (squad_Hint_Object) squad_Hint_Object->set_active(!squad_full());
}

// Decides which half of the screen is shown. A planet number other than 0 goes straight to that
// planet's view; 0 fills and shows the planet list.
void Mode3Vs3_Controller::Check_Start_3Vs3Mode() {
  // 1.
  if (spect_Rewards_Object) spect_Rewards_Object->set_active(false);
  const int32_t planet = boss_3Vs3_Mode_Choose_Planet;
  if (planet != 0) {
    Set_3Vs3_Choose_Mode(planet);
  } else {
    // 2.
    for (int p = 1; p <= modes::kTeamPlanets; ++p) {
      const size_t i = size_t(p - 1);
      // The entry is computed from saved progress each time the list is shown, so text, lock and
      // button state come from the same figures.
      const modes::TeamPlanetEntry entry = modes::team_planet_entry(p, modes::saved_team_progress(p), level_Story);
      if (level_Player_3Vs3_Per_Mode_Text[i]) level_Player_3Vs3_Per_Mode_Text[i]->text = entry.progress_text;
      if (lock_3Vs3_Per_Player_Object[i]) lock_3Vs3_Per_Player_Object[i]->set_active(entry.lock_shown);
      if (Need_Lv_Unlock_3Vs3_Per_Player_Text[i]) {
        Need_Lv_Unlock_3Vs3_Per_Player_Text[i]->text = entry.lock_text;
        Need_Lv_Unlock_3Vs3_Per_Player_Text[i]->color = entry.finished ? kRed : kWhite;
      }
      if (choose_3Vs3_Per_Player_Button[i]) choose_3Vs3_Per_Player_Button[i]->interactable = entry.open;
    }
    if (begin_Main_3Vs3_Mode_Object[0]) begin_Main_3Vs3_Mode_Object[0]->set_active(true);
    if (begin_Main_3Vs3_Mode_Object[1]) begin_Main_3Vs3_Mode_Object[1]->set_active(false);
    // Coming back from a planet leaves its opponents standing, so they are removed, and the flag
    // is lowered so that Play cannot stay up for a level no longer in view.
    remove_boss_models();
    boss_Ready = false;
    show_play();
  }
  // 3.
  if (object().has_op("Check_Rewards_Box")) object().call("Check_Rewards_Box");
}

// Opens a planet in two stages: names, models and auras now, then attack, health and rewards in
// the delayed operation. Until the second stage has run, Play, the rewards and the button back to
// the planets stay hidden.
void Mode3Vs3_Controller::Set_3Vs3_Choose_Mode(int32_t p) {
  // 1.
  click();
  // Only an open planet with a level left has opponents to show: the ladder has no 41st
  // level, and a planet the story has not opened may be reached only by a value carried from
  // elsewhere. The planet list is shown instead.
  const int32_t progress = p >= 1 && p <= modes::kTeamPlanets ? modes::saved_team_progress(p) : 0;
  if (!modes::team_planet_entry(p, progress, level_Story).open) {
    ac::log().warn("3Vs3: planet {} cannot be opened (story {}, progress {}); showing the planet list", p, level_Story,
                   progress);
    // The number must be cleared before the call: Check_Start_3Vs3Mode opens any planet that is
    // not 0, so a refused number left in place would send the two methods calling each other
    // without end.
    boss_3Vs3_Mode_Choose_Planet = 0;
    Check_Start_3Vs3Mode();
    return;
  }
  if (begin_Main_3Vs3_Mode_Object[0]) begin_Main_3Vs3_Mode_Object[0]->set_active(false);
  if (begin_Main_3Vs3_Mode_Object[1]) begin_Main_3Vs3_Mode_Object[1]->set_active(true);
  boss_3Vs3_Mode_Choose_Planet = p;
  if (name_3Vs3_text) name_3Vs3_text->text = "Planet " + std::to_string(p);
  // 2.
  Level_Choose_3Vs3_Mode = progress;
  const auto names = modes::team_level_opponents(p, Level_Choose_3Vs3_Mode);
  // The previous level's opponents go before new ones are made, since the loop below overwrites
  // their references.
  remove_boss_models();
  boss_Ready = false;
  // 3.
  if (back_Button_When_Load_Boss) back_Button_When_Load_Boss->object().set_active(false);
  // Hidden because its texts may still hold the last level's amounts; the delayed operation shows
  // it again and fills them.
  if (spect_Rewards_Object) spect_Rewards_Object->set_active(false);
  if (boss_Combat_Power) boss_Combat_Power->text = "";
  if (level_Boss_3Vs3_text) level_Boss_3Vs3_text->text = "3Vs3 state: " + std::to_string(Level_Choose_3Vs3_Mode + 1);
  show_play();
  // 4.
  for (int i = 0; i < kSquad; ++i) {
    boss_local_field(i) = names[size_t(i)];
    ac::Vec3 at = kSlotPosition[size_t(i)];
    // The opponents use the squad's positions mirrored in x, matching the auras placed in build.
    at.x = -at.x;
    ac::GameObject* model = engine().instantiate(names[size_t(i)], at);
    const Character_Record* rec = model ? model->get<Character_Record>() : nullptr;
    if (model) {
      model->name = numbered("Opponent_Model_", i + 1);
      // The negative x scale turns the picture round, so the opponents face the squad.
      model->scale = {-kModelScale, kModelScale, 1};
      if (auto* look = model->get<ac::CharacterLook>()) look->height = kModelHeight;
      model->add<ac::Animator>(&ac::AnimatorController::load("gallery_idle"));
      boss_Models[size_t(i)] = model;
    } else {
      // A name without a template is logged and leaves that place empty, with an idle aura and the
      // fallback portrait; the remaining opponents are still set up.
      ac::log().error("3Vs3: no character template '{}' for opponent {} of planet {} level {}", names[size_t(i)], i + 1, p,
                      Level_Choose_3Vs3_Mode + 1);
    }
    // Adding kSquad turns opponent 0..2 into aura side 3..5. The model may be null here, which
    // idles the aura.
    Set_Body_ParticleSystem(kSquad + i, model);
    boss_icon_field(i) = rec ? rec->record.char_Icon : "portrait/boss/0";
  }
  // 5.
  engine().invoke(object(), "Set_Boss_3Vs3_Attack_Hp_Resourd", 0.01f);
}

// The second stage of opening a planet, run by name after a short delay. It takes the planet and
// level from the controller's fields when it runs, not from the time it was requested.
void Mode3Vs3_Controller::Set_Boss_3Vs3_Attack_Hp_Resourd() {
  const int32_t p = boss_3Vs3_Mode_Choose_Planet;
  if (p < 1 || p > modes::kTeamPlanets) return;  // back on the planet list before it came due
  // 1.
  if (spect_Rewards_Object) spect_Rewards_Object->set_active(true);
  if (back_Button_When_Load_Boss) back_Button_When_Load_Boss->object().set_active(true);
  Static_SinTon::earn_3Vs3_Mode_Gold = 0;
  Static_SinTon::earn_3Vs3_Mode_Gem = 0;
  Static_SinTon::earn_3Vs3_Mode_Ball = 0;
  // 2.-4.
  const float health_factor = engine().random().range(1.0f, 1.1f);
  // The health factor is drawn anew between 1.0 and 1.1 on each run, so the figures hold for this
  // opening of the level only. One result covers all three opponents.
  const modes::TeamOpponent o = modes::team_opponent(p, Level_Choose_3Vs3_Mode, health_factor);
  mode_3Vs3_Boss_Attack = o.attack;
  mode_3Vs3_Boss_Mp = o.mp;
  mode_3Vs3_Boss_Crit = o.crit;
  mode_3Vs3_Boss_Hp = o.hp;
  // These static values outlive the screen, and they come from the same result as the reward texts
  // below, so what is shown and what is stored agree.
  Static_SinTon::earn_3Vs3_Mode_Gold = o.rewards.gold;
  Static_SinTon::earn_3Vs3_Mode_Gem = o.rewards.gems;
  Static_SinTon::earn_3Vs3_Mode_Ball = o.rewards.balls;
  // 5.
  const int32_t amounts[3] = {o.rewards.gold, o.rewards.gems, o.rewards.balls};
  for (size_t i = 0; i < 3; ++i)
    if (Spect_Rewards_Text[i]) Spect_Rewards_Text[i]->text = std::to_string(amounts[i]);
  // 6.
  mode_3Vs3_Boss_Combat = o.combat;
  // The text shows the combat value as converted by team_combat_shown, while the field above keeps
  // the unconverted one.
  if (boss_Combat_Power) boss_Combat_Power->text = "CP: " + ac::n0(modes::team_combat_shown(o.combat));
  // Raised only once the figures and rewards are stored, because show_play may bring up Play
  // straight after.
  boss_Ready = true;
  show_play();
  ac::log().info("3Vs3: planet {} level {}: attack {}, health {}, energy {}, crit {}{}", p, o.level + 1, o.attack, o.hp,
                 o.mp, o.crit, o.special ? " (special)" : "");
}

// Gives side 0..2 (squad) or 3..5 (opponents) the aura its character's record describes. A null
// model, or one without a record, idles the aura, so no aura stays behind from the character that
// stood there before.
void Mode3Vs3_Controller::Set_Body_ParticleSystem(int32_t side, const ac::GameObject* model) {
  if (side < 0 || side >= int32_t(preview_Aura.size()) || !preview_Aura[size_t(side)]) return;
  const Character_Record* rec = model ? model->get<Character_Record>() : nullptr;
  if (rec) preview_Aura[size_t(side)]->Set_From_Record(rec->record, color_Effect);
  else preview_Aura[size_t(side)]->Set_Idle();
}

// The planet number is cleared first, so Check_Start_3Vs3Mode takes the list branch. A delayed
// operation still waiting then finds planet 0 and returns without effect.
void Mode3Vs3_Controller::Back_Choose_Challenger() {
  boss_3Vs3_Mode_Choose_Planet = 0;
  Check_Start_3Vs3Mode();
  click();
}

void Mode3Vs3_Controller::On_Play_Challenge_Game() {
  // A cover already up means a load has begun, so a second press is ignored.
  if (!load_Cover || load_Cover->is_up()) return;
  // Play is hidden in these cases, but the operation can also be called by name, so both
  // conditions are tested again here.
  if (!squad_full() || !boss_Ready) {
    ac::log().warn("3Vs3: play needs a full squad and a planet's level ready");
    return;
  }
  // The mode is stored before the load starts, so it is in place when the next screen is created.
  Static_SinTon::game_Mode_Choose = game_mode::k3Vs3;
  load_Cover->show_and_load();
}

// Nothing needs saving on the way out, as each pick and removal was stored when it was made.
void Mode3Vs3_Controller::Back_To_Menu() { engine().load_screen("Menu_Game"); }
