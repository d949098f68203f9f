#include "services/stand_in_video.h"

#include <algorithm>
#include <cmath>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/screen_layout.h"
#include "platform/widgets.h"

namespace services {

namespace {
// A null panel, a missing child or a child without a widget all give null, and update() skips that
// piece.
ac::Widget* piece(ac::GameObject* panel, const char* name) {
  ac::GameObject* o = panel ? panel->find_child(name) : nullptr;
  return o ? o->get<ac::Widget>() : nullptr;
}
}  // namespace

ac::GameObject* StandInVideoScreen::build(ac::Engine& e, ac::GameObject& controller) {
  const ac::LayoutWidgets built = ac::build_screen_layout(e, ac::load_screen_layout("stand_in_video"), &controller);
  return &built.widget("Video_Stand_In").object();
}

StandInVideoScreen::StandInVideoScreen(ac::GameObject* panel)
    : panel_(panel),
      time_(piece(panel, "Video_Stand_In_Time")),
      bar_(piece(panel, "Video_Stand_In_Bar")),
      note_(piece(panel, "Video_Stand_In_Note")),
      close_(piece(panel, "Video_Stand_In_Close")) {}

void StandInVideoScreen::update(const ac::RewardedAd* video) const {
  if (!panel_) return;
  const ac::StandInAds* stand_in = ac::stand_in_ads();
  const bool playing = stand_in && stand_in->showing(video);
  if (panel_->active_self() != playing) panel_->set_active(playing);
  if (!playing) return;
  const bool watched = stand_in->watched();
  const double length = stand_in->settings().video_seconds;
  // The small subtraction stops a rounding remainder from showing an extra second: 3.0004 left
  // gives 3, not 4.
  const int left = static_cast<int>(std::ceil(stand_in->seconds_left() - 1e-3));
  if (time_) time_->text = watched ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
  // With a length of 30 and 12 seconds left the bar is 0.6 full; a length of 0 skips the division
  // and shows it full.
  if (bar_) bar_->fill_amount = length > 0 ? float(std::clamp(1.0 - stand_in->seconds_left() / length, 0.0, 1.0)) : 1.f;
  if (note_) note_->text = watched ? "Close to collect it" : "Skipping now pays nothing";
  if (close_) close_->label = watched ? "Close" : "Skip";
}

void close_stand_in_video() {
  if (ac::StandInAds* stand_in = ac::stand_in_ads()) stand_in->close_now();
}

}  // namespace services
