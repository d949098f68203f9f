/*
 * Drives the fusion panel on the menu. The constructor binds the widgets, on_create() fills in
 * what does not depend on the save, and choose_Fusion() redraws the panel from fusion_state(). A
 * successful Active_Fusion() hides the main canvas, starts the stage animation and schedules
 * End_Fusion(), which brings the canvas back in its finished state. fusion_Choose ties these steps
 * together: it is the stage they play on.
 */
#include "menu/fusion_panel.h"

#include <algorithm>

#include "economy/menu_hub.h"
#include "fight/player_load_character.h"
#include "menu/fusion.h"
#include "menu/panel_looks.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/widget_pose.h"
#include "platform/widgets.h"

namespace menu {

namespace {
const ac::PlayedBy kStagePlayers{"fusion_stage", "a fusion stage of the menu", {"Fusion_Stage"}};

// How far a tab stands out: the chosen one well clear of the others.
constexpr float kTabHeight = 5, kChosenTabHeight = 20;

}  // namespace

const ac::OpTable<Fusion_Stage> Fusion_Stage::operations{
    "Fusion_Stage", {{"Show_Fused_Look", ac::member<&Fusion_Stage::Show_Fused_Look>}}};

void Fusion_Stage::on_create() { register_ops(operations); }

void Fusion_Stage::Show_Fused_Look(int made) {
  // The panel assigns the picture after adding this component, so an earlier call has nothing to
  // draw on.
  if (!fused_picture) return;
  fused_picture->sprite =
      made ? hero_portrait(fused) : "portrait/" + fight::hero_look_name(fused, fight::hero_content(fused).first_level);
}

// Active_Fusion() schedules End_Fusion by this name, so the two strings must stay the same.
const ac::OpTable<Fusion_Panel> Fusion_Panel::operations{
    "Fusion_Panel",
    {
        {"choose_Fusion", ac::member<&Fusion_Panel::choose_Fusion>},
        {"Active_Fusion", ac::member<&Fusion_Panel::Active_Fusion>},
        {"End_Fusion", ac::member<&Fusion_Panel::End_Fusion>},
    }};

Fusion_Panel::Fusion_Panel(const ac::LayoutWidgets& ui) {
  for (int c = 0; c < 3; ++c) {
    Tab& t = tabs_[size_t(c)];
    t.button = &ui.widget(indexed("Fusion_Tab_", c));
    t.selected = &ui.widget(indexed("Fusion_Tab_Selected_", c));
    t.notice = &ui.widget(indexed("Fusion_Tab_Notice_", c));
    t.icon = &ui.widget(indexed("Fusion_Tab_Icon_", c));
    t.name = &ui.widget(indexed("Fusion_Tab_Name_", c));
    // Kept because choose_Fusion() sets the position from it each time; adding to the current
    // position would push the tab further out with each choice.
    t.rest_x = t.button->position.x;
    Stage& s = stages_[size_t(c)];
    const std::string stage = indexed("Fusion_Stage_", c);
    s.object = &ui.object(stage);
    s.hero_a = &ui.widget(stage + "_Hero_A");
    s.hero_b = &ui.widget(stage + "_Hero_B");
    s.names = {&ui.widget(stage + "_Name_A"), &ui.widget(stage + "_Name_B"), &ui.widget(stage + "_Name_Fused")};
    s.animator = &s.object->add<ac::Animator>(&ac::AnimatorController::load("fusion_stage"));
    s.object->add<ac::WidgetPose>();
    s.stage = &s.object->add<Fusion_Stage>();
    s.stage->fused_picture = &ui.widget(stage + "_Fused");
    // These three arrays are indexed by fragment row (A, fused, B), not by fusion; they share the
    // loop only because there are three of each.
    held_[size_t(c)] = &ui.widget(indexed("Fusion_ManhHero_Held_", c));
    need_[size_t(c)] = &ui.widget(indexed("Fusion_ManhHero_Need_", c));
    icon_[size_t(c)] = &ui.widget(indexed("Fusion_ManhHero_Icon_", c));
  }
  for (int i = 0; i < 2; ++i) level_[size_t(i)] = &ui.widget(indexed("Fusion_Level_Text_", i));
  for (int i = 0; i < 5; ++i) state_[size_t(i)] = &ui.object(indexed("Fusion_State_", i));
  need_ball_ = &ui.widget("Fusion_Need_Ball_Text");
  button_ = &ui.widget("Fusion_Button");
  button_notice_ = &ui.widget("Fusion_Button_Notice");
  done_name_ = &ui.widget("Fusion_Done_Name");
  main_ = &ui.object("Fusion_Main");
}

void Fusion_Panel::on_create() {
  register_ops(operations);
  // The tabs and stages show who each fusion makes, whatever the save.
  for (int c = 0; c < std::min(3, fusion_count()); ++c) {
    // A default wallet will do, since only the hero indexes of this state are used.
    const FusionState f = fusion_state(c, economy::Wallet{});
    tabs_[size_t(c)].icon->sprite = "portrait/" + fight::hero_look_name(f.fused, 1);
    tabs_[size_t(c)].name->text = hero_title(f.fused);
    Stage& s = stages_[size_t(c)];
    s.stage->fused = f.fused;
    s.names[0]->text = hero_title(f.from[0]);
    s.names[1]->text = hero_title(f.from[1]);
    s.names[2]->text = hero_title(f.fused);
  }
}

// Takes the time from the animation itself, so a longer clip delays End_Fusion() with it. The
// controller must have a Fusion_Active state with a clip.
float Fusion_Panel::fusion_seconds() {
  const ac::AnimatorController& c = ac::AnimatorController::load("fusion_stage");
  return c.clip_of(*c.find_state("Fusion_Active"))->length;
}

void Fusion_Panel::choose_Fusion(int choice) {
  economy::MenuHub* hub = economy::menu_hub(engine());
  const economy::Wallet wallet = hub ? hub->wallet() : economy::Wallet{};
  show_main_canvas(true);
  const FusionState f = fusion_state(choice, wallet);  // a choice out of range is held to the table
  // Taken from the state and not from the argument: with three fusions a choice of 7 comes back as
  // 2, and this value indexes stages_ below.
  fusion_Choose = f.choice;
  for (int c = 0; c < 3; ++c) {
    const bool chosen = c == fusion_Choose;
    Tab& t = tabs_[size_t(c)];
    // A tab resting at 100 stands at 120 when chosen and at 105 otherwise.
    t.button->position.x = t.rest_x + (chosen ? kChosenTabHeight : kTabHeight);
    t.button->interactable = !chosen;
    t.selected->object().set_active(chosen);
    t.notice->object().set_active(chosen);
    t.icon->color = chosen ? kShown : kDimmed;
    stages_[size_t(c)].object->set_active(chosen);
  }

  Stage& s = stages_[size_t(fusion_Choose)];
  // Used as a flag here: an awakening level of 1 or more gives 1.
  fusion_Char_Unlock = f.fused_already ? 1 : 0;
  const std::array<int, 3> heroes = {f.from[0], f.fused, f.from[1]};
  for (size_t i = 0; i < 3; ++i) icon_[i]->sprite = fragment_icon(heroes[i]);
  s.hero_a->sprite = hero_portrait(f.from[0]);
  s.hero_b->sprite = hero_portrait(f.from[1]);
  done_name_->text = hero_title(f.fused);
  play(fusion_Choose, f.fused_already ? "Fusion_End" : "Fusion_Idle");
  show_state_objects(f.fused_already);

  button_->interactable = f.possible;
  button_notice_->object().set_active(f.possible);
  need_ball_->text = std::to_string(f.balls_need);
  // Red for whatever makes the fusion impossible, such as a low hero level or a hero fused
  // already, not just for too few balls.
  need_ball_->color = f.possible ? kShown : kRed;
  for (size_t i = 0; i < 3; ++i) {
    need_[i]->text = "/" + std::to_string(f.need[i]);
    economy::Render_Color_Unlock_Text(*need_[i], f.held[i], f.need[i]);
    held_[i]->text = std::to_string(f.held[i]);
  }
  for (size_t i = 0; i < 2; ++i) level_[i]->text = std::to_string(f.levels[i]) + "/" + std::to_string(f.level_need);
  if (hub) hub->Set_Audio_Sounds(1);
}

void Fusion_Panel::Active_Fusion() {
  economy::MenuHub* hub = economy::menu_hub(engine());
  // The hub's own wallet is passed, so the balls spent are gone from it before the resource bar is
  // redrawn. A refusal leaves the panel as it was.
  if (!hub || !menu::Active_Fusion(fusion_Choose, hub->wallet())) return;
  show_main_canvas(false);
  play(fusion_Choose, "Fusion_Active");
  engine().invoke(object(), "End_Fusion", fusion_seconds());
  hub->redraw_resource_bar();
  // Read again after the spending, so the counts show what is left.
  const FusionState f = fusion_state(fusion_Choose, hub->wallet());
  fusion_Char_Unlock = 1;
  for (size_t i = 0; i < 3; ++i) held_[i]->text = std::to_string(f.held[i]);
}

void Fusion_Panel::End_Fusion() {
  show_main_canvas(true);
  play(fusion_Choose, "Fusion_End");
  show_state_objects(true);
}

void Fusion_Panel::play(int choice, const std::string& trigger) {
  set_only_trigger(*stages_[size_t(choice)].animator, trigger);
}

void Fusion_Panel::show_main_canvas(bool on) { main_->set_active(on); }

// Object 0 belongs to a fused hero and 1 to 4 to one still to be made, so the two sets are never
// on together.
void Fusion_Panel::show_state_objects(bool fused) {
  state_[0]->set_active(fused);
  for (size_t i = 1; i < state_.size(); ++i) state_[i]->set_active(!fused);
}

}  // namespace menu
