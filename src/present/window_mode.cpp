/*
 * Takes a window into fullscreen and back, by a request to the window system where it honours one
 * and by resizing the window where it does not. The X11 query picks the way in; the flag in the
 * caller's place record picks the way out, so both calls need the same record.
 */
#include "present/window_mode.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "platform/log.h"

#ifdef AURA_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace ac::present {

bool window_system_does_fullscreen(SDL_Window* window) {
#ifdef AURA_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  // With True as the last argument, XInternAtom creates nothing and returns None for a name that
  // does not exist yet; the list then need not be read.
  Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
  Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullscreen == None) return false;
  XWindowAttributes attributes{};
  Window root = XGetWindowAttributes(d, info.info.x11.window, &attributes) ? attributes.root : DefaultRootWindow(d);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(d, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &left, &data) ==
          Success &&
      data && type == XA_ATOM && format == 32) {
    // Xlib hands over format 32 items as longs, 8 bytes each on 64-bit Linux, so they are read as
    // Atom and not as uint32_t.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
  }
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

void set_window_fullscreen(SDL_Window* window, bool on, WindowedPlace& place) {
  if (!window) return;
  if (!on) {
    if (!place.borderless_fullscreen) {
      SDL_SetWindowFullscreen(window, 0);
      return;
    }
    place.borderless_fullscreen = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, place.rect.w, place.rect.h);
    SDL_SetWindowPosition(window, place.rect.x, place.rect.y);
    return;
  }
  if (window_system_does_fullscreen(window)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{};
  // The display index is negative on error, and display 0 then stands in. A failure here returns
  // before the window or the record is changed.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) {
    log().warn("window: no display size for fullscreen: {}", SDL_GetError());
    return;
  }
  // Read before the window is altered below; afterwards these calls would give the display's
  // rectangle.
  SDL_GetWindowPosition(window, &place.rect.x, &place.rect.y);
  SDL_GetWindowSize(window, &place.rect.w, &place.rect.h);
  place.borderless_fullscreen = true;
  log().info("window: no window manager does fullscreen here; covering the {}x{} display by hand", display.w,
             display.h);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
  SDL_RaiseWindow(window);
}

}  // namespace ac::present
