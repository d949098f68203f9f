#pragma once
// The settings panel's two sound toggles: music and sound effects. Each remembers its state in
// the save (1 muted, 0 on) and switches its group of the audio mix between a normal and a muted
// state, which the window applies to what is heard. They sit on the menu's controller object and
// both answer OnMusic, so their buttons name them: "Music_Control.OnMusic", "Sound_Control.OnMusic".
#include <string>

#include "platform/object.h"

namespace ac {
class AudioMix;
class Widget;
}  // namespace ac

namespace services {

// One toggle's parts, as the two classes name them.
struct MixToggle {
  const char* key;    // the saved key
  const char* group;  // the audio mix group it switches
  int& is_mute;
  const std::string& normal;
  const std::string& muted;
  const std::string& sprite_normal;
  const std::string& sprite_muted;
  ac::Widget* image;
};

// The mix states the sound settings file gives each group (settings/audio_mix.json), defined in
// `mix`. Every group needs a "normal" and a "muted" state.
void define_mix_states(ac::AudioMix& mix, const std::string& relative_path = "settings/audio_mix.json");

// The transition between a toggle's two states.
inline constexpr float kMixTransitionSeconds = 0.01f;

}  // namespace services

class Music_Control : public ac::Component {
 public:
  static const ac::OpTable<Music_Control> operations;

  int isMute = 0;
  std::string nomar = "normal";  // the music group's states in the audio mix
  std::string Mute = "muted";
  std::string spriteNomar = "ui/music_on";
  std::string spriteMute = "ui/music_off";
  ac::Widget* musicImage = nullptr;

  // Flips the music between on and muted, and saves it.
  void OnMusic();
  void on_create() override;

 private:
  services::MixToggle parts();
};

class Sound_Control : public ac::Component {
 public:
  static const ac::OpTable<Sound_Control> operations;

  int isMute_Sound = 0;
  std::string nomar_Sound = "normal";  // the sound-effect group's states in the audio mix
  std::string Mute_Sound = "muted";
  std::string spriteNomar = "ui/sound_on";
  std::string spriteMute = "ui/sound_off";
  ac::Widget* Sound_Image = nullptr;

  // Flips the sound effects between on and muted, and saves it.
  void OnMusic();
  void on_create() override;

 private:
  services::MixToggle parts();
};
