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
        {services::kCloseStandInVideo, [](Video_Ads_1_Menu&, const ac::OpArg&) { services::close_stand_in_video(); }},
    }};

void Video_Ads_1_Menu::on_create() {
  register_ops(operations);
  if (adUnitId.empty()) adUnitId = services::menu_ad_unit_id();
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
  DestroyAd();
  ac::log().info("Loading the rewarded ad.");
  pending_ = ac::ads().load(adUnitId, [this](std::shared_ptr<ac::RewardedAd> ad, const ac::AdError* error) {
    pending_.reset();
    if (!ad || error) {
      ac::log().error("Rewarded ad failed to load an ad with error : {}", error ? error->text() : "no video");
      return;
    }
    ac::log().info("Rewarded ad loaded with response : {}", ad->response().text());
    rewardedAd = ad;
    services::log_video_events(*ad);
    ad->on_closed = [this] { Request_Reward_Video_Ads(); };
    ad->on_failed = [this](const ac::AdError&) {
      Request_Reward_Video_Ads();
      ac::log().info("Load video ads to fail");
    };
  });
}

void Video_Ads_1_Menu::Show_Video_Ads() {
  if (!ready()) return;  // no video yet: the button does nothing and pays nothing
  rewardedAd->show([this](const ac::AdReward&) { reward(); });
}

void Video_Ads_1_Menu::reward() {
  shop_object = engine().find_with_tag("Menu_Controller");
  if (!shop_object || !shop_object->has_op("Add_Reward_Watch_Video")) {
    ac::log().error("a menu video paid, but no shop on the menu's controller takes the reward");
    return;
  }
  shop_object->call("Add_Reward_Watch_Video");
}

void Video_Ads_1_Menu::DestroyAd() {
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd.reset();
}

void Video_Ads_1_Menu::on_frame() {
  if (shown_on_) shown_on_->update(rewardedAd.get());
}
