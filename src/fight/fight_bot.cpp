#include "fight/fight_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "fight/effects/skill_objects.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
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
    } else if (dist > 12 && f.pc->p_Current_Power_Enegi >= fight::kDashCost && roll < 20) {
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


// ---- what a player reads off the screen ----

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view state_of(const ac::GameObject* o) {
  const ac::Animator* a = o ? o->get<ac::Animator>() : nullptr;
  return a ? std::string_view(a->current_state()) : std::string_view();
}

// A blow of the five-step chain is on its way ("Attack k" closes in, "Big_Atk_k" from close by).
bool in_chain(std::string_view state) { return starts_with(state, "Attack ") || starts_with(state, "Big_Atk_"); }

// The skill buttons' cool-down fill is full again (the button's own picture says so).
bool skill_ready(const ac::Widget* fill) { return !fill || fill->fill_amount >= 0.999f; }

bool button_usable(const ac::Widget* w) { return w && w->visible() && w->interactable; }

// Presses and holds: a held button is released after its frames or when the bot lets go.
class Hands {
 public:
  bool holding(const std::string& op) const { return held_ == op; }
  bool holding() const { return !held_.empty(); }
  int held_for() const { return held_frames_; }
  void tick() {
    if (!held_.empty()) ++held_frames_;
  }
  bool press(ac::Engine& e, const std::string& op) { return ac::press_button(e, op); }
  bool hold(ac::Engine& e, const std::string& op) {
    e.joystick().set(0, 0);
    if (!ac::press_button(e, op)) return false;
    held_ = op;
    held_frames_ = 0;
    return true;
  }
  void let_go(ac::Engine& e) {
    if (held_.empty()) return;
    if (ac::Widget* w = ac::find_button(e, held_)) w->release();
    held_.clear();
    held_frames_ = 0;
  }

 private:
  std::string held_;
  int held_frames_ = 0;
};

// Moves about, walks up to the opponent and mashes attack; now and then it charges, dashes or
// tries a skill, presses the awakening once it shows, and it never guards.
class BeginnerBot : public FightBot {
 public:
  explicit BeginnerBot(uint64_t run_seed) : rng_(ac::Random::stream_seed(run_seed, 3)) {}
  void act(ac::Engine& e) override {
    Fight f = look(e);
    if (!f.gc || !f.pc || !f.opp || f.gc->isLost_Win) {
      hands_.let_go(e);
      return;
    }
    hands_.tick();
    if (hands_.holding()) {
      if (hands_.held_for() >= hold_for_) hands_.let_go(e);
      return;
    }
    PlayerController& pc = *f.pc;
    const float dist = distance(pc.object().position, f.opp->position);
    const int energy = pc.p_Current_Power_Enegi;
    const int roll = rng_.range(0, 1000);
    // The big awakening button gets pressed sooner or later, once it shows.
    if (button_usable(pc.widgets.awaken_button) && roll < 12) {
      hands_.press(e, "Player_Shaiyan_Up_Level");
      return;
    }
    if (roll < 2 && energy >= fight::kPlayerSkill1Cost) {
      hands_.press(e, "Player_Skill_1");
    } else if (roll < 3 && energy >= fight::kSkill2Cost) {
      hands_.press(e, rng_.range(0, 2) == 0 ? "Player_Skill_2" : "Player_Skill_3");
    } else if (roll < 5 && energy < 100) {
      hold_for_ = rng_.range(30, 120);
      hands_.hold(e, "Player_Power_Up_Start");
      return;
    } else if (roll < 8 && dist > 15 && energy >= fight::kDashCost) {
      hands_.press(e, "player_Dash");
    }
    // Wanders: heads roughly at the opponent, with a new slant every so often, and sometimes
    // just somewhere.
    if (--steer_left_ <= 0) {
      steer_left_ = rng_.range(20, 90);
      slant_ = rng_.range(-60.f, 60.f);
      wander_ = rng_.range(0, 6) == 0;
      if (wander_) slant_ = rng_.range(-180.f, 180.f);
    }
    const float reach = pc.distan_Atk_Move_RunSkill_Dash[0];
    if (dist <= reach && !wander_) {
      e.joystick().set(0, 0);
      if (rng_.range(0, 10) == 0) hands_.press(e, "player_Attack_Combo");
      return;
    }
    const ac::Vec2 d = f.opp->position.xy() - pc.object().position.xy();
    const float heading = std::atan2(d.y, d.x) + slant_ * 0.0174533f;
    e.joystick().set(std::cos(heading), std::sin(heading));
    if (dist <= reach * 1.5f && rng_.range(0, 20) == 0) hands_.press(e, "player_Attack_Combo");
  }

 private:
  ac::Random rng_;
  Hands hands_;
  int hold_for_ = 0;
  int steer_left_ = 0;
  float slant_ = 0;
  bool wander_ = false;
};

// Plays to win: awakens, guards against the opponent's chain, dashes through its projectiles,
// saves energy for skills 2 and 3 and casts them once they are off cool-down, charges when the
// opponent is far or busy, and otherwise walks up and finishes the whole chain.
class GoodBot : public FightBot {
 public:
  explicit GoodBot(uint64_t run_seed) : rng_(ac::Random::stream_seed(run_seed, 4)) {}

  void act(ac::Engine& e) override {
    Fight f = look(e);
    if (!f.gc || !f.pc || !f.opp || f.gc->isLost_Win) {
      hands_.let_go(e);
      return;
    }
    hands_.tick();
    PlayerController& pc = *f.pc;
    ++frame_;
    if (pc.current_Player_Health < last_health_) last_hurt_frame_ = frame_;
    last_health_ = pc.current_Player_Health;

    const Seen s = see(e, f);
    if (hands_.holding("Player_Start_Defe")) {
      // Guard while a blow may still come, a moment more after the last one.
      if (s.chain_close || s.projectile_close) calm_ = 0;
      if (++calm_ < 15 && hands_.held_for() < 300) return;
      hands_.let_go(e);
    } else if (hands_.holding("Player_Power_Up_Start")) {
      // A charge the game has ended under the finger (one pressed on the frame a released one
      // ended does not take) is let go like any other: the aura is gone and the energy stands.
      const bool charging = pc.is_Player_Saiyan_Power;
      const bool full = pc.p_Current_Power_Enegi >= std::min(pc.max_Power_Enegi, charge_to_);
      if (charging && !full && !s.chain_close && !s.projectile_close && s.dist > 7) return;
      hands_.let_go(e);
    }
    if (f.gc->is_Player_Skill_Activing || f.gc->is_Boss_Skill_Activing || pc.is_Player_Hurt) return;
    if (pc.isAttack_Combo) {
      // Finish the chain: one press in each attack.
      e.joystick().set(0, 0);
      if (frame_ % 6 == 0) hands_.press(e, "player_Attack_Combo");
      return;
    }
    if (pc.isSkill) return;
    const int energy = pc.p_Current_Power_Enegi;
    // A projectile on its way is answered at once: no blow reaches a dashing fighter.
    if (s.projectile_close && energy >= fight::kDashCost) {
      hands_.press(e, "player_Dash");
      return;
    }
    // A moment of reaction between two decisions, as a person has.
    if (frame_ < next_decision_) return;
    next_decision_ = frame_ + rng_.range(2, 6);

    if (button_usable(pc.widgets.awaken_button)) {
      hands_.press(e, "Player_Shaiyan_Up_Level");
      return;
    }
    if ((s.chain_close || s.projectile_close || s.hurt_lately) && energy > 4) {
      calm_ = 0;
      hands_.hold(e, "Player_Start_Defe");
      return;
    }
    const bool has_3 = button_usable(pc.widgets.skill_3_button) && pc.max_Power_Enegi >= fight::kSkill3Cost;
    const bool ready_3 = has_3 && skill_ready(pc.widgets.skill_3_fill);
    const bool ready_2 = skill_ready(pc.widgets.skill_2_fill);
    if (energy >= fight::kSkill3Cost && ready_3 && frame_ >= retry_skill_at_[1]) {
      // A press that starts nothing (the fighter was not free after all) is tried again later.
      retry_skill_at_[1] = frame_ + 120;
      hands_.press(e, "Player_Skill_3");
      return;
    }
    // Skill 3 is worth more: while it is ready, skill 2 waits unless there is energy for both.
    if (energy >= fight::kSkill2Cost && ready_2 && (!ready_3 || energy >= fight::kSkill2Cost + fight::kSkill3Cost) && frame_ >= retry_skill_at_[0]) {
      retry_skill_at_[0] = frame_ + 120;
      hands_.press(e, "Player_Skill_2");
      return;
    }
    // Charge up to the next skill while the opponent is far off or busy charging itself.
    const bool safe = s.dist > 14 || (s.dist > 9 && s.opponent_charging);
    if (safe && energy < fight::kSkill3Cost && energy < pc.max_Power_Enegi) {
      charge_to_ = energy < fight::kSkill2Cost && !ready_3 ? fight::kSkill2Cost : fight::kSkill3Cost;
      hands_.hold(e, "Player_Power_Up_Start");
      return;
    }
    // A projectile from afar when the energy is more than the skills need.
    if (s.dist > 10 && energy >= fight::kSkill2Cost + fight::kPlayerSkill1Cost && !ready_2 && rng_.range(0, 4) == 0) {
      hands_.press(e, "Player_Skill_1");
      return;
    }
    if (approach(e, f, pc.distan_Atk_Move_RunSkill_Dash[0] * 0.8f)) {
      // Strike when the opponent is open, not into a raised guard.
      if (!s.opponent_guarding || rng_.range(0, 8) == 0) hands_.press(e, "player_Attack_Combo");
    } else if (s.dist > 25 && energy >= 60 && rng_.range(0, 6) == 0) {
      hands_.press(e, "player_Dash");
    }
  }

 private:
  struct Seen {
    float dist = 0;
    bool chain_close = false;       // the opponent's chain is on its way and near
    bool projectile_close = false;  // one of its projectiles is closing in
    bool hurt_lately = false;       // a blow landed a moment ago, the opponent close
    bool opponent_charging = false;
    bool opponent_guarding = false;
  };

  Seen see(ac::Engine& e, const Fight& f) {
    Seen s;
    const ac::Vec3 me = f.pc->object().position;
    s.dist = distance(me, f.opp->position);
    const std::string_view st = state_of(f.opp);
    s.chain_close = in_chain(st) && s.dist < 9;
    s.opponent_charging = starts_with(st, "Saiyan_Power");
    s.opponent_guarding = st == "Defe";
    s.hurt_lately = frame_ - last_hurt_frame_ < 20 && s.dist < 7;
    s.projectile_close = projectile_near(e, me);
    return s;
  }

  // The opponent's skill-1 projectiles in flight, found again every two seconds.
  bool projectile_near(ac::Engine& e, ac::Vec3 me) {
    if (frame_ >= rescan_at_) {
      rescan_at_ = frame_ + 120;
      projectiles_.clear();
      last_gap_.clear();
      for (ac::GameObject* o : e.objects())
        if (auto* b = o->get<New_Base_Boom>(); b && b->what_Butllet_Player_Or_Boss == 2) projectiles_.push_back(o);
    }
    bool near = false;
    for (size_t i = 0; i < projectiles_.size(); ++i) {
      ac::GameObject* o = projectiles_[i].get();
      const float d = o && o->active() ? distance(o->world_position(), me) : 1e9f;
      if (i < last_gap_.size() && d < 10 && d < last_gap_[i]) near = true;
      if (i < last_gap_.size()) last_gap_[i] = d;
      else last_gap_.push_back(d);
    }
    return near;
  }

  ac::Random rng_;
  Hands hands_;
  long frame_ = 0, next_decision_ = 0, last_hurt_frame_ = -1000, rescan_at_ = 0;
  int last_health_ = 0;
  int calm_ = 0;
  int charge_to_ = fight::kSkill2Cost;
  std::array<long, 2> retry_skill_at_{};  // skills 2 and 3
  std::vector<ac::ObjectRef> projectiles_;
  std::vector<float> last_gap_;
};

// The good player in a 3Vs3 fight: it swaps its member out once the member is down to less
// than half its health and the swap is ready, and otherwise plays as the good bot.
class RelayBot : public FightBot {
 public:
  explicit RelayBot(uint64_t run_seed) : good_(run_seed) {}
  void act(ac::Engine& e) override {
    Fight f = look(e);
    if (f.gc && f.pc && !f.gc->isLost_Win && button_usable(f.pc->widgets.swap_button) &&
        2 * f.pc->current_Player_Health < f.pc->start_Health)
      ac::press_button(e, "Player_Swif_3Vs3");
    good_.act(e);
  }

 private:
  GoodBot good_;
};

}  // namespace

const std::vector<std::string>& bot_names() {
  static const std::vector<std::string> n{"idle", "chain", "mixed", "beginner", "good", "relay"};
  return n;
}

std::unique_ptr<FightBot> make_bot(const std::string& name, uint64_t run_seed) {
  if (name == "idle") return std::make_unique<IdleBot>();
  if (name == "chain") return std::make_unique<ChainBot>();
  if (name == "mixed") return std::make_unique<MixedBot>(run_seed);
  if (name == "beginner") return std::make_unique<BeginnerBot>(run_seed);
  if (name == "good") return std::make_unique<GoodBot>(run_seed);
  if (name == "relay") return std::make_unique<RelayBot>(run_seed);
  return nullptr;
}

}  // namespace fight
