#include "fight/fight_feedback.h"

#include <algorithm>
#include <cmath>

#include "fight/fight_camera.h"
#include "fight/fighter_core.h"
#include "fight/game_controller.h"
#include "fight/hud_see_through.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace {

constexpr int kSkillCost[3] = {fight::kPlayerSkill1Cost, fight::kSkill2Cost, fight::kSkill3Cost};
constexpr float kEnergyHintUntil = 9.5f;  // seconds after the screen opened: the countdown and a little
constexpr const char* kRefusedSound = "ui_refused";

void set_active(ac::Widget* w, bool on) {
  if (w && w->object().active_self() != on) w->object().set_active(on);
}

}  // namespace

const ac::OpTable<Fight_Feedback> Fight_Feedback::operations{
    "Fight_Feedback", {{"Show_Refused", ac::member<&Fight_Feedback::Show_Refused>}}};

std::string Fight_Feedback::number_text(int damage, bool critical) {
  return critical ? std::to_string(damage) + "!" : std::to_string(damage);
}

std::string Fight_Feedback::combo_text(int hits) { return hits < 2 ? std::string() : std::to_string(hits) + " Hits"; }

std::string Fight_Feedback::readout_text(const FighterCore& opponent, const std::string& opponent_state) {
  static const char* const kKinds[] = {"none", "normal", "knock-back", "skill", "skill knock-back", "stagger", "shot"};
  const auto& h = opponent.last_hit;
  std::string out = "Last hit: ";
  if (h.serial == 0) {
    out += "none";
  } else {
    out += std::to_string(h.damage) + " ";
    out += h.kind >= 0 && h.kind < 7 ? kKinds[h.kind] : "kind " + std::to_string(h.kind);
    if (h.critical) out += ", crit";
    if (h.blocked) out += ", blocked";
  }
  return out + "   Opponent: " + (opponent_state.empty() ? "-" : opponent_state);
}

void Fight_Feedback::set_numbers_canvas(ac::GameObject& canvas) {
  numbers_canvas = &canvas;
  for (int i = 0; i < kNumbers; ++i) {
    ac::Widget& t = ac::make_text(engine(), "Hit_Number_" + std::to_string(i), &canvas, {0, 0}, {0, 0}, {360, 80}, "",
                                  kNumberFont);
    t.object().set_active(false);
    numbers_[size_t(i)].text = &t;
  }
  ac::GameObject& sound = engine().create("Refused_Sound", &object());
  sound.add<ac::AudioSource>().volume = 0.6f;
}

GameController* Fight_Feedback::game() {
  if (!game_) game_ = object().get<GameController>();
  return game_;
}

void Fight_Feedback::Show_Refused(int which) {
  if (which >= 1 && which <= 3) skills[size_t(which - 1)].shake = kShakeSeconds;
  if (which == 4 && awaken_hint_text) set_active(awaken_hint_text, true);
  for (ac::GameObject* c : object().children())
    if (c->name == "Refused_Sound")
      if (auto* s = c->get<ac::AudioSource>()) s->play_one_shot(kRefusedSound);
}

void Fight_Feedback::spawn_number(const FighterCore& victim) {
  GameController* gc = game();
  Number& n = numbers_[size_t(next_number_)];
  next_number_ = (next_number_ + 1) % kNumbers;
  if (!n.text) return;
  const ac::Vec3 cam = gc && gc->camera ? gc->camera->object().position : ac::Vec3{};
  const float size = gc && gc->camera ? gc->camera->size() : 14.f;
  const ac::Widget::Rect box = HudSeeThrough::screen_box(victim.object(), {cam.x, cam.y}, size);
  // The numbers of a run stack: each new one pushes those still floating over the same
  // fighter up a line, so none sits on another.
  for (Number& o : numbers_)
    if (&o != &n && o.age < kNumberSeconds && o.victim == &victim) o.lift += kCritFont;
  n.from = {box.x + box.w / 2, box.y + box.h};
  n.victim = &victim;
  n.lift = 0;
  n.age = 0;
  const bool crit = victim.last_hit.critical;
  n.text->text = number_text(victim.last_hit.damage, crit);
  n.text->font_size = crit ? kCritFont : kNumberFont;
  // The player's blows in warm white, crits in gold; what the player takes in red.
  const bool player_hit = victim.object().get<PlayerController>() != nullptr;
  n.text->color = player_hit ? ac::Color{1, 0.35f, 0.3f, 1} : crit ? ac::Color{1, 0.82f, 0.2f, 1} : ac::Color{1, 0.97f, 0.9f, 1};
  n.text->position = n.from;
  set_active(n.text, true);
}

void Fight_Feedback::watch_hits(FighterCore& victim, Side& victim_side, Side& hitter, float dt) {
  hitter.since_hit += dt;
  if (victim.last_hit.serial != victim_side.seen_serial) {
    victim_side.seen_serial = victim.last_hit.serial;
    if (victim.last_hit.damage > 0) {
      spawn_number(victim);
      victim_side.trail_hold = kTrailHold;
      // A run is the hitter's hits with no gap longer than kComboGap; being hit ends one's own.
      hitter.combo_hits = hitter.since_hit <= kComboGap ? hitter.combo_hits + 1 : 1;
      hitter.since_hit = 0;
      victim_side.combo_hits = 0;
    }
  }
  if (hitter.since_hit > kComboGap) hitter.combo_hits = 0;
}

void Fight_Feedback::show_combo(Side& s) {
  if (!s.combo || s.combo_hits == s.combo_shown) return;
  s.combo_shown = s.combo_hits;
  s.combo->text = combo_text(s.combo_hits);
  set_active(s.combo, s.combo_hits >= 2);
}

void Fight_Feedback::update_numbers(float dt) {
  for (Number& n : numbers_) {
    if (!n.text || n.age >= kNumberSeconds) continue;
    n.age += dt;
    if (n.age >= kNumberSeconds) {
      set_active(n.text, false);
      continue;
    }
    const float k = n.age / kNumberSeconds;
    // Up fast, then easing; solid for the first half, then fading.
    const float y = n.from.y + n.lift + kNumberRise * (1 - (1 - k) * (1 - k));
    // Pushed up into the bars and names: gone, the newer ones tell the run.
    if (y > kNumbersTop) {
      n.age = kNumberSeconds;
      set_active(n.text, false);
      continue;
    }
    n.text->position = {n.from.x, y};
    n.text->color.a = k < 0.5f ? 1.f : 1.f - (k - 0.5f) * 2.f;
  }
}

void Fight_Feedback::update_trail(Side& s, float dt) {
  if (!s.trail || !s.health_bar) return;
  const float now = s.health_bar->fill_amount;
  if (s.trail->fill_amount <= now) {
    s.trail->fill_amount = now;  // healed or a new fighter: the trail follows at once
    return;
  }
  if (s.trail_hold > 0) {
    s.trail_hold -= dt;
    return;
  }
  s.trail->fill_amount = std::max(now, s.trail->fill_amount - kTrailSpeed * dt);
}

void Fight_Feedback::update_skills(float dt) {
  GameController* gc = game();
  PlayerController* p = gc ? gc->player : nullptr;
  for (size_t k = 0; k < skills.size(); ++k) {
    SkillButton& b = skills[k];
    if (!b.button) continue;
    const bool locked = k == 2 && p && !p->skill_3_Unlocked;
    const float energy = p ? static_cast<float>(p->p_Current_Power_Enegi) : 0.f;
    const float gathered = std::clamp(energy / static_cast<float>(kSkillCost[k]), 0.f, 1.f);
    if (b.ring) {
      b.ring->fill_amount = gathered;
      set_active(b.ring, !locked);
    }
    set_active(b.ring_back, !locked);
    set_active(b.lock, locked);
    const float shade = p && p->is_Player_Hurt ? kHurtShade : 1.f;
    b.button->color = {shade, shade, shade, 1};
    if (b.shake > 0) {
      b.shake = std::max(0.f, b.shake - dt);
      const float left = b.shake / kShakeSeconds;
      b.button->position = {b.home.x + std::sin(b.shake * 70.f) * 10.f * left, b.home.y};
    } else if (b.button->position.x != b.home.x) {
      b.button->position = b.home;
    }
  }
}

void Fight_Feedback::update_awaken_hint() {
  GameController* gc = game();
  PlayerController* p = gc ? gc->player : nullptr;
  if (!awaken_hint || !p) return;
  // The stand-in shows while the hero has nothing to awaken to (outside 3Vs3 fights): once the
  // awakening has been used in this fight, nothing stands in for it.
  const bool button_shown = p->widgets.awaken_button && p->widgets.awaken_button->object().active_self();
  const bool nothing_to_awaken = !gc->setup.team() && p->shaiyan_level <= 1;
  set_active(awaken_hint, !button_shown && nothing_to_awaken);
}

void Fight_Feedback::on_frame() {
  GameController* gc = game();
  if (!gc) return;
  // Real time: the numbers finish floating while a fighter dies in slow motion; a pause holds them.
  const float dt = gc->is_Pause_Game ? 0.f : engine().unscaled_delta_time();
  fight_time_ += engine().unscaled_delta_time();
  if (gc->player && gc->boss) {
    watch_hits(*gc->boss, sides[1], sides[0], dt);
    watch_hits(*gc->player, sides[0], sides[1], dt);
  }
  update_numbers(dt);
  for (Side& s : sides) {
    show_combo(s);
    update_trail(s, dt);
  }
  update_skills(dt);
  update_awaken_hint();
  if (energy_hint && fight_time_ > kEnergyHintUntil) set_active(energy_hint, false);
}

// After the animations have stepped, so the state read out is the one drawn this frame.
void Fight_Feedback::after_frame() {
  GameController* gc = game();
  if (gc && training_readout && gc->boss) {
    const auto* an = gc->boss->object().get<ac::Animator>();
    const std::string& state = an ? an->current_state() : readout_state_;
    // Formatted only when the hit or the state it shows has changed.
    if (gc->boss->last_hit.serial != readout_serial_ || state != readout_state_) {
      readout_serial_ = gc->boss->last_hit.serial;
      readout_state_ = state;
      training_readout->text = readout_text(*gc->boss, state);
    }
  }
}
