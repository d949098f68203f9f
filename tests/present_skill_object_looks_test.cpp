// Every skill object reads on screen: each state its animation plays, but "Idle", has a look in
// the "skill" family, and the four kinds do not look alike.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fight/effects/skill_object_templates.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "present/fx/fx.h"

namespace {

// Walks the registered templates, builds each object, and collects the names of its drawn states
// under its class. The final comparison is between those state names, not between the quads
// themselves.
TEST(SkillObjectLooks, EveryStateASkillObjectPlaysIsDrawnAndEachKindHasItsOwnLooks) {
  fight::register_skill_object_templates();
  ac::Engine engine;
  std::map<std::string, std::set<std::string>> looks_of_class;
  for (const auto& t : fight::skill_object_templates()) {
    SCOPED_TRACE(t.name);
    ac::GameObject* o = engine.instantiate("Skill_Pefabs/" + t.name);
    ASSERT_NE(o, nullptr);
    const auto* look = o->get<ac::EffectLook>();
    const auto* a = o->get<ac::Animator>();
    ASSERT_TRUE(look && a && a->controller());
    for (const auto& [state, unused] : a->controller()->states) {
      if (state == "Idle") continue;
      std::vector<ac::present::fx::Quad> quads;
      // An empty list after this call means the family has no look for that state name.
      ac::present::fx::effect_quads(look->family, state, 0.05f, look->color, look->size, quads);
      EXPECT_FALSE(quads.empty()) << "state " << state;
      // The key is the class, not the template, so several templates of one class may share
      // states. "Idle" was skipped above and so can't count as a clash.
      looks_of_class[t.class_name].insert(state);
    }
    engine.destroy_now(*o);
  }
  ASSERT_EQ(looks_of_class.size(), 4u);
  // Starting b just after a visits each pair once: four classes give six pairs.
  for (auto a = looks_of_class.begin(); a != looks_of_class.end(); ++a)
    for (auto b = std::next(a); b != looks_of_class.end(); ++b)
      for (const auto& state : a->second) EXPECT_FALSE(b->second.count(state)) << a->first << " and " << b->first << ": " << state;
}

}  // namespace
