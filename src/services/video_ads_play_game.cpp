/*
 * Offers a rewarded video during a fight and tells the GameController how it went. Loading fills
 * rewardedAd through pending_; checking or showing without a ready video takes the same way out,
 * no_video(). An earned reward is reported to the fight and the video is destroyed shortly after.
 * Unlike the menu's video, closing does not load another; only a failed show does.
 */
#include "services/video_ads_play_game.h"

#include "fight/game_controller.h"
#include "services/stand_in_video.h"
#include "services/ui_button.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"


namespace services {

// Adds the navigation buttons and the video to the fight's controller, and returns the video
// through its ScreenVideo interface.
ac::ScreenVideo* add_fight_services(ac::GameObject& controller) {
  controller.add<UIButton>();
  return &controller.add<Video_Ads_2_PlayGame>();
}

}  // namespace services

// Check_Ads_Loaded goes through a lambda that drops its bool, since the outcome also reaches the
// fight as a GameController call. DestroyAd must stay listed because the reward schedules it by
// name.
const ac::OpTable<Video_Ads_2_PlayGame> Video_Ads_2_PlayGame::operations{
    "Video_Ads_2_PlayGame",
    {
        {"Load_Video_Ads_Play_Game", ac::member<&Video_Ads_2_PlayGame::Load_Video_Ads_Play_Game>},
        {"LoadRewardedAd", ac::member<&Video_Ads_2_PlayGame::LoadRewardedAd>},
        {"Show_Video_Ads", ac::member<&Video_Ads_2_PlayGame::Show_Video_Ads>},
        {"Check_Ads_Loaded", [](Video_Ads_2_PlayGame& v, const ac::OpArg&) { v.Check_Ads_Loaded(); }},
        {"DestroyAd", ac::member<&Video_Ads_2_PlayGame::DestroyAd>},
        {services::kCloseStandInVideo, [](Video_Ads_2_PlayGame& v, const ac::OpArg&) {
           services::close_stand_in_video();
           v.on_frame();  // the panel goes with the video, not a frame later
         }},
    }};

void Video_Ads_2_PlayGame::on_create() {
  register_ops(operations);
  // The panel is built before any video is asked for, with this object answering its close
  // control.
  stand_in_screen = services::StandInVideoScreen::build(engine(), object());
  if (adUnitId.empty()) adUnitId = services::play_game_ad_unit_id();
}

void Video_Ads_2_PlayGame::on_destroy() {
  // The screen is going: no event of its video may reach it afterwards.
  pending_.reset();
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd.reset();
}

void Video_Ads_2_PlayGame::Load_Video_Ads_Play_Game() {
  // The controller is looked up here and not in on_create; until it is found, the reward and
  // no_video() have nobody to tell.
  game_Control = object().get<GameController>();
  LoadRewardedAd();
}

void Video_Ads_2_PlayGame::LoadRewardedAd() {
  DestroyAd();
  pending_ = services::load_rewarded_video(
      adUnitId,
      [this](std::shared_ptr<ac::RewardedAd> ad) {
        pending_.reset();
        rewardedAd = std::move(ad);
      },
      [this] { LoadRewardedAd(); });
}

// With no video to show, the fight goes on as if the player had declined the offer.
void Video_Ads_2_PlayGame::no_video() {
  if (game_Control) game_Control->No_Thanks();
  ac::log().info("Cant show Video ads on play game");
}

void Video_Ads_2_PlayGame::Show_Video_Ads() {
  if (!ready()) {
    no_video();
    return;
  }
  rewardedAd->show([this](const ac::AdReward&) {
    // The fight hears of the reward first. The video is destroyed by a delayed call 0.5 later, not
    // inside its own reward callback.
    if (game_Control) game_Control->DaXemXong_Video_Ads_Done();
    engine().invoke(object(), "DestroyAd", 0.5f);
  });
}

// More than a query: each outcome is also reported to the fight, so every call has an effect
// there. The controller is looked up if the load has not already done so.
bool Video_Ads_2_PlayGame::Check_Ads_Loaded() {
  if (!game_Control) game_Control = object().get<GameController>();
  if (!ready()) {
    no_video();
    return false;
  }
  if (game_Control) game_Control->DaLoadXong_X_Time_Video_Ads();
  return true;
}

void Video_Ads_2_PlayGame::DestroyAd() {
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd.reset();
}

void Video_Ads_2_PlayGame::on_frame() {
  if (!stand_in_screen) return;
  // Created on first use and then kept, so the panel's pieces are looked up once and not on every
  // frame.
  if (!shown_on_) shown_on_.emplace(stand_in_screen);
  shown_on_->update(rewardedAd.get());
}
