/*
 * Checks the sound side in two halves. The synthesized clips are examined directly as 16-bit
 * samples for loudness, length, edges, loop seams and repeatability. The player is then driven
 * through a mix: a test queues plays, stops or volume transitions, advances the mix clock where a
 * fade is involved, and calls update, after which the player's state shows the effect. The SDL
 * driver hint has to be set before the player is opened, and a dummy driver stands in for real
 * hardware except in the optional dump to a file.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/audio.h"
#include "platform/log.h"
#include "present/audio/player.h"
#include "present/audio/synth.h"
#include "expect_log.h"

namespace au = ac::present::audio;

namespace {

// Peak and rms are in raw 16-bit sample units, so the thresholds in the tests compare against a
// full scale of 32767.
struct Stats {
  int peak = 0;
  double rms = 0;
  size_t at_full_scale = 0;
};

Stats stats_of(const au::Pcm& p) {
  Stats s;
  double sum = 0;
  for (int16_t v : p.samples) {
    // Widened to int first, because the magnitude of -32768 is 32768, which an int16_t cannot
    // hold.
    int a = std::abs(int(v));
    s.peak = std::max(s.peak, a);
    if (a >= 32767) ++s.at_full_scale;
    sum += double(v) * double(v);
  }
  // An empty clip reports 0 here instead of dividing zero by zero.
  s.rms = p.samples.empty() ? 0 : std::sqrt(sum / double(p.samples.size()));
  return s;
}

// Rough spectral fingerprint: energy in a few bands from zero-crossing-free band sums, enough to
// tell two clips apart even when their lengths match.
std::vector<double> envelope_of(const au::Pcm& p, int parts = 16) {
  // One sum of absolute sample values per equal slice of the clip's time. With 1600 samples and 16
  // parts, samples 0 to 99 go to slot 0 and sample 1599 to slot 15; the index stays below parts
  // because i is below the sample count.
  std::vector<double> e(size_t(parts), 0);
  if (p.samples.empty()) return e;
  for (size_t i = 0; i < p.samples.size(); ++i)
    e[i * size_t(parts) / p.samples.size()] += std::abs(double(p.samples[i]));
  return e;
}

// Membership here also sets a length limit: EveryClipIsAudibleUnclippedAndSensiblyLong holds these
// cues under 1.5 seconds, while other clips that do not loop may last 2.5.
const std::vector<std::string> kFightCues = {
    "Audio_Attack_punch_1", "Audio_Attack_punch_2", "Audio_Hurt", "Audio_Block", "Audio_Skill_Hurt",
    "Audio_Sword", "Audio_Hurt_Big", "Audio_Dash", "Audio_Tele", "Audio_Skill_Smail_Ball",
    "Audio_Skill_Mid_Ball", "Audio_Skill_Big_Boom", "Audio_Skill_Howl_beam", "Audio_Skill_Smail_Beam",
    "Audio_Exploy_1", "Audio_Exploy_2", "Audio_Skill_Exploy", "Audio_Lighning_Simple"};
const std::vector<std::string> kOtherCues = {
    "Audio_Shaiyan_Up", "Audio_Player_Boss_Deaths", "Audio_Skill_Kameko", "Audio_Skill_Begin_Actives",
    "Audio_Super_Fire_Skill", "Audio_Tuluc", "Audio_Lighning_Effect", "Audio_Ui_PlayGame",
    "Audio_Ui_LostGame", "Audio_Ui_WinGame", "menu_1", "menu_2", "menu_3", "menu_4", "menu_5", "menu_6"};

}  // namespace

TEST(Synth, EveryCueTheGameAsksForIsAClip) {
  std::vector<std::string> names = au::clip_names();
  std::set<std::string> have(names.begin(), names.end());
  // The set drops repeats, so the two sizes agree only when the names are unique.
  EXPECT_EQ(have.size(), names.size()) << "duplicate clip names";
  for (const auto& list : {kFightCues, kOtherCues})
    for (const std::string& n : list) EXPECT_TRUE(have.count(n)) << n;
  EXPECT_TRUE(have.count("music_menu"));
  EXPECT_TRUE(have.count("music_fight"));
}

TEST(Synth, EveryClipIsAudibleUnclippedAndSensiblyLong) {
  for (const std::string& name : au::clip_names()) {
    SCOPED_TRACE(name);
    au::Pcm p = au::synthesize(name);
    ASSERT_FALSE(p.samples.empty());
    ASSERT_GT(p.rate, 0);
    ASSERT_TRUE(p.channels == 1 || p.channels == 2);
    Stats s = stats_of(p);
    EXPECT_GT(s.rms, 300) << "too quiet";
    EXPECT_LE(s.peak, 29500) << "peak above about -0.9 dBFS";
    // Together with the upper bound this keeps peaks between 26000 and 29500, so clips come out at
    // a similar level whatever they are made of.
    EXPECT_GE(s.peak, 26000) << "not normalised";
    EXPECT_EQ(s.at_full_scale, 0u);
    float secs = p.seconds();
    bool ring = std::find(kFightCues.begin(), kFightCues.end(), name) != kFightCues.end();
    // The loop test comes first, so a looping clip is judged by the 8 to 16 second range even if
    // its name were listed among the fight cues.
    if (au::is_loop_clip(name)) {
      EXPECT_GE(secs, 8.f);
      EXPECT_LE(secs, 16.f);
    } else if (ring) {
      EXPECT_LT(secs, 1.5f);
    } else {
      EXPECT_LE(secs, 2.5f);
    }
    EXPECT_GE(secs, 0.05f);
    // Loops are exempt because their last sample runs on into their first; MusicLoopsAreSeamless
    // checks that joint instead.
    if (!au::is_loop_clip(name)) {
      // Faded edges: no click at the start or the end.
      EXPECT_LT(std::abs(int(p.samples.front())), 200);
      EXPECT_LT(std::abs(int(p.samples.back())), 200);
    }
  }
}

TEST(Synth, MusicLoopsAreSeamless) {
  for (const char* name : {"music_menu", "music_fight"}) {
    SCOPED_TRACE(name);
    au::Pcm p = au::synthesize(name);
    ASSERT_GT(p.samples.size(), 100u);
    EXPECT_TRUE(au::is_loop_clip(name));
    // The jump from the last sample back to the first is no larger than a typical step inside.
    int seam = std::abs(int(p.samples.back()) - int(p.samples.front()));
    int max_step = 0;
    for (size_t i = 1; i < p.samples.size(); ++i)
      max_step = std::max(max_step, std::abs(int(p.samples[i]) - int(p.samples[i - 1])));
    // The bound is the largest step found inside the loop: a last sample of 500 and a first of 480
    // give a seam of 20, which passes if some neighbouring pair differs by at least 20.
    EXPECT_LE(seam, max_step);
    // Both halves carry sound: the loop does not trail off into silence.
    au::Pcm half = p;
    half.samples.resize(p.samples.size() / 2);
    au::Pcm rest = p;
    rest.samples.erase(rest.samples.begin(), rest.samples.begin() + long(p.samples.size() / 2));
    EXPECT_GT(stats_of(half).rms, 1000);
    EXPECT_GT(stats_of(rest).rms, 1000);
  }
}

TEST(Synth, ClipsDifferAndAreRepeatable) {
  std::vector<std::string> names = au::clip_names();
  std::vector<au::Pcm> pcm;
  for (const auto& n : names) pcm.push_back(au::synthesize(n));
  for (size_t i = 0; i < names.size(); ++i) {
    // The second rendering happens after every clip has been made once, so state leaking from one
    // synthesis into another would show as a sample mismatch.
    EXPECT_EQ(pcm[i].samples, au::synthesize(names[i]).samples) << names[i];
    for (size_t j = i + 1; j < names.size(); ++j) {
      if (pcm[i].samples.size() != pcm[j].samples.size()) continue;
      // Same length: the loudness contour or the samples themselves must differ clearly.
      auto a = envelope_of(pcm[i]), b = envelope_of(pcm[j]);
      double diff = 0, total = 0;
      for (size_t k = 0; k < a.size(); ++k) diff += std::abs(a[k] - b[k]), total += a[k] + b[k];
      // The ratio is independent of overall level: slices of 100 against 120 give 20/220, about
      // 0.09, and pass, while 100 against 105 give 5/205, about 0.02, and fail.
      EXPECT_GT(diff / total, 0.05) << names[i] << " sounds like " << names[j];
    }
  }
}

TEST(Synth, UnknownNameGivesASoftBlipAndALogLine) {
  const ac::test::ExpectLog warned("unknown clip");
  // Empties the recent lines so the count at the end covers just this test.
  ac::clear_recent_log_lines();
  au::Pcm p = au::synthesize("no_such_clip");
  ASSERT_FALSE(p.samples.empty());
  EXPECT_LT(p.seconds(), 0.3f);
  Stats s = stats_of(p);
  EXPECT_GT(s.rms, 50);
  EXPECT_LT(s.peak, 16000) << "the fallback should be soft";
  EXPECT_FALSE(au::is_clip("no_such_clip"));
  int lines = 0;
  for (const auto& l : ac::recent_log_lines()) lines += l.find("no_such_clip") != std::string::npos;
  // Exactly one line also means that is_clip, called before the count, must not log the name
  // itself.
  EXPECT_EQ(lines, 1);
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable, so the
    // tests need no sound hardware.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(player.open()) << SDL_GetError();
  }
  // Runs even when the assertion in SetUp fails, so close must cope with a player that did not
  // open.
  void TearDown() override { player.close(); }
  au::AudioPlayer player;
  ac::AudioMix mix;
};

TEST_F(PlayerTest, DrainsRequestsAndStopsSources) {
  const ac::test::ExpectLog warned("unknown clip");
  mix.play({"music_menu", 0.8f, true, true, 7});
  mix.play({"Audio_Hurt", 1, false, false, 0});
  mix.play({"Audio_Shaiyan_Up", 1, false, true, 42});
  mix.play({"no_such_clip", 1, false, false, 0});
  player.update(mix);
  EXPECT_TRUE(mix.take_requests().empty());
  EXPECT_EQ(player.current_music(), "music_menu");
  // 0.8 * 128 is 102.4, which rounds to 102.
  EXPECT_EQ(player.music_channel_volume(), int(std::lround(0.8 * 128)));
  EXPECT_TRUE(player.is_source_playing(42));
  int before = player.playing_sfx();
  EXPECT_GE(before, 1);

  // Restarting a looping source does not stack a second copy.
  mix.play({"Audio_Shaiyan_Up", 1, false, true, 42});
  player.update(mix);
  // Not an equality, because the short Audio_Hurt may finish between the two counts.
  EXPECT_LE(player.playing_sfx(), before);
  EXPECT_TRUE(player.is_source_playing(42));

  mix.stop_source(42);
  mix.stop_source(7);
  player.update(mix);
  EXPECT_TRUE(mix.take_stops().empty());
  EXPECT_EQ(player.current_music(), "");
  EXPECT_FALSE(player.is_source_playing(42));
  EXPECT_FALSE(player.is_source_playing(7));
}

TEST_F(PlayerTest, MutedStateSilencesAndNormalRestoresOverTheTransition) {
  mix.play({"music_fight", 1, true, true, 1});
  player.update(mix);
  EXPECT_FLOAT_EQ(player.applied_volume("music"), 1.f);
  EXPECT_EQ(player.music_channel_volume(), 128);

  mix.transition_to("music", "muted", 0.01f);
  // Half of the 0.01 second fade has passed, hence the 0.5 expected for music; sfx must stay
  // untouched.
  mix.advance(0.005);
  player.update(mix);
  EXPECT_NEAR(player.applied_volume("music"), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(player.applied_volume("sfx"), 1.f);
  // The clock now stands at 0.015, past the end of the fade, so the volume must stop at 0 and not
  // go below.
  mix.advance(0.01);
  player.update(mix);
  EXPECT_FLOAT_EQ(player.applied_volume("music"), 0.f);
  EXPECT_EQ(player.music_channel_volume(), 0);

  // A sound started while its group is muted starts silent.
  mix.transition_to("sfx", "muted", 0.01f);
  mix.advance(0.02);
  mix.play({"Audio_Dash", 1, false, false, 0});
  player.update(mix);
  EXPECT_FLOAT_EQ(player.applied_volume("sfx"), 0.f);

  mix.transition_to("music", "normal", 0.01f);
  mix.advance(0.02);
  player.update(mix);
  EXPECT_FLOAT_EQ(player.applied_volume("music"), 1.f);
  EXPECT_EQ(player.music_channel_volume(), 128);
}

// Without threads (a browser page) the clips are made a slice per frame: with no time to
// spare one clip each, the music loops left to their first request, and a cue asked for
// before its turn made at once.
TEST(Player, WithoutAWorkerEachFrameMakesASliceOfTheClips) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // A budget of 0.0 seconds limits make_ahead to one clip per call, which makes the counts below
  // exact.
  au::AudioPlayer player(au::ClipWarmUp::PerFrame, 0.0);
  ASSERT_TRUE(player.open()) << SDL_GetError();
  ac::AudioMix mix;
  player.update(mix);
  EXPECT_EQ(player.clips_made(), 0u) << "an update alone makes nothing ahead";
  player.make_ahead();
  EXPECT_EQ(player.clips_made(), 1u);
  player.make_ahead();
  EXPECT_EQ(player.clips_made(), 2u);

  // A cue far down the list is asked for now: made on the spot and played, and the frame's
  // slice still makes the next clip in line.
  mix.play({"menu_6", 1, false, false, 3});
  player.update(mix);
  EXPECT_TRUE(player.is_source_playing(3));
  EXPECT_EQ(player.clips_made(), 3u);
  player.make_ahead();
  EXPECT_EQ(player.clips_made(), 4u);

  const auto names = au::clip_names();
  const size_t loops = size_t(std::count_if(names.begin(), names.end(), au::is_loop_clip));
  ASSERT_GT(loops, 0u);
  // Twice as many calls as names, so the surplus ones also prove that nothing is made again or
  // beyond the list.
  for (size_t i = 0; i < names.size() * 2; ++i) player.make_ahead();
  // menu_6 was made out of turn and must count once. With, say, 36 names and 2 loops this is 34,
  // and the music request below makes it 35.
  EXPECT_EQ(player.clips_made(), names.size() - loops) << "every clip but the music loops";

  mix.play({"music_fight", 1, true, true, 1});
  player.update(mix);
  EXPECT_EQ(player.current_music(), "music_fight");
  EXPECT_EQ(player.clips_made(), names.size() - loops + 1);
  player.close();
}

TEST(Player, WithoutADeviceEveryCallIsANoOp) {
  au::AudioPlayer player;
  ac::AudioMix mix;
  // Never opened: requests are still drained so they cannot pile up.
  mix.play({"Audio_Hurt", 1, false, false, 0});
  player.update(mix);
  EXPECT_FALSE(player.is_open());
  EXPECT_TRUE(mix.take_requests().empty());
  EXPECT_EQ(player.playing_sfx(), 0);
  player.close();
}

// Renders cues through the disk driver so a person can listen to them:
// AURA_AUDIO_DUMP=/tmp/cues.raw ./present_audio_test --gtest_filter=*Dump*
TEST(Player, DumpToDiskWhenAsked) {
  const char* path = std::getenv("AURA_AUDIO_DUMP");
  if (!path) GTEST_SKIP() << "set AURA_AUDIO_DUMP to write the mixed cues to a raw file";
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  // Set before open, since SDL's disk driver reads the output path when the device is opened.
  setenv("SDL_DISKAUDIOFILE", path, 1);
  au::AudioPlayer player;
  ASSERT_TRUE(player.open());
  ac::AudioMix mix;
  for (const char* c : {"Audio_Attack_punch_1", "Audio_Hurt_Big", "Audio_Exploy_2", "Audio_Ui_WinGame"}) {
    mix.play({c, 1, false, false, 0});
    player.update(mix);
    // The device is fed in the background while this thread sleeps, so the cues start about a
    // second apart in the file.
    SDL_Delay(1000);
  }
  player.close();
}
