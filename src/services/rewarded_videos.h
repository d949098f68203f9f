#pragma once
// What the menu's and the fight screen's rewarded videos share: the ads settings file and the
// log lines of a video's events.
#include <string>

namespace ac {
class RewardedAd;
}

namespace services {

// Gives the installed stand-in provider the behaviour the ads settings file asks for.
void apply_ads_settings();
// The ad unit ids of the menu and of the fight screen, from the settings file (read once).
const std::string& menu_ad_unit_id();
const std::string& play_game_ad_unit_id();
// Logs a loaded video's paid, impression, clicked and opened events.
void log_video_events(ac::RewardedAd& ad);

}  // namespace services
