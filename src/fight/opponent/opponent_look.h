#pragma once
// The opponent looks: one description each in content/opponents/looks.json, found by the look's
// name "boss/<k>" (the name a character record carries, and the one its pictures are drawn
// under). A description says everything the art draws: the build, the body and the face, the
// colours, the hair, the outfit and what the look wears besides. Headless, so the content check
// of the simulator reads it too; the art (src/present/art/) interprets it. Looks only: no rule
// of the fight reads any of it.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fight {

// Standard: the plain fighter (and every hero). Lean: tall and thin, upright and light. Quick:
// small and wiry, on its toes. Heavy: broad, with a gut, wide and low. Giant: a mountain of
// muscle, slow and looming. Hunched: a beast's carriage, the head thrust forward, crouched.
enum class Build { Standard, Lean, Quick, Heavy, Giant, Hunched };

// The words a look is described in (heroes are drawn in them too).
// Beast: a furred muzzle and pointed ears; Insect: a chitin mask with mandibles and compound eyes;
// Golem: a face of stone, seams where its power glows through.
enum class Species { Human, Demon, Reptile, Android, Brute, Alien, Knight, Beast, Insect, Golem };
// Flame: hair of fire in the aura colour; Hood: a deep hood with only the eyes lit inside.
enum class HairStyle { None, Spiky, Swept, Mane, Shaggy, Long, Ponytail, Buns, Mohawk, Topknot, Crew, Bowl, Crest, Flame, Hood };
enum class HornStyle { Swept, Bull, Ram, Rhino, Antennae, Crown };
enum class Snout { None, Muzzle, Boar, Bull };
enum class Wings { None, Bat, Insect };
enum class Hands { Fist, Claws, Blade };
enum class Feet { Boot, Hoof, Talon };
enum class TailStyle { Species, Scorpion, Spiked };
enum class TopStyle { Gi, Coat, Jacket, Tunic, Armor, Bare, Suit, Robe, Kimono, Vest };
enum class CapeKind { None, Cape, CoatTails, Tattered, Scarf };

// The five colours a look is painted from (0xrrggbb): skin (or fur, shell, stone), cloth, legs,
// trim, and the aura, which is also the eyes' and the accent's unless the look says otherwise.
enum class PaletteColour { Skin, Top, Pants, Trim, Aura };
struct Palette {
  unsigned skin = 0, top = 0, pants = 0, trim = 0, aura = 0;
};

// A colour the look gives: a fixed colour or one of its palette's, optionally times a factor
// (below 1 darker).
struct LookColour {
  std::optional<PaletteColour> of;  // else `rgb`
  unsigned rgb = 0;
  std::optional<double> times;
};

// A roster look (the training and challenge opponents): a family's look in one of five ranks,
// painted in a named palette. Higher ranks glow more and wear more.
enum class Family { Fighter, Demon, Reptile, Android, Brute, Alien, Knight };
struct FamilyLook {
  Family family = Family::Fighter;
  int rank = 0;  // 0..4
  Palette palette;
};

// A look drawn piece by piece (the story opponents).
struct DrawnLook {
  // Body: the species, proportions over the build's own, hands and feet.
  Species species = Species::Human;
  std::optional<double> width, head_scale, neck, head_forward, belly, hunch;
  Hands hands = Hands::Fist;
  Feet feet = Feet::Boot;
  // Face: the species' own, a bare skull or a visor; a snout; eyes lit by the aura.
  enum class Face { Own, Skull, Visor } face = Face::Own;
  Snout snout = Snout::None;
  bool glowing_eyes = false;
  // Colours: the palette (legs of bare hide need no trouser colour), then what differs from
  // what the palette gives.
  struct Colours {
    Palette palette;
    bool pants_given = true;
    std::optional<LookColour> accent, hair, under, belt, boots, gloves, cape, tail, wings;
  } colours;
  HairStyle hair_style = HairStyle::None;
  std::optional<double> hair_size;
  // Outfit.
  TopStyle top = TopStyle::Gi;
  enum class Sleeves { None, Short, Long } sleeves = Sleeves::None;
  enum class Legs { Trousers, Flared, Bare } legs = Legs::Trousers;  // Bare: the hide shows
  // Add-ons.
  bool wristbands = false, armbands = false, goggles = false, beard = false, tusks = false, markings = false,
       cracks = false, back_spikes = false, fur = false, gloves = false, shoulder_pads = false,
       headband = false, earring = false;
  bool horns = false;
  HornStyle horn_style = HornStyle::Swept;
  double horn_size = 1;
  bool tail = false;
  TailStyle tail_style = TailStyle::Species;
  Wings wings = Wings::None;
  CapeKind cape = CapeKind::None;
  // Its place on the ladder of looks: the story's ten (0..14) it meets the player in, each
  // looking stronger than the one before, and whether it is that ten's boss.
  int tier = 0;
  bool boss = false;
};

struct OpponentLook {
  std::string name;  // "boss/<k>"
  Build build = Build::Standard;
  unsigned seed = 1;  // varies spike and flame lengths
  std::variant<FamilyLook, DrawnLook> form;
};

// "boss/<k>" with k a whole number from 1 (no leading zero): the shape of an opponent look name.
bool is_opponent_look(const std::string& look);

// Every look of a looks file by name. Throws ac::ContentError naming the file and the field: a
// key that is not a look name, an unknown build, body, face, hair, outfit or add-on word, a
// missing or malformed colour, an unknown palette, a field that is not one of the description's.
std::map<std::string, OpponentLook> parse_opponent_looks(const nlohmann::json& j, const std::string& file);
// Reads and checks content/opponents/looks.json again (start-up checks).
void check_opponent_looks();

// The look of that name; nullptr for a name looks.json does not define, and for every name when
// the file cannot be read (logged once: a look never stops a fight).
const OpponentLook* opponent_look(const std::string& name);
// Every look looks.json defines, in number order.
const std::vector<std::string>& opponent_look_names();
// For the checks of the files that name looks: an empty text when looks.json defines the look
// (or cannot be read, which its own check reports), else why not.
std::string undefined_look(const std::string& name);

// The build of a look; Standard for a name that is not an opponent look (heroes, stand-ins).
Build look_build(const std::string& look);
// How tall a figure of this build is drawn, as a share of a standard fighter's height.
float build_stature(Build b);
inline float look_stature(const std::string& look) { return build_stature(look_build(look)); }

}  // namespace fight
