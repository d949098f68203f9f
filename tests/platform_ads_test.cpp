#include "platform/ads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content.h"
#include "platform/engine.h"

namespace {

using ac::AdError;
using ac::AdReward;
using ac::RewardedAd;
using ac::StandInAds;

// Loads one video from `p` and returns it (asserting that it came).
std::shared_ptr<RewardedAd> load_one(StandInAds& p, const std::string& unit = "unit/a") {
  std::shared_ptr<RewardedAd> got;
  // The named handle stays alive through the advance below; a discarded one would cancel the load
  // and leave got empty.
  auto handle = p.load(unit, [&](std::shared_ptr<RewardedAd> ad, const AdError*) { got = std::move(ad); });
  p.advance(p.settings().load_delay_seconds);
  EXPECT_TRUE(got) << "no video after the load delay";
  return got;
}

// Records every event of a video as one word each.
struct Recorder {
  std::vector<std::string> seen;
  // The callbacks keep a pointer to this recorder, so it must stay where it is for as long as the
  // clock can still move the video.
  void attach(RewardedAd& ad) {
    ad.on_opened = [this] { seen.push_back("opened"); };
    ad.on_impression = [this] { seen.push_back("impression"); };
    ad.on_paid = [this](const ac::AdValue& v) {
      // value_micros counts millionths of the currency, so the "paid 1500 USD" expected below is
      // 0.0015 USD. It is income from the ad, separate from the player's reward.
      seen.push_back("paid " + std::to_string(v.value_micros) + " " + v.currency_code);
    };
    ad.on_clicked = [this] { seen.push_back("clicked"); };
    ad.on_closed = [this] { seen.push_back("closed"); };
    ad.on_failed = [this](const AdError& e) { seen.push_back("failed " + std::to_string(e.code)); };
  }
  // The reward arrives through the callback given to show(), not through one of the ad's event
  // fields. Writing it into the same list lets a test check its place among the events.
  std::function<void(const AdReward&)> reward() {
    return [this](const AdReward& r) { seen.push_back("reward " + std::to_string(r.amount)); };
  }
};

TEST(Ads, LoadCompletesAfterItsDelayAndNeverInsideTheCall) {
  StandInAds p;
  p.settings().load_delay_seconds = 1.0;
  int calls = 0;
  std::shared_ptr<RewardedAd> got;
  auto handle = p.load("unit/menu", [&](std::shared_ptr<RewardedAd> ad, const AdError* err) {
    ++calls;
    EXPECT_EQ(err, nullptr);
    got = std::move(ad);
  });
  EXPECT_EQ(calls, 0);
  p.advance(0.6);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle->done());
  p.advance(0.4);
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(handle->done());
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->can_show());
  EXPECT_EQ(got->response().text(), "{response_id: stand-in-1, adapter: StandInAds}");
  p.advance(5);
  EXPECT_EQ(calls, 1) << "a load completes once";
  EXPECT_EQ(p.requested_units(), std::vector<std::string>{"unit/menu"});

  // A zero delay still waits for the next advance.
  p.settings().load_delay_seconds = 0;
  bool second = false;
  auto h2 = p.load("unit/menu", [&](std::shared_ptr<RewardedAd>, const AdError*) { second = true; });
  EXPECT_FALSE(second);
  p.advance(0);
  EXPECT_TRUE(second);
}

TEST(Ads, ShowOpensPaysAndRewardsOnlyAtTheEndOfTheVideo) {
  StandInAds p;
  p.settings().video_seconds = 5;
  auto ad = load_one(p);
  Recorder r;
  r.attach(*ad);
  ad->show(r.reward());
  EXPECT_TRUE(r.seen.empty()) << "nothing fires inside show()";
  EXPECT_FALSE(ad->can_show());
  EXPECT_TRUE(p.showing());
  p.advance(1);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"}));
  EXPECT_DOUBLE_EQ(p.seconds_left(), 4);
  p.click();
  // One second has played and 3.9 more make 4.9 of 5, so the last event is still the click. The
  // next 0.1 ends the video, with the reward ahead of the close.
  p.advance(3.9);
  EXPECT_EQ(r.seen.back(), "clicked");
  p.advance(0.1);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "clicked", "reward 1",
                                              "closed"}));
  EXPECT_FALSE(p.showing());

  // A video plays once: showing it again fails and pays nothing.
  r.seen.clear();
  ad->show(r.reward());
  p.advance(10);
  EXPECT_EQ(r.seen, std::vector<std::string>{"failed 1"});
}

TEST(Ads, FailuresAreReportedAndNeverPay) {
  StandInAds p;
  p.settings().load_delay_seconds = 0.5;

  struct Outcome {
    bool ad = false;
    std::string error;
  };
  auto try_load = [&](const std::string& unit) {
    auto out = std::make_shared<Outcome>();
    auto h = p.load(unit, [out](std::shared_ptr<RewardedAd> ad, const AdError* e) {
      out->ad = ad != nullptr;
      if (e) out->error = e->text();
    });
    p.advance(0.5);
    return *out;
  };

  // fail_next_loads is a count that is used up, so the second load succeeds; fail_loads further
  // down holds until it is switched off.
  p.settings().fail_next_loads = 1;
  Outcome first = try_load("unit/a");
  EXPECT_FALSE(first.ad);
  EXPECT_EQ(first.error, "code 3 (stand-in): No fill.");
  EXPECT_TRUE(try_load("unit/a").ad) << "only the next load was to fail";

  p.settings().fail_loads = true;
  EXPECT_FALSE(try_load("unit/a").ad);
  EXPECT_FALSE(try_load("unit/a").ad);
  p.settings().fail_loads = false;

  Outcome empty = try_load("");
  EXPECT_FALSE(empty.ad);
  EXPECT_EQ(empty.error, "code 1 (stand-in): Invalid request: the ad unit id is empty.");

  // A show that fails reports it and neither opens nor pays.
  auto ad = load_one(p);
  p.settings().fail_show = true;
  Recorder r;
  r.attach(*ad);
  ad->show(r.reward());
  p.advance(60);
  EXPECT_EQ(r.seen, std::vector<std::string>{"failed 0"});
  EXPECT_FALSE(p.showing());
}

TEST(Ads, ClosingEarlyPaysNoReward) {
  StandInAds p;
  for (bool by_setting : {true, false}) {
    // There are two ways to the same end: the setting closes the video by itself, while on the
    // second pass the setting is off and close_now() does it after 0.1 seconds. The paid event
    // comes with the opening, so it is there either way; only the reward is missing.
    p.settings().close_early = by_setting;
    auto ad = load_one(p);
    Recorder r;
    r.attach(*ad);
    ad->show(r.reward());
    p.advance(0.1);
    if (!by_setting) p.close_now();
    p.advance(60);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "closed"}))
        << (by_setting ? "setting" : "close_now");
  }
}

TEST(Ads, AWatchedVideoWaitsOnItsEndCardAndPaysWhenClosedOrWhenTheCardTimesOut) {
  StandInAds p;
  p.settings().video_seconds = 4;
  p.settings().end_card_seconds = 3;
  for (bool player_closes : {true, false}) {
    SCOPED_TRACE(player_closes ? "closed by the player" : "closed by itself");
    auto ad = load_one(p);
    Recorder r;
    r.attach(*ad);
    ad->show(r.reward());
    p.advance(4);
    EXPECT_TRUE(p.watched());
    EXPECT_TRUE(p.showing(ad.get()));
    EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"})) << "nothing paid yet";
    // The player closes the card early, or it runs out after 2.9 + 0.1 = 3 seconds. The video was
    // watched to its end, so it pays in both cases.
    if (player_closes)
      p.close_now();
    else
      p.advance(2.9);
    EXPECT_EQ(p.showing(), !player_closes);
    p.advance(0.1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "reward 1", "closed"}));
    EXPECT_FALSE(p.showing());
  }

  // A second video shown while one is up takes the screen; the first closes unpaid.
  auto first = load_one(p), second = load_one(p);
  Recorder r1, r2;
  r1.attach(*first);
  r2.attach(*second);
  first->show(r1.reward());
  p.advance(1);
  second->show(r2.reward());
  EXPECT_TRUE(p.showing(second.get()));
  EXPECT_FALSE(p.showing(first.get()));
  p.advance(10);
  EXPECT_EQ(r1.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD", "closed"}));
  EXPECT_EQ(r2.seen.back(), "closed");
  EXPECT_EQ(r2.seen[r2.seen.size() - 2], "reward 1");
}

TEST(Ads, NobodyIsCalledBackAfterLettingGo) {
  StandInAds p;
  p.settings().load_delay_seconds = 1;

  // The screen that asked went away before the video arrived.
  bool called = false;
  auto handle = p.load("unit/a", [&](std::shared_ptr<RewardedAd>, const AdError*) { called = true; });
  handle.reset();
  p.advance(2);
  EXPECT_FALSE(called);

  // A video destroyed while it plays fires nothing more and pays nothing.
  auto ad = load_one(p);
  Recorder r;
  r.attach(*ad);
  ad->show(r.reward());
  p.advance(0.1);
  // destroy() gives no closed event, so code that waits for one before going on will not be told.
  ad->destroy();
  p.advance(60);
  EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid 1500 USD"}));
  EXPECT_FALSE(p.showing());

  // A video destroyed before it is shown cannot be shown.
  auto other = load_one(p);
  other->destroy();
  EXPECT_FALSE(other->can_show());
  Recorder r2;
  r2.attach(*other);
  other->show(r2.reward());
  p.advance(60);
  // Not even a failure is reported, unlike a second show of a video already played, which gives
  // "failed 1".
  EXPECT_TRUE(r2.seen.empty());

  // A video outliving its provider is inert.
  auto p2 = std::make_unique<StandInAds>();
  auto orphan = load_one(*p2);
  p2.reset();
  EXPECT_FALSE(orphan->can_show());
  orphan->show([](const AdReward&) { ADD_FAILURE() << "paid by a provider that is gone"; });
}

TEST(Ads, InitialiseCompletesOnTheNextAdvance) {
  StandInAds p;
  EXPECT_FALSE(p.initialised());
  int done = 0;
  p.initialise([&] { ++done; });
  // The provider counts as initialised at once, while the callback waits for the next advance,
  // even one of 0 seconds.
  EXPECT_TRUE(p.initialised());
  EXPECT_EQ(done, 0);
  p.advance(0);
  EXPECT_EQ(done, 1);
  p.advance(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(p.initialise_count(), 1);
}

TEST(Ads, DriverMovesTheProviderInRealTimeOncePerFrame) {
  auto owned = std::make_unique<StandInAds>();
  // The move below hands over the pointer and not the object, so p still refers to the installed
  // provider until it is replaced at the end.
  StandInAds& p = *owned;
  ac::install_ads(std::move(owned));
  ASSERT_EQ(ac::stand_in_ads(), &p);
  p.settings().load_delay_seconds = 1.0;

  ac::Engine e;
  auto& holder = e.create("Video_Ads");
  holder.add<ac::AdsDriver>();
  holder.add<ac::AdsDriver>();  // a second driver must not double the time
  e.time_scale = 0;             // paused: videos still load and play

  bool loaded = false;
  auto handle = ac::ads().load("unit/a", [&](std::shared_ptr<RewardedAd> ad, const AdError*) { loaded = ad != nullptr; });
  // 59 frames of a sixtieth are about 0.983 seconds, just short of the delay, and the 60th reaches
  // it. If both drivers moved the clock, the load would be done near frame 30.
  e.run_frames(59);
  EXPECT_FALSE(loaded);
  e.run_frames(1);
  EXPECT_TRUE(loaded);
  EXPECT_NEAR(p.now(), 1.0, 1e-5);
  ac::install_ads(nullptr);
}

// original_ is taken when the fixture is built, before write() can change the directory, and
// TearDown puts it back even after a failed test. The process id in the path keeps test programs
// running side by side apart.
class AdsSettingsFile : public ::testing::Test {
 protected:
  void TearDown() override {
    ac::set_content_dir(original_);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& text) {
    std::filesystem::create_directories(dir_ / "settings");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a load reads it.
    std::ofstream(dir_ / "settings" / "ads.json") << text;
    ac::set_content_dir(dir_);
  }
  std::filesystem::path original_ = ac::content_dir();
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("ads_settings_" + std::to_string(::getpid()));
};

TEST_F(AdsSettingsFile, TheShippedFileNamesBothUnitsAndTheStandIn) {
  ac::AdsSettings s = ac::load_ads_settings();
  EXPECT_FALSE(s.menu_ad_unit_id.empty());
  EXPECT_FALSE(s.play_game_ad_unit_id.empty());
  EXPECT_NE(s.menu_ad_unit_id, s.play_game_ad_unit_id);
  EXPECT_GE(s.stand_in.load_delay_seconds, 0);
}

TEST_F(AdsSettingsFile, BadFieldsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // In turn: a missing id, an empty one, a number for an id, a negative delay and a string for a
  // flag. A field inside stand_in is named with its parent, and the quotes keep a longer name from
  // matching.
  const Case cases[] = {
      {R"({"play_game_ad_unit_id": "b"})", "'menu_ad_unit_id'"},
      {R"({"menu_ad_unit_id": "", "play_game_ad_unit_id": "b"})", "'menu_ad_unit_id'"},
      {R"({"menu_ad_unit_id": "a", "play_game_ad_unit_id": 7})", "'play_game_ad_unit_id'"},
      {R"({"menu_ad_unit_id": "a", "play_game_ad_unit_id": "b", "stand_in": {"load_delay_seconds": -1}})",
       "'stand_in.load_delay_seconds'"},
      {R"({"menu_ad_unit_id": "a", "play_game_ad_unit_id": "b", "stand_in": {"fail_loads": "yes"}})",
       "'stand_in.fail_loads'"},
  };
  for (const auto& c : cases) {
    write(c.text);
    try {
      ac::load_ads_settings();
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ac::ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("ads.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
  // A valid file must still load after those refusals. It leaves out load_delay_seconds and
  // fail_loads, so fields of stand_in may be absent.
  write(R"({"menu_ad_unit_id": "a", "play_game_ad_unit_id": "b", "stand_in": {"video_seconds": 2, "end_card_seconds": 3, "fail_show": true}})");
  ac::AdsSettings s = ac::load_ads_settings();
  EXPECT_EQ(s.menu_ad_unit_id, "a");
  EXPECT_DOUBLE_EQ(s.stand_in.video_seconds, 2);
  EXPECT_DOUBLE_EQ(s.stand_in.end_card_seconds, 3);
  EXPECT_TRUE(s.stand_in.fail_show);
}

}  // namespace
