#pragma once
// Every content file is checked before the first frame, by every program: a bad file stops
// the program naming the file and the field, instead of a fighter without animations.
#include <string>
#include <vector>

namespace game {

// What one check found: a file (relative to the content folder) or a whole kind of content.
struct ContentCheckLine {
  std::string kind;   // "hero", "animation controller", ...
  std::string what;   // "heroes/hero_01.json", or the kind's pattern for a check of the whole kind
  std::string error;  // empty when it passed; otherwise the message naming the file and field
};

struct ContentReport {
  std::vector<ContentCheckLine> lines;
  size_t failures() const;
  const ContentCheckLine* first_failure() const;
};

// Checks every JSON file under the content folder against the kind it belongs to, and each
// kind as a whole, going on past a bad file so that one run shows every fault. A JSON file
// that no kind claims is a fault too (a misspelt name would otherwise be silently unused).
ContentReport check_content();

// The check of one file (relative to the content folder) by the kind that claims it, alone:
// what check_content() says of it, without the checks of the kinds as a whole.
ContentCheckLine check_content_file(const std::string& file);

// check_content(), once per content folder and process; throws ac::ContentError with the
// first fault.
void require_valid_content();

}  // namespace game
