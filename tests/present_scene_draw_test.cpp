// The order the world of a fight is drawn in, read from the drawer's list without a window.
#include <gtest/gtest.h>

#include <vector>

#include "fight_fixture.h"
#include "present/renderer.h"
#include "present/scene_draw.h"
#include "present/text.h"
#include "present/texture_cache.h"

namespace {

using Kind = ac::present::SceneDrawer::Drawn::Kind;

class FightDrawOrder : public FightTest {
 protected:
  ac::present::Renderer renderer;  // never opened: the order needs no window
  ac::present::TextureCache textures{renderer};
  ac::present::TextCache text{renderer};
  ac::present::SceneDrawer drawer{renderer, textures, text};

  // The characters in the order they are drawn, back to front.
  std::vector<const ac::GameObject*> fighters() {
    std::vector<const ac::GameObject*> out;
    for (const auto& d : drawer.world_order(*e))
      if (d.kind == Kind::Character) out.push_back(d.object);
    return out;
  }
  std::string state(const ac::GameObject& o) { return o.get<ac::Animator>()->current_state(); }
};

TEST_F(FightDrawOrder, TheFighterWhoAttacksDrawsInFrontOfTheOther) {
  open_and_start();
  const ac::GameObject* player = &pc->object();
  const ac::GameObject* opponent = &bc->object();
  ASSERT_EQ(fighters().size(), 2u);

  // The player's attack chain: in front for as long as the blow lasts.
  ASSERT_TRUE(press("player_Attack_Combo"));
  frames(2);
  ASSERT_EQ(state(*player).rfind("Attack", 0), 0u) << state(*player);
  EXPECT_EQ(fighters().back(), player) << "the player, in " << state(*player);

  // The opponent's blow (the training opponent never attacks on its own: played directly).
  frames(120);
  ASSERT_EQ(state(*player), "Idle");
  ac::Animator* opponent_animator = bc->object().get<ac::Animator>();
  for (const char* blow : {"Attack 1", "Attack 5", "Skill_2"}) {
    opponent_animator->play(blow);
    EXPECT_EQ(fighters().back(), opponent) << blow;
    opponent_animator->play("Idle");
  }

  // Neither attacking: the two keep one fixed order, whatever the last blow was.
  std::vector<const ac::GameObject*> rest = fighters();
  ASSERT_TRUE(press("player_Attack_Combo"));
  frames(120);
  ASSERT_EQ(state(*player), "Idle");
  EXPECT_EQ(fighters(), rest);
}

}  // namespace
