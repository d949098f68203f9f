/*
 * Runs the challenge screen, which shows either the list of hero cards or one hero's ladder with
 * its column of icons, two previews, combat powers and rewards. The static
 * challenge_Boss_Mode_Choose decides which: 0 is the list, a hero number from 1 is that ladder,
 * and Check_Start_Challenger() acts on it. Opening a ladder reads the saved progress, paints the
 * column and then meets the challenger, at once if he was revealed before, otherwise through the
 * column animation and a delayed Set_Boss_Challenger(). That step works out his numbers, leaves
 * the rewards in Static_SinTon and saves that he has been seen.
 */
#include "modes/chalenger_controller.h"

#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "modes/challenge_rules.h"
#include "modes/story_level_controller.h"
#include "modes/reward_track.h"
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

constexpr const char* kLayout = "challenge";
constexpr const char* kColumnAnimation = "challenge_column";

// The previews stand left and right of the column, the challenger facing the hero.
constexpr ac::Vec3 kHeroPreviewAt{-13.4f, -1.8f, 0};
constexpr ac::Vec3 kBossPreviewAt{13.4f, -1.8f, 0};
constexpr float kPreviewScale = 1.4f;
// Set_Boss_Challenger comes just after the column's 1.5 s reveal has ended.
constexpr float kRevealSeconds = 1.51f;

const ac::PlayedBy kColumnPlays{kColumnAnimation, "the challenge screen", {"Chalenger_Controller"}};

// The column's icons: beaten challengers greyed, the current one lit by its reveal, the ones
// still to come in the dark.
constexpr ac::Color kBeatenTint{0.5f, 0.5f, 0.56f, 1};
constexpr ac::Color kComingTint{0.28f, 0.28f, 0.34f, 1};
constexpr ac::Color kCurrentTint{1, 1, 1, 1};
constexpr ac::Color kFrameTint{0.55f, 0.6f, 0.8f, 1};
constexpr ac::Color kCurrentFrameTint{1, 0.82f, 0.28f, 1};
constexpr float kFrameSize = 112;

using Kind = ac::Widget::Kind;

// Every widget the screen binds by name, with its kind: the start-up check and the build read
// the same list.
using Bind = ac::BoundWidget;
// The numbered widgets (hero slots, column frames and icons) are not listed here;
// check_challenge_layout() requires them in loops over the hero count and the column length.
constexpr Bind kBinds[] = {
    {"Hero_List", Kind::Panel},
    {"Hero_Slots", Kind::Panel},
    {"Hero_Card", Kind::Button},
    {"Hero_Card_Portrait", Kind::Image},
    {"Hero_Card_Name", Kind::Text},
    {"Hero_Card_Progress", Kind::Text},
    {"Hero_Card_Lock", Kind::Panel},
    {"Hero_Card_Lock_Image", Kind::Image},
    {"Hero_Card_Lock_Text", Kind::Text},
    {"List_Notice", Kind::Panel},
    {"List_Notice_Text", Kind::Text},
    {"Ladder_View", Kind::Panel},
    {"Ladder_Title", Kind::Text},
    {"Button_Ladder_Back", Kind::Button},
    {"Player_Challenger_Icon", Kind::Image},
    {"Player_Combat_Power_Text", Kind::Text},
    {"Level_Boss_Challenge_Text", Kind::Text},
    {"Boss_Combat_Power_Text", Kind::Text},
    {"Normal_Rewards", Kind::Panel},
    {"Normal_Gold_Text", Kind::Text},
    {"Normal_Gem_Text", Kind::Text},
    {"Normal_Fragment_Text", Kind::Text},
    {"Normal_Fragment_Icon", Kind::Image},
    {"Special_Rewards", Kind::Panel},
    {"Special_Gem_Text", Kind::Text},
    {"Special_Ball_Text", Kind::Text},
    {"Special_Fragment_Text", Kind::Text},
    {"Special_Fragment_Icon", Kind::Image},
    {"Button_Play", Kind::Button},
};

// Layout names count from 1 while the controller's arrays count from 0, so array entry 0 belongs
// to "Hero_Slot_1", "Column_Frame_1" and "Column_Icon_1".
std::string slot_name(int n) { return "Hero_Slot_" + std::to_string(n); }
std::string frame_name(int i) { return "Column_Frame_" + std::to_string(i); }
std::string icon_name(int i) { return "Column_Icon_" + std::to_string(i); }

const ac::ScreenLayout& checked_layout() {
  const ac::ScreenLayout& l = ac::load_screen_layout(kLayout);
  modes::check_challenge_layout(l);
  return l;
}

// Alpha is kept, so a share of 0 gives an opaque black silhouette and not an invisible icon.
ac::Color dimmed(ac::Color c, float share) { return {c.r * share, c.g * share, c.b * share, c.a}; }

// A saved ladder progress held to 0..25, with a log line when it had to be.
int32_t held_progress(int32_t saved, int32_t hero) {
  // The upper bound is one past the last challenger's index: 25 means the whole ladder is beaten.
  // A saved 30 becomes 25 and a saved -2 becomes 0. The saved value itself is not rewritten.
  const int32_t held = std::clamp(saved, 0, modes::kChallengers);
  if (held != saved)
    ac::log().warn("challenge: hero {}'s saved ladder progress {} is outside 0..{}; shown as {}", hero, saved,
                   modes::kChallengers, held);
  return held;
}

// Creates the controller first and then fills its public lists and widget pointers. Its methods
// test most of these pointers before use, but the lists must be complete before a ladder can be
// shown properly.
void build(ac::ScreenBuild& s) {
  ac::Engine& e = s.engine;
  ac::GameObject& root = s.root;
  auto& c = root.add<Chalenger_Controller>();
  // The animator sits on the controller's own object, the one on which Column_Reveal_Step is
  // registered.
  c.begin_Load_Boss_Ani = &root.add<ac::Animator>(&ac::AnimatorController::load(kColumnAnimation));
  auto& click = root.add<ac::AudioSource>();
  click.clips = {"menu_1"};
  c.click_Sound = &click;

  // The aura of each preview, coloured by the record of the model that stands there.
  c.preview_Aura = {&Preview_Aura::create(e, "Preview_Aura_0", kHeroPreviewAt, kPreviewScale),
                    &Preview_Aura::create(e, "Preview_Aura_1", kBossPreviewAt, kPreviewScale)};

  // The per-hero lists, from the hero content and the ladders' content.
  for (int32_t n = 1; n <= save_keys::kHeroCount; ++n) {
    // Two numberings meet here: the fight functions count heroes from 0, the ladder rules and save
    // keys from 1. Hero 1 is h = 0, and all per-hero arrays are indexed by h.
    const int h = n - 1;
    // The bound is inclusive, so a hero whose highest level is 4 gets five entries, 0 to 4, and
    // the awakening level is itself the index. Models and icons are added in pairs, which lets one
    // index serve both lists.
    for (int lv = 0; lv <= fight::hero_max_level(h); ++lv) {
      c.player_Load_To_Challenger[size_t(h)].push_back(fight::hero_menu_path(h, lv));
      c.player_Challenger_Icon_List[size_t(h)].push_back(fight::hero_record(h, lv).char_Icon);
    }
    c.boss_Challenger[size_t(h)] = modes::challenger_names(n);
    c.boss_Challenger_Icon[size_t(h)] = modes::challenger_icons(n);
    c.manhHero_Sprite[size_t(h)] = "icon/fragment/" + std::to_string(n);
  }
  for (int v = 0; v < int(c.color_Effect.size()); ++v) c.color_Effect[size_t(v)] = fight::aura_colour(v);

  // The widgets in file order (later ones draw on top); a hero card into each slot of the list.
  const ac::WidgetNode& card = s.layout().require("Hero_Card", Kind::Button);
  // Builds the list panel first, because the slots it contains are the parents of the cards. The
  // single card in the layout serves as a pattern and is built once for each hero.
  const auto hero_list = [&](const ac::WidgetNode& top) {
    ac::LayoutWidgets built = s.build(top);
    for (int32_t n = 1; n <= save_keys::kHeroCount; ++n) {
      // Each copy contains the same widget names, so they are looked up in this copy's own set
      // `one`. A search by name over the whole screen could not tell the heroes apart.
      ac::LayoutWidgets one = ac::build_screen_layout(e, s.layout().only(card), &root, &built.object(slot_name(n)));
      ac::Widget& button = one.widget("Hero_Card");
      button.object().name = "Hero_Card_" + std::to_string(n);
      // This number is what the card's operation receives as its hero, counted from 1.
      button.arg.i = n;
      const size_t i = size_t(n - 1);
      c.choose_Challege_Per_Player_Button[i] = &button;
      c.hero_Portrait_Image[i] = &one.widget("Hero_Card_Portrait");
      one.widget("Hero_Card_Name").text = fight::hero_record(n - 1, 1).name_Shaiyan_Level;
      c.level_Player_Challenger_Per_Mode_Text[i] = &one.widget("Hero_Card_Progress");
      c.lock_Challenge_Per_Player_Object[i] = &one.object("Hero_Card_Lock");
      c.Need_Lv_Unlock_Challenge_Per_Player_Text[i] = &one.widget("Hero_Card_Lock_Text");
      c.lock_Image_Object[i] = &one.object("Hero_Card_Lock_Image");
    }
  };
  // The card is held back from the normal pass, since it would otherwise also appear once on its
  // own, outside the slots.
  s.build_layout({{"Hero_Card", ac::ScreenBuild::later}, {"Hero_List", hero_list}});
  const ac::LayoutWidgets& ui = s.ui;

  c.begin_Main_Challenger_Mode_Object = {&ui.object("Hero_List"), &ui.object("Ladder_View")};
  c.list_Notice = &ui.object("List_Notice");
  c.list_Notice_Text = &ui.widget("List_Notice_Text");
  c.name_Challenge_text = &ui.widget("Ladder_Title");
  c.level_Boss_Challenge_text = &ui.widget("Level_Boss_Challenge_Text");
  c.player_Challenger_Icon = &ui.widget("Player_Challenger_Icon");
  for (int i = 0; i < modes::kColumnIcons; ++i) {
    c.boss_Collum_Frame_Image[size_t(i)] = &ui.widget(frame_name(i + 1));
    c.boss_Collum_Icon_Image[size_t(i)] = &ui.widget(icon_name(i + 1));
  }
  c.player_Combat_Power_Text = &ui.widget("Player_Combat_Power_Text");
  c.boss_Combat_Power = &ui.widget("Boss_Combat_Power_Text");
  c.nomar_Rewards_Challenge = &ui.object("Normal_Rewards");
  c.nomar_Rewards_Text = {&ui.widget("Normal_Gold_Text"), &ui.widget("Normal_Gem_Text"),
                          &ui.widget("Normal_Fragment_Text")};
  c.Spect_Rewards_Challenge = &ui.object("Special_Rewards");
  c.Spect_Rewards_Text = {&ui.widget("Special_Gem_Text"), &ui.widget("Special_Ball_Text"),
                          &ui.widget("Special_Fragment_Text")};
  c.challenge_ManhHero_Icon = {&ui.widget("Normal_Fragment_Icon"), &ui.widget("Special_Fragment_Icon")};
  c.play_Game_Button = &ui.widget("Button_Play");
  c.back_Button_When_Load_Boss = &ui.widget("Button_Ladder_Back");
  // The track is built onto the controller's object, so Back_Choose_Challenger() can reach its
  // refresh by name.
  modes::build_reward_track(e, root, modes::TrackKind::Challenge);
}

}  // namespace

namespace modes {

// Goes beyond names and kinds: it also covers the agreements between layout and build that would
// otherwise show up only as an empty slot or a dead card.
void check_challenge_layout(const ac::ScreenLayout& l) {
  l.require_all(kBinds);
  for (int n = 1; n <= save_keys::kHeroCount; ++n) l.require(slot_name(n), Kind::Panel);
  // The build fills slots 1 to kHeroCount, so one more in the layout would stay empty on screen.
  if (l.find(slot_name(save_keys::kHeroCount + 1)))
    throw ac::ContentError(l.file + ": widget '" + slot_name(save_keys::kHeroCount + 1) + "': there are only " +
                           std::to_string(save_keys::kHeroCount) + " heroes");
  for (int i = 1; i <= kColumnIcons; ++i) {
    l.require(frame_name(i), Kind::Image);
    l.require(icon_name(i), Kind::Image);
  }
  const ac::WidgetNode& card = l.require("Hero_Card", Kind::Button);
  // The build writes a hero number into every card's argument, and only this operation is meant to
  // receive it.
  if (card.op != "Set_Player_Choose_Challenger_Button")
    throw ac::ContentError(l.file + ": field '" + card.where +
                           ".op' (widget 'Hero_Card'): a hero card must run 'Set_Player_Choose_Challenger_Button'");
}

void check_challenge_layout() { checked_layout(); }

void register_challenge_screen() {
  // The previews stand in the world, behind the widgets.
  ac::add_screen("Challenge_Mode",
                 {.controller = "Chalenger_Controller",
                  .layout = kLayout,
                  .check = check_challenge_layout,
                  .music = "music_menu",
                  .camera = "Challenge_Camera",
                  .backdrop = "bg/3/far",
                  .loads = "Play_Game"},
                 build);
}

}  // namespace modes

// ---------------------------------------------------------------------------------------------

const ac::OpTable<Chalenger_Controller> Chalenger_Controller::operations{
    "Chalenger_Controller",
    {
        {"Set_Player_Choose_Challenger_Button", ac::member<&Chalenger_Controller::Set_Player_Choose_Challenger_Button>},
        {"Set_Boss_Challenger", ac::member<&Chalenger_Controller::Set_Boss_Challenger>},
        {"Back_Choose_Challenger", ac::member<&Chalenger_Controller::Back_Choose_Challenger>},
        {"On_Play_Challenge_Game", ac::member<&Chalenger_Controller::On_Play_Challenge_Game>},
        {"Back_To_Menu", ac::member<&Chalenger_Controller::Back_To_Menu>},
        {"Column_Reveal_Step", ac::member<&Chalenger_Controller::Column_Reveal_Step>},
        {"Show_Locked_Ladder", ac::member<&Chalenger_Controller::Show_Locked_Ladder>},
    }};

// The story progress is read once here; going back to the list later works from the same value.
// Without a loading cover the screen still works, but On_Play_Challenge_Game() does nothing.
void Chalenger_Controller::on_create() {
  register_ops(operations);
  load_Cover = ac::LoadingCover::find(engine());
  levelLoadScene = load_Cover ? &load_Cover->object() : nullptr;
  level_Story = modes::saved_story_progress();
  Check_Start_Challenger();
}

void Chalenger_Controller::Check_Start_Challenger() {
  // 1.
  if (challenge_Boss_Mode_Choose != 0) {
    // The two methods call each other but cannot loop: when the hero is refused, the other one
    // sets the choice to 0 before it calls back.
    Set_Player_Choose_Challenger_Button(challenge_Boss_Mode_Choose);
    return;
  }
  // 2.
  const modes::ChallengeGate gate = modes::challenge_gate(level_Story);
  max_Challenge_Choose = gate.max_Challenge_Choose;
  need_Level_Story_Pass = gate.need_Level_Story_Pass;
  auto& store = ac::store();
  for (int32_t n = 1; n <= save_keys::kHeroCount; ++n) {
    const size_t i = size_t(n - 1);
    const int32_t p = held_progress(store.GetInt(save_keys::challenge_progress_key(n)), n);
    const int32_t awakening = store.GetInt(save_keys::nv_key(n, save_keys::SHAIYAN_LEVEL));
    const modes::LadderEntry entry = modes::ladder_entry(p, level_Story, awakening);
    if (ac::Widget* t = level_Player_Challenger_Per_Mode_Text[i]) t->text = entry.progress_text;
    if (ac::GameObject* lock = lock_Challenge_Per_Player_Object[i]) lock->set_active(entry.lock_shown);
    if (ac::Widget* t = Need_Lv_Unlock_Challenge_Per_Player_Text[i]) {
      t->text = entry.lock_text;
      t->color = entry.lock_text_red ? ac::Color{1, 0, 0, 1} : ac::Color{1, 1, 1, 1};
    }
    if (ac::GameObject* img = lock_Image_Object[i]) img->set_active(entry.lock_image_shown);
    if (ac::Widget* b = choose_Challege_Per_Player_Button[i]) b->interactable = entry.button_enabled;
    // Kept for Show_Locked_Ladder(), which treats an empty text as nothing to explain.
    locked_Notice[i] = entry.locked_notice;
    // The card shows the hero as owned, or its not-yet-owned look.
    const auto& icons = player_Challenger_Icon_List[i];
    // Index 0 is the not-yet-owned look. With five icons an awakening level of 7 is held to index
    // 4, so a saved level too high still gives a picture.
    if (ac::Widget* portrait = hero_Portrait_Image[i]; portrait && !icons.empty())
      portrait->sprite = icons[size_t(std::clamp(awakening, 0, int32_t(icons.size()) - 1))];
  }
  if (list_Notice) list_Notice->set_active(false);
  // 3.
  if (begin_Main_Challenger_Mode_Object[0]) begin_Main_Challenger_Mode_Object[0]->set_active(true);
  if (begin_Main_Challenger_Mode_Object[1]) begin_Main_Challenger_Mode_Object[1]->set_active(false);
  // The previews stand in the world and not inside the ladder panel, so hiding the panel does not
  // remove them.
  remove_previews();
  // A reveal still waiting would otherwise fire while the list is up, with the choice at 0, and
  // end in a warning.
  engine().cancel_invoke(object(), "Set_Boss_Challenger");
}

// A hero number out of range, missing widgets or an empty text leave the notice as it was.
void Chalenger_Controller::Show_Locked_Ladder(int32_t n) {
  if (n < 1 || n > save_keys::kHeroCount || !list_Notice || !list_Notice_Text) return;
  const std::string& why = locked_Notice[size_t(n - 1)];
  if (why.empty()) return;
  list_Notice_Text->text = why;
  list_Notice->set_active(true);
}

// Opens the ladder of hero n, counted from 1. A bad number or a finished ladder falls back to the
// list; in both cases the choice is cleared first, as Check_Start_Challenger() would otherwise
// return here.
void Chalenger_Controller::Set_Player_Choose_Challenger_Button(int32_t n) {
  if (n < 1 || n > save_keys::kHeroCount) {
    ac::log().warn("challenge: no hero {} to open a ladder for; showing the list", n);
    challenge_Boss_Mode_Choose = 0;
    Check_Start_Challenger();
    return;
  }
  // A ladder already climbed to the top has no challenger left to show.
  const int32_t saved = ac::store().GetInt(save_keys::challenge_progress_key(n));
  // Progress is the number of challengers beaten and also the index of the next one. At 25 there
  // is no index left, since the last challenger has index 24.
  if (saved >= modes::kChallengers) {
    ac::log().info("challenge: hero {} has beaten all {} challengers; showing the list", n, modes::kChallengers);
    challenge_Boss_Mode_Choose = 0;
    Check_Start_Challenger();
    return;
  }
  // 1.
  if (click_Sound) {
    click_Sound->stop();
    click_Sound->play();
  }
  if (begin_Main_Challenger_Mode_Object[0]) begin_Main_Challenger_Mode_Object[0]->set_active(false);
  if (begin_Main_Challenger_Mode_Object[1]) begin_Main_Challenger_Mode_Object[1]->set_active(true);
  // Must be set before show_column() and Check_Boss_Challenge_Mode(), which take the hero from
  // this static and not from an argument.
  challenge_Boss_Mode_Choose = n;
  const size_t i = size_t(n - 1);
  // 2.
  if (name_Challenge_text) name_Challenge_text->text = modes::challenge_title(n);
  // 3.
  Level_Choose_Challenger_Mode = held_progress(saved, n);
  const int32_t p = Level_Choose_Challenger_Mode;
  is_Load_Challenge_Boss_Ani_Value = ac::store().GetInt(save_keys::challenge_boss_loaded_key(n));
  const fight::HeroProgress progress = fight::saved_progress(n - 1);
  shaiyan_Level = progress.shaiyan_level;
  character_Level = progress.character_level;
  upgrades_Level = progress.upgrades_level;
  total_Stats_Level = progress.total_stats_level;
  // 4. and 6. A saved awakening level beyond the hero's forms shows its last one.
  const auto& models = player_Load_To_Challenger[i];
  // One index is worked out from the models and used for the portrait too. An awakening level of 6
  // with five models gives form 4; an empty list gives 0 and no preview is placed.
  const size_t form = models.empty() ? 0 : size_t(std::clamp(shaiyan_Level, 0, int32_t(models.size()) - 1));
  ac::GameObject* hero = models.empty() ? nullptr
                                        : place_preview(0, models[form], kHeroPreviewAt,
                                                        {kPreviewScale, kPreviewScale, 1});
  const auto& portraits = player_Challenger_Icon_List[i];
  if (player_Challenger_Icon && form < portraits.size()) player_Challenger_Icon->sprite = portraits[form];
  // 5.
  show_column();
  // 7.
  for (ac::Widget* icon : challenge_ManhHero_Icon)
    if (icon) icon->sprite = manhHero_Sprite[i];
  // 8. The raw combat power, without the awakening factor.
  const fight::FighterStats stats = fight::derive_stats(n - 1, progress, fight::FormNumbers{});
  if (player_Combat_Power_Text) player_Combat_Power_Text->text = "CP: " + ac::n0(stats.raw_combat_power);
  // 9.
  if (level_Boss_Challenge_text) level_Boss_Challenge_text->text = "Boss Lv: " + std::to_string(p + 1);
  // 10.
  if (const Character_Record* r = hero ? hero->get<Character_Record>() : nullptr) Set_Body_ParticleSystem(0, r->record);
  // Comes last because it may run Set_Boss_Challenger() at once, which needs the hero, the
  // progress and the reveal flag read above.
  Check_Boss_Challenge_Mode();
}

// Shows a window of kColumnIcons challengers out of the ladder: `first` is the ladder index of the
// top entry and `current` the place of the present challenger inside the window.
void Chalenger_Controller::show_column() {
  const int32_t n = challenge_Boss_Mode_Choose, p = Level_Choose_Challenger_Mode;
  if (n < 1 || n > save_keys::kHeroCount) return;
  const auto& icons = boss_Challenger_Icon[size_t(n - 1)];
  const int32_t first = modes::column_first_icon(p), current = modes::column_position(p);
  for (int32_t k = 0; k < modes::kColumnIcons; ++k) {
    const size_t at = size_t(first + k);
    // The tint is remembered as well as applied, because each reveal step dims from this full
    // colour. With `current` at 2, entries 0 and 1 are greyed, entry 2 has its full colour and
    // those after it are dark.
    column_Tint_[size_t(k)] = k < current ? kBeatenTint : k == current ? kCurrentTint : kComingTint;
    if (ac::Widget* icon = boss_Collum_Icon_Image[size_t(k)]) {
      // A window reaching past the end of the icon list gets an empty sprite name instead of
      // reading outside the list.
      icon->sprite = at < icons.size() ? icons[at] : "";
      icon->color = column_Tint_[size_t(k)];
    }
    if (ac::Widget* frame = boss_Collum_Frame_Image[size_t(k)]) {
      frame->color = k == current ? kCurrentFrameTint : kFrameTint;
      frame->size = {kFrameSize, kFrameSize};
    }
  }
  // Not yet revealed: the current challenger waits in the dark for the column's animation.
  if (is_Load_Challenge_Boss_Ani_Value == 0) Column_Reveal_Step({current + 1, 0.f, ""});
}

// The argument carries the column entry, counted from 1, and the share of the reveal already done,
// held to 0 to 1. Each step is computed from the stored tint and the fixed frame size, so repeated
// or skipped steps do not add up.
void Chalenger_Controller::Column_Reveal_Step(const ac::OpArg& arg) {
  const int k = arg.i - 1;
  if (k < 0 || k >= modes::kColumnIcons) return;
  const float share = std::clamp(arg.f, 0.f, 1.f);
  if (ac::Widget* icon = boss_Collum_Icon_Image[size_t(k)]) icon->color = dimmed(column_Tint_[size_t(k)], share);
  // The frame swells while the challenger comes out of the dark and settles when it is shown.
  if (ac::Widget* frame = boss_Collum_Frame_Image[size_t(k)]) {
    // The sine is 0 at both ends and 1 halfway, so the frame goes from 112 to about 127.7 at share
    // 0.5 and back to 112.
    const float swell = 1.f + 0.14f * std::sin(share * 3.14159265f);
    frame->size = {kFrameSize * swell, kFrameSize * swell};
  }
}

// Chooses between the slow and the direct way to the challenger, according to the saved reveal
// flag. Both end in Set_Boss_Challenger(); the slow way conceals his power, aura, rewards and the
// buttons until then.
void Chalenger_Controller::Check_Boss_Challenge_Mode() {
  const std::string trigger =
      modes::column_trigger(Level_Choose_Challenger_Mode, is_Load_Challenge_Boss_Ani_Value != 0);
  if (is_Load_Challenge_Boss_Ani_Value == 0) {
    if (begin_Load_Boss_Ani) begin_Load_Boss_Ani->set_trigger(trigger);
    // Cancelling first leaves a single pending call, even when a ladder is opened again before an
    // earlier reveal has finished.
    engine().cancel_invoke(object(), "Set_Boss_Challenger");
    engine().invoke(object(), "Set_Boss_Challenger", kRevealSeconds);
    if (boss_Combat_Power) boss_Combat_Power->text = "??????????";
    if (preview_Aura[1]) preview_Aura[1]->Set_Idle();
    for (ac::GameObject* panel : {nomar_Rewards_Challenge, Spect_Rewards_Challenge})
      if (panel) panel->set_active(false);
    // With both buttons hidden the player cannot start the fight or go back by them before the
    // challenger's numbers exist. Set_Boss_Challenger() shows them again.
    for (ac::Widget* button : {play_Game_Button, back_Button_When_Load_Boss})
      if (button) button->object().set_active(false);
  } else {
    Set_Boss_Challenger();
    if (begin_Load_Boss_Ani) begin_Load_Boss_Ani->set_trigger(trigger);
  }
}

// Can run from the delayed call, so it checks the current hero and progress anew. Valid progress
// is 0 to 24 here; 25, a finished ladder, is turned away.
void Chalenger_Controller::Set_Boss_Challenger() {
  const int32_t n = challenge_Boss_Mode_Choose, p = Level_Choose_Challenger_Mode;
  if (n < 1 || n > save_keys::kHeroCount || p < 0 || p >= modes::kChallengers) {
    ac::log().warn("challenge: no challenger {} on hero {}'s ladder to set up", p, n);
    return;
  }
  // 1. and 2.
  const auto& names = boss_Challenger[size_t(n - 1)];
  if (size_t(p) >= names.size()) return;
  choose_Challenger_Boss_Local = names[size_t(p)];
  // The negative x scale mirrors the model so that it faces the hero. If the model cannot be made,
  // `boss` is null and only its aura is left out; the buttons, numbers and saved flag still
  // follow.
  ac::GameObject* boss = place_preview(1, choose_Challenger_Boss_Local, kBossPreviewAt,
                                       {-kPreviewScale, kPreviewScale, 1});
  // 3.
  for (ac::Widget* button : {play_Game_Button, back_Button_When_Load_Boss})
    if (button) button->object().set_active(true);
  if (const Character_Record* r = boss ? boss->get<Character_Record>() : nullptr) Set_Body_ParticleSystem(1, r->record);
  Set_Boss_Challenger_Attack_Hp_Resourd();
  // 4.
  ac::store().SetInt(save_keys::challenge_boss_loaded_key(n), 1);
  // Saved only once the challenger has been set up, so leaving during the reveal plays it again on
  // the next visit.
  ac::store().Save();
  is_Load_Challenge_Boss_Ani_Value = 1;
}

// Turns the rules' challenger into the controller's fight numbers, the rewards in Static_SinTon
// and the texts. It starts from the normal panel and zero rewards, so nothing from an earlier
// challenger remains.
void Chalenger_Controller::Set_Boss_Challenger_Attack_Hp_Resourd() {
  // 1.
  if (nomar_Rewards_Challenge) nomar_Rewards_Challenge->set_active(true);
  if (Spect_Rewards_Challenge) Spect_Rewards_Challenge->set_active(false);
  Static_SinTon::earn_Challenger_Gold = 0;
  Static_SinTon::earn_Challenger_Gem = 0;
  Static_SinTon::earn_Challenger_Ball = 0;
  Static_SinTon::earn_Challenger_Random_ManhHero = 0;
  // 2. to 6. The health draw comes from the rules' stream: it decides the fight.
  const float health_factor = engine().random().range(1.0f, 1.1f);
  const modes::Challenger o = modes::challenger(challenge_Boss_Mode_Choose, Level_Choose_Challenger_Mode, health_factor);
  challenger_Boss_Attack = o.attack;
  challenger_Boss_Hp = o.hp;
  challenger_Boss_Mp = o.mp;
  challenger_Boss_Crit = o.crit;
  challenger_Boss_Combat = o.combat;
  Static_SinTon::earn_Challenger_Gold = o.gold;
  Static_SinTon::earn_Challenger_Gem = o.gems;
  Static_SinTon::earn_Challenger_Ball = o.balls;
  Static_SinTon::earn_Challenger_Random_ManhHero = o.fragments;
  // Exactly one reward panel stays visible: the normal one from the start of this method, or the
  // special one in its place.
  if (o.special) {
    if (nomar_Rewards_Challenge) nomar_Rewards_Challenge->set_active(false);
    if (Spect_Rewards_Challenge) Spect_Rewards_Challenge->set_active(true);
  }
  if (boss_Combat_Power) boss_Combat_Power->text = "CP: " + ac::n0(o.combat);
  // 7.
  const std::array<int32_t, 3> normal{o.gold, o.gems, o.fragments}, special{o.gems, o.balls, o.fragments};
  // Each value goes to the widget at the same index, so the arrays must keep the order build()
  // binds: gold, gems, fragments for normal and gems, balls, fragments for special. Both sets are
  // written although only one is shown.
  for (size_t i = 0; i < 3; ++i) {
    if (nomar_Rewards_Text[i]) nomar_Rewards_Text[i]->text = std::to_string(normal[i]);
    if (Spect_Rewards_Text[i]) Spect_Rewards_Text[i]->text = std::to_string(special[i]);
  }
  ac::log().info("challenge: hero {} meets challenger {} ('{}'), attack {}, health {}", challenge_Boss_Mode_Choose,
                 Level_Choose_Challenger_Mode + 1, choose_Challenger_Boss_Local, o.attack, o.hp);
}

// Side 0 is the hero and side 1 the challenger, the same numbering as the previews.
void Chalenger_Controller::Set_Body_ParticleSystem(int32_t side, const Player_Load_Character& r) {
  if (side < 0 || side > 1 || !preview_Aura[size_t(side)]) return;
  preview_Aura[size_t(side)]->Set_From_Record(r, color_Effect);
}

// Replaces the preview on one side, so there is never more than one for each. The new object's
// name, scale and idle animation are set here and not taken from the template.
ac::GameObject* Chalenger_Controller::place_preview(int side, const std::string& template_path, ac::Vec3 position,
                                                    ac::Vec3 scale) {
  ac::ObjectRef& ref = preview_[size_t(side)];
  if (ac::GameObject* old = ref.get()) engine().destroy(*old);
  ac::GameObject* o = engine().instantiate(template_path, position);
  // Stored before the null test, so a failed creation also clears the reference to the preview
  // just destroyed.
  ref = o;
  if (!o) return nullptr;  // logged by instantiate
  o->name = side == 0 ? "Hero_Preview" : "Boss_Preview";
  o->scale = scale;
  // Only a model without an animator gets the idle one; a model that brings its own keeps it.
  if (!o->get<ac::Animator>()) o->add<ac::Animator>(&ac::AnimatorController::load("gallery_idle"));
  return o;
}

// Each reference is cleared after its object is destroyed, and the auras are set to idle because
// they are separate objects that outlive the models.
void Chalenger_Controller::remove_previews() {
  for (ac::ObjectRef& ref : preview_) {
    if (ac::GameObject* o = ref.get()) engine().destroy(*o);
    ref = {};
  }
  for (Preview_Aura* aura : preview_Aura)
    if (aura) aura->Set_Idle();
}

// The choice is cleared before the call, as Check_Start_Challenger() would otherwise open the same
// ladder again.
void Chalenger_Controller::Back_Choose_Challenger() {
  challenge_Boss_Mode_Choose = 0;
  Check_Start_Challenger();
  // The challenge track's refresh, answered by the track on this object.
  if (object().has_op("Check_Rewards_Box")) object().call("Check_Rewards_Box");
  if (click_Sound) {
    click_Sound->stop();
    click_Sound->play();
  }
}

void Chalenger_Controller::On_Play_Challenge_Game() {
  // Once: a second press would load the fight twice.
  if (!load_Cover || load_Cover->is_up()) return;
  Static_SinTon::game_Mode_Choose = game_mode::kChallenge;
  load_Cover->show_and_load();
}

// The hero choice is not cleared here; the menu's On_Go_Challenge_Mode() sets it to 0 before it
// loads this screen again.
void Chalenger_Controller::Back_To_Menu() { engine().load_screen("Menu_Game"); }
