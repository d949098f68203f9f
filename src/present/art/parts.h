#pragma once
// The part painters behind draw_character: each turns a Look into the picture of one body part,
// drawn in character units (y up) around the part's rest-pose joint.
#include <cairo.h>

#include <string>

#include "present/art/art.h"
#include "present/art/look.h"

namespace ac::present::art::parts {

// A region in character units (rest pose, y up) big enough for anything a look draws there.
struct Box {
  double x0, y0, x1, y1;
};

// The canvas region of a part for this look (the picture is cropped to what is drawn).
Box part_box(const std::string& part, const Look& look);

// Paints the part in character units: the caller has set up the transform (y up, unit = 1).
// Returns false when the look leaves the part out (no cape, no tail, no belt, no hair).
bool paint_part(cairo_t* cr, const std::string& part, const Look& look);

// Whether the look shows that part at all (same answer paint_part gives).
bool has_part(const std::string& part, const Look& look);

}  // namespace ac::present::art::parts
