#include "fight/result_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace {

// Timings of the entrance, seconds.
constexpr float kDrop = 0.45f;           // the panel falls into place
constexpr float kFirstStar = 0.55f;      // the first star pops
constexpr float kStarGap = 0.32f;        // between stars
constexpr float kStarPop = 0.26f;        // one star's pop
constexpr float kLevelUpFlash = 1.1f;    // the "LEVEL UP!" flash
constexpr float kDropHeight = 320;       // reference pixels above its place the panel starts

// 0 -> 1 with a small overshoot, as things land in a mobile game's panels.
float ease_out_back(float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

bool lit(const ac::Widget* star) { return star && star->color.r > 0.9f && star->color.g > 0.6f && star->color.b < 0.5f; }

}  // namespace

const ac::OpTable<Result_Panel_Show> Result_Panel_Show::operations{
    "Result_Panel_Show",
    {
        {"Show_Result_Panel", ac::member<&Result_Panel_Show::Show_Result_Panel>},
        {"Show_Level_Up", ac::member<&Result_Panel_Show::Show_Level_Up>},
    }};

void Result_Panel_Show::on_create() { register_ops(operations); }

Result_Panel_Show::Base Result_Panel_Show::remember(ac::Widget* w) {
  Base b;
  b.w = w;
  if (w) {
    b.x = w->position.x;
    b.y = w->position.y;
    b.w_size = w->size.x;
    b.h_size = w->size.y;
    b.font = w->font_size;
  }
  return b;
}

void Result_Panel_Show::chime(const std::string& clip, float volume) {
  ac::PlayRequest r;
  r.clip = clip;
  r.volume = volume;
  r.at = engine().time();
  engine().audio().play(r);
}

void Result_Panel_Show::Show_Result_Panel(int won) {
  if (!widgets) return;
  // A second call (a replayed entrance) starts from the places remembered the first time.
  if (panel_.w) panel_.w->position = {panel_.x, panel_.y};
  for (Base& s : stars_)
    if (s.w) s.w->size = {s.w_size, s.h_size};
  won_ = won != 0;
  ac::GameObject* panel = won_ ? widgets->win_object : widgets->lost_object;
  panel_ = remember(panel ? panel->get<ac::Widget>() : nullptr);
  for (size_t i = 0; i < 3; ++i) stars_[i] = remember(widgets->stars[i]);
  stars_popped_ = 0;
  t_ = 0;
}

void Result_Panel_Show::Show_Level_Up() {
  if (!level_up_text) return;
  if (!level_up_.w) level_up_ = remember(level_up_text);
  level_up_text->object().set_active(true);
  level_up_t_ = 0;
  chime("menu_5", 0.9f);
}

void Result_Panel_Show::on_frame() {
  // Real time: the loss panel comes up while the game stands still.
  const float dt = engine().unscaled_delta_time();
  if (t_ >= 0) {
    t_ += dt;
    if (panel_.w) {
      const float k = ease_out_back(t_ / kDrop);
      panel_.w->position.y = panel_.y + kDropHeight * (1 - k);
      panel_.w->opacity = std::clamp(t_ / (kDrop * 0.6f), 0.f, 1.f);
    }
    const bool stars_shown = won_ && widgets && widgets->stars_panel && widgets->stars_panel->active_self();
    for (int i = 0; i < 3; ++i) {
      Base& s = stars_[static_cast<size_t>(i)];
      if (!s.w) continue;
      const float start = kFirstStar + kStarGap * static_cast<float>(i);
      const float k = stars_shown ? ease_out_back((t_ - start) / kStarPop) : 1.f;
      // Before its turn a star is not there; then it pops past its size and settles.
      const float scale = t_ < start && stars_shown ? 0.f : k;
      s.w->size = {s.w_size * scale, s.h_size * scale};
      if (stars_shown && stars_popped_ == i && t_ >= start) {
        ++stars_popped_;
        if (lit(s.w))
          chime("menu_3", 0.7f + 0.15f * static_cast<float>(i));
        else
          chime("menu_1", 0.4f);
      }
    }
    if (t_ > kFirstStar + kStarGap * 3 + kStarPop) {
      // Settled: everything back at its place, exactly.
      if (panel_.w) {
        panel_.w->position = {panel_.x, panel_.y};
        panel_.w->opacity = 1;
      }
      for (Base& s : stars_)
        if (s.w) s.w->size = {s.w_size, s.h_size};
      t_ = -1;
    }
  }
  if (level_up_t_ >= 0 && level_up_.w) {
    level_up_t_ += dt;
    const float u = level_up_t_ / kLevelUpFlash;
    // Swells, holds and fades.
    const float swell = 1 + 0.45f * std::sin(std::min(u * 3.f, 1.f) * 3.14159265f);
    level_up_.w->font_size = level_up_.font * swell;
    level_up_.w->opacity = u < 0.7f ? 1.f : std::max(0.f, 1 - (u - 0.7f) / 0.3f);
    if (u >= 1) {
      level_up_.w->font_size = level_up_.font;
      level_up_.w->opacity = 1;
      level_up_.w->object().set_active(false);
      level_up_t_ = -1;
    }
  }
}
