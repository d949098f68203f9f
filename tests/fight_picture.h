#pragma once
// A fight screen drawn into an offscreen window and read back, for tests that look at what a
// player would see. Setting the fixture's environment variable to a folder keeps each picture
// there as NAME.png.
#include <cstdlib>
#include <string>

#include "fight_fixture.h"
#include "present/image.h"
#include "present/renderer.h"
#include "present/scene_draw.h"
#include "present/text.h"
#include "present/texture_cache.h"

class FightPicture : public FightTest {
 protected:
  explicit FightPicture(const char* shots_env) : shots_env_(shots_env) {}

  ac::present::Renderer renderer;
  ac::present::TextureCache textures{renderer};
  ac::present::TextCache text{renderer};
  ac::present::SceneDrawer drawer{renderer, textures, text};

  void SetUp() override {
    FightTest::SetUp();
    ASSERT_TRUE(renderer.open(1480, 720, false, true));
  }

  ac::present::Image shot(const std::string& name) {
    renderer.begin_frame();
    drawer.draw(*e, nullptr);
    text.end_frame();
    textures.end_frame();
    ac::present::Image img;
    EXPECT_TRUE(renderer.read_frame(img));
    renderer.end_frame();
    if (const char* dir = std::getenv(shots_env_)) ac::present::write_png(img, std::string(dir) + "/" + name + ".png");
    return img;
  }

 private:
  const char* shots_env_;
};
