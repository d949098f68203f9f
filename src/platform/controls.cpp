/*
 * Holds the default key, pad and operation bindings, checks a controls file against the names it
 * may use, and looks up the actions bound to a key or button. A file is read over a copy of the
 * defaults, one section at a time, and load_controls() falls back to the plain defaults when
 * reading throws a ContentError. The action list is shared by both halves: it decides which
 * actions a file may bind and in what order a lookup returns them.
 */
#include "platform/controls.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/log.h"

namespace ac {

// The order is part of the behaviour, since lookups return actions in it: attack stands before
// confirm, so pad button a gives attack first. An action missing from this list is refused in a
// file and never found by a lookup, even if a binding for it exists.
const std::vector<std::string>& control_actions() {
  static const std::vector<std::string> a = {"up",      "down",    "left",    "right",     "attack", "dash",
                                             "defence", "charge",  "skill_1", "skill_2",   "skill_3", "awakening",
                                             "swap",    "back",    "confirm", "page_prev", "page_next", "fullscreen"};
  return a;
}

// Each call builds a fresh copy, so parse_controls() can overwrite sections of it without touching
// the defaults others get.
Controls default_controls() {
  Controls c;
  c.keys = {{"up", {"Up", "W"}},         {"down", {"Down", "S"}},   {"left", {"Left", "A"}},
            {"right", {"Right", "D"}},   {"attack", {"J"}},         {"dash", {"K"}},
            {"defence", {"L"}},          {"charge", {"I"}},         {"skill_1", {"U"}},
            {"skill_2", {"O"}},          {"skill_3", {"P"}},        {"awakening", {"Y"}},
            {"swap", {"Tab"}},           {"back", {"Escape"}},      {"confirm", {"Return", "Keypad Enter"}},
            {"page_prev", {"PageUp"}},   {"page_next", {"PageDown"}}, {"fullscreen", {"F11"}}};
  // Pad names and action names overlap but are separate: the pad button back triggers swap, while
  // the action back sits on start. The page actions and fullscreen have no pad button.
  c.pad = {{"up", {"dpup"}},           {"down", {"dpdown"}},      {"left", {"dpleft"}},
           {"right", {"dpright"}},     {"attack", {"a"}},         {"dash", {"b"}},
           {"skill_1", {"x"}},         {"skill_2", {"y"}},        {"skill_3", {"righttrigger"}},
           {"defence", {"leftshoulder"}}, {"charge", {"rightshoulder"}}, {"awakening", {"lefttrigger"}},
           {"swap", {"back"}},         {"back", {"start"}},       {"confirm", {"a"}}};
  // Movement and fullscreen have no operations here, so code that looks up an action in this map
  // must cope with finding none. One operation may serve several actions, as ResumeGame does for
  // back and confirm.
  c.operations = {{"attack", {"player_Attack_Combo"}},
                  {"dash", {"player_Dash"}},
                  {"defence", {"Player_Start_Defe"}},
                  {"charge", {"Player_Power_Up_Start"}},
                  {"skill_1", {"Player_Skill_1"}},
                  {"skill_2", {"Player_Skill_2"}},
                  {"skill_3", {"Player_Skill_3"}},
                  {"awakening", {"Player_Shaiyan_Up_Level"}},
                  {"swap", {"Player_Swif_3Vs3"}},
                  {"back", {"ResumeGame", "PauseGame", "Back_To_Menu", "ReturnHome", "End_All_Canvas"}},
                  {"confirm", {"ResumeGame", "PlayAgain", "Open_Play_Game", "Touch_Test_Tap", "ReturnHome"}},
                  {"page_prev", {"Gallery_Prev"}},
                  {"page_next", {"Gallery_Next"}}};
  return c;
}

// The views refer to string literals, which live as long as the program, so callers may keep them.
// Single characters such as J are left out because is_key_name() accepts them without a lookup.
const std::vector<std::string_view>& multi_character_key_names() {
  static const std::vector<std::string_view> n = {
     "Return", "Escape", "Backspace", "Tab", "Space", "CapsLock", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
     "F8", "F9", "F10", "F11", "F12", "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp",
     "Delete", "End", "PageDown", "Right", "Left", "Down", "Up", "Numlock", "Keypad /", "Keypad *",
     "Keypad -", "Keypad +", "Keypad Enter", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5",
     "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad 0", "Keypad .", "Application", "Power",
     "Keypad =", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24",
     "Execute", "Help", "Menu", "Select", "Stop", "Again", "Undo", "Cut", "Copy", "Paste", "Find", "Mute",
     "VolumeUp", "VolumeDown", "Keypad ,", "Keypad = (AS400)", "AltErase", "SysReq", "Cancel", "Clear",
     "Prior", "Separator", "Out", "Oper", "Clear / Again", "CrSel", "ExSel", "Keypad 00", "Keypad 000",
     "ThousandsSeparator", "DecimalSeparator", "CurrencyUnit", "CurrencySubUnit", "Keypad (", "Keypad )",
     "Keypad {", "Keypad }", "Keypad Tab", "Keypad Backspace", "Keypad A", "Keypad B", "Keypad C",
     "Keypad D", "Keypad E", "Keypad F", "Keypad XOR", "Keypad ^", "Keypad %", "Keypad <", "Keypad >",
     "Keypad &", "Keypad &&", "Keypad |", "Keypad ||", "Keypad :", "Keypad #", "Keypad Space", "Keypad @",
     "Keypad !", "Keypad MemStore", "Keypad MemRecall", "Keypad MemClear", "Keypad MemAdd",
     "Keypad MemSubtract", "Keypad MemMultiply", "Keypad MemDivide", "Keypad +/-", "Keypad Clear",
     "Keypad ClearEntry", "Keypad Binary", "Keypad Octal", "Keypad Decimal", "Keypad Hexadecimal",
     "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt",
     "Right GUI", "ModeSwitch", "AudioNext", "AudioPrev", "AudioStop", "AudioPlay", "AudioMute",
     "MediaSelect", "WWW", "Mail", "Calculator", "Computer", "AC Search", "AC Home", "AC Back",
     "AC Forward", "AC Stop", "AC Refresh", "AC Bookmarks", "BrightnessDown", "BrightnessUp",
     "DisplaySwitch", "KBDIllumToggle", "KBDIllumDown", "KBDIllumUp", "Eject", "Sleep", "App1", "App2",
     "AudioRewind", "AudioFastForward", "SoftLeft", "SoftRight", "Call", "EndCall"};
  return n;
}

const std::vector<std::string_view>& pad_button_names() {
  static const std::vector<std::string_view> n = {
      "a",          "b",           "x",      "y",      "back",    "guide",   "start",        "leftstick",
      "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1",
      "paddle1",    "paddle2",     "paddle3", "paddle4", "touchpad", "lefttrigger", "righttrigger"};
  return n;
}

bool same_name(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  // The sizes are compared first because std::equal takes its length from a alone and would read
  // past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Accepts either one character, judged by its byte length, or a listed name. For example, é is the
// bytes C3 A9: the lead C3 announces two bytes and the size is 2, so it passes, while é followed
// by another letter has size 3 and fails. F1 starts with an ASCII byte and has size 2, so it goes
// on to the list.
bool is_key_name(std::string_view name) {
  if (name.empty()) return false;
  // One character is a key of its own, in UTF-8 (the library takes the length its first byte
  // announces without looking further).
  const auto lead = static_cast<unsigned char>(name[0]);
  // The tests must run from the highest lead byte down, as each one would also match the longer
  // forms above it. The lead is unsigned because a plain char may be negative for such bytes and
  // would fail them all.
  if (lead >= 0xf0) return name.size() == 4;
  if (lead >= 0xe0) return name.size() == 3;
  if (lead >= 0xc0) return name.size() == 2;
  if (name.size() == 1) return true;
  const auto& n = multi_character_key_names();
  return std::any_of(n.begin(), n.end(), [&](std::string_view k) { return same_name(k, name); });
}

bool is_pad_button_name(std::string_view name) {
  const auto& n = pad_button_names();
  return std::any_of(n.begin(), n.end(), [&](std::string_view k) { return same_name(k, name); });
}

namespace {
// Searches by action rather than by name, so the cost is a walk over all bindings, and the result
// is empty when nothing is bound to the name.
std::vector<std::string> find_in(const std::map<std::string, std::vector<std::string>>& m, const std::string& name) {
  std::vector<std::string> out;
  if (name.empty()) return out;
  // In the listed order of actions, so that fight actions come before menu ones.
  for (const std::string& action : control_actions()) {
    // A section read from a file holds only the actions it lists, so a missing one is normal.
    auto it = m.find(action);
    if (it == m.end()) continue;
    for (auto& n : it->second)
      if (same_name(n, name)) {
        out.push_back(action);
        // One match is enough: an action that lists both j and J must still be returned once.
        break;
      }
  }
  return out;
}

using Section = std::map<std::string, std::vector<std::string>>;

// Builds the section from nothing, so a section in a file replaces the default one whole instead
// of merging with it. A keys section holding only up leaves every other action without a key. An
// empty list is accepted and unbinds its action. The caller must have checked that the section
// exists.
Section read_section(const nlohmann::json& j, const std::string& section, const std::string& file,
                     const std::function<bool(const std::string&)>& valid, const char* what) {
  const auto& s = j.at(section);
  if (!s.is_object()) throw field_error(file, section, "must be an object");
  const auto& actions = control_actions();
  Section out;
  for (auto& [action, list] : s.items()) {
    std::string where = section + "." + action;
    if (std::find(actions.begin(), actions.end(), action) == actions.end())
      throw field_error(file, where, "is not an action");
    if (!list.is_array()) throw field_error(file, where, "must be a list of names");
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!list[i].is_string()) throw field_error(file, at, "must be a name");
      std::string n = list[i].get<std::string>();
      // Names are checked with the caller's test but stored as written, which works because
      // lookups ignore ASCII case too.
      if (!valid(n)) throw field_error(file, at, std::string("names no ") + what + " " + quoted_text(n));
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

// Top-level fields other than the four handled here are ignored, whereas an unknown action inside
// a section is an error.
Controls parse_controls(const nlohmann::json& j, const std::string& file) {
  if (!j.is_object()) throw ContentError(file + ": the file must hold an object");
  Controls c = default_controls();
  if (j.contains("keys"))
    c.keys = read_section(
        j, "keys", file, [](const std::string& n) { return is_key_name(n); }, "key");
  if (j.contains("pad"))
    c.pad = read_section(j, "pad", file, [](const std::string& n) { return is_pad_button_name(n); }, "pad button");
  // Operation names are only required not to be empty; a misspelt one passes this check.
  if (j.contains("operations"))
    c.operations = read_section(j, "operations", file, [](const std::string& n) { return !n.empty(); }, "operation");
  if (j.contains("pad_dead_zone")) {
    const auto& d = j.at("pad_dead_zone");
    // Written as a negated range so that NaN, which fails every comparison, is refused as well. 0
    // is allowed and 1 is not.
    if (!d.is_number() || !(d.get<double>() >= 0 && d.get<double>() < 1))
      throw bad_value(file, "pad_dead_zone", "must be a number from 0 to below 1", d);
    c.pad_dead_zone = d.get<float>();
  }
  return c;
}

Controls read_controls(const std::filesystem::path& file) { return parse_controls(read_json_file(file), file.string()); }

// Only a ContentError leads to the defaults; any other exception reaches the caller.
Controls load_controls(const std::filesystem::path& file, std::string* error) {
  std::string problem;
  try {
    return read_controls(file);
  } catch (const ContentError& e) {
    problem = printable_excerpt(e.what(), 400);
  }
  log().error("controls: {}; using the default controls", problem);
  // The string is written only on failure, so a caller that tests it afterwards should pass it in
  // empty.
  if (error) *error = problem;
  return default_controls();
}

}  // namespace ac
