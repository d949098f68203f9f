#pragma once
// The skill-object templates, as content: every file content/skill_objects/*.json holds the
// templates of one class (New_Base_Boom, Mid_boom_Controller, Sprit_Boom_Controller or
// Skill_Controller), a `defaults` block and one entry per template name. Each template is
// registered under "Skill_Pefabs/<name>" and builds an object with its class component (its
// authored fields), an Animator playing its controller from content/animations/, an EffectLook
// of family "skill" in its colour and size (the window draws the Animator's state), its
// numbered particle effects and its optional trail. A projectile also gets a body and a round
// trigger collider.
//
// Loading checks every field: present and of its type, in range, no field the class does not
// read, the animation controller present, declaring the triggers the class fires and calling
// only the operations the class answers. Errors name the file and the field:
//   skill_objects/projectiles.json: field 'templates.Skill_1_Ball_Red.skill_Dame' must be a hit kind from 0 to 6, got 9
//
// The projectile, the middle blast and the spirit bomb are built hidden (they show when their
// fighter uses them and hide at their end); the skill object is built shown, parked wherever
// its fighter puts it.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fight {

struct SkillObjectTemplate {
  std::string name;        // "Skill_2_Beam_Blue"
  std::string class_name;  // "Skill_Controller"
  std::string file;        // "skill_objects/skill_objects.json"
};

// Parses and checks one file; `file` is its path below the content folder.
std::vector<SkillObjectTemplate> parse_skill_object_file(const nlohmann::json& j, const std::string& file);

// Every template of content/skill_objects/, loaded and checked once (a name defined twice is
// an error naming both files). Throws ac::ContentError.
const std::vector<SkillObjectTemplate>& skill_object_templates();
// The class of a template name; empty when no template has that name.
std::string skill_object_class(const std::string& name);

// Registers "Skill_Pefabs/<name>" for every template (once; safe to call again).
void register_skill_object_templates();

}  // namespace fight
