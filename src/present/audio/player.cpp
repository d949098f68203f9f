#include "present/audio/player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <cmath>

#include "platform/log.h"
#include "present/audio/synth.h"

namespace ac::present::audio {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 24;  // one music channel, the rest for effects

void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v & 0xff));
  b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, uint16_t(v & 0xffff));
  put16(b, uint16_t(v >> 16));
}

// A RIFF/WAVE image of the clip: SDL_mixer then converts it to the device's format for us.
std::vector<uint8_t> to_wav(const Pcm& p) {
  std::vector<uint8_t> b;
  uint32_t data_bytes = uint32_t(p.samples.size() * 2);
  b.reserve(44 + data_bytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put32(b, 36 + data_bytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, uint16_t(p.channels));
  put32(b, uint32_t(p.rate));
  put32(b, uint32_t(p.rate * p.channels * 2));
  put16(b, uint16_t(p.channels * 2));
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, data_bytes);
  for (int16_t s : p.samples) put16(b, uint16_t(s));
  return b;
}

// The clip in the device's own format (signed 16-bit, `channels` interleaved, `freq` Hz) when
// the device rate is a whole multiple of the clip's, in a buffer from SDL's allocator: the chunk
// made from it plays these samples as they are, with no converted copies made on the way. Null
// when the formats do not fit that way.
int16_t* to_device(const Pcm& p, int freq, int channels, bool loop, size_t& count) {
  count = 0;
  if (p.rate <= 0 || p.channels != 1 || channels < 1 || freq % p.rate != 0 || p.samples.empty()) return nullptr;
  const size_t k = size_t(freq / p.rate), n = p.samples.size();
  auto* out = static_cast<int16_t*>(SDL_malloc(n * k * size_t(channels) * sizeof(int16_t)));
  if (!out) return nullptr;
  int16_t* w = out;
  for (size_t i = 0; i < n; ++i) {
    // Straight lines between samples (a loop ends heading back to its start).
    int a = p.samples[i], b = i + 1 < n ? p.samples[i + 1] : (loop ? p.samples[0] : a);
    for (size_t j = 0; j < k; ++j) {
      auto v = int16_t(a + (b - a) * int(j) / int(k));
      for (int c = 0; c < channels; ++c) *w++ = v;
    }
  }
  count = n * k * size_t(channels);
  return out;
}

// The clips in the order they are made ahead of time (clip_names() is built on each call).
const std::vector<std::string>& warm_names() {
  static const std::vector<std::string> names = clip_names();
  return names;
}

int mixer_volume(float v) { return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

}  // namespace

AudioPlayer::AudioPlayer(ClipWarmUp warm_up, double slice_seconds)
    : warm_up_(warm_up), slice_seconds_(slice_seconds) {}
AudioPlayer::~AudioPlayer() { close(); }

bool AudioPlayer::open() {
  if (open_) return true;
  if (failed_) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      ac::log().warn("audio: no audio subsystem ({}); playing silently", SDL_GetError());
      failed_ = true;
      return false;
    }
    own_subsystem_ = true;
  }
  // ALSA starts without a sound card, and opening its default device then prints eight lines
  // of its own errors before failing. A driver that lists no output device at all (-1 means it
  // cannot tell) is not asked to open one: the game's one line below says it all.
  if (SDL_GetNumAudioDevices(0) == 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    ac::log().warn("audio: the {} driver has no output device; playing silently", driver ? driver : "audio");
    if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    own_subsystem_ = false;
    failed_ = true;
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    ac::log().warn("audio: cannot open an audio device ({}); playing silently", Mix_GetError());
    if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    own_subsystem_ = false;
    failed_ = true;
    return false;
  }
  channels_ = Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0 plays music only
  voices_.assign(size_t(channels_), Voice{});
  open_ = true;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS) {
    device_freq_ = freq;
    device_channels_ = channels;
  }
  warm_at_ = 0;
  stop_worker_ = false;
  if (warm_up_ == ClipWarmUp::Worker)
    worker_ = std::thread([this] {
      while (!stop_worker_ && warm_next(true)) {
      }
    });
  return true;
}

bool AudioPlayer::warm_next(bool loops) {
  const std::vector<std::string>& names = warm_names();
  std::string clip;
  {
    std::lock_guard lock(made_mutex_);
    while (warm_at_ < names.size() &&
           (chunks_seen_.count(names[warm_at_]) || made_.count(names[warm_at_]) || (!loops && is_loop_clip(names[warm_at_]))))
      ++warm_at_;
    if (warm_at_ >= names.size()) return false;
    clip = names[warm_at_++];
  }
  Made m = make(clip);
  std::lock_guard lock(made_mutex_);
  if (!chunks_seen_.count(clip)) made_[clip] = std::move(m);
  return true;
}

void AudioPlayer::make_ahead() {
  if (!open_ || warm_up_ != ClipWarmUp::PerFrame) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  while (warm_next(false))
    if (double(SDL_GetPerformanceCounter() - start) / freq >= slice_seconds_) break;
}

void AudioPlayer::stop_worker() {
  stop_worker_ = true;
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(made_mutex_);
  made_.clear();
}

void AudioPlayer::close() {
  if (!open_) return;
  stop_worker();
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  voices_.clear();
  music_clip_.clear();
  Mix_CloseAudio();
  if (own_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  own_subsystem_ = false;
  open_ = false;
}

AudioPlayer::Made& AudioPlayer::Made::operator=(Made&& o) noexcept {
  if (this != &o) {
    SDL_free(samples);
    samples = o.samples;
    count = o.count;
    wav = std::move(o.wav);
    o.samples = nullptr;
    o.count = 0;
  }
  return *this;
}
AudioPlayer::Made::~Made() { SDL_free(samples); }

AudioPlayer::Made AudioPlayer::make(const std::string& clip) const {
  Made m;
  Pcm p = synthesize(clip);
  if (device_freq_ > 0) m.samples = to_device(p, device_freq_, device_channels_, is_loop_clip(clip), m.count);
  if (!m.samples) m.wav = to_wav(p);
  return m;
}

size_t AudioPlayer::clip_bytes() {
  size_t n = 0;
  for (const auto& [name, chunk] : chunks_)
    if (chunk) n += chunk->alen;
  std::lock_guard<std::mutex> lock(made_mutex_);
  for (const auto& [name, m] : made_) n += m.count * sizeof(int16_t) + m.wav.size();
  return n;
}

Mix_Chunk* AudioPlayer::chunk_for(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  // Unknown names are rendered once as the default blip (synthesize logs them) and kept.
  Made m;
  bool made = false;
  {
    std::lock_guard lock(made_mutex_);
    chunks_seen_.insert(clip);  // the worker need not make it any more
    if (auto f = made_.find(clip); f != made_.end()) {
      m = std::move(f->second);
      made_.erase(f);
      made = true;
    }
  }
  if (!made) m = make(clip);
  Mix_Chunk* chunk = nullptr;
  if (m.samples) {
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m.samples), Uint32(m.count * sizeof(int16_t)));
    if (chunk) {
      chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
      m.samples = nullptr;
    }
  } else {
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(m.wav.data(), int(m.wav.size())), 1);
  }
  if (!chunk) ac::log().warn("audio: cannot load clip \"{}\": {}", clip, Mix_GetError());
  chunks_[clip] = chunk;
  return chunk;
}

bool AudioPlayer::is_live(int channel) const {
  const Voice& v = voices_[size_t(channel)];
  return v.chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == v.chunk;
}

void AudioPlayer::start(const ac::PlayRequest& r) {
  Mix_Chunk* chunk = chunk_for(r.clip);
  if (!chunk) return;
  int loops = (r.loop || (r.music && is_loop_clip(r.clip))) ? -1 : 0;
  int channel = kMusicChannel;
  if (!r.music) {
    // A source replays on its own channel: a restarted looping sound must not stack.
    channel = -1;
    for (int c = 1; c < channels_; ++c) {
      if (r.source != 0 && voices_[size_t(c)].source == r.source && is_live(c)) {
        channel = c;
        break;
      }
    }
    for (int c = 1; c < channels_ && channel < 0; ++c)
      if (!Mix_Playing(c)) channel = c;
    // Every channel busy: take over the first effect channel rather than drop the cue.
    if (channel < 0) channel = 1;
  }
  if (channel >= channels_) return;
  // The volume goes on before the sound starts so nothing blares for one buffer.
  Mix_Volume(channel, mixer_volume(r.volume * (r.music ? music_volume_ : sfx_volume_)));
  if (Mix_PlayChannel(channel, chunk, loops) < 0) {
    ac::log().warn("audio: cannot play \"{}\": {}", r.clip, Mix_GetError());
    voices_[size_t(channel)] = Voice{};
    if (r.music) music_clip_.clear();
    return;
  }
  voices_[size_t(channel)] = Voice{r.clip, r.volume, r.music, r.source, chunk};
  if (r.music) music_clip_ = r.clip;
}

void AudioPlayer::apply_volumes() {
  for (int c = 0; c < channels_; ++c) {
    const Voice& v = voices_[size_t(c)];
    if (!v.chunk) continue;
    float group = v.music ? music_volume_ : sfx_volume_;
    Mix_Volume(c, mixer_volume(v.volume * group));
  }
}

void AudioPlayer::update(ac::AudioMix& mix) {
  std::vector<ac::PlayRequest> requests = mix.take_requests();
  std::vector<uint64_t> stops = mix.take_stops();
  music_volume_ = std::clamp(mix.group_volume("music"), 0.f, 1.f);
  sfx_volume_ = std::clamp(mix.group_volume("sfx"), 0.f, 1.f);
  if (!open_) return;
  for (uint64_t source : stops) {
    if (source == 0) continue;
    for (int c = 0; c < channels_; ++c) {
      Voice& v = voices_[size_t(c)];
      if (v.source != source) continue;
      if (is_live(c)) Mix_HaltChannel(c);
      if (c == kMusicChannel) music_clip_.clear();
      v = Voice{};
    }
  }
  apply_volumes();
  for (const ac::PlayRequest& r : requests) start(r);
}

size_t AudioPlayer::clips_made() {
  std::lock_guard lock(made_mutex_);
  return made_.size() + chunks_.size();
}

float AudioPlayer::applied_volume(const std::string& group) const {
  if (group == "music") return music_volume_;
  if (group == "sfx") return sfx_volume_;
  return 1.f;
}

int AudioPlayer::music_channel_volume() const {
  if (!open_ || voices_.empty() || !voices_[kMusicChannel].chunk) return -1;
  return Mix_Volume(kMusicChannel, -1);
}

bool AudioPlayer::is_source_playing(uint64_t source) const {
  if (!open_ || source == 0) return false;
  for (int c = 0; c < channels_; ++c)
    if (voices_[size_t(c)].source == source && is_live(c)) return true;
  return false;
}

int AudioPlayer::playing_sfx() const {
  if (!open_) return 0;
  int n = 0;
  for (int c = 1; c < channels_; ++c) n += is_live(c) ? 1 : 0;
  return n;
}

}  // namespace ac::present::audio
