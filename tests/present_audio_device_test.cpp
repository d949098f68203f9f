// A clip reaches the sound device sample for sample: SDL's disk driver writes what the mixer
// sends to the device into a file, which must hold the synthesized clip on both channels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio.h"
#include "present/audio/player.h"
#include "present/audio/synth.h"

namespace au = ac::present::audio;

TEST(AudioDevice, AClipArrivesUnchangedOnBothChannels) {
  auto path = std::filesystem::temp_directory_path() / ("aura_audio_" + std::to_string(getpid()) + ".raw");
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  const std::string clip = "Audio_Dash";
  au::Pcm pcm = au::synthesize(clip);
  ASSERT_EQ(pcm.channels, 1);
  {
    au::AudioPlayer player;
    ASSERT_TRUE(player.open());
    ac::AudioMix mix;
    mix.play({clip, 1, false, false, 0});
    player.update(mix);
    SDL_Delay(Uint32(pcm.seconds() * 1000) + 400);
    player.close();
  }
  std::vector<int16_t> raw;
  {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    raw.resize(size_t(in.tellg()) / 2);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size() * 2));
  }
  std::filesystem::remove(path);
  ASSERT_GE(raw.size() / 2, pcm.samples.size()) << "the device got less than the clip";
  // The clip starts where the silence before it ends.
  size_t first = 0;
  while (first < raw.size() && raw[first] == 0) ++first;
  first -= first % 2;
  auto lead = std::find_if(pcm.samples.begin(), pcm.samples.end(), [](int16_t v) { return v != 0; });
  size_t skip = size_t(lead - pcm.samples.begin());
  size_t n = std::min(pcm.samples.size() - skip, (raw.size() - first) / 2);
  ASSERT_GT(n, pcm.samples.size() / 2);
  size_t differ = 0;
  for (size_t i = 0; i < n; ++i) {
    int16_t want = pcm.samples[skip + i];
    if (std::abs(raw[first + 2 * i] - want) > 1 || std::abs(raw[first + 2 * i + 1] - want) > 1) ++differ;
  }
  EXPECT_EQ(differ, 0u) << "of " << n << " samples";
}
