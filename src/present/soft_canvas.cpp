#include "present/soft_canvas.h"

#include <pixman.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

#include "present/renderer.h"

namespace ac::present {

namespace {

pixman_image_t* view_of(uint32_t* pixels, int stride_px, int x0, int y0, int x1, int y1, bool opaque) {
  return pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, x1 - x0, y1 - y0,
                                  pixels + size_t(y0) * size_t(stride_px) + size_t(x0), stride_px * 4);
}

uint16_t to16(float v) { return uint16_t(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f)); }

// A solid colour, premultiplied as pixman wants it.
pixman_image_t* solid(Color c) {
  float a = std::clamp(c.a, 0.f, 1.f);
  pixman_color_t p{to16(c.r * a), to16(c.g * a), to16(c.b * a), to16(a)};
  return pixman_image_create_solid_fill(&p);
}

bool white(Color c) { return c.r >= 0.998f && c.g >= 0.998f && c.b >= 0.998f; }

struct Box {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The x extent of a convex polygon within the rows [y0, y1).
bool span(const Px* p, int n, float y0, float y1, float& lo, float& hi) {
  lo = 1e9f;
  hi = -1e9f;
  for (int i = 0; i < n; ++i) {
    Px a = p[i], b = p[(i + 1) % n];
    if (a.y > b.y) std::swap(a, b);
    if (b.y < y0 || a.y > y1) continue;
    auto x_at = [&](float y) { return b.y == a.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); };
    float ya = std::max(a.y, y0), yb = std::min(b.y, y1);
    for (float x : {x_at(ya), x_at(yb)}) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  return hi >= lo;
}

// Four texels weighted by their distances (7 bits each way) as pixman weighs them: in 8-bit
// steps summing to 65536 per channel, cut to 8 bits. The sum is taken down the columns first,
// then across, which is the same sum: nothing is rounded on the way.
inline uint32_t filtered(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t dx, uint32_t dy) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(tr), int(tl)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(br), int(bl)), zero);
  // Down: top x (128 - dy) + bottom x dy, at most 255 x 128 a lane.
  const __m128i col = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(128 - dy))),
                                    _mm_mullo_epi16(bottom, _mm_set1_epi16(short(dy))));
  // Across: each channel's left and right side by side, times (128 - dx) and dx, summed.
  const __m128i pairs = _mm_unpacklo_epi16(col, _mm_srli_si128(col, 8));
  const __m128i w = _mm_set1_epi32(int((dx << 16) | (128 - dx)));
  const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, w), 14);
  const __m128i px = _mm_packs_epi32(sum, zero);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(px, zero)));
#else
  const uint32_t wtl = (128 - dx) * (128 - dy), wtr = dx * (128 - dy), wbl = (128 - dx) * dy, wbr = dx * dy;
  uint32_t s = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sum = (tl >> shift & 255) * wtl + (tr >> shift & 255) * wtr + (bl >> shift & 255) * wbl +
                         (br >> shift & 255) * wbr;
    s |= (sum >> 14) << shift;
  }
  return s;
#endif
}

// Over, filtered, from premultiplied ARGB texels [0, tw) x [0, th) (`stride` a row) through
// `tr` (window pixel centre to texel space) into the rows [y0, y1) and columns [x0, x1) of `dst`.
// To the bit what pixman draws for it: it takes its general path for a turned picture (each
// texel fetched into a row buffer, which is then blended) with the same fixed-point steps, the
// same 7-bit filter weights and the same rounding of the blend. Done here in one pass that
// leaves a pixel alone where its four texels are all clear, as most of a turned part's
// bounding band is.
void turned_over(const uint32_t* texels, int stride, int tw, int th, const pixman_transform_t& tr, uint32_t* dst,
                 int dst_stride, int x0, int y0, int x1, int y1) {
  const pixman_fixed_t ux = tr.matrix[0][0], uy = tr.matrix[1][0];
  auto texel = [&](int x, int y) -> uint32_t {
    return x >= 0 && y >= 0 && x < tw && y < th ? texels[size_t(y) * size_t(stride) + size_t(x)] : 0u;
  };
  for (int y = y0; y < y1; ++y) {
    pixman_vector_t v{{pixman_int_to_fixed(x0) + pixman_fixed_1 / 2, pixman_int_to_fixed(y) + pixman_fixed_1 / 2,
                       pixman_fixed_1}};
    if (!pixman_transform_point_3d(&tr, &v)) continue;
    pixman_fixed_t fx = v.vector[0] - pixman_fixed_1 / 2, fy = v.vector[1] - pixman_fixed_1 / 2;
    uint32_t* out = dst + size_t(y) * size_t(dst_stride);
    for (int x = x0; x < x1; ++x, fx += ux, fy += uy) {
      const int sx = pixman_fixed_to_int(fx), sy = pixman_fixed_to_int(fy);
      if (sx >= tw || sx < -1 || sy >= th || sy < -1) continue;
      uint32_t tl, tr_, bl, br;
      if (sx >= 0 && sy >= 0 && sx + 1 < tw && sy + 1 < th) {
        const uint32_t* row = texels + size_t(sy) * size_t(stride) + size_t(sx);
        tl = row[0], tr_ = row[1], bl = row[stride], br = row[stride + 1];
      } else {
        tl = texel(sx, sy), tr_ = texel(sx + 1, sy), bl = texel(sx, sy + 1), br = texel(sx + 1, sy + 1);
      }
      if ((tl | tr_ | bl | br) == 0) continue;
      const uint32_t s = filtered(tl, tr_, bl, br, uint32_t(fx >> 9 & 0x7f), uint32_t(fy >> 9 & 0x7f));
      if (s == 0) continue;
      const uint32_t sa = s >> 24;
      if (sa == 255) {
        out[x] = s;
        continue;
      }
      // Over: what is there times (255 - alpha) / 255, rounded, then the texel added, each
      // channel saturating.
      const uint32_t ia = 255 - sa, d = out[x];
      uint32_t rb = (d & 0xff00ff) * ia + 0x800080, ag = (d >> 8 & 0xff00ff) * ia + 0x800080;
      rb = ((rb + (rb >> 8 & 0xff00ff)) >> 8 & 0xff00ff) + (s & 0xff00ff);
      ag = ((ag + (ag >> 8 & 0xff00ff)) >> 8 & 0xff00ff) + (s >> 8 & 0xff00ff);
      rb = (rb | (0x1000100 - (rb >> 8 & 0xff00ff))) & 0xff00ff;
      ag = (ag | (0x1000100 - (ag >> 8 & 0xff00ff))) & 0xff00ff;
      out[x] = rb | ag << 8;
    }
  }
}

}  // namespace

SoftTexture::SoftTexture(std::vector<uint32_t> pixels, int width, int height)
    : pixels_(std::move(pixels)), w_(width), h_(height) {
  opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) == 255; });
  image_ = view_of(pixels_.data(), w_, 0, 0, w_, h_, opaque_);
}

SoftTexture::~SoftTexture() {
  for (View& v : views_) pixman_image_unref(v.image);
  for (Scaled& e : scaled_)
    if (e.image) pixman_image_unref(e.image);
  for (Tinted& e : tinted_) pixman_image_unref(e.image);
  if (image_) pixman_image_unref(image_);
}

pixman_image_t* SoftTexture::region(int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, w_);
  x1 = std::clamp(x1, x0, w_);
  y0 = std::clamp(y0, 0, h_);
  y1 = std::clamp(y1, y0, h_);
  if (x1 <= x0 || y1 <= y0) return nullptr;
  if (x0 == 0 && y0 == 0 && x1 == w_ && y1 == h_) return image_;
  for (const View& v : views_)
    if (v.x0 == x0 && v.y0 == y0 && v.x1 == x1 && v.y1 == y1) return v.image;
  views_.push_back({x0, y0, x1, y1, view_of(pixels_.data(), w_, x0, y0, x1, y1, opaque_)});
  return views_.back().image;
}

pixman_image_t* SoftTexture::scaled(int x0, int y0, int x1, int y1, int w, int h, uint64_t frame) {
  constexpr size_t kKept = 3;
  for (Scaled& e : scaled_)
    if (e.x0 == x0 && e.y0 == y0 && e.x1 == x1 && e.y1 == y1 && e.w == w && e.h == h) {
      e.used = frame;
      if (e.image) return e.image;
      if (e.asked + 1 < frame) {  // not asked for on the frame before: maybe still zooming
        e.asked = frame;
        return nullptr;
      }
      // Asked for two frames running: the zoom holds. Filtered once from here on.
      e.pixels.assign(size_t(w) * size_t(h), 0);
      e.image = view_of(e.pixels.data(), w, 0, 0, w, h, opaque_);
      pixman_image_t* from = region(x0, y0, x1, y1);
      if (!from) return nullptr;
      pixman_transform_t tr;
      pixman_transform_init_scale(&tr, pixman_double_to_fixed(double(x1 - x0) / w),
                                  pixman_double_to_fixed(double(y1 - y0) / h));
      pixman_image_set_transform(from, &tr);
      pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
      pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, e.image, 0, 0, 0, 0, 0, 0, w, h);
      return e.image;
    }
  if (w <= 0 || h <= 0) return nullptr;
  // A size not seen before is only noted (a zooming camera asks for a new one every frame, and
  // each would be filtered for nothing); sizes not drawn on this frame or the last go.
  std::erase_if(scaled_, [&](const Scaled& e) {
    if (e.used + 1 >= frame) return false;
    if (e.image) pixman_image_unref(e.image);
    return true;
  });
  if (scaled_.size() >= kKept) return nullptr;
  scaled_.push_back({x0, y0, x1, y1, w, h, {}, nullptr, frame, frame});
  return nullptr;
}

pixman_image_t* SoftTexture::tinted(int x0, int y0, int x1, int y1, int r, int g, int b, uint64_t frame) {
  constexpr uint64_t kUnusedFrames = 30;
  for (Tinted& e : tinted_)
    if (e.r == r && e.g == g && e.b == b && e.x0 == x0 && e.y0 == y0 && e.x1 == x1 && e.y1 == y1) {
      e.used = frame;
      return e.image;
    }
  auto drop = [](const Tinted& e) {
    pixman_image_unref(e.image);
    return true;
  };
  std::erase_if(tinted_, [&](const Tinted& e) { return e.used + kUnusedFrames < frame && drop(e); });
  if (x1 <= x0 || y1 <= y0) return nullptr;
  // The copies are held to kTintedBytes: a screen of many effects fading through their tints
  // (the gallery's effects) would otherwise hold one copy of each picture per tint it passed.
  // Those drawn longest ago go first, never one drawn this frame; when all are, this quad is
  // drawn tinted as it is, in two composites.
  const size_t need = size_t(x1 - x0) * size_t(y1 - y0) * 4;
  if (need > kTintedBytes) return nullptr;
  size_t held = 0;
  for (const Tinted& e : tinted_) held += e.pixels.size() * 4;
  while (held + need > kTintedBytes) {
    auto oldest = std::min_element(tinted_.begin(), tinted_.end(),
                                   [](const Tinted& a, const Tinted& b) { return a.used < b.used; });
    if (oldest == tinted_.end() || oldest->used >= frame) return nullptr;
    held -= oldest->pixels.size() * 4;
    drop(*oldest);
    tinted_.erase(oldest);
  }
  Tinted e{x0, y0, x1, y1, r, g, b, std::vector<uint32_t>(size_t(x1 - x0) * size_t(y1 - y0)), nullptr, frame};
  // Premultiplied: the colour channels scale, the coverage stays.
  const uint32_t kr = uint32_t(r) * 255 / 63, kg = uint32_t(g) * 255 / 63, kb = uint32_t(b) * 255 / 63;
  auto mul = [](uint32_t c, uint32_t k) { return (c * k + 127) / 255; };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t p = pixels_[size_t(y) * size_t(w_) + size_t(x)];
      e.pixels[size_t(y - y0) * size_t(x1 - x0) + size_t(x - x0)] =
          (p & 0xff000000u) | (mul(p >> 16 & 255, kr) << 16) | (mul(p >> 8 & 255, kg) << 8) | mul(p & 255, kb);
    }
  e.image = view_of(e.pixels.data(), x1 - x0, 0, 0, x1 - x0, y1 - y0, opaque_);
  tinted_.push_back(std::move(e));
  return tinted_.back().image;
}

size_t SoftTexture::bytes() const {
  size_t n = pixels_.size() * 4;
  for (const Scaled& e : scaled_) n += e.pixels.size() * 4;
  for (const Tinted& e : tinted_) n += e.pixels.size() * 4;
  return n;
}

SoftCanvas::~SoftCanvas() {
  if (dst_) pixman_image_unref(dst_);
}

void SoftCanvas::begin(uint32_t* pixels, int w, int h, int pitch) {
  if (dst_) pixman_image_unref(dst_);
  dst_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, pixels, pitch);
  pixels_ = pixels;
  stride_px_ = pitch / 4;
  w_ = w;
  h_ = h;
  ++frame_;
  set_clip(0, 0, w, h);
}

void SoftCanvas::set_clip(int x, int y, int w, int h) {
  clip_x0_ = std::clamp(x, 0, w_);
  clip_y0_ = std::clamp(y, 0, h_);
  clip_x1_ = std::clamp(x + w, clip_x0_, w_);
  clip_y1_ = std::clamp(y + h, clip_y0_, h_);
}

void SoftCanvas::clear(int x, int y, int w, int h, Color c) {
  if (!dst_) return;
  int x0 = std::clamp(x, 0, w_), y0 = std::clamp(y, 0, h_);
  int x1 = std::clamp(x + w, x0, w_), y1 = std::clamp(y + h, y0, h_);
  if (x1 <= x0 || y1 <= y0) return;
  pixman_color_t p{to16(c.r), to16(c.g), to16(c.b), 0xffff};
  pixman_box32_t box{x0, y0, x1, y1};
  pixman_image_fill_boxes(PIXMAN_OP_SRC, dst_, &p, 1, &box);
  ++composites_;
}

void SoftCanvas::fill(float x, float y, float w, float h, Color c) {
  if (!dst_ || c.a <= 0) return;
  int x0 = std::max(clip_x0_, int(std::lround(x))), y0 = std::max(clip_y0_, int(std::lround(y)));
  int x1 = std::min(clip_x1_, int(std::lround(x + w))), y1 = std::min(clip_y1_, int(std::lround(y + h)));
  if (x1 <= x0 || y1 <= y0) return;
  float a = std::clamp(c.a, 0.f, 1.f);
  pixman_color_t p{to16(c.r * a), to16(c.g * a), to16(c.b * a), to16(a)};
  pixman_box32_t box{x0, y0, x1, y1};
  pixman_image_fill_boxes(a >= 1 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, dst_, &p, 1, &box);
  ++composites_;
}

void SoftCanvas::quad(SoftTexture& t, const Px c[4], float u0, float v0, float u1, float v1, Color col,
                      Blend blend) {
  if (!dst_ || col.a <= 0.002f) return;
  // Texture pixels covered, and the map from window pixels to them.
  const float W = float(t.width()), H = float(t.height());
  const float su0 = u0 * W, su1 = u1 * W, sv0 = v0 * H, sv1 = v1 * H;
  const int rx0 = int(std::floor(std::min(su0, su1) + 1e-3f)), rx1 = int(std::ceil(std::max(su0, su1) - 1e-3f));
  const int ry0 = int(std::floor(std::min(sv0, sv1) + 1e-3f)), ry1 = int(std::ceil(std::max(sv0, sv1) - 1e-3f));
  pixman_image_t* src = t.region(rx0, ry0, rx1, ry1);
  if (!src) return;
  const float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y;  // along u
  const float bx = c[3].x - c[0].x, by = c[3].y - c[0].y;  // along v
  const float det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-6f) return;
  const float du = su1 - su0, dv = sv1 - sv0;
  const double m00 = du * by / det, m01 = -du * bx / det, m10 = -dv * ay / det, m11 = dv * ax / det;
  const double m02 = (su0 - rx0) - (m00 * c[0].x + m01 * c[0].y);
  const double m12 = (sv0 - ry0) - (m10 * c[0].x + m11 * c[0].y);

  const bool axis = std::fabs(ay) < 1e-3f && std::fabs(bx) < 1e-3f;
  float lo_x = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), hi_x = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float lo_y = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), hi_y = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  // A rectangle covers the pixels whose centres it holds, so rectangles laid edge to edge
  // tile without a gap or an overlap; a turned quad covers every pixel it touches.
  Box box = axis ? Box{int(std::lround(lo_x)), int(std::lround(lo_y)), int(std::lround(hi_x)), int(std::lround(hi_y))}
                 : Box{int(std::floor(lo_x)), int(std::floor(lo_y)), int(std::ceil(hi_x)), int(std::ceil(hi_y))};
  box = {std::max(box.x0, clip_x0_), std::max(box.y0, clip_y0_), std::min(box.x1, clip_x1_),
         std::min(box.y1, clip_y1_)};
  if (box.empty()) return;

  // A tinted quad takes a tinted copy of its region (the tint to a 64th, which nobody sees), and
  // is then drawn as an untinted one.
  const bool tinted_quad = !white(col);
  if (tinted_quad) {
    auto level = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 63.f)); };
    if (pixman_image_t* tinted = t.tinted(rx0, ry0, rx1, ry1, level(col.r), level(col.g), level(col.b), frame_)) {
      src = tinted;
      col.r = col.g = col.b = 1;
    }
  }
  // A picture at its own size is a copy; anything scaled or turned is filtered. Effects (added
  // light, tinted or fading shapes) sample their nearest texel when scaled or turned, as SDL's
  // software rasteriser always did: they are soft, and it costs a third of filtering.
  const bool unit = axis && std::fabs(m00 - 1) < 1e-3 && std::fabs(m11 - 1) < 1e-3;
  const bool effect = blend == Blend::Additive || tinted_quad || col.a < 0.998f;
  pixman_transform_t tr;
  pixman_transform_init_identity(&tr);
  tr.matrix[0][0] = pixman_double_to_fixed(m00);
  tr.matrix[0][1] = pixman_double_to_fixed(m01);
  tr.matrix[0][2] = pixman_double_to_fixed(m02);
  tr.matrix[1][0] = pixman_double_to_fixed(m10);
  tr.matrix[1][1] = pixman_double_to_fixed(m11);
  tr.matrix[1][2] = pixman_double_to_fixed(m12);
  if (unit) {
    pixman_image_set_transform(src, nullptr);
  } else {
    pixman_image_set_transform(src, &tr);
    pixman_image_set_filter(src, effect ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  // Opaque art drawn upright is clamped at its edges (no dark fringe where background slots
  // meet); everything else fades to nothing outside its picture.
  pixman_image_set_repeat(src, t.opaque() && axis ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
  // With no transform the source is addressed by offset: texel = window pixel + (dx, dy).

  const float a = std::clamp(col.a, 0.f, 1.f);
  pixman_image_t* fade = a < 0.998f ? solid({a, a, a, a}) : nullptr;
  pixman_image_t* tint = white(col) ? nullptr : solid(col);

  // Upright opaque art at a scale: filtered once to its size on screen (on whole pixels), then
  // copied.
  int dx = unit ? int(std::lround(m02)) : 0, dy = unit ? int(std::lround(m12)) : 0;
  const bool whole_region = std::fabs(std::min(su0, su1) - rx0) < 1e-3f && std::fabs(std::max(su0, su1) - rx1) < 1e-3f &&
                            std::fabs(std::min(sv0, sv1) - ry0) < 1e-3f && std::fabs(std::max(sv0, sv1) - ry1) < 1e-3f;
  if (axis && !unit && t.opaque() && !fade && !tinted_quad && blend == Blend::Normal && m00 > 0 && m11 > 0 &&
      whole_region) {
    const int qx = int(std::lround(lo_x)), qy = int(std::lround(lo_y));
    const int qw = int(std::lround(hi_x)) - qx, qh = int(std::lround(hi_y)) - qy;
    if (pixman_image_t* sc = qw * qh <= 4096 * 4096 ? t.scaled(rx0, ry0, rx1, ry1, qw, qh, frame_) : nullptr) {
      src = sc;
      dx = -qx;
      dy = -qy;
      pixman_image_set_transform(src, nullptr);
      pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    }
  }

  // A turned picture with holes in it (a character's part), filtered and laid over: pixman has
  // no fast path for that, so it is drawn here (see turned_over).
  const bool turned =
      own_paths_ && !axis && !effect && !fade && !tint && blend == Blend::Normal && !t.opaque() && pixels_;
  const int tx0 = std::clamp(rx0, 0, t.width()), ty0 = std::clamp(ry0, 0, t.height());
  const int tw = std::clamp(rx1, tx0, t.width()) - tx0, th = std::clamp(ry1, ty0, t.height()) - ty0;

  auto composite = [&](const Box& b) {
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    const int sx = b.x0 + dx, sy = b.y0 + dy;
    if (turned) {
      turned_over(t.texels() + size_t(ty0) * size_t(t.width()) + size_t(tx0), t.width(), tw, th, tr, pixels_,
                  stride_px_, b.x0, b.y0, b.x1, b.y1);
    } else if (blend == Blend::Additive) {
      if (tint) {  // dst += colour x texel, channel by channel
        pixman_image_set_component_alpha(src, true);
        pixman_image_composite32(PIXMAN_OP_ADD, tint, src, dst_, 0, 0, sx, sy, b.x0, b.y0, w, h);
        pixman_image_set_component_alpha(src, false);
      } else {
        pixman_image_composite32(PIXMAN_OP_ADD, src, fade, dst_, sx, sy, 0, 0, b.x0, b.y0, w, h);
      }
    } else if (tint) {
      // Over, with the texel's colour multiplied by the tint: first the part of what is there
      // that shows through, then the tinted light added on top.
      pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, fade, dst_, sx, sy, 0, 0, b.x0, b.y0, w, h);
      pixman_image_set_component_alpha(src, true);
      pixman_image_composite32(PIXMAN_OP_ADD, tint, src, dst_, 0, 0, sx, sy, b.x0, b.y0, w, h);
      pixman_image_set_component_alpha(src, false);
    } else {
      const bool copy = t.opaque() && axis && !fade;
      pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, fade, dst_, sx, sy, 0, 0, b.x0, b.y0, w,
                               h);
    }
    ++composites_;
  };

  // A large turned quad goes in bands of rows, each as wide as the quad is there: its bounding
  // box can hold twice its area.
  constexpr int kBand = 16;
  if (axis || box.y1 - box.y0 <= 2 * kBand || box.x1 - box.x0 <= 2 * kBand) {
    composite(box);
  } else {
    for (int y = box.y0; y < box.y1; y += kBand) {
      float lo = 0, hi = 0;
      int y1 = std::min(box.y1, y + kBand);
      if (!span(c, 4, float(y), float(y1), lo, hi)) continue;
      Box band{std::max(box.x0, int(std::floor(lo)) - 1), y, std::min(box.x1, int(std::ceil(hi)) + 1), y1};
      if (!band.empty()) composite(band);
    }
  }
  if (fade) pixman_image_unref(fade);
  if (tint) pixman_image_unref(tint);
}

}  // namespace ac::present
