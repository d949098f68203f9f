/*
 * Provides rewarded videos from a simulated service that runs on its own clock. load(), show() and
 * click() put work in queues, and advance() moves the clock, delivers that work and ends a video
 * whose time is up. close_now() is the exception, ending the video on screen at once. The provider
 * holds videos and load handles only weakly, so a screen cancels by letting go of them. The rest
 * keeps the process-wide provider, advances it once per frame and reads the settings.
 */
#include "platform/ads.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "platform/content.h"
#include "platform/engine.h"

namespace ac {

std::string AdError::text() const {
  return "code " + std::to_string(code) + " (" + domain + "): " + message;
}

std::string AdResponse::text() const { return "{response_id: " + response_id + ", adapter: " + adapter + "}"; }

// Must be owned by a shared_ptr, since show() calls shared_from_this(). `owner_` is a plain
// pointer that the provider's destructor clears, because a screen may keep a video longer than the
// provider lives.
class StandInAds::Ad : public RewardedAd, public std::enable_shared_from_this<StandInAds::Ad> {
 public:
  Ad(StandInAds* owner, AdResponse response) : owner_(owner), response_(std::move(response)) {}

  bool can_show() const override { return owner_ && !shown_ && !destroyed_; }
  void show(std::function<void(const AdReward&)> on_reward) override;
  void destroy() override;
  const AdResponse& response() const override { return response_; }

  bool live() const { return !destroyed_; }

 private:
  friend class StandInAds;
  StandInAds* owner_;
  AdResponse response_;
  bool shown_ = false;
  bool destroyed_ = false;
};

namespace {

const char* kDomain = "stand-in";

// A function-local static is built on first use, so the slot works whatever order other files'
// statics are initialised in.
std::unique_ptr<AdsProvider>& provider_slot() {
  static std::unique_ptr<AdsProvider> p;
  return p;
}

}  // namespace

void StandInAds::Ad::show(std::function<void(const AdReward&)> on_reward) {
  if (!owner_) return;  // the provider that made it is gone
  StandInAds& p = *owner_;
  // Keeps this video alive for the whole call, including while finish_show() runs another video's
  // callbacks. The queued events hold it only weakly.
  auto self = shared_from_this();
  auto queue = [&](std::function<void(Ad&)> f) { p.events_.push_back({self, std::move(f)}); };
  if (!can_show()) {
    queue([](Ad& ad) {
      if (ad.on_failed) ad.on_failed({1, kDomain, "The video was already shown or is not ready."});
    });
    return;
  }
  // One video is on screen at a time: a show asked while another is up (a second screen of a
  // test, never a player's tap through the video) takes its place, and that one closes unpaid.
  if (p.showing()) p.finish_show(false);
  // Set before the failure test, so a show that fails also uses the video up and a second try
  // reports code 1.
  shown_ = true;
  if (p.settings_.fail_show) {
    queue([](Ad& ad) {
      if (ad.on_failed) ad.on_failed({0, kDomain, "The video could not be played."});
    });
    return;
  }
  p.showing_ = self;
  p.show_ends_ = p.now_ + std::max(0.0, p.settings_.video_seconds);
  p.on_reward_ = std::move(on_reward);
  // The paid value is copied now, so later settings changes do not alter it; the reward is read
  // from the settings only when the video ends.
  const AdValue value{p.settings_.paid_value_micros, p.settings_.currency_code};
  queue([](Ad& ad) {
    if (ad.on_opened) ad.on_opened();
  });
  queue([](Ad& ad) {
    if (ad.on_impression) ad.on_impression();
  });
  queue([value](Ad& ad) {
    if (ad.on_paid) ad.on_paid(value);
  });
}

// Events already queued stay in the list, and advance() skips them because live() is now false.
// The screen and the reward callback are cleared only if this video is the one showing.
void StandInAds::Ad::destroy() {
  destroyed_ = true;
  if (owner_) {
    auto showing = owner_->showing_.lock();
    if (showing.get() == this) {
      owner_->showing_.reset();
      owner_->on_reward_ = nullptr;
    }
  }
}

StandInAds::~StandInAds() {
  for (auto& w : issued_)
    if (auto ad = w.lock()) ad->owner_ = nullptr;
}

// initialised() is true straight away, but `on_done` waits for the next advance().
void StandInAds::initialise(std::function<void()> on_done) {
  ++initialise_count_;
  initialised_ = true;
  if (on_done) init_callbacks_.push_back(std::move(on_done));
}

// Success or failure is settled here, so changing the failure settings later does not affect a
// load already waiting. The caller gets the only strong reference to the handle, and dropping it
// cancels the load.
std::shared_ptr<AdLoad> StandInAds::load(const std::string& ad_unit_id, AdLoadCallback done) {
  ++load_count_;
  requested_units_.push_back(ad_unit_id);
  auto handle = std::make_shared<AdLoad>();
  PendingLoad p;
  p.due = now_ + std::max(0.0, settings_.load_delay_seconds);
  p.seq = next_seq_++;
  p.handle = handle;
  p.unit = ad_unit_id;
  p.done = std::move(done);
  // Tested first so that an empty id does not use up one of the `fail_next_loads`. That count does
  // go down while `fail_loads` is set.
  if (ad_unit_id.empty()) {
    p.error = AdError{1, kDomain, "Invalid request: the ad unit id is empty."};
  } else if (settings_.fail_loads || settings_.fail_next_loads > 0) {
    if (settings_.fail_next_loads > 0) --settings_.fail_next_loads;
    p.error = AdError{3, kDomain, "No fill."};
  }
  pending_.push_back(std::move(p));
  return handle;
}

// Also turns false when the last owner of the video lets go of it, without a close event.
bool StandInAds::showing() const { return !showing_.expired(); }

bool StandInAds::showing(const RewardedAd* ad) const {
  auto on_screen = showing_.lock();
  // Without the null test, asking about null would answer true whenever nothing is on screen.
  return ad && on_screen.get() == ad;
}

double StandInAds::seconds_left() const { return showing() ? std::max(0.0, show_ends_ - now_) : 0.0; }

void StandInAds::click() {
  if (auto ad = showing_.lock())
    events_.push_back({ad, [](Ad& a) {
                                 if (a.on_clicked) a.on_clicked();
                               }});
}

void StandInAds::close_now() {
  if (showing()) finish_show(watched() && !settings_.close_early);
}

// The show's state is cleared before any callback runs, so a callback may start another video
// without having it wiped here. The reward comes before the close, and live() is asked again
// because the reward callback may destroy the video.
void StandInAds::finish_show(bool rewarded) {
  auto ad = showing_.lock();
  auto on_reward = std::move(on_reward_);
  on_reward_ = nullptr;
  showing_.reset();
  if (!ad || !ad->live()) return;
  if (rewarded && on_reward) on_reward(settings_.reward);
  if (ad->live() && ad->on_closed) ad->on_closed();
}

// A zero, negative or non-finite step leaves the clock alone but still delivers what is queued.
// With a 5 second video shown at 2 and a 10 second end card, the video closes itself at 17 and
// pays; with close_early it closes at 7 unpaid.
void StandInAds::advance(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) now_ += seconds;

  for (auto& f : std::exchange(init_callbacks_, {})) f();

  // Events queued before this advance; those queued by the callbacks wait for the next one.
  for (auto& e : std::exchange(events_, {})) {
    auto ad = e.ad.lock();
    if (ad && ad->live()) e.fire(*ad);
  }

  // Due loads are moved out first because a completion may call load() and change `pending_`. A
  // load asked for there waits for the next advance(), even with no delay.
  std::vector<PendingLoad> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // A long step can make several loads due together; they are answered by due time, and in the
  // order asked when the times are equal.
  std::sort(due.begin(), due.end(),
            [](const PendingLoad& a, const PendingLoad& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (auto& p : due) {
    // Looked up at each load's own turn, so an earlier completion in this batch can still cancel a
    // later one.
    auto handle = p.handle.lock();
    if (!handle) continue;  // nobody waits for it any more
    handle->finish();
    if (!p.done) continue;
    if (p.error) {
      p.done(nullptr, &*p.error);
      continue;
    }
    ++served_;
    auto ad = std::make_shared<Ad>(this, AdResponse{"stand-in-" + std::to_string(served_), "StandInAds"});
    // Forgets videos that no longer exist, which keeps the list from growing with each one served.
    issued_.erase(std::remove_if(issued_.begin(), issued_.end(), [](auto& w) { return w.expired(); }),
                  issued_.end());
    issued_.push_back(ad);
    p.done(ad, nullptr);
  }

  // The end card waits for the close; a player who closes early (close_early) never reaches it.
  if (showing() && now_ >= show_ends_ && (settings_.close_early || now_ >= show_ends_ + settings_.end_card_seconds))
    finish_show(!settings_.close_early);
}

AdsProvider& ads() {
  auto& p = provider_slot();
  if (!p) p = std::make_unique<StandInAds>();
  return *p;
}

void install_ads(std::unique_ptr<AdsProvider> provider) { provider_slot() = std::move(provider); }

StandInAds* stand_in_ads() { return dynamic_cast<StandInAds*>(&ads()); }

void AdsDriver::on_frame() {
  // Several drivers on one screen still move the provider's time once per frame.
  static const Engine* last_engine = nullptr;
  static uint64_t last_frame = ~uint64_t{0};
  Engine& e = engine();
  // The engine is compared as well as the frame number, because another engine can reach the same
  // count.
  if (&e == last_engine && e.frame_count() == last_frame) return;
  last_engine = &e;
  last_frame = e.frame_count();
  ads().advance(e.unscaled_delta_time());
}

// Both ad unit ids are required and must not be empty. "stand_in" is optional, and a key left out
// of it keeps the default from StandInAds::Settings.
AdsSettings load_ads_settings(const std::string& relative_path) {
  const nlohmann::json j = load_json(relative_path);
  const std::string file = (content_dir() / relative_path).string();
  AdsSettings s;
  auto unit = [&](const char* key) {
    auto id = field<std::string>(j, key, file);
    if (id.empty()) throw field_error(file, key, "is empty");
    return id;
  };
  s.menu_ad_unit_id = unit("menu_ad_unit_id");
  s.play_game_ad_unit_id = unit("play_game_ad_unit_id");
  if (j.contains("stand_in")) {
    const auto& st = j.at("stand_in");
    if (!st.is_object()) throw ContentError(file + ": field 'stand_in' has the wrong type");
    auto seconds = [&](const char* key, double fallback) {
      double v = field_or<double>(st, key, fallback, file, "stand_in");
      // The isfinite() test is needed for NaN, which would pass both range comparisons.
      if (!std::isfinite(v) || v < 0 || v > 3600)
        throw ContentError(file + ": field 'stand_in." + key + "' must be between 0 and 3600 seconds");
      return v;
    };
    s.stand_in.load_delay_seconds = seconds("load_delay_seconds", s.stand_in.load_delay_seconds);
    s.stand_in.video_seconds = seconds("video_seconds", s.stand_in.video_seconds);
    s.stand_in.end_card_seconds = seconds("end_card_seconds", s.stand_in.end_card_seconds);
    s.stand_in.fail_loads = field_or<bool>(st, "fail_loads", s.stand_in.fail_loads, file, "stand_in");
    s.stand_in.fail_show = field_or<bool>(st, "fail_show", s.stand_in.fail_show, file, "stand_in");
  }
  return s;
}

}  // namespace ac
