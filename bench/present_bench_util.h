#pragma once
// What the presentation benchmarks share: a window with the game's drawing stack, one frame as
// the program draws it, and frame-time figures.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/controls.h"
#include "present/input/input.h"
#include "present/picture_gate.h"
#include "present/renderer.h"
#include "present/scene_draw.h"
#include "present/text.h"
#include "present/texture_cache.h"

namespace bench_util {

// Without a display the offscreen driver gives the same GL renderers (Mesa llvmpipe).
inline void choose_video_driver() {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct Stack {
  ac::present::Renderer renderer;
  std::unique_ptr<ac::present::TextureCache> textures;
  std::unique_ptr<ac::present::TextCache> text;
  std::unique_ptr<ac::present::SceneDrawer> drawer;
  std::unique_ptr<ac::present::InputRouter> input;

  bool open(int w, int h) {
    if (!renderer.open(w, h, false, true)) return false;
    textures = std::make_unique<ac::present::TextureCache>(renderer);
    text = std::make_unique<ac::present::TextCache>(renderer);
    drawer = std::make_unique<ac::present::SceneDrawer>(renderer, *textures, *text);
    input = std::make_unique<ac::present::InputRouter>(ac::default_controls());
    return true;
  }

  // One frame as the program runs it: input, the game step, drawing, present. A one-pixel read
  // waits until the GL driver has really drawn the frame, so the time is the whole frame's.
  // `play` (a bot) acts after the input layer, which would otherwise set the joystick back;
  // `shot`, when given, receives the frame as drawn.
  template <typename Play = void (*)(ac::Engine&)>
  void frame(ac::Engine& engine, Play play = [](ac::Engine&) {}, ac::present::Image* shot = nullptr) {
    double t0 = now();
    input->update(engine);
    play(engine);
    engine.step();
    engine.audio().take_requests();
    engine.audio().take_stops();
    double t1 = now();
    renderer.begin_frame();
    drawer->draw(engine, input.get());
    text->end_frame();
    textures->end_frame();
    double t2 = now();
    renderer.finish();
    if (shot) renderer.read_frame(*shot);
    renderer.end_frame();
    double t3 = now();
    step_ms += t1 - t0;
    draw_ms += t2 - t1;
    finish_ms += t3 - t2;
    ++frames;
  }
  // One step as the window runs in real time: input, the game step, and a picture only when it
  // differs from the one on screen. True when it was drawn.
  bool paced_frame(ac::Engine& engine) {
    input->update(engine);
    engine.step();
    engine.audio().take_requests();
    engine.audio().take_stops();
    const bool drawn = gate.changed(renderer, false, [&] { drawer->draw(engine, input.get()); });
    if (drawn) {
      renderer.begin_frame();
      drawer->draw(engine, input.get());
    }
    text->end_frame();
    textures->end_frame();
    if (drawn) {
      renderer.finish();
      renderer.end_frame();
    }
    return drawn;
  }
  ac::present::PictureGate gate;

  // Time spent per part, summed over frames: the game step, building the draw calls, and the
  // GL driver finishing the frame.
  double step_ms = 0, draw_ms = 0, finish_ms = 0;
  long frames = 0;
  static double now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

struct Figures {
  double mean = 0, p99 = 0, max = 0;
};
inline Figures figures(std::vector<double> ms) {
  Figures f;
  if (ms.empty()) return f;
  std::sort(ms.begin(), ms.end());
  f.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
  f.p99 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
  f.max = ms.back();
  return f;
}

inline double peak_rss_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Where the resident megabytes are, from /proc/self/smaps: the GL driver's code (Mesa's
// llvmpipe with LLVM; shared, read from its files), the heap and anonymous maps (art, sound,
// the driver's buffers), and every other file (the program and its libraries).
struct Resident {
  double gl_code = 0, heap = 0, other_files = 0;
  double total() const { return gl_code + heap + other_files; }
};
inline Resident resident_by_kind() {
  Resident r;
  FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return r;
  char line[1024];
  std::string name;
  while (std::fgets(line, sizeof line, f)) {
    // A mapping's first line starts with its address (lower-case hex); its fields start with a
    // capital ("Rss:").
    unsigned long a = 0, b = 0;
    char path[768] = "";
    if ((std::isdigit(static_cast<unsigned char>(line[0])) || (line[0] >= 'a' && line[0] <= 'f')) &&
        std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %767[^\n]", &a, &b, path) >= 2) {
      name = path;
    } else if (std::strncmp(line, "Rss:", 4) == 0) {
      double mb = double(std::atol(line + 4)) / 1024.0;
      bool gl = name.find("/dri/") != std::string::npos || name.find("libLLVM") != std::string::npos ||
                name.find("libgallium") != std::string::npos || name.find("libGL") != std::string::npos ||
                name.find("libEGL") != std::string::npos || name.find("libglapi") != std::string::npos ||
                name.find("libz3") != std::string::npos || name.find("mesa_shader_cache") != std::string::npos;
      if (gl)
        r.gl_code += mb;
      else if (name.empty() || name[0] == '[')
        r.heap += mb;
      else
        r.other_files += mb;
    }
  }
  std::fclose(f);
  return r;
}

inline double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench_util
