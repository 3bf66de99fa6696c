/*
 * Opens an SDL window, wraps its renderer in an SdlRenderer and turns SDL's event queue into calls
 * on a Director. Setup goes from subsystems to window to SDL renderer to SdlRenderer, and Impl
 * takes them down in the opposite order. Pointer positions pass through toDesign, which inverts
 * the letterbox that SdlRenderer computes for drawing, so the two formulas must change together.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/core/Director.h"
#include "engine/input/TextInput.h"

namespace orv::engine {

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  bool mouseDown = false;

  // The SdlRenderer goes first because its destructor frees textures that belong to the SDL
  // renderer. The null checks let a half-built Impl be destroyed when open gives up early.
  ~Impl() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // Window pixels to design coordinates (y upward), undoing the letterbox.
  Vec2 toDesign(float px, float py) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    Size d = renderer->designSize();
    if (w <= 0 || h <= 0) return {};
    // The smaller ratio fits the whole design area. For a 1920×1080 output and a 1136×640 design
    // it is 1.6875, leaving bars of 1.5 pixels left and right, so pixel (960, 540) becomes (568,
    // 320).
    float scale = std::min(w / d.width, h / d.height);
    float ox = (w - d.width * scale) / 2, oy = (h - d.height * scale) / 2;
    return {(px - ox) / scale, d.height - (py - oy) / scale};
  }
};

std::unique_ptr<SdlBackend> SdlBackend::open(const std::string& title, int width, int height, std::string& error) {
  ensureSdlLibraries();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; that is
  // not a window unless someone asked for that driver by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display found (only the " + driver + " video driver is available)";
    // No Impl exists yet to do this in its destructor, so the subsystems started above are
    // released by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  auto b = std::unique_ptr<SdlBackend>(new SdlBackend());
  // From here on an early return destroys b, and ~Impl releases whatever was created along with
  // the subsystems.
  b->impl_ = std::make_unique<Impl>();
  auto& im = *b->impl_;
  im.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!im.window) {
    error = SDL_GetError();
    return nullptr;
  }
  im.sdl = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!im.sdl) im.sdl = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
  if (!im.sdl) {
    error = SDL_GetError();
    return nullptr;
  }
  // The design size is fixed, whatever the window measures; the letterbox absorbs the difference.
  im.renderer = std::make_unique<SdlRenderer>(im.sdl, Size(1136, 640));
  im.renderer->setPresentOnEnd(true);
  return b;
}

SdlBackend::~SdlBackend() = default;

Renderer& SdlBackend::renderer() { return *impl_->renderer; }

void SdlBackend::setCaptureFrames(bool on) { impl_->renderer->setCaptureFrames(on); }

std::unique_ptr<TextService> SdlBackend::makeTextService() {
  auto t = std::make_unique<TtfTextService>();
  // Without a working font engine, text falls back to the fixed-metrics service rather than to a
  // null pointer.
  if (!t->ready()) return std::make_unique<FixedMetricsTextService>();
  return t;
}

void SdlBackend::pollEvents(Director& d) {
  auto& im = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: d.end(); break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id. They are skipped here because
        // the finger events below already deliver them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        im.mouseDown = true;
        d.injectTouch(TouchPhase::Began, 0, im.toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        // Movement counts as a touch only between a left press and its release.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !im.mouseDown) break;
        d.injectTouch(TouchPhase::Moved, 0, im.toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !im.mouseDown) break;
        im.mouseDown = false;
        d.injectTouch(TouchPhase::Ended, 0, im.toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions arrive as fractions of the window, so they are scaled to output pixels
        // before toDesign.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(im.sdl, &w, &h);
        Vec2 p = im.toDesign(e.tfinger.x * w, e.tfinger.y * h);
        // The mouse is touch 0, so fingers start at 1. The mask keeps 30 bits, which leaves room
        // in an int for the added 1.
        int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
        TouchPhase ph = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                        : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
        d.injectTouch(ph, id, p);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          d.enterBackground();
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          d.enterForeground();
        break;
      case SDL_TEXTINPUT: d.injectText(e.text.text); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
          // Android's back key; SDL repeats it while held, the game wants one press.
          if (!e.key.repeat) d.injectBackKey();
        } else if (e.key.keysym.sym == SDLK_BACKSPACE) d.injectEditKey(EditKey::Backspace);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) d.injectEditKey(EditKey::Return);
        else if (e.key.keysym.sym == SDLK_ESCAPE) d.injectEditKey(EditKey::Escape);
        break;
      case SDL_APP_DIDENTERBACKGROUND: d.enterBackground(); break;
      case SDL_APP_DIDENTERFOREGROUND: d.enterForeground(); break;
      case SDL_APP_LOWMEMORY:
        if (onLowMemory_) onLowMemory_();
        break;
      default: break;
    }
  }
}

}  // namespace orv::engine
