#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ac {

// Which keys and pad buttons do what, and which button operations each action presses.
// Actions: "up", "down", "left", "right" (move), "attack", "dash", "defence", "charge",
// "skill_1", "skill_2", "skill_3", "awakening", "swap", "back", "confirm", "page_prev",
// "page_next", "fullscreen". Pad names are SDL's button names plus "lefttrigger" and
// "righttrigger" (the analogue triggers, pressed past half way).
struct Controls {
  std::map<std::string, std::vector<std::string>> keys;        // action -> SDL key names
  std::map<std::string, std::vector<std::string>> pad;         // action -> pad button names
  std::map<std::string, std::vector<std::string>> operations;  // action -> button operations
  float pad_dead_zone = 0.25f;

  // The actions of a key or pad button, in action order; one name may serve several (A is
  // attack in a fight and confirm on a menu: the first whose button is on the screen acts).
  std::vector<std::string> actions_of_key(const std::string& key_name) const;
  std::vector<std::string> actions_of_pad(const std::string& button_name) const;
};

const std::vector<std::string>& control_actions();
// The key names the window library knows, as its key-name lookup takes them: the names of the
// keys that are more than one character ("Return", "Keypad Enter", "Left Shift"). Checked
// against the library by the window's tests, so that the simulator, which has no window
// library, checks a controls file as the window reads it.
const std::vector<std::string_view>& multi_character_key_names();
// A key name the window library takes: any one character, or one of the names above, in any
// case.
bool is_key_name(std::string_view name);
// A pad button name: the library's button names and "lefttrigger" and "righttrigger".
const std::vector<std::string_view>& pad_button_names();
bool is_pad_button_name(std::string_view name);
// Names compare as the library compares them: ASCII letters in either case.
bool same_name(std::string_view a, std::string_view b);
Controls default_controls();
// Reads a controls file. Sections left out keep their defaults. Throws ContentError naming
// the file and the field on anything it cannot use.
Controls parse_controls(const nlohmann::json& j, const std::string& file);
// Reads and checks a controls file (through read_json_file); throws ContentError (file and field
// named, bytes escaped) on anything it cannot use.
Controls read_controls(const std::filesystem::path& file);
// Loads the file; on any problem logs it, puts the message in `error` and returns the defaults.
// The file itself is never written.
Controls load_controls(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace ac
