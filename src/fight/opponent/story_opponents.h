#pragma once
// The story's opponents as content/opponents/story.json lists them: each one's character
// template and the opponent look it wears. The opponent roster gives a story opponent its
// look from here; the story map picks among them by index.
#include <string>
#include <vector>

namespace fight {

inline constexpr int kStoryOpponents = 75;  // five of their own in every ten levels

// One story opponent as content/opponents/story.json has it: its character template's name and
// the opponent look it wears ("boss/<k>").
struct StoryOpponentEntry {
  std::string name;
  std::string look;
};

// The 75 template names of the story opponents, from content/opponents/story.json.
// Throws ac::ContentError naming the file and field when the list is missing or malformed.
const std::vector<std::string>& story_opponent_names();
// The looks they wear, in the same order (index = template index).
const std::vector<std::string>& story_opponent_looks();
// The look of the story opponent with that template name; "" when no story opponent has it.
std::string story_opponent_look(const std::string& template_name);
// Reads and checks the file again (for start-up checks of an edited content folder).
std::vector<StoryOpponentEntry> load_story_opponents();
std::vector<std::string> load_story_opponent_names();

}  // namespace fight
