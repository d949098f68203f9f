/*
 * Records a fight as its starting state plus its inputs, and plays it back to prove that the same
 * build still gives the same fight. begin_replay captures the random streams, setup and saved
 * values; Fight_Recorder then adds inputs and periodic state hashes and writes the JSON file when
 * the fight ends. For playback, replay_from_json checks the file, prepare_replay puts the starting
 * state back before the fight screen loads, and ReplayBot feeds the inputs frame by frame.
 * ReplayPlayback compares the hashes on the way and the result line at the end. Recording and
 * playback share fight_hash and replay_result_line, so a change to either alters what older files
 * are compared with.
 */
#include "fight/replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/fight_names.h"
#include "core/save_game.h"
#include "core/save_keys.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/solo_fight.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/widgets.h"

namespace fs = std::filesystem;

namespace fight {

namespace {

constexpr const char* kFormat = "aura-clash replay";
// Bounds on what a file may hold, far beyond any fight: a save has a few hundred keys, a
// text a few dozen letters, a fight of an hour at most one input of each kind every frame.
constexpr size_t kMaxSavedKeys = 20000;
constexpr size_t kMaxText = 256;
constexpr size_t kMaxInputs = size_t(kMaxReplayFrames) * 3;

// The slot through which prepare_replay hands the setup to take_replay_setup. There is one for the
// whole program, so a second prepare_replay overwrites a setup not yet taken.
std::optional<FightSetup>& pending_setup() {
  static std::optional<FightSetup> s;
  return s;
}

// Empty until set_replay_folder is called, and an empty path means that finished recordings are
// not written.
fs::path& folder_setting() {
  static fs::path p;
  return p;
}

// Null when the tagged object or its controller is absent, so callers check before use.
GameController* game_of(const ac::Engine& e) {
  ac::GameObject* g = e.find_with_tag("GameController");
  return g ? g->get<GameController>() : nullptr;
}

const char* mode_name(int mode) {
  switch (mode) {
    case game_mode::kStory: return "story";
    case game_mode::kChallenge: return "challenge";
    case game_mode::k3Vs3: return "team";
    default: return "training";
  }
}

// ---- reading, each field checked for its kind and range ----

class Reader {
 public:
  // Wraps the file name so that a failed check can say which file and field is wrong. The checks
  // throw ReplayError through fail, so code after a call can rely on the value it got.
  explicit Reader(const std::string& file) : file_(file) {}
  [[noreturn]] void fail(const std::string& what) const { throw ReplayError("replay " + file_ + ": " + what); }

  // `where` is just the prefix for the message, such as "setup."; the lookup uses the bare key.
  const nlohmann::json& at(const nlohmann::json& j, const char* key, const std::string& where) const {
    if (!j.is_object() || !j.contains(key)) fail("missing field '" + where + key + "'");
    return j.at(key);
  }
  long long integer(const nlohmann::json& v, long long lo, long long hi, const std::string& name) const {
    if (!v.is_number_integer()) fail("field '" + name + "' must be a whole number");
    // A value above INT64_MAX would come out of the signed read below as another number and could
    // then pass the range check.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) fail("field '" + name + "' is out of range");
    const long long x = v.get<long long>();
    if (x < lo || x > hi)
      fail("field '" + name + "' is " + std::to_string(x) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return x;
  }
  uint64_t unsigned64(const nlohmann::json& v, const std::string& name) const {
    // The JSON library keeps signed and unsigned whole numbers as separate kinds, so a
    // non-negative signed one is accepted as well.
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() >= 0))
      fail("field '" + name + "' must be a whole number from 0");
    return v.get<uint64_t>();
  }
  float real(const nlohmann::json& v, float lo, float hi, const std::string& name) const {
    if (!v.is_number()) fail("field '" + name + "' must be a number");
    // The range is checked as a double, before narrowing; otherwise a value slightly above hi
    // could round to hi and pass.
    const double x = v.get<double>();
    if (!std::isfinite(x) || x < lo || x > hi) fail("field '" + name + "' is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return float(x);
  }
  std::string text(const nlohmann::json& v, const std::string& name) const {
    if (!v.is_string()) fail("field '" + name + "' must be a text");
    std::string s = v.get<std::string>();
    if (s.size() > kMaxText) fail("field '" + name + "' is longer than " + std::to_string(kMaxText) + " bytes");
    return s;
  }
  // Sets an upper limit alone. Callers that need an exact count test the size themselves before
  // indexing.
  const nlohmann::json& list(const nlohmann::json& v, size_t most, const std::string& name) const {
    if (!v.is_array()) fail("field '" + name + "' must be a list");
    if (v.size() > most) fail("field '" + name + "' holds more than " + std::to_string(most) + " entries");
    return v;
  }
  // Reads what stream_json writes: the seed, then the four state words, each held to 32 bits.
  // ORing the words together shows whether one of them has a bit set.
  ac::Random::State stream(const nlohmann::json& v, const std::string& name) const {
    const nlohmann::json& l = list(v, 5, name);
    if (l.size() != 5) fail("field '" + name + "' must be the seed and four words");
    ac::Random::State st;
    st.seed = unsigned64(l[0], name);
    uint32_t any = 0;
    for (size_t k = 0; k < 4; ++k) any |= st.s[k] = uint32_t(integer(l[k + 1], 0, UINT32_MAX, name));
    if (any == 0) fail("field '" + name + "' is a stream no generator can be in (all words 0)");
    return st;
  }

 private:
  std::string file_;
};

nlohmann::json stream_json(const ac::Random::State& s) { return {s.seed, s.s[0], s.s[1], s.s[2], s.s[3]}; }

std::string hex(uint64_t h) {
  // Sixteen digits and the closing zero. The padding matters, because the reader accepts exactly
  // 16 lowercase digits.
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
  return b;
}

// ---- the hash ----

struct Hasher {
  // A running value into which bytes are folded one after the other, so the order of the calls is
  // part of the hash. Adding, dropping or moving a field makes recorded hashes stop matching.
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  // Hashes the exact bits with no tolerance: the smallest rounding difference counts, and 0 and -0
  // differ.
  void f(float x) {
    // The float's bits, copied (the browser build's C++ library lacks bit_cast).
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    u(bits);
  }
  void u(uint64_t x) { bytes(&x, sizeof x); }
  void s(const std::string& x) {
    // The length goes in first so that neighbouring texts can't run together: "ab" then "c"
    // differs from "a" then "bc".
    u(x.size());
    bytes(x.data(), x.size());
  }
};

// A missing fighter adds a single 0. A fighter without a body or an animator just leaves those
// fields out, so gaining or losing one changes the hash as well.
void hash_fighter(Hasher& h, const ac::GameObject* o, int health, int energy, bool dead) {
  if (!o) {
    h.u(0);
    return;
  }
  h.f(o->position.x);
  h.f(o->position.y);
  h.f(o->position.z);
  if (const auto* rb = o->get<ac::RigidBody2D>()) {
    h.f(rb->velocity.x);
    h.f(rb->velocity.y);
  }
  // Widened through a signed type first, so a negative value keeps its sign bits in the 64-bit
  // form.
  h.u(uint64_t(int64_t(health)));
  h.u(uint64_t(int64_t(energy)));
  h.u(dead);
  if (const auto* a = o->get<ac::Animator>()) {
    h.s(a->current_state());
    h.f(a->normalized_time());
  }
}

// ---- the recorder ----

class Fight_Recorder : public ac::Component, public ac::InputTap {
 public:
  // Takes over the starting state from begin_replay and fills in the rest. As the engine's input
  // tap it hears of steps and button events; tapping_ is true from on_create until finish has run.
  explicit Fight_Recorder(Replay start) : r_(std::move(start)) {}

  void on_create() override {
    // Frames in the file count from here, not from the start of the engine, so playback can begin
    // at 0.
    start_ = engine().frame_count();
    watch_ = std::make_unique<SoloFightRun>(engine());
    engine().set_input_tap(this);
    tapping_ = true;
  }

  void on_destroy() override {
    // finish has already run when the fight ended by itself; going on would write a second file.
    if (!tapping_) return;
    // The screen goes (left for another, or the program ends): what was played so far. A
    // screen left inside a step has played part of a step the recording has not seen whole.
    const bool whole = frame_now() == r_.frames;
    watch_->stop(FightEnd::FrameLimit);
    // After 100 full steps the inputs belong to frames 0 to 99. One stamped 100 belongs to the
    // unfinished step, and the reader would refuse it as beyond the last frame.
    std::erase_if(r_.inputs, [&](const ReplayInput& in) { return in.frame >= r_.frames; });
    finish(whole);
  }

  // Noted before the step runs, so playback moves the stick ahead of the same step.
  void before_step() override { note_stick(); }

  void after_step() override {
    const long long f = frame_now();
    if (f <= r_.frames) return;  // the step that built this screen
    // Counted before the checks below, since finish writes this number and the reader derives from
    // it how many hashes there must be.
    r_.frames = f;
    watch_->observe();
    // Taken before the end of the fight is handled, so a fight that ends on a checked frame still
    // has its hash in the file.
    if (f % kReplayHashEvery == 0) r_.hashes.emplace_back(f, fight_hash(engine()));
    if (f >= kMaxReplayFrames) watch_->stop(FightEnd::FrameLimit);
    if (watch_->over()) finish(true);
  }

  void pressed(const ac::Widget& w) override { note(w, ReplayInput::Kind::Press); }
  void released(const ac::Widget& w) override { note(w, ReplayInput::Kind::Release); }

 private:
  long long frame_now() const { return static_cast<long long>(engine().frame_count() - start_); }

  void note_stick() {
    const ac::Joystick& j = engine().joystick();
    // Only changes are written, as playback leaves the stick where it was last set. NaN equals
    // nothing, so the first call gets past this test.
    if (j.horizontal() == h_ && j.vertical() == v_) return;
    h_ = j.horizontal();
    v_ = j.vertical();
    ReplayInput in;
    in.frame = frame_now();
    in.kind = ReplayInput::Kind::Stick;
    in.h = h_;
    in.v = v_;
    r_.inputs.push_back(std::move(in));
  }

  void note(const ac::Widget& w, ReplayInput::Kind kind) {
    if (r_.inputs.size() >= kMaxInputs) return;
    // Within one frame, playback applies inputs in list order, so the stick has to be in the list
    // ahead of the button.
    note_stick();  // what the button's operation reads of the joystick
    ReplayInput in;
    in.frame = frame_now();
    in.kind = kind;
    in.op = w.op;
    in.arg_i = w.arg.i;
    in.arg_s = w.arg.s;
    r_.inputs.push_back(std::move(in));
  }

  // Ends the recording. The tap is removed and tapping_ cleared first, so on_destroy won't run
  // this again. Without a result, the field stays as begin_replay left it and playback relies on
  // the hashes.
  void finish(bool with_result) {
    engine().set_input_tap(nullptr);
    tapping_ = false;
    if (with_result) r_.result = replay_result_line(engine(), watch_->outcome(), r_);
    const fs::path folder = replay_folder();
    if (folder.empty()) return;
    // An error from creating the folder isn't looked at here; if the folder can't be used, the
    // write below fails and is logged.
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = next_replay_file(folder);
    if (!write_replay(file, r_)) {
      ac::log().warn("replay: cannot write {}", file.string());
      return;
    }
    // Runs after the write so that the new file counts towards the number kept.
    keep_newest_replays(folder);
  }

  Replay r_;
  uint64_t start_ = 0;
  std::unique_ptr<SoloFightRun> watch_;
  bool tapping_ = false;
  // The joystick as last written down; NaN so the first step writes it.
  float h_ = NAN, v_ = NAN;
};

// Finds a button by its operation and both arguments, as the recording holds no widget identity. A
// visible match wins wherever it stands in the list; the first hidden match is kept aside for a
// release. Null means that the screen has no such button, which ReplayBot treats as a mismatch.
ac::Widget* button_for(const ac::Engine& e, const ReplayInput& in) {
  ac::Widget* hidden = nullptr;
  for (ac::GameObject* g : e.objects()) {
    ac::Widget* w = g->get<ac::Widget>();
    if (!w || w->kind != ac::Widget::Kind::Button || w->op != in.op || w->arg.i != in.arg_i || w->arg.s != in.arg_s)
      continue;
    if (w->visible()) return w;
    if (!hidden) hidden = w;
  }
  // A release reaches the button also when it has been hidden since it went down.
  return in.kind == ReplayInput::Kind::Release ? hidden : nullptr;
}

}  // namespace

// Builds the file's content. Streams, opponent figures, rewards, inputs and hashes are plain lists
// without names, so their order here must match the order replay_from_json reads. Changing it
// calls for a new kReplayVersion, or older files would be misread.
nlohmann::json replay_json(const Replay& r) {
  nlohmann::json j;
  j["format"] = kFormat;
  j["version"] = kReplayVersion;
  j["rules"] = stream_json(r.rules);
  j["looks"] = stream_json(r.looks);
  const FightSetup& s = r.setup;
  j["setup"] = {{"mode", s.mode},
                {"level", s.level},
                {"planet", s.planet},
                {"challenger", s.challenger},
                {"training_opponent", s.training_opponent},
                {"squad_icons", s.squad_icons},
                {"opponents", s.opponents},
                {"opponent_icons", s.opponent_icons},
                {"opponent", {s.opponent.attack, s.opponent.hp, s.opponent.mp, s.opponent.crit, s.opponent.combat}},
                {"rewards", {s.rewards.gold, s.rewards.gems, s.rewards.balls, s.rewards.fragments}}};
  // Starts as an explicit object so that an empty set is written as {} and not null, which the
  // reader refuses. The input and hash lists below start as arrays for the same reason.
  nlohmann::json saved = nlohmann::json::object();
  for (const auto& [k, v] : r.saved) {
    // A saved value is a number or a text, and the JSON kind alone tells the reader which one to
    // restore.
    if (const auto* i = std::get_if<int32_t>(&v))
      saved[k] = *i;
    else
      saved[k] = std::get<std::string>(v);
  }
  j["saved"] = std::move(saved);
  nlohmann::json inputs = nlohmann::json::array();
  for (const ReplayInput& in : r.inputs) {
    switch (in.kind) {
      case ReplayInput::Kind::Stick: inputs.push_back({in.frame, "stick", in.h, in.v}); break;
      case ReplayInput::Kind::Press: inputs.push_back({in.frame, "press", in.op, in.arg_i, in.arg_s}); break;
      case ReplayInput::Kind::Release: inputs.push_back({in.frame, "release", in.op, in.arg_i, in.arg_s}); break;
    }
  }
  j["inputs"] = std::move(inputs);
  nlohmann::json hashes = nlohmann::json::array();
  for (const auto& [f, h] : r.hashes) hashes.push_back({f, hex(h)});
  j["hashes"] = std::move(hashes);
  j["frames"] = r.frames;
  j["result"] = r.result;
  return j;
}

// Builds a Replay from parsed JSON or throws ReplayError at the first field that doesn't fit.
// Format and version come first, so a file of another version is reported as such and not as
// missing some field.
Replay replay_from_json(const nlohmann::json& j, const std::string& file) {
  Reader rd(file);
  if (!j.is_object()) rd.fail("not a replay (the file holds no JSON object)");
  // contains must be asked first: reading an absent key of a constant JSON object with [] is
  // undefined.
  if (!j.contains("format") || j["format"] != kFormat) rd.fail("not a replay of this game (no \"format\": \"aura-clash replay\")");
  const long long version = rd.integer(rd.at(j, "version", ""), 0, INT32_MAX, "version");
  if (version != kReplayVersion)
    rd.fail("replay version " + std::to_string(version) + ", this build plays version " + std::to_string(kReplayVersion));
  Replay r;
  r.rules = rd.stream(rd.at(j, "rules", ""), "rules");
  r.looks = rd.stream(rd.at(j, "looks", ""), "looks");
  const nlohmann::json& s = rd.at(j, "setup", "");
  FightSetup& f = r.setup;
  f.mode = int32_t(rd.integer(rd.at(s, "mode", "setup."), game_mode::kTraining, game_mode::k3Vs3, "setup.mode"));
  f.level = int32_t(rd.integer(rd.at(s, "level", "setup."), 0, INT32_MAX, "setup.level"));
  f.planet = int32_t(rd.integer(rd.at(s, "planet", "setup."), 0, INT32_MAX, "setup.planet"));
  f.challenger = int32_t(rd.integer(rd.at(s, "challenger", "setup."), 0, INT32_MAX, "setup.challenger"));
  f.training_opponent =
      int32_t(rd.integer(rd.at(s, "training_opponent", "setup."), INT32_MIN, INT32_MAX, "setup.training_opponent"));
  auto three_texts = [&](const char* key, std::array<std::string, 3>& out) {
    const std::string name = std::string("setup.") + key;
    const nlohmann::json& l = rd.list(rd.at(s, key, "setup."), 3, name);
    if (l.size() != 3) rd.fail("field '" + name + "' must hold three texts");
    for (size_t k = 0; k < 3; ++k) out[k] = rd.text(l[k], name);
  };
  three_texts("squad_icons", f.squad_icons);
  three_texts("opponents", f.opponents);
  three_texts("opponent_icons", f.opponent_icons);
  // An empty path is accepted as an unused place; a filled one must name a template this build
  // has, so the mismatch is reported here and not in the middle of a fight.
  for (const std::string& path : f.opponents)
    if (!path.empty() && !ac::Templates::find(path))
      rd.fail("field 'setup.opponents' names " + ac::quoted_text(path) + ", which is no opponent of this build");
  const nlohmann::json& o = rd.list(rd.at(s, "opponent", "setup."), 5, "setup.opponent");
  if (o.size() != 5) rd.fail("field 'setup.opponent' must hold attack, health, energy, crit and combat power");
  f.opponent.attack = int32_t(rd.integer(o[0], 0, INT32_MAX, "setup.opponent"));
  f.opponent.hp = int32_t(rd.integer(o[1], 0, INT32_MAX, "setup.opponent"));
  f.opponent.mp = int32_t(rd.integer(o[2], 0, INT32_MAX, "setup.opponent"));
  f.opponent.crit = int32_t(rd.integer(o[3], 0, INT32_MAX, "setup.opponent"));
  // Read at full 64-bit width, unlike the four figures before it.
  f.opponent.combat = rd.integer(o[4], 0, INT64_MAX, "setup.opponent");
  const nlohmann::json& w = rd.list(rd.at(s, "rewards", "setup."), 4, "setup.rewards");
  if (w.size() != 4) rd.fail("field 'setup.rewards' must hold gold, gems, balls and fragments");
  f.rewards = {int32_t(rd.integer(w[0], 0, INT32_MAX, "setup.rewards")), int32_t(rd.integer(w[1], 0, INT32_MAX, "setup.rewards")),
               int32_t(rd.integer(w[2], 0, INT32_MAX, "setup.rewards")), int32_t(rd.integer(w[3], 0, INT32_MAX, "setup.rewards"))};

  const nlohmann::json& saved = rd.at(j, "saved", "");
  if (!saved.is_object()) rd.fail("field 'saved' must be an object of saved values");
  if (saved.size() > kMaxSavedKeys) rd.fail("field 'saved' holds more than " + std::to_string(kMaxSavedKeys) + " values");
  for (const auto& [k, v] : saved.items()) {
    if (k.empty() || k.size() > kMaxText) rd.fail("field 'saved' has a key that is empty or too long");
    if (v.is_string())
      r.saved[k] = rd.text(v, "saved." + k);
    else
      r.saved[k] = int32_t(rd.integer(v, INT32_MIN, INT32_MAX, "saved." + k));
  }

  // Read ahead of the inputs and hashes because their ranges depend on it.
  r.frames = rd.integer(rd.at(j, "frames", ""), 0, kMaxReplayFrames, "frames");
  const nlohmann::json& inputs = rd.list(rd.at(j, "inputs", ""), kMaxInputs, "inputs");
  long long last = 0;
  for (const nlohmann::json& e : inputs) {
    const std::string name = "inputs[" + std::to_string(r.inputs.size()) + "]";
    if (!e.is_array() || e.size() < 2) rd.fail("field '" + name + "' must be a list: frame, kind, ...");
    ReplayInput in;
    // Frames may repeat but not go back. With 100 frames and the last input at 40, the next may
    // lie from 40 to 99. ReplayBot waits at the first input not due yet, so one out of order would
    // hold up those behind it. The max keeps the range from turning upside down when the file has
    // no frames.
    in.frame = rd.integer(e[0], last, std::max(last, r.frames - 1), name + " frame");
    last = in.frame;
    const std::string kind = rd.text(e[1], name + " kind");
    if (kind == "stick") {
      if (e.size() != 4) rd.fail("field '" + name + "' must be frame, \"stick\", horizontal, vertical");
      in.kind = ReplayInput::Kind::Stick;
      in.h = rd.real(e[2], -1, 1, name + " horizontal");
      in.v = rd.real(e[3], -1, 1, name + " vertical");
    } else if (kind == "press" || kind == "release") {
      if (e.size() != 5) rd.fail("field '" + name + "' must be frame, \"" + kind + "\", operation, number, text");
      in.kind = kind == "press" ? ReplayInput::Kind::Press : ReplayInput::Kind::Release;
      in.op = rd.text(e[2], name + " operation");
      in.arg_i = int32_t(rd.integer(e[3], INT32_MIN, INT32_MAX, name + " number"));
      in.arg_s = rd.text(e[4], name + " text");
    } else {
      rd.fail("field '" + name + "' has the kind " + ac::quoted_text(kind) + " (stick, press or release)");
    }
    r.inputs.push_back(std::move(in));
  }
  const nlohmann::json& hashes = rd.list(rd.at(j, "hashes", ""), size_t(kMaxReplayFrames / kReplayHashEvery), "hashes");
  for (const nlohmann::json& e : hashes) {
    const std::string name = "hashes[" + std::to_string(r.hashes.size()) + "]";
    if (!e.is_array() || e.size() != 2) rd.fail("field '" + name + "' must be a frame and a hash");
    const long long frame = rd.integer(e[0], 1, r.frames, name + " frame");
    // The nth entry must be for n times kReplayHashEvery, so gaps, repeats and swapped entries are
    // refused.
    const long long expected = kReplayHashEvery * static_cast<long long>(r.hashes.size() + 1);
    if (frame != expected) rd.fail("field '" + name + "' is for frame " + std::to_string(frame) + ", not " + std::to_string(expected));
    const std::string h = rd.text(e[1], name + " hash");
    // Checked before the conversion: 16 hexadecimal digits fit 64 bits exactly, so stoull can
    // neither throw nor stop early.
    if (h.size() != 16 || h.find_first_not_of("0123456789abcdef") != std::string::npos)
      rd.fail("field '" + name + "' must be 16 hexadecimal digits");
    r.hashes.emplace_back(frame, std::stoull(h, nullptr, 16));
  }
  // The loop proves that the entries present are in place; this catches a list that ends too soon.
  if (r.hashes.size() != size_t(r.frames / kReplayHashEvery)) rd.fail("field 'hashes' misses the checks of some frames");
  // The result may be absent or null, as for a fight left in the middle of a step; playback then
  // has no line to compare.
  if (j.contains("result")) {
    const nlohmann::json& res = j["result"];
    if (!res.is_null() && !res.is_object()) rd.fail("field 'result' must be the result line or null");
    r.result = res;
  }
  return r;
}

// Turns the file reader's ContentError into ReplayError, so callers handle one kind of error for
// unreadable files and bad fields alike.
Replay read_replay(const fs::path& file) {
  nlohmann::json j;
  try {
    j = ac::read_json_file(file);
  } catch (const ac::ContentError& e) {
    // The reader names the file itself.
    throw ReplayError(std::string("replay ") + e.what());
  }
  return replay_from_json(j, file.string());
}

// Writes to a neighbouring .part file and renames it when the text is complete, so the final name
// doesn't stand for a half-written recording. The .part name is longer than replay_number accepts,
// so a leftover isn't counted as a replay.
bool write_replay(const fs::path& file, const Replay& r) {
  const fs::path part = fs::path(file).concat(".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << replay_json(r).dump() << "\n";
    // Closed by hand because the last buffered bytes may fail only here; the test below then sees
    // it.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) fs::remove(part, ec);
  return !ec;
}

// Condenses the state that decides a fight: both fighters, the play time and the rules stream. The
// look stream is left out, so extra draws from it alone don't count as a difference. Gives 0 when
// there is no game controller.
uint64_t fight_hash(const ac::Engine& e) {
  const GameController* gc = game_of(e);
  if (!gc) return 0;
  Hasher h;
  const PlayerController* p = gc->player;
  const Boss_Controller* b = gc->boss;
  hash_fighter(h, p ? &p->object() : nullptr, p ? p->current_Player_Health : 0, p ? p->p_Current_Power_Enegi : 0,
               p && p->is_Player_Death);
  hash_fighter(h, b ? &b->object() : nullptr, b ? b->current_Heath_Boss : 0, b ? b->current_Power_Enegi : 0,
               b && b->is_Boss_Death);
  h.f(gc->time_Play_Game);
  const ac::Random::State st = const_cast<ac::Engine&>(e).random().state();
  for (uint32_t w : st.s) h.u(w);
  return h.h;
}

// Adds the replay's own fields to the outcome line. Playback compares the whole object with the
// recorded one, so a field that varies between runs, such as a time of day or a file name, would
// make good replays fail.
nlohmann::json replay_result_line(ac::Engine& e, const FightOutcome& o, const Replay& r) {
  nlohmann::json out = outcome_line(e, o);
  out["seed"] = r.rules.seed;
  out["mode"] = mode_name(r.setup.mode);
  if (r.setup.story() || r.setup.team()) out["level"] = r.setup.level;
  if (r.setup.challenge()) out["stage"] = r.setup.challenger;
  if (r.setup.team()) {
    out["planet"] = r.setup.planet;
  } else {
    // The hero is taken from the recorded values, not from the store, which the fight may have
    // changed since. A missing or text value counts as 0.
    auto it = r.saved.find(save_keys::SOLO_PLAYER_CHOOSE);
    const int32_t* hero = it == r.saved.end() ? nullptr : std::get_if<int32_t>(&it->second);
    out["hero"] = hero ? *hero : 0;
  }
  out["bot"] = "replay";
  if (r.setup.story()) {
    const GameController* gc = game_of(e);
    out["star_code"] = gc ? gc->stars_Code_Earned : 0;
  }
  return out;
}

void set_replay_folder(const fs::path& folder) { folder_setting() = folder; }
const fs::path& replay_folder() { return folder_setting(); }

namespace {
// The number of a file the folder keeps (fight-000012.json: 12); 0 for any other file.
long long replay_number(const fs::path& p) {
  const std::string n = p.filename().string();
  // 17 characters are "fight-", six digits and ".json". The length is tested first because substr
  // would throw on a shorter name. fight-000000.json also gives 0 and so is passed over.
  if (n.size() != 17 || n.rfind("fight-", 0) != 0 || n.substr(12) != ".json") return 0;
  const std::string digits = n.substr(6, 6);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(digits);
}

// Lists the numbered replays in rising order. Errors go to ec, so a missing or unreadable folder
// gives an empty or shorter list and no exception.
std::vector<std::pair<long long, fs::path>> kept_replays(const fs::path& folder) {
  std::vector<std::pair<long long, fs::path>> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (long long n = replay_number(it->path())) out.emplace_back(n, it->path());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

fs::path next_replay_file(const fs::path& folder) {
  // One past the highest number, leaving gaps unfilled: with 3 and 12 present the next is
  // fight-000013.json.
  const auto kept = kept_replays(folder);
  // After 999999 the numbers start again; the oldest files then go first by time, not number.
  const long long n = kept.empty() || kept.back().first >= 999999 ? 1 : kept.back().first + 1;
  char name[32];
  std::snprintf(name, sizeof name, "fight-%06lld.json", n);
  return folder / name;
}

void keep_newest_replays(const fs::path& folder) {
  auto kept = kept_replays(folder);
  std::error_code ec;
  // Written as a sum because kept.size() - kKeptReplays would wrap round for a short list. With
  // two files too many, the first two go; errors are ignored.
  for (size_t i = 0; i + kKeptReplays < kept.size(); ++i) fs::remove(kept[i].second, ec);
}

// Replaces the store's content, both random streams and the waiting setup with the recorded ones.
// play_replay calls it before load_screen, so the screen is built on this state. The former store
// values are not put back afterwards.
void prepare_replay(ac::Engine& e, const Replay& r) {
  ac::Store& st = ac::store();
  // A copy, since deleting keys while walking the store's own map would upset the loop. Everything
  // goes, so a key the recording lacks can't influence the fight.
  const auto before = st.all();
  for (const auto& [k, v] : before) st.DeleteKey(k);
  for (const auto& [k, v] : r.saved) {
    if (const auto* i = std::get_if<int32_t>(&v))
      st.SetInt(k, *i);
    else
      st.SetString(k, std::get<std::string>(v));
  }
  // A hand-edited value outside what the game uses is put right as a save's would be.
  save_game::repair_saved_values(st);
  e.random().set_state(r.rules);
  e.look_random().set_state(r.looks);
  pending_setup() = r.setup;
}

// Empties the slot as it reads it, so the next fight doesn't start with an old replay's setup.
std::optional<FightSetup> take_replay_setup() { return std::exchange(pending_setup(), std::nullopt); }

// The streams and saved values are copied as they stand at the call. It has to come before the
// fight draws from the streams or saves something, or playback would start from a later state.
Replay begin_replay(const ac::Engine& e, const FightSetup& setup) {
  Replay r;
  auto& en = const_cast<ac::Engine&>(e);
  r.rules = en.random().state();
  r.looks = en.look_random().state();
  r.setup = setup;
  r.saved = ac::store().all();
  return r;
}

void add_fight_recorder(ac::GameObject& controller, Replay start) { controller.add<Fight_Recorder>(std::move(start)); }

// Applies the inputs due at the current frame in recorded order, then moves on one frame. It runs
// ahead of the step, so afterwards frame_ is the number of steps including the coming one, which
// is the number check compares with.
void ReplayBot::act(ac::Engine& e) {
  while (next_input_ < r_.inputs.size() && r_.inputs[next_input_].frame == frame_) {
    const ReplayInput& in = r_.inputs[next_input_++];
    if (in.kind == ReplayInput::Kind::Stick) {
      e.joystick().set(in.h, in.v);
      continue;
    }
    ac::Widget* w = button_for(e, in);
    if (!w) {
      // Just the first miss is kept, as later ones may merely follow from it. The input is used up
      // either way.
      if (desync_.empty())
        desync_ = "at frame " + std::to_string(frame_) + " no button runs " + ac::quoted_text(in.op) +
                  " as the recording pressed it";
      continue;
    }
    if (in.kind == ReplayInput::Kind::Press)
      w->press();
    else
      w->release();
  }
  ++frame_;
}

// To be called after the step that act prepared. Returns true on frames without a recorded hash,
// and false from the first mismatch on.
bool ReplayBot::check(const ac::Engine& e) {
  if (!desync_.empty()) return false;
  while (next_hash_ < r_.hashes.size() && r_.hashes[next_hash_].first < frame_) ++next_hash_;
  if (next_hash_ < r_.hashes.size() && r_.hashes[next_hash_].first == frame_) {
    const uint64_t h = fight_hash(e);
    if (h != r_.hashes[next_hash_].second) {
      // The check before this one passed, so the difference arose between that frame and this one;
      // 0 stands for the start when the first check fails.
      const long long last_good = next_hash_ == 0 ? 0 : r_.hashes[next_hash_ - 1].first;
      desync_ = "the fight first differs from the recording at frame " + std::to_string(frame_) +
                " (state hash " + hex(h) + ", recorded " + hex(r_.hashes[next_hash_].second) + "; the check at frame " +
                std::to_string(last_good) + " still matched)";
      return false;
    }
    ++next_hash_;
  }
  return true;
}

// The run is limited to the recorded number of frames, so a fight that fails to end as recorded
// stops there. run_ drives bot_, so bot_ has to exist first.
ReplayPlayback::ReplayPlayback(ac::Engine& e, const Replay& r, std::string file)
    : e_(e), r_(r), file_(std::move(file)), bot_(r), run_(std::make_unique<SoloFightRun>(e, bot_, FightLimits{r.frames, 0})) {}

// Defined here because destroying the run needs the full SoloFightRun type.
ReplayPlayback::~ReplayPlayback() = default;

long long ReplayPlayback::frame() const { return bot_.frame(); }

// Advances one frame and tells whether there is more to play. After the end it does nothing and
// returns false.
bool ReplayPlayback::step() {
  if (over_) return false;
  const bool more = run_->step();
  // The step that ends the run is checked too (a fight may end on a checked frame).
  if (!bot_.check(e_) || !more) end();
  return !over_;
}

// Settles the outcome once. A mismatch on the way is reported by itself, and line_ is left unset,
// since the result of a fight that went astray proves nothing.
void ReplayPlayback::end() {
  over_ = true;
  if (!bot_.desync().empty()) {
    error_ = "replay " + file_ + ": " + bot_.desync() + "; this build no longer plays it as recorded";
    return;
  }
  // Stopped before the outcome is read, as on_destroy does when it ends a recording.
  run_->stop(FightEnd::FrameLimit);
  line_ = replay_result_line(e_, run_->outcome(), r_);
  if (r_.result.is_object() && line_ != r_.result)
    error_ = "replay " + file_ + ": the result differs from the recording at frame " + std::to_string(r_.frames) +
             " (recorded " + r_.result.dump() + ")";
}

// Plays a whole replay in an engine of its own and returns the result line, or throws ReplayError
// on a mismatch. The seed given to the engine is just a start; prepare_replay then sets both
// streams to their exact recorded state.
nlohmann::json play_replay(const Replay& r, const std::string& file) {
  ac::Engine e(r.rules.seed);
  prepare_replay(e, r);
  e.load_screen(fight_screen_of(r.setup.mode));
  ReplayPlayback playback(e, r, file);
  while (playback.step()) {
  }
  if (!playback.error().empty()) throw ReplayError(playback.error());
  return playback.line();
}

}  // namespace fight
