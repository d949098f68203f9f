#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ac::present::audio {

// A synthesized clip: signed 16-bit samples, interleaved when stereo.
struct Pcm {
  std::vector<int16_t> samples;
  int rate = 44100;
  int channels = 1;
  float seconds() const {
    return rate > 0 && channels > 0 ? float(samples.size()) / float(rate * channels) : 0.f;
  }
};

// Every clip the game can ask for by name: the fight cues ("Audio_Attack_punch_1", ...), the
// screen cues ("Audio_Ui_PlayGame", ...), the six menu cues "menu_1" ... "menu_6" (clip list
// order of the menu's audio source) and the two music loops "music_menu" and "music_fight".
std::vector<std::string> clip_names();
bool is_clip(const std::string& clip);
// True for the clips meant to loop seamlessly (the music).
bool is_loop_clip(const std::string& clip);

// Renders a clip. The same name always gives the same samples. An unknown name gives a short
// soft blip (and one log line per call), never an empty buffer.
Pcm synthesize(const std::string& clip);

}  // namespace ac::present::audio
