/*
 * Works out what a hit does to a fighter and gives both sides the state changes and display that
 * follow from it. damage_rule is pure: it reads an attacker, a defender and a roll, and returns a
 * HitOutcome that a caller then applies through the methods here. A knock-back sets a flight
 * direction and speed that later steps slow, bounce and finally end. Facing, flight and teleports
 * depend on the other fighter's object, while animator, body and widgets are optional and skipped
 * when null.
 */
#include "fight/fighter_core.h"

#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "fight/game_controller.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/widgets.h"

namespace fight {

// Works on copies and draws no roll for guarded blows, staggers or unknown kinds; an unknown kind
// returns the health unchanged.
HitOutcome damage_rule(int kind, const AttackerNumbers& a, const DefenderState& d, const CritRoll& roll) {
  HitOutcome out;
  out.health = d.health;
  const float D = a.damage;
  const float n = a.hits_in_animation;
  const int s = a.running_skill;
  const bool skill = s == 2 || s == 3;
  const float Fs = s == 3 ? a.skill_3_factor : (s == 2 ? a.skill_2_factor : 0.f);
  // A skill's energy gift is split over its hits: skill 2 with 5 hits gives 50 / 5 = 10 each. The
  // max keeps a hit count of 0 from dividing by zero.
  const float S = s == 3 ? 80.f / static_cast<float>(std::max(1, a.skill_3_hits))
                         : (s == 2 ? 50.f / static_cast<float>(std::max(1, a.skill_2_hits)) : 0.f);

  auto take = [&](float damage) {
    out.damaged = true;
    out.damage = damage;
    // The cast drops the fraction, so 10 health less 9.5 damage leaves 0, not 1. The result may go
    // below zero; show_health hides that.
    out.health = static_cast<int>(static_cast<float>(d.health) - damage);
  };
  auto crit = [&](float damage) {
    out.crit_rolled = true;
    // Without a roll function the roll counts as 100, critical only at a chance of 100 or more.
    out.crit_roll = roll ? roll() : 100;
    out.critical = out.crit_roll <= a.crit_chance;
    return out.critical ? damage * a.crit_multiplier : damage;
  };
  // The reaction of an unguarded blow; the opponent has none once the blow left it at 0.
  auto react = [&](float wait, float knock_back) {
    // Reads out.health, so take must run before react; otherwise a killing blow would still look
    // survivable.
    if (d.hurt_only_while_alive && out.health <= 0) return;
    out.hurt = true;
    out.wait = wait;
    out.knock_back = knock_back;
  };

  switch (kind) {
    case hit_kind::kNormal:
    case hit_kind::kKnockBack: {
      const float push = kind == hit_kind::kKnockBack ? 80.f : 0.f;
      if (d.defending) {
        // A guarded blow deals 30% and cannot be critical: attack 100 over 4 blows gives 7.5
        // instead of 25.
        take(0.3f * D / n);
        out.knock_back = push;
      } else {
        take(crit(D / n));
        react(kind == hit_kind::kNormal ? 0.2f : 0.4f, push);
      }
      out.energy = 7.f / n;
      break;
    }
    case hit_kind::kSkill:
    case hit_kind::kSkillKnockBack: {
      const bool push = kind == hit_kind::kSkillKnockBack;
      if (d.defending) {
        if (skill) take(0.3f * Fs * D);
        if (push) {
          // A guarded skill push still moves the defender and sets the wait, but leaves hurt
          // false, so no hurt animation is asked for.
          out.knock_back = 90;
          out.wait = 0.6f;
        }
      } else {
        // The roll is drawn even when neither skill 2 nor 3 runs. The factor is then 0 and take is
        // skipped, but the reaction still follows.
        const float damage = crit(Fs * D);
        if (skill) take(damage);
        react(push ? 0.6f : 0.3f, push ? 90.f : 0.f);
      }
      out.energy = S;
      break;
    }
    // Deals no damage and skips react, so it staggers a guarding defender too, whatever its
    // health.
    case hit_kind::kStagger:
      out.hurt = true;
      out.wait = 0.6f;
      out.knock_back = 90;
      break;
    case hit_kind::kSkill1Projectile:
      if (d.defending) {
        take(0.3f * a.skill_1_factor * D);
      } else {
        take(crit(a.skill_1_factor * D));
        react(0.2f, 0);
      }
      out.energy = 5;
      break;
    default:
      break;
  }
  return out;
}

}  // namespace fight

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

void FighterCore::add_own_numbers(fight::AttackerNumbers& a, const char* who) const {
  a.hits_in_animation = number_Attack_Per_Ani;
  // damage_rule divides by this count, so it must be above zero before it is handed over.
  if (a.hits_in_animation <= 0) {
    ac::log().warn("{} hit count {} is not positive; counting one hit", who, a.hits_in_animation);
    a.hits_in_animation = 1;
  }
  a.running_skill = is_What_Skill_Is_Active;
  a.skill_2_hits = skill_2_SoLan_GayDame;
  a.skill_3_hits = skill_3_SoLan_GayDame;
}

void FighterCore::find_parts() {
  if (!animator_) animator_ = object().get<ac::Animator>();
  if (!body_) body_ = object().get<ac::RigidBody2D>();
}

void FighterCore::find_game() {
  if (ac::GameObject* g = engine().find_with_tag("GameController")) game_ = g->get<GameController>();
}

const fight::FightSetup& FighterCore::setup() const {
  // Static because a reference is returned; its default mode is training.
  static const fight::FightSetup kNone;
  return game_ ? game_->setup : kNone;
}

void FighterCore::stop() {
  if (body_) body_->velocity = {0, 0};
}

void FighterCore::set_run(int v) {
  if (animator_) animator_->set_integer("Run", v);
}

void FighterCore::fire(const std::string& trigger) {
  if (animator_) animator_->set_trigger(trigger);
}

void FighterCore::fire_alone(const std::string& trigger) {
  if (!animator_) return;
  // Clearing comes before setting, since the controller's list may hold the wanted trigger as
  // well.
  if (const ac::AnimatorController* c = animator_->controller())
    for (const std::string& t : c->triggers) animator_->reset_trigger(t);
  animator_->set_trigger(trigger);
}

ac::AudioSource* FighterCore::aura_sound_source() {
  if (!aura_sound_) {
    if (object().get<ac::AudioSource>()) {
      aura_sound_ = &object();  // the fighter's template gave it its own source
    } else {
      ac::GameObject& o = engine().create("Aura_Sound", &object());
      o.add<ac::AudioSource>().clips = {kAuraSound};
      aura_sound_ = &o;
    }
  }
  return aura_sound_->get<ac::AudioSource>();
}

void FighterCore::start_aura_sound() {
  // The second request of the same power-up stops here, so the sound is not restarted midway.
  if (aura_sound_on_) return;
  if (ac::AudioSource* s = aura_sound_source()) {
    s->stop();
    s->play();
  }
  aura_sound_on_ = true;
}

void FighterCore::stop_aura_sound() {
  if (!aura_sound_on_) return;
  aura_sound_on_ = false;
  if (ac::AudioSource* s = aura_sound_source()) s->stop();
}

void FighterCore::take_damage(float damage) {
  health = static_cast<int>(static_cast<float>(health) - damage);
}

void FighterCore::note_hit(int kind, const fight::HitOutcome& out, int health_before, bool blocked) {
  ++last_hit.serial;
  // Health lost rather than raw damage: 50 falling to -10 is noted as 60. The caller must
  // therefore pass the health from before the hit was applied.
  last_hit.damage = out.damaged ? std::max(0, health_before - out.health) : 0;
  last_hit.kind = kind;
  last_hit.critical = out.critical && out.damaged;
  last_hit.blocked = blocked;
}

void FighterCore::show_health() {
  const FighterWidgets& w = meter_widgets();
  if (w.health_bar)
    w.health_bar->fill_amount =
        start_health > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(start_health), 0.f, 1.f) : 0.f;
  if (w.health_text) w.health_text->show(std::max(0, health), [&] { return ac::n0(static_cast<int64_t>(std::max(0, health))); });
}

void FighterCore::show_energy() {
  const FighterWidgets& w = meter_widgets();
  if (w.energy_text) w.energy_text->show(energy, [&] { return std::to_string(energy) + "%"; });
  // The bar also learns its scale, so its marks fall at every 100 energy of this maximum.
  if (w.energy_bar) w.energy_bar->show_amount(static_cast<float>(energy), static_cast<float>(max_Power_Enegi));
}

void FighterCore::gain_energy(float amount) {
  // The fraction is lost on each gain: three blows of 7 / 3 from energy 10 give 12, 14, 16, not
  // 17.
  energy = std::min(max_Power_Enegi, static_cast<int>(static_cast<float>(energy) + amount));
  show_energy();
}

void FighterCore::face_other() {
  ac::GameObject* o = other();
  if (!o) return;
  const ac::Vec3 me = object().position, op = o->position;
  // The field keeps this true direction; only the object's rotation gets the mirrored value below.
  angle = std::atan2(op.y - me.y, op.x - me.x) * kDegreesPerRadian;
  // On the right the picture is mirrored; rotating by (angle - 180) with a mirrored x gives the
  // same transform as rotating by angle with a mirrored y.
  if (me.x >= op.x) {
    // With the other fighter straight to the left, 180 becomes 0: upright and merely mirrored. An
    // angle of -135 becomes -315, which the next line brings back to 45.
    float r = angle - 180.f;
    if (r <= -180.f) r += 360.f;
    object().rotation = r;
    object().scale = {-1, 1, 1};
  } else {
    object().rotation = angle;
    object().scale = {1, 1, 1};
  }
}

void FighterCore::play_hurt() {
  static const std::string kHurt[] = {"Hurt_1", "Hurt_2", "Hurt_3"};
  // The step indexes a three-entry array, so a value set from elsewhere is first forced into
  // range.
  hurt_step = std::clamp(hurt_step, 0, 2);
  fire(kHurt[hurt_step]);
  hurt_step = (hurt_step + 1) % 3;
  hurt = true;
}

namespace {
ac::Vec3 unit_or_zero(ac::Vec2 v) {
  // Two fighters on the same spot have no direction between them; returning zero avoids dividing
  // by nothing, and the flight then starts without movement.
  const float len = v.length();
  return len > 1e-5f ? ac::Vec3{v.x / len, v.y / len, 0} : ac::Vec3{};
}
}  // namespace

void FighterCore::knock_back(float speed) {
  speed_Fly_Hurt = speed;
  ac::GameObject* o = other();
  const ac::Vec2 v = o ? object().position.xy() - o->position.xy() : ac::Vec2{};
  hurt_vector_x = v.x;
  hurt_vector_y = v.y;
  fly_direction = unit_or_zero(v);
  if (body_) body_->velocity = {fly_direction.x * speed, fly_direction.y * speed};
  flying = true;
}

void FighterCore::fly_step(float dt) {
  if (!flying) return;
  // A flight started at 90 reaches zero after about 1.3 seconds, yet flying stays true until
  // end_flight is called.
  speed_Fly_Hurt = std::max(0.f, speed_Fly_Hurt - fight::kFlightDecay * dt);
  if (body_) body_->velocity = {fly_direction.x * speed_Fly_Hurt, fly_direction.y * speed_Fly_Hurt};
}

void FighterCore::bounce(const ac::Contact& c) {
  if (!flying) return;
  const bool side = c.other_tag == "Wall 3";
  const bool top_or_bottom = c.other_tag == "Wall 2";
  if (!side && !top_or_bottom) return;
  if (side)
    hurt_vector_x = -hurt_vector_x;
  else
    hurt_vector_y = -hurt_vector_y;
  // Flip the flight direction itself so a bounce after the speed has decayed still reverses.
  fly_direction = unit_or_zero({side ? -fly_direction.x : fly_direction.x,
                                top_or_bottom ? -fly_direction.y : fly_direction.y});
  // A bounce at speed 50 goes on at 40, and fly_step slows it from there.
  speed_Fly_Hurt = std::max(0.f, speed_Fly_Hurt * fight::kBounceKeep);
  if (body_) body_->velocity = {fly_direction.x * speed_Fly_Hurt, fly_direction.y * speed_Fly_Hurt};
}

void FighterCore::end_flight() {
  stop();
  flying = false;
}

void FighterCore::clamp_to_arena() {
  // The limits depend on flying, so the first clamp after a flight ends pulls a fighter beyond the
  // normal limits back in.
  const float lx = flying ? fight::kFlyArenaX : fight::kArenaX;
  const float ly = flying ? fight::kFlyArenaY : fight::kArenaY;
  ac::Vec3& p = object().position;
  p.x = std::clamp(p.x, -lx, lx);
  p.y = std::clamp(p.y, -ly, ly);
  p.z = 0;
}

bool FighterCore::teleport_beside_other(float d, bool* on_boundary) {
  ac::GameObject* o = other();
  if (!o) return false;
  auto& rnd = engine().random();
  // A copy, so the region tests and landing sums keep using the old position after the other
  // fighter is moved below.
  const ac::Vec3 O = o->position;
  ac::Vec3& me = object().position;
  using fight::kArenaX, fight::kArenaY, fight::kOpenArenaX, fight::kOpenArenaY;
  // Landing beyond the open arena, the teleport keeps within this much of the arena's edge.
  constexpr float kEdgeBand = 0.5f;
  const bool in_x = O.x > -kOpenArenaX && O.x < kOpenArenaX, in_y = O.y > -kOpenArenaY && O.y < kOpenArenaY;
  const bool out_x = O.x > kOpenArenaX || O.x < -kOpenArenaX, out_y = O.y > kOpenArenaY || O.y < -kOpenArenaY;
  const float sx = O.x > 0 ? 1.f : -1.f, sy = O.y > 0 ? 1.f : -1.f;
  // Exactly on a limit is neither inside nor beyond it: such a teleport lands as in the open.
  const bool boundary = !(in_x && in_y) && !(out_x && out_y) && !(out_x && in_y) && !(in_x && out_y);
  if (on_boundary) *on_boundary = boundary;
  if (out_x && out_y) {
    o->position.x = sx * kOpenArenaX;
    o->position.y = sy * kOpenArenaY;
    me.x = sx * kArenaX;
    // The sign picks the edge: with the other fighter beyond the lower corner, sy is -1 and the
    // landing lies between the open limit and the arena edge on that side.
    me.y = sy * rnd.range(kOpenArenaY, kArenaY);
  } else if (out_x && in_y) {
    o->position.x = sx * kOpenArenaX;
    me.x = sx * rnd.range(kArenaX - kEdgeBand, kArenaX);
    me.y = O.y + rnd.range(-1.f, 1.f);
  } else if (in_x && out_y) {
    o->position.y = sy * kOpenArenaY;
    me.x = O.x + rnd.range(-1.f, 1.f);
    me.y = sy * rnd.range(kArenaY - kEdgeBand, kArenaY);
  } else {
    // Each axis draws its own sign: with d = 3 and the other at (1, 0), x becomes 4 or -2 and y 3
    // or -3.
    const float s1 = rnd.range(0, 2) == 0 ? d : -d;
    const float s2 = rnd.range(0, 2) == 0 ? d : -d;
    me.x = O.x + s1;
    me.y = O.y + s2;
  }
  me.z = 0;
  return true;
}

bool FighterCore::teleport_onto_other() {
  ac::GameObject* o = other();
  if (!o) return false;
  auto& rnd = engine().random();
  const ac::Vec3 O = o->position;
  // The sideways offset is never zero, so the fighters do not share a spot and a following
  // face_other or knock_back has a direction to work with. Rotation is not updated here.
  object().position.x = O.x + (rnd.range(0, 2) == 0 ? 0.2f : -0.2f);
  object().position.y = O.y + rnd.range(-0.1f, 0.1f);
  return true;
}
