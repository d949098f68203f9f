// The menu's services: the settings panel's music and sound toggles on the audio mix and the
// save, the outside links, and the menu's rewarded video paying through the shop's reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "game/boot.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/url_opener.h"
#include "platform/widgets.h"
#include "economy/shop_controller.h"
#include "services/links.h"
#include "services/rewarded_videos.h"
#include "services/sound_controls.h"
#include "services/video_ads_menu.h"
#include "expect_log.h"

namespace {

// Turns the seconds in the ad and video settings into frame counts for run_frames, so the waits
// hold only while the engine steps 60 frames a second.
constexpr int kFramesPerSecond = 60;

class MenuServices : public ::testing::Test {
 protected:
  void SetUp() override {
    game::reset_carry_over();  // a fresh process: the ads service not yet started
    ac::install_store(ac::Store::in_memory());
    game::boot();
    auto ads = std::make_unique<ac::StandInAds>(ac::load_ads_settings().stand_in);
    stand_in = ads.get();
    ac::install_ads(std::move(ads));
  }
  void TearDown() override {
    // The engine goes first, so the menu's objects are destroyed while the ads service they use is
    // still installed.
    e.reset();
    ac::install_ads(nullptr);
    // An opener installed by a test captures that test's locals by reference. Those are gone by
    // now, even when an ASSERT ended the test early, so the opener must not stay installed.
    ac::install_url_opener(nullptr);
  }
  // Calling this again acts as a restart of the menu within one process: the engine and its audio
  // mix are new, while the store and ads service carry over. Object and component pointers from
  // the earlier menu are then dead and must be fetched again.
  void open_menu() {
    e = std::make_unique<ac::Engine>(3);
    e->load_screen("Menu_Game");
    controller = e->find_with_tag("Menu_Controller");
    ASSERT_NE(controller, nullptr);
  }
  int saved(const char* key) { return ac::store().GetInt(key); }
  // An object of the menu by name, shown or not.
  ac::GameObject* object(const std::string& name) {
    for (ac::GameObject* o : e->objects())
      if (o->name == name) return o;
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  // The name must belong to an object of the open menu that has a Widget; call open_menu first.
  ac::Widget& widget(const std::string& name) { return *object(name)->get<ac::Widget>(); }
  bool press(const std::string& op) { return ac::press_button(*e, op); }

  std::unique_ptr<ac::Engine> e;
  ac::GameObject* controller = nullptr;
  ac::StandInAds* stand_in = nullptr;
};

// ---- the sound toggles ----

struct ToggleCase {
  // The string given to press. Both rows end in OnMusic, so the part before the dot is what tells
  // the two buttons apart.
  const char* op;
  const char* key;
  const char* group;
  const char* button;
  const char* on_icon;
  const char* muted_icon;
};
// In both rows a saved 0 goes with the on icon and the "normal" state, and a saved 1 with the
// muted icon and "muted".
constexpr ToggleCase kToggles[] = {
    {"Music_Control.OnMusic", save_keys::MUTE_MUSIC, "music", "Button_Music", "ui/music_on", "ui/music_off"},
    {"Sound_Control.OnMusic", save_keys::SOUND_MUSIC, "sfx", "Button_Sound", "ui/sound_on", "ui/sound_off"},
};

TEST_F(MenuServices, EachTogglePressMutesOrRestoresItsOwnGroupAndSavesAtOnce) {
  for (const ToggleCase& t : kToggles) {
    SCOPED_TRACE(t.op);
    // Written before the menu opens, because the opening menu takes its state from the save.
    ac::store().SetInt(t.key, 0);
    open_menu();
    // Compared as std::string, since comparing two const char* would compare addresses rather than
    // text.
    const char* other = std::string(t.group) == "music" ? "sfx" : "music";
    ac::AudioMix& mix = e->audio();
    EXPECT_EQ(mix.state_of(t.group), "normal");
    EXPECT_EQ(widget(t.button).sprite, t.on_icon);

    ASSERT_TRUE(press("Open_Setting"));
    ASSERT_TRUE(press(t.op));
    EXPECT_EQ(saved(t.key), 1);
    EXPECT_EQ(ac::store().pending_count(), 0u) << "saved with the press";
    EXPECT_EQ(widget(t.button).sprite, t.muted_icon);
    // The state changes with the press itself, while the volume moves only as the mix is advanced,
    // so the two are checked separately.
    EXPECT_EQ(mix.state_of(t.group), "muted");
    EXPECT_EQ(mix.state_of(other), "normal") << "a toggle switches its own group only";
    mix.advance(0.005);
    EXPECT_NEAR(mix.group_volume(t.group), 0.5f, 0.01f) << "half way through the 0.01 s transition";
    // The second 0.005 s completes the 0.01 s transition, taking the volume from 0.5 to 0.
    mix.advance(0.005);
    EXPECT_FLOAT_EQ(mix.group_volume(t.group), 0.f);
    EXPECT_FLOAT_EQ(mix.group_volume(other), 1.f);

    ASSERT_TRUE(press(t.op));
    EXPECT_EQ(saved(t.key), 0);
    EXPECT_EQ(widget(t.button).sprite, t.on_icon);
    mix.advance(0.01);
    EXPECT_FLOAT_EQ(mix.group_volume(t.group), 1.f);
  }
}

TEST_F(MenuServices, ASavedMuteIsHeardFromTheMenuStartAndAValueOtherThan0Or1ChangesNothing) {
  for (const ToggleCase& t : kToggles) {
    SCOPED_TRACE(t.op);
    ac::store().SetInt(t.key, 1);
    open_menu();  // a restart: a new engine, its mix at its start
    // One frame at 60 a second is about 0.0167 s, longer than the 0.01 s transition, so the group
    // must be fully silent after it.
    e->run_frames(1);
    EXPECT_EQ(e->audio().state_of(t.group), "muted");
    EXPECT_FLOAT_EQ(e->audio().group_volume(t.group), 0.f);
    EXPECT_EQ(widget(t.button).sprite, t.muted_icon);

    // 7 is neither on nor muted: the menu has to leave the mix and icon at their starting state,
    // and a press must not turn it into 0 or 1.
    ac::store().SetInt(t.key, 7);
    open_menu();
    EXPECT_EQ(e->audio().state_of(t.group), "normal");
    EXPECT_EQ(widget(t.button).sprite, t.on_icon) << "the icon the layout has";
    ASSERT_TRUE(press("Open_Setting"));
    ASSERT_TRUE(press(t.op));
    EXPECT_EQ(saved(t.key), 7) << "nothing written";
    EXPECT_EQ(e->audio().state_of(t.group), "normal");
    ac::store().SetInt(t.key, 0);
  }
}

// ---- the mix states file ----

class SettingsFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    // The content directory is process-wide, so it is put back before the temporary one is
    // deleted; later tests read the real settings again.
    ac::set_content_dir(original_);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(dir_ / "settings");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can load it.
    std::ofstream(dir_ / "settings" / file) << text;
    ac::set_content_dir(dir_);
  }
  // Returns the message of a ContentError, or an empty string when f finishes normally, which then
  // fails the callers' search for a field name. Any other exception passes through and fails the
  // test.
  template <class F>
  std::string error_of(F f) {
    try {
      f();
    } catch (const ac::ContentError& e) {
      return e.what();
    }
    return "";
  }
  // Read when the fixture is constructed, before a write can redirect the content directory.
  std::filesystem::path original_ = ac::content_dir();
  // The process id keeps test processes that run side by side out of each other's files.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("services_settings_" + std::to_string(::getpid()));
};

TEST_F(SettingsFiles, TheMixStatesAreTheFilesAndABadOneNamesItsField) {
  write("audio_mix.json", R"({"music": {"normal": 0.8, "muted": 0.1}, "sfx": {"normal": 1, "muted": 0, "quiet": 0.3}})");
  ac::AudioMix mix;
  services::define_mix_states(mix);
  // A duration of 0 applies the volume at once, with no advance needed.
  mix.transition_to("music", "muted", 0);
  EXPECT_FLOAT_EQ(mix.group_volume("music"), 0.1f);
  // A group may define states beyond "normal" and "muted", and they can be reached by name.
  mix.transition_to("sfx", "quiet", 0);
  EXPECT_FLOAT_EQ(mix.group_volume("sfx"), 0.3f);

  struct Bad {
    const char* text;
    const char* field;
  };
  // In order: a required state missing, a volume of 2 that is out of range, a whole group missing,
  // and a group that is not known. The message has to give the dotted path or the group's name.
  for (const Bad& b : {Bad{R"({"music": {"normal": 1}, "sfx": {"normal": 1, "muted": 0}})", "music.muted"},
                       Bad{R"({"music": {"normal": 1, "muted": 2}, "sfx": {"normal": 1, "muted": 0}})", "music.muted"},
                       Bad{R"({"music": {"normal": 1, "muted": 0}})", "sfx"},
                       Bad{R"({"music": {"normal": 1, "muted": 0}, "sfx": {"normal": 1, "muted": 0}, "voice": {}})",
                           "voice"}}) {
    write("audio_mix.json", b.text);
    // A new mix for each case, so states defined by an earlier file cannot hide a missing one.
    ac::AudioMix m;
    const std::string error = error_of([&] { services::define_mix_states(m); });
    EXPECT_NE(error.find("audio_mix.json"), std::string::npos) << b.text << ": " << error;
    EXPECT_NE(error.find(b.field), std::string::npos) << b.text << ": " << error;
  }
}

TEST_F(SettingsFiles, ALinkIsAPlainHttpsAddressOrTheFileIsRefused) {
  write("links.json", R"({"store_page": "https://store.example/app?id=1", "social_page": "https://social.example/p"})");
  const services::Links good = services::load_links();
  EXPECT_EQ(good.store_page, "https://store.example/app?id=1");
  EXPECT_EQ(good.social_page, "https://social.example/p");
  // Covers other schemes, an https address without a host, and a space or quote inside the
  // address.
  for (const char* bad : {"http://store.example/app", "https://", "file:///etc/passwd", "https://a.example/x y",
                          "https://a.example/\" --x", "javascript:alert(1)", ""}) {
    // dump() quotes and escapes the address, so the file stays valid JSON and the refusal is about
    // the address. social_page is kept good, so the error can only be about store_page.
    write("links.json", std::string(R"({"social_page": "https://social.example/p", "store_page": )") +
                            nlohmann::json(bad).dump() + "}");
    const std::string error = error_of([] { services::load_links(); });
    EXPECT_NE(error.find("store_page"), std::string::npos) << bad << ": " << error;
  }
}

// ---- the links ----

TEST_F(MenuServices, TheLinksOpenTheirFixedAddressesAndOneThatCannotOpenChangesNothing) {
  std::vector<std::string> opened;
  bool can_open = true;
  ac::install_url_opener([&](const std::string& url, std::string& why) {
    if (!can_open) {
      why = "no browser";
      return false;
    }
    opened.push_back(url);
    return true;
  });
  open_menu();
  ASSERT_TRUE(press("Open_Setting"));
  ASSERT_TRUE(press("Google"));
  ASSERT_TRUE(press("FaceBook"));
  EXPECT_EQ(opened, (std::vector<std::string>{services::links().store_page, services::links().social_page}));

  can_open = false;
  // A copy of the whole save, so a write to any key by the failed press would show up below.
  const auto before = ac::store().all();
  {
    // The block limits this expectation to the one press; the reason the opener put in why must
    // end the logged line.
    const ac::test::ExpectLog refused("cannot open " + services::links().store_page + ": no browser");
    ASSERT_TRUE(press("Google"));
  }
  EXPECT_EQ(ac::store().all(), before);
  EXPECT_EQ(e->screen_name(), "Menu_Game");
  EXPECT_TRUE(widget("Setting_Canvas").object().active()) << "the panel stays as it was";

  // Without any opener (a headless run) the same.
  ac::install_url_opener(nullptr);
  const ac::test::ExpectLog none("cannot open " + services::links().social_page);
  ASSERT_TRUE(press("FaceBook"));
}

// ---- the menu's rewarded video ----

// The shop's video buttons leave the purpose; the video pays it only once watched and closed.
TEST_F(MenuServices, TheShopsVideosPayByPurposeOnlyWhenWatchedToTheEndAndClosed) {
  open_menu();
  auto* shop = controller->get<economy::Shop_Controller>();
  auto* video = controller->get<Video_Ads_1_Menu>();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(video, nullptr);
  ac::GameObject* screen = object("Video_Stand_In");
  ASSERT_TRUE(press("Open_Shop_Game"));
  ASSERT_TRUE(press("Open_Free"));
  const int gold = saved(save_keys::TOTAL_VANG), gems = saved(save_keys::TOTAL_NGOC);

  // Before the scheduled load has brought a video: nothing shows, nothing pays.
  ASSERT_TRUE(press("Watch_Video_For_Gem"));
  // Half a second is 30 frames, short of the one second after which the menu schedules its first
  // load.
  e->run_frames(kFramesPerSecond / 2);
  EXPECT_FALSE(stand_in->showing());
  EXPECT_FALSE(screen->active());

  // One second until the scheduled load plus the load's own delay, in frames, with two spare for
  // rounding. A delay of 0.5 s would give 90 + 2 = 92 frames.
  const auto load_frames = int((1.0 + stand_in->settings().load_delay_seconds) * kFramesPerSecond) + 2;
  e->run_frames(load_frames);
  ASSERT_TRUE(video->rewardedAd && video->rewardedAd->can_show());
  // Exactly one request so far: the press made before the video arrived did not ask for another.
  EXPECT_EQ(stand_in->requested_units(), std::vector<std::string>{services::menu_ad_unit_id()});

  // Skipped half way: no reward, and the next video is asked for.
  ASSERT_TRUE(press("Watch_Video_For_Gem"));
  e->run_frames(kFramesPerSecond);
  EXPECT_TRUE(screen->active());
  EXPECT_EQ(widget("Video_Stand_In_Close").label, "Skip");
  EXPECT_EQ(ac::find_button(*e, "Watch_Video_For_Gem"), nullptr) << "the video holds the shop's buttons";
  ASSERT_TRUE(press("Close_Stand_In_Video"));
  e->run_frames(1);
  EXPECT_FALSE(screen->active());
  // The first load was the scheduled one; the second follows the skipped video's close.
  EXPECT_EQ(stand_in->load_count(), 2);
  EXPECT_EQ(saved(save_keys::Daily_VIDEOADS_MENU), 0);
  EXPECT_EQ(saved(save_keys::TOTAL_NGOC), gems);

  // Watched to the end: the end card waits for the close, which pays the ladder's first rung.
  e->run_frames(load_frames);
  ASSERT_TRUE(press("Watch_Video_For_Gem"));
  e->run_frames(int(stand_in->settings().video_seconds * kFramesPerSecond) + 2);
  EXPECT_TRUE(stand_in->watched());
  EXPECT_EQ(widget("Video_Stand_In_Close").label, "Close");
  EXPECT_EQ(widget("Video_Stand_In_Time").text, "Reward earned!");
  // Reaching the end only marks the video as watched; the counter moves with the close.
  EXPECT_EQ(saved(save_keys::Daily_VIDEOADS_MENU), 0);
  ASSERT_TRUE(press("Close_Stand_In_Video"));
  EXPECT_EQ(video->shop_object, controller);
  // No frame is run after the close, so the counter and both balances must already be paid within
  // that press.
  EXPECT_EQ(saved(save_keys::Daily_VIDEOADS_MENU), 1);
  EXPECT_EQ(saved(save_keys::TOTAL_VANG), gold + 10000);
  EXPECT_EQ(saved(save_keys::TOTAL_NGOC), gems + 100);
  EXPECT_FALSE(screen->active()) << "the video's panel goes with it";
  ASSERT_TRUE(press("Set_Earn_Gif"));  // the reward popup

  // A video for a spin starts the wheel instead, and pays no rung.
  e->run_frames(load_frames);
  ASSERT_TRUE(video->rewardedAd && video->rewardedAd->can_show()) << "loaded again after the close";
  // Called on the controller directly, so the spin purpose is set without opening the wheel's
  // view. It must replace the gem purpose left by the previous video.
  controller->call("Watch_Video_For_Spin");
  e->run_frames(int(stand_in->settings().video_seconds * kFramesPerSecond) + 2);
  EXPECT_FALSE(shop->is_Spin_Under_Way);
  ASSERT_TRUE(press("Close_Stand_In_Video"));
  EXPECT_TRUE(shop->is_Spin_Under_Way);
  // Still 1 from the gem video, which shows that the spin video did not also climb the ladder.
  EXPECT_EQ(saved(save_keys::Daily_VIDEOADS_MENU), 1);
}

TEST_F(MenuServices, TheServiceStartsOncePerProcessAndFailuresAreAbsorbed) {
  open_menu();
  // The second menu is a new engine in the same process, so the service must not be initialised
  // again.
  open_menu();
  EXPECT_EQ(stand_in->initialise_count(), 1);
  // A static field, so it outlives the first engine and is what the second menu finds; the
  // fixture's reset_carry_over gives each test a fresh start.
  EXPECT_EQ(Video_Ads_1_Menu::load_SDK_Ads, 100);
  auto* video = controller->get<Video_Ads_1_Menu>();
  const int gems = saved(save_keys::TOTAL_NGOC);

  // A load that fails leaves no video until the next request.
  stand_in->settings().fail_next_loads = 1;
  {
    const ac::test::ExpectLog failed("Rewarded ad failed to load an ad with error : code 3 (stand-in): No fill.");
    e->run_frames(int((1.0 + stand_in->settings().load_delay_seconds) * kFramesPerSecond) + 2);
  }
  EXPECT_EQ(video->rewardedAd, nullptr);
  // With rewardedAd null, the show request has to pass without effect.
  controller->call("Show_Video_Ads");
  e->run_frames(10);
  EXPECT_FALSE(stand_in->showing());

  // A show that fails loads again and pays nothing.
  controller->call("Request_Reward_Video_Ads");
  // The load was requested directly, so only its own delay is waited for, without the one second
  // of the schedule.
  e->run_frames(int(stand_in->settings().load_delay_seconds * kFramesPerSecond) + 2);
  ASSERT_NE(video->rewardedAd, nullptr);
  stand_in->settings().fail_show = true;
  // Counted after the earlier loads, so the check below sees only the load that the failed show
  // sets off.
  const int loads = stand_in->load_count();
  controller->call("Show_Video_Ads");
  e->run_frames(30);
  EXPECT_EQ(stand_in->load_count(), loads + 1);
  EXPECT_EQ(saved(save_keys::TOTAL_NGOC), gems);
}

}  // namespace
