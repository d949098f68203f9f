/*
 * Maps opponent looks to body builds, and builds to drawing heights, with one table serving both
 * the names allowed in the file and the statures. look_build answers from a map that is read on
 * first use and kept for the rest of the run, while check_look_builds parses the file anew and
 * lets a content error out to its caller.
 */
#include "fight/opponent/opponent_build.h"

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "platform/log.h"

namespace fight {
namespace {

constexpr const char* kBuildsFile = "opponents/builds.json";

struct Named {
  std::string_view name;
  Build build;
  float stature;
};
// A giant towers a head over the standard fighter; the small and quick stand a head below it.
constexpr std::array<Named, 6> kBuilds{{
    {"standard", Build::Standard, 1.0f},
    {"lean", Build::Lean, 1.08f},
    {"quick", Build::Quick, 0.84f},
    {"heavy", Build::Heavy, 1.05f},
    {"giant", Build::Giant, 1.25f},
    {"hunched", Build::Hunched, 0.97f},
}};

const std::map<std::string, Build>& loaded() {
  // The static is filled once. A content error fills it with the empty map, so a bad file is
  // logged once and not read again by later look_build calls.
  static const std::map<std::string, Build> builds = []() -> std::map<std::string, Build> {
    try {
      return parse_look_builds(ac::load_json(kBuildsFile), kBuildsFile);
    } catch (const ac::ContentError& e) {
      ac::log().error("{}; every opponent is drawn in the standard build", e.what());
      return {};
    }
  }();
  return builds;
}

}  // namespace

std::map<std::string, Build> parse_look_builds(const nlohmann::json& j, const std::string& file) {
  const auto looks = ac::field<nlohmann::json>(j, "looks", file, "");
  if (!looks.is_object()) throw ac::ContentError(file + ": field 'looks' must be an object of look -> build");
  std::map<std::string, Build> out;
  // One bad entry throws and discards the whole map, so a caller never gets a partly read list.
  for (const auto& [look, value] : looks.items()) {
    const std::string where = "looks." + look;
    if (!modes::is_opponent_look(look))
      throw ac::ContentError(file + ": field '" + where + "' names no opponent look \"boss/<k>\"");
    if (!value.is_string()) throw ac::ContentError(file + ": field '" + where + "' must be a build name");
    const std::string name = value.get<std::string>();
    // Points into the constexpr table, so it stays valid after the loop; null there means an
    // unknown build name.
    const Named* found = nullptr;
    for (const Named& n : kBuilds)
      if (n.name == name) found = &n;
    if (!found)
      throw ac::ContentError(file + ": field '" + where + "' is '" + name +
                             "', not one of standard, lean, quick, heavy, giant, hunched");
    out[look] = found->build;
  }
  return out;
}

void check_look_builds() { parse_look_builds(ac::load_json(kBuildsFile), kBuildsFile); }

Build look_build(const std::string& look) {
  const auto& builds = loaded();
  const auto it = builds.find(look);
  return it == builds.end() ? Build::Standard : it->second;
}

float build_stature(Build b) {
  for (const Named& n : kBuilds)
    if (n.build == b) return n.stature;
  return 1.0f;
}

}  // namespace fight
