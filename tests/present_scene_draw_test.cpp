// The order the world of a fight is drawn in, read from the drawer's list without a window;
// and how often figures at rest change the picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "fight_fixture.h"
#include "platform/render.h"
#include <nlohmann/json.hpp>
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

// A drawing stack on the CPU renderer in an offscreen window of the default size; `measure`
// gives the fingerprint of the picture of `e` (what the window compares to skip a frame).
struct DrawnStack {
  bool open() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return SDL_Init(SDL_INIT_VIDEO) == 0 && renderer.open(1480, 720, false, true, true);
  }
  ~DrawnStack() {
    drawer.reset();
    text.reset();
    textures.reset();
    renderer.close();
    SDL_Quit();
  }
  uint64_t measure(ac::Engine& e) {
    renderer.begin_fingerprint();
    drawer->draw(e, nullptr);
    const uint64_t p = renderer.end_fingerprint();
    text->end_frame();
    textures->end_frame();
    return p;
  }
  ac::present::Renderer renderer;
  std::unique_ptr<ac::present::TextureCache> textures = std::make_unique<ac::present::TextureCache>(renderer);
  std::unique_ptr<ac::present::TextCache> text = std::make_unique<ac::present::TextCache>(renderer);
  std::unique_ptr<ac::present::SceneDrawer> drawer =
      std::make_unique<ac::present::SceneDrawer>(renderer, *textures, *text);
};

// Figures breathing in their idle change the picture only when the breath has moved a part
// visibly, all of them together; a figure doing anything else changes it every step.
class FiguresAtRest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stack.open()) << SDL_GetError();
    game::boot();
    e.create("Camera").add<ac::Camera>().size = 5;
  }
  // A menu-sized figure playing `state` of the fighters' controller, `ahead` seconds into it.
  ac::Animator& figure(float x, const char* look, const char* state, float ahead, float height = 9) {
    ac::GameObject& o = e.create(look);
    o.position = {x, -2.2f, 0};
    auto& cl = o.add<ac::CharacterLook>();
    cl.look = look;
    cl.height = height;
    auto& an = o.add<ac::Animator>(&controller());
    an.play(state);
    an.on_animate(ahead);
    return an;
  }
  // The menu's breath, and a stride that swings the whole body.
  static const ac::AnimatorController& controller() {
    static const ac::AnimatorController c = ac::AnimatorController::parse(nlohmann::json::parse(R"({
      "default": "Idle",
      "states": {
        "Idle": {"clip": {"length": 1.4, "loop": true, "keys": [
          {"t": 0, "pose": {"arm_upper_front": {"rot": 35}, "torso": {"rot": 0}, "head": {"rot": 0}, "hips": {"y": 0}}},
          {"t": 0.7, "pose": {"arm_upper_front": {"rot": 38}, "torso": {"rot": 1.5}, "head": {"rot": 2}, "hips": {"y": -0.012}}}]}},
        "Run_Forward": {"clip": {"length": 0.6, "loop": true, "keys": [
          {"t": 0, "pose": {"leg_upper_front": {"rot": 30}, "leg_upper_back": {"rot": -30}, "torso": {"rot": -6}}},
          {"t": 0.3, "pose": {"leg_upper_front": {"rot": -30}, "leg_upper_back": {"rot": 30}, "torso": {"rot": 6}}}]}}
      }})"),
                                                                         "test_figures.json");
    return c;
  }
  // How many of `steps` steps changed the picture.
  int changes(int steps) {
    int n = 0;
    uint64_t last = picture();
    for (int i = 0; i < steps; ++i) {
      e.step();
      const uint64_t p = picture();
      n += p != last;
      last = p;
    }
    return n;
  }
  uint64_t picture() { return stack.measure(e); }
  DrawnStack stack;
  ac::Engine e{7};
};

TEST_F(FiguresAtRest, OneBreathingFigureChangesThePictureOnlyNowAndThen) {
  figure(-6, "hero/1/1", "Idle", 0);
  const int n = changes(240);
  EXPECT_LT(n, 160) << "a new picture for every step of the breath";
  EXPECT_GT(n, 10) << "the figure no longer breathes";
}

TEST_F(FiguresAtRest, FiguresAtRestTakeTheirNewPosesTogether) {
  // Alone, each changes the picture this often (the smaller one, whose breath moves fewer
  // pixels, less often); together, out of step in their breaths, they change it as often as
  // the livelier of them, not whenever either would.
  ac::Animator& a = figure(-6, "hero/1/1", "Idle", 0);
  const int alone_a = changes(240);
  a.object().set_active(false);
  figure(6, "boss/3", "Idle", 0.37f, 4);
  const int alone_b = changes(240);
  a.object().set_active(true);
  const int both = changes(240);
  ASSERT_LT(alone_b, alone_a);
  EXPECT_LE(both, alone_a + alone_b / 3)
      << "alone " << alone_a << " and " << alone_b << ", together " << both;
}

TEST_F(FiguresAtRest, AFigureThatDoesAnythingElseChangesThePictureEveryStep) {
  figure(-6, "hero/1/1", "Idle", 0);
  ac::Animator& runner = figure(6, "boss/3", "Run_Forward", 0);
  EXPECT_EQ(changes(60), 60);
  // And when it stops to breathe, it is drawn in its idle pose at once.
  runner.play("Idle");
  e.step();
  const uint64_t idle = picture();
  runner.play("Run_Forward");
  runner.on_animate(0.2f);
  EXPECT_NE(picture(), idle);
}

// A fight draws its art for the sizes its camera may take while the countdown runs: the zoom
// onto a skill and back then draws nothing new, which was the longest frame of a fight.
class FightArtPrepared : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    ASSERT_TRUE(stack.open()) << SDL_GetError();
  }
  void picture() { stack.measure(*e); }
  uint64_t art_drawn() const { return stack.textures->drawn(); }
  DrawnStack stack;
};

TEST_F(FightArtPrepared, TheZoomOntoASkillDrawsNoArtAfterTheCountdown) {
  open();
  for (int i = 0; i < kCountdownFrames; ++i) {
    e->step();
    picture();
  }
  ac::Camera* cam = e->find_with_tag("MainCamera") ? e->find_with_tag("MainCamera")->get<ac::Camera>() : nullptr;
  for (ac::GameObject* o : e->objects())
    if (!cam) cam = o->get<ac::Camera>();
  ASSERT_NE(cam, nullptr);
  ASSERT_GT(cam->most_size, cam->least_size);
  const uint64_t drawn = art_drawn();
  // The camera swept from its usual size to the deepest zoom and back, a step at a time and in
  // jumps, the fight going on.
  const float normal = cam->size;
  ASSERT_LT(cam->least_size, normal);
  for (float size : {normal, cam->least_size, cam->least_size * 1.2f, normal * 0.9f, cam->least_size + 0.5f,
                     (cam->least_size + normal) / 2, normal}) {
    for (int i = 0; i < 3; ++i) {
      e->step();
      cam->size = size;
      picture();
    }
    EXPECT_EQ(art_drawn(), drawn) << "art drawn for camera size " << size;
  }
  // What was prepared is kept while the fight goes on (kept art asked for every frame).
  for (int i = 0; i < 400; ++i) {
    e->step();
    picture();
  }
  e->step();
  cam->size = cam->least_size;
  picture();
  EXPECT_EQ(art_drawn(), drawn);
}
