/*
 * Turns the story's opponent list into checked name and look pairs and answers lookups from them.
 * load_story_opponents parses the file afresh on each call and throws at the first bad entry. The
 * accessors instead share one list, loaded on first use and then kept, so a later edit of the file
 * shows only through the load functions.
 */
#include "fight/opponent/story_opponents.h"

#include <nlohmann/json.hpp>

#include "fight/opponent/opponent_look.h"
#include "platform/content.h"

namespace fight {

namespace {
constexpr const char* kFile = "opponents/story.json";
}  // namespace

std::vector<StoryOpponentEntry> load_story_opponents() {
  const nlohmann::json j = ac::load_json(kFile);
  auto entries = ac::field<std::vector<nlohmann::json>>(j, "boss_Loca_Name", kFile);
  // Names and looks are matched by index, so 74 or 76 entries are refused before any is read.
  if (entries.size() != size_t(kStoryOpponents))
    throw ac::ContentError(std::string(kFile) + ": field 'boss_Loca_Name' has " + std::to_string(entries.size()) +
                           " entries; the story needs " + std::to_string(kStoryOpponents));
  std::vector<StoryOpponentEntry> out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string where = "boss_Loca_Name[" + std::to_string(i) + "]";
    if (!entries[i].is_object())
      throw ac::ContentError(std::string(kFile) + ": field '" + where +
                             "' must be an entry {\"name\": template name, \"look\": \"boss/<k>\"}");
    StoryOpponentEntry e;
    e.name = ac::field<std::string>(entries[i], "name", kFile, where);
    e.look = ac::field<std::string>(entries[i], "look", kFile, where);
    if (e.name.empty()) throw ac::ContentError(std::string(kFile) + ": field '" + where + ".name' must be a template name");
    // Shape first, then existence: "boss/0" fails here, a well-formed name that looks.json lacks
    // fails in the next check.
    if (!is_opponent_look(e.look))
      throw ac::bad_value(kFile, where + ".look", "must be an opponent look \"boss/<k>\" (k from 1)", e.look);
    if (const std::string why = undefined_look(e.look); !why.empty())
      throw ac::ContentError(std::string(kFile) + ": field '" + where + ".look' " + why);
    // Names must be unique because story_opponent_look stops at the first match; two entries may
    // share a look.
    for (const StoryOpponentEntry& before : out)
      if (before.name == e.name)
        throw ac::ContentError(std::string(kFile) + ": field '" + where + ".name' repeats " + ac::quoted_text(e.name));
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> load_story_opponent_names() {
  std::vector<std::string> out;
  for (StoryOpponentEntry& e : load_story_opponents()) out.push_back(std::move(e.name));
  return out;
}

namespace {
const std::vector<StoryOpponentEntry>& story_opponents() {
  // If loading throws, the static stays uninitialised: the caller gets the exception and the next
  // call reads the file again.
  static const std::vector<StoryOpponentEntry> entries = load_story_opponents();
  return entries;
}
}  // namespace

const std::vector<std::string>& story_opponent_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const StoryOpponentEntry& e : story_opponents()) out.push_back(e.name);
    return out;
  }();
  return names;
}

// Copied from the same cached list as the names, so index i means the same entry in both.
const std::vector<std::string>& story_opponent_looks() {
  static const std::vector<std::string> looks = [] {
    std::vector<std::string> out;
    for (const StoryOpponentEntry& e : story_opponents()) out.push_back(e.look);
    return out;
  }();
  return looks;
}

std::string story_opponent_look(const std::string& template_name) {
  for (const StoryOpponentEntry& e : story_opponents())
    if (e.name == template_name) return e.look;
  return "";
}

}  // namespace fight
