/*
 * Chooses between a renderer that draws nothing and SDL's software renderer over a memory surface.
 * If the latter cannot be set up, the backend still works but draws nothing, and text falls back
 * to fixed metrics.
 */
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>

#include "base/Log.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::engine {

struct HeadlessBackend::Impl {
  NullRenderer null{Size(1136, 640)};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> software;
  bool drawing = true;

  // Torn down from the top: the wrapper uses the SDL renderer, which in turn draws into the
  // surface, so the surface goes last.
  ~Impl() {
    software.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

HeadlessBackend::HeadlessBackend(HeadlessOptions o) : impl_(std::make_unique<Impl>()) {
  if (!o.softwareDrawing) return;
  ensureSdlLibraries();
  // The format the renderer uploads pictures in, so drawing needs no conversion.
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, o.pixelWidth, o.pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
  // Catches both failures, since without a surface the renderer was never created and is still
  // null.
  if (!impl_->sdl) {
    logError("software drawing unavailable (%s); drawing nothing", SDL_GetError());
    return;
  }
  impl_->software = std::make_unique<SdlRenderer>(impl_->sdl, Size(1136, 640));
  impl_->software->setSoftwareSurface(impl_->surface);
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::drawsPixels() const { return impl_->software != nullptr; }

void HeadlessBackend::setDrawing(bool on) { impl_->drawing = on; }

Renderer& HeadlessBackend::renderer() {
  // Switching drawing off changes only this choice; drawsPixels() stays true.
  if (impl_->software && impl_->drawing) return *impl_->software;
  return impl_->null;
}

std::unique_ptr<TextService> HeadlessBackend::makeTextService() {
  if (!impl_->software) return std::make_unique<FixedMetricsTextService>();
  auto t = std::make_unique<TtfTextService>();
  // Without usable fonts, text is still measured, by fixed metrics.
  if (!t->ready()) return std::make_unique<FixedMetricsTextService>();
  return t;
}

}  // namespace orv::engine
