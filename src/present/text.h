#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/types.h"

typedef struct _TTF_Font TTF_Font;

namespace ac::present {

class Renderer;

// Text drawn with SDL2_ttf and DejaVu. Fonts are opened once per pixel size; each rendered
// text (words, size, colour, outline) becomes one texture, kept while it is used and dropped
// after a few seconds unseen so a ticking clock does not pile textures up.
class TextCache {
 public:
  explicit TextCache(Renderer& r);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ok() const { return ok_; }

  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // `px` is the font size in window pixels.
  Texture get(const std::string& text, int px, Color color, bool outline, bool bold);

  enum class Align { Left, Center, Right };
  // Draws the text inside `box` (window pixels): aligned horizontally, centred vertically;
  // shrunk to fit when wider than the box.
  void draw(const std::string& text, SDL_FRect box, int px, Color color, Align align, bool outline, bool bold = true);
  // Where draw() puts those letters: the rectangle in window pixels that their solid pixels
  // (and their rim) take, not the line's full height (empty when there is nothing to draw).
  SDL_FRect inked(const std::string& text, SDL_FRect box, int px, Align align, bool outline, bool bold = true);
  // How much draw() shrinks those letters to fit `box`: 1 when they fit, less when too long.
  float shrink(const std::string& text, SDL_FRect box, int px, bool outline, bool bold = true);

  // Called once per frame: drops textures unused for a while.
  void end_frame();
  size_t cached() const { return textures_.size(); }
  size_t fonts_open() const { return fonts_.size(); }

 private:
  TTF_Font* font(int px, bool bold);
  static SDL_FRect place(const Texture& t, SDL_FRect box, Align align);
  SDL_Surface* render(const std::string& text, int px, Color color, bool outline, bool bold);
  struct Entry {
    Texture tex;
    uint64_t last_used = 0;
  };
  Renderer& r_;
  bool ok_ = false;
  bool own_ttf_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, uint32_t, bool, bool>, Entry> textures_;
  uint64_t frame_ = 0;
};

}  // namespace ac::present
