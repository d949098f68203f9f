#include "fight/fight_bot.h"

#include <cmath>

#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/widgets.h"

namespace fight {
namespace {

struct Fight {
  GameController* gc = nullptr;
  PlayerController* pc = nullptr;
  ac::GameObject* opp = nullptr;
};

Fight look(ac::Engine& e) {
  Fight f;
  if (ac::GameObject* g = e.find_with_tag("GameController")) f.gc = g->get<GameController>();
  if (f.gc) f.pc = f.gc->player;
  if (f.pc) f.opp = f.pc->opponent();
  return f;
}

// Steers towards the opponent until within `reach`; true once there.
bool approach(ac::Engine& e, const Fight& f, float reach) {
  ac::Vec2 d = f.opp->position.xy() - f.pc->object().position.xy();
  float len = d.length();
  if (len <= reach) {
    e.joystick().set(0, 0);
    return true;
  }
  e.joystick().set(d.x / len, d.y / len);
  return false;
}

class IdleBot : public FightBot {
 public:
  void act(ac::Engine& e) override { e.joystick().set(0, 0); }
};

// Walks up to the opponent and keeps pressing attack, a few frames apart.
class ChainBot : public FightBot {
 public:
  void act(ac::Engine& e) override {
    Fight f = look(e);
    if (!f.gc || !f.pc || !f.opp || f.gc->isLost_Win) return;
    if (!approach(e, f, f.pc->distan_Atk_Move_RunSkill_Dash[0] * 0.8f)) return;
    if (++tick_ % 8 == 0) ac::press_button(e, "player_Attack_Combo");
  }

 private:
  int tick_ = 0;
};

// Attacks, dashes, defends and charges by simple rules, choosing with its own generator.
class MixedBot : public FightBot {
 public:
  explicit MixedBot(uint64_t run_seed) : rng_(ac::Random::stream_seed(run_seed, 2)) {}
  void act(ac::Engine& e) override {
    Fight f = look(e);
    if (!f.gc || !f.pc || !f.opp || f.gc->isLost_Win) return;
    if (hold_ > 0) {
      if (--hold_ == 0) {
        release(e, held_);
        held_.clear();
      }
      return;
    }
    const float dist = distance(f.pc->object().position, f.opp->position);
    const int roll = rng_.range(0, 100);
    if (f.pc->p_Current_Power_Enegi < 60 && roll < 3) {
      press_hold(e, "Player_Power_Up_Start", 90);
    } else if (dist > 12 && f.pc->p_Current_Power_Enegi >= 10 && roll < 20) {
      ac::press_button(e, "player_Dash");
    } else if (roll < 4) {
      press_hold(e, "Player_Start_Defe", 30);
    } else if (approach(e, f, f.pc->distan_Atk_Move_RunSkill_Dash[0] * 0.8f)) {
      if (roll < 40) ac::press_button(e, "player_Attack_Combo");
    }
  }

 private:
  static void release(ac::Engine& e, const std::string& op) {
    if (ac::Widget* w = ac::find_button(e, op)) w->release();
  }
  void press_hold(ac::Engine& e, const std::string& op, int frames) {
    e.joystick().set(0, 0);
    if (ac::press_button(e, op)) {
      held_ = op;
      hold_ = frames;
    }
  }
  ac::Random rng_;
  std::string held_;
  int hold_ = 0;
};

}  // namespace

const std::vector<std::string>& bot_names() {
  static const std::vector<std::string> n{"idle", "chain", "mixed"};
  return n;
}

std::unique_ptr<FightBot> make_bot(const std::string& name, uint64_t run_seed) {
  if (name == "idle") return std::make_unique<IdleBot>();
  if (name == "chain") return std::make_unique<ChainBot>();
  if (name == "mixed") return std::make_unique<MixedBot>(run_seed);
  return nullptr;
}

}  // namespace fight
