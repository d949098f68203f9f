#pragma once
// A fight screen run headless with the real engine: the store starts from first-run values,
// the screen is loaded by name, buttons are pressed by the operation they run and the joystick
// axes are set, as the window's input layer would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/boot.h"
#include "core/save_keys.h"
#include "core/save_game.h"
#include "core/static_sinton.h"
#include "fight/effects/hit_effects.h"
#include "fight/fight_camera.h"
#include "fight/fight_screens.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/store.h"
#include "platform/widgets.h"

// Frames from the screen's creation until fighting is allowed: 6.3 s at 60 frames a second.
inline constexpr int kCountdownFrames = 378;

class FightTest : public ::testing::Test {
 protected:
  std::unique_ptr<ac::Engine> e;
  GameController* gc = nullptr;
  PlayerController* pc = nullptr;
  Boss_Controller* bc = nullptr;

  void SetUp() override {
    ac::set_number_format({});  // "," groups, whatever the machine's locale
    ac::install_store(ac::Store::in_memory());
    game::boot();
    game::reset_carry_over();
    Static_SinTon::this_Level = 1;
    leave_mode_screens();
  }

  // What the mode screens leave for a fight, so that a test of any mode opens a whole fight:
  // a story opponent, hero 1's challenge ladder at its first challenger, and heroes 1, 2 and 3
  // in the 3Vs3 squad against three story opponents. A test sets its own values over these before it opens the screen.
  void leave_mode_screens() {
    Story_Boss_Controller::boss_Loca_Static = "Boss_Story/01_Brute";
    Story_Boss_Controller::story_Boss_Attack = 10;
    Story_Boss_Controller::story_Boss_Hp = 50000;
    Story_Boss_Controller::story_Boss_Mp = 300;
    Story_Boss_Controller::story_Boss_Crit = 5;
    Story_Boss_Controller::story_Boss_Combat = 1000;
    Chalenger_Controller::challenge_Boss_Mode_Choose = 1;
    Chalenger_Controller::choose_Challenger_Boss_Local = "Boss_Story/01_Brute";
    Chalenger_Controller::challenger_Boss_Attack = 10;
    Chalenger_Controller::challenger_Boss_Hp = 50000;
    Chalenger_Controller::challenger_Boss_Mp = 300;
    Chalenger_Controller::challenger_Boss_Crit = 5;
    Chalenger_Controller::challenger_Boss_Combat = 1000;
    set_up_team_fight();
  }

  // Saved progress of hero n (1..13), written before the screen is opened.
  void save(const std::string& key, int value) { ac::store().SetInt(key, value); }
  // As the 3Vs3 set-up screen leaves a fight: heroes 1, 2 and 3 in the squad on planet 1, three
  // story opponents with their portraits, and the opponents' numbers.
  void set_up_team_fight() {
    for (int k = 1; k <= 3; ++k) save(save_keys::team_slot_key(k), k);
    Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 1;
    Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_1 = "portrait/hero/1/1";
    Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_2 = "portrait/hero/2/1";
    Mode3Vs3_Controller::choose_3Vs3_Player_Sprite_Icon_3 = "portrait/hero/3/1";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1 = "Boss_Story/01_Brute";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2 = "Boss_Story/07_Tusk";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3 = "Boss_Story/13_Bulwark";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_1 = "portrait/boss/1";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2 = "portrait/boss/7";
    Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_3 = "portrait/boss/13";
    Mode3Vs3_Controller::mode_3Vs3_Boss_Attack = 10;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Hp = 50000;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Mp = 300;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Crit = 5;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Combat = 1000;
  }

  void open(const std::string& screen = "Play", int mode = 0, uint64_t seed = 7) {
    Static_SinTon::game_Mode_Choose = mode;
    e = std::make_unique<ac::Engine>(seed);
    e->load_screen(screen);
    ac::GameObject* g = e->find_with_tag("GameController");
    ASSERT_NE(g, nullptr);
    gc = g->get<GameController>();
    ASSERT_NE(gc, nullptr);
    pc = gc->player;
    bc = gc->boss;
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(bc, nullptr);
  }
  // Opens the training screen and plays the countdown out.
  void open_and_start(const std::string& screen = "Play", int mode = 0) {
    open(screen, mode);
    e->run_frames(kCountdownFrames);
    ASSERT_FALSE(gc->isLost_Win);
  }

  bool press(const std::string& op) { return ac::press_button(*e, op); }
  bool release(const std::string& op) {
    ac::Widget* w = ac::find_button(*e, op);
    return w && w->release();
  }
  void stick(float h, float v) { e->joystick().set(h, v); }
  void frames(int n) { e->run_frames(n); }

  std::string state() const {
    auto* a = pc->object().get<ac::Animator>();
    return a ? a->current_state() : "";
  }
  ac::Vec3& me() { return pc->object().position; }
  ac::Vec3& opp() { return bc->object().position; }
  float gap() const { return distance(pc->object().position, bc->object().position); }

  // Places the fighters and lets the engine settle them for one frame.
  void place(ac::Vec2 player, ac::Vec2 opponent) {
    me() = {player.x, player.y, 0};
    opp() = {opponent.x, opponent.y, 0};
  }

  // Counts the sound requests of a clip since the screen opened.
  int sounds(const std::string& clip) const {
    const auto& h = e->audio().history();
    return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const ac::PlayRequest& r) { return r.clip == clip; }));
  }
  int all_sounds() const { return static_cast<int>(e->audio().history().size()); }
};
