// The two ways a frame is drawn, on the GL renderer and on the CPU without it, give the same
// picture: blends, tints, fades, turned quads, scaled opaque art and flat fills, sampled where a
// shape is solid (their edges may round a pixel apart). On the CPU, what the canvas draws by its
// own loops is what pixman draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "present/image.h"
#include "present/renderer.h"
#include "present/soft_canvas.h"

namespace {

using ac::Color;
using ac::present::Blend;
using ac::present::Image;
using ac::present::Px;
using ac::present::Renderer;

// Pixels are 0xAARRGGBB with the colour already multiplied by alpha, the same channel order the
// probes unpack below.
Image flat(int w, int h, uint32_t premultiplied) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(size_t(w) * size_t(h), premultiplied);
  return img;
}
constexpr uint32_t kBlue = 0xff0000ffu, kRed = 0xffff0000u, kWhite = 0xffffffffu;
constexpr uint32_t kHalfWhite = 0x80808080u;   // white at 50 %, premultiplied
constexpr uint32_t kHalfOrange = 0x80804000u;  // (255, 128, 0) at 50 %, premultiplied
constexpr uint32_t kHalfLilac = 0x80404080u;   // (128, 128, 255) at 50 %, premultiplied
constexpr uint32_t kApricot = 0xffff8040u;     // (255, 128, 64)

// A point in the 200 by 100 frame and the 0..255 channels expected there.
struct Probe {
  float x, y;
  int r, g, b;
};
// draw must push each texture it makes into the vector, because frame() destroys them from there
// once the picture has been read.
struct Case {
  const char* what;
  std::function<void(Renderer&, std::vector<SDL_Texture*>&)> draw;
  std::vector<Probe> expect;
};

Px at(float x, float y) { return {x, y}; }

// SDL video starts and stops around each test, so a renderer has to be gone before TearDown. Both
// tests keep theirs in an inner scope for that reason.
class BothRenderers : public testing::Test {
 protected:
  void SetUp() override {
    // The hint has to come before SDL_Init, which picks the video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  // The frame the case draws over mid-grey, on GL (forced, even where it would run on the CPU)
  // or on the CPU.
  Image frame(const Case& c, bool software, std::string& driver) {
    if (!software) setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    Image out;
    {
      Renderer r;
      bool opened = r.open(200, 100, false, true, software);
      // Cleared straight after open, even a failed one, so the forced driver does not leak into
      // the software run or the next test.
      unsetenv("SDL_RENDER_DRIVER");
      if (!opened) return out;
      driver = r.driver();
      r.begin_frame();
      // Every expected colour below builds on this background of 64 per channel.
      r.fill_rect({0, 0, 200, 100}, {64 / 255.f, 64 / 255.f, 64 / 255.f, 1});
      std::vector<SDL_Texture*> made;
      c.draw(r, made);
      // Read back while the frame is open and its textures still exist.
      r.read_frame(out);
      for (SDL_Texture* t : made) r.destroy_texture(t);
      r.end_frame();
    }
    return out;
  }
};

TEST_F(BothRenderers, DrawTheSamePicture) {
  const Case cases[] = {
      {"opaque art scaled up, upright",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(20, 20, kBlue)));
         // The art covers 20 to 60 each way, so the probe at 10,10 must still show the background.
         r.draw_rect(made[0], {20, 20, 40, 40}, {1, 1, 1, 1});
       },
       {{40, 40, 0, 0, 255}, {10, 10, 64, 64, 64}}},
      {"the same opaque art twice at one scale",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(10, 10, kRed)));
         r.draw_rect(made[0], {10, 30, 30, 30}, {1, 1, 1, 1});
         r.draw_rect(made[0], {120, 30, 30, 30}, {1, 1, 1, 1});
       },
       {{25, 45, 255, 0, 0}, {135, 45, 255, 0, 0}, {80, 45, 64, 64, 64}}},
      {"half-transparent art",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(8, 8, kHalfOrange)));
         // Premultiplied blending: 128, 64, 0 plus about half of the background's 64 gives 160,
         // 96, 32.
         r.draw_rect(made[0], {50, 20, 60, 60}, {1, 1, 1, 1});
       },
       {{80, 50, 160, 96, 32}}},
      {"added light, tinted: each channel of the texel times the tint's",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(16, 16, kHalfLilac)));
         Px q[4] = {at(60, 20), at(140, 20), at(140, 80), at(60, 80)};
         // The texel 64, 64, 128 times the tint gives 64, 32, 0. Added to an undimmed background,
         // that makes 128, 96, 64.
         r.draw_quad(made[0], q, 0, 0, 1, 1, {1, 0.5f, 0, 1}, Blend::Additive);
       },
       {{100, 50, 128, 96, 64}}},
      {"tinted and fading, blended",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(16, 16, kApricot)));
         // The tint turns 255, 128, 64 into about 128, 128, 16. At half alpha that is 64, 64, 8,
         // plus 32 of background: 96, 96, 40.
         r.draw_rect(made[0], {60, 20, 80, 60}, {0.5f, 1, 0.25f, 0.5f});
       },
       {{100, 50, 96, 96, 40}}},
      {"faded white art, blended",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(16, 16, kWhite)));
         // A quarter of 255 is 64, and three quarters of the background is 48, together 112.
         r.draw_rect(made[0], {60, 20, 80, 60}, {1, 1, 1, 0.25f});
       },
       {{100, 50, 112, 112, 112}}},
      {"a quad turned by 45 degrees",
       [](Renderer& r, auto& made) {
         made.push_back(r.make_texture(flat(16, 16, kRed)));
         // The last two probes lie inside the diamond's bounding box but outside its edges (24 +
         // 22 is more than 28), so filling the whole box would fail.
         const float c = 100, m = 50, h = 28;  // a diamond: its corners on the axes
         Px q[4] = {at(c, m - h), at(c + h, m), at(c, m + h), at(c - h, m)};
         r.draw_quad(made[0], q, 0, 0, 1, 1, {1, 1, 1, 1});
       },
       {{100, 50, 255, 0, 0}, {100, 30, 255, 0, 0}, {76, 28, 64, 64, 64}, {124, 72, 64, 64, 64}}},
      {"one region of a texture (an atlas part), mirrored",
       [](Renderer& r, auto& made) {
         Image two = flat(20, 10, kBlue);
         for (int y = 0; y < 10; ++y)
           for (int x = 10; x < 20; ++x) two.pixels[size_t(y) * 20 + size_t(x)] = kRed;
         made.push_back(r.make_texture(two));
         // u from 0.5 to 1 selects the red half. The reversed corners must still be drawn, and the
         // probes near both ends would show any blue sampled by mistake.
         Px q[4] = {at(140, 20), at(60, 20), at(60, 80), at(140, 80)};  // right to left
         r.draw_quad(made[0], q, 0.5f, 0, 1, 1, {1, 1, 1, 1});
       },
       {{100, 50, 255, 0, 0}, {68, 50, 255, 0, 0}, {132, 50, 255, 0, 0}}},
      {"a flat fill, half strength",
       [](Renderer& r, auto&) { r.fill_rect({40, 20, 100, 50}, {1, 1, 1, 0.5f}); },
       {{90, 45, 160, 160, 160}}},
  };
  for (const Case& c : cases) {
    std::string drivers[2];
    Image frames[2] = {frame(c, false, drivers[0]), frame(c, true, drivers[1])};
    // Makes sure the second frame really came from the CPU path.
    ASSERT_EQ(drivers[1], "software") << c.what;
    for (int k = 0; k < 2; ++k) {
      // A failed open leaves the image unfilled, so this must stop the test before the pixels are
      // indexed.
      ASSERT_EQ(frames[k].width, 200) << c.what << " on " << (k ? "software" : "GL") << " drew nothing";
      for (const Probe& p : c.expect) {
        uint32_t px = frames[k].pixels[size_t(p.y) * 200 + size_t(p.x)];
        int r = int(px >> 16 & 255), g = int(px >> 8 & 255), b = int(px & 255);
        std::string where = std::string(c.what) + " at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                            " on " + drivers[k];
        // Each renderer is held to the worked-out colour, not to the other's output. The margin of
        // 4 absorbs 8-bit rounding.
        EXPECT_NEAR(r, p.r, 4) << where;
        EXPECT_NEAR(g, p.g, 4) << where;
        EXPECT_NEAR(b, p.b, 4) << where;
      }
    }
  }
}

// Textures let go are freed on either renderer, and a renderer closed with textures still alive
// frees them itself.
TEST_F(BothRenderers, TexturesAreCountedAndFreed) {
  for (bool software : {false, true}) {
    if (!software) setenv("SDL_RENDER_DRIVER", "opengles2", 1);
    Renderer r;
    bool opened = r.open(200, 100, false, true, software);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(opened);
    r.begin_frame();
    const size_t base = r.texture_bytes();  // without GL: the frame being composited
    SDL_Texture* a = r.make_texture(flat(32, 16, kBlue));
    SDL_Texture* b = r.make_texture(flat(8, 8, kHalfWhite));
    EXPECT_EQ(r.texture_count(), 2u) << r.driver();
    // Four bytes a pixel: 512 + 64 pixels add 2304 bytes to the base, and 256 remain once the
    // larger texture goes.
    EXPECT_EQ(r.texture_bytes(), base + (32 * 16 + 8 * 8) * 4) << r.driver();
    r.destroy_texture(a);
    EXPECT_EQ(r.texture_count(), 1u) << r.driver();
    EXPECT_EQ(r.texture_bytes(), base + 8 * 8 * 4) << r.driver();
    (void)b;  // left for close()
    // r leaves scope after this with b still alive, so its own clean-up runs before the next pass
    // opens a renderer and before SDL_Quit.
    r.end_frame();
  }
}

}  // namespace

// A turned part (filtered, laid over, with clear holes) is drawn by the canvas's own loop where
// pixman would take its slow general path: to the bit the picture pixman draws, at every turn,
// scale and clip, from a whole picture and from a region of an atlas.
TEST(SoftCanvasOwnPaths, TurnedPartsDrawWhatPixmanDraws) {
  using ac::present::SoftCanvas;
  using ac::present::SoftTexture;
  // 61 x 47 texels: a premultiplied gradient of every alpha, with clear rows, columns and a
  // clear corner, as a part's picture has round its shape.
  constexpr int kW = 61, kH = 47;
  std::vector<uint32_t> texels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t a = uint32_t((x * 37 + y * 11) % 256);
      if (x % 13 == 0 || y % 9 == 4 || x + y < 12) a = 0;
      const uint32_t r = a * uint32_t(x) / kW, g = a * uint32_t(y) / kH, b = a / 2;
      texels[size_t(y) * kW + size_t(x)] = a << 24 | r << 16 | g << 8 | b;
    }
  SoftTexture tex(texels, kW, kH);
  ASSERT_FALSE(tex.opaque());

  constexpr int kCanvasW = 160, kCanvasH = 120;
  auto draw = [&](bool own, float degrees, float scale, float cx, float cy, float u0, float v0, float u1, float v1) {
    std::vector<uint32_t> px(size_t(kCanvasW) * kCanvasH);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | uint32_t(i * 2654435761u >> 8 & 0xffffff);
    SoftCanvas canvas;
    canvas.set_own_paths(own);
    canvas.begin(px.data(), kCanvasW, kCanvasH, kCanvasW * 4);
    const float c = std::cos(degrees * float(M_PI) / 180), s = std::sin(degrees * float(M_PI) / 180);
    const float hw = (u1 - u0) * kW * scale / 2, hh = (v1 - v0) * kH * scale / 2;
    Px q[4];
    const float corner[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) q[i] = {cx + corner[i][0] * c - corner[i][1] * s, cy + corner[i][0] * s + corner[i][1] * c};
    canvas.quad(tex, q, u0, v0, u1, v1, Color{1, 1, 1, 1}, Blend::Normal);
    for (uint32_t& p : px) p &= 0xffffff;  // the window shows no alpha
    return px;
  };
  struct Turn {
    float degrees, scale, cx, cy, u0, v0, u1, v1;
  };
  for (const Turn& t : {Turn{7, 1, 80, 60, 0, 0, 1, 1}, Turn{33, 0.83f, 81.3f, 59.6f, 0, 0, 1, 1},
                        Turn{85, 1.19f, 40, 70, 0, 0, 1, 1}, Turn{-140, 2.1f, 90, 50, 0, 0, 1, 1},
                        Turn{200, 1.5f, 5, 110, 0, 0, 1, 1},  // partly off the canvas
                        Turn{21, 1.3f, 150, 8, 0, 0, 1, 1},
                        Turn{-12, 1.07f, 70, 64, 13.f / kW, 9.f / kH, 40.f / kW, 31.f / kH}}) {  // an atlas region
    const std::vector<uint32_t> own = draw(true, t.degrees, t.scale, t.cx, t.cy, t.u0, t.v0, t.u1, t.v1);
    const std::vector<uint32_t> pixman = draw(false, t.degrees, t.scale, t.cx, t.cy, t.u0, t.v0, t.u1, t.v1);
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < own.size(); ++i)
      if (own[i] != pixman[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << t.degrees << " degrees at " << t.scale << ": first at (" << first % kCanvasW << ", "
                          << first / kCanvasW << ")";
    // The part was drawn at all: the canvas changed under it.
    const std::vector<uint32_t> none = [&] {
      std::vector<uint32_t> px(size_t(kCanvasW) * kCanvasH);
      for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(i * 2654435761u >> 8 & 0xffffff);
      return px;
    }();
    EXPECT_NE(own, none) << t.degrees;
  }
}

// The tinted copies of a picture are held to a budget of bytes: a picture passing through many
// tints keeps the latest ones within it, and copies drawn this frame are never let go for another.
TEST(SoftCanvasTints, TintedCopiesStayWithinTheirBudget) {
  using ac::present::SoftTexture;
  constexpr int kSide = 256;  // a copy of the whole is 256 KB
  SoftTexture tex(std::vector<uint32_t>(size_t(kSide) * kSide, 0x80402010u), kSide, kSide);
  const size_t own = tex.bytes();
  // A fading effect: a new tint every frame.
  for (uint64_t frame = 1; frame <= 60; ++frame) {
    ASSERT_NE(tex.tinted(0, 0, kSide, kSide, int(frame), 63 - int(frame), 32, frame), nullptr) << frame;
    EXPECT_LE(tex.bytes() - own, SoftTexture::kTintedBytes) << frame;
  }
  // The latest tint is still held: asked for again it is the same copy.
  pixman_image_t* last = tex.tinted(0, 0, kSide, kSide, 60, 3, 32, 61);
  EXPECT_EQ(tex.tinted(0, 0, kSide, kSide, 60, 3, 32, 61), last);
  // In one frame, as many tints as the budget holds and no more: the rest draw untinted copies
  // (null), and none of this frame's copies went.
  std::vector<pixman_image_t*> now;
  const size_t fits = SoftTexture::kTintedBytes / (size_t(kSide) * kSide * 4);
  for (int i = 0; i < int(fits) + 3; ++i) now.push_back(tex.tinted(0, 0, kSide, kSide, 1, 1, i, 100));
  for (size_t i = 0; i < now.size(); ++i) {
    if (i < fits) {
      ASSERT_NE(now[i], nullptr) << i;
      EXPECT_EQ(tex.tinted(0, 0, kSide, kSide, 1, 1, int(i), 100), now[i]) << i;
    } else {
      EXPECT_EQ(now[i], nullptr) << i;
    }
  }
  EXPECT_LE(tex.bytes() - own, SoftTexture::kTintedBytes);
}
