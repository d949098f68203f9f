#pragma once
// How each opponent look is built: the body the art shapes it on, the stance it stands and moves
// in, and how tall it is drawn. content/opponents/builds.json names the build of every look that
// is not standard. Looks only: no rule of the fight reads any of it.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace fight {

// Standard: the plain fighter (and every hero). Lean: tall and thin, upright and light. Quick:
// small and wiry, on its toes. Heavy: broad, with a gut, wide and low. Giant: a mountain of
// muscle, slow and looming. Hunched: a beast's carriage, the head thrust forward, crouched.
enum class Build { Standard, Lean, Quick, Heavy, Giant, Hunched };

// Look name -> build, the looks the file lists. Throws ac::ContentError naming the file and the
// field: a key that is not an opponent look "boss/<k>", a build that does not exist.
std::map<std::string, Build> parse_look_builds(const nlohmann::json& j, const std::string& file);
// Reads and checks content/opponents/builds.json again (start-up checks).
void check_look_builds();

// The build of a look; Standard for a look the file does not list (heroes, stand-ins), and for
// every look when the file cannot be read (logged once: a look never stops a fight).
Build look_build(const std::string& look);
// How tall a figure of this build is drawn, as a share of a standard fighter's height.
float build_stature(Build b);
inline float look_stature(const std::string& look) { return build_stature(look_build(look)); }

}  // namespace fight
