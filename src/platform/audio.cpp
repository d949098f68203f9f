/*
 * Collects what the game wants heard or silenced and tracks each group's volume, without making a
 * sound itself. AudioSource turns its fields into requests on the engine's mix, tagged with its
 * object's id, and the mix queues them until take_requests and take_stops hand them over. A
 * request carries the source's own volume, while group_volume is asked for separately. Time stamps
 * and volume ramps move only when advance is called.
 */
#include "platform/audio.h"

#include <algorithm>
#include <utility>

#include "platform/engine.h"
#include "platform/log.h"

namespace ac {

AudioMix::AudioMix() {
  // Indexing creates the group with its default states, so transition_to finds it without a
  // define_state call.
  groups_["music"];
  groups_["sfx"];
}

void AudioMix::define_state(const std::string& group, const std::string& state, float volume) {
  Group& g = groups_[group];
  g.states[state] = std::clamp(volume, 0.f, 1.f);
  // The state the group stands in takes its new volume at once.
  if (g.state == state && (g.duration <= 0 || g.elapsed >= g.duration)) g.to = g.states[state];
}

bool AudioMix::has_state(const std::string& group, const std::string& state) const {
  auto it = groups_.find(group);
  return it != groups_.end() && it->second.states.count(state) != 0;
}

void AudioMix::play(PlayRequest r) {
  r.at = now_;
  pending_.push_back(r);
  history_.push_back(std::move(r));
  // Keep the record bounded: long headless runs play thousands of cues.
  if (history_.size() > 4096) history_.pop_front();
}

void AudioMix::stop_source(uint64_t source) { stops_.push_back(source); }

void AudioMix::transition_to(const std::string& group, const std::string& state, float seconds) {
  auto found = groups_.find(group);
  if (found == groups_.end() || !found->second.states.count(state)) {
    log().error("audio mix: no state '{}' in the group '{}'; the mix stays as it is", state, group);
    return;
  }
  Group& g = found->second;
  // The ramp starts at the present volume, read before the old ramp's fields are overwritten:
  // halfway from 1 to 0 that is 0.5, so a switch back climbs from 0.5 with no jump.
  g.from = group_volume(group);
  g.to = g.states.at(state);
  g.state = state;
  g.duration = std::max(0.f, seconds);
  g.elapsed = 0;
}

const std::string& AudioMix::state_of(const std::string& group) const {
  static const std::string none;
  auto it = groups_.find(group);
  return it == groups_.end() ? none : it->second.state;
}

float AudioMix::group_volume(const std::string& group) const {
  auto it = groups_.find(group);
  if (it == groups_.end()) return 1.f;
  const Group& g = it->second;
  // A zero duration ends here, before it could divide below.
  if (g.duration <= 0 || g.elapsed >= g.duration) return g.to;
  return g.from + (g.to - g.from) * (g.elapsed / g.duration);
}

void AudioMix::advance(double real_seconds) {
  now_ += real_seconds;
  for (auto& [name, g] : groups_) g.elapsed = std::min(g.duration, g.elapsed + float(real_seconds));
}

std::vector<PlayRequest> AudioMix::take_requests() { return std::exchange(pending_, {}); }
std::vector<uint64_t> AudioMix::take_stops() { return std::exchange(stops_, {}); }

size_t AudioMix::count_of(const std::string& clip) const {
  return size_t(std::count_if(history_.begin(), history_.end(), [&](auto& r) { return r.clip == clip; }));
}

void AudioSource::play() { play(clip_index); }

void AudioSource::play(int index) {
  if (clips.empty()) return;
  // An index past either end takes the nearest clip: 7 among three clips plays clip 2.
  clip_index = std::clamp(index, 0, int(clips.size()) - 1);
  if (playing_ && loop) engine().audio().stop_source(object().id());
  engine().audio().play({clips[size_t(clip_index)], volume, music, loop, object().id()});
  playing_ = true;
}

void AudioSource::play_one_shot(const std::string& clip, float volume_scale) {
  // Source 0 keeps the sound apart from the object, so stop() does not name it.
  engine().audio().play({clip, volume * volume_scale, music, false, 0});
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  engine().audio().stop_source(object().id());
}

AudioSource& play_music(GameObject& o, const std::string& clip, float volume) {
  auto& music = o.add<AudioSource>();
  // play() copies the fields into the request, so they are set first.
  music.clips = {clip};
  music.music = true;
  music.loop = true;
  music.volume = volume;
  music.play();
  return music;
}

}  // namespace ac
