#pragma once
// The menu's rewarded video: at most one loaded video, shown when the shop's video buttons or
// the menu's video button ask, paying through the shop's Add_Reward_Watch_Video (which pays by
// the purpose the button that asked left) when the player has earned it. After each close it
// loads the next one. It sits on the menu's controller object and starts the ads service once
// per process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/carry_over.h"
#include "platform/ads.h"
#include "platform/object.h"
#include "services/stand_in_video.h"

class Video_Ads_1_Menu : public ac::Component {
 public:
  static const ac::OpTable<Video_Ads_1_Menu> operations;

  std::string adUnitId;  // from content/settings/ads.json
  std::shared_ptr<ac::RewardedAd> rewardedAd;
  // 100 once the ads service has been started in this process; 0 before.
  static inline int32_t load_SDK_Ads = 0;
  CARRY_OVER(load_SDK_Ads);
  // The menu's controller, found when a reward is earned.
  ac::GameObject* shop_object = nullptr;
  // The stand-in provider's video panel (content/screens/stand_in_video.json).
  ac::GameObject* stand_in_screen = nullptr;

  // The menu's scheduled load (1 s after it starts): Request_Reward_Video_Ads.
  void Load_Video_Ads_Menu();
  void Request_Reward_Video_Ads();
  // Shows the held video; without one nothing happens.
  void Show_Video_Ads();
  void DestroyAd();

  void on_create() override;
  void on_destroy() override;
  void on_frame() override;

 private:
  bool ready() const { return rewardedAd && rewardedAd->can_show(); }
  void reward();
  std::shared_ptr<ac::AdLoad> pending_;
  std::optional<services::StandInVideoScreen> shown_on_;
};
