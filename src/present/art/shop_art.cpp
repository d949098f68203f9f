// The shop's pictures. The wheel is drawn from the spin's own sectors (economy::shop_table()):
// sector k spans the 45 degrees clockwise from 45 k degrees past the top, where the pointer
// stands, so that a wheel turned by z degrees (anticlockwise positive, as the view axis turns)
// shows under the pointer the sector that pays at z.
#include "present/art/shop_art.h"

#include <algorithm>
#include <cmath>

#include "economy/shop_rules.h"
#include "platform/locale.h"
#include "present/art/sprite_painters.h"

namespace ac::present::art {

namespace {

const Rgb kInk = hex(0x141020);
const Rgb kGoldLight = hex(0xffe27a), kGoldDark = hex(0xa8620c);

// Eight colours far apart from each other, alternating warm and cool around the wheel.
constexpr unsigned kSectorColours[economy::kSpinSectors] = {0xe83a4a, 0x2a8ae8, 0xf0b020, 0x32b45a,
                                                            0xa04ae0, 0x18c0c8, 0xf07020, 0x3a4ac8};

double rad(double deg) { return deg * M_PI / 180; }

// A picture drawn into a square of side s centred at (x, y), turned by `turn` radians.
template <class Draw>
void placed(cairo_t* cr, double x, double y, double s, double turn, Draw draw) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_translate(cr, -s / 2, -s / 2);
  draw(s);
  cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size, double turn) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  set(cr, kInk);
  cairo_set_line_width(cr, size * 0.18);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set(cr, hex(0xffffff));
  cairo_fill(cr);
  cairo_restore(cr);
}

// What a sector shows: the icon of what it pays and the amount ("600", "70k", "15-34").
struct SectorLook {
  std::string icon;  // "gold", "gem", "ball", "ticket", or "" for fragments
  int hero = 0;      // fragments of this hero number
  std::string amount;
};
SectorLook sector_look(const economy::Bundle& b) {
  if (b.fragment_hero >= 0)
    return {"", b.fragment_hero + 1, std::to_string(b.least) + "-" + std::to_string(b.most)};
  const economy::Grant& g = b.fixed;
  const auto amount = [](int32_t v) { return ac::short_amount(v).value_or(""); };
  if (g.gold > 0) return {"gold", 0, amount(g.gold)};
  if (g.gems > 0) return {"gem", 0, amount(g.gems)};
  if (g.balls > 0) return {"ball", 0, amount(g.balls)};
  return {"ticket", 0, amount(g.summons)};
}

void wheel(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.98;
  const auto& sectors = economy::shop_table().spin.sectors;
  // The rim: a dark edge, then a gold ring.
  set(cr, kInk);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  set_linear(cr, 0, cy - r, 0, cy + r, kGoldLight, kGoldDark);
  cairo_arc(cr, cx, cy, r * 0.975, 0, 2 * M_PI);
  cairo_fill(cr);
  // The sectors, each its own colour, lighter towards the centre.
  const double inner = r * kWheelBandOuter;
  for (int k = 0; k < economy::kSpinSectors; ++k) {
    const double a0 = rad(-90 + k * economy::kSectorDegrees), a1 = rad(-90 + (k + 1) * economy::kSectorDegrees);
    const Rgb c = wheel_sector_colour(k);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, inner);
    cairo_pattern_add_color_stop_rgb(g, 0, lighten(c, 0.55).r, lighten(c, 0.55).g, lighten(c, 0.55).b);
    cairo_pattern_add_color_stop_rgb(g, kWheelBandInner / kWheelBandOuter * 0.9, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, inner, a0, a1);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Lines between the sectors, and bulbs on the rim at each line.
  cairo_set_line_width(cr, std::max(1.0, r * 0.018));
  for (int k = 0; k < economy::kSpinSectors; ++k) {
    const double a = rad(-90 + k * economy::kSectorDegrees);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
    set(cr, hex(0xfff4d0));
    cairo_stroke(cr);
  }
  for (int k = 0; k < 2 * economy::kSpinSectors; ++k) {
    const double a = rad(-90 + k * economy::kSectorDegrees / 2);
    const double bx = cx + std::cos(a) * r * 0.94, by = cy + std::sin(a) * r * 0.94;
    set(cr, kInk);
    cairo_arc(cr, bx, by, r * 0.03, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, k % 2 ? hex(0xffffff) : hex(0xfff07a));
    cairo_arc(cr, bx, by, r * 0.021, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // What each sector pays, upright along its middle: the icon, the amount nearer the hub.
  for (int k = 0; k < economy::kSpinSectors; ++k) {
    const double mid = -90 + (k + 0.5) * economy::kSectorDegrees;
    const double a = rad(mid), turn = rad(mid + 90);
    const SectorLook look = sector_look(sectors[size_t(k)]);
    const double ir = r * 0.6, tr = r * 0.34, is = r * 0.25;
    placed(cr, cx + std::cos(a) * ir, cy + std::sin(a) * ir, is, turn, [&](double s) {
      if (look.icon.empty())
        sprites::fragment_icon(cr, look.hero, s, s);
      else
        sprites::currency_icon(cr, look.icon, s, s);
    });
    // The amount runs along the radius, read from the hub outwards on the right half and from
    // the rim inwards on the left, so that no label stands on its head.
    label(cr, look.amount, cx + std::cos(a) * tr, cy + std::sin(a) * tr, r * 0.09, std::cos(a) < -1e-6 ? a + M_PI : a);
  }
  // The hub.
  set(cr, kInk);
  cairo_arc(cr, cx, cy, r * 0.16, 0, 2 * M_PI);
  cairo_fill(cr);
  sprites::radial(cr, cx - r * 0.04, cy - r * 0.05, 0, r * 0.15, kGoldLight, kGoldDark);
  cairo_arc(cr, cx, cy, r * 0.14, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0xffffff), 0.9);
  star(cr, cx, cy, r * 0.08, r * 0.035, 5, -M_PI / 2);
  cairo_fill(cr);
}

// Points down: a round knob at the top, the blade's tip at the bottom edge.
void pointer(cairo_t* cr, double w, double h) {
  const double cx = w / 2, knob = std::min(w * 0.34, h * 0.26);
  const auto shape = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, h * 0.98);
    cairo_line_to(cr, cx - w * 0.36, knob * 1.3);
    cairo_arc(cr, cx, knob * 1.1, knob, M_PI, 0);
    cairo_line_to(cr, cx + w * 0.36, knob * 1.3);
    cairo_close_path(cr);
  };
  outlined(cr, shape, [&] { set_linear(cr, 0, 0, 0, h, hex(0xff6a5a), hex(0xb01020)); }, kInk,
           std::max(1.5, w * 0.08));
  sprites::radial(cr, cx - knob * 0.2, knob * 0.9, 0, knob * 0.7, kGoldLight, kGoldDark);
  cairo_arc(cr, cx, knob * 1.1, knob * 0.5, 0, 2 * M_PI);
  cairo_fill(cr);
}

void framed(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, Rgb edge, double round) {
  const double s = std::min(w, h), m = std::max(1.0, s * 0.03), rr = s * round;
  set(cr, kInk, 0.45);
  rounded_rect(cr, m, m * 2.5, w - 2 * m, h - 3 * m, rr);
  cairo_fill(cr);
  set(cr, edge);
  rounded_rect(cr, m, m, w - 2 * m, h - 3 * m, rr);
  cairo_fill(cr);
  const double b = std::max(1.5, s * 0.035);
  set_linear(cr, 0, m + b, 0, h - 2 * m - b, top, bottom);
  rounded_rect(cr, m + b, m + b, w - 2 * m - 2 * b, h - 3 * m - 2 * b, rr * 0.8);
  cairo_fill(cr);
}

void tab(cairo_t* cr, double w, double h) { framed(cr, w, h, hex(0x5a6ae8), hex(0x28307a), hex(0xd8c070), 0.22); }

void card(cairo_t* cr, double w, double h) {
  framed(cr, w, h, hex(0x34488a), hex(0x141c40), kGoldLight, 0.08);
  // A soft light behind whatever the card shows.
  sprites::radial(cr, w / 2, h * 0.33, 0, std::min(w, h) * 0.5, hex(0xfff0b0), hex(0x34488a), 0.35, 0);
  cairo_paint(cr);
}

void timer(cairo_t* cr, double w, double h) {
  framed(cr, w, h, hex(0x2a3050), hex(0x12162a), hex(0x7080b0), 0.25);
  // A clock at the left.
  const double s = h * 0.32, cx = h * 0.55, cy = h / 2;
  set(cr, kInk);
  cairo_arc(cr, cx, cy, s * 1.12, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0xf4f0e0));
  cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, kInk);
  cairo_set_line_width(cr, std::max(1.0, s * 0.14));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - s * 0.7);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + s * 0.5, cy + s * 0.2);
  cairo_stroke(cr);
}

// A screen with a play mark: a video.
void video(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h), x = (w - s * 0.9) / 2, y = (h - s * 0.66) / 2;
  set(cr, kInk);
  rounded_rect(cr, x, y, s * 0.9, s * 0.66, s * 0.12);
  cairo_fill(cr);
  set_linear(cr, 0, y, 0, y + s * 0.66, hex(0x60e070), hex(0x18903a));
  rounded_rect(cr, x + s * 0.05, y + s * 0.05, s * 0.8, s * 0.56, s * 0.09);
  cairo_fill(cr);
  set(cr, hex(0xffffff));
  cairo_move_to(cr, w / 2 - s * 0.14, h / 2 - s * 0.18);
  cairo_line_to(cr, w / 2 + s * 0.2, h / 2);
  cairo_line_to(cr, w / 2 - s * 0.14, h / 2 + s * 0.18);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A market stall: a striped awning over a counter.
void cart(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h), x = (w - s * 0.9) / 2, y = (h - s * 0.8) / 2;
  set(cr, kInk);
  rounded_rect(cr, x, y + s * 0.3, s * 0.9, s * 0.5, s * 0.06);
  cairo_fill(cr);
  set(cr, hex(0xc88a48));
  rounded_rect(cr, x + s * 0.05, y + s * 0.34, s * 0.8, s * 0.42, s * 0.04);
  cairo_fill(cr);
  const int stripes = 5;
  const double sw = s * 0.9 / stripes;
  for (int i = 0; i < stripes; ++i) {
    cairo_move_to(cr, x + i * sw, y + s * 0.06);
    cairo_line_to(cr, x + (i + 1) * sw, y + s * 0.06);
    cairo_line_to(cr, x + (i + 1) * sw, y + s * 0.3);
    cairo_arc(cr, x + (i + 0.5) * sw, y + s * 0.3, sw / 2, 0, M_PI);
    cairo_close_path(cr);
    set(cr, i % 2 ? hex(0xffffff) : hex(0xe8303a));
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
  }
  placed(cr, w / 2, y + s * 0.56, s * 0.3, 0, [&](double q) { sprites::currency_icon(cr, "gem", q, q); });
}

// A heap of one currency's icons, more of them for a bigger offer.
void heap(cairo_t* cr, double w, double h, const char* what, int rows) {
  const double s = std::min(w, h) / (rows + 0.6);
  for (int row = rows - 1; row >= 0; --row) {
    const int n = rows - row;
    const double y = h - s * 0.6 - row * s * 0.72;
    for (int i = 0; i < n; ++i) {
      const double x = w / 2 + (i - (n - 1) / 2.0) * s * 0.86;
      placed(cr, x, y, s, 0, [&](double q) { sprites::currency_icon(cr, what, q, q); });
    }
  }
}

}  // namespace

Rgb wheel_sector_colour(int k) {
  return hex(kSectorColours[size_t(std::clamp(k, 0, economy::kSpinSectors - 1))]);
}

std::vector<std::string> shop_piece_names() {
  return {"shop/wheel", "shop/pointer", "shop/tab",        "shop/card",       "shop/timer",
          "shop/video", "shop/cart",    "shop/balls_few", "shop/balls_many", "shop/gold_pile"};
}

bool shop_piece(cairo_t* cr, const std::string& what, double w, double h) {
  if (what == "wheel") wheel(cr, w, h);
  else if (what == "pointer") pointer(cr, w, h);
  else if (what == "tab") tab(cr, w, h);
  else if (what == "card") card(cr, w, h);
  else if (what == "timer") timer(cr, w, h);
  else if (what == "video") video(cr, w, h);
  else if (what == "cart") cart(cr, w, h);
  else if (what == "balls_few") heap(cr, w, h, "ball", 2);
  else if (what == "balls_many") heap(cr, w, h, "ball", 3);
  else if (what == "gold_pile") heap(cr, w, h, "gold", 3);
  else return false;
  return true;
}

}  // namespace ac::present::art
