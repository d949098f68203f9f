#pragma once
// The objects that the fighters' special attacks put on screen. Each is a component on an
// object built from a template "Skill_Pefabs/<name>" (see skill_object_templates.h) and belongs
// to one fighter, which creates it once per spawn at a parking position and drives it:
//
//   New_Base_Boom          skill-1 projectile: flies straight at 120 units a second and hits on
//                          contact with the other fighter's collider
//   Mid_boom_Controller    middle blast: rides a body point, then homes in on the target and hits
//                          on arrival; the last blast of a skill may end with a four-hit finale
//   Sprit_Boom_Controller  spirit bomb: rides a body point, homes in, rests on the target ticking
//                          hits every 0.07 s of game time once enabled, ends with one big blast
//   Skill_Controller       beams and the like: follows a body point; hits only when its
//                          animation calls its hit steps
//
// None of them applies damage: every hit goes to Hit_Effects_Controller::Add_Hit_Effect (object
// tag "Hit_Controller") with victim 1 (the player's fighter) or 2 (the opponent). The projectile,
// the blast and the bomb are told their owner side and hit the other fighter: owner 2 hits
// victim 1, owner 1 hits victim 2, any other owner never hits. The skill object is told its
// victim directly. Sound cues go to P_B_Audio_Controller (tag "Audio_Effect_Controller").
//
// Every operation without arguments is in its class's table and so callable by name from
// animations and scheduled calls (Check_End_Mid_Boom, End_Particle_System, Add_Effect_1_Enemy,
// the particle steps, ...). The steps that take objects (Add_New_Buttlets, Add_Smail_Boom,
// Add_Start_Mid_Boom, Add_Start_Boom, Add_Start_Game) are called by the owning fighter's code.
// Particle steps start or stop the numbered particle effect (children "Particle_1".."Particle_N")
// when it exists and do nothing otherwise; the optional trail is the child "Trail".
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class ParticleEffect;
}  // namespace ac
class Hit_Effects_Controller;

namespace fight {
// Where idle skill objects wait, off screen.
inline constexpr ac::Vec3 kSkillParkedAtSpawn{100, 100, 0};
inline constexpr ac::Vec3 kSkillParked{100, 100, 100};
}  // namespace fight

// What the four kinds share: the animator, the hit entry point, the sound cues and the
// numbered particle effects.
class Skill_Object_Base : public ac::Component {
 public:
  ac::ParticleEffect* follow_Particle = nullptr;  // the trail, optional

 protected:
  ac::Animator* animator();
  void trigger(const std::string& name);
  // Clears triggers an earlier use may have left pending while the object was hidden, and
  // starts the controller's first state again.
  void restart_animation(std::initializer_list<const char*> stale_triggers);
  Hit_Effects_Controller* find_hit_controller();
  void cue(const std::string& name);
  void park();  // at (100, 100, 100)
  void place_on(const ac::GameObject* point);
  void play_trail();
  void stop_trail();
  // Finds "Particle_1".."Particle_N" and "Trail" among the object's children.
  template <size_t N>
  void find_particles(std::array<ac::ParticleEffect*, N>& out) {
    for (size_t i = 0; i < N; ++i)
      if (!out[i]) out[i] = particle_child(int(i) + 1);
    if (!follow_Particle) follow_Particle = trail_child();
  }
  template <size_t N>
  static void particle_play(std::array<ac::ParticleEffect*, N>& p, int n) {
    if (n >= 1 && size_t(n) <= N) play(p[size_t(n - 1)]);
  }
  template <size_t N>
  static void particle_stop(std::array<ac::ParticleEffect*, N>& p, int n) {
    if (n >= 1 && size_t(n) <= N) stop(p[size_t(n - 1)]);
  }
  template <size_t N>
  static void play_all(std::array<ac::ParticleEffect*, N>& p) {
    for (auto* e : p) play(e);
  }
  template <size_t N>
  static void stop_all(std::array<ac::ParticleEffect*, N>& p) {
    for (auto* e : p) stop(e);
  }
  static void play(ac::ParticleEffect* p);
  static void stop(ac::ParticleEffect* p);

  ac::ParticleEffect* trail_child() const;

  ac::ObjectRef hit_controller_;
  ac::ObjectRef audio_;

 private:
  ac::ParticleEffect* particle_child(int n) const;
  ac::Animator* animator_ = nullptr;
};

// The victim an owner side hits: 2 (the opponent's object) hits 1, 1 hits 2, anything else 0.
int skill_victim_of_owner(int owner_side);

// ---- skill-1 projectile ----

class New_Base_Boom : public Skill_Object_Base {
 public:
  static const ac::OpTable<New_Base_Boom> operations;
  int what_Butllet_Player_Or_Boss = 0;  // owner: 2 opponent, 1 player
  float smail_Buttlet_Speed = -120;     // launch velocity = this × direction from target to shooter
  int skill_Dame = 6;                   // hit kind sent on contact (authored)
  int smail_Boom_Effect = 3;            // hit-effect number sent on contact (authored)
  float smail_Boom_Scale = 1;           // effect scale sent on contact (authored)
  float move_Vector_X = 0, move_Vector_Y = 0;  // shooter minus target at launch
  ac::Vec3 pos_Vector_3_Nomarzli;              // that vector normalised (zero when too short)
  ac::ObjectRef enemy_Pos;                     // the target at launch
  ac::ObjectRef hit_Effect_Con;                // the hit-effects controller's object

  // Once, when the fighter creates it: the hit entry point and the owner side.
  void Add_New_Buttlets(Hit_Effects_Controller* controller, int owner);
  // Launch: rotation (0, 0, angle), velocity 120 units a second toward where the target stands
  // now; it never steers afterwards.
  void Add_Smail_Boom(float angle, ac::GameObject* shooter, ac::GameObject* target);
  // Stops the trail and hides the projectile (0.2 s after it was parked).
  void End_Particle_System();

  void on_create() override;
  void on_contact(const ac::Contact& c) override;

 private:
  void park_and_end();
  void set_velocity(ac::Vec2 v);
};

// ---- middle blast ----

class Mid_boom_Controller : public Skill_Object_Base {
 public:
  static const ac::OpTable<Mid_boom_Controller> operations;
  int this_Mid_Boom_Of_Player_Or_Boss = 0;  // owner: 2 opponent, 1 player
  int is_Angle_To_Enemy = 0;                // 1: turn toward the target (authored)
  float speed_Run = 30;                     // homing speed, units a second (authored)
  int is_Big_Or_Smail_Boom = 0;             // 1: the last blast ends its skill with the finale (authored)
  int big_Or_Skill_Radiun_Spawn = 2;        // scatter of the finale's first three hits (authored)
  int score_End_Boom = 0;                   // finale step 0-3
  std::array<ac::ParticleEffect*, 3> particle_Effect{};
  float mid_Boom_Scale = 1;        // effect scale of its hits (authored)
  int mid_Boom_Hit_Effect_Ani = 4;  // hit-effect number of its hits (authored)
  bool is_Active_Mid_Boom = false;     // flying
  bool is_Boom_End = false;            // done
  bool is_End_Skill_Mid_Boom = false;  // the last blast of its skill
  ac::ObjectRef pos_Spawn_Boom, enemy_Pos, this_Player_Pos;
  float angle = 0;  // facing, degrees

  // Begin: ride `spawn`; last blast when number equals count.
  void Add_Start_Mid_Boom(ac::GameObject* spawn, ac::GameObject* target, ac::GameObject* owner, int number,
                          int count, int owner_side);
  void Active_Mid_Boom();       // fire
  void Check_End_Mid_Boom();    // one finale step (now, then scheduled 0.1, 0.2, 0.3 s later)
  void Set_Object_Rotation_To_Enemy();
  void Add_Particle_1_Play() { particle_play(particle_Effect, 1); }
  void Add_Particle_2_Play() { particle_play(particle_Effect, 2); }
  void Add_Particle_3_Play() { particle_play(particle_Effect, 3); }
  void Add_Particle_1_Stop() { particle_stop(particle_Effect, 1); }
  void Add_Particle_2_Stop() { particle_stop(particle_Effect, 2); }
  void Add_Particle_3_Stop() { particle_stop(particle_Effect, 3); }

  void on_create() override;
  void on_frame() override;

 private:
  void hit_target(float scatter, int kind);
  void end_blast();
};

// ---- spirit bomb ----

class Sprit_Boom_Controller : public Skill_Object_Base {
 public:
  static const ac::OpTable<Sprit_Boom_Controller> operations;
  static constexpr float kTickSeconds = 0.07f;  // game time between two ticks at most
  static constexpr float kCreepSpeed = 2;       // units a second while resting on the target

  int this_Player_Or_Boss_Boom = 0;  // owner: 2 opponent, 1 player
  std::array<ac::ParticleEffect*, 4> particle_Effect{};
  int is_Angle_To_Enemy = 0;              // 1: turn toward the target (authored)
  float speed_Sprit_Boom = 20;            // homing speed (authored)
  float sprit_Boom_Radiun_Active = 1;     // under this distance it stays on the target (authored)
  float sprit_Boom_Radiun = 1;            // scatter of its ticks (authored)
  float sprit_Boom_Scale = 1;             // scale of its ticks (authored)
  int sprit_Boom_Hit_Effect_Ani = 3;      // hit-effect number of its ticks (authored)
  int score_Sound_Sprit_Boom = 0;         // 0: play the start sound when it begins (authored)
  bool is_Active_Boom = false;            // released
  bool is_Active_Animation = false;       // "Boom_Active" already fired
  bool is_Attack_Dame = false;            // ticks enabled
  float time_Active_Boom = 0;             // seconds since the last tick
  ac::ObjectRef pos_Spawn_Boom, enemy_Pos, this_Player_Pos;
  ac::ObjectRef player_Con, boss_Con;  // the owner fighter, by its side

  void Add_Start_Boom(ac::GameObject* target, ac::GameObject* owner, ac::GameObject* spawn, int owner_side);
  void Run_Sprit_Boom();          // release
  void Add_Active_Attack_Dame();  // ticks enabled (its animation)
  void End_Sprit_Boom();          // the final blast (its animation)
  void Add_Particle_1_Play() { particle_play(particle_Effect, 1); }
  void Add_Particle_2_Play() { particle_play(particle_Effect, 2); }
  void Add_Particle_3_Play() { particle_play(particle_Effect, 3); }
  void Add_Particle_4_Play() { particle_play(particle_Effect, 4); }
  void Add_Particle_1_Stop() { particle_stop(particle_Effect, 1); }
  void Add_Particle_2_Stop() { particle_stop(particle_Effect, 2); }
  void Add_Particle_3_Stop() { particle_stop(particle_Effect, 3); }
  void Add_Particle_4_Stop() { particle_stop(particle_Effect, 4); }
  void Play_All_Particle();

  void on_create() override;
  void on_frame() override;

 private:
  void turn_to_enemy();
  void hit_target(float scatter, float scale, int number, int kind);
};

// ---- skill object ----

class Skill_Controller : public Skill_Object_Base {
 public:
  static const ac::OpTable<Skill_Controller> operations;
  int player_Or_Boss_Get_Dame = 0;  // the victim: 1 player, 2 opponent
  ac::ObjectRef player_Boss_Object;  // owner
  ac::ObjectRef target_Fllow;        // body point followed
  ac::ObjectRef enemy_Object;        // the other fighter
  bool is_Begin_Skill = false;       // showing
  bool is_Fllow = false;             // following the body point
  int is_Angle_Fllow = 0;            // 1: copy the owner's rotation and scale; 2: rotation 0, scale 1 (authored)
  int check_Skill_Score = 0;         // 1 or 2: which firing sound (authored)
  std::array<ac::ParticleEffect*, 6> particle_Effect{};
  float e_1_Radiun_Value = 0, e_1_Hit_Scale_Value = 1;
  int e_1_Choose_Hit_Ani = 3, e_1_Skill_Dame_Value = 3;
  float e_2_Radiun_Value = 0, e_2_Hit_Scale_Value = 1;
  int e_2_Choose_Hit_Ani = 3, e_2_Skill_Dame_Value = 3;
  float e_3_Radiun_Value = 0, e_3_Hit_Scale_Value = 1;
  int e_3_Choose_Hit_Ani = 3, e_3_Skill_Dame_Value = 3;

  void Add_Start_Game(ac::GameObject* owner, ac::GameObject* body_point, ac::GameObject* other_fighter, int victim);
  void Set_Begin_Skill();
  void Set_Active_Skill();
  void Set_Idle_Skill();
  // Called by its animation.
  void Add_Sound_Active_Skill();
  void Add_Spect_Skill_Effect();
  void Add_Spect_Skill_Exploy();
  void Add_Effect_1_Enemy();
  void Add_Effect_2_Enemy();
  void Add_Effect_3_OnMe_And_ENemy_Get_Dmg();
  void particle_1_Play() { particle_play(particle_Effect, 1); }
  void particle_2_Play() { particle_play(particle_Effect, 2); }
  void particle_3_Play() { particle_play(particle_Effect, 3); }
  void particle_4_Play() { particle_play(particle_Effect, 4); }
  void particle_5_Play() { particle_play(particle_Effect, 5); }
  void particle_6_Play() { particle_play(particle_Effect, 6); }
  void particle_1_Stop() { particle_stop(particle_Effect, 1); }
  void particle_2_Stop() { particle_stop(particle_Effect, 2); }
  void particle_3_Stop() { particle_stop(particle_Effect, 3); }
  void particle_4_Stop() { particle_stop(particle_Effect, 4); }
  void particle_5_Stop() { particle_stop(particle_Effect, 5); }
  void particle_6_Stop() { particle_stop(particle_Effect, 6); }
  void End_All_Particle();

  void on_create() override;
  void after_frame() override;

 private:
  void hit(ac::GameObject* place, float scatter, float scale, int number, int kind);
};

namespace fight {
// The animation triggers each kind fires, which its animations must declare.
const std::vector<std::string>& skill_object_triggers(const std::string& class_name);
}  // namespace fight
