// The two fight screens: "Play_Game" (story, challenge, 3Vs3) and "Play" (training). Both build
// the arena with its walls, the camera, the effects and sound objects, the match controller
// with its template lists and background sets, and the HUD and pause panel from their layouts
// (content/screens/). The match controller's creation then makes the two fighters and sets
// the fight up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/control_layout.h"
#include "core/static_sinton.h"
#include "fight/arena.h"
#include "fight/effects/audio_cues.h"
#include "fight/effects/hit_effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_feedback.h"
#include "fight/fight_screens.h"
#include "fight/game_controller.h"
#include "fight/hud_see_through.h"
#include "fight/opponent/boss_controller.h"
#include "fight/opponent/opponent_content.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "fight/replay.h"
#include "fight/result_panel.h"
#include "platform/ads.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/screen_layout.h"
#include "platform/widgets.h"

namespace {

using ac::Vec2;

class Countdown_Text : public ac::Component {
 public:
  static const ac::OpTable<Countdown_Text> operations;
  void on_create() override { register_ops(operations); }
  void Show_Countdown(int n) {
    if (auto* w = object().get<ac::Widget>()) w->text = n > 0 ? std::to_string(n) : (n == 0 ? "Fight!" : "");
  }
};

const ac::OpTable<Countdown_Text> Countdown_Text::operations{
    "Countdown_Text", {{"Show_Countdown", ac::member<&Countdown_Text::Show_Countdown>}}};
const ac::PlayedBy kCountdownPlays{"countdown", "the countdown text", {"Countdown_Text"}};

// The relay's "Next Round" banner, shown and hidden by the status animation.
class Status_Banner : public ac::Component {
 public:
  static const ac::OpTable<Status_Banner> operations;
  void on_create() override { register_ops(operations); }
  void Show_Banner(int on) {
    if (auto* w = object().get<ac::Widget>()) w->text = on != 0 ? "Next Round" : "";
  }
};

const ac::OpTable<Status_Banner> Status_Banner::operations{
    "Status_Banner", {{"Show_Banner", ac::member<&Status_Banner::Show_Banner>}}};
const ac::PlayedBy kStatusPlays{"status", "the relay's banner", {"Status_Banner"}};

// A fighter's collider is a square of this side.
constexpr float kFighterBox = 1;

void add_fighter_parts(ac::GameObject& o, const std::string& collider_tag, const std::string& look,
                       const std::string& animations) {
  auto& cl = o.add<ac::CharacterLook>();
  cl.look = look;
  cl.height = 6;
  o.add<ac::Animator>(&ac::AnimatorController::load(animations));
  o.add<ac::RigidBody2D>();
  auto& col = o.add<ac::Collider2D>();
  col.size = {kFighterBox, kFighterBox};
  col.tag = collider_tag;
}

void register_fighter_templates() {
  static bool done = false;
  if (done) return;
  done = true;
  ac::Templates::add("Fighter/Player", [](ac::GameObject& o) {
    o.name = "Player";
    o.tag = "Player";
    add_fighter_parts(o, "Player_Collider", "hero/1/1", "player");
    o.add<PlayerController>().distan_Atk_Move_RunSkill_Dash = fight::fighter_distances();
  });
  const auto& opponents = fight::opponent_objects();
  for (int k = 0; k < static_cast<int>(opponents.size()); ++k)
    ac::Templates::add("Boss/" + std::to_string(k), [k, values = opponents[size_t(k)]](ac::GameObject& o) {
      o.name = "Boss";
      o.tag = "Boss";
      add_fighter_parts(o, "Boss_Collider", "boss/" + std::to_string(k + 1), "boss");
      // Its own power-up sound.
      auto& sound = o.add<ac::AudioSource>();
      sound.clips = {"Audio_Shaiyan_Up"};
      auto& b = o.add<Boss_Controller>();
      b.boss_Choose_Index = k;
      b.Set_Object_Values(values);
    });
}

void make_wall(ac::Engine& e, const char* name, const char* tag, Vec2 pos, Vec2 size) {
  ac::GameObject& w = e.create(name);
  w.position = {pos.x, pos.y, 0};
  auto& c = w.add<ac::Collider2D>();
  c.size = size;
  c.tag = tag;
}

// What the fight code binds by name in the screen layouts: the widgets the fighters and the
// match controller fill, and the panels they show and hide. One table serves the start-up
// check and the build, so a layout and the code cannot drift apart unnoticed.
struct Where {
  const char* layout;
  const char* name;
  ac::Widget::Kind kind;
  const char* only_on = nullptr;  // a screen name: bound on that screen only
};
template <class S>
struct WidgetBind {
  Where at;
  ac::Widget* S::*field;
};
template <class S>
struct ObjectBind {
  Where at;
  ac::GameObject* S::*field;
};

using Kind = ac::Widget::Kind;
constexpr const char* kHud = "fight_hud";
constexpr const char* kPause = "pause_panel";
constexpr const char* kResult = "result_panel";

const WidgetBind<PlayerWidgets> kPlayerWidgets[] = {
    {{kHud, "Player_Health_Bar", Kind::Image}, &PlayerWidgets::health_bar},
    {{kHud, "Player_Health_Text", Kind::Text}, &PlayerWidgets::health_text},
    {{kHud, "Player_Energy_Bar", Kind::Image}, &PlayerWidgets::energy_bar},
    {{kHud, "Player_Energy_Text", Kind::Text}, &PlayerWidgets::energy_text},
    {{kHud, "Player_Name_Text", Kind::Text}, &PlayerWidgets::name_text},
    {{kHud, "Player_Icon", Kind::Image}, &PlayerWidgets::icon},
    {{kHud, "Player_Combat_Text", Kind::Text}, &PlayerWidgets::combat_power_text},
    {{kHud, "btn_skill_2_Fill", Kind::Image}, &PlayerWidgets::skill_2_fill},
    {{kHud, "btn_skill_2_Time", Kind::Text}, &PlayerWidgets::skill_2_text},
    {{kHud, "btn_skill_3_Fill", Kind::Image}, &PlayerWidgets::skill_3_fill},
    {{kHud, "btn_skill_3_Time", Kind::Text}, &PlayerWidgets::skill_3_text},
    {{kHud, "Skill_3_Lock_Text", Kind::Text}, &PlayerWidgets::skill_3_lock_text},
    {{kHud, "btn_skill_3", Kind::Button}, &PlayerWidgets::skill_3_button},
    {{kHud, "Button_Awaken", Kind::Button}, &PlayerWidgets::awaken_button},
};
const ObjectBind<PlayerWidgets> kPlayerObjects[] = {
    {{kHud, "UI_Button_Canvas", Kind::Panel}, &PlayerWidgets::button_canvas},
};
const WidgetBind<BossWidgets> kBossWidgets[] = {
    {{kHud, "Boss_Health_Bar", Kind::Image}, &BossWidgets::health_bar},
    {{kHud, "Boss_Health_Text", Kind::Text}, &BossWidgets::health_text},
    {{kHud, "Boss_Energy_Bar", Kind::Image}, &BossWidgets::energy_bar},
    {{kHud, "Boss_Energy_Text", Kind::Text}, &BossWidgets::energy_text},
    {{kHud, "Boss_Name_Text", Kind::Text}, &BossWidgets::name_text},
    {{kHud, "Boss_Icon", Kind::Image}, &BossWidgets::icon},
    {{kHud, "Boss_Combat_Text", Kind::Text}, &BossWidgets::combat_power_text},
};
const WidgetBind<GameController> kControllerWidgets[] = {
    {{kHud, "Clock_Minutes", Kind::Text}, &GameController::minutes_Text},
    {{kHud, "Clock_Seconds", Kind::Text}, &GameController::seconds_Text},
};
const ObjectBind<GameController> kControllerObjects[] = {
    {{kHud, "UI_Status_Canvas", Kind::Panel}, &GameController::ui_Status_Canvas},
    {{kHud, "UI_Button_Canvas", Kind::Panel}, &GameController::ui_Button_Canvas},
    {{kResult, "Win_Lost_Canvas", Kind::Panel}, &GameController::win_Lost_Canvas},
    {{kPause, "Pause_Canvas", Kind::Panel}, &GameController::pauseConvas},
    {{kHud, "Button_Training_Back", Kind::Button, "Play"}, &GameController::training_Back_Button},
};
// The countdown text gets its animation from code.
const Where kCountdownText{kHud, "Countdown_Text", Kind::Text};

// The result panel's widgets, by name. Reward rows name theirs <row>_<currency>_<part>; each
// row lists the currencies it shows and those a watched video adds a bonus text to.
struct ResultBind {
  std::string name;
  Kind kind;
  ac::Widget** widget = nullptr;
  ac::GameObject** object = nullptr;
};
struct RowLayout {
  const char* name;
  RewardRow ResultWidgets::*row;
  std::string_view shows;    // g gold, e gems, b balls, f fragments
  std::string_view bonuses;  // the same letters
};
constexpr RowLayout kRewardRows[] = {
    {"Reward_Story", &ResultWidgets::story, "gef", "ge"},
    {"Reward_Story_Boss", &ResultWidgets::story_boss, "ebf", "eb"},
    {"Reward_Challenge", &ResultWidgets::challenge, "gef", ""},
    {"Reward_Challenge_Boss", &ResultWidgets::challenge_boss, "bef", ""},
    {"Reward_3Vs3", &ResultWidgets::team, "geb", "geb"},
};

std::vector<ResultBind> result_binds(ResultWidgets& w, Result_Panel_Show& show) {
  std::vector<ResultBind> b;
  auto widget = [&](std::string n, Kind k, ac::Widget*& f) { b.push_back({std::move(n), k, &f, nullptr}); };
  auto object = [&](std::string n, Kind k, ac::GameObject*& f) { b.push_back({std::move(n), k, nullptr, &f}); };
  object("Win_Object", Kind::Panel, w.win_object);
  object("Lost_Object", Kind::Panel, w.lost_object);
  object("Stars_Panel", Kind::Panel, w.stars_panel);
  for (size_t i = 0; i < 3; ++i) {
    widget("Star_" + std::to_string(i + 1), Kind::Image, w.stars[i]);
    widget("Star_" + std::to_string(i + 1) + "_Text", Kind::Text, w.star_texts[i]);
  }
  for (const RowLayout& r : kRewardRows) {
    RewardRow& row = w.*r.row;
    object(r.name, Kind::Panel, row.panel);
    const std::string p = std::string(r.name) + "_";
    struct Currency {
      char letter;
      const char* name;
      ac::Widget** text;
      ac::Widget** bonus;
    };
    const Currency currencies[] = {{'g', "Gold", &row.gold_text, &row.gold_bonus},
                                   {'e', "Gem", &row.gem_text, &row.gem_bonus},
                                   {'b', "Ball", &row.ball_text, &row.ball_bonus},
                                   {'f', "Fragment", &row.fragment_text, nullptr}};
    for (const Currency& c : currencies) {
      if (r.shows.find(c.letter) == std::string_view::npos) continue;
      widget(p + c.name + "_Text", Kind::Text, *c.text);
      if (c.bonus && r.bonuses.find(c.letter) != std::string_view::npos) widget(p + c.name + "_Bonus", Kind::Text, *c.bonus);
    }
    if (r.shows.find('f') != std::string_view::npos) widget(p + "Fragment_Icon", Kind::Image, row.fragment_icon);
  }
  object("Level_Panel", Kind::Panel, w.level_panel);
  widget("Exp_Bar", Kind::Slider, w.exp_bar);
  widget("Level_Text", Kind::Text, w.level_text);
  widget("Exp_Text", Kind::Text, w.exp_text);
  widget("Level_Up_Text", Kind::Text, show.level_up_text);
  object("Video_Offer", Kind::Panel, w.video_offer);
  widget("Video_Counter_Text", Kind::Text, w.video_counter_text);
  widget("Video_Multiplier_Text", Kind::Text, w.video_multiplier_text);
  object("Button_Home", Kind::Button, w.home_button);
  object("Button_Again", Kind::Button, w.nav_buttons[0]);
  object("Button_Next", Kind::Button, w.nav_buttons[1]);
  object("Button_Continue", Kind::Button, w.nav_buttons[2]);
  return b;
}

// The 3Vs3 squad strips of both sides and the swap button, built on "Play_Game" only.
constexpr const char* kTeamScreen = "Play_Game";
const Where kNextRoundText{kHud, "Next_Round_Text", Kind::Text, kTeamScreen};
std::vector<ResultBind> squad_binds(PlayerWidgets& p, BossWidgets& b) {
  std::vector<ResultBind> out;
  auto widget = [&](std::string n, Kind k, ac::Widget*& f) { out.push_back({std::move(n), k, &f, nullptr}); };
  auto object = [&](std::string n, Kind k, ac::GameObject*& f) { out.push_back({std::move(n), k, nullptr, &f}); };
  for (size_t i = 0; i < 2; ++i) {
    const std::string n = "Player_Squad_" + std::to_string(i + 1);
    auto& slot = p.squad[i];
    object(n, Kind::Panel, slot.root);
    widget(n + "_Icon", Kind::Image, slot.icon);
    widget(n + "_Bar", Kind::Image, slot.bar);
    widget(n + "_Death", Kind::Image, slot.death);
    widget(n + "_Lock", Kind::Image, slot.lock);
    widget(n + "_Lock_Text", Kind::Text, slot.lock_text);
    const std::string m = "Boss_Squad_" + std::to_string(i + 1);
    auto& entry = b.squad[i];
    object(m, Kind::Panel, entry.root);
    widget(m + "_Icon", Kind::Image, entry.icon);
    widget(m + "_Bar", Kind::Image, entry.bar);
    widget(m + "_Defeated", Kind::Image, entry.defeated);
  }
  widget("Button_Swif", Kind::Button, p.swap_button);
  return out;
}

// What the blow-by-blow feedback drives (looks only), every widget of it in the HUD.
std::vector<ResultBind> feedback_binds(Fight_Feedback& f, ac::GameObject*& numbers) {
  std::vector<ResultBind> out;
  auto widget = [&](std::string n, Kind k, ac::Widget*& w) { out.push_back({std::move(n), k, &w, nullptr}); };
  const char* side_names[] = {"Player", "Boss"};
  for (size_t i = 0; i < 2; ++i) {
    const std::string n = side_names[i];
    widget(n + "_Health_Bar", Kind::Image, f.sides[i].health_bar);
    widget(n + "_Health_Trail", Kind::Image, f.sides[i].trail);
    widget(n + "_Combo_Text", Kind::Text, f.sides[i].combo);
  }
  for (size_t k = 0; k < 3; ++k) {
    const std::string n = "btn_skill_" + std::to_string(k + 1);
    widget(n, Kind::Button, f.skills[k].button);
    widget(n + "_Ring", Kind::Image, f.skills[k].ring);
    widget(n + "_Ring_Back", Kind::Image, f.skills[k].ring_back);
  }
  widget("btn_skill_3_Lock", Kind::Image, f.skills[2].lock);
  widget("Button_Awaken_Hint", Kind::Button, f.awaken_hint);
  widget("Button_Awaken_Hint_Text", Kind::Text, f.awaken_hint_text);
  widget("Energy_Hint", Kind::Text, f.energy_hint);
  out.push_back({"Hit_Numbers", Kind::Panel, nullptr, &numbers});
  return out;
}

const Where kTrainingReadout{kHud, "Training_Readout", Kind::Text, "Play"};

constexpr const char* kFightScreens[] = {"Play_Game", "Play"};

bool bound_on(const Where& w, const std::string& screen) { return !w.only_on || screen == w.only_on; }

void require(const Where& w, const std::string& screen) {
  if (bound_on(w, screen)) ac::load_screen_layout(w.layout).require(w.name, w.kind, screen);
}

// Every binding of one screen, checked against the layouts (no objects are made).
void check_bindings(const std::string& screen) {
  for (const auto& b : kPlayerWidgets) require(b.at, screen);
  for (const auto& b : kPlayerObjects) require(b.at, screen);
  for (const auto& b : kBossWidgets) require(b.at, screen);
  for (const auto& b : kControllerWidgets) require(b.at, screen);
  for (const auto& b : kControllerObjects) require(b.at, screen);
  require(kCountdownText, screen);
  require(kNextRoundText, screen);
  require(kTrainingReadout, screen);
  if (screen == kTeamScreen) {
    PlayerWidgets p;
    BossWidgets b;
    const ac::ScreenLayout& hud = ac::load_screen_layout(kHud);
    for (const ResultBind& s : squad_binds(p, b)) hud.require(s.name, s.kind, screen);
  }
  {
    Fight_Feedback f;
    ac::GameObject* numbers = nullptr;
    const ac::ScreenLayout& hud = ac::load_screen_layout(kHud);
    for (const ResultBind& b : feedback_binds(f, numbers)) hud.require(b.name, b.kind, screen);
  }
  ResultWidgets w;
  Result_Panel_Show show;
  const ac::ScreenLayout& result = ac::load_screen_layout(kResult);
  for (const ResultBind& b : result_binds(w, show)) result.require(b.name, b.kind, screen);
}

// The built widgets of the fight screen, by layout.
struct Built {
  ac::LayoutWidgets hud, result, pause;
  const ac::LayoutWidgets& of(const Where& w) const {
    const std::string_view l = w.layout;
    return l == kPause ? pause : l == kResult ? result : hud;
  }
};

template <class S, size_t N>
void bind_all(const Built& ui, const std::string& screen, const WidgetBind<S> (&binds)[N], S& into) {
  for (const auto& b : binds)
    if (bound_on(b.at, screen)) into.*b.field = &ui.of(b.at).widget(b.at.name);
}
template <class S, size_t N>
void bind_all(const Built& ui, const std::string& screen, const ObjectBind<S> (&binds)[N], S& into) {
  for (const auto& b : binds)
    if (bound_on(b.at, screen)) into.*b.field = &ui.of(b.at).object(b.at.name);
}

void build_fight(ac::Engine& e, const fight::FightSetup& setup, fight::FightServices add_services) {
  register_fighter_templates();

  // Camera.
  ac::GameObject& cam = e.create("Main Camera");
  cam.tag = "MainCamera";
  cam.position = {0, 0, -15};
  auto& camera = cam.add<ac::Camera>();
  camera.size = 14;
  auto& cc = cam.add<Camera_ConTrol>();
  // After the camera has moved: fades the HUD pieces a fighter is behind.
  cam.add<HudSeeThrough>();
  // The backdrop of a skill set-up: speed lines around the skill user, behind the fighters.
  ac::GameObject& bg = e.create("Bg_Skill_Particle", &cam);
  auto& bgp = bg.add<ac::ParticleEffect>();
  bgp.effect = "skill_backdrop";
  bgp.loop = true;
  bgp.duration = 0.6f;
  bgp.sorting_order = -4;
  cc.bg_Skill_Particle = &bgp;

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

  // Walls around the arena. Each wall's inner face stands half a fighter's box beyond the middle
  // of the walking and the flight limits: a fighter standing at the arena's edge stays clear of
  // it, one flying to the flight limit overlaps it, so a knock-back bounces.
  constexpr float kWall = 2;  // thickness
  constexpr float kWallX = (fight::kArenaX + fight::kFlyArenaX) / 2 + kFighterBox / 2 + kWall / 2;
  constexpr float kWallY = (fight::kArenaY + fight::kFlyArenaY) / 2 + kFighterBox / 2 + kWall / 2;
  make_wall(e, "Wall_Left", "Wall 3", {-kWallX, 0}, {kWall, 60});
  make_wall(e, "Wall_Right", "Wall 3", {kWallX, 0}, {kWall, 60});
  make_wall(e, "Wall_Top", "Wall 2", {0, kWallY}, {120, kWall});
  make_wall(e, "Wall_Bottom", "Wall 2", {0, -kWallY}, {120, kWall});
  // A projectile that misses meets "Wall", a frame just outside the arena's walls, and
  // vanishes there instead of flying on for good.
  make_wall(e, "Wall_Shot_Left", "Wall", {-48.5f, 0}, {2, 70});
  make_wall(e, "Wall_Shot_Right", "Wall", {48.5f, 0}, {2, 70});
  make_wall(e, "Wall_Shot_Top", "Wall", {0, 23}, {100, 2});
  make_wall(e, "Wall_Shot_Bottom", "Wall", {0, -23}, {100, 2});

  ac::GameObject& audio = P_B_Audio_Controller::create(e);
  // The fight's music loop, for as long as the screen lives.
  ac::play_music(e.create("Music"), "music_fight", 0.5f);
  ac::GameObject& hits = Hit_Effects_Controller::create(e, 20);

  ac::GameObject& gco = e.create("GameController");
  gco.tag = "GameController";
  // The result panel's buttons, its rewarded video and its motion sit beside the controller;
  // the provider's time runs from here.
  ac::ScreenVideo* video = add_services ? add_services(gco) : nullptr;
  gco.add<ac::AdsDriver>();
  auto& result_show = gco.add<Result_Panel_Show>();
  auto& gc = gco.add<GameController>(setup);
  gc.video_Ads = video;
  gc.result_Show = &result_show;
  result_show.widgets = &gc.result_Widgets;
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
  for (int k = 0; k < fight::kOpponentObjects; ++k) gc.enemy_Local_Spawn_Story_Mode.push_back(std::to_string(k));

  // The HUD, the result panel over it, then the pause panel over everything. The match controller makes the fighters
  // when it is created, after this builder, and hands them their widgets.
  const std::string screen = e.screen_name();
  check_bindings(screen);
  Built ui{ac::build_screen_layout(e, ac::load_screen_layout(kHud), &gco),
           ac::build_screen_layout(e, ac::load_screen_layout(kResult), &gco),
           ac::build_screen_layout(e, ac::load_screen_layout(kPause), &gco)};
  // The controls where the player arranged them (the layout's own places when never moved).
  control_layout::lay_all(ac::load_screen_layout(kHud), ui.hud, ac::store());
  bind_all(ui, screen, kPlayerWidgets, gc.player_Widgets);
  bind_all(ui, screen, kPlayerObjects, gc.player_Widgets);
  bind_all(ui, screen, kBossWidgets, gc.boss_Widgets);
  if (screen == kTeamScreen)
    for (const ResultBind& b : squad_binds(gc.player_Widgets, gc.boss_Widgets)) {
      if (b.widget) *b.widget = &ui.hud.widget(b.name);
      if (b.object) *b.object = &ui.hud.object(b.name);
    }
  bind_all(ui, screen, kControllerWidgets, gc);
  bind_all(ui, screen, kControllerObjects, gc);
  for (const ResultBind& b : result_binds(gc.result_Widgets, result_show)) {
    if (b.widget) *b.widget = &ui.result.widget(b.name);
    if (b.object) *b.object = &ui.result.object(b.name);
  }
  {
    auto& feedback = gco.add<Fight_Feedback>();
    ac::GameObject* numbers = nullptr;
    for (const ResultBind& b : feedback_binds(feedback, numbers)) {
      if (b.widget) *b.widget = &ui.hud.widget(b.name);
      if (b.object) *b.object = &ui.hud.object(b.name);
    }
    for (auto& k : feedback.skills) k.home = k.button->position;
    if (bound_on(kTrainingReadout, screen)) feedback.training_readout = &ui.hud.widget(kTrainingReadout.name);
    feedback.set_numbers_canvas(*numbers);
  }
  ac::GameObject& countdown = ui.of(kCountdownText).object(kCountdownText.name);
  countdown.add<Countdown_Text>();
  gc.demNguoc_Begin_Play_Game = &countdown.add<ac::Animator>(&ac::AnimatorController::load("countdown"));
  if (bound_on(kNextRoundText, screen)) {
    ac::GameObject& banner = ui.hud.object(kNextRoundText.name);
    banner.add<Status_Banner>();
    gc.ui_Status_Canvas_Animator = &banner.add<ac::Animator>(&ac::AnimatorController::load("status"));
  }
}

}  // namespace

namespace fight {
void check_fight_layouts() {
  for (const char* screen : kFightScreens) check_bindings(screen);
  ac::AnimatorController::load("countdown");
  ac::AnimatorController::load("status");
}

void register_fight_screens(SetupReader read_setup, FightServices add_services) {
  for (const char* screen : kFightScreens)
    ac::Screens::add(screen, [read_setup, add_services](ac::Engine& e) {
      // A replay being played sets its own fight up; any other fight reads the carry-over.
      std::optional<FightSetup> replayed = take_replay_setup();
      const FightSetup setup = replayed ? *replayed : read_setup();
      const bool record = !replay_folder().empty();
      Replay start = record ? begin_replay(e, setup) : Replay{};
      build_fight(e, setup, add_services);
      if (!record) return;
      if (ac::GameObject* gc = e.find_with_tag("GameController")) add_fight_recorder(*gc, std::move(start));
    });
}
}  // namespace fight
