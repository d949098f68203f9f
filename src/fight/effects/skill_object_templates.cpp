/*
 * Turns the JSON files of skill-object templates into builders that the engine's template table
 * can call by name. load_all parses each file into Parsed records, each pairing the look common to
 * the four classes with a closure that adds the class component, and stores them in one registry.
 * Registration then hands out one builder per record, which points into that registry, so the
 * records must stay where they are once loaded. Content is checked before the registry is filled,
 * and the first bad field throws, so a failed load leaves nothing half stored.
 */
#include "fight/effects/skill_object_templates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "fight/effects/skill_objects.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/operations.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace fight {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& file, const std::string& name, const std::string& what) {
  throw ac::field_error(file, name, what);
}

// Reads the fields of one template, remembering which it read, so that a field nobody reads
// (a misspelt name) is an error rather than a value silently ignored.
class Fields {
 public:
  Fields(const json& j, std::string file, std::string where, std::string class_name)
      : j_(j), file_(std::move(file)), where_(std::move(where)), class_(std::move(class_name)) {}

  std::string name(const std::string& key) const { return where_ + "." + key; }
  [[noreturn]] void fail_at(const std::string& key, const std::string& what) const { fail(file_, name(key), what); }

  // get and int_in note the key as read, and the helpers below go through them. A parser that took
  // a field from the JSON by another way would have no_others refuse that field.
  template <class T>
  T get(const std::string& key) {
    used_.insert(key);
    return ac::field<T>(j_, key, file_, where_);
  }
  int int_in(const std::string& key, int lo, int hi, const std::string& text) {
    used_.insert(key);
    return ac::int_field(j_, key, lo, hi, file_, where_, text);
  }
  int flag(const std::string& key) { return int_in(key, 0, 1, "must be 0 or 1"); }
  int hit_kind(const std::string& key) { return int_in(key, 0, 6, "must be a hit kind from 0 to 6"); }
  int effect_number(const std::string& key) { return int_in(key, 0, 1000, "must be a hit-effect number from 0 to 1000"); }
  // The bound is printed as a whole number in the message, so callers pass whole bounds. The
  // comparison is negated so that NaN fails it, and isfinite then turns away infinity, which would
  // pass a lower bound.
  float at_least(const std::string& key, float lo, bool inclusive = true) {
    float v = get<float>(key);
    if (!(inclusive ? v >= lo : v > lo) || !std::isfinite(v))
      throw ac::bad_value(file_, name(key), std::string("must be a number ") + (inclusive ? "of at least " : "above ") +
                                                std::to_string(int(lo)), j_.at(key));
    return v;
  }
  bool has(const std::string& key) const { return j_.contains(key); }

  // Call it after the last field has been read, since a field still unread counts as unknown. It
  // walks the merged object, so a misspelt key in `defaults` is caught too and is reported under
  // the first template parsed.
  void no_others() const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) fail_at(it.key(), "is not a field of a " + class_ + " template");
  }

 private:
  // Held by reference, so the JSON object must outlive the reader; in parse_file `merged` lives
  // for the same loop pass.
  const json& j_;
  std::string file_, where_, class_;
  std::set<std::string> used_;
};

// What every kind's object carries besides its class component.
struct Look {
  std::string animation;
  ac::Color color;
  float size = 1;
  std::string trail;
  std::vector<std::string> particles;
  float collider_radius = 0;  // projectiles only
};

using Configure = std::function<void(ac::GameObject&)>;

// One template that passed its checks. `info` is what callers outside may see; `look` and the
// closure are what build() needs, and neither refers back to the JSON.
struct Parsed {
  SkillObjectTemplate info;
  Look look;
  Configure add_component;  // adds the class component with its authored fields
};

// The counts equal the sizes of the particle_Effect arrays in skill_objects.h and must change with
// them: a child numbered past the array is never looked up by find_particles, so its effect could
// not be played by number. The projectile has no array, hence 0, and any particle it lists is
// refused.
size_t particle_slots(const std::string& cls) {
  if (cls == "Mid_boom_Controller") return 3;
  if (cls == "Sprit_Boom_Controller") return 4;
  if (cls == "Skill_Controller") return 6;
  return 0;
}

void check_animation(Fields& f, const std::string& cls, const std::string& name) {
  std::error_code ec;
  // Without slashes, backslashes or dots the name can only mean a file directly in animations/,
  // and ".json" is added exactly once. A file-system error below counts as a missing file, because
  // the error_code form does not throw.
  const bool plain = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
  if (!plain || !std::filesystem::is_regular_file(ac::content_dir() / "animations" / (name + ".json"), ec))
    f.fail_at("animation", "names missing animation controller " + ac::quoted_text(name));
  // Its events must be operations of this class: the controller's load checks them.
  ac::OperationNames::played_by(name, "a " + cls + " skill object", {cls});
  const ac::AnimatorController& c = ac::AnimatorController::load(name);  // its own errors name its file
  for (const auto& t : skill_object_triggers(cls))
    if (std::find(c.triggers.begin(), c.triggers.end(), t) == c.triggers.end())
      f.fail_at("animation", "controller " + ac::quoted_text(name) + " lacks the trigger " + ac::quoted_text(t) + " that a " + cls + " fires");
}

Look parse_look(Fields& f, const std::string& cls) {
  Look l;
  l.animation = f.get<std::string>("animation");
  check_animation(f, cls, l.animation);
  auto rgba = f.get<std::vector<float>>("color");
  if (rgba.size() != 3 && rgba.size() != 4) f.fail_at("color", "must list 3 or 4 numbers (red, green, blue, alpha)");
  for (float v : rgba)
    if (!(v >= 0 && v <= 1)) f.fail_at("color", "needs numbers from 0 to 1");
  // Alpha may be left out and is then opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  l.color = {rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.f};
  l.size = f.at_least("size", 0, false);
  l.trail = f.get<std::string>("trail");
  l.particles = f.get<std::vector<std::string>>("particles");
  const size_t slots = particle_slots(cls);
  if (l.particles.size() > slots)
    f.fail_at("particles", "lists " + std::to_string(l.particles.size()) + " particle effects; a " + cls + " has " +
                               std::to_string(slots));
  // Read for projectiles only, so the same field in another class's template stays unread and
  // no_others reports it.
  if (cls == "New_Base_Boom") l.collider_radius = f.at_least("collider_radius", 0, false);
  return l;
}

// The four class parsers work alike: the fields are read into a local component, and the closure
// keeps a copy of it from which it sets each new object. Only authored fields are copied; owner,
// target and flight state start at the class's own initial values. A new authored field needs both
// the read and the copy, or built objects silently keep the class default.
Configure parse_projectile(Fields& f) {
  New_Base_Boom v;
  v.skill_Dame = f.hit_kind("skill_Dame");
  v.smail_Boom_Effect = f.effect_number("smail_Boom_Effect");
  v.smail_Boom_Scale = f.at_least("smail_Boom_Scale", 0);
  return [v](ac::GameObject& o) {
    auto& c = o.add<New_Base_Boom>();
    c.skill_Dame = v.skill_Dame;
    c.smail_Boom_Effect = v.smail_Boom_Effect;
    c.smail_Boom_Scale = v.smail_Boom_Scale;
  };
}

Configure parse_middle_blast(Fields& f) {
  Mid_boom_Controller v;
  v.is_Angle_To_Enemy = f.flag("is_Angle_To_Enemy");
  // Zero is refused because a blast that does not move would never arrive at its target, and
  // arrival is what makes it hit. A scale of 0 is accepted.
  v.speed_Run = f.at_least("speed_Run", 0, false);
  v.is_Big_Or_Smail_Boom = f.flag("is_Big_Or_Smail_Boom");
  v.big_Or_Skill_Radiun_Spawn = f.int_in("big_Or_Skill_Radiun_Spawn", 0, 100, "must be a scatter from 0 to 100");
  v.mid_Boom_Scale = f.at_least("mid_Boom_Scale", 0);
  v.mid_Boom_Hit_Effect_Ani = f.effect_number("mid_Boom_Hit_Effect_Ani");
  return [v](ac::GameObject& o) {
    auto& c = o.add<Mid_boom_Controller>();
    c.is_Angle_To_Enemy = v.is_Angle_To_Enemy;
    c.speed_Run = v.speed_Run;
    c.is_Big_Or_Smail_Boom = v.is_Big_Or_Smail_Boom;
    c.big_Or_Skill_Radiun_Spawn = v.big_Or_Skill_Radiun_Spawn;
    c.mid_Boom_Scale = v.mid_Boom_Scale;
    c.mid_Boom_Hit_Effect_Ani = v.mid_Boom_Hit_Effect_Ani;
  };
}

Configure parse_spirit_bomb(Fields& f) {
  Sprit_Boom_Controller v;
  v.is_Angle_To_Enemy = f.flag("is_Angle_To_Enemy");
  v.speed_Sprit_Boom = f.at_least("speed_Sprit_Boom", 0, false);
  // The bomb rests on its target when the distance is under this value; no distance is under 0, so
  // it has to be above it.
  v.sprit_Boom_Radiun_Active = f.at_least("sprit_Boom_Radiun_Active", 0, false);
  v.sprit_Boom_Radiun = f.at_least("sprit_Boom_Radiun", 0);
  v.sprit_Boom_Scale = f.at_least("sprit_Boom_Scale", 0);
  v.sprit_Boom_Hit_Effect_Ani = f.effect_number("sprit_Boom_Hit_Effect_Ani");
  v.score_Sound_Sprit_Boom = f.int_in("score_Sound_Sprit_Boom", 0, 1, "must be 0 (start sound) or 1 (none)");
  return [v](ac::GameObject& o) {
    auto& c = o.add<Sprit_Boom_Controller>();
    c.is_Angle_To_Enemy = v.is_Angle_To_Enemy;
    c.speed_Sprit_Boom = v.speed_Sprit_Boom;
    c.sprit_Boom_Radiun_Active = v.sprit_Boom_Radiun_Active;
    c.sprit_Boom_Radiun = v.sprit_Boom_Radiun;
    c.sprit_Boom_Scale = v.sprit_Boom_Scale;
    c.sprit_Boom_Hit_Effect_Ani = v.sprit_Boom_Hit_Effect_Ani;
    c.score_Sound_Sprit_Boom = v.score_Sound_Sprit_Boom;
  };
}

Configure parse_skill_object(Fields& f) {
  Skill_Controller v;
  v.is_Angle_Fllow = f.int_in("is_Angle_Fllow", 0, 2, "must be 0 (keep), 1 (copy the owner) or 2 (upright)");
  v.check_Skill_Score = f.int_in("check_Skill_Score", 0, 2, "must be 0 (silent), 1 or 2 (a firing sound)");
  // Pointers into `v`, so that one loop reads the three groups of hit fields. They are used only
  // before the return; the closure copies `v` itself and holds none of them.
  struct Hit {
    float* radius;
    float* scale;
    int* number;
    int* kind;
  };
  const Hit hits[3] = {{&v.e_1_Radiun_Value, &v.e_1_Hit_Scale_Value, &v.e_1_Choose_Hit_Ani, &v.e_1_Skill_Dame_Value},
                       {&v.e_2_Radiun_Value, &v.e_2_Hit_Scale_Value, &v.e_2_Choose_Hit_Ani, &v.e_2_Skill_Dame_Value},
                       {&v.e_3_Radiun_Value, &v.e_3_Hit_Scale_Value, &v.e_3_Choose_Hit_Ani, &v.e_3_Skill_Dame_Value}};
  for (int k = 0; k < 3; ++k) {
    // For k = 1 the prefix is "e_2_", so the pass reads e_2_Radiun_Value and its three companions
    // into the second group.
    const std::string e = "e_" + std::to_string(k + 1) + "_";
    *hits[k].radius = f.at_least(e + "Radiun_Value", 0);
    *hits[k].scale = f.at_least(e + "Hit_Scale_Value", 0);
    *hits[k].number = f.effect_number(e + "Choose_Hit_Ani");
    *hits[k].kind = f.hit_kind(e + "Skill_Dame_Value");
  }
  return [v](ac::GameObject& o) {
    auto& c = o.add<Skill_Controller>();
    c.is_Angle_Fllow = v.is_Angle_Fllow;
    c.check_Skill_Score = v.check_Skill_Score;
    c.e_1_Radiun_Value = v.e_1_Radiun_Value, c.e_1_Hit_Scale_Value = v.e_1_Hit_Scale_Value;
    c.e_1_Choose_Hit_Ani = v.e_1_Choose_Hit_Ani, c.e_1_Skill_Dame_Value = v.e_1_Skill_Dame_Value;
    c.e_2_Radiun_Value = v.e_2_Radiun_Value, c.e_2_Hit_Scale_Value = v.e_2_Hit_Scale_Value;
    c.e_2_Choose_Hit_Ani = v.e_2_Choose_Hit_Ani, c.e_2_Skill_Dame_Value = v.e_2_Skill_Dame_Value;
    c.e_3_Radiun_Value = v.e_3_Radiun_Value, c.e_3_Hit_Scale_Value = v.e_3_Hit_Scale_Value;
    c.e_3_Choose_Hit_Ani = v.e_3_Choose_Hit_Ani, c.e_3_Skill_Dame_Value = v.e_3_Skill_Dame_Value;
  };
}

// Both the list of class names a file may give and the choice of parser. A class added here also
// needs its particle count in particle_slots, and its special cases in parse_look and build if it
// has any.
const std::map<std::string, Configure (*)(Fields&)>& classes() {
  static const std::map<std::string, Configure (*)(Fields&)> m = {
      {"New_Base_Boom", parse_projectile},
      {"Mid_boom_Controller", parse_middle_blast},
      {"Sprit_Boom_Controller", parse_spirit_bomb},
      {"Skill_Controller", parse_skill_object},
  };
  return m;
}

std::vector<Parsed> parse_file(const json& j, const std::string& file) {
  if (!j.is_object()) throw ac::ContentError(file + ": the file must hold an object");
  // Unknown keys are refused before the known ones are read, so a misspelt "templates" is reported
  // by the name actually written instead of as a missing field.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "class" && it.key() != "defaults" && it.key() != "templates")
      fail(file, it.key(), "is not known here (a file holds 'class', 'defaults' and 'templates')");
  const std::string cls = ac::field<std::string>(j, "class", file);
  auto parser = classes().find(cls);
  if (parser == classes().end())
    fail(file, "class", "names " + ac::quoted_text(cls) + "; a skill object is a New_Base_Boom, Mid_boom_Controller, "
                        "Sprit_Boom_Controller or Skill_Controller");
  const json defaults = j.contains("defaults") ? j.at("defaults") : json::object();
  if (!defaults.is_object()) fail(file, "defaults", "must be an object");
  if (!j.contains("templates")) throw ac::ContentError(file + ": missing field 'templates'");
  const json& templates = j.at("templates");
  if (!templates.is_object() || templates.empty()) fail(file, "templates", "must name at least one template");
  std::vector<Parsed> out;
  for (auto it = templates.begin(); it != templates.end(); ++it) {
    const std::string where = "templates." + it.key();
    // The name becomes the last part of "Skill_Pefabs/<name>", so a slash in it would add a level
    // to that path.
    if (it.key().empty() || it.key().find('/') != std::string::npos)
      fail(file, where, "needs a template name without '/'");
    if (!it.value().is_object()) fail(file, where, "must be an object");
    // Each template starts from a fresh copy of the defaults, so nothing carries over from one to
    // the next. update() replaces whole values: with default particles ["a", "b"] and a template's
    // ["c"], the result is ["c"], not a blend.
    json merged = defaults;
    merged.update(it.value());
    Fields f(merged, file, where, cls);
    Parsed p;
    p.info = {it.key(), cls, file};
    p.look = parse_look(f, cls);
    p.add_component = parser->second(f);
    f.no_others();
    out.push_back(std::move(p));
  }
  return out;
}

struct Registry {
  std::vector<Parsed> parsed;
  std::vector<SkillObjectTemplate> templates;
  bool loaded = false;
};

// Created at the first call, so it does not depend on the order in which globals of other sources
// are initialised.
Registry& registry() {
  static Registry r;
  return r;
}

void load_all() {
  auto& r = registry();
  if (r.loaded) return;
  const auto dir = ac::content_dir() / "skill_objects";
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code forms end the loop instead of throwing, so a missing folder shows up as the
  // empty list reported below.
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json") files.push_back("skill_objects/" + it->path().filename().string());
  if (files.empty()) throw ac::ContentError(dir.string() + ": no skill-object files");
  // Directory order is unspecified. Sorting fixes the order of the templates and which of two
  // clashing files counts as the first.
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> file_of;
  std::vector<Parsed> all;
  for (const auto& file : files)
    for (auto& p : parse_file(ac::load_json(file), file)) {
      // emplace keeps an existing entry, so on a clash `at` still holds the earlier file. If
      // a.json and b.json both define X, the error is raised for b.json and names a.json as the
      // one that has it.
      auto [at, fresh] = file_of.emplace(p.info.name, file);
      if (!fresh)
        fail(file, "templates." + p.info.name, "is a template name " + at->second + " defines already");
      all.push_back(std::move(p));
    }
  // The registry is filled only after the last file has parsed. A throw above leaves `loaded`
  // false, and the next call starts again from the folder.
  r.parsed = std::move(all);
  r.templates.clear();
  for (const auto& p : r.parsed) r.templates.push_back(p.info);
  r.loaded = true;
}

// The class component is added after the Animator, the particle children and the projectile's
// body, so these are already on the object when it arrives.
void build(ac::GameObject& o, const Parsed& p) {
  const Look& l = p.look;
  o.add<ac::Animator>(&ac::AnimatorController::load(l.animation));
  auto& look = o.add<ac::EffectLook>();
  look.family = "skill";
  look.color = l.color;
  look.size = l.size;
  // The child's name matters: find_particles looks for "Trail" and "Particle_<n>" under the
  // object. Trail and particles take the template's colour and size.
  auto particle = [&](const std::string& child, const std::string& effect) {
    auto& pe = o.engine().create(child, &o).add<ac::ParticleEffect>();
    pe.effect = effect;
    pe.start_color = l.color;
    pe.size = l.size;
    pe.loop = true;
  };
  if (!l.trail.empty()) particle("Trail", l.trail);
  // The number comes from the position in the list, and an empty entry leaves a gap: ["a", "",
  // "c"] makes Particle_1 and Particle_3, so the animation step for effect 3 still plays "c" and
  // step 2 does nothing.
  for (size_t i = 0; i < l.particles.size(); ++i)
    if (!l.particles[i].empty()) particle("Particle_" + std::to_string(i + 1), l.particles[i]);
  if (p.info.class_name == "New_Base_Boom") {
    o.add<ac::RigidBody2D>();
    auto& c = o.add<ac::Collider2D>();
    c.shape = ac::Collider2D::Shape::Circle;
    c.radius = l.collider_radius;
  }
  p.add_component(o);
  if (p.info.class_name != "Skill_Controller") o.set_active(false);
}

}  // namespace

// Leaves the registry alone, so a file can be checked by itself; a name clash with another file is
// not noticed here.
std::vector<SkillObjectTemplate> parse_skill_object_file(const nlohmann::json& j, const std::string& file) {
  std::vector<SkillObjectTemplate> out;
  for (const auto& p : parse_file(j, file)) out.push_back(p.info);
  return out;
}

// The reference stays good because load_all returns at once after the first success and does not
// touch the list again.
const std::vector<SkillObjectTemplate>& skill_object_templates() {
  load_all();
  return registry().templates;
}

// Names are unique across files, so the first match is the only one. The first call may load the
// content and so throw its errors.
std::string skill_object_class(const std::string& name) {
  for (const auto& t : skill_object_templates())
    if (t.name == name) return t.class_name;
  return "";
}

void register_skill_object_templates() {
  static std::once_flag once;
  // If loading throws, call_once passes the error on and leaves the flag unset, so a later call
  // tries again.
  std::call_once(once, [] {
    load_all();
    for (size_t i = 0; i < registry().parsed.size(); ++i) {
      // The builder keeps this pointer for as long as the template is registered. It holds because
      // `parsed` is not changed once loaded; appending to it later could move the records and
      // leave the builders pointing at freed memory.
      const Parsed* p = &registry().parsed[i];
      ac::Templates::add("Skill_Pefabs/" + p->info.name, [p](ac::GameObject& o) { build(o, *p); });
    }
  });
}

}  // namespace fight
