// What the texture cache holds while a camera zooms: one size of each world picture within two
// size steps, a replaced size let go at once, interface art kept at every size a box shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include "present/renderer.h"
#include "present/texture_cache.h"

namespace {

using ac::present::TextureCache;

class Cache : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(renderer.open(320, 160, false, true, true));
    cache = std::make_unique<TextureCache>(renderer);
  }
  void TearDown() override {
    cache.reset();
    renderer.close();
    SDL_Quit();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) cache->end_frame();
  }
  ac::present::Renderer renderer;
  std::unique_ptr<TextureCache> cache;
};

TEST_F(Cache, AZoomingCameraHoldsOneSizeOfEachWorldPicture) {
  const char* far = "bg/2/far";
  const ac::present::Texture& first = cache->sprite_near(far, 100, 200);
  const int w = first.w, h = first.h;
  frames(1);
  // Zooming out within two steps: the picture drawn is shrunk, not drawn again.
  for (float k : {0.9f, 0.8f, 0.72f}) {
    const ac::present::Texture& t = cache->sprite_near(far, 100 * k, 200 * k);
    EXPECT_EQ(t.w, w) << k;
    EXPECT_EQ(t.h, h) << k;
    frames(1);
  }
  EXPECT_EQ(cache->sprite_count(), 1u);
  // Zooming in past it: a larger size, and the smaller one goes once it is no longer drawn.
  const ac::present::Texture& big = cache->sprite_near(far, 200, 400);
  EXPECT_GT(big.w, w);
  EXPECT_EQ(cache->sprite_count(), 2u);
  frames(1);
  for (int i = 0; i < 4; ++i) {
    cache->sprite_near(far, 200, 400);
    frames(1);
  }
  EXPECT_EQ(cache->sprite_count(), 1u) << "the replaced size is still held";
  // A picture alone keeps while out of view for a moment.
  frames(30);
  EXPECT_EQ(cache->sprite_count(), 1u);
}

TEST_F(Cache, InterfaceArtKeepsEverySizeItsBoxesShow) {
  cache->sprite("ui/btn_attack", 190, 190);
  cache->sprite("ui/btn_attack", 120, 120);
  frames(1);
  for (int i = 0; i < 10; ++i) {  // the small one is not drawn for a while (a panel closed)
    cache->sprite("ui/btn_attack", 190, 190);
    frames(1);
  }
  EXPECT_EQ(cache->sprite_count(), 2u);
  // Each at exactly its box's size.
  const ac::present::Texture& t = cache->sprite("ui/btn_attack", 119.6f, 120.4f);
  EXPECT_EQ(t.w, 120);
  EXPECT_EQ(t.h, 120);
  EXPECT_EQ(cache->sprite_count(), 2u);
}

TEST_F(Cache, CharactersAndEffectPicturesAreReusedWithinTwoSteps) {
  const auto& near = cache->character("hero/1/1", 100, false);
  const float ppu = near.pixels_per_unit;
  EXPECT_EQ(&cache->character("hero/1/1", 80, false), &near);
  EXPECT_EQ(cache->character_count(), 1u);
  EXPECT_NE(&cache->character("hero/1/1", 80, true), &near) << "greyed is another picture";
  EXPECT_GT(cache->character("hero/1/1", 200, false).pixels_per_unit, ppu);
  EXPECT_EQ(cache->character_count(), 3u);

  const auto& atlas = cache->effect_atlas(TextureCache::bucket(128));
  EXPECT_EQ(&cache->effect_atlas(TextureCache::bucket(100)), &atlas);
  EXPECT_NE(&cache->effect_atlas(TextureCache::bucket(64)), &atlas);
}

}  // namespace
