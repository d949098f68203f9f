#pragma once
// What the player's fighter and the opponent share: the health and energy meters with their
// widgets, facing the other fighter, the hurt cycle, knock-back flight with its wall bounces
// and decay, and the arena clamp. The damage rule both sides apply is the pure function
// fight::damage_rule; each controller feeds it its own numbers and applies the outcome, and
// keeps what only its side does (the opponent's block roll and pace, the training refill, the
// player's skills and camera hooks) in its own code.
//
// The names content, tools and tests read (`current_Player_Health`, `is_Boss_Defe`, ...) are reference
// members of the controllers, bound to the core's fields below.
#include <array>
#include <functional>
#include <string>

#include "fight/fight_setup.h"
#include "fight/arena.h"
#include "fight/effects/hit_effects.h"
#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class AudioSource;
class RigidBody2D;
class Widget;
}  // namespace ac

class GameController;

// The meters and labels the match controller hands each fighter.
struct FighterWidgets {
  ac::Widget* health_bar = nullptr;  // image, fill_horizontal
  ac::Widget* health_text = nullptr;
  ac::Widget* energy_bar = nullptr;  // image, fill_horizontal
  ac::Widget* energy_text = nullptr;
  ac::Widget* name_text = nullptr;
  ac::Widget* icon = nullptr;
  ac::Widget* combat_power_text = nullptr;
};

namespace fight {

// What the moves cost in energy: the same on both sides but skill 1, which costs each side its own.
inline constexpr int kDashCost = 10, kSkill2Cost = 200, kSkill3Cost = 300;
inline constexpr int kPlayerSkill1Cost = 30, kOpponentSkill1Cost = 20;
// A knock-back flight slows by this many units per second, and keeps this share of its speed
// when it bounces off a wall.
inline constexpr float kFlightDecay = 70.f;
inline constexpr float kBounceKeep = 0.8f;

// The hitting side's numbers, as the damage rule reads them.
struct AttackerNumbers {
  float damage = 0;             // its attack
  int crit_chance = 0;          // per cent; a roll of 1..100 at or below it is critical
  float crit_multiplier = 2;    // a critical hit's damage factor
  float hits_in_animation = 1;  // blows of the attack animation it plays (above 0)
  int running_skill = 0;        // 2 or 3 while that skill runs, anything else none
  float skill_1_factor = 1, skill_2_factor = 1, skill_3_factor = 1;
  int skill_2_hits = 1, skill_3_hits = 1;  // damaging hits of its skills 2 and 3
};

// The side taking the hit, as the damage rule reads it.
struct DefenderState {
  bool defending = false;  // guarding, or a block this hit just started
  int health = 0;
  // The opponent plays a hurt reaction (and its knock-back and wait) only while it lives.
  bool hurt_only_while_alive = false;
};

// What one hit does.
struct HitOutcome {
  bool damaged = false;  // health is worked out anew (a hit that deals nothing leaves it alone)
  float damage = 0;
  int health = 0;  // health afterwards: the whole part of (health - damage), in float
  bool crit_rolled = false;
  int crit_roll = 0;
  bool critical = false;
  bool hurt = false;       // play the next hurt animation
  float knock_back = 0;    // flight speed, 0 none
  float wait = 0;          // the opponent's pace factor for its next decision, 0 none
  float energy = 0;        // energy the defender gains, 0 none
};

// Draws a whole number from 1 to 100; the rule calls it only when a hit needs a critical roll,
// so the random stream sees the same draws whichever side applies the rule.
using CritRoll = std::function<int()>;

// What of a fighter's state lasts one round only, the same on both sides: a reload for the next
// round (a relay member, the next opponent) puts it back with one assignment, so a field added
// here can never leak into the next round.
struct FighterRound {
  bool defending = false;
  bool hurt = false;
  bool flying = false;
  bool dead = false;
  bool angle_lock = false;
  int hurt_step = 0;  // 0..2: which hurt animation comes next
  bool dashing = false;
  bool operator==(const FighterRound&) const = default;
};

// The damage rule of every hit kind, both sides alike.
HitOutcome damage_rule(int kind, const AttackerNumbers& attacker, const DefenderState& defender,
                       const CritRoll& roll);

}  // namespace fight

class FighterCore : public HitVictim {
 public:
  fight::FighterRound fighter_round;

  // Shared by both sides under the names content and tools read.
  int max_Power_Enegi = 0;
  float speed_Fly_Hurt = 0;
  float number_Attack_Per_Ani = 1;   // blows in the attack animation now playing
  int is_What_Skill_Is_Active = 0;   // 2 or 3 while that skill runs
  int skill_2_SoLan_GayDame = 1, skill_3_SoLan_GayDame = 1;
  bool& isDash_Active = fighter_round.dashing;
  // Skills 1 to 3 this fighter started, for tools and tests (not a game rule).
  std::array<int, 3> skills_used{};
  float angle = 0;  // degrees, towards the other fighter

  // The core's state; each controller gives these the names its side has always used.
  int start_health = 0, health = 0;
  int energy = 0;
  bool& defending = fighter_round.defending;
  bool& hurt = fighter_round.hurt;
  bool& flying = fighter_round.flying;
  bool& dead = fighter_round.dead;
  bool& angle_lock = fighter_round.angle_lock;
  int& hurt_step = fighter_round.hurt_step;
  int crit_roll = 0;  // the last critical roll against this fighter
  // The last hit this fighter took, as the HUD shows it (the damage numbers, the combo count,
  // training's read-out). Looks only: the fight never reads it back.
  struct HitShown {
    int serial = 0;  // grows with every hit taken, so a watcher sees each one once
    int damage = 0;  // health lost to it
    int kind = 0;
    bool critical = false;
    bool blocked = false;
  };
  HitShown last_hit;
  void note_hit(int kind, const fight::HitOutcome& out, int health_before, bool blocked);
  float hurt_vector_x = 0, hurt_vector_y = 0;
  ac::Vec3 fly_direction;

  GameController* game() const { return game_; }
  // The other fighter's object.
  ac::GameObject* other() const { return other_.get(); }

  bool is_blocking() const override { return defending; }

  // What this fighter's own animation and skills give the damage rule when it hits: the blows
  // of the attack it plays (a count at or below zero counts as one, with a warning naming
  // `who`), the skill it runs and that skill's hit counts. The side's class-wide numbers
  // (attack, crit, skill factors) are the caller's.
  void add_own_numbers(fight::AttackerNumbers& a, const char* who) const;

  // Meters: show health and energy on this fighter's widgets.
  void show_health();
  void show_energy();
  // Energy = the smaller of the cap and the whole part of (energy + amount); shown.
  void gain_energy(float amount);
  // Turn towards the other fighter: rotate by the angle to it and mirror on its right, so the
  // picture stays upright and "facing" reads from the sign of scale.x.
  void face_other();
  // Play the next of "Hurt_1", "Hurt_2", "Hurt_3" and mark the fighter hurt.
  void play_hurt();
  // Start a knock-back flight away from the other fighter.
  void knock_back(float speed);
  // Every frame while flying: slow down and keep moving along the flight direction.
  void fly_step(float dt);
  // A wall met while flying: "Wall 3" reverses the horizontal part, "Wall 2" the vertical; the
  // flight keeps kBounceKeep of its speed. Anything else, or not flying, does nothing.
  void bounce(const ac::Contact& c);
  // The end of a flight (animation event Add_End_Fly_Hurt).
  void end_flight();
  // Keep the fighter inside the arena (the wider flight limits while flying); z is 0.
  void clamp_to_arena();
  // Teleport next to the other fighter, `d` away on each axis with a random sign. An other
  // fighter outside the open arena (fight::kOpenArenaX, kOpenArenaY) is first moved onto its
  // limit, and this one lands at the arena's edge behind it; one exactly on a limit counts as in
  // the open (and `on_boundary` says so). False without another fighter.
  bool teleport_beside_other(float d, bool* on_boundary = nullptr);
  // Teleport onto the other fighter, 0.2 to one side of it.
  bool teleport_onto_other();

  void stop();
  void set_run(int v);
  void fire(const std::string& trigger);
  // Fires `trigger` and drops every other trigger still pending: an action asked for in the same
  // frame (an attack pressed as the killing blow lands) would otherwise take the fighter out of
  // the state this one enters, its death fall among them, and the fight would never end.
  void fire_alone(const std::string& trigger);
  void take_damage(float damage);

  // The power-up sound ("the aura's sound"), played by the fighter's own source so that one
  // side's aura never silences the other's. A power-up asks for it both when it starts and when
  // its animation shows the aura; it sounds once until it is stopped. Whatever ends the aura
  // stops it.
  void start_aura_sound();
  void stop_aura_sound();
  bool aura_sound_on() const { return aura_sound_on_; }
  // The source it plays on: the fighter's own, or one made for it on a child "Aura_Sound".
  ac::AudioSource* aura_sound_source();
  static constexpr const char* kAuraSound = "Audio_Shaiyan_Up";

 protected:
  // Finds the animator and body once they exist, and the match controller by tag.
  void find_parts();
  void find_game();
  // The fight's set-up, as the match controller keeps it; a fighter without one (made outside
  // a fight screen) fights as in training.
  const fight::FightSetup& setup() const;
  virtual const FighterWidgets& meter_widgets() const = 0;

  GameController* game_ = nullptr;
  ac::ObjectRef other_;
  ac::ObjectRef audio_;
  ac::Animator* animator_ = nullptr;
  ac::RigidBody2D* body_ = nullptr;

 private:
  ac::ObjectRef aura_sound_;
  bool aura_sound_on_ = false;
};
