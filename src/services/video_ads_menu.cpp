/*
 * Runs the menu's rewarded video from request to reward. A request drops the held video and starts
 * a load, whose handle stays in pending_ until the video arrives in rewardedAd. A close or a
 * failed show asks for the next one. The reward goes by operation name to the object tagged
 * Menu_Controller, so this code needs no shop type.
 */
#include "services/video_ads_menu.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "services/rewarded_videos.h"

const ac::OpTable<Video_Ads_1_Menu> Video_Ads_1_Menu::operations{
    "Video_Ads_1_Menu",
    {
        {"Load_Video_Ads_Menu", ac::member<&Video_Ads_1_Menu::Load_Video_Ads_Menu>},
        {"Request_Reward_Video_Ads", ac::member<&Video_Ads_1_Menu::Request_Reward_Video_Ads>},
        {"Show_Video_Ads", ac::member<&Video_Ads_1_Menu::Show_Video_Ads>},
        {"DestroyAd", ac::member<&Video_Ads_1_Menu::DestroyAd>},
        {services::kCloseStandInVideo, [](Video_Ads_1_Menu& v, const ac::OpArg&) {
           services::close_stand_in_video();
           v.on_frame();  // the panel goes with the video, not a frame later
         }},
    }};

void Video_Ads_1_Menu::on_create() {
  register_ops(operations);
  // An id set before creation is kept; the settings file only fills an empty one.
  if (adUnitId.empty()) adUnitId = services::menu_ad_unit_id();
  // The flag is static, so a menu created again in the same process does not initialise the
  // service twice.
  if (load_SDK_Ads <= 0) {
    ac::ads().initialise([] {});
    load_SDK_Ads = 100;
    ac::log().info("Load SDK Ads");
  }
  shown_on_.emplace(stand_in_screen);
}

void Video_Ads_1_Menu::on_destroy() {
  // The menu is going: no event of its video may reach it afterwards.
  pending_.reset();
  DestroyAd();
}

void Video_Ads_1_Menu::Load_Video_Ads_Menu() { Request_Reward_Video_Ads(); }

void Video_Ads_1_Menu::Request_Reward_Video_Ads() {
  // Dropping the held video first keeps to one video at a time, and leaves ready() false until the
  // new load succeeds.
  DestroyAd();
  pending_ = services::load_rewarded_video(
      adUnitId,
      [this](std::shared_ptr<ac::RewardedAd> ad) {
        pending_.reset();
        rewardedAd = std::move(ad);
        // After each close the next video is asked for.
        rewardedAd->on_closed = [this] { Request_Reward_Video_Ads(); };
      },
      [this] { Request_Reward_Video_Ads(); });
}

void Video_Ads_1_Menu::Show_Video_Ads() {
  if (!ready()) return;  // no video yet: the button does nothing and pays nothing
  rewardedAd->show([this](const ac::AdReward&) { reward(); });
}

void Video_Ads_1_Menu::reward() {
  shop_object = engine().find_with_tag("Menu_Controller");
  // The operation is checked first so that a reward with no taker is logged.
  if (!shop_object || !shop_object->has_op("Add_Reward_Watch_Video")) {
    ac::log().error("a menu video paid, but no shop on the menu's controller takes the reward");
    return;
  }
  shop_object->call("Add_Reward_Watch_Video");
}

void Video_Ads_1_Menu::DestroyAd() {
  // The pointer is shared, so releasing it alone might not end the video; it is destroyed
  // explicitly first.
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd.reset();
}

void Video_Ads_1_Menu::on_frame() {
  if (shown_on_) shown_on_->update(rewardedAd.get());
}
