#pragma once
#include <algorithm>
#include <cmath>

namespace ac::present {

// Game steps of a fixed length paid out of real time. The time that passes is banked and each
// whole step's worth comes out as one step, so the rules advance at 60 steps a second however
// long a drawn frame takes; only how many steps fall between two pictures varies. After a stall
// (a slow frame, a dragged window, a busy machine) at most `max_steps` come out at once and the
// rest of the backlog is let go: the game slows down for a moment instead of falling ever
// further behind.
class FramePacer {
 public:
  explicit FramePacer(double step_seconds = 1.0 / 60.0, int max_steps = 5)
      : step_(step_seconds), max_steps_(std::max(1, max_steps)), banked_(step_seconds) {}

  // Banks the time since the last call; the number of steps to run now (0 to max_steps). The
  // very first call pays out one step at once.
  int advance(double elapsed_seconds) {
    banked_ += std::max(0.0, elapsed_seconds);
    double whole = std::floor(banked_ / step_);
    if (whole > max_steps_) {
      banked_ = std::fmod(banked_, step_);
      return max_steps_;
    }
    banked_ -= whole * step_;
    return int(whole);
  }
  // Seconds until the next step is due, counted from the last call of advance.
  double until_next() const { return std::max(0.0, step_ - banked_); }
  double step_seconds() const { return step_; }
  int max_steps() const { return max_steps_; }

 private:
  double step_;
  int max_steps_;
  double banked_;
};

}  // namespace ac::present
