/*
 * Wraps the pixel vector in a Cairo surface without copying it, so the image must outlive the
 * surface, and has Cairo write the PNG.
 */
#include "present/image.h"

#include <cairo.h>

namespace ac::present {

bool write_png(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
      image.width, image.height, image.width * 4);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace ac::present
