/*
 * Turns cue names into playing sounds. Tables bind a name to a shared ring of sources, to a source
 * of its own or to the one screen source, and the operation table is generated from the same
 * names, so a named operation and a direct Play_Cue end in the same lookup. The create function
 * builds sources and clip lists in table order, and playback addresses them by those positions, so
 * the two must stay aligned. A second, independent component plays numbered clips through one
 * source on its own object.
 */
#include "fight/effects/audio_cues.h"

#include <array>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

struct RingCue {
  const char* name;
  int list;   // 1: simple_Effect_Clip_1, 2: simple_Effect_Clip_2
  int index;  // into that list
  float volume;
  float gap;  // minimum seconds since the last ring cue played
};

// The index counts within the row's own list, and create fills both lists in table order.
// Audio_Dash is the eighth row but the second with list 2, hence index 1. A row inserted in the
// middle shifts the clips behind it, so their indices must move too.
constexpr std::array<RingCue, 18> kRing{{
    {"Audio_Attack_punch_1", 1, 0, 0.55f, 0},
    {"Audio_Attack_punch_2", 1, 1, 0.55f, 0},
    {"Audio_Hurt", 1, 2, 0.65f, 0},
    {"Audio_Block", 1, 3, 0.7f, 0.05f},
    {"Audio_Skill_Hurt", 1, 4, 0.55f, 0},
    {"Audio_Sword", 1, 5, 0.9f, 0},
    {"Audio_Hurt_Big", 2, 0, 0.7f, 0},
    {"Audio_Dash", 2, 1, 1, 0},
    {"Audio_Tele", 2, 2, 1, 0},
    {"Audio_Skill_Smail_Ball", 2, 3, 1, 0},
    {"Audio_Skill_Mid_Ball", 2, 4, 1, 0},
    {"Audio_Skill_Big_Boom", 2, 5, 1, 0},
    {"Audio_Skill_Howl_beam", 2, 6, 1, 0.2f},
    {"Audio_Skill_Smail_Beam", 2, 7, 1, 0},
    {"Audio_Exploy_1", 2, 8, 0.7f, 0.15f},
    {"Audio_Exploy_2", 2, 9, 1, 0.2f},
    {"Audio_Skill_Exploy", 2, 10, 0.9f, 0.1f},
    {"Audio_Lighning_Simple", 2, 11, 1, 0.1f},
}};

// A name's position here is also the index of its source in the dedicated vector.
constexpr std::array<const char*, 7> kDedicated{"Audio_Shaiyan_Up",         "Audio_Player_Boss_Deaths",
                                                 "Audio_Skill_Kameko",       "Audio_Skill_Begin_Actives",
                                                 "Audio_Super_Fire_Skill",   "Audio_Tuluc",
                                                 "Audio_Lighning_Effect"};

constexpr std::array<const char*, 3> kScreen{"Audio_Ui_PlayGame", "Audio_Ui_LostGame", "Audio_Ui_WinGame"};

// Built on first use inside the function, so the list is ready when the static operation table
// below asks for it during start-up.
const std::vector<std::string>& all_cues() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (auto& r : kRing) v.push_back(r.name);
    for (auto* d : kDedicated) v.push_back(d);
    for (auto* s : kScreen) v.push_back(s);
    return v;
  }();
  return names;
}

// One handler serves all cue operations because it receives the cue name as an argument.
// Play_Cue's result is discarded, so a caller using the operation does not learn that a cue was
// dropped.
void play_cue_named(P_B_Audio_Controller& c, const ac::OpArg&, std::string_view cue) { c.Play_Cue(std::string(cue)); }

void restart(ac::AudioSource* s) {
  if (!s) return;
  s->stop();
  s->play();
}

}  // namespace

const std::vector<std::string>& P_B_Audio_Controller::cue_names() { return all_cues(); }

// One operation per cue, named after it.
const ac::OpTable<P_B_Audio_Controller> P_B_Audio_Controller::operations{"P_B_Audio_Controller", [] {
  std::vector<ac::Op<P_B_Audio_Controller>> ops;
  for (const std::string& cue : all_cues()) ops.push_back({cue, &play_cue_named});
  return ops;
}()};

const ac::OpTable<Add_Sound_Controller> Add_Sound_Controller::operations{
    "Add_Sound_Controller", {{"Add_Sound", ac::member<&Add_Sound_Controller::Add_Sound>}}};

ac::GameObject& P_B_Audio_Controller::create(ac::Engine& engine, int ring_size) {
  auto& root = engine.create("Audio_Effect");
  root.tag = "Audio_Effect_Controller";
  auto& c = root.add<P_B_Audio_Controller>();
  // Zero or a negative size still gives one ring source.
  for (int i = 0; i < std::max(1, ring_size); ++i) {
    auto& o = engine.create("Ring_" + std::to_string(i), &root);
    c.ring.push_back(&o.add<ac::AudioSource>());
  }
  for (size_t i = 0; i < kDedicated.size(); ++i) {
    auto& o = engine.create(std::string("Dedicated_") + kDedicated[i], &root);
    auto& s = o.add<ac::AudioSource>();
    s.clips = {kDedicated[i]};
    c.dedicated.push_back(&s);
  }
  auto& screen = engine.create("Screen_Sound", &root);
  c.screen_Source = &screen.add<ac::AudioSource>();
  for (auto& r : kRing) (r.list == 1 ? c.simple_Effect_Clip_1 : c.simple_Effect_Clip_2).push_back(r.name);
  c.ui_Clip.assign(kScreen.begin(), kScreen.end());
  return root;
}

void P_B_Audio_Controller::on_create() { register_ops(operations); }

void P_B_Audio_Controller::on_frame() { time_Set_Audio += engine().delta_time(); }

// Searches ring, dedicated and screen names in that order. For the last two, true means only that
// the name is known: it is returned even when there is no source to play on.
bool P_B_Audio_Controller::Play_Cue(const std::string& cue) {
  for (auto& r : kRing) {
    if (cue != r.name) continue;
    const auto& list = r.list == 1 ? simple_Effect_Clip_1 : simple_Effect_Clip_2;
    // The clip lists are public and can be replaced by shorter ones, so the table index is checked
    // before use.
    if (size_t(r.index) >= list.size()) {
      ac::log().warn("sound cue {}: its clip list has no entry {}", cue, r.index);
      return false;
    }
    return ring_cue(list[size_t(r.index)], r.volume, r.gap);
  }
  for (size_t i = 0; i < kDedicated.size(); ++i)
    if (cue == kDedicated[i]) {
      dedicated_cue(int(i));
      return true;
    }
  for (size_t i = 0; i < kScreen.size(); ++i)
    if (cue == kScreen[i]) {
      screen_cue(int(i));
      return true;
    }
  ac::log().warn("unknown sound cue {}", cue);
  return false;
}

bool P_B_Audio_Controller::ring_cue(const std::string& clip, float volume, float gap) {
  if (ring.empty()) return false;
  if (simple_Effect_Score_2 < 0 || size_t(simple_Effect_Score_2) >= ring.size()) simple_Effect_Score_2 = 0;
  ac::AudioSource* s = ring[size_t(simple_Effect_Score_2)];
  if (!s) return false;
  s->volume = volume;
  s->clips = {clip};
  s->clip_index = 0;
  // Too soon after the last ring cue. The clock sums frame times, so a gap of exactly n frames
  // may come out a hair short; that still counts as reached.
  if (time_Set_Audio + 1e-4f < gap) return false;
  restart(s);
  // Cursor and clock change only when a cue really plays. Every played ring cue resets the clock,
  // even one with gap 0: Audio_Exploy_1 (gap 0.15) is dropped 0.1 s after a punch and plays at
  // 0.15 s. With eight sources the ninth played cue takes the first source again.
  simple_Effect_Score_2 = (simple_Effect_Score_2 + 1) % int(ring.size());
  time_Set_Audio = 0;
  return true;
}

void P_B_Audio_Controller::dedicated_cue(int index) {
  // A negative index becomes a huge size_t and fails the same bound check.
  if (size_t(index) < dedicated.size()) restart(dedicated[size_t(index)]);
}

// All screen cues share one source, so a new one replaces whatever that source was playing.
void P_B_Audio_Controller::screen_cue(int index) {
  if (!screen_Source || size_t(index) >= ui_Clip.size()) return;
  screen_Source->clips = {ui_Clip[size_t(index)]};
  screen_Source->clip_index = 0;
  restart(screen_Source);
}

void Add_Sound_Controller::on_create() {
  // A source assigned beforehand wins, then one already on the object; a new one is added only as
  // the last resort.
  if (!source) source = object().get<ac::AudioSource>();
  if (!source) source = &object().add<ac::AudioSource>();
  register_ops(operations);
}

void Add_Sound_Controller::Add_Sound(int clip_number) {
  if (clip_number < 0 || size_t(clip_number) >= audio_Clip.size()) {
    ac::log().warn("Add_Sound: no clip {} on {}", clip_number, object().name);
    return;
  }
  if (!source) return;
  source->clips = {audio_Clip[size_t(clip_number)]};
  source->clip_index = 0;
  source->stop();
  source->play();
}
