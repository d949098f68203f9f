#pragma once
// The fight's sound cues.
//
// P_B_Audio_Controller (object tag "Audio_Effect_Controller") answers every cue as an operation
// of its object named after the cue ("Audio_Hurt", "Audio_Tuluc", ...), and through Play_Cue.
// Ring cues share a ring of sources and are dropped when they come sooner after the last
// played ring cue than the cue's minimum gap; dedicated cues restart their own source; screen
// cues restart the screen source. Clips are named after the cues.
//
// Add_Sound_Controller is a plain clip player for single objects: Add_Sound(n).
#include <string>
#include <vector>

#include "platform/object.h"

namespace ac {
class AudioSource;
class Engine;
}  // namespace ac

class P_B_Audio_Controller : public ac::Component {
 public:
  static const ac::OpTable<P_B_Audio_Controller> operations;

  std::vector<ac::AudioSource*> ring;  // the ring sources
  int simple_Effect_Score_2 = 0;       // ring cursor
  std::vector<std::string> simple_Effect_Clip_1;
  std::vector<std::string> simple_Effect_Clip_2;
  float time_Set_Audio = 1000;  // seconds since the last ring cue played (none yet)
  std::vector<ac::AudioSource*> dedicated;  // 7 sources, 0..6
  ac::AudioSource* screen_Source = nullptr;
  std::vector<std::string> ui_Clip;

  // Builds the audio object with `ring_size` ring sources, 7 dedicated and the screen source.
  static ac::GameObject& create(ac::Engine& engine, int ring_size = 8);
  // Every cue name this player answers.
  static const std::vector<std::string>& cue_names();

  // Plays a cue by name; false when the name is unknown or a ring cue was dropped.
  bool Play_Cue(const std::string& cue);

  void on_create() override;
  void on_frame() override;

 private:
  bool ring_cue(const std::string& clip, float volume, float gap);
  void dedicated_cue(int index);
  void screen_cue(int index);
};

class Add_Sound_Controller : public ac::Component {
 public:
  static const ac::OpTable<Add_Sound_Controller> operations;

  std::vector<std::string> audio_Clip;
  ac::AudioSource* source = nullptr;

  void Add_Sound(int clip_number);
  void on_create() override;
};
