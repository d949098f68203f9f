// The two fight screens: "Play_Game" (story, challenge, 3Vs3) and "Play" (training). Both build
// the arena with its walls, the camera, the effects and sound objects, the match controller
// with its template lists and background sets, and the HUD. The match controller's creation
// then makes the two fighters and sets the fight up.
#include <algorithm>
#include <array>
#include <string>

#include "core/static_sinton.h"
#include "fight/effects/audio_cues.h"
#include "fight/effects/hit_effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_screens.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/widgets.h"

#include <nlohmann/json.hpp>

namespace {

using ac::Vec2;

const ac::DeclareOps kCountdownOps{"Show_Countdown"};

// The opening countdown's animation: the match controller fires "Start_Game_Active" 3.3 s in;
// it counts "3", "2", "1" a second apart and shows "Fight!" at the moment fighting starts.
const ac::AnimatorController& countdown_controller() {
  static const ac::AnimatorController c = ac::AnimatorController::parse(nlohmann::json::parse(R"({
    "default": "Hidden",
    "params": {"triggers": ["Start_Game_Active"]},
    "states": {
      "Hidden": {"clip": {"length": 1, "loop": true},
                 "transitions": [{"to": "Count", "when": ["Start_Game_Active"]}]},
      "Count": {"clip": {"length": 4,
                         "events": [{"t": 0, "op": "Show_Countdown", "int": 3},
                                    {"t": 1, "op": "Show_Countdown", "int": 2},
                                    {"t": 2, "op": "Show_Countdown", "int": 1},
                                    {"t": 3, "op": "Show_Countdown", "int": 0},
                                    {"t": 4, "op": "Show_Countdown", "int": -1}]},
                "next": "Hidden"}
    }
  })"), "countdown (fight screens)");
  return c;
}

class Countdown_Text : public ac::Component {
 public:
  void on_create() override {
    register_op("Show_Countdown", [this](const ac::OpArg& a) {
      auto* w = object().get<ac::Widget>();
      if (!w) return;
      w->text = a.i > 0 ? std::to_string(a.i) : (a.i == 0 ? "Fight!" : "");
    });
  }
};

void add_fighter_parts(ac::GameObject& o, const std::string& collider_tag, const std::string& look) {
  auto& cl = o.add<ac::CharacterLook>();
  cl.look = look;
  cl.height = 6;
  o.add<ac::Animator>(&ac::AnimatorController::load("player"));
  o.add<ac::RigidBody2D>();
  auto& col = o.add<ac::Collider2D>();
  col.size = {1, 1};
  col.tag = collider_tag;
}

void register_fighter_templates() {
  static bool done = false;
  if (done) return;
  done = true;
  ac::Templates::add("Fighter/Player", [](ac::GameObject& o) {
    o.name = "Player";
    o.tag = "Player";
    add_fighter_parts(o, "Player_Collider", "hero/1/1");
    o.add<PlayerController>().distan_Atk_Move_RunSkill_Dash = fight::fighter_distances();
  });
  for (int k = 0; k < 10; ++k)
    ac::Templates::add("Boss/" + std::to_string(k), [k](ac::GameObject& o) {
      o.name = "Boss";
      o.tag = "Boss";
      add_fighter_parts(o, "Boss_Collider", "boss/" + std::to_string(k + 1));
      o.add<Boss_Controller>().boss_Choose_Index = k;
    });
}

void make_wall(ac::Engine& e, const char* name, const char* tag, Vec2 pos, Vec2 size) {
  ac::GameObject& w = e.create(name);
  w.position = {pos.x, pos.y, 0};
  auto& c = w.add<ac::Collider2D>();
  c.size = size;
  c.tag = tag;
}

ac::Widget& bar(ac::Engine& e, const std::string& name, ac::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& sprite, bool from_right) {
  auto& back = ac::make_image(e, name + "_Back", parent, anchor, pos, size, "ui/bar_back");
  auto& fill = ac::make_image(e, name, &back.object(), {0.5f, 0.5f}, {0, 0}, size, sprite);
  fill.fill_horizontal = true;
  fill.pivot = {from_right ? 1.f : 0.f, 0.5f};
  fill.anchor = {from_right ? 1.f : 0.f, 0.5f};
  return fill;
}

struct Hud {
  PlayerWidgets player;
  BossWidgets boss;
};

void build_status(ac::Engine& e, GameController& gc, Hud& hud, bool training) {
  auto& status = ac::make_panel(e, "UI_Status_Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {1850, 900});
  gc.ui_Status_Canvas = &status.object();
  ac::GameObject* s = &status.object();
  // Player side, top left.
  hud.player.icon = &ac::make_image(e, "Player_Icon", s, {0, 1}, {70, -70}, {110, 110}, "portrait/hero/1/1");
  hud.player.health_bar = &bar(e, "Player_Health_Bar", s, {0, 1}, {420, -45}, {560, 34}, "ui/bar_health", false);
  hud.player.health_text = &ac::make_text(e, "Player_Health_Text", s, {0, 1}, {420, -45}, {560, 34}, "", 24);
  hud.player.energy_bar = &bar(e, "Player_Energy_Bar", s, {0, 1}, {370, -85}, {460, 22}, "ui/bar_energy", false);
  hud.player.energy_text = &ac::make_text(e, "Player_Energy_Text", s, {0, 1}, {370, -85}, {460, 22}, "", 20);
  hud.player.name_text = &ac::make_text(e, "Player_Name_Text", s, {0, 1}, {250, -120}, {300, 30}, "", 24);
  hud.player.combat_power_text = &ac::make_text(e, "Player_Combat_Text", s, {0, 1}, {250, -150}, {300, 28}, "", 22);
  // Opponent side, top right.
  hud.boss.icon = &ac::make_image(e, "Boss_Icon", s, {1, 1}, {-70, -70}, {110, 110}, "portrait/boss/1");
  hud.boss.health_bar = &bar(e, "Boss_Health_Bar", s, {1, 1}, {-420, -45}, {560, 34}, "ui/bar_health", true);
  hud.boss.health_text = &ac::make_text(e, "Boss_Health_Text", s, {1, 1}, {-420, -45}, {560, 34}, "", 24);
  hud.boss.energy_bar = &bar(e, "Boss_Energy_Bar", s, {1, 1}, {-370, -85}, {460, 22}, "ui/bar_energy", true);
  hud.boss.energy_text = &ac::make_text(e, "Boss_Energy_Text", s, {1, 1}, {-370, -85}, {460, 22}, "", 20);
  hud.boss.name_text = &ac::make_text(e, "Boss_Name_Text", s, {1, 1}, {-250, -120}, {300, 30}, "", 24);
  hud.boss.combat_power_text = &ac::make_text(e, "Boss_Combat_Text", s, {1, 1}, {-250, -150}, {300, 28}, "", 22);
  // The clock.
  // Minutes end and seconds begin at the centre line, so "1." and "05" read as one "1.05".
  gc.minutes_Text = &ac::make_text(e, "Clock_Minutes", s, {0.5f, 1}, {-50, -50}, {100, 50}, "0.", 40);
  gc.minutes_Text->align = ac::Widget::Align::Right;
  gc.seconds_Text = &ac::make_text(e, "Clock_Seconds", s, {0.5f, 1}, {50, -50}, {100, 50}, "00", 40);
  gc.seconds_Text->align = ac::Widget::Align::Left;
  if (training) ac::make_text(e, "Training_Label", s, {0.5f, 1}, {0, -95}, {300, 30}, "Training", 24);
  status.object().set_active(false);
}

ac::Widget& skill_button(ac::Engine& e, ac::GameObject* canvas, GameController& gc, const std::string& name,
                         const std::string& op, Vec2 pos, ac::Widget** fill, ac::Widget** text) {
  auto& b = ac::make_button(e, name, canvas, {1, 0}, pos, {120, 120}, &gc.object(), op, "", "ui/" + name);
  auto& f = ac::make_image(e, name + "_Fill", &b.object(), {0.5f, 0.5f}, {0, 0}, {120, 120}, "ui/cooldown");
  f.fill_amount = 1;
  auto& t = ac::make_text(e, name + "_Time", &b.object(), {0.5f, 0.5f}, {0, 0}, {120, 40}, "", 30);
  t.object().set_active(false);
  if (fill) *fill = &f;
  if (text) *text = &t;
  return b;
}

void build_buttons(ac::Engine& e, GameController& gc, Hud& hud) {
  auto& canvas = ac::make_panel(e, "UI_Button_Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {1850, 900});
  ac::GameObject* c = &canvas.object();
  gc.ui_Button_Canvas = c;
  hud.player.button_canvas = c;
  // The joystick: the window layer turns touches on the base into the two axes.
  auto& base = ac::make_image(e, "Joystick", c, {0, 0}, {220, 220}, {300, 300}, "ui/joystick_base");
  ac::make_image(e, "Joystick_Knob", &base.object(), {0.5f, 0.5f}, {0, 0}, {130, 130}, "ui/joystick_knob");

  ac::GameObject* t = &gc.object();
  ac::make_button(e, "Button_Attack", c, {1, 0}, {-170, 170}, {190, 190}, t, "player_Attack_Combo", "", "ui/btn_attack");
  ac::make_button(e, "Button_Dash", c, {1, 0}, {-370, 110}, {120, 120}, t, "player_Dash", "", "ui/btn_dash");
  auto& defe = ac::make_button(e, "Button_Defe", c, {1, 0}, {-170, 390}, {120, 120}, t, "Player_Start_Defe", "",
                               "ui/btn_defe");
  defe.release_op = "Player_End_Defe";
  auto& charge = ac::make_button(e, "Button_Power_Up", c, {1, 0}, {-520, 90}, {110, 110}, t, "Player_Power_Up_Start",
                                 "", "ui/btn_power");
  charge.release_op = "Player_Power_Up_End";
  skill_button(e, c, gc, "btn_skill_1", "Player_Skill_1", {-390, 280}, nullptr, nullptr);
  skill_button(e, c, gc, "btn_skill_2", "Player_Skill_2", {-340, 440}, &hud.player.skill_2_fill,
               &hud.player.skill_2_text);
  auto& s3 = skill_button(e, c, gc, "btn_skill_3", "Player_Skill_3", {-190, 560}, &hud.player.skill_3_fill,
                          &hud.player.skill_3_text);
  hud.player.skill_3_button = &s3;
  hud.player.skill_3_lock_text =
      &ac::make_text(e, "Skill_3_Lock_Text", &s3.object(), {0.5f, 0}, {0, -20}, {200, 30}, "Upgrade Lv.20", 20);
  auto& awaken = ac::make_button(e, "Button_Awaken", c, {1, 0}, {-520, 250}, {110, 110}, t,
                                 "Player_Shaiyan_Up_Level", "", "ui/btn_awaken");
  hud.player.awaken_button = &awaken;
  ac::make_button(e, "Button_Pause", c, {1, 1}, {-70, -190}, {80, 80}, t, "PauseGame", "", "ui/btn_pause");
  canvas.object().set_active(false);
}

void build_panels(ac::Engine& e, GameController& gc, bool training) {
  ac::GameObject* t = &gc.object();
  auto& pause = ac::make_panel(e, "Pause_Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {700, 500}, {0, 0, 0, 0.7f});
  ac::make_text(e, "Pause_Title", &pause.object(), {0.5f, 1}, {0, -70}, {500, 60}, "Paused", 48);
  ac::make_button(e, "Button_Resume", &pause.object(), {0.5f, 0.5f}, {0, 40}, {320, 80}, t, "ResumeGame", "Resume");
  ac::make_button(e, "Button_Again", &pause.object(), {0.5f, 0.5f}, {0, -60}, {320, 80}, t, "PlayAgain",
                  "Play again");
  ac::make_button(e, "Button_Home", &pause.object(), {0.5f, 0.5f}, {0, -160}, {320, 80}, t, "ReturnHome", "Menu");
  pause.object().set_active(false);
  gc.pauseConvas = &pause.object();

  auto& result = ac::make_panel(e, "Win_Lost_Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 500}, {0, 0, 0, 0.7f});
  gc.win_Lost_Text = &ac::make_text(e, "Result_Text", &result.object(), {0.5f, 1}, {0, -120}, {600, 90}, "", 64);
  ac::make_button(e, "Button_Result_Home", &result.object(), {0.5f, 0}, {0, 100}, {320, 80}, t, "ReturnHome",
                  "Menu");
  result.object().set_active(false);
  gc.win_Lost_Canvas = &result.object();

  auto& countdown = ac::make_text(e, "Countdown_Text", nullptr, {0.5f, 0.5f}, {0, 80}, {600, 160}, "", 120);
  countdown.object().add<Countdown_Text>();
  gc.demNguoc_Begin_Play_Game = &countdown.object().add<ac::Animator>(&countdown_controller());

  if (training) {
    // After the hero has died the pause button is gone; this is the way out.
    auto& back = ac::make_button(e, "Button_Training_Back", nullptr, {0.5f, 0.5f}, {0, -150}, {360, 90}, t,
                                 "ReturnHome", "Back to menu");
    back.object().set_active(false);
    gc.training_Back_Button = &back.object();
  }
}

void build_fight(ac::Engine& e, bool training) {
  register_fighter_templates();

  // Camera.
  ac::GameObject& cam = e.create("Main Camera");
  cam.tag = "MainCamera";
  cam.position = {0, 0, -15};
  auto& camera = cam.add<ac::Camera>();
  camera.size = 14;
  auto& cc = cam.add<Camera_ConTrol>();

  // Background: seven slots across the arena, and the ground below them.
  std::vector<ac::GameObject*> slots;
  for (int i = 0; i < 7; ++i) {
    ac::GameObject& b = e.create("BackGround_" + std::to_string(i));
    b.position = {-60.f + 20.f * static_cast<float>(i), 4, 10};
    auto& sr = b.add<ac::SpriteRenderer>();
    sr.size = {20, 40};
    sr.sorting_order = -10;
    slots.push_back(&b);
  }
  ac::GameObject& ground = e.create("Ground");
  ground.position = {0, -19, 5};
  auto& gsr = ground.add<ac::SpriteRenderer>();
  gsr.size = {140, 8};
  gsr.sorting_order = -5;

  // Walls around the arena. A fighter's collider is a unit box: standing at the edge of the
  // arena (x 43.5, y 18) it stays clear of them; flying to the flight limit (x 44, y 18.5) it
  // overlaps them, so a knock-back bounces.
  make_wall(e, "Wall_Left", "Wall 3", {-45.25f, 0}, {2, 60});
  make_wall(e, "Wall_Right", "Wall 3", {45.25f, 0}, {2, 60});
  make_wall(e, "Wall_Top", "Wall 2", {0, 19.75f}, {120, 2});
  make_wall(e, "Wall_Bottom", "Wall 2", {0, -19.75f}, {120, 2});

  ac::GameObject& audio = P_B_Audio_Controller::create(e);
  // The fight's music loop, for as long as the screen lives.
  ac::GameObject& music = e.create("Music");
  auto& track = music.add<ac::AudioSource>();
  track.clips = {"music_fight"};
  track.music = true;
  track.loop = true;
  track.volume = 0.5f;
  track.play();
  ac::GameObject& hits = Hit_Effects_Controller::create(e, 20);

  ac::GameObject& gco = e.create("GameController");
  gco.tag = "GameController";
  auto& gc = gco.add<GameController>();
  gc.camera = &cc;
  gc.thisBackGround = slots;
  gc.ground_Slot = &ground;
  for (int set = 1; set <= 5; ++set) {
    const std::string b = "bg/" + std::to_string(set) + "/";
    gc.backGround_Sets[static_cast<size_t>(set - 1)] = {b + "far", b + "mid", b + "ground"};
  }
  gc.audio_Object = &audio;
  gc.hit_Controller = &hits;
  gc.character_local_Spawn = {"Fighter/Player"};
  for (int k = 0; k < 10; ++k) gc.enemy_Local_Spawn_Story_Mode.push_back(std::to_string(k));

  Hud hud;
  build_status(e, gc, hud, training);
  build_buttons(e, gc, hud);
  build_panels(e, gc, training);
  // The match controller makes the fighters when it is created, after this builder.
  gc.player_Widgets = hud.player;
  gc.boss_Widgets = hud.boss;
}

}  // namespace

namespace fight {
void register_fight_screens() {
  static bool done = false;
  if (done) return;
  done = true;
  ac::Screens::add("Play_Game", [](ac::Engine& e) { build_fight(e, false); });
  ac::Screens::add("Play", [](ac::Engine& e) { build_fight(e, true); });
}
}  // namespace fight
