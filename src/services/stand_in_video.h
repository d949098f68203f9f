#pragma once
// The built-in provider's video as a screen shows it: a panel over everything while a video is
// on screen, with the seconds left and a bar, and one control that skips (paying nothing) until
// the end and then closes, which pays. The menu and the fight screen show the same one.
#include <string>

namespace ac {
class Engine;
class GameObject;
class RewardedAd;
class Widget;
}  // namespace ac

namespace services {

// The operation of the video's skip/close control, answered by both screens' video classes.
inline constexpr const char* kCloseStandInVideo = "Close_Stand_In_Video";

class StandInVideoScreen {
 public:
  // Builds the video's panel (content/screens/stand_in_video.json) over everything built so
  // far, its control running on `controller`; returns the panel.
  static ac::GameObject* build(ac::Engine& e, ac::GameObject& controller);

  // `panel` holds the pieces by name: Video_Stand_In_Time, Video_Stand_In_Bar,
  // Video_Stand_In_Note and the control Video_Stand_In_Close. Null shows nothing.
  explicit StandInVideoScreen(ac::GameObject* panel = nullptr);
  // Shows the panel while the stand-in provider has `video` on screen, and what is left of it.
  void update(const ac::RewardedAd* video) const;

 private:
  ac::GameObject* panel_ = nullptr;
  ac::Widget* time_ = nullptr;
  ac::Widget* bar_ = nullptr;
  ac::Widget* note_ = nullptr;
  ac::Widget* close_ = nullptr;
};

// The player's skip or close: before the end the video goes and pays nothing; after the end it
// pays the reward as it goes.
void close_stand_in_video();

}  // namespace services
