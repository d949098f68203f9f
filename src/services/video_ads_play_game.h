#pragma once
// The fight screen's rewarded video: at most one loaded video, shown when the result panel's
// video button asks, paying the result's bonus through the match controller when the player
// has earned it. One video per fight screen: after the reward the video is dropped and none
// is loaded again. It sits on the match controller's object.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"
#include "platform/object.h"
#include "services/rewarded_videos.h"
#include "services/stand_in_video.h"

class GameController;

namespace ac {
class Widget;
}

class Video_Ads_2_PlayGame : public ac::Component, public ac::ScreenVideo {
 public:
  static const ac::OpTable<Video_Ads_2_PlayGame> operations;

  std::string adUnitId;  // from content/settings/ads.json
  std::shared_ptr<ac::RewardedAd> rewardedAd;
  GameController* game_Control = nullptr;

  // Finds the match controller on the same object, then loads.
  void Load_Video_Ads_Play_Game();
  void LoadRewardedAd();
  // Shows the held video; without one the offer gives way to the home button.
  void Show_Video_Ads();
  // At the end of the result's experience bar: the offer when a video is ready, else the
  // home button. True when a video is ready.
  bool Check_Ads_Loaded();
  void DestroyAd();

  void load_video() override { Load_Video_Ads_Play_Game(); }
  void show_video() override { Show_Video_Ads(); }
  bool offer_video() override { return Check_Ads_Loaded(); }

  void on_create() override;
  void on_destroy() override;
  void on_frame() override;

 private:
  bool ready() const { return rewardedAd && rewardedAd->can_show(); }
  void no_video();
  std::shared_ptr<ac::AdLoad> pending_;
  std::optional<services::StandInVideoScreen> shown_on_;
};

namespace services {
// The fight screen's parts that belong to the services: the result panel's navigation buttons
// and its rewarded video, on the match controller's object. Returns the video.
ac::ScreenVideo* add_fight_services(ac::GameObject& controller);
}  // namespace services
