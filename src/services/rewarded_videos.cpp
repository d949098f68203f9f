#include "services/rewarded_videos.h"

#include "platform/ads.h"
#include "platform/log.h"

namespace services {

namespace {
const ac::AdsSettings& settings() {
  static const ac::AdsSettings s = ac::load_ads_settings();
  return s;
}
}  // namespace

void apply_ads_settings() {
  if (ac::StandInAds* stand_in = ac::stand_in_ads()) stand_in->settings() = settings().stand_in;
}

const std::string& menu_ad_unit_id() { return settings().menu_ad_unit_id; }
const std::string& play_game_ad_unit_id() { return settings().play_game_ad_unit_id; }

void log_video_events(ac::RewardedAd& ad) {
  ad.on_paid = [](const ac::AdValue& v) { ac::log().info("Rewarded ad paid {} {}.", v.value_micros, v.currency_code); };
  ad.on_impression = [] { ac::log().info("Rewarded ad recorded an impression."); };
  ad.on_clicked = [] { ac::log().info("Rewarded ad was clicked."); };
  ad.on_opened = [] { ac::log().info("Rewarded ad full screen content opened."); };
}

}  // namespace services
