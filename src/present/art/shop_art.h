#pragma once
// The shop's and the lucky spin's pictures ("shop/..."): the wheel, drawn from the sectors the
// spin pays by, so the picture under the pointer is the reward at every angle; its pointer;
// the tabs, offer cards, the video and market icons and the heaps the offers sell.
#include <cairo.h>

#include <string>
#include <vector>

#include "present/art/canvas.h"

namespace ac::present::art {

// The names this family draws, with the "shop/" prefix.
std::vector<std::string> shop_piece_names();
// Draws `what` (without the prefix) into a w x h canvas; false for a name it does not know.
bool shop_piece(cairo_t* cr, const std::string& what, double w, double h);

// The plain colour of sector k's outer band (between the labels and the rim), where the
// pointer's tip lies: a picture test reads it back.
Rgb wheel_sector_colour(int k);
// The outer band's radii as shares of the wheel's radius.
inline constexpr double kWheelBandInner = 0.74, kWheelBandOuter = 0.9;

}  // namespace ac::present::art
