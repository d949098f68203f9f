/*
 * Turns a controller's JSON into checked animation data, then plays that data on an object frame
 * by frame. Parsing goes from parameters and clips to states, transitions and numbering, because
 * each later step looks up what earlier ones stored; a bad field throws a ContentError. The
 * animator keeps pointers into its controller, which must therefore outlive its use there, and
 * holds parameter values in vectors laid out in slot order. A frame takes at most one transition,
 * then advances the clip and calls its events. Those calls may change the animator's state, which
 * the running code notices through a counter of entries.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/content.h"
#include "platform/log.h"

namespace ac {
namespace {

using nlohmann::json;

// Frame times are sums of 1/60 steps; an event authored at 0.1 s must not slip a frame
// because the sum came out a hair short. Every boundary is shifted by the same amount, so
// each event still falls into exactly one frame.
constexpr double kTimeEps = 1e-5;

// Parsing context: the file name and the path of the field being read, for error messages.
class Reader {
 public:
  Reader(std::string file, std::string controller) : file_(std::move(file)), controller_(std::move(controller)) {}
  // The controller's name, by which its players are declared (operations.h).
  const std::string& controller() const { return controller_; }

  // Does not return, so code after a failed check can rely on what was checked; parse_part, for
  // instance, reads fields right after object().
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + where + ": " + what);
  }

  // Rejects a misspelt field instead of ignoring it. The value must already be known to be an
  // object: on another JSON type key() would throw the library's own error, without the file and
  // field.
  void allow_keys(const json& j, const std::string& where, std::initializer_list<const char*> keys) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : keys) ok = ok || it.key() == k;
      if (!ok) fail(where, "unknown field " + ac::quoted_text(it.key()));
    }
  }
  // Hands back its argument so that a caller can check and bind in one expression. The reference
  // points into the parsed document and is valid only as long as that is.
  const json& object(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "must be an object");
    return j;
  }
  const json& array(const json& j, const std::string& where) const {
    if (!j.is_array()) fail(where, "must be a list");
    return j;
  }
  // Whole numbers pass as well, so a length written as 2 reads as 2.0.
  double number(const json& j, const std::string& where) const {
    if (!j.is_number()) fail(where, "must be a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) fail(where, "must be a finite number");
    return v;
  }
  // Goes by how the number is written: 1.0 is stored as a floating-point value and is refused,
  // even though it is whole.
  int integer(const json& j, const std::string& where) const {
    if (!j.is_number_integer()) fail(where, "must be a whole number");
    // Large unsigned values are tested before the signed read below, because one beyond the range
    // of long long would wrap there and could look like a valid negative number.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > INT32_MAX) fail(where, "is out of range");
    auto v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) fail(where, "is out of range");
    return static_cast<int>(v);
  }
  bool boolean(const json& j, const std::string& where) const {
    if (!j.is_boolean()) fail(where, "must be true or false");
    return j.get<bool>();
  }
  std::string string(const json& j, const std::string& where) const {
    if (!j.is_string()) fail(where, "must be a string");
    return j.get<std::string>();
  }

 private:
  std::string file_;
  std::string controller_;
};

// The two overloads chain into a path for messages: "clips.run", then "keys", then index 2, then
// "t" gives "clips.run.keys[2].t".
std::string at(const std::string& where, const std::string& key) { return where + "." + key; }
std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Fields that are absent keep the rest placement from PartPose's defaults: no offset, no rotation,
// scale 1.
PartPose parse_part(const Reader& r, const json& j, const std::string& where) {
  r.object(j, where);
  r.allow_keys(j, where, {"x", "y", "rot", "sx", "sy", "s"});
  PartPose p;
  // A missing key leaves the target as it is, which is what lets a later call override an earlier
  // value. The contains() test must come first, since operator[] on a const object needs the key
  // to exist.
  auto num = [&](const char* k, float& out) {
    if (j.contains(k)) out = static_cast<float>(r.number(j[k], at(where, k)));
  };
  // The uniform scale has to be read before sx and sy, so that they can override one axis. With s
  // = 2 and sy = 1 the part ends at sx = 2, sy = 1.
  num("s", p.sx);
  p.sy = p.sx;
  num("x", p.x);
  num("y", p.y);
  num("rot", p.rot);
  num("sx", p.sx);
  num("sy", p.sy);
  return p;
}

// Builds one clip from either a shared entry or a state's inline clip. The length is read before
// keys and events because their times are checked against it.
Clip parse_clip(const Reader& r, const json& j, const std::string& name, const std::string& where) {
  r.object(j, where);
  r.allow_keys(j, where, {"length", "loop", "keys", "events"});
  Clip c;
  c.name = name;
  if (!j.contains("length")) r.fail(at(where, "length"), "missing");
  c.length = static_cast<float>(r.number(j["length"], at(where, "length")));
  // Tested after the narrowing to float, so a tiny positive number that rounds to zero is refused
  // too. normalized_time() divides by this length and advance() takes a remainder by it.
  if (!(c.length > 0)) r.fail(at(where, "length"), "must be above 0");
  if (j.contains("loop")) c.loop = r.boolean(j["loop"], at(where, "loop"));

  // Shared by keys and events: returns the required time "t", from 0 up to and including the
  // clip's length.
  auto time_in_clip = [&](const json& e, const std::string& w) {
    if (!e.contains("t")) r.fail(at(w, "t"), "missing");
    double t = r.number(e["t"], at(w, "t"));
    // The length is held as a float: an event authored at the clip's end (0.45 of 0.45) must
    // not fail on the rounding.
    if (t < 0 || static_cast<float>(t) > c.length) r.fail(at(w, "t"), "time " + std::to_string(t) + " is outside the clip [0, " +
                                                       std::to_string(c.length) + "]");
    return std::min(static_cast<float>(t), c.length);
  };

  if (j.contains("keys")) {
    const std::string kw = at(where, "keys");
    const json& keys = r.array(j["keys"], kw);
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string w = at(kw, i);
      r.object(keys[i], w);
      r.allow_keys(keys[i], w, {"t", "pose"});
      PoseKey k;
      k.time = time_in_clip(keys[i], w);
      if (keys[i].contains("pose")) {
        const json& pose = r.object(keys[i]["pose"], at(w, "pose"));
        for (auto it = pose.begin(); it != pose.end(); ++it)
          k.parts[it.key()] = parse_part(r, it.value(), at(at(w, "pose"), it.key()));
      }
      c.keys.push_back(std::move(k));
    }
    // sample_pose() takes the last key it meets as the end of a part's track, so keys must be in
    // ascending time. Keys at the same time keep their listed order, and the later one then wins
    // at that moment.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
  }

  if (j.contains("events")) {
    const std::string ew = at(where, "events");
    const json& events = r.array(j["events"], ew);
    for (size_t i = 0; i < events.size(); ++i) {
      const std::string w = at(ew, i);
      const json& e = r.object(events[i], w);
      r.allow_keys(e, w, {"t", "op", "int", "float", "string"});
      AnimEvent ev;
      ev.time = time_in_clip(e, w);
      if (!e.contains("op")) r.fail(at(w, "op"), "missing");
      ev.op = r.string(e["op"], at(w, "op"));
      // The check returns the reason as text, empty when the operation is accepted, so an unknown
      // operation stops the load instead of showing up when the event fires.
      if (std::string why = OperationNames::unanswered(r.controller(), ev.op); !why.empty()) r.fail(at(w, "op"), why);
      if (e.contains("int")) ev.arg.i = r.integer(e["int"], at(w, "int"));
      if (e.contains("float")) ev.arg.f = static_cast<float>(r.number(e["float"], at(w, "float")));
      if (e.contains("string")) ev.arg.s = r.string(e["string"], at(w, "string"));
      c.events.push_back(std::move(ev));
    }
    // Same-time events keep their authored order.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  return c;
}

// Reads one condition in any of its forms: a bare string or {"trigger": name} for a trigger,
// {"int": name, "gt": 3} for a comparison, {"bool": name} for a flag. Parameters must already be
// in the controller, since each name is checked against them. The slot is left at -1 here and
// filled at the end of parsing.
Condition parse_condition(const Reader& r, const AnimatorController& c, const json& j, const std::string& where) {
  auto is_trigger = [&](const std::string& n) {
    return std::find(c.triggers.begin(), c.triggers.end(), n) != c.triggers.end();
  };
  Condition cond;
  if (j.is_string()) {
    cond.kind = Condition::Kind::Trigger;
    cond.param = j.get<std::string>();
  } else {
    r.object(j, where);
    if (j.contains("trigger")) {
      r.allow_keys(j, where, {"trigger"});
      cond.kind = Condition::Kind::Trigger;
      cond.param = r.string(j["trigger"], at(where, "trigger"));
    } else if (j.contains("int")) {
      r.allow_keys(j, where, {"int", "eq", "ne", "gt", "lt"});
      cond.param = r.string(j["int"], at(where, "int"));
      if (!c.int_params.count(cond.param)) r.fail(at(where, "int"), "unknown integer parameter " + ac::quoted_text(cond.param));
      // Counts the comparisons given, so that {"int": "hp", "gt": 1, "lt": 5} fails with a count
      // of 2 rather than silently keeping the last one read. A range takes two conditions in the
      // list, since a transition needs all of them.
      int found = 0;
      for (auto [key, kind] : {std::pair{"eq", Condition::Kind::IntEquals}, std::pair{"ne", Condition::Kind::IntNotEquals},
                               std::pair{"gt", Condition::Kind::IntGreater}, std::pair{"lt", Condition::Kind::IntLess}}) {
        if (!j.contains(key)) continue;
        ++found;
        cond.kind = kind;
        cond.value = r.integer(j[key], at(where, key));
      }
      if (found != 1) r.fail(where, "needs exactly one of 'eq', 'ne', 'gt', 'lt'");
      return cond;
    } else if (j.contains("bool")) {
      r.allow_keys(j, where, {"bool", "is"});
      cond.param = r.string(j["bool"], at(where, "bool"));
      if (!c.bool_params.count(cond.param)) r.fail(at(where, "bool"), "unknown boolean parameter " + ac::quoted_text(cond.param));
      // Without "is" the condition asks for true.
      bool is = j.contains("is") ? r.boolean(j["is"], at(where, "is")) : true;
      cond.kind = is ? Condition::Kind::BoolTrue : Condition::Kind::BoolFalse;
      return cond;
    } else {
      r.fail(where, "needs 'trigger', 'int' or 'bool'");
    }
  }
  // Reached only by the two trigger forms; the integer and boolean branches have checked their own
  // names and returned.
  if (!is_trigger(cond.param)) r.fail(where, "unknown trigger " + ac::quoted_text(cond.param));
  return cond;
}

// Needs the names of all states in the controller, so it may run only after the first pass over
// them. With any_state false, "can_transition_to_self" is refused as an unknown field.
Transition parse_transition(const Reader& r, const AnimatorController& c, const json& j, const std::string& where,
                            bool any_state) {
  r.object(j, where);
  if (any_state)
    r.allow_keys(j, where, {"to", "when", "exit_time", "can_transition_to_self"});
  else
    r.allow_keys(j, where, {"to", "when", "exit_time"});
  Transition t;
  if (!j.contains("to")) r.fail(at(where, "to"), "missing");
  t.to = r.string(j["to"], at(where, "to"));
  if (!c.states.count(t.to)) r.fail(at(where, "to"), "unknown state " + ac::quoted_text(t.to));
  if (j.contains("when")) {
    const json& when = r.array(j["when"], at(where, "when"));
    for (size_t i = 0; i < when.size(); ++i)
      t.conditions.push_back(parse_condition(r, c, when[i], at(at(where, "when"), i)));
  }
  if (j.contains("exit_time")) {
    t.has_exit_time = true;
    // Counts in clip lengths played since the state began, so it may exceed 1: a value of 2.5 on a
    // looped clip of 0.4 s waits for 1.0 s of play.
    t.exit_time = static_cast<float>(r.number(j["exit_time"], at(where, "exit_time")));
    if (t.exit_time < 0) r.fail(at(where, "exit_time"), "must not be negative");
  }
  if (j.contains("can_transition_to_self"))
    t.can_transition_to_self = r.boolean(j["can_transition_to_self"], at(where, "can_transition_to_self"));
  // Neither conditions nor an exit time: it would fire every single frame.
  if (t.conditions.empty() && !t.has_exit_time) r.fail(where, "needs 'when' or 'exit_time'");
  return t;
}

// Does not limit u; sample_pose() clamps it before blending.
float lerp(float a, float b, float u) { return a + (b - a) * u; }

// Rotation is blended as a plain number, not along the shorter arc: halfway from 350 to 10 degrees
// is 180. Keys that should turn through zero need angles such as 350 and 370.
PartPose blend(const PartPose& a, const PartPose& b, float u) {
  return {lerp(a.x, b.x, u), lerp(a.y, b.y, u), lerp(a.rot, b.rot, u), lerp(a.sx, b.sx, u), lerp(a.sy, b.sy, u)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

AnimatorController AnimatorController::parse(const nlohmann::json& j, const std::string& file, const std::string& name) {
  // The reader's controller name decides whose components must answer the events. With no name
  // given, "content/animations/hero.json" yields "hero", while the controller's own name stays
  // empty.
  Reader r(file, name.empty() ? std::filesystem::path(file).stem().string() : name);
  AnimatorController c;
  c.file = file;
  c.name = name;
  r.object(j, "(top)");
  r.allow_keys(j, "(top)", {"default", "params", "clips", "states", "any_state"});

  // One set covers ints, bools and triggers together, because param_slots maps all three kinds by
  // name and a shared name would overwrite a slot.
  std::set<std::string> param_names;
  auto new_param = [&](const std::string& n, const std::string& where) {
    if (!param_names.insert(n).second) r.fail(where, "parameter " + ac::quoted_text(n) + " is declared twice");
  };
  if (j.contains("params")) {
    const json& p = r.object(j["params"], "params");
    r.allow_keys(p, "params", {"ints", "bools", "triggers"});
    if (p.contains("ints"))
      for (auto it = r.object(p["ints"], "params.ints").begin(); it != p["ints"].end(); ++it) {
        new_param(it.key(), at("params.ints", it.key()));
        c.int_params[it.key()] = r.integer(it.value(), at("params.ints", it.key()));
      }
    if (p.contains("bools"))
      for (auto it = r.object(p["bools"], "params.bools").begin(); it != p["bools"].end(); ++it) {
        new_param(it.key(), at("params.bools", it.key()));
        c.bool_params[it.key()] = r.boolean(it.value(), at("params.bools", it.key()));
      }
    if (p.contains("triggers")) {
      const json& t = r.array(p["triggers"], "params.triggers");
      for (size_t i = 0; i < t.size(); ++i) {
        std::string n = r.string(t[i], at("params.triggers", i));
        new_param(n, at("params.triggers", i));
        c.triggers.push_back(n);
      }
    }
  }

  if (j.contains("clips")) {
    const json& clips = r.object(j["clips"], "clips");
    for (auto it = clips.begin(); it != clips.end(); ++it)
      c.clips[it.key()] = parse_clip(r, it.value(), it.key(), at("clips", it.key()));
  }

  if (!j.contains("states")) r.fail("states", "missing");
  const json& states = r.object(j["states"], "states");
  if (states.empty()) r.fail("states", "needs at least one state");
  // First pass: names and clips, so transitions can point at states listed later.
  for (auto it = states.begin(); it != states.end(); ++it) {
    const std::string w = at("states", it.key());
    const json& s = r.object(it.value(), w);
    r.allow_keys(s, w, {"clip", "speed", "transitions", "next"});
    AnimState st;
    st.name = it.key();
    if (!s.contains("clip")) r.fail(at(w, "clip"), "missing");
    if (s["clip"].is_string()) {
      st.clip = s["clip"].get<std::string>();
      if (!c.clips.count(st.clip)) r.fail(at(w, "clip"), "unknown clip " + ac::quoted_text(st.clip));
    } else {
      // An inline clip is stored under its state's name, so a shared clip of that name would be
      // overwritten; that is an error instead.
      st.clip = st.name;
      if (c.clips.count(st.clip)) r.fail(at(w, "clip"), "inline clip clashes with clips." + st.clip);
      c.clips[st.clip] = parse_clip(r, s["clip"], st.clip, at(w, "clip"));
    }
    if (s.contains("speed")) {
      st.speed = static_cast<float>(r.number(s["speed"], at(w, "speed")));
      if (st.speed < 0) r.fail(at(w, "speed"), "must not be negative");
    }
    c.states[st.name] = std::move(st);
  }
  // Second pass: the state names are complete now, so a transition may lead to any of them, its
  // own state included.
  for (auto it = states.begin(); it != states.end(); ++it) {
    const std::string w = at("states", it.key());
    const json& s = it.value();
    AnimState& st = c.states[it.key()];
    if (s.contains("transitions")) {
      const json& ts = r.array(s["transitions"], at(w, "transitions"));
      for (size_t i = 0; i < ts.size(); ++i)
        st.transitions.push_back(parse_transition(r, c, ts[i], at(at(w, "transitions"), i), false));
    }
    // Added after the listed transitions, so those win when both could fire in the same frame. It
    // has no conditions and fires once the clip has played its full length.
    if (s.contains("next")) {
      Transition t;
      t.to = r.string(s["next"], at(w, "next"));
      if (!c.states.count(t.to)) r.fail(at(w, "next"), "unknown state " + ac::quoted_text(t.to));
      t.has_exit_time = true;
      t.exit_time = 1;
      st.transitions.push_back(std::move(t));
    }
  }
  if (j.contains("any_state")) {
    const json& ts = r.array(j["any_state"], "any_state");
    for (size_t i = 0; i < ts.size(); ++i) c.any_state.push_back(parse_transition(r, c, ts[i], at("any_state", i), true));
  }

  if (!j.contains("default")) r.fail("default", "missing");
  c.default_state = r.string(j["default"], "default");
  if (!c.states.count(c.default_state)) r.fail("default", "unknown state " + ac::quoted_text(c.default_state));

  // Slots and numbers, so that an animator checks its transitions without looking up names.
  for (size_t i = 0; i < c.triggers.size(); ++i) c.param_slots[c.triggers[i]] = int(i);
  // Integers and booleans are numbered from 0 in map order, the same order in which
  // set_controller() fills its value vectors. Changing one side alone would make conditions read
  // the wrong parameter.
  int n = 0;
  for (const auto& [name, v] : c.int_params) c.param_slots[name] = n++;
  n = 0;
  for (const auto& [name, v] : c.bool_params) c.param_slots[name] = n++;
  n = 0;
  for (auto& [name, st] : c.states) st.number = n++;
  // Must run last, when the state numbers and slots exist. The at() lookups find their names
  // because parse_condition, parse_transition and the "next" branch have already refused unknown
  // ones.
  auto resolve = [&c](Transition& t) {
    t.to_number = c.states.at(t.to).number;
    for (Condition& cond : t.conditions) cond.slot = c.param_slots.at(cond.param);
  };
  for (auto& [name, st] : c.states)
    for (Transition& t : st.transitions) resolve(t);
  for (Transition& t : c.any_state) resolve(t);
  return c;
}

// Parsed controllers are held by pointer in a static map, so a returned reference stays valid
// while others are added. A load that throws stores nothing, and the next call tries again.
const AnimatorController& AnimatorController::load(const std::string& name) {
  static std::map<std::string, std::unique_ptr<AnimatorController>> cache;
  if (auto it = cache.find(name); it != cache.end()) return *it->second;
  const std::string file = "content/animations/" + name + ".json";
  // The name must be a plain file name: separators and ".." are refused so that the path stays
  // directly within the animations folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
    throw ContentError(file + ": not a valid controller name");
  auto c = std::make_unique<AnimatorController>(parse(load_json("animations/" + name + ".json"), file, name));
  return *cache.emplace(name, std::move(c)).first->second;
}

const AnimState* AnimatorController::find_state(const std::string& state) const {
  auto it = states.find(state);
  return it == states.end() ? nullptr : &it->second;
}

const Clip* AnimatorController::clip_of(const AnimState& state) const {
  auto it = clips.find(state.clip);
  return it == clips.end() ? nullptr : &it->second;
}

// Walks the keys and handles each part when it first appears, so the key at `first` is also the
// start of that part's track. Parts that no key names are absent from the result. Keys must be
// sorted by time.
Pose sample_pose(const Clip& clip, float time) {
  Pose out;
  const auto& keys = clip.keys;
  for (size_t first = 0; first < keys.size(); ++first) {
    for (const auto& [part, unused] : keys[first].parts) {
      if (out.count(part)) continue;  // this part's track was done from its first key
      // The part's keys around `time`: prev at or before it, next after it.
      const PoseKey* prev = nullptr;
      const PoseKey* next = nullptr;
      const PoseKey* last = nullptr;
      for (size_t k = first; k < keys.size(); ++k) {
        if (!keys[k].parts.count(part)) continue;
        last = &keys[k];
        // With several keys at or before the time, the last one stays as prev; next keeps the
        // first one after it.
        if (keys[k].time <= time)
          prev = &keys[k];
        else if (!next)
          next = &keys[k];
      }
      // At least one of prev and next is set, since this key names the part, so the fallbacks
      // below have something to copy.
      const PoseKey* head = &keys[first];
      float prev_t = prev ? prev->time : 0;
      float next_t = next ? next->time : 0;
      if (clip.loop) {
        // The track wraps: before the first key it comes from the last, after the last it
        // goes on to the first one of the next round.
        if (!prev) {
          // The last key is placed one round earlier. In a looped clip of length 1 with keys at
          // 0.2 and 0.8, time 0.1 lies between -0.2 and 0.2, so u is 0.3 / 0.4 = 0.75.
          prev = last;
          prev_t = last->time - clip.length;
        }
        if (!next) {
          // The mirror case with the same keys: time 0.9 lies between 0.8 and 1.2, so u is 0.25 on
          // the way back to the first key.
          next = head;
          next_t = head->time + clip.length;
        }
      } else {
        // A one-shot uses the same key on both sides outside its track. The span is then 0, u
        // becomes 0 and the part holds still.
        if (!prev) prev = next, prev_t = next_t;
        if (!next) next = prev, next_t = prev_t;
      }
      const PartPose& a = prev->parts.at(part);
      const PartPose& b = next->parts.at(part);
      float span = next_t - prev_t;
      // The test for a positive span avoids dividing by zero when both sides are the same moment.
      float u = span > 0 ? std::clamp((time - prev_t) / span, 0.f, 1.f) : 0.f;
      out[part] = blend(a, b, u);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------

void Animator::set_controller(const AnimatorController* controller) {
  // Makes any earlier "nothing can fire" note stale. The pointers and the state name are reset
  // next, so that nothing refers to the old controller if the default state cannot be entered.
  ++changes_;
  controller_ = controller;
  ints_.clear();
  bools_.clear();
  triggers_.clear();
  current_ = nullptr;
  clip_ = nullptr;
  state_.clear();
  if (!controller_) {
    // Without a controller enter() is not reached, so the entry is counted here; otherwise
    // fire_events() would go on with the old clip's events after one of them removed the
    // controller.
    ++entries_;
    return;
  }
  for (const auto& [name, v] : controller_->int_params) ints_.push_back(v);
  for (const auto& [name, v] : controller_->bool_params) bools_.push_back(v ? 1 : 0);
  triggers_.assign(controller_->triggers.size(), 0);
  // True also for an empty list. check_transitions() then skips the whole list while no trigger is
  // set.
  any_state_waits_ = std::all_of(controller_->any_state.begin(), controller_->any_state.end(), [](const Transition& t) {
    return !t.conditions.empty() && t.conditions.front().kind == Condition::Kind::Trigger;
  });
  enter(controller_->default_state);
}

// Gives a slot but not its kind: slot 0 may belong to a trigger, an integer and a boolean at once.
// Callers therefore also check that the name is of the kind they want, and test for -1 first,
// which covers a null controller.
int Animator::slot_of(const std::string& name) const {
  if (!controller_) return -1;
  const auto& slots = controller_->param_slots;
  if (!slots.empty()) {
    auto it = slots.find(name);
    return it == slots.end() ? -1 : it->second;
  }
  // A controller put together by hand rather than parsed: count the slots out.
  auto t = std::find(controller_->triggers.begin(), controller_->triggers.end(), name);
  if (t != controller_->triggers.end()) return int(t - controller_->triggers.begin());
  if (auto i = controller_->int_params.find(name); i != controller_->int_params.end())
    return int(std::distance(controller_->int_params.begin(), i));
  if (auto b = controller_->bool_params.find(name); b != controller_->bool_params.end())
    return int(std::distance(controller_->bool_params.begin(), b));
  return -1;
}

// Logs each unknown name once per animator, so a call repeated every frame does not flood the log.
// The list of names is kept when the controller is swapped.
void Animator::warn_unknown(const std::string& param) {
  if (std::find(warned_.begin(), warned_.end(), param) != warned_.end()) return;
  warned_.push_back(param);
  log().error("animator on '{}': controller '{}' has no parameter '{}'", object_name(),
              controller_ ? controller_->name : std::string("(none)"), param);
}

std::string Animator::object_name() const { return attached() ? object().name : std::string("(unattached)"); }

namespace {
// Keeps an integer or boolean name from being taken for a trigger whose slot has the same number.
bool is_trigger_name(const AnimatorController* c, const std::string& name) {
  return c && std::find(c->triggers.begin(), c->triggers.end(), name) != c->triggers.end();
}
}  // namespace

// The trigger stays set until a transition consumes it or reset_trigger() clears it; setting it
// twice before that has the effect of setting it once.
void Animator::set_trigger(const std::string& name) {
  ++changes_;
  const int s = slot_of(name);
  if (s < 0 || size_t(s) >= triggers_.size() || !is_trigger_name(controller_, name)) return warn_unknown(name);
  triggers_[size_t(s)] = 1;
}

void Animator::reset_trigger(const std::string& name) {
  ++changes_;
  const int s = slot_of(name);
  if (s < 0 || size_t(s) >= triggers_.size() || !is_trigger_name(controller_, name)) return warn_unknown(name);
  triggers_[size_t(s)] = 0;
}

bool Animator::trigger_set(const std::string& name) const {
  const int s = slot_of(name);
  return s >= 0 && size_t(s) < triggers_.size() && is_trigger_name(controller_, name) && triggers_[size_t(s)];
}

void Animator::set_integer(const std::string& name, int value) {
  ++changes_;
  const int s = slot_of(name);
  if (s < 0 || !controller_->int_params.count(name)) return warn_unknown(name);
  ints_[size_t(s)] = value;
}

// An unknown name reads as 0 without a log entry, unlike the setter; get_bool() likewise reads
// false.
int Animator::get_integer(const std::string& name) const {
  const int s = slot_of(name);
  return s >= 0 && controller_->int_params.count(name) ? ints_[size_t(s)] : 0;
}

void Animator::set_bool(const std::string& name, bool value) {
  ++changes_;
  const int s = slot_of(name);
  if (s < 0 || !controller_->bool_params.count(name)) return warn_unknown(name);
  bools_[size_t(s)] = value ? 1 : 0;
}

bool Animator::get_bool(const std::string& name) const {
  const int s = slot_of(name);
  return s >= 0 && controller_->bool_params.count(name) && bools_[size_t(s)];
}

// Bypasses transitions and leaves triggers set. Naming the state that is already playing restarts
// it.
void Animator::play(const std::string& state) { enter(state); }

// Uses the time played rather than the position, which is clamped or wrapped. A loop of 0.5 s
// played for 1.25 s gives 2.5, so exit times beyond the first round can be reached.
float Animator::normalized_time() const {
  if (!clip_) return 0;
  return static_cast<float>(played_ / clip_->length);
}

Pose Animator::pose() const {
  if (!clip_) return {};
  return sample_pose(*clip_, static_cast<float>(time_));
}

// Resolves both state and clip before touching anything, so a failed lookup logs an error and
// leaves the current state playing.
void Animator::enter(const std::string& state) {
  if (!controller_) return;
  const AnimState* st = controller_->find_state(state);
  const Clip* clip = st ? controller_->clip_of(*st) : nullptr;
  if (!clip) {
    log().error("animator on '{}': controller '{}' has no state '{}'", object_name(), controller_->name, state);
    return;
  }
  ++changes_;
  current_ = st;
  clip_ = clip;
  state_ = st->name;
  time_ = 0;
  played_ = 0;
  // Events at time 0 would otherwise be missed, because a normal advance leaves out its starting
  // point.
  fresh_ = true;
  ++entries_;
}

// The slot from parsing is the quick path; a condition built by hand has slot -1 and goes by name.
// The two functions below work the same way for the other kinds.
int Animator::int_value(const Condition& c) const {
  if (c.slot >= 0 && size_t(c.slot) < ints_.size()) return ints_[size_t(c.slot)];
  return get_integer(c.param);
}

bool Animator::bool_value(const Condition& c) const {
  if (c.slot >= 0 && size_t(c.slot) < bools_.size()) return bools_[size_t(c.slot)] != 0;
  return get_bool(c.param);
}

bool Animator::trigger_value(const Condition& c) const {
  if (c.slot >= 0 && size_t(c.slot) < triggers_.size()) return triggers_[size_t(c.slot)] != 0;
  return trigger_set(c.param);
}

// Each case tests for the opposite of its condition and stops at the first that fails. An empty
// list holds, which lets a transition with just an exit time fire.
bool Animator::conditions_hold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    switch (c.kind) {
      case Condition::Kind::Trigger:
        if (!trigger_value(c)) return false;
        break;
      case Condition::Kind::IntEquals:
        if (int_value(c) != c.value) return false;
        break;
      case Condition::Kind::IntNotEquals:
        if (int_value(c) == c.value) return false;
        break;
      case Condition::Kind::IntGreater:
        if (int_value(c) <= c.value) return false;
        break;
      case Condition::Kind::IntLess:
        if (int_value(c) >= c.value) return false;
        break;
      case Condition::Kind::BoolTrue:
        if (!bool_value(c)) return false;
        break;
      case Condition::Kind::BoolFalse:
        if (bool_value(c)) return false;
        break;
    }
  }
  return true;
}

// Clears just the triggers that the chosen transition asked for; others that are set stay pending
// for later frames.
void Animator::consume_triggers(const Transition& t) {
  for (const Condition& c : t.conditions) {
    if (c.kind != Condition::Kind::Trigger) continue;
    if (c.slot >= 0 && size_t(c.slot) < triggers_.size())
      triggers_[size_t(c.slot)] = 0;
    else
      reset_trigger(c.param);
  }
}

bool Animator::transitions_idle() const {
  // Nothing that the transitions read has changed since a check that found none to fire, and
  // the clip has not yet played to the first exit time that check waited for: none can fire.
  return idle_at_ == changes_ && normalized_time() + kTimeEps < idle_until_;
}

// Takes the first any-state transition that can fire, else the first of the current state's own.
// If none can, it records the change count and the earliest exit time still ahead: with waits at
// 0.5 and 1.0, the next check comes at 0.5, unless a parameter changes sooner.
void Animator::check_transitions() {
  float wait = std::numeric_limits<float>::infinity();
  auto can_fire = [this, &wait](const Transition& t) {
    if (t.has_exit_time && normalized_time() + kTimeEps < t.exit_time) {
      // Only transitions held back by time count here. One whose conditions fail can become ready
      // only through a change, and that raises the change counter.
      wait = std::min(wait, t.exit_time);
      return false;
    }
    return conditions_hold(t);
  };
  // Most frames no trigger is set, and most transitions wait for one.
  const bool any_trigger = std::find(triggers_.begin(), triggers_.end(), 1) != triggers_.end();
  // Looks at the first condition alone: if that is a trigger and none is set, the transition
  // cannot fire. One with a trigger further down the list goes through the full check.
  auto waits_for_trigger = [any_trigger](const Transition& t) {
    return !any_trigger && !t.conditions.empty() && t.conditions.front().kind == Condition::Kind::Trigger;
  };
  const Transition* chosen = nullptr;
  if (any_trigger || !any_state_waits_)
    for (const Transition& t : controller_->any_state) {
      if (waits_for_trigger(t)) continue;
      // Numbers are compared when parsing has filled both, names otherwise. Without this test an
      // any-state transition whose conditions stay true would restart its own target again and
      // again.
      const bool to_self =
          t.to_number >= 0 && current_->number >= 0 ? t.to_number == current_->number : t.to == state_;
      if (to_self && !t.can_transition_to_self) continue;
      if (can_fire(t)) {
        chosen = &t;
        break;
      }
    }
  if (!chosen)
    for (const Transition& t : current_->transitions)
      if (!waits_for_trigger(t) && can_fire(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) {
    idle_at_ = changes_;
    idle_until_ = wait;
    return;
  }
  // Triggers are cleared before the new state starts, so the same trigger cannot set off a second
  // transition on the next frame.
  consume_triggers(*chosen);
  enter(chosen->to);
}

// Both ends of the window are shifted by the tolerance. A frame ending at 0.099995 fires an event
// at 0.1, and the next frame, starting there, skips it, so it fires once. Stopping at the first
// later event relies on the events being sorted.
bool Animator::fire_events(const Clip& clip, double from, double to, bool include_start) {
  const uint64_t entry = entries_;
  for (const AnimEvent& e : clip.events) {
    if (e.time > to + kTimeEps) break;
    if (!include_start && e.time <= from + kTimeEps) continue;
    if (!attached()) return true;  // a controller played off-object: nobody to call
    object().call(e.op, e.arg);
    // The operation entered another state or removed the controller, so the rest of this clip's
    // events are dropped.
    if (entries_ != entry) return false;
  }
  return true;
}

void Animator::advance(double by) {
  // Bound once, so that the loop below keeps to this clip even if an event changes clip_. The
  // caller must have made sure that a clip is set.
  const Clip& clip = *clip_;
  const double length = clip.length;
  double from = time_;
  // Cleared before any event fires, so that an event entering a new state can set it again for
  // that state's first advance.
  bool include_start = std::exchange(fresh_, false);
  played_ += by;

  if (!clip.loop) {
    double to = from + by;
    // Snaps a hair short of the end to the end. Later frames then go from the length to the length
    // and fire nothing more, while the played time keeps growing.
    if (to >= length - kTimeEps) to = length;
    // Stored before the events fire: if one of them enters a state, its reset to 0 must not be
    // overwritten. The looped path keeps the same order.
    time_ = to;
    fire_events(clip, from, to, include_start);
    return;
  }

  double to = from + by;
  // A huge step over a short loop plays whole rounds only once more; nobody sees the rest.
  if (to >= 2 * length) to = length + std::fmod(to, length);
  while (to >= length) {
    time_ = length;
    // Returns at once after a state change, since wrapping further would write this clip's
    // position over the new state's.
    if (!fire_events(clip, from, length, include_start)) return;
    to -= length;
    from = 0;
    // The new round covers time 0 as well, so an event at 0 fires on each round played here, after
    // those at the clip's end.
    include_start = true;
  }
  time_ = to;
  fire_events(clip, from, to, include_start);
}

// Transitions come before the advance, so a state entered here already plays this whole frame at
// its own speed. Parameters set by an event during the advance are read on the next frame.
void Animator::on_animate(float dt) {
  if (!controller_ || !clip_) return;
  if (!transitions_idle()) check_transitions();
  if (!clip_) return;
  advance(static_cast<double>(dt) * speed * current_->speed);
}

}  // namespace ac
