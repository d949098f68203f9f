#pragma once
// What the menu's and the fight screen's rewarded videos share: the ads settings file and the
// log lines of a video's events.
#include <functional>
#include <memory>
#include <string>

namespace ac {
class AdLoad;
class RewardedAd;
}

namespace services {

// Gives the installed stand-in provider the behaviour the ads settings file asks for.
void apply_ads_settings();
// The ad unit ids of the menu and of the fight screen, from the settings file (read once).
const std::string& menu_ad_unit_id();
const std::string& play_game_ad_unit_id();
// Loads a rewarded video for `unit` with the log lines of a load. On success `keep` gets the
// video, whose paid, impression, clicked and opened events log themselves and whose failed
// show calls `reload`; a failed load logs its error and keeps nothing. The completion comes
// only while the returned handle is held.
[[nodiscard]] std::shared_ptr<ac::AdLoad> load_rewarded_video(const std::string& unit,
                                                            std::function<void(std::shared_ptr<ac::RewardedAd>)> keep,
                                                            std::function<void()> reload);

}  // namespace services
