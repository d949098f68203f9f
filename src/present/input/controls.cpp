/*
 * Maps key and pad button names to actions, and actions to the operations of on-screen buttons,
 * from built-in defaults or a JSON file. Loading runs from load_controls through read_controls to
 * parse_controls, which starts from the defaults and lets read_section replace the sections the
 * file holds. Problems are thrown as ContentError naming the file, and load_controls turns them
 * into a logged fallback to the defaults. At play time find_in looks names up and answers in the
 * order of control_actions.
 */
#include "present/input/controls.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/log.h"

namespace ac::present {

// The order is a priority: find_in reports actions in it, and the input router tries them front to
// back. It is also the set of names a file may use, so read_section rejects an action not listed
// here.
const std::vector<std::string>& control_actions() {
  static const std::vector<std::string> a = {"up",      "down",    "left",    "right",     "attack", "dash",
                                             "defence", "charge",  "skill_1", "skill_2",   "skill_3", "awakening",
                                             "swap",    "back",    "confirm", "page_prev", "page_next", "fullscreen"};
  return a;
}

Controls default_controls() {
  Controls c;
  c.keys = {{"up", {"Up", "W"}},         {"down", {"Down", "S"}},   {"left", {"Left", "A"}},
            {"right", {"Right", "D"}},   {"attack", {"J"}},         {"dash", {"K"}},
            {"defence", {"L"}},          {"charge", {"I"}},         {"skill_1", {"U"}},
            {"skill_2", {"O"}},          {"skill_3", {"P"}},        {"awakening", {"Y"}},
            {"swap", {"Tab"}},           {"back", {"Escape"}},      {"confirm", {"Return", "Keypad Enter"}},
            {"page_prev", {"PageUp"}},   {"page_next", {"PageDown"}}, {"fullscreen", {"F11"}}};
  c.pad = {{"up", {"dpup"}},           {"down", {"dpdown"}},      {"left", {"dpleft"}},
           {"right", {"dpright"}},     {"attack", {"a"}},         {"dash", {"b"}},
           {"skill_1", {"x"}},         {"skill_2", {"y"}},        {"skill_3", {"righttrigger"}},
           {"defence", {"leftshoulder"}}, {"charge", {"rightshoulder"}}, {"awakening", {"lefttrigger"}},
           {"swap", {"back"}},         {"back", {"start"}},       {"confirm", {"a"}}};
  // Each list is in order of preference: the router takes the first operation that a usable button
  // carries, so back resumes a game before it would pause one. Directions and fullscreen have no
  // entry because they press no button.
  c.operations = {{"attack", {"player_Attack_Combo"}},
                  {"dash", {"player_Dash"}},
                  {"defence", {"Player_Start_Defe"}},
                  {"charge", {"Player_Power_Up_Start"}},
                  {"skill_1", {"Player_Skill_1"}},
                  {"skill_2", {"Player_Skill_2"}},
                  {"skill_3", {"Player_Skill_3"}},
                  {"awakening", {"Player_Shaiyan_Up_Level"}},
                  {"swap", {"Player_Swif_3Vs3"}},
                  {"back", {"ResumeGame", "PauseGame", "Back_To_Menu", "ReturnHome"}},
                  {"confirm", {"ResumeGame", "PlayAgain", "On_Training", "Touch_Test_Tap", "ReturnHome"}},
                  {"page_prev", {"Gallery_Prev"}},
                  {"page_next", {"Gallery_Next"}}};
  return c;
}

namespace {
// Ignores case, and gives an empty list for an empty or unbound name. With the default pad, "A"
// gives attack and then confirm, since both list "a".
std::vector<std::string> find_in(const std::map<std::string, std::vector<std::string>>& m, const std::string& name) {
  std::vector<std::string> out;
  if (name.empty()) return out;
  // In the listed order of actions, so that fight actions come before menu ones.
  for (const std::string& action : control_actions()) {
    auto it = m.find(action);
    if (it == m.end()) continue;
    for (auto& n : it->second)
      if (SDL_strcasecmp(n.c_str(), name.c_str()) == 0) {
        out.push_back(action);
        break;
      }
  }
  return out;
}

// SDL treats the two triggers as axes, so its button lookup does not know them and they are
// accepted by name.
bool is_pad_name(const std::string& n) {
  return SDL_GameControllerGetButtonFromString(n.c_str()) != SDL_CONTROLLER_BUTTON_INVALID ||
         SDL_strcasecmp(n.c_str(), "lefttrigger") == 0 || SDL_strcasecmp(n.c_str(), "righttrigger") == 0;
}

using Section = std::map<std::string, std::vector<std::string>>;

// Builds the section from the file alone, so actions left out, or given an empty list, end up
// unbound. The section must exist in `j`, which parse_controls checks first; the first bad entry
// throws.
Section read_section(const nlohmann::json& j, const std::string& section, const std::string& file,
                     const std::function<bool(const std::string&)>& valid, const char* what) {
  const auto& s = j.at(section);
  if (!s.is_object()) throw ContentError(file + ": field '" + section + "' must be an object");
  const auto& actions = control_actions();
  Section out;
  for (auto& [action, list] : s.items()) {
    std::string where = section + "." + action;
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
      throw ContentError(file + ": field '" + where + "' is not an action");
    if (!list.is_array()) throw ContentError(file + ": field '" + where + "' must be a list of names");
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!list[i].is_string()) throw ContentError(file + ": field '" + at + "' must be a name");
      std::string n = list[i].get<std::string>();
      if (!valid(n)) throw ContentError(file + ": field '" + at + "' names no " + what + " '" + n + "'");
      names.push_back(n);
    }
    out[action] = names;
  }
  return out;
}
}  // namespace

std::vector<std::string> Controls::actions_of_key(const std::string& key_name) const {
  return find_in(keys, key_name);
}
std::vector<std::string> Controls::actions_of_pad(const std::string& button_name) const {
  return find_in(pad, button_name);
}

Controls parse_controls(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object()) throw ContentError(file + ": the file must hold an object");
  // Sections are replaced whole, not merged. A file holding only {"keys": {"attack": ["Z"]}}
  // leaves Z as the one bound key, while pad, operations and dead zone keep their defaults.
  Controls c = default_controls();
  if (j.contains("keys"))
    c.keys = read_section(
        j, "keys", file, [](const std::string& n) { return SDL_GetKeyFromName(n.c_str()) != SDLK_UNKNOWN; }, "key");
  if (j.contains("pad"))
    c.pad = read_section(j, "pad", file, is_pad_name, "pad button");
  if (j.contains("operations"))
    c.operations = read_section(j, "operations", file, [](const std::string& n) { return !n.empty(); }, "operation");
  if (j.contains("pad_dead_zone")) {
    const auto& d = j.at("pad_dead_zone");
    // The router needs a stick's length to exceed this, and a full push along one axis gives 1, so
    // a zone of 1 would silence that push.
    if (!d.is_number() || d.get<float>() < 0 || d.get<float>() >= 1)
      throw ContentError(file + ": field 'pad_dead_zone' must be a number from 0 to below 1");
    c.pad_dead_zone = d.get<float>();
  }
  return c;
}

Controls read_controls(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::string text(std::istreambuf_iterator<char>(in), {});
  nlohmann::json j;
  try {
    // The last two arguments make errors throw and let the file contain comments.
    j = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message quotes what it read, raw: a binary file would print its bytes.
    // Its reason is kept, and a short escaped excerpt from where it stopped shows the place.
    std::string reason = e.what();
    if (size_t cut = reason.find("; last read:"); cut != std::string::npos) reason.resize(cut);
    // `byte` counts from 1 and may lie past the end when the text stops early. A byte of 21 gives
    // index 20, and the excerpt starts at 12 to show what led up to it.
    size_t at = std::min(text.size(), e.byte > 0 ? size_t(e.byte - 1) : size_t(0));
    size_t from = at > 8 ? at - 8 : 0;
    throw ContentError(file.string() + ": not valid JSON (" + printable_excerpt(reason, 200) + ") near '" +
                       printable_excerpt(std::string_view(text).substr(from), 24) + "'");
  }
  return parse_controls(j, file.string());
}

// A missing, malformed or invalid file does not stop the caller: the reason is logged and copied
// to `error` if given, and nothing from the file is used. On success `error` is left untouched.
Controls load_controls(const std::filesystem::path& file, std::string* error) {
  std::string problem;
  try {
    return read_controls(file);
  } catch (const ContentError& e) {
    problem = printable_excerpt(e.what(), 400);
  }
  log().error("controls: {}; using the default controls", problem);
  if (error) *error = problem;
  return default_controls();
}

}  // namespace ac::present
