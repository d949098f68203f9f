// Opponent looks: the shipped roster spans every build, a template wears its build's stature, a
// look is found by its name, and a bad description is refused naming the file and the field.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "game/boot.h"
#include "fight/opponent/opponent_look.h"
#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

using fight::Build;

TEST(OpponentLooks, TheStoryOpponentsSpanEveryBuildAndStandOnTheirStature) {
  std::map<Build, int> count;
  // Tallies the looks by build; a build nobody wears reads as zero through operator[] and fails
  // the count of five.
  for (const std::string& look : fight::story_opponent_looks()) ++count[fight::look_build(look)];
  for (Build b : {Build::Standard, Build::Lean, Build::Quick, Build::Heavy, Build::Giant, Build::Hunched})
    EXPECT_GE(count[b], 5) << "build " << int(b) << ": a roster needs more than a few of each";
  // Taller and shorter plainly, heroes as they are.
  EXPECT_GE(fight::build_stature(Build::Giant), 1.2f);
  EXPECT_LE(fight::build_stature(Build::Quick), 0.88f);
  // Both comparisons are exact: a hero look and the first boss look stand at 1, with no scaling at
  // all.
  EXPECT_EQ(fight::look_stature("hero/1/1"), 1.f);
  EXPECT_EQ(fight::look_stature("boss/1"), 1.f);

  // What a mode instantiates carries it: Colossus is a giant, Raider small and quick.
  game::boot();
  ac::Engine e(1);
  // Only the first element names std::pair, which fixes the type of the list; the second is
  // converted to it. Both halves are then bound by name for each turn.
  for (auto [name, build] : {std::pair{"Boss_Story/09_Colossus", Build::Giant}, {"Boss_Story/04_Raider", Build::Quick}}) {
    SCOPED_TRACE(name);
    // The look is read from a real instance, so this covers the way from template to component and
    // not just the lookup functions. The asserts stop the test before a null object or component
    // is used.
    ac::GameObject* o = e.instantiate(name);
    ASSERT_NE(o, nullptr);
    const auto* look = o->get<ac::CharacterLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(fight::look_build(look->look), build);
    EXPECT_EQ(look->stature, fight::build_stature(build));
  }
}

// A look is found by its name and holds what the file says of it, the roster's palette by name.
TEST(OpponentLooks, ALookIsFoundByNameWithWhatItsDescriptionSays) {
  // Two looks, one of each form: boss/12 names a family and takes its colours from the palette
  // "ash", while boss/40 describes its body, face, colours, outfit and add-ons piece by piece.
  const auto looks = fight::parse_opponent_looks(nlohmann::json::parse(R"({
    "palettes": {"ash": {"skin": "#101010", "top": "#202020", "pants": "#303030", "trim": "#404040", "aura": "#505050"}},
    "looks": {
      "boss/12": {"family": "knight", "rank": 3, "palette": "ash", "seed": 9, "build": "hunched"},
      "boss/40": {"tier": 8, "boss": true, "seed": 4,
        "body": {"species": "beast", "belly": 0, "hands": "claws"},
        "face": {"kind": "skull", "eyes": "glowing"},
        "colours": {"skin": "#c89a50", "top": "#2a3a6a", "trim": "#f0c040", "aura": "#40a0ff", "boots": "top*0.7", "tail": "#a07a40"},
        "outfit": {"top": "tunic", "sleeves": "long", "legs": "bare"},
        "add_ons": ["fur", "tail", {"kind": "horns", "style": "ram", "size": 1.5}, {"kind": "cape", "style": "scarf"}]}}})"),
                                                   "f.json");
  ASSERT_EQ(looks.size(), 2u);
  const fight::OpponentLook& roster = looks.at("boss/12");
  EXPECT_EQ(roster.build, Build::Hunched);
  EXPECT_EQ(roster.seed, 9u);
  // std::get throws if the variant holds the other form, so this line also checks that a
  // description with a family became a FamilyLook.
  const auto& family = std::get<fight::FamilyLook>(roster.form);
  EXPECT_EQ(family.family, fight::Family::Knight);
  EXPECT_EQ(family.rank, 3);
  // The palette is resolved while parsing: the look names only "ash", yet its trim is already the
  // number 0x404040 from "#404040".
  EXPECT_EQ(family.palette.trim, 0x404040u);

  const fight::OpponentLook& story = looks.at("boss/40");
  EXPECT_EQ(story.build, Build::Standard);  // a look that names no build
  const auto& d = std::get<fight::DrawnLook>(story.form);
  EXPECT_EQ(d.species, fight::Species::Beast);
  ASSERT_TRUE(d.belly.has_value());
  EXPECT_EQ(*d.belly, 0.0);  // a proportion given as 0 is given, not left to the build
  // The body gives no width, so the optional stays empty; belly, given as 0, holds a value. Code
  // that reads a proportion must test for presence, not for zero.
  EXPECT_FALSE(d.width.has_value());
  EXPECT_EQ(d.face, fight::DrawnLook::Face::Skull);
  EXPECT_TRUE(d.glowing_eyes);
  EXPECT_FALSE(d.colours.pants_given);  // bare legs need no trouser colour
  ASSERT_TRUE(d.colours.boots.has_value());
  // A colour is either a number or a share of a palette colour. "top*0.7" is kept unresolved, as
  // the colour Top and the factor 0.7, while "#a07a40" for the tail is a plain number with no
  // colour to refer to.
  EXPECT_EQ(d.colours.boots->of, fight::PaletteColour::Top);
  EXPECT_EQ(d.colours.boots->times, 0.7);
  EXPECT_EQ(d.colours.tail->rgb, 0xa07a40u);
  EXPECT_FALSE(d.colours.tail->of.has_value());
  // Add-ons may be bare names or objects: "fur" and "tail" come as strings, the horns as an object
  // with a style and a size, and all end up as fields of the same look.
  EXPECT_TRUE(d.fur && d.tail && d.horns);
  EXPECT_EQ(d.horn_style, fight::HornStyle::Ram);
  EXPECT_EQ(d.horn_size, 1.5);
  EXPECT_EQ(d.cape, fight::CapeKind::Scarf);
  EXPECT_EQ(d.sleeves, fight::DrawnLook::Sleeves::Long);
  EXPECT_EQ(d.tier, 8);
  EXPECT_TRUE(d.boss);
}

// Each fault of a description alone, on a good one: refused naming the file and the field.
TEST(OpponentLooks, ABadDescriptionIsRefusedNamingTheFileAndTheField) {
  using nlohmann::json;
  // The base holds one look of each form, both kept short, so that a case can spoil a single field
  // of either and no other fault can answer for it.
  const json good = json::parse(R"({
    "palettes": {"ash": {"skin": "#101010", "top": "#202020", "pants": "#303030", "trim": "#404040", "aura": "#505050"}},
    "looks": {
      "boss/1": {"family": "knight", "rank": 0, "palette": "ash", "seed": 1},
      "boss/2": {"tier": 0, "seed": 2, "body": {"species": "golem"},
        "colours": {"skin": "#101010", "top": "#202020", "pants": "#303030", "trim": "#404040", "aura": "#505050"},
        "outfit": {"top": "bare"}}}})");
  struct Case {
    // Changes one thing in a copy of the good description. It takes the JSON by reference because
    // the change must reach the caller's copy.
    std::function<void(json&)> spoil;
    const char* message;
  };
  // The return type is spelled out because a plain lambda would return a copy, and the edits made
  // through story(j) would then be lost. The cases hold this lambda by reference, so it must
  // outlive them.
  auto story = [](json& j) -> json& { return j["looks"]["boss/2"]; };
  // A braced list of pairs that begin with a string becomes a JSON object, and other braced lists
  // become arrays: {{"kind", "mask"}} is an object, {{{"kind", "fins"}}} an array holding one
  // object, {"halo"} an array of one string. The numeric rows sit just past a limit: tier 15 where
  // 14 is the highest, rank 5 where 4 is. Pants may not be missing here, since boss/2 does not
  // have bare legs as boss/40 above does. Skin must be a plain colour, though boots may be a share
  // of one.
  const Case cases[] = {
      {[](json& j) { j = json::array(); }, "f.json: the file must hold an object"},
      {[](json& j) { j.erase("looks"); }, "f.json: missing field 'looks'"},
      {[](json& j) { j["looks"] = json::array(); }, "f.json: field 'looks' must be an object"},
      {[](json& j) { j["look"] = 1; }, "f.json: field 'look' is not one of the fields here"},
      {[](json& j) { j["looks"]["hero/1/1"] = j["looks"]["boss/1"]; }, "field 'looks.hero/1/1' names no opponent look"},
      {[](json& j) { j["looks"]["boss/0"] = j["looks"]["boss/1"]; }, "field 'looks.boss/0' names no opponent look"},
      {[](json& j) { j["looks"]["boss/07"] = j["looks"]["boss/1"]; }, "field 'looks.boss/07' names no opponent look"},
      {[&](json& j) { story(j)["build"] = "huge"; }, "field 'looks.boss/2.build' is 'huge', not one of standard, lean"},
      {[&](json& j) { story(j)["body"]["species"] = "dragon"; }, "field 'looks.boss/2.body.species' is 'dragon'"},
      {[&](json& j) { story(j)["body"].erase("species"); }, "missing field 'looks.boss/2.body.species'"},
      {[&](json& j) { story(j)["body"]["belly"] = 2; }, "field 'looks.boss/2.body.belly' must be a number from 0 to 1"},
      {[&](json& j) { story(j)["body"]["tail"] = true; }, "field 'looks.boss/2.body.tail' is not one of the fields here"},
      {[&](json& j) { story(j)["face"] = {{"kind", "mask"}}; }, "field 'looks.boss/2.face.kind' is 'mask'"},
      {[&](json& j) { story(j)["hair"] = {{"style", "afro"}}; }, "field 'looks.boss/2.hair.style' is 'afro'"},
      {[&](json& j) { story(j)["outfit"]["top"] = "cloak"; }, "field 'looks.boss/2.outfit.top' is 'cloak'"},
      {[&](json& j) { story(j)["add_ons"] = {"halo"}; }, "field 'looks.boss/2.add_ons[0]' is 'halo', not one of"},
      {[&](json& j) { story(j)["add_ons"] = {{{"kind", "fins"}}}; }, "field 'looks.boss/2.add_ons[0].kind' is 'fins'"},
      {[&](json& j) { story(j)["add_ons"] = {{{"kind", "wings"}}}; }, "missing field 'looks.boss/2.add_ons[0].style'"},
      {[&](json& j) { story(j)["add_ons"] = {{{"kind", "horns"}, {"style", "twisted"}}}; },
       "field 'looks.boss/2.add_ons[0].style' is 'twisted'"},
      // A colour missing, misspelt, malformed, or naming what is not a palette colour.
      {[&](json& j) { story(j)["colours"].erase("aura"); }, "missing field 'looks.boss/2.colours.aura'"},
      {[&](json& j) { story(j)["colours"].erase("pants"); }, "missing field 'looks.boss/2.colours.pants'"},
      {[&](json& j) { story(j)["colours"]["skin"] = "#12345"; }, "field 'looks.boss/2.colours.skin' is '#12345', not a colour"},
      {[&](json& j) { story(j)["colours"]["skin"] = "top*0.5"; }, "field 'looks.boss/2.colours.skin' is 'top*0.5', not a colour"},
      {[&](json& j) { story(j)["colours"]["glove"] = "#101010"; }, "field 'looks.boss/2.colours.glove' is not a colour of a look"},
      {[&](json& j) { story(j)["colours"]["boots"] = "hair*0.5"; }, "field 'looks.boss/2.colours.boots' is 'hair*0.5'"},
      {[&](json& j) { story(j)["colours"]["boots"] = "top*"; }, "field 'looks.boss/2.colours.boots' is 'top*'"},
      {[&](json& j) { story(j)["colours"]["boots"] = "top*9"; }, "field 'looks.boss/2.colours.boots' is 'top*9'"},
      {[&](json& j) { story(j)["tier"] = 15; }, "field 'looks.boss/2.tier' must be a whole number from 0 to 14"},
      {[&](json& j) { story(j)["tier"] = 1.5; }, "field 'looks.boss/2.tier' must be a whole number"},
      {[&](json& j) { story(j).erase("seed"); }, "missing field 'looks.boss/2.seed'"},
      {[](json& j) { j["looks"]["boss/1"]["palette"] = "mauve"; }, "field 'looks.boss/1.palette' is 'mauve', which 'palettes' does not define"},
      {[](json& j) { j["looks"]["boss/1"]["family"] = "elf"; }, "field 'looks.boss/1.family' is 'elf'"},
      {[](json& j) { j["looks"]["boss/1"]["rank"] = 5; }, "field 'looks.boss/1.rank' must be a whole number from 0 to 4"},
      // A roster look takes its colours from its palette, nothing drawn piece by piece.
      {[](json& j) { j["looks"]["boss/1"]["body"] = {{"species", "golem"}}; }, "field 'looks.boss/1.body' is not one of the fields here"},
      {[](json& j) { j["palettes"]["ash"].erase("trim"); }, "missing field 'palettes.ash.trim'"},
  };
  // The base must be accepted first; otherwise each refusal below could come from a fault in the
  // base and not from the one the case puts in.
  EXPECT_NO_THROW(fight::parse_opponent_looks(good, "f.json"));
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so faults do not pile up from one row to the next.
    json bad = good;
    c.spoil(bad);
    // The dump is taken after the spoiling, so a failure shows the exact description that was
    // parsed.
    SCOPED_TRACE(bad.dump());
    try {
      fight::parse_opponent_looks(bad, "f.json");
      ADD_FAILURE() << "accepted";
    } catch (const ac::ContentError& e) {
      // rfind with position 0 matches only at the start of the text. It checks the file name for
      // every row, which is why most messages in the table leave the "f.json: " out.
      EXPECT_EQ(std::string(e.what()).rfind("f.json: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
