#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/object.h"

namespace ac {

// What the game asked to be heard. Headless this is only recorded; the window plays it.
struct PlayRequest {
  std::string clip;
  float volume = 1;
  bool music = false;  // music group or sound-effect group
  bool loop = false;
  uint64_t source = 0;  // the playing source (its object id), 0 for one-shots
  double at = 0;        // game time of the request
};

// The audio mix: two groups (music, sound effects), each with named states that set its volume,
// switched with a transition time. "normal" (1) and "muted" (0) exist from the start for both
// groups; the sound settings file may define them otherwise, and more.
class AudioMix {
 public:
  AudioMix();
  void play(PlayRequest r);
  void stop_source(uint64_t source);
  // Switches the group ("music" or "sfx") to a named state over `seconds`.
  void transition_to(const std::string& group, const std::string& state, float seconds);
  void define_state(const std::string& group, const std::string& state, float volume);
  bool has_state(const std::string& group, const std::string& state) const;
  const std::string& state_of(const std::string& group) const;
  // The group's volume now (ramps linearly through a transition).
  float group_volume(const std::string& group) const;
  void advance(double real_seconds);

  // Requests not yet taken by the player (the window drains these every frame).
  std::vector<PlayRequest> take_requests();
  std::vector<uint64_t> take_stops();
  // Everything requested since the last clear, kept for tests and the headless tool.
  const std::deque<PlayRequest>& history() const { return history_; }
  void clear_history() { history_.clear(); }
  size_t count_of(const std::string& clip) const;

 private:
  struct Group {
    std::string state = "normal";
    float from = 1, to = 1, duration = 0, elapsed = 0;
    std::map<std::string, float> states{{"normal", 1.f}, {"muted", 0.f}};
  };
  std::map<std::string, Group> groups_;
  std::vector<PlayRequest> pending_;
  std::vector<uint64_t> stops_;
  std::deque<PlayRequest> history_;
  double now_ = 0;
};

// A source on an object: a list of clips and a volume; play() plays one of them.
class AudioSource : public Component {
 public:
  std::vector<std::string> clips;
  float volume = 1;
  bool music = false;
  bool loop = false;
  int clip_index = 0;
  void play();
  void play(int index);
  void play_one_shot(const std::string& clip, float volume_scale = 1);
  void stop();
  bool is_playing() const { return playing_; }
  void on_destroy() override { stop(); }

 private:
  bool playing_ = false;
};

// Adds a source to `o` that loops the music `clip` for as long as the object lives, and starts it.
AudioSource& play_music(GameObject& o, const std::string& clip, float volume);

}  // namespace ac
