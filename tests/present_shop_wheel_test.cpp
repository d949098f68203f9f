// The lucky wheel as a player sees it: turned to any angle, the sector drawn under the pointer's
// tip is the one the spin pays at that angle. The spin panel is drawn in an offscreen window
// and the pixel just below the pointer's tip read back and matched to the sectors' colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "economy/shop_controller.h"
#include "economy/shop_rules.h"
#include "game/boot.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "present/app.h"
#include "present/art/shop_art.h"
#include "present/image.h"
#include "present/renderer.h"
#include "present/scene_draw.h"
#include "present/text.h"
#include "present/texture_cache.h"

namespace {

namespace art = ac::present::art;

// The sector whose colour is nearest the pixel's.
int nearest_sector(uint32_t argb) {
  const double r = (argb >> 16 & 255) / 255.0, g = (argb >> 8 & 255) / 255.0, b = (argb & 255) / 255.0;
  int best = -1;
  double best_d = 1e9;
  for (int k = 0; k < economy::kSpinSectors; ++k) {
    const art::Rgb c = art::wheel_sector_colour(k);
    const double d = (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
    if (d < best_d) best_d = d, best = k;
  }
  return best_d < 0.02 ? best : -1;  // a pixel of no sector's colour answers -1
}

TEST(ShopWheel, TheSectorUnderThePointerIsTheOneThatPays) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    ac::present::register_screens();
    ac::present::Renderer renderer;
    ASSERT_TRUE(renderer.open(1850, 900, false, true));
    ac::present::TextureCache textures{renderer};
    ac::present::TextCache text{renderer};
    ac::present::SceneDrawer drawer{renderer, textures, text};

    ac::Engine e(1);
    e.load_screen("Menu_Game");
    e.run_frames(2);
    ASSERT_TRUE(ac::press_button(e, "Open_Spin_Canvas"));
    e.run_frames(2);
    ac::GameObject* wheel = e.find("Spin_Wheel");
    ac::GameObject* pointer = e.find("Spin_Pointer");
    ASSERT_TRUE(wheel && pointer);
    // Just below the pointer's tip (the bottom middle of its picture), in window pixels.
    const SDL_FRect tip = ac::present::widget_box(renderer, pointer->get<ac::Widget>()->screen_rect());
    const int px = int(tip.x + tip.w / 2), py = int(tip.y + tip.h + 6);

    for (int k = 0; k < economy::kSpinSectors; ++k)
      for (float into : {3.f, 22.5f, 42.f})
        for (float turns : {0.f, -1.f, -3.f}) {  // the wheel turns clockwise: its angle runs negative
          const float rotation = k * economy::kSectorDegrees + into + 360.f * turns;
          wheel->rotation = rotation;
          renderer.begin_frame();
          drawer.draw(e, nullptr);
          text.end_frame();
          textures.end_frame();
          ac::present::Image shot;
          ASSERT_TRUE(renderer.read_frame(shot));
          renderer.end_frame();
          const int drawn = nearest_sector(shot.pixels[size_t(py * shot.width + px)]);
          EXPECT_EQ(drawn, economy::sector_at(rotation)) << "rotation " << rotation;
          EXPECT_EQ(drawn, k) << "rotation " << rotation;
          if (const char* dir = std::getenv("AURA_WHEEL_SHOTS"); dir && into == 22.5f && turns == 0)
            ac::present::write_png(shot, std::string(dir) + "/wheel_" + std::to_string(k) + ".png");
        }
  }
  SDL_Quit();
}

}  // namespace
