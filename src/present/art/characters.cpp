// The character rig, the per-part pictures of a look, and the sheets that show them.
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <cmath>
#include <map>

#include "present/art/art.h"
#include "present/art/canvas.h"
#include "present/art/look.h"
#include "present/art/parts.h"

namespace ac::present::art {

namespace {

// Rest pose, character units: ground at y = 0, top of the head near 1, facing +x. Arms hang
// straight down, legs stand straight; the animations turn them from there. Listed back to front.
const std::vector<RigPart>& rig_table() {
  // Built once on the first call and shared from then on, so pointers and references into the
  // table stay valid and an index always means the same part. A child may stand before its parent,
  // as leg_lower_back does, because the list follows drawing depth and not the hierarchy.
  static const std::vector<RigPart> table = [] {
    std::vector<RigPart> t = {
        {"cape", "torso", -0.035f, 0.780f},
        {"tail", "hips", -0.050f, 0.470f},
        {"arm_upper_back", "torso", -0.050f, 0.760f},
        {"arm_lower_back", "arm_upper_back", -0.050f, 0.610f},
        {"hand_back", "arm_lower_back", -0.050f, 0.480f},
        // The thigh covers the top of the shin, so a bent knee reads as one leg.
        {"leg_lower_back", "leg_upper_back", -0.030f, 0.265f},
        {"foot_back", "leg_lower_back", -0.030f, 0.050f},
        {"leg_upper_back", "hips", -0.030f, 0.490f},
        {"leg_lower_front", "leg_upper_front", 0.028f, 0.265f},
        {"foot_front", "leg_lower_front", 0.028f, 0.050f},
        {"leg_upper_front", "hips", 0.028f, 0.490f},
        {"hips", "", 0.000f, 0.500f},
        {"torso", "hips", 0.000f, 0.530f},
        {"belt", "hips", 0.000f, 0.515f},
        {"head", "torso", 0.012f, 0.815f},
        {"hair", "head", 0.012f, 0.815f},
        {"arm_upper_front", "torso", 0.048f, 0.755f},
        {"arm_lower_front", "arm_upper_front", 0.048f, 0.605f},
        {"hand_front", "arm_lower_front", 0.048f, 0.475f},
    };
    // Order repeats the table index, so moving a row changes both what covers what and the index
    // that rig_index returns.
    for (size_t i = 0; i < t.size(); ++i) t[i].order = int(i);
    return t;
  }();
  return table;
}

// Accepts one to four plain digits, so the result lies in 0..9999 and cannot overflow an int.
// Signs, spaces and empty text are refused.
bool parse_int(std::string_view s, int& out) {
  if (s.empty() || s.size() > 4) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc();
}

// "hero/<n>/<level>" or "boss/<k>"; nullopt for anything else.
std::optional<Look> look_of(const std::string& name) {
  std::string_view v(name);
  if (v.rfind("hero/", 0) == 0) {
    v.remove_prefix(5);
    size_t slash = v.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // "hero/3/12" gives n = 3 and level = 12. A further slash, as in "hero/3/1/2", lands in the
    // level text and fails the digit check.
    int n = 0, level = 0;
    if (!parse_int(v.substr(0, slash), n) || !parse_int(v.substr(slash + 1), level)) return std::nullopt;
    return hero_look(n, level);
  }
  // The whole name goes on, prefix included, and boss_look decides whether it exists.
  if (v.rfind("boss/", 0) == 0) return boss_look(name);
  return std::nullopt;
}

// The stand-in for unknown names: a plain fighter in loud magenta, plainly not a real look.
Look stand_in_look() {
  Look l;
  l.top = hex(0xff00ff);
  l.pants = hex(0x400040);
  l.hair = hex(0xffff00);
  l.belt = hex(0xffff00);
  l.trim = hex(0xffff00);
  l.hair_style = HairStyle::Crew;
  return l;
}

// Trims fully transparent borders (keeping a pixel), moving the pivot along.
void crop(PartSprite& s) {
  // This is a reference into the sprite, so the cropped copy must be finished before s.image is
  // replaced at the end.
  const Image& img = s.image;
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y) {
    const uint32_t* row = img.pixels.data() + size_t(y) * size_t(img.width);
    int first = 0;
    while (first < img.width && !(row[first] >> 24)) ++first;
    // Skipping empty rows here also guarantees that the backward scan below meets a visible pixel
    // before it runs off the row.
    if (first == img.width) continue;
    int last = img.width - 1;
    while (!(row[last] >> 24)) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  // No visible pixel was found. The image becomes empty, which draw_character takes as the sign to
  // drop the part.
  if (x1 < 0) {
    s.image = Image{};
    return;
  }
  // Widens the bounds by one pixel, clamped to the image. With visible columns 10 to 20 in a 64
  // pixel wide image, columns 9 to 21 are kept, the width is 13 and pivot_x drops by 9.
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(img.width - 1, x1 + 1);
  y1 = std::min(img.height - 1, y1 + 1);
  Image out;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    std::copy_n(img.pixels.begin() + ptrdiff_t(size_t(y + y0) * size_t(img.width) + size_t(x0)), out.width,
                out.pixels.begin() + ptrdiff_t(size_t(y) * size_t(out.width)));
  s.pivot_x -= float(x0);
  s.pivot_y -= float(y0);
  s.image = std::move(out);
}

// A soft halo in the aura colour behind the opaque shape: the picture grows by `radius` pixels
// on every side and the pivot moves with it.
void add_glow(PartSprite& s, Rgb colour, int radius, double strength) {
  if (radius < 1 || strength <= 0 || s.image.empty()) return;
  // Stays a view of the old picture until the final move, so s.image must not be touched before
  // the new pixels are complete.
  const Image& src = s.image;
  int w = src.width + 2 * radius, h = src.height + 2 * radius;
  std::vector<float> a(size_t(w) * size_t(h), 0.f), tmp(a.size());
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      a[size_t(y + radius) * size_t(w) + size_t(x + radius)] =
          float(src.pixels[size_t(y) * size_t(src.width) + size_t(x)] >> 24) / 255.f;
  // Two box passes each way approximate a gaussian.
  int r = std::max(1, radius / 2);
  // Each pass spreads alpha by r pixels, so two passes reach 2 * r. A radius of 6 gives r = 3, a
  // window of 7 samples and a reach of 6, which just fills the added border.
  const float norm = 1.f / float(2 * r + 1);
  // One running-sum box blur along `len` samples `stride` apart.
  auto box = [&](const float* in, float* out, int len, size_t stride) {
    // The sum covers samples i - r to i + r. Those beyond the ends count as zero while norm stays
    // fixed, so the glow fades towards the border.
    float sum = 0;
    for (int i = 0; i <= r && i < len; ++i) sum += in[size_t(i) * stride];
    for (int i = 0; i < len; ++i) {
      out[size_t(i) * stride] = sum * norm;
      // Slides the window to i + 1. The sample that leaves is read from the input again, so in and
      // out must be different buffers.
      int add = i + r + 1, sub = i - r;
      if (add < len) sum += in[size_t(add) * stride];
      if (sub >= 0) sum -= in[size_t(sub) * stride];
    }
  };
  // Rows go from a to tmp and columns from tmp back to a, so the result is in a after each round.
  for (int k = 0; k < 2; ++k) {
    for (int y = 0; y < h; ++y) box(a.data() + size_t(y) * size_t(w), tmp.data() + size_t(y) * size_t(w), w, 1);
    for (int x = 0; x < w; ++x) box(tmp.data() + size_t(x), a.data() + size_t(x), h, size_t(w));
  }
  Image out;
  out.width = w;
  out.height = h;
  out.pixels.assign(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = size_t(y) * size_t(w) + size_t(x);
      // The gain makes up for what the blur thins out, and the cap keeps the halo at 0.85 opacity
      // or less.
      float g = std::min(1.f, a[i] * float(strength) * 1.6f);
      float ga = g * 0.85f;
      uint32_t fg = 0;
      int sx = x - radius, sy = y - radius;
      if (sx >= 0 && sy >= 0 && sx < src.width && sy < src.height)
        fg = src.pixels[size_t(sy) * size_t(src.width) + size_t(sx)];
      float fa = float(fg >> 24) / 255.f;
      float k = (1 - fa) * ga;  // glow shows where the part is not opaque
      // Pixels hold colour already multiplied by alpha, so the glow's share is simply added. With
      // fa = 0.5 and g = 1, k is 0.425 and the output alpha becomes 235.
      auto ch = [&](int shift, double c) {
        float v = float((fg >> shift) & 255) + float(c) * 255.f * k;
        return uint32_t(std::clamp(v, 0.f, 255.f));
      };
      uint32_t oa = uint32_t(std::clamp((fa + k) * 255.f, 0.f, 255.f));
      // A premultiplied channel may not exceed its alpha, and separate rounding could push it
      // past, hence the cap.
      uint32_t rr = std::min(ch(16, colour.r), oa), gg = std::min(ch(8, colour.g), oa),
               bb = std::min(ch(0, colour.b), oa);
      out.pixels[i] = (oa << 24) | (rr << 16) | (gg << 8) | bb;
    }
  s.image = std::move(out);
  s.pivot_x += float(radius);
  s.pivot_y += float(radius);
}

// Paints one rig part into its own picture, in character units with y up, and records where its
// joint falls in pixels. The caller must check `shown`, which carries paint_part's answer.
PartSprite paint_one(const RigPart& rp, const Look& look, int ppu, bool& shown) {
  PartSprite s;
  s.part = rp.name;
  parts::Box b = parts::part_box(rp.name, look);
  int w = std::max(1, int(std::ceil((b.x1 - b.x0) * ppu)));
  int h = std::max(1, int(std::ceil((b.y1 - b.y0) * ppu)));
  shown = true;
  s.image = paint(w, h, [&](cairo_t* cr) {
    // Maps (x, y) to ((x - x0) * ppu, (y1 - y) * ppu). With ppu = 100, x0 = -0.25 and y1 = 1, the
    // point (0, 0.5) lands on pixel (25, 50).
    cairo_translate(cr, -b.x0 * ppu, b.y1 * ppu);
    cairo_scale(cr, ppu, -ppu);
    shown = parts::paint_part(cr, rp.name, look);
  });
  // The pivot uses the same mapping as the drawing above; if one changes, the other must follow or
  // parts will turn about the wrong point.
  s.pivot_x = float((rp.joint_x - b.x0) * ppu);
  s.pivot_y = float((b.y1 - rp.joint_y) * ppu);
  if (shown) crop(s);
  return s;
}

// The guard the menus show: fists up, feet apart.
const Pose& stance() {
  // Angles are in degrees relative to the parent, and positive ones swing a hanging limb forward.
  // The front forearm adds up to 35 + 85 = 120 from straight down, so it points 30 degrees above
  // level.
  static const Pose p = [] {
    Pose q;
    q["arm_upper_front"].rot = 35;
    q["arm_lower_front"].rot = 85;
    q["arm_upper_back"].rot = 25;
    q["arm_lower_back"].rot = 95;
    q["leg_upper_front"].rot = 12;
    q["leg_lower_front"].rot = -8;
    q["leg_upper_back"].rot = -12;
    q["leg_lower_back"].rot = -4;
    return q;
  }();
  return p;
}

// Wraps the pixels without copying them: the image must outlive the surface and keep its buffer.
// The const_cast holds only while the surface serves as a source and is not drawn on. The caller
// destroys it.
cairo_surface_t* surface_of(const Image& img) {
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.pixels.data())), CAIRO_FORMAT_ARGB32, img.width,
      img.height, img.width * 4);
}

}  // namespace

const std::vector<RigPart>& rig() { return rig_table(); }

// Returns null for an unknown name; otherwise the pointer stays valid, since the table is static.
const RigPart* rig_part(const std::string& name) {
  const int i = rig_index(name);
  return i < 0 ? nullptr : &rig_table()[static_cast<size_t>(i)];
}

int rig_index(const std::string& name) {
  const auto& table = rig_table();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns one transform per rig part, indexed like the table. Each takes coordinates measured from
// the part's own joint into character space, so turning a parent carries its children along.
std::vector<PartFrame> pose_frames(const ac::Pose& pose) {
  const auto& table = rig_table();
  // Parents by index, found once: the table never changes.
  static const std::vector<int> parent_of = [] {
    // A part that names itself or an unknown parent gets -1 and is solved as a root.
    std::vector<int> out;
    for (const RigPart& p : rig_table()) out.push_back(p.parent == p.name ? -1 : rig_index(p.parent));
    return out;
  }();
  std::vector<PartFrame> frames(table.size());
  std::vector<char> done(table.size(), 0);
  // Solves the parent first, whatever the table order, and remembers finished parts. The returned
  // reference is good because frames is never resized here.
  auto solve = [&](auto& self, size_t i, int depth) -> const PartFrame& {
    if (done[i]) return frames[i];
    const RigPart& j = table[i];
    PartFrame parent;
    float px = 0, py = 0;
    // The depth limit ends the recursion should the table ever contain a cycle of parents.
    if (const int pi = parent_of[i]; pi >= 0 && depth < 32) {
      parent = self(self, static_cast<size_t>(pi), depth + 1);
      px = table[static_cast<size_t>(pi)].joint_x;
      py = table[static_cast<size_t>(pi)].joint_y;
    }
    ac::PartPose pp;
    if (auto it = pose.find(j.name); it != pose.end()) pp = it->second;
    // local = translate(joint offset + pose offset) * rotate(rot) * scale(sx, sy)
    const float r = pp.rot * static_cast<float>(M_PI) / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    // The offset is taken from the parent's joint. For arm_lower_front it is (0, -0.15); with the
    // upper arm turned by 90 degrees that becomes (0.15, 0), putting the elbow level with the
    // shoulder and in front of it.
    const PartFrame local{cs * pp.sx, sn * pp.sx, -sn * pp.sy, cs * pp.sy, j.joint_x - px + pp.x, j.joint_y - py + pp.y};
    // frame = parent * local
    PartFrame& f = frames[i];
    f = {parent.a * local.a + parent.c * local.b,   parent.b * local.a + parent.d * local.b,
         parent.a * local.c + parent.c * local.d,   parent.b * local.c + parent.d * local.d,
         parent.a * local.tx + parent.c * local.ty + parent.tx, parent.b * local.tx + parent.d * local.ty + parent.ty};
    done[i] = 1;
    return f;
  };
  for (size_t i = 0; i < table.size(); ++i) solve(solve, i, 0);
  return frames;
}

CharacterArt draw_character(const std::string& look_name, int pixels_per_unit, bool greyed) {
  CharacterArt art;
  int ppu = std::clamp(pixels_per_unit, 4, 1024);  // a part stays a few megabytes at most
  art.pixels_per_unit = ppu;
  std::optional<Look> found = look_of(look_name);
  if (!found) {
    log_unknown_once("character look", look_name);
    art.fallback = true;
  }
  Look look = found ? *found : stand_in_look();
  art.aura = ac::Color{float(look.aura.r), float(look.aura.g), float(look.aura.b), 1.f};

  for (const RigPart& rp : rig_table()) {
    bool shown = false;
    PartSprite s = paint_one(rp, look, ppu, shown);
    // Parts that are not shown or came out blank are left out, so art.parts can be shorter than
    // the rig and must be matched by name, not by index.
    if (!shown || s.image.empty()) continue;
    // A part carrying the aura flame is glow already; blurring it again would only cost time.
    bool flame = rp.name == "cape" && look.aura_flame > 0;
    if (look.aura_strength > 0 && !flame) {
      // The hair burns brightest; the body keeps a thinner rim of the aura.
      bool hair = rp.name == "hair";
      double k = hair ? look.aura_strength : look.aura_strength * 0.55;
      // At ppu = 200 and strength 1 the hair gets 7 pixels and the body 3. At small sizes this can
      // round to 0, and add_glow then does nothing.
      int radius = int(std::lround(ppu * (hair ? 0.035 : 0.016) * (0.6 + 0.4 * look.aura_strength)));
      add_glow(s, look.aura, radius, k);
    }
    // Comes after the glow so that the halo turns grey too; art.aura keeps its colour.
    if (greyed) grey_out(s.image);
    art.parts.push_back(std::move(s));
  }
  return art;
}

Image compose_pose(const CharacterArt& art, const Pose& pose, int width, int height) {
  return paint(width, height, [&](cairo_t* cr) {
    if (art.pixels_per_unit <= 0) return;
    // The figure with its hair stands in the picture with a little room around it.
    double unit = std::min(height / 1.36, width / 0.95);
    cairo_translate(cr, width / 2.0, height - unit * 0.05);
    cairo_scale(cr, unit, -unit);

    const std::vector<PartFrame> frames = pose_frames(pose);

    // Paints in stored order, which draw_character took from the rig, so later parts cover earlier
    // ones.
    for (const PartSprite& p : art.parts) {
      if (p.image.empty()) continue;
      const int at = rig_index(p.part);
      if (at < 0) continue;
      const PartFrame& f = frames[static_cast<size_t>(at)];
      cairo_save(cr);
      cairo_matrix_t m{f.a, f.b, f.c, f.d, f.tx, f.ty};
      cairo_transform(cr, &m);
      // Goes from units to sprite pixels. The second y flip cancels the figure's own, as image
      // rows run downwards.
      cairo_scale(cr, 1.0 / art.pixels_per_unit, -1.0 / art.pixels_per_unit);
      // Puts the pivot pixel on the frame's origin, which is the joint the part turns about.
      cairo_translate(cr, -p.pivot_x, -p.pivot_y);
      cairo_surface_t* s = surface_of(p.image);
      cairo_set_source_surface(cr, s, 0, 0);
      // The filter belongs to the pattern created by the call above, so it has to be set again for
      // each part.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      // Drops only this reference; the context holds its own while the surface is its source.
      cairo_surface_destroy(s);
      cairo_restore(cr);
    }
  });
}

Image compose_rest_pose(const CharacterArt& art, int width, int height) { return compose_pose(art, Pose{}, width, height); }

Image contact_sheet(const std::vector<std::string>& looks, int cell) {
  cell = std::max(32, cell);
  int n = int(looks.size());
  int cols = std::clamp(n, 1, 8);
  // Rounds up: 10 looks give 8 columns and 2 rows. An empty list still yields one blank cell.
  int rows = std::max(1, (n + cols - 1) / cols);
  int label = std::max(12, cell / 12);
  int ch = cell + label;
  // Holds the finished figures through the painting below, because surface_of only borrows their
  // pixels.
  std::vector<Image> figures;
  figures.reserve(size_t(n));
  for (const std::string& l : looks) {
    // Uses the same 1.36 as compose_pose, so sprites are drawn at close to their final size: a
    // cell of 200 gives 147 pixels per unit.
    CharacterArt a = draw_character(l, int(cell / 1.36));
    figures.push_back(compose_pose(a, stance(), cell, cell));
  }
  return paint(cols * cell, rows * ch, [&](cairo_t* cr) {
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, rows * ch);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.22, 0.26, 0.36);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.10, 0.11, 0.16);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, label * 0.8);
    for (int i = 0; i < n; ++i) {
      int x = (i % cols) * cell, y = (i / cols) * ch;
      cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
      cairo_rectangle(cr, x + 1, y + 1, cell - 2, ch - 2);
      cairo_fill(cr);
      cairo_surface_t* s = surface_of(figures[size_t(i)]);
      cairo_set_source_surface(cr, s, x, y);
      cairo_paint(cr);
      cairo_surface_destroy(s);
      cairo_set_source_rgb(cr, 0.95, 0.95, 1);
      // Text is placed by its baseline, which sits 0.8 of the way down the label strip under the
      // figure.
      cairo_move_to(cr, x + 4, y + cell + label * 0.8);
      cairo_show_text(cr, looks[size_t(i)].c_str());
    }
  });
}

}  // namespace ac::present::art
