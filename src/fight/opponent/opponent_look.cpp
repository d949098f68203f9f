/*
 * Reads the description of each opponent look from JSON and answers questions about it: its build,
 * its height, whether it exists. The vocabulary tables come first, pairing each word the file may
 * use with an enum value or a DrawnLook member, and the small readers below them turn a word,
 * number or colour into a value or throw with file and field. parse_opponent_looks reads the
 * palettes, then each look as either a family member or a drawn figure. The result is loaded once
 * and shared. If that load fails with a content error it is logged and every look counts as
 * unknown, while check_opponent_looks reads afresh and lets the error through.
 */
#include "fight/opponent/opponent_look.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <locale>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/log.h"

namespace fight {
namespace {

using nlohmann::json;

constexpr const char* kLooksFile = "opponents/looks.json";

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw ac::field_error(file, where, what);
}

// Fields at the top of the file have no enclosing place, so their key stands alone, without a
// leading dot.
std::string join(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

// One word of the vocabulary and what it stands for.
template <class E>
struct Word {
  // Points at text owned elsewhere. The tables use string literals, which last for the whole run.
  std::string_view name;
  E value;
};

// The size in each of these tables must equal its number of rows. Too many rows do not compile,
// but too few leave trailing entries without a name, which would then show up in the error
// messages that list the words.
constexpr std::array<Word<Build>, 6> kBuilds{{{"standard", Build::Standard},
                                              {"lean", Build::Lean},
                                              {"quick", Build::Quick},
                                              {"heavy", Build::Heavy},
                                              {"giant", Build::Giant},
                                              {"hunched", Build::Hunched}}};
// A giant towers a head over the standard fighter; the small and quick stand a head below it.
constexpr std::array<std::pair<Build, float>, 6> kStatures{{{Build::Standard, 1.0f},
                                                            {Build::Lean, 1.08f},
                                                            {Build::Quick, 0.84f},
                                                            {Build::Heavy, 1.05f},
                                                            {Build::Giant, 1.25f},
                                                            {Build::Hunched, 0.97f}}};
// The family words belong to looks drawn from a family, rank and palette; the species words below
// belong to the body of a drawn look. Several words appear in both lists but lead to different
// enums.
constexpr std::array<Word<Family>, 7> kFamilies{{{"fighter", Family::Fighter},
                                                {"demon", Family::Demon},
                                                {"reptile", Family::Reptile},
                                                {"android", Family::Android},
                                                {"brute", Family::Brute},
                                                {"alien", Family::Alien},
                                                {"knight", Family::Knight}}};
constexpr std::array<Word<Species>, 10> kSpecies{{{"human", Species::Human},
                                                 {"demon", Species::Demon},
                                                 {"reptile", Species::Reptile},
                                                 {"android", Species::Android},
                                                 {"brute", Species::Brute},
                                                 {"alien", Species::Alien},
                                                 {"knight", Species::Knight},
                                                 {"beast", Species::Beast},
                                                 {"insect", Species::Insect},
                                                 {"golem", Species::Golem}}};
constexpr std::array<Word<HairStyle>, 15> kHair{{{"none", HairStyle::None},
                                                {"spiky", HairStyle::Spiky},
                                                {"swept", HairStyle::Swept},
                                                {"mane", HairStyle::Mane},
                                                {"shaggy", HairStyle::Shaggy},
                                                {"long", HairStyle::Long},
                                                {"ponytail", HairStyle::Ponytail},
                                                {"buns", HairStyle::Buns},
                                                {"mohawk", HairStyle::Mohawk},
                                                {"topknot", HairStyle::Topknot},
                                                {"crew", HairStyle::Crew},
                                                {"bowl", HairStyle::Bowl},
                                                {"crest", HairStyle::Crest},
                                                {"flame", HairStyle::Flame},
                                                {"hood", HairStyle::Hood}}};
// There is no word for "none" here: whether a look has horns is a separate flag, set by the horns
// add-on.
constexpr std::array<Word<HornStyle>, 6> kHorns{{{"swept", HornStyle::Swept},
                                                {"bull", HornStyle::Bull},
                                                {"ram", HornStyle::Ram},
                                                {"rhino", HornStyle::Rhino},
                                                {"antennae", HornStyle::Antennae},
                                                {"crown", HornStyle::Crown}}};
constexpr std::array<Word<Snout>, 4> kSnouts{
    {{"none", Snout::None}, {"muzzle", Snout::Muzzle}, {"boar", Snout::Boar}, {"bull", Snout::Bull}}};
// No style serves as a default, so a wings add-on has to name one.
constexpr std::array<Word<Wings>, 2> kWings{{{"bat", Wings::Bat}, {"insect", Wings::Insect}}};
constexpr std::array<Word<Hands>, 3> kHands{{{"fist", Hands::Fist}, {"claws", Hands::Claws}, {"blade", Hands::Blade}}};
constexpr std::array<Word<Feet>, 3> kFeet{{{"boot", Feet::Boot}, {"hoof", Feet::Hoof}, {"talon", Feet::Talon}}};
constexpr std::array<Word<TailStyle>, 3> kTails{
    {{"species", TailStyle::Species}, {"scorpion", TailStyle::Scorpion}, {"spiked", TailStyle::Spiked}}};
constexpr std::array<Word<TopStyle>, 10> kTops{{{"gi", TopStyle::Gi},
                                               {"coat", TopStyle::Coat},
                                               {"jacket", TopStyle::Jacket},
                                               {"tunic", TopStyle::Tunic},
                                               {"armor", TopStyle::Armor},
                                               {"bare", TopStyle::Bare},
                                               {"suit", TopStyle::Suit},
                                               {"robe", TopStyle::Robe},
                                               {"kimono", TopStyle::Kimono},
                                               {"vest", TopStyle::Vest}}};
constexpr std::array<Word<CapeKind>, 4> kCapes{{{"cape", CapeKind::Cape},
                                               {"coat_tails", CapeKind::CoatTails},
                                               {"tattered", CapeKind::Tattered},
                                               {"scarf", CapeKind::Scarf}}};
using Face = DrawnLook::Face;
constexpr std::array<Word<Face>, 3> kFaces{{{"own", Face::Own}, {"skull", Face::Skull}, {"visor", Face::Visor}}};
// A two-word vocabulary over bool, so that "eyes" gets the same reading and the same error message
// as the real enums.
constexpr std::array<Word<bool>, 2> kEyes{{{"own", false}, {"glowing", true}}};
using Sleeves = DrawnLook::Sleeves;
constexpr std::array<Word<Sleeves>, 3> kSleeves{
    {{"none", Sleeves::None}, {"short", Sleeves::Short}, {"long", Sleeves::Long}}};
using Legs = DrawnLook::Legs;
constexpr std::array<Word<Legs>, 3> kLegs{{{"trousers", Legs::Trousers}, {"flared", Legs::Flared}, {"bare", Legs::Bare}}};
// These five names serve twice: as keys of a look's colours, and as a base that the given colours
// below may refer to, as in "top*0.9".
constexpr std::array<Word<PaletteColour>, 5> kPaletteColours{{{"skin", PaletteColour::Skin},
                                                              {"top", PaletteColour::Top},
                                                              {"pants", PaletteColour::Pants},
                                                              {"trim", PaletteColour::Trim},
                                                              {"aura", PaletteColour::Aura}}};

// The add-ons that are only worn or not.
constexpr std::array<Word<bool DrawnLook::*>, 13> kWorn{{{"wristbands", &DrawnLook::wristbands},
                                                        {"armbands", &DrawnLook::armbands},
                                                        {"goggles", &DrawnLook::goggles},
                                                        {"beard", &DrawnLook::beard},
                                                        {"tusks", &DrawnLook::tusks},
                                                        {"markings", &DrawnLook::markings},
                                                        {"cracks", &DrawnLook::cracks},
                                                        {"back_spikes", &DrawnLook::back_spikes},
                                                        {"fur", &DrawnLook::fur},
                                                        {"gloves", &DrawnLook::gloves},
                                                        {"shoulder_pads", &DrawnLook::shoulder_pads},
                                                        {"headband", &DrawnLook::headband},
                                                        {"earring", &DrawnLook::earring}}};
using ColourSlot = std::optional<LookColour> DrawnLook::Colours::*;
// Colours a look may add to its palette. Each row points at an optional member, and a colour the
// file leaves out stays unset. "gloves" here is the colour; the add-on of the same name is the
// flag that they are worn.
constexpr std::array<Word<ColourSlot>, 9> kGivenColours{{{"accent", &DrawnLook::Colours::accent},
                                                         {"hair", &DrawnLook::Colours::hair},
                                                         {"under", &DrawnLook::Colours::under},
                                                         {"belt", &DrawnLook::Colours::belt},
                                                         {"boots", &DrawnLook::Colours::boots},
                                                         {"gloves", &DrawnLook::Colours::gloves},
                                                         {"cape", &DrawnLook::Colours::cape},
                                                         {"tail", &DrawnLook::Colours::tail},
                                                         {"wings", &DrawnLook::Colours::wings}}};

template <class E, size_t N>
std::string names_of(const std::array<Word<E>, N>& words) {
  std::string out;
  // Joins the words for an error message, for example "bat, insect" for the wings.
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + std::string(w.name);
  return out;
}

template <class E, size_t N>
E word(const json& j, const std::string& key, const std::array<Word<E>, N>& words, const std::string& file,
       const std::string& where) {
  const std::string name = ac::field<std::string>(j, key, file, where);
  // The match is exact, capitals included: "Bat" is refused where "bat" is accepted.
  for (const auto& w : words)
    if (w.name == name) return w.value;
  fail(file, join(where, key), "is " + ac::quoted_text(name) + ", not one of " + names_of(words));
}

template <class E, size_t N>
E word_or(const json& j, const std::string& key, E fallback, const std::array<Word<E>, N>& words,
          const std::string& file, const std::string& where) {
  // The fallback covers an absent key only. A key that is present with an unknown word still
  // fails, so a typing error does not pass as the default.
  return j.contains(key) ? word(j, key, words, file, where) : fallback;
}

// An object whose keys are all among `known`: a misspelt field is refused, not ignored.
void only(const json& j, std::initializer_list<std::string_view> known, const std::string& file,
          const std::string& where) {
  if (!j.is_object()) fail(file, where, "must be an object");
  for (const auto& [key, value] : j.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      fail(file, join(where, key), "is not one of the fields here (" + [&] {
        // Built only when a key is refused, since the lambda runs as part of the failing call.
        std::string out;
        for (std::string_view k : known) out += (out.empty() ? "" : ", ") + std::string(k);
        return out;
      }() + ")");
}

double number_in(const json& j, const std::string& key, double lo, double hi, const std::string& file,
                 const std::string& where) {
  const double v = ac::field<double>(j, key, file, where);
  // Both ends are allowed. Written as "not inside" rather than "outside" so that a NaN, for which
  // every comparison is false, is refused too.
  if (!(v >= lo && v <= hi))
    throw ac::bad_value(file, join(where, key), fmt::format("must be a number from {} to {}", lo, hi), j.at(key));
  return v;
}

long long whole_in(const json& j, const std::string& key, long long lo, long long hi, const std::string& file,
                   const std::string& where) {
  const double v = ac::field<double>(j, key, file, where);
  // Read as a double, so 3.0 counts as whole while 3.5 does not: cast it gives 3, which differs.
  // The range test must come first, because casting a double that does not fit in a long long is
  // undefined. The bounds used here are small enough for a double to hold exactly.
  if (!(v >= double(lo) && v <= double(hi)) || v != double((long long)v))
    throw ac::bad_value(file, join(where, key), fmt::format("must be a whole number from {} to {}", lo, hi), j.at(key));
  return (long long)v;
}

std::optional<double> number_or(const json& j, const std::string& key, double lo, double hi, const std::string& file,
                                const std::string& where) {
  // An absent key yields no value instead of a number, so whoever uses the look can tell "not
  // given" from any number in the range.
  if (!j.contains(key)) return std::nullopt;
  return number_in(j, key, lo, hi, file, where);
}

bool parse_hex(std::string_view text, unsigned& out) {
  // Exactly "#" and six digits; the short form "#fff" is refused.
  if (text.size() != 7 || text[0] != '#') return false;
  // from_chars stops at the first character that is not a hex digit, so the end pointer has to be
  // checked as well: "#12g456" stops after 12 and is refused. "#ff8000" gives 0xff8000. On a
  // refusal out may already hold the partial number, so use it only after true.
  auto r = std::from_chars(text.data() + 1, text.data() + text.size(), out, 16);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// For the palette's own entries, which must be real colours. A palette name or a factor is refused
// here, so no palette colour can refer to another.
unsigned plain_colour(const json& j, const std::string& key, const std::string& file, const std::string& where) {
  const std::string text = ac::field<std::string>(j, key, file, where);
  unsigned rgb = 0;
  if (!parse_hex(text, rgb)) fail(file, join(where, key), "is " + ac::quoted_text(text) + ", not a colour \"#rrggbb\"");
  return rgb;
}

// "#rrggbb" or a palette colour's name, either optionally followed by "*factor".
LookColour look_colour(const json& j, const std::string& key, const std::string& file, const std::string& where) {
  const std::string text = ac::field<std::string>(j, key, file, where);
  // Declared to return a LookColour although fail throws, so that the refusals below can be
  // written as return bad().
  auto bad = [&]() -> LookColour {
    fail(file, join(where, key),
         "is " + ac::quoted_text(text) + ", not a colour \"#rrggbb\" or a palette colour (" + names_of(kPaletteColours) +
             "), either optionally times a factor (\"top*0.9\")");
  };
  LookColour c;
  std::string_view base = text;
  // Splits at the first star: "top*0.9" gives the base "top" and the factor "0.9". A second star
  // stays in the factor and is refused there as trailing text.
  if (const size_t star = text.find('*'); star != std::string::npos) {
    base = std::string_view(text).substr(0, star);
    const std::string factor = text.substr(star + 1);
    // A stream in the classic locale, since the browser build's library has no from_chars for
    // decimals and strtod would follow the device's decimal mark.
    double f = 0;
    // The whole factor must be one number. noskipws refuses a space before it, and the peek
    // refuses anything after it, as in "0.9x". fail() has to be asked before peek(), because
    // peeking once the end has been reached sets the fail bit itself.
    std::istringstream in(factor);
    in.imbue(std::locale::classic());
    in >> std::noskipws >> f;
    if (factor.empty() || in.fail() || in.peek() != std::char_traits<char>::eof() || !(f >= 0 && f <= 2)) return bad();
    // From 0 to 2: below 1 darkens, 1 changes nothing, above 1 brightens. Without a star the
    // member keeps its initial value.
    c.times = f;
  }
  // A palette name does not begin with "#", so parse_hex returns before writing and c.rgb keeps
  // its initial value on the way to the loop below.
  if (parse_hex(base, c.rgb)) return c;
  for (const auto& w : kPaletteColours)
    if (w.name == base) {
      c.of = w.value;
      return c;
    }
  return bad();
}

Palette palette(const json& j, const std::string& file, const std::string& where, bool pants = true) {
  Palette p;
  p.skin = plain_colour(j, "skin", file, where);
  p.top = plain_colour(j, "top", file, where);
  // With pants false the key is not looked at and p.pants keeps its initial value. The caller
  // passes false only for bare legs without a trouser colour, and records that in pants_given.
  if (pants) p.pants = plain_colour(j, "pants", file, where);
  p.trim = plain_colour(j, "trim", file, where);
  p.aura = plain_colour(j, "aura", file, where);
  return p;
}

FamilyLook parse_family(const json& e, const std::map<std::string, Palette>& palettes, const std::string& file,
                        const std::string& where) {
  // "build" and "seed" are listed because parse_opponent_looks has already read them from the same
  // object. Left out here, they would be refused as unknown.
  only(e, {"family", "rank", "palette", "seed", "build"}, file, where);
  FamilyLook f;
  f.family = word(e, "family", kFamilies, file, where);
  f.rank = int(whole_in(e, "rank", 0, 4, file, where));
  const std::string name = ac::field<std::string>(e, "palette", file, where);
  // The palettes must be complete by now, which is why the caller reads all of them before the
  // first look. The palette is copied into the look, so the map can go once parsing ends.
  const auto it = palettes.find(name);
  if (it == palettes.end()) fail(file, join(where, "palette"), "is " + ac::quoted_text(name) + ", which 'palettes' does not define");
  f.palette = it->second;
  return f;
}

// An add-on is either a bare word or an object with a "kind". Each one writes straight into d, so
// when the same kind is listed twice the later entry replaces the earlier one's style.
void parse_add_on(const json& a, DrawnLook& d, const std::string& file, const std::string& where) {
  if (a.is_string()) {
    const std::string name = a.get<std::string>();
    for (const auto& w : kWorn)
      if (w.name == name) {
        // Sets the member the table row points at. A new add-on that is only worn or not needs a
        // bool in DrawnLook and a row in kWorn, and no code here.
        d.*(w.value) = true;
        return;
      }
    // The add-ons with a shape of their own may also be named alone, in their first shape.
    if (name == "horns" || name == "tail") return parse_add_on(json{{"kind", name}}, d, file, where);
    fail(file, where,
         "is " + ac::quoted_text(name) + ", not one of " + names_of(kWorn) + ", or an add-on {\"kind\": horns, tail, wings or cape}");
  }
  const std::string kind = ac::field<std::string>(a, "kind", file, where);
  if (kind == "horns") {
    // The allowed fields depend on the kind: "size" is accepted for horns and refused for a tail,
    // wings or a cape.
    only(a, {"kind", "style", "size"}, file, where);
    d.horns = true;
    d.horn_style = word_or(a, "style", HornStyle::Swept, kHorns, file, where);
    // Horns without a size get 1.0, unlike the body's proportions and the hair size, which stay
    // unset when left out.
    d.horn_size = number_or(a, "size", 0.3, 3, file, where).value_or(1.0);
  } else if (kind == "tail") {
    only(a, {"kind", "style"}, file, where);
    d.tail = true;
    d.tail_style = word_or(a, "style", TailStyle::Species, kTails, file, where);
  } else if (kind == "wings") {
    only(a, {"kind", "style"}, file, where);
    // Read with word and not word_or, so a missing style is an error for wings, while a cape
    // without one becomes the plain cape.
    d.wings = word(a, "style", kWings, file, where);
  } else if (kind == "cape") {
    only(a, {"kind", "style"}, file, where);
    d.cape = word_or(a, "style", CapeKind::Cape, kCapes, file, where);
  } else {
    fail(file, join(where, "kind"), "is " + ac::quoted_text(kind) + ", not one of horns, tail, wings, cape");
  }
}

DrawnLook parse_drawn(const json& e, const std::string& file, const std::string& where) {
  // Refuses the fields of the other form as well: a drawn look with "rank" or "palette" fails
  // here. "build" and "seed" are the caller's to read.
  only(e, {"build", "seed", "tier", "boss", "body", "face", "colours", "hair", "outfit", "add_ons"}, file, where);
  DrawnLook d;
  d.tier = int(whole_in(e, "tier", 0, 14, file, where));
  d.boss = ac::field_or<bool>(e, "boss", false, file, where);

  const std::string body_at = join(where, "body");
  // Required, unlike face, hair and add_ons, and within it only the species must be given.
  const json body = ac::field<json>(e, "body", file, where);
  only(body, {"species", "width", "head_scale", "neck", "head_forward", "belly", "hunch", "hands", "feet"}, file, body_at);
  d.species = word(body, "species", kSpecies, file, body_at);
  // These proportions stay unset when left out, so a look that says nothing differs from one that
  // gives a number. Neck and head_forward run from -0.2 to 0.2, so they can shift either way.
  d.width = number_or(body, "width", 0.3, 3, file, body_at);
  d.head_scale = number_or(body, "head_scale", 0.3, 2, file, body_at);
  d.neck = number_or(body, "neck", -0.2, 0.2, file, body_at);
  d.head_forward = number_or(body, "head_forward", -0.2, 0.2, file, body_at);
  d.belly = number_or(body, "belly", 0, 1, file, body_at);
  d.hunch = number_or(body, "hunch", 0, 1, file, body_at);
  d.hands = word_or(body, "hands", Hands::Fist, kHands, file, body_at);
  d.feet = word_or(body, "feet", Feet::Boot, kFeet, file, body_at);

  // Without a face object the members keep the initial values of DrawnLook. With one, each field
  // left out gets the fallback named here.
  if (e.contains("face")) {
    const std::string at = join(where, "face");
    const json& face = e.at("face");
    only(face, {"kind", "snout", "eyes"}, file, at);
    d.face = word_or(face, "kind", Face::Own, kFaces, file, at);
    d.snout = word_or(face, "snout", Snout::None, kSnouts, file, at);
    d.glowing_eyes = word_or(face, "eyes", false, kEyes, file, at);
  }

  // The outfit first: legs of bare hide need no trouser colour.
  const std::string outfit_at = join(where, "outfit");
  const json outfit = ac::field<json>(e, "outfit", file, where);
  only(outfit, {"top", "sleeves", "legs"}, file, outfit_at);
  d.top = word(outfit, "top", kTops, file, outfit_at);
  d.sleeves = word_or(outfit, "sleeves", Sleeves::None, kSleeves, file, outfit_at);
  d.legs = word_or(outfit, "legs", Legs::Trousers, kLegs, file, outfit_at);

  const std::string colours_at = join(where, "colours");
  const json colours = ac::field<json>(e, "colours", file, where);
  if (!colours.is_object()) fail(file, colours_at, "must be an object");
  for (const auto& item : colours.items()) {
    const std::string& key = item.key();
    // Checked by hand because the allowed keys come from two tables, where only() takes a fixed
    // list. A new row in either table is accepted, and named in the message, without a change
    // here.
    const bool known = std::any_of(kPaletteColours.begin(), kPaletteColours.end(), [&](auto& w) { return w.name == key; }) ||
                       std::any_of(kGivenColours.begin(), kGivenColours.end(), [&](auto& w) { return w.name == key; });
    if (!known)
      fail(file, join(colours_at, key), "is not a colour of a look (" + names_of(kPaletteColours) + ", " +
                                            names_of(kGivenColours) + ")");
  }
  // Decides whether palette() reads the trouser colour. Trousers or flared legs make it true, and
  // a missing "pants" then fails. Bare legs without the key make it false and the colour is
  // skipped; bare legs with the key still have it read and checked.
  d.colours.pants_given = d.legs != Legs::Bare || colours.contains("pants");
  d.colours.palette = palette(colours, file, colours_at, d.colours.pants_given);
  for (const auto& w : kGivenColours)
    if (colours.contains(w.name)) d.colours.*(w.value) = look_colour(colours, std::string(w.name), file, colours_at);

  if (e.contains("hair")) {
    const std::string at = join(where, "hair");
    const json& hair = e.at("hair");
    // The hair object is optional, but once given it must name a style; a size alone is refused.
    only(hair, {"style", "size"}, file, at);
    d.hair_style = word(hair, "style", kHair, file, at);
    d.hair_size = number_or(hair, "size", 0.3, 3, file, at);
  }

  if (e.contains("add_ons")) {
    const std::string at = join(where, "add_ons");
    const json& add_ons = e.at("add_ons");
    if (!add_ons.is_array()) fail(file, at, "must be a list of add-ons");
    for (size_t i = 0; i < add_ons.size(); ++i)
      parse_add_on(add_ons[i], d, file, at + "[" + std::to_string(i) + "]");
  }
  return d;
}

// Lets errors through and stores nothing. loaded() catches them for the running game, and the
// start-up check does not.
std::map<std::string, OpponentLook> load_looks() {
  return parse_opponent_looks(ac::load_json(kLooksFile), kLooksFile);
}

struct Loaded {
  std::map<std::string, OpponentLook> looks;
  bool read = false;  // false: the file could not be read, and every look is unknown
};

const Loaded& loaded() {
  // Runs once, on first use. Because the content error is caught inside, the empty result is kept
  // as the final one: later calls neither read the file again nor log again.
  static const Loaded l = []() -> Loaded {
    try {
      return {load_looks(), true};
    } catch (const ac::ContentError& e) {
      // Only content errors are turned into an empty table. Any other exception leaves the static
      // uninitialised, and the next call starts over.
      ac::log().error("{}; opponents are drawn as stand-ins", e.what());
      return {};
    }
  }();
  return l;
}

// Skips the five characters of "boss/". Valid only for names that pass is_opponent_look: the one
// to four digits it guarantees keep stoi from throwing. The parser refuses any other name, so the
// loaded keys qualify.
int look_number(const std::string& name) { return std::stoi(name.substr(5)); }

}  // namespace

bool is_opponent_look(const std::string& look) {
  const std::string prefix = "boss/";
  // Accepts one to four digits after the prefix, so boss/1 up to boss/9999. "boss/12345" has 10
  // characters against a limit of 9 and is refused. Searching backwards from position 0 tests the
  // prefix only at the very start.
  if (look.rfind(prefix, 0) != 0 || look.size() == prefix.size() || look.size() > prefix.size() + 4) return false;
  // Refuses "boss/0" and padded forms such as "boss/07", so each number has a single spelling and
  // two looks cannot share one.
  if (look[prefix.size()] == '0') return false;
  return std::all_of(look.begin() + ptrdiff_t(prefix.size()), look.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::map<std::string, OpponentLook> parse_opponent_looks(const json& j, const std::string& file) {
  // Thrown directly because the fault lies with the file as a whole and there is no field to name.
  if (!j.is_object()) throw ac::ContentError(file + ": the file must hold an object of palettes and looks");
  only(j, {"palettes", "looks"}, file, "");
  std::map<std::string, Palette> palettes;
  // Palettes may be missing altogether, as drawn looks bring their own colours. A family look then
  // fails for want of its palette.
  if (j.contains("palettes")) {
    const json& p = j.at("palettes");
    if (!p.is_object()) fail(file, "palettes", "must be an object of name -> palette");
    for (const auto& [name, value] : p.items()) {
      const std::string where = "palettes." + name;
      only(value, {"skin", "top", "pants", "trim", "aura"}, file, where);
      // Takes the default for pants, so a named palette must give all five colours.
      palettes[name] = palette(value, file, where);
    }
  }
  const json looks = ac::field<json>(j, "looks", file);
  if (!looks.is_object()) fail(file, "looks", "must be an object of look name -> description");
  std::map<std::string, OpponentLook> out;
  for (const auto& [name, e] : looks.items()) {
    const std::string where = "looks." + name;
    // Checked before the key enters the map, which is what allows look_number to convert every
    // loaded name without a check.
    if (!is_opponent_look(name)) fail(file, where, "names no opponent look \"boss/<k>\" (k from 1)");
    if (!e.is_object()) fail(file, where, "must be a look's description");
    OpponentLook l;
    l.name = name;
    l.build = word_or(e, "build", Build::Standard, kBuilds, file, where);
    // Starts at 1, so a seed of 0 is refused, and ends at the largest 32-bit unsigned value, so
    // the conversion from long long loses nothing.
    l.seed = unsigned(whole_in(e, "seed", 1, 4294967295LL, file, where));
    // The presence of "family" alone selects the form. A look that mixes both, say "family" with
    // "body", goes to parse_family and is refused there for the extra field.
    if (e.contains("family"))
      l.form = parse_family(e, palettes, file, where);
    else
      l.form = parse_drawn(e, file, where);
    out.emplace(name, std::move(l));
  }
  return out;
}

// Parses the file and drops the result. The shared table is neither filled nor changed, and a
// content error reaches the caller instead of the log.
void check_opponent_looks() { load_looks(); }

const OpponentLook* opponent_look(const std::string& name) {
  const auto& looks = loaded().looks;
  const auto it = looks.find(name);
  // Points into the shared table, which does not change after loading, so the pointer stays good
  // while the program runs. Null means an unknown name, or a file that could not be read.
  return it == looks.end() ? nullptr : &it->second;
}

const std::vector<std::string>& opponent_look_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, look] : loaded().looks) out.push_back(name);
    // The map is in text order, where "boss/10" comes before "boss/2". Sorting by number puts 2
    // first, and since numbers are unique there are no ties.
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return look_number(a) < look_number(b); });
    return out;
  }();
  return names;
}

std::string undefined_look(const std::string& name) {
  // Gives no complaint when the file could not be read: that has been logged once, and without a
  // table there is nothing to hold the name against. Without the read flag, every name would be
  // reported as undefined.
  if (!loaded().read || opponent_look(name)) return "";
  return "names look " + ac::quoted_text(name) + ", which " + std::string(kLooksFile) + " does not define";
}

Build look_build(const std::string& look) {
  // The form of the name is tested first, so asking about a hero's look does not cause the looks
  // file to be loaded.
  const OpponentLook* l = is_opponent_look(look) ? opponent_look(look) : nullptr;
  return l ? l->build : Build::Standard;
}

float build_stature(Build b) {
  for (const auto& [build, stature] : kStatures)
    if (build == b) return stature;
  // Reached by a build without a row in kStatures, which is then drawn at standard height. A new
  // build needs a row there and one in kBuilds.
  return 1.0f;
}

}  // namespace fight
