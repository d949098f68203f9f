#pragma once
#include <SDL.h>

namespace ac::present {

// Where a window stood before it went fullscreen the window system's way round (see below).
struct WindowedPlace {
  bool borderless_fullscreen = false;  // fullscreen was made by hand, not asked of the system
  SDL_Rect rect{0, 0, 0, 0};
};

// Whether the window system acts on a fullscreen request. Under X11 that takes a window manager
// announcing _NET_WM_STATE_FULLSCREEN: a bare X server (Xvfb, a kiosk) has none, and SDL then
// takes the screen's size as the window's while the window keeps its old size, so the picture
// is laid out for a window it does not have. Elsewhere (Wayland, phones, other systems) true.
bool window_system_does_fullscreen(SDL_Window* window);

// Puts the window in or out of fullscreen covering its display. Where the window system does
// fullscreen, it is asked to; where it does not, the window drops its border and is moved and
// sized to the display by hand, and goes back to `place` afterwards. Either way the size the
// window really gets arrives as SDL's size-changed event.
void set_window_fullscreen(SDL_Window* window, bool on, WindowedPlace& place);

}  // namespace ac::present
