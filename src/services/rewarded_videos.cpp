/*
 * Loads the ads settings once and hands out rewarded videos that already log their own events. A
 * loaded video gets its handlers first and is passed to `keep` last, so the caller receives it
 * fully wired and may add handlers of its own.
 */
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

std::shared_ptr<ac::AdLoad> load_rewarded_video(const std::string& unit,
                                                std::function<void(std::shared_ptr<ac::RewardedAd>)> keep,
                                                std::function<void()> reload) {
  ac::log().info("Loading the rewarded ad.");
  return ac::ads().load(unit, [keep = std::move(keep), reload = std::move(reload)](
                                  std::shared_ptr<ac::RewardedAd> ad, const ac::AdError* error) {
    // A failed load ends here: neither `keep` nor `reload` runs, so no new attempt follows by
    // itself.
    if (!ad || error) {
      ac::log().error("Rewarded ad failed to load an ad with error : {}", error ? error->text() : "no video");
      return;
    }
    ac::log().info("Rewarded ad loaded with response : {}", ad->response().text());
    ad->on_paid = [](const ac::AdValue& v) { ac::log().info("Rewarded ad paid {} {}.", v.value_micros, v.currency_code); };
    ad->on_impression = [] { ac::log().info("Rewarded ad recorded an impression."); };
    ad->on_clicked = [] { ac::log().info("Rewarded ad was clicked."); };
    ad->on_opened = [] { ac::log().info("Rewarded ad full screen content opened."); };
    // The handler holds its own copy of `reload`, so it does not depend on this completion still
    // existing when the show fails.
    ad->on_failed = [reload](const ac::AdError&) {
      reload();
      ac::log().info("Load video ads to fail");
    };
    keep(std::move(ad));
  });
}

}  // namespace services
