/*
 * Runs the skill objects during a fight: a projectile, a blast, a bomb that closes in and hits
 * repeatedly, and a skill object that follows its fighter. A fighter's start call stores the
 * owner, the target and the side that later steps read, so it must come first. After that, frame
 * updates, contacts, delayed calls and operations named by animations move the object through its
 * stages. Hits go through the shared Hit_Effects_Controller, and at its end an object is parked
 * away from the fight. Objects are reused, so each start call must clear what the last use left
 * behind.
 */
#include "fight/effects/skill_objects.h"

#include <cmath>

#include "core/fight_names.h"
#include "fight/effects/audio_cues.h"
#include "fight/effects/hit_effects.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

// 180 divided by pi; object rotations are in degrees while atan2 answers in radians.
constexpr float kRadToDeg = 57.29578f;

// Moves `o` toward `to` in the fight's plane by at most `step`, never past it.
void move_towards(ac::GameObject& o, ac::Vec3 to, float step) {
  // The height in z is kept; only x and y change. From (0, 0) toward (3, 4) with a step of 2 the
  // distance is 5, so the object goes to (1.2, 1.6).
  ac::Vec3 at = o.world_position();
  float dx = to.x - at.x, dy = to.y - at.y;
  float d = std::sqrt(dx * dx + dy * dy);
  // Within one step it lands exactly on the target, which the blast's arrival test counts on. This
  // branch also keeps a zero distance out of the division below.
  if (d <= step || d == 0) {
    at.x = to.x;
    at.y = to.y;
  } else {
    at.x += dx / d * step;
    at.y += dy / d * step;
  }
  o.set_world_position(at);
}

// Ignores z and saves the square root, so compare the result with a squared limit.
float squared_distance(ac::Vec3 a, ac::Vec3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Degrees from the positive x axis, counter-clockwise, from -180 to 180. A target straight to the
// left gives 180, and one down and to the left at equal offsets gives -135.
float angle_to(const ac::GameObject& from, const ac::GameObject& to) {
  ac::Vec3 a = from.world_position(), b = to.world_position();
  return std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg;
}

}  // namespace

// An owner side is numbered as the fighters are as victims: a skill of the opponent's hits the
// player's fighter and the other way round.
int skill_victim_of_owner(int owner_side) {
  // Any other side number becomes kNobody, which the blast and the bomb take as a reason not to
  // hit.
  return owner_side == hit_victim::kOpponent ? hit_victim::kPlayer
         : owner_side == hit_victim::kPlayer ? hit_victim::kOpponent
                                             : hit_victim::kNobody;
}

// The operations each kind answers by name, for the animations its templates play.
const ac::OpTable<New_Base_Boom> New_Base_Boom::operations{
    "New_Base_Boom",
    {
        {"End_Particle_System", ac::member<&New_Base_Boom::End_Particle_System>},
    }};

// "Check_End_Mid_Boom" is also the name on_frame passes to invoke and Add_Start_Mid_Boom passes to
// cancel_invoke; change all of them together.
const ac::OpTable<Mid_boom_Controller> Mid_boom_Controller::operations{
    "Mid_boom_Controller",
    {
        {"Active_Mid_Boom", ac::member<&Mid_boom_Controller::Active_Mid_Boom>},
        {"Check_End_Mid_Boom", ac::member<&Mid_boom_Controller::Check_End_Mid_Boom>},
        {"Set_Object_Rotation_To_Enemy", ac::member<&Mid_boom_Controller::Set_Object_Rotation_To_Enemy>},
        {"Add_Particle_1_Play", ac::member<&Mid_boom_Controller::Add_Particle_1_Play>},
        {"Add_Particle_2_Play", ac::member<&Mid_boom_Controller::Add_Particle_2_Play>},
        {"Add_Particle_3_Play", ac::member<&Mid_boom_Controller::Add_Particle_3_Play>},
        {"Add_Particle_1_Stop", ac::member<&Mid_boom_Controller::Add_Particle_1_Stop>},
        {"Add_Particle_2_Stop", ac::member<&Mid_boom_Controller::Add_Particle_2_Stop>},
        {"Add_Particle_3_Stop", ac::member<&Mid_boom_Controller::Add_Particle_3_Stop>},
    }};

// The bomb's on_frame neither allows damage nor ends the bomb. Add_Active_Attack_Dame and
// End_Sprit_Boom must be called for that, and these names let the animation do it.
const ac::OpTable<Sprit_Boom_Controller> Sprit_Boom_Controller::operations{
    "Sprit_Boom_Controller",
    {
        {"Run_Sprit_Boom", ac::member<&Sprit_Boom_Controller::Run_Sprit_Boom>},
        {"Add_Active_Attack_Dame", ac::member<&Sprit_Boom_Controller::Add_Active_Attack_Dame>},
        {"End_Sprit_Boom", ac::member<&Sprit_Boom_Controller::End_Sprit_Boom>},
        {"Add_Particle_1_Play", ac::member<&Sprit_Boom_Controller::Add_Particle_1_Play>},
        {"Add_Particle_2_Play", ac::member<&Sprit_Boom_Controller::Add_Particle_2_Play>},
        {"Add_Particle_3_Play", ac::member<&Sprit_Boom_Controller::Add_Particle_3_Play>},
        {"Add_Particle_4_Play", ac::member<&Sprit_Boom_Controller::Add_Particle_4_Play>},
        {"Add_Particle_1_Stop", ac::member<&Sprit_Boom_Controller::Add_Particle_1_Stop>},
        {"Add_Particle_2_Stop", ac::member<&Sprit_Boom_Controller::Add_Particle_2_Stop>},
        {"Add_Particle_3_Stop", ac::member<&Sprit_Boom_Controller::Add_Particle_3_Stop>},
        {"Add_Particle_4_Stop", ac::member<&Sprit_Boom_Controller::Add_Particle_4_Stop>},
        {"Play_All_Particle", ac::member<&Sprit_Boom_Controller::Play_All_Particle>},
    }};

// after_frame only places the object, so its hits and sounds come from these operations, at the
// moments the animation names them.
const ac::OpTable<Skill_Controller> Skill_Controller::operations{
    "Skill_Controller",
    {
        {"Set_Begin_Skill", ac::member<&Skill_Controller::Set_Begin_Skill>},
        {"Set_Active_Skill", ac::member<&Skill_Controller::Set_Active_Skill>},
        {"Set_Idle_Skill", ac::member<&Skill_Controller::Set_Idle_Skill>},
        {"Add_Sound_Active_Skill", ac::member<&Skill_Controller::Add_Sound_Active_Skill>},
        {"Add_Spect_Skill_Effect", ac::member<&Skill_Controller::Add_Spect_Skill_Effect>},
        {"Add_Spect_Skill_Exploy", ac::member<&Skill_Controller::Add_Spect_Skill_Exploy>},
        {"Add_Effect_1_Enemy", ac::member<&Skill_Controller::Add_Effect_1_Enemy>},
        {"Add_Effect_2_Enemy", ac::member<&Skill_Controller::Add_Effect_2_Enemy>},
        {"Add_Effect_3_OnMe_And_ENemy_Get_Dmg", ac::member<&Skill_Controller::Add_Effect_3_OnMe_And_ENemy_Get_Dmg>},
        {"particle_1_Play", ac::member<&Skill_Controller::particle_1_Play>},
        {"particle_2_Play", ac::member<&Skill_Controller::particle_2_Play>},
        {"particle_3_Play", ac::member<&Skill_Controller::particle_3_Play>},
        {"particle_4_Play", ac::member<&Skill_Controller::particle_4_Play>},
        {"particle_5_Play", ac::member<&Skill_Controller::particle_5_Play>},
        {"particle_6_Play", ac::member<&Skill_Controller::particle_6_Play>},
        {"particle_1_Stop", ac::member<&Skill_Controller::particle_1_Stop>},
        {"particle_2_Stop", ac::member<&Skill_Controller::particle_2_Stop>},
        {"particle_3_Stop", ac::member<&Skill_Controller::particle_3_Stop>},
        {"particle_4_Stop", ac::member<&Skill_Controller::particle_4_Stop>},
        {"particle_5_Stop", ac::member<&Skill_Controller::particle_5_Stop>},
        {"particle_6_Stop", ac::member<&Skill_Controller::particle_6_Stop>},
        {"End_All_Particle", ac::member<&Skill_Controller::End_All_Particle>},
    }};

namespace fight {
// These lists must match the names passed to trigger() below, because the template loader uses
// them to refuse a controller that lacks one.
const std::vector<std::string>& skill_object_triggers(const std::string& class_name) {
  static const std::map<std::string, std::vector<std::string>> t = {
      {"New_Base_Boom", {}},
      {"Mid_boom_Controller", {"Active_Mid_Boom", "End_Boom"}},
      {"Sprit_Boom_Controller", {"Boom_Run", "Boom_Active", "Boom_End"}},
      {"Skill_Controller", {"Begin_Skill", "Active_Skill", "Idle_Skill"}},
  };
  // Static, since the function returns a reference that must outlive the call.
  static const std::vector<std::string> none;
  auto it = t.find(class_name);
  return it == t.end() ? none : it->second;
}
}  // namespace fight

// ---- shared ----

ac::Animator* Skill_Object_Base::animator() {
  // Looked up on first use and kept; while none is found, each call looks again.
  if (!animator_) animator_ = object().get<ac::Animator>();
  return animator_;
}

void Skill_Object_Base::trigger(const std::string& name) {
  if (auto* a = animator()) a->set_trigger(name);
}

// Clears the listed triggers before going back to the default state. A blast fires "End_Boom" just
// before it is hidden, for example, and a trigger still waiting from then could carry the new use
// straight out of its first state.
void Skill_Object_Base::restart_animation(std::initializer_list<const char*> stale_triggers) {
  auto* a = animator();
  if (!a || !a->controller()) return;
  for (const char* t : stale_triggers) a->reset_trigger(t);
  a->play(a->controller()->default_state);
}

// Searches by tag only while the stored reference is empty. Callers must accept null, which means
// there is no such object or it lacks the component.
Hit_Effects_Controller* Skill_Object_Base::find_hit_controller() {
  if (!hit_controller_) hit_controller_ = engine().find_with_tag("Hit_Controller");
  auto* o = hit_controller_.get();
  return o ? o->get<Hit_Effects_Controller>() : nullptr;
}

// With no audio controller in the scene the cue is simply dropped.
void Skill_Object_Base::cue(const std::string& name) {
  if (!audio_) audio_ = engine().find_with_tag("Audio_Effect_Controller");
  if (auto* o = audio_.get())
    if (auto* a = o->get<P_B_Audio_Controller>()) a->Play_Cue(name);
}

// Only moves the object. Stopping its motion, its following and its effects, and hiding it, are up
// to the caller.
void Skill_Object_Base::park() { object().set_world_position(fight::kSkillParked); }

// Takes over the point's whole position, z included; with no point the object stays where it is.
void Skill_Object_Base::place_on(const ac::GameObject* point) {
  if (point) object().set_world_position(point->world_position());
}

void Skill_Object_Base::play_trail() { play(follow_Particle); }
void Skill_Object_Base::stop_trail() { stop(follow_Particle); }

// Finds the children the template builder made, numbered from 1. The result is null for a slot the
// template left empty.
ac::ParticleEffect* Skill_Object_Base::particle_child(int n) const {
  auto* c = object().find_child("Particle_" + std::to_string(n));
  return c ? c->get<ac::ParticleEffect>() : nullptr;
}

ac::ParticleEffect* Skill_Object_Base::trail_child() const {
  auto* c = object().find_child("Trail");
  return c ? c->get<ac::ParticleEffect>() : nullptr;
}

// Null is ignored here and in stop, so a template may go without a trail or some of its particles.
void Skill_Object_Base::play(ac::ParticleEffect* p) {
  if (p) p->play();
}

void Skill_Object_Base::stop(ac::ParticleEffect* p) {
  if (p) p->stop();
}

// ---- New_Base_Boom ----

void New_Base_Boom::on_create() {
  // A trail that has been assigned already is kept; otherwise the "Trail" child is used, if there
  // is one.
  if (!follow_Particle) follow_Particle = trail_child();
  register_ops(operations);
}

// Must run before Add_Smail_Boom, which multiplies its direction by the speed set here and relies
// on the owner for later contacts.
void New_Base_Boom::Add_New_Buttlets(Hit_Effects_Controller* controller, int owner) {
  // A controller that is not attached to an object is not kept; on_contact then finds one by tag.
  hit_Effect_Con = controller && controller->attached() ? &controller->object() : nullptr;
  // Negative because Add_Smail_Boom takes its direction from the target back to the shooter. With
  // the shooter at (0, 0) and the target at (10, 0) the direction is (-1, 0), and times -120 the
  // velocity is (120, 0), toward the target.
  smail_Buttlet_Speed = -120;
  what_Butllet_Player_Or_Boss = owner;
}

void New_Base_Boom::set_velocity(ac::Vec2 v) {
  if (auto* rb = object().get<ac::RigidBody2D>()) rb->velocity = v;
}

void New_Base_Boom::Add_Smail_Boom(float angle, ac::GameObject* shooter, ac::GameObject* target) {
  // A contact of an earlier flight may still have its end pending: it must not hide this one.
  engine().cancel_invoke(object(), "End_Particle_System");
  object().rotation = angle;
  // Without a target the end point equals the start, so the length is 0 and the projectile gets no
  // direction.
  ac::Vec3 from = shooter ? shooter->world_position() : ac::Vec3{};
  ac::Vec3 to = target ? target->world_position() : from;
  move_Vector_X = from.x - to.x;
  move_Vector_Y = from.y - to.y;
  float length = std::sqrt(move_Vector_X * move_Vector_X + move_Vector_Y * move_Vector_Y);
  // Guards the division when shooter and target stand on practically the same spot.
  pos_Vector_3_Nomarzli = length > 0.00001f ? ac::Vec3{move_Vector_X / length, move_Vector_Y / length, 0} : ac::Vec3{};
  // Set once at launch and not corrected in flight, so a target that moves away can be missed.
  set_velocity(ac::Vec2{pos_Vector_3_Nomarzli.x, pos_Vector_3_Nomarzli.y} * smail_Buttlet_Speed);
  enemy_Pos = target;
  play_trail();
}

void New_Base_Boom::on_contact(const ac::Contact& c) {
  const int owner = what_Butllet_Player_Or_Boss;
  // Owner 1 hits the boss collider and owner 2 the player's. Contact with the shooter's own
  // collider matches neither branch, so the projectile flies on.
  if ((owner == 2 && c.other_tag == "Player_Collider") || (owner == 1 && c.other_tag == "Boss_Collider")) {
    Hit_Effects_Controller* hits = nullptr;
    // The controller handed over at set-up comes first; the search by tag is the fallback.
    if (auto* o = hit_Effect_Con.get()) hits = o->get<Hit_Effects_Controller>();
    if (!hits) hits = find_hit_controller();
    // The hit is placed at this projectile, so it has to be added before park_and_end moves the
    // projectile away.
    if (hits)
      hits->Add_Hit_Effect(&object(), skill_victim_of_owner(owner), 1, smail_Boom_Scale, smail_Boom_Effect, skill_Dame);
    park_and_end();
  } else if (c.other_tag == "Wall") {
    // A wall ends the flight without a hit effect or damage.
    park_and_end();
  }
}

void New_Base_Boom::park_and_end() {
  // Parked means waiting: it stops there instead of drifting on from the parking place.
  set_velocity({0, 0});
  park();
  // For these 0.2 seconds the object stays active at the parking place with its trail playing;
  // then the trail stops and the object is hidden.
  engine().invoke(object(), "End_Particle_System", 0.2f);
}

void New_Base_Boom::End_Particle_System() {
  stop_trail();
  object().set_active(false);
}

// ---- Mid_boom_Controller ----

void Mid_boom_Controller::on_create() {
  find_particles(particle_Effect);
  register_ops(operations);
}

// Prepares a hidden blast for a new use but does not show it. `number` and `count` give its place
// in a series: 3 of 3 is the last and gets the finale, 2 of 3 is not.
void Mid_boom_Controller::Add_Start_Mid_Boom(ac::GameObject* spawn, ac::GameObject* target, ac::GameObject* owner,
                                             int number, int count, int owner_side) {
  // A finale still running from an earlier use of this blast must not strike for this one.
  engine().cancel_invoke(object(), "Check_End_Mid_Boom");
  restart_animation({"Active_Mid_Boom", "End_Boom"});
  this_Mid_Boom_Of_Player_Or_Boss = owner_side;
  pos_Spawn_Boom = spawn;
  // Comes before the turn further down, because the angle is measured from the object's position.
  place_on(spawn);
  score_End_Boom = 0;
  hit_controller_ = engine().find_with_tag("Hit_Controller");
  // Until Active_Mid_Boom sets this flag, on_frame keeps the blast at its spawn point.
  is_Active_Mid_Boom = false;
  is_Boom_End = false;
  enemy_Pos = target;
  this_Player_Pos = owner;
  Set_Object_Rotation_To_Enemy();
  is_End_Skill_Mid_Boom = number == count;
}

void Mid_boom_Controller::Set_Object_Rotation_To_Enemy() {
  // Any value but 1 leaves rotation and scale as they are.
  if (is_Angle_To_Enemy != 1) return;
  auto* target = enemy_Pos.get();
  if (!target) return;
  angle = angle_to(object(), *target);
  object().rotation = angle;
  // Mirrors the blast in x when the owner stands to the right of the target or level with it:
  // owner at x 5 and target at 2 gives -1. Without an owner the scale is left alone.
  if (auto* owner = this_Player_Pos.get())
    object().scale = owner->world_position().x >= target->world_position().x ? ac::Vec3{-1, 1, 0} : ac::Vec3{1, 1, 0};
}

// Releases the blast from its spawn point. It aims again because the spawn point or the target may
// have moved since the start call.
void Mid_boom_Controller::Active_Mid_Boom() {
  trigger("Active_Mid_Boom");
  is_Active_Mid_Boom = true;
  play_trail();
  Set_Object_Rotation_To_Enemy();
}

// Goes through three stages: waiting at the spawn point, flying, and ended. After arrival this
// method does nothing more, and the delayed calls finish the blast.
void Mid_boom_Controller::on_frame() {
  if (is_Boom_End) return;
  if (!is_Active_Mid_Boom) {
    place_on(pos_Spawn_Boom.get());
    return;
  }
  auto* target = enemy_Pos.get();
  if (!target) return;
  const ac::Vec3 to = target->world_position();
  // Speed times frame time: a speed of 40 and a frame of 0.02 seconds allow a step of 0.8.
  move_towards(object(), to, speed_Run * engine().delta_time());
  // The limit is a squared distance, 0.00001 in plain units. move_towards lands exactly on the
  // target, so arrival is noticed in the same frame.
  if (squared_distance(object().world_position(), to) >= 1e-10f) return;

  // Set before any hit, so that arrival is handled once even though the finale lasts for several
  // more frames.
  is_Boom_End = true;
  if (skill_victim_of_owner(this_Mid_Boom_Of_Player_Or_Boss) == hit_victim::kNobody) {
    // Nobody to hit: the blast just goes.
    end_blast();
    return;
  }
  // The big finale takes four calls: one now and three delayed. The first three scatter ordinary
  // hits, and the fourth knocks the victim back and ends the blast.
  if (is_End_Skill_Mid_Boom && is_Big_Or_Smail_Boom == 1) {
    Check_End_Mid_Boom();
    for (float delay : {0.1f, 0.2f, 0.3f}) engine().invoke(object(), "Check_End_Mid_Boom", delay);
    return;
  }
  // A last blast without the big finale knocks back with one centred hit; an earlier one in the
  // series gives an ordinary hit with a scatter of 1.5.
  if (is_End_Skill_Mid_Boom)
    hit_target(0, hit_kind::kSkillKnockBack);
  else
    hit_target(1.5f, hit_kind::kSkill);
  end_blast();
}

// Counts calls, not time. With score_End_Boom at 0, 1 and 2 it scatters a hit; at 3 it gives the
// closing blow. The start call sets the count to 0, so a finale that was cut off does not shorten
// the next.
void Mid_boom_Controller::Check_End_Mid_Boom() {
  if (score_End_Boom < 3) {
    hit_target(float(big_Or_Skill_Radiun_Spawn), hit_kind::kSkill);
    ++score_End_Boom;
    return;
  }
  hit_target(0, hit_kind::kSkillKnockBack);
  end_blast();
  score_End_Boom = 0;
}

// The hit is placed on the target, not on the blast.
void Mid_boom_Controller::hit_target(float scatter, int kind) {
  const int victim = skill_victim_of_owner(this_Mid_Boom_Of_Player_Or_Boss);
  if (victim == hit_victim::kNobody) return;
  if (auto* hits = find_hit_controller())
    hits->Add_Hit_Effect(enemy_Pos.get(), victim, scatter, mid_Boom_Scale, mid_Boom_Hit_Effect_Ani, kind);
}

// Everything is stopped before the object is hidden. is_Boom_End is left alone here;
// Add_Start_Mid_Boom clears it for the next use.
void Mid_boom_Controller::end_blast() {
  trigger("End_Boom");
  is_Active_Mid_Boom = false;
  stop_all(particle_Effect);
  stop_trail();
  park();
  object().set_active(false);
}

// ---- Sprit_Boom_Controller ----

void Sprit_Boom_Controller::on_create() {
  find_particles(particle_Effect);
  register_ops(operations);
}

// Prepares the bomb for a new use and leaves it waiting at the spawn point until Run_Sprit_Boom.
// All the stage flags and the damage timer are cleared, or the last use could make it strike at
// once.
void Sprit_Boom_Controller::Add_Start_Boom(ac::GameObject* target, ac::GameObject* owner, ac::GameObject* spawn,
                                           int owner_side) {
  restart_animation({"Boom_Run", "Boom_Active", "Boom_End"});
  audio_ = engine().find_with_tag("Audio_Effect_Controller");
  if (score_Sound_Sprit_Boom == 0) cue("Audio_Super_Fire_Skill");
  this_Player_Or_Boss_Boom = owner_side;
  // Only the reference for the owner's own side is filled; the other is emptied so that no earlier
  // owner remains in it.
  player_Con = owner_side == 1 ? owner : nullptr;
  boss_Con = owner_side == 2 ? owner : nullptr;
  is_Active_Boom = false;
  is_Active_Animation = false;
  is_Attack_Dame = false;
  time_Active_Boom = 0;
  hit_controller_ = engine().find_with_tag("Hit_Controller");
  enemy_Pos = target;
  this_Player_Pos = owner;
  pos_Spawn_Boom = spawn;
  place_on(spawn);
  // Last, because it needs the target, the owner and the position set above.
  turn_to_enemy();
}

void Sprit_Boom_Controller::turn_to_enemy() {
  if (is_Angle_To_Enemy != 1) return;
  auto* target = enemy_Pos.get();
  if (!target) return;
  object().rotation = angle_to(object(), *target);
  // Flips y, where the middle blast flips x. An owner at x 5 and a target at -3 on the same height
  // give a rotation of 180, which turns the picture upside down; y -1 sets it upright again.
  if (auto* owner = this_Player_Pos.get())
    object().scale = owner->world_position().x >= target->world_position().x ? ac::Vec3{1, -1, 0} : ac::Vec3{1, 1, 0};
}

// Lets on_frame start the flight, and aims again from where the bomb is now.
void Sprit_Boom_Controller::Run_Sprit_Boom() {
  cue("Audio_Skill_Big_Boom");
  trigger("Boom_Run");
  is_Active_Boom = true;
  play_trail();
  turn_to_enemy();
}

// Waits at the spawn point, flies at full speed outside the active radius, and creeps and strikes
// inside it. The stage is chosen anew each frame, so a target that gets out of the radius is
// chased again.
void Sprit_Boom_Controller::on_frame() {
  if (!is_Active_Boom) {
    place_on(pos_Spawn_Boom.get());
    return;
  }
  auto* target = enemy_Pos.get();
  if (!target) return;
  const float dt = engine().delta_time();
  const ac::Vec3 to = target->world_position();
  if (ac::distance(object().world_position(), to) >= sprit_Boom_Radiun_Active) {
    move_towards(object(), to, speed_Sprit_Boom * dt);
    return;
  }
  move_towards(object(), to, kCreepSpeed * dt);
  // Damage needs both the target in range and the permission given by Add_Active_Attack_Dame. The
  // timer stands still while the target is out of range.
  if (is_Attack_Dame) {
    time_Active_Boom += dt;
    if (time_Active_Boom >= kTickSeconds) {
      hit_target(sprit_Boom_Radiun, sprit_Boom_Scale, sprit_Boom_Hit_Effect_Ani, hit_kind::kSkill);
      // Starts again from 0 and drops the excess, so the interval is rounded up to whole frames: a
      // tick of 0.25 seconds with frames of 0.1 strikes every 0.3.
      time_Active_Boom = 0;
    }
  }
  // Fired once per run. The flag stays set until the bomb ends or starts anew, so re-entering the
  // radius does not replay the animation.
  if (!is_Active_Animation) {
    trigger("Boom_Active");
    is_Active_Animation = true;
  }
}

void Sprit_Boom_Controller::Add_Active_Attack_Dame() { is_Attack_Dame = true; }

// Gives the closing blow wherever the bomb is, since the hit is placed on the target.
void Sprit_Boom_Controller::End_Sprit_Boom() {
  stop_all(particle_Effect);
  stop_trail();
  trigger("Boom_End");
  is_Active_Boom = false;
  is_Active_Animation = false;
  time_Active_Boom = 0;
  is_Attack_Dame = false;
  // Fixed scale 2 and effect number 16, without scatter; the template's own scale and effect are
  // used for the repeated hits only.
  hit_target(0, 2, 16, hit_kind::kSkillKnockBack);
  park();
  object().set_active(false);
}

void Sprit_Boom_Controller::Play_All_Particle() {
  play_all(particle_Effect);
}

// Takes scale and effect as arguments because the repeated hits and the closing blow use different
// ones.
void Sprit_Boom_Controller::hit_target(float scatter, float scale, int number, int kind) {
  const int victim = skill_victim_of_owner(this_Player_Or_Boss_Boom);
  if (victim == hit_victim::kNobody) return;
  if (auto* hits = find_hit_controller()) hits->Add_Hit_Effect(enemy_Pos.get(), victim, scatter, scale, number, kind);
}

// ---- Skill_Controller ----

void Skill_Controller::on_create() {
  find_particles(particle_Effect);
  register_ops(operations);
}

// Only stores the references and clears the stage flags; nothing shows or plays until
// Set_Begin_Skill. The victim is given directly here, not worked out from an owner side.
void Skill_Controller::Add_Start_Game(ac::GameObject* owner, ac::GameObject* body_point, ac::GameObject* other_fighter,
                                      int victim) {
  audio_ = engine().find_with_tag("Audio_Effect_Controller");
  hit_controller_ = engine().find_with_tag("Hit_Controller");
  is_Begin_Skill = false;
  is_Fllow = false;
  player_Boss_Object = owner;
  target_Fllow = body_point;
  enemy_Object = other_fighter;
  player_Or_Boss_Get_Dame = victim;
}

void Skill_Controller::Set_Begin_Skill() {
  object().set_active(true);
  is_Begin_Skill = true;
  // Leaves the parking place at once, without waiting for after_frame to do the first follow.
  place_on(target_Fllow.get());
  is_Fllow = true;
  if (auto* a = animator()) {
    // An idle or active request left from the last use must not cut this one short.
    a->reset_trigger("Idle_Skill");
    a->reset_trigger("Active_Skill");
  }
  trigger("Begin_Skill");
  cue("Audio_Tuluc");
}

// Does nothing outside a running skill, so a parked object stays parked. The angle mode and the
// following are separate: mode 0 keeps rotation and scale but still follows the body point.
void Skill_Controller::after_frame() {
  if (!is_Begin_Skill) return;
  if (is_Angle_Fllow == 2) {
    object().rotation = 0;
    object().scale = {1, 1, 1};
  } else if (is_Angle_Fllow == 1) {
    // Copied anew each frame, so the object turns when its owner turns; if the owner is gone, the
    // last values stay.
    if (auto* owner = player_Boss_Object.get()) {
      object().rotation = owner->rotation;
      object().scale = owner->scale;
    }
  }
  if (is_Fllow) place_on(target_Fllow.get());
}

// Changes only the animation; the object goes on following its fighter.
void Skill_Controller::Set_Active_Skill() { trigger("Active_Skill"); }

// Both flags are cleared before parking, or after_frame would bring the object back to the body
// point. The object is not hidden; it stays active at the parking place.
void Skill_Controller::Set_Idle_Skill() {
  is_Begin_Skill = false;
  is_Fllow = false;
  trigger("Idle_Skill");
  park();
  stop_all(particle_Effect);
}

// Any value other than 1 or 2 plays nothing.
void Skill_Controller::Add_Sound_Active_Skill() {
  if (check_Skill_Score == 2)
    cue("Audio_Skill_Smail_Beam");
  else if (check_Skill_Score == 1)
    cue("Audio_Skill_Kameko");
}

// Where the effect appears and who is hit are separate: `place` is chosen by the caller, while the
// victim is always the one given to Add_Start_Game.
void Skill_Controller::hit(ac::GameObject* place, float scatter, float scale, int number, int kind) {
  if (auto* hits = find_hit_controller()) hits->Add_Hit_Effect(place, player_Or_Boss_Get_Dame, scatter, scale, number, kind);
}

// This blow and the next use fixed scales and effect numbers, not the template's e_1 to e_3
// values, and both knock back without scatter.
void Skill_Controller::Add_Spect_Skill_Effect() { hit(enemy_Object.get(), 0, 3, 9, hit_kind::kSkillKnockBack); }
void Skill_Controller::Add_Spect_Skill_Exploy() { hit(enemy_Object.get(), 0, 2.5f, 6, hit_kind::kSkillKnockBack); }
void Skill_Controller::Add_Effect_1_Enemy() {
  hit(enemy_Object.get(), e_1_Radiun_Value, e_1_Hit_Scale_Value, e_1_Choose_Hit_Ani, e_1_Skill_Dame_Value);
}
void Skill_Controller::Add_Effect_2_Enemy() {
  hit(enemy_Object.get(), e_2_Radiun_Value, e_2_Hit_Scale_Value, e_2_Choose_Hit_Ani, e_2_Skill_Dame_Value);
}
// The effect appears on the owner, but the victim stays the same as for effects 1 and 2.
void Skill_Controller::Add_Effect_3_OnMe_And_ENemy_Get_Dmg() {
  hit(player_Boss_Object.get(), e_3_Radiun_Value, e_3_Hit_Scale_Value, e_3_Choose_Hit_Ani, e_3_Skill_Dame_Value);
}

// Stops the particles without ending the skill, so the object still follows; Set_Idle_Skill is
// what ends it.
void Skill_Controller::End_All_Particle() {
  stop_all(particle_Effect);
}
