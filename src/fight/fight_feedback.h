#pragma once
// What the HUD says about every blow and every button, on top of the bars the fighters fill:
// the damage of each hit floating up from the fighter it hit (larger for a critical one), the
// hits in a row each side has landed ("5 Hits"), a fading trail on each health bar showing what
// the last blows took, why a skill cannot be used now (the missing part of its energy ring, its
// cool-down, its lock, dimmed while the hero is hurt), a shake and a short sound when one is
// pressed in vain, the awakening button's condition while it is not there, and a line that says
// what energy is for during the countdown.
//
// Looks only: it reads the fighters and writes nothing but its own widgets; the fight runs the
// same with or without it. Texts are formatted only when what they show changes.
#include <array>
#include <string>

#include "platform/object.h"
#include "platform/widgets.h"

class FighterCore;
class GameController;

class Fight_Feedback : public ac::Component {
 public:
  static const ac::OpTable<Fight_Feedback> operations;

  static constexpr float kNumberSeconds = 0.9f;   // a damage number's life
  static constexpr float kNumberRise = 90;        // reference pixels it floats up
  static constexpr float kNumberFont = 40, kCritFont = 64;
  static constexpr float kComboGap = 1.6f;        // seconds without a hit that end a run of hits
  static constexpr float kTrailHold = 0.45f;      // the trail waits this long after a blow...
  static constexpr float kTrailSpeed = 0.8f;      // ...then shrinks by this share of the bar a second
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kHurtShade = 0.5f;       // the skill buttons' brightness while hurt
  static constexpr int kNumbers = 12;             // damage numbers on screen at once
  static constexpr float kNumbersTop = 660;       // reference y no number floats above (the bars)

  // The widgets it drives, by name in the fight HUD (all optional but the canvas).
  struct Side {
    ac::Widget* health_bar = nullptr;
    ac::Widget* trail = nullptr;
    ac::Widget* combo = nullptr;
    int seen_serial = 0;
    int combo_hits = 0, combo_shown = -1;
    float since_hit = 1e9f;
    float trail_hold = 0;
  };
  struct SkillButton {
    ac::Widget* button = nullptr;
    ac::Widget* ring = nullptr;       // the energy gathered towards its cost
    ac::Widget* ring_back = nullptr;  // the ring's dim track
    ac::Widget* lock = nullptr;
    ac::Vec2 home;                    // where the button sits when not shaking
    float shake = 0;
  };
  struct Number {
    ac::Widget* text = nullptr;
    float age = 1e9f;
    ac::Vec2 from;
    float lift = 0;  // lines it has been pushed up by newer numbers
    const FighterCore* victim = nullptr;
  };
  // The sides' order: 0 the player's fighter, 1 the opponent; a side's combo counts the hits
  // it has landed on the other.
  std::array<Side, 2> sides;
  std::array<SkillButton, 3> skills;
  ac::Widget* awaken_hint = nullptr;       // stands where the awakening button is while it is absent
  ac::Widget* awaken_hint_text = nullptr;
  ac::Widget* energy_hint = nullptr;
  ac::GameObject* numbers_canvas = nullptr;
  ac::Widget* training_readout = nullptr;  // training only

  // Training's read-out: the last hit taken by the opponent (its damage, kind and whether it
  // was critical or blocked) and the opponent's animation state.
  static std::string readout_text(const FighterCore& opponent, const std::string& opponent_state);

  // The damage numbers float over the fighters in this panel.
  void set_numbers_canvas(ac::GameObject& canvas);

  // A button pressed in vain: 1 to 3 a skill, 4 the awakening (its stand-in). Shakes it and
  // plays the refusal sound.
  void Show_Refused(int which);

  // The text of a damage number.
  static std::string number_text(int damage, bool critical);
  // How many hits a run shows ("5 Hits"); empty below two.
  static std::string combo_text(int hits);

  void on_frame() override;
  void after_frame() override;
  void on_create() override { register_ops(operations); }

  const std::array<Number, kNumbers>& numbers() const { return numbers_; }

 private:
  void watch_hits(FighterCore& victim, Side& victim_side, Side& hitter, float dt);
  void show_combo(Side& s);
  void spawn_number(const FighterCore& victim);
  void update_numbers(float dt);
  void update_trail(Side& s, float dt);
  void update_skills(float dt);
  void update_awaken_hint();
  GameController* game();
  GameController* game_ = nullptr;
  std::array<Number, kNumbers> numbers_{};
  int next_number_ = 0;
  float fight_time_ = 0;
  int readout_serial_ = -1;
  std::string readout_state_;
};
