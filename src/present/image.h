#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ac::present {

// A picture drawn by code: Cairo's ARGB32 layout (premultiplied alpha, native-endian 32-bit
// words, row-major, no padding). The renderer turns it into a texture once and caches it.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height
  bool empty() const { return width == 0 || height == 0; }
};

// Writes an image as PNG (for screenshots, art sheets and tests). False on failure.
bool write_png(const Image& image, const std::string& path);

}  // namespace ac::present
