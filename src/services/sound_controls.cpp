/*
 * Keeps the two sound toggles in step with the save, the audio mix and their pictures. Each class
 * binds its own fields into a MixToggle through parts(), so both run the same two paths:
 * apply_saved on creation and flip on a press. Both paths define the mix states first, then show()
 * sets the picture and starts the transition. Only flip writes to the store.
 */
#include "services/sound_controls.h"

#include <vector>

#include "core/save_keys.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace services {

namespace {

struct MixState {
  std::string group, state;
  float volume;
};

std::vector<MixState> read_mix_states(const std::string& relative_path) {
  const nlohmann::json j = ac::load_json(relative_path);
  const std::string file = (ac::content_dir() / relative_path).string();
  if (!j.is_object()) throw ac::ContentError(file + ": must be an object of mix groups");
  // Unknown groups are refused before the known ones are read, so a misspelt name is reported as
  // itself and not as a missing group.
  for (const auto& [group, states] : j.items())
    if (group != "music" && group != "sfx") throw ac::field_error(file, group, "is not a group of the mix (music, sfx)");
  std::vector<MixState> out;
  for (const char* group : {"music", "sfx"}) {
    // An absent group becomes a null value, which fails the object check below and gets the same
    // error as a group of the wrong type.
    const auto& states = j.contains(group) ? j.at(group) : nlohmann::json();
    if (!states.is_object()) throw ac::field_error(file, group, "must be an object of states and their volumes");
    for (const char* needed : {"normal", "muted"})
      if (!states.contains(needed)) throw ac::field_error(file, std::string(group) + "." + needed, "is missing");
    for (const auto& item : states.items()) {
      const std::string& state = item.key();
      const std::string name = std::string(group) + "." + state;
      const double v = ac::field<double>(states, state, file, group);
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      if (!(v >= 0 && v <= 1)) throw ac::field_error(file, name, "must be a volume from 0 to 1");
      out.push_back({group, state, float(v)});
    }
  }
  return out;
}

}  // namespace

void define_mix_states(ac::AudioMix& mix, const std::string& relative_path) {
  for (const MixState& m : read_mix_states(relative_path)) mix.define_state(m.group, m.state, m.volume);
}

namespace {

// The mix states as the settings file gives them (read once), defined in the engine's mix
// before a toggle first switches it.
void ensure_states(ac::Engine& e) {
  static const std::vector<MixState> states = read_mix_states("settings/audio_mix.json");
  // The list is read once, but it is defined again on each call because the engine is a parameter
  // and its mix may not have the states yet.
  for (const MixState& m : states) e.audio().define_state(m.group, m.state, m.volume);
}

void show(ac::Engine& e, const MixToggle& t, bool mute) {
  // A toggle without a picture still switches the mix.
  if (t.image) t.image->sprite = mute ? t.sprite_muted : t.sprite_normal;
  e.audio().transition_to(t.group, mute ? t.muted : t.normal, kMixTransitionSeconds);
}

// On creation: the saved state is shown and heard; a value other than 0 or 1 changes nothing.
void apply_saved(ac::Engine& e, const MixToggle& t) {
  ensure_states(e);
  // `is_mute` is a reference, so this writes the component's own field even though the MixToggle
  // is const.
  t.is_mute = ac::store().GetInt(t.key);
  if (t.is_mute == 0 || t.is_mute == 1) show(e, t, t.is_mute == 1);
}

void flip(ac::Engine& e, const MixToggle& t) {
  ensure_states(e);
  if (t.is_mute != 0 && t.is_mute != 1) return;
  // The check above keeps this within 0 and 1: 0 becomes 1 and 1 becomes 0, while a 2 would have
  // become -1.
  t.is_mute = 1 - t.is_mute;
  show(e, t, t.is_mute == 1);
  ac::store().SetInt(t.key, t.is_mute);
  ac::store().Save();
}

}  // namespace
}  // namespace services

const ac::OpTable<Music_Control> Music_Control::operations{"Music_Control",
                                                           {{"OnMusic", ac::member<&Music_Control::OnMusic>}}};
const ac::OpTable<Sound_Control> Sound_Control::operations{"Sound_Control",
                                                           {{"OnMusic", ac::member<&Sound_Control::OnMusic>}}};

// The result holds references to this object's fields and must not outlive it; the callers here
// use it for a single call. The order of the values must match the members of MixToggle.
services::MixToggle Music_Control::parts() {
  return {save_keys::MUTE_MUSIC, "music", isMute, nomar, Mute, spriteNomar, spriteMute, musicImage};
}
services::MixToggle Sound_Control::parts() {
  return {save_keys::SOUND_MUSIC, "sfx", isMute_Sound, nomar_Sound, Mute_Sound, spriteNomar, spriteMute, Sound_Image};
}

void Music_Control::on_create() {
  register_ops(operations);
  services::apply_saved(engine(), parts());
}
void Music_Control::OnMusic() { services::flip(engine(), parts()); }

void Sound_Control::on_create() {
  register_ops(operations);
  services::apply_saved(engine(), parts());
}
void Sound_Control::OnMusic() { services::flip(engine(), parts()); }
