#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace ac::present::audio {

// How the clips nobody has asked for yet are made ahead of time, so that no cue is synthesized
// in the middle of a fight: on a worker thread (the desktop), or a slice of them in each frame
// on the game's own thread (a browser page, which has no threads). Either way a clip asked for
// before it was reached is made at once.
enum class ClipWarmUp { Worker, PerFrame };
#ifdef __EMSCRIPTEN__
inline constexpr ClipWarmUp kClipWarmUp = ClipWarmUp::PerFrame;
#else
inline constexpr ClipWarmUp kClipWarmUp = ClipWarmUp::Worker;
#endif

// Plays the game's audio model through SDL2_mixer. Music requests play on one reserved channel
// (looped when asked), sound effects on any free channel. Clips are synthesized the first time
// they are asked for and kept. Without a usable audio device the player logs once and every call
// becomes a no-op (requests are still drained so the model never piles them up).
class AudioPlayer {
 public:
  // With PerFrame each make_ahead() makes clips until `slice_seconds` have gone (at least one
  // clip while any is left), and leaves the music loops to be made when asked for: each takes as
  // long as dozens of frames, and is asked for as a screen starts, where a pause is expected.
  explicit AudioPlayer(ClipWarmUp warm_up = kClipWarmUp, double slice_seconds = 0.004);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the device and starts making the clips ahead of time (see ClipWarmUp).
  bool open();
  void update(ac::AudioMix& mix);
  // Once a frame (not per game step: a frame that catches up several steps makes one slice).
  // Makes the next slice of clips with PerFrame; nothing otherwise, or before open().
  void make_ahead();
  void close();
  bool is_open() const { return open_; }

  // The group volume (0..1) applied by the last update, for "music" and "sfx".
  float applied_volume(const std::string& group) const;
  // The mixer volume (0..128) last given to the music channel, -1 when nothing plays there.
  int music_channel_volume() const;
  // How many sound-effect channels are playing now.
  int playing_sfx() const;
  // Whether a sound of this source (an object id) is still playing.
  bool is_source_playing(uint64_t source) const;
  // Bytes of sound held by the clips made so far (loaded, or made and waiting).
  size_t clip_bytes();
  // The clip playing on the music channel, "" when none.
  const std::string& current_music() const { return music_clip_; }
  // Clips made so far, ahead of time or on request.
  size_t clips_made();

 private:
  struct Voice {
    std::string clip;
    float volume = 1;  // the request's own volume
    bool music = false;
    uint64_t source = 0;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunk_for(const std::string& clip);
  void start(const ac::PlayRequest& r);
  void apply_volumes();
  bool is_live(int channel) const;
  void stop_worker();
  // Makes the next clip of clip_names() that is neither loaded nor made (skipping the loops
  // when `loops` is false); false when none is left.
  bool warm_next(bool loops);

  bool open_ = false;
  bool failed_ = false;
  bool own_subsystem_ = false;
  int channels_ = 0;
  float music_volume_ = 1, sfx_volume_ = 1;
  std::string music_clip_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Voice> voices_;                         // by channel

  // A clip made ready: samples in the device's format, or (when that does not fit) a WAV image
  // for SDL_mixer to convert.
  struct Made {
    Made() = default;
    Made(Made&& o) noexcept { *this = std::move(o); }
    Made& operator=(Made&& o) noexcept;
    ~Made();
    int16_t* samples = nullptr;  // from SDL's allocator; the chunk made from it takes it over
    size_t count = 0;
    std::vector<uint8_t> wav;
  };
  Made make(const std::string& clip) const;
  int device_freq_ = 0, device_channels_ = 0;  // 0: not signed 16-bit, convert through WAV

  // Clips the worker has made, until a request takes them.
  std::mutex made_mutex_;
  std::map<std::string, Made> made_;
  std::set<std::string> chunks_seen_;  // clips the main thread has loaded or is loading
  size_t warm_at_ = 0;                   // the next of clip_names() to make ahead of time
  const ClipWarmUp warm_up_;
  const double slice_seconds_;
  std::thread worker_;
  std::atomic<bool> stop_worker_{false};
};

}  // namespace ac::present::audio
