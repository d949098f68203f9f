/*
 * Turns two JSON files into the opponents' fight-object values and character templates, and
 * registers the templates so that objects can be built from them. Both parsers lay an entry over
 * shared defaults (the roster puts a named kit in between) and then read the merged result,
 * throwing at the first bad field. The roster is also checked against the story table and the
 * looks file, so a story opponent without a template or an undefined look is reported at load. The
 * accessors parse on first use and keep the result in one shared Loaded; the start-up check parses
 * again and leaves that store alone.
 */
#include "fight/opponent/opponent_content.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "fight/opponent/opponent_look.h"
#include "fight/opponent/story_opponents.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace fight {
namespace {

using nlohmann::json;

constexpr const char* kObjectsFile = "opponents/fighters.json";
constexpr const char* kRosterFile = "opponents/roster.json";

// Marked noreturn so that callers can go on using a value after the check, and functions may end
// in it.
[[noreturn]] void fail(const std::string& file, const std::string& name, const std::string& what) {
  throw ac::field_error(file, name, what);
}

std::string join(const std::string& where, const std::string& key) { return where + "." + key; }

std::vector<float> numbers(const json& j, const std::string& key, size_t n, const std::string& file,
                           const std::string& where) {
  auto v = ac::field<std::vector<float>>(j, key, file, where);
  // An exact count, since callers index or copy by position without looking at the size again.
  if (v.size() != n)
    fail(file, join(where, key), "must list " + std::to_string(n) + " numbers, got " + std::to_string(v.size()));
  return v;
}

ac::Vec2 point(const json& j, const std::string& key, const std::string& file, const std::string& where) {
  auto v = numbers(j, key, 2, file, where);
  return {v[0], v[1]};
}

// Expects the entry already merged with the defaults. The member initialisers of
// OpponentObjectValues are therefore not fallbacks for missing keys: each field is read from the
// JSON.
OpponentObjectValues parse_object(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_object()) fail(file, where, "must be an object");
  OpponentObjectValues v;
  auto d = numbers(j, "distan_Atk_Move_RunSkill_Dash", 4, file, where);
  for (float x : d)
    if (x <= 0) fail(file, join(where, "distan_Atk_Move_RunSkill_Dash"), "needs four distances above 0");
  std::copy(d.begin(), d.end(), v.distan_Atk_Move_RunSkill_Dash.begin());
  // Any phase other than 0 to 2 opens as a run-up; the file keeps to the four the game names.
  const char* phase = "must be an opening 0 (plain), 1 (teleport when near), 2 (teleport) or 3 (run-up)";
  v.skill_2_Phase_Run_Or_Tele_Or_Nomar = ac::int_field(j, "skill_2_Phase_Run_Or_Tele_Or_Nomar", 0, 3, file, where, phase);
  v.skill_3_Phase_Run_Or_Tele_Or_Nomar = ac::int_field(j, "skill_3_Phase_Run_Or_Tele_Or_Nomar", 0, 3, file, where, phase);
  v.skill_2_Range_Limit = ac::int_field(j, "skill_2_Range_Limit", 0, 200, file, where, "must be a distance 0 to 200");
  v.skill_3_Range_Limit = ac::int_field(j, "skill_3_Range_Limit", 0, 200, file, where, "must be a distance 0 to 200");
  v.boss_Number_Skill = ac::int_field(j, "boss_Number_Skill", 1, 2, file, where, "must be 1, or 2 for a grab as skill 3");
  const json pos = ac::field<json>(j, "skill_Pos", file, where);
  if (!pos.is_array() || pos.empty()) fail(file, join(where, "skill_Pos"), "must list at least one spawn point");
  // The struct starts with one spawn point of its own; without clearing it, the file's points
  // would be appended behind that one.
  v.skill_Pos.clear();
  for (size_t i = 0; i < pos.size(); ++i) {
    // Gives messages an exact place, such as objects[2].skill_Pos[0].
    const std::string at = join(where, "skill_Pos[" + std::to_string(i) + "]");
    if (!pos[i].is_array() || pos[i].size() != 2 || !pos[i][0].is_number() || !pos[i][1].is_number())
      fail(file, at, "must be a point [x, y]");
    v.skill_Pos.push_back({pos[i][0].get<float>(), pos[i][1].get<float>()});
  }
  v.target_Body_Pos = point(j, "target_Body_Pos", file, where);
  v.pos_Enemy_Skill_3 = point(j, "pos_Enemy_Skill_3", file, where);
  auto cam = numbers(j, "pos_Cam_Skill_Follow", 3, file, where);
  if (cam[2] <= 0) fail(file, join(where, "pos_Cam_Skill_Follow"), "needs a camera size above 0 as its third number");
  v.pos_Cam_Skill_Follow = {cam[0], cam[1], cam[2]};
  return v;
}

// The story and training opponents' names after the folder and the number: "Boss_Story/01_Brute"
// is "Brute".
std::string display_name(const std::string& path) {
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  std::string s = path.substr(path.rfind('/') + 1);
  const size_t u = s.find('_');
  // Cuts at the first underscore only: "2_Cool_Boss" becomes "Cool_Boss", then "Cool Boss" below.
  // A name whose first underscore is its last character is not cut, which would leave nothing to
  // show.
  if (u != std::string::npos && u + 1 < s.size()) s = s.substr(u + 1);
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

// An empty list means "not read yet". That works because neither parser returns an empty list.
struct Loaded {
  std::vector<OpponentObjectValues> objects;
  std::vector<OpponentTemplate> roster;
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

}  // namespace

std::vector<OpponentObjectValues> parse_opponent_objects(const json& j, const std::string& file) {
  const json defaults = ac::field_or<json>(j, "defaults", json::object(), file);
  if (!defaults.is_object()) fail(file, "defaults", "must be an object");
  const json objects = ac::field<json>(j, "objects", file);
  // The count must match kOpponentObjects exactly, because an object's place in the list is its
  // number.
  if (!objects.is_array() || objects.size() != size_t(kOpponentObjects))
    fail(file, "objects", "must list " + std::to_string(kOpponentObjects) + " opponent objects (Boss/0 to Boss/" +
                              std::to_string(kOpponentObjects - 1) + ")");
  std::vector<OpponentObjectValues> out;
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string where = "objects[" + std::to_string(i) + "]";
    if (!objects[i].is_object()) fail(file, where, "must be an object");
    json merged = defaults;
    // Replaces whole top-level keys. An object that gives its own skill_Pos gets just those
    // points, not the default ones as well.
    merged.update(objects[i]);
    out.push_back(parse_object(merged, file, where));
  }
  return out;
}

std::vector<OpponentTemplate> parse_opponent_roster(const json& j, const std::string& file) {
  const json defaults = ac::field_or<json>(j, "defaults", json::object(), file);
  if (!defaults.is_object()) fail(file, "defaults", "must be an object");
  const json kits = ac::field<json>(j, "kits", file);
  if (!kits.is_object() || kits.empty()) fail(file, "kits", "must name at least one kit");
  // Checked for all kits up front, used or not. update() below accepts only an object and would
  // otherwise throw the JSON library's own error, which names neither file nor field.
  for (auto it = kits.begin(); it != kits.end(); ++it)
    if (!it.value().is_object()) fail(file, "kits." + it.key(), "must be an object");
  const json list = ac::field<json>(j, "templates", file);
  if (!list.is_array() || list.empty()) fail(file, "templates", "must list the opponents' templates");

  std::vector<OpponentTemplate> out;
  // Serves twice: a failed insert reveals a repeated path, and after the loop the set answers
  // whether each required opponent has a template.
  std::set<std::string> paths;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "templates[" + std::to_string(i) + "]";
    const json& e = list[i];
    if (!e.is_object()) fail(file, where, "must be an object");
    OpponentTemplate t;
    t.path = ac::field<std::string>(e, "path", file, where);
    if (t.path.empty() || t.path.find('/') == std::string::npos)
      fail(file, join(where, "path"), "must be a resource path such as \"Boss_Story/01_Brute\"");
    if (!paths.insert(t.path).second) fail(file, join(where, "path"), "repeats " + ac::quoted_text(t.path));
    // A story opponent wears the look the story names; any other template names its own.
    const std::string story_look = fight::story_opponent_look(t.path);
    // Exactly one source may name the look. A story opponent that gives one is refused, so the two
    // files cannot disagree, and any other template must give one.
    if (e.contains("look")) {
      if (!story_look.empty())
        fail(file, join(where, "look"), "is the story's to name (opponents/story.json gives " + ac::quoted_text(t.path) + " its look)");
      t.look = ac::field<std::string>(e, "look", file, where);
      if (!is_opponent_look(t.look))
        fail(file, join(where, "look"), "must be an opponent look \"boss/<k>\", got " + ac::quoted_text(t.look));
      // Asked after the form of the name has been checked. undefined_look has no complaint when
      // the looks file could not be read, so an unreadable looks file does not make the roster
      // fail as well.
      if (const std::string why = undefined_look(t.look); !why.empty()) fail(file, join(where, "look"), why);
    } else if (!story_look.empty()) {
      t.look = story_look;
    } else {
      fail(file, join(where, "look"), "is missing: " + ac::quoted_text(t.path) + " is not a story opponent, so it names its own look");
    }
    const std::string kit = ac::field<std::string>(e, "kit", file, where);
    if (!kits.contains(kit)) fail(file, join(where, "kit"), "names unknown kit " + ac::quoted_text(kit));

    // Later layers win: the entry over its kit, the kit over the defaults. A value given in all
    // three ends up as the entry's, and a list or nested object is replaced whole.
    json merged = defaults;
    merged.update(kits.at(kit));
    merged.update(e);
    // These keys describe the template and were read from the entry above; what remains is meant
    // for the character record.
    for (const char* k : {"path", "look", "kit"}) merged.erase(k);
    // Tested on the merged object, so a name or icon from the defaults or the kit also counts as
    // given. Only when no layer has one is it derived from the path or the look.
    if (!merged.contains("name_Shaiyan_Level")) merged["name_Shaiyan_Level"] = display_name(t.path);
    if (!merged.contains("char_Icon")) merged["char_Icon"] = "portrait/" + t.look;
    // Picture names are derived as look/part, for example boss/3/ followed by the part's name. A
    // sprite_Ren given in any layer is taken as it stands, and hidden_parts then has no say.
    if (!merged.contains("sprite_Ren")) {
      auto hidden = ac::field_or<std::vector<std::string>>(merged, "hidden_parts", {}, file, where);
      for (auto& part : hidden)
        if (std::find(body_parts().begin(), body_parts().end(), part) == body_parts().end())
          fail(file, join(where, "hidden_parts"), "names unknown body part " + ac::quoted_text(part));
      std::vector<std::string> pictures;
      // Walks body_parts() and not the hidden list, so the result has one entry per part in that
      // fixed order, hidden parts included.
      for (auto& part : body_parts())
        pictures.push_back(std::find(hidden.begin(), hidden.end(), part) != hidden.end() ? "" : t.look + "/" + part);
      merged["sprite_Ren"] = pictures;
    }
    // An instruction for the step above and not a field of the record, so it goes before the
    // record is parsed.
    merged.erase("hidden_parts");
    t.record = parse_character_record(merged, file, where);
    out.push_back(std::move(t));
  }
  // Every opponent the story table names can be loaded.
  const auto& story = fight::story_opponent_names();
  for (size_t i = 0; i < story.size(); ++i)
    if (!paths.count(story[i]))
      fail(file, "templates", "has no template for story opponent " + ac::quoted_text(story[i]) + " (opponents/story.json boss_Loca_Name[" +
                                  std::to_string(i) + "])");
  // The training opponent is not looked for in the story table, so its path is required by name.
  if (!paths.count("Boss_Menu/2_Cool_Boss"))
    fail(file, "templates", "has no template for the training opponent 'Boss_Menu/2_Cool_Boss'");
  return out;
}

void check_opponent_content() {
  parse_opponent_objects(ac::load_json(kObjectsFile), kObjectsFile);
  parse_opponent_roster(ac::load_json(kRosterFile), kRosterFile);
}

const std::vector<OpponentObjectValues>& opponent_objects() {
  auto& l = loaded();
  // The store is assigned only after parsing succeeds. A failed read leaves it empty, and the next
  // call reads the file again. Once filled it is not replaced, so returned references stay valid.
  if (l.objects.empty()) l.objects = parse_opponent_objects(ac::load_json(kObjectsFile), kObjectsFile);
  return l.objects;
}

const std::vector<OpponentTemplate>& opponent_roster() {
  auto& l = loaded();
  if (l.roster.empty()) l.roster = parse_opponent_roster(ac::load_json(kRosterFile), kRosterFile);
  return l.roster;
}

void register_opponent_templates() {
  static std::once_flag registered;
  // Fetched before call_once, so a bad roster throws here with the flag untouched and a later call
  // can still register.
  const auto& roster = opponent_roster();
  std::call_once(registered, [&roster] {
    for (const OpponentTemplate& t : roster)
      ac::Templates::add(t.path, [t](ac::GameObject& o) {
        auto& look = o.add<ac::CharacterLook>();
        look.look = t.look;
        look.stature = look_stature(t.look);
        o.add<Character_Record>().record = t.record;
      });
  });
}

}  // namespace fight
