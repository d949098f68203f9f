#pragma once
// Rewarded videos: the interface the game asks of an ads service, and the stand-in provider
// that serves it in this build (no network, no account: a short stand-in video that the
// presentation layer may draw while it "plays").
//
// Everything is asynchronous, as with a real service: a load completes, and a shown video
// opens, pays and closes, only when the provider's time moves on (advance(), driven each frame
// by an AdsDriver component or by a test). Nothing calls back from inside load() or show().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace ac {

struct AdError {
  int code = 0;
  std::string domain;
  std::string message;
  // "code 3 (stand-in): No fill." — the text the game writes in its log lines.
  std::string text() const;
};

// What the service said about a loaded video.
struct AdResponse {
  std::string response_id;
  std::string adapter;
  std::string text() const;
};

// A paid event: the estimated earning in millionths of the currency.
struct AdValue {
  int64_t value_micros = 0;
  std::string currency_code;
};

struct AdReward {
  std::string type;
  int amount = 0;
};

// One loaded rewarded video. The events are called on the main thread, from advance().
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // True while the video is loaded, not yet shown and not destroyed.
  virtual bool can_show() const = 0;
  // Plays the video. `on_reward` runs only when the player has earned the reward. Showing a
  // video that cannot be shown fires on_failed (it never pays).
  virtual void show(std::function<void(const AdReward&)> on_reward) = 0;
  // Drops the video; no event of it fires afterwards.
  virtual void destroy() = 0;
  virtual const AdResponse& response() const = 0;

  std::function<void(const AdValue&)> on_paid;
  std::function<void()> on_impression;
  std::function<void()> on_clicked;
  std::function<void()> on_opened;
  std::function<void()> on_closed;
  std::function<void(const AdError&)> on_failed;
};

// A pending load. The completion runs only while the caller keeps this alive: a screen that
// goes away before its video arrives drops the handle and is never called back.
class AdLoad {
 public:
  bool done() const { return done_; }
  // The provider's mark that the answer has been delivered.
  void finish() { done_ = true; }

 private:
  bool done_ = false;
};

// The completion of a load: a video, or null and an error.
using AdLoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

class AdsProvider {
 public:
  virtual ~AdsProvider() = default;
  // Starts the service; `on_done` runs once it is ready (the game ignores it).
  virtual void initialise(std::function<void()> on_done) = 0;
  virtual bool initialised() const = 0;
  // Loads a rewarded video for an ad unit id with a fresh request.
  [[nodiscard]] virtual std::shared_ptr<AdLoad> load(const std::string& ad_unit_id, AdLoadCallback done) = 0;
  // Moves the provider's own clock on by real (unscaled) seconds and delivers what is due.
  virtual void advance(double seconds) = 0;
};

// The built-in provider. Its behaviour is set by tests and by the ads settings file.
class StandInAds : public AdsProvider {
 public:
  struct Settings {
    double load_delay_seconds = 1.0;
    double video_seconds = 5.0;
    // Every load fails with "No fill." while set.
    bool fail_loads = false;
    // The next n loads fail, then loads work again.
    int fail_next_loads = 0;
    // Showing fails (full-screen content failed) while set.
    bool fail_show = false;
    // The player watches to the end (reward paid) unless set; closes early otherwise.
    bool close_early = false;
    // Once watched to the end the video waits this long for the player's close (which pays),
    // then closes by itself, paying too; 0 closes it at the end at once.
    double end_card_seconds = 0;
    int64_t paid_value_micros = 1500;
    std::string currency_code = "USD";
    AdReward reward{"Reward", 1};
  };

  StandInAds() = default;
  explicit StandInAds(Settings s) : settings_(std::move(s)) {}
  ~StandInAds() override;

  void initialise(std::function<void()> on_done) override;
  bool initialised() const override { return initialised_; }
  std::shared_ptr<AdLoad> load(const std::string& ad_unit_id, AdLoadCallback done) override;
  void advance(double seconds) override;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  double now() const { return now_; }
  int initialise_count() const { return initialise_count_; }
  int load_count() const { return load_count_; }
  const std::vector<std::string>& requested_units() const { return requested_units_; }

  // The stand-in video screen: whether one is on screen, what is left of it, and whether it has
  // been watched to the end (its end card waits for the close).
  bool showing() const;
  // Whether the video on screen is `ad` (a screen shows only its own).
  bool showing(const RewardedAd* ad) const;
  double seconds_left() const;
  bool watched() const { return showing() && now_ >= show_ends_; }
  // The player taps the video (clicked), or closes it: before the end a skip that pays nothing,
  // after it the close that pays the reward.
  void click();
  void close_now();

  class Ad;

 private:
  struct PendingLoad {
    double due = 0;
    uint64_t seq = 0;
    std::weak_ptr<AdLoad> handle;
    std::string unit;
    AdLoadCallback done;
    std::optional<AdError> error;  // decided when asked, delivered when due
  };
  // An event of a video, fired on the next advance while the video is alive.
  struct Event {
    std::weak_ptr<Ad> ad;
    std::function<void(Ad&)> fire;
  };
  void finish_show(bool rewarded);

  Settings settings_;
  double now_ = 0;
  bool initialised_ = false;
  int initialise_count_ = 0;
  int load_count_ = 0;
  std::vector<std::string> requested_units_;
  uint64_t next_seq_ = 1;
  int served_ = 0;
  std::vector<PendingLoad> pending_;
  std::vector<Event> events_;
  std::vector<std::weak_ptr<Ad>> issued_;
  std::vector<std::function<void()>> init_callbacks_;
  std::weak_ptr<Ad> showing_;
  double show_ends_ = 0;
  std::function<void(const AdReward&)> on_reward_;
};

// The process-wide provider: a StandInAds until another is installed.
AdsProvider& ads();
void install_ads(std::unique_ptr<AdsProvider> provider);
// The stand-in, when it is the installed provider (tests and the presentation layer); else null.
StandInAds* stand_in_ads();


// A screen's rewarded video as the screen's own controller asks for it: the service component
// that implements it loads one video, shows it, and tells the controller what happened. A
// screen knows its video only through this.
class ScreenVideo {
 public:
  virtual ~ScreenVideo() = default;
  // Starts loading the screen's one video.
  virtual void load_video() = 0;
  // Shows the video held; without one the offer gives way.
  virtual void show_video() = 0;
  // Puts up the offer when a video is ready, or takes it down; true when one is ready.
  virtual bool offer_video() = 0;
  // Where the stand-in provider's video is drawn while it is on screen (the video class
  // builds it over the rest of the screen).
  GameObject* stand_in_screen = nullptr;
};

// Drives the process-wide provider from the frame loop, in real time (videos load and play
// while the game is paused). Screens that use videos add one to an object of theirs.
class AdsDriver : public Component {
 public:
  void on_frame() override;
};

// The ads settings: the ad unit ids of the two places that show rewarded videos and the
// stand-in's behaviour. Read from content/settings/ads.json; a bad field names the file.
struct AdsSettings {
  std::string menu_ad_unit_id;
  std::string play_game_ad_unit_id;
  StandInAds::Settings stand_in;
};
AdsSettings load_ads_settings(const std::string& relative_path = "settings/ads.json");

}  // namespace ac
