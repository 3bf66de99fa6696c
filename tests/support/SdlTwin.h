#pragma once
// A second software renderer that SDL draws alone. Given a director after a
// frame, it draws the same running scene again: the director's frame, drawn
// by the engine's own loops and perhaps from a kept picture of its repeated
// draws, must be SDL's frame pixel for pixel.
#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Director.h"

namespace orv::test {

class SdlTwin {
 public:
  explicit SdlTwin(int width = 1136, int height = 640) {
    engine::ensureSdlLibraries();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) return;
    renderer_ = std::make_unique<engine::SdlRenderer>(
        sdl_, engine::Size(static_cast<float>(width), static_cast<float>(height)));
    renderer_->setSoftwareSurface(surface_);
    renderer_->setOwnLoops(false);
  }
  ~SdlTwin() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SdlTwin(const SdlTwin&) = delete;
  SdlTwin& operator=(const SdlTwin&) = delete;

  bool ready() const { return renderer_ != nullptr; }

  // How many pixels of the director's last frame differ from SDL's drawing
  // of its running scene; nothing when either frame cannot be read.
  std::optional<int> differingPixels(engine::Director& director) {
    auto ours = director.readLastFrame();
    engine::Scene* scene = director.getRunningScene();
    if (!ours || !scene || !renderer_) return std::nullopt;
    renderer_->beginFrame({0, 0, 0, 255});
    scene->visit(*renderer_, engine::DrawState{});
    renderer_->endFrame();
    auto theirs = renderer_->readFrame();
    if (!theirs || theirs->width != ours->width || theirs->height != ours->height) return std::nullopt;
    int differing = 0;
    for (size_t i = 0; i + 3 < ours->rgba.size(); i += 4)
      differing += ours->rgba[i] != theirs->rgba[i] || ours->rgba[i + 1] != theirs->rgba[i + 1] ||
                   ours->rgba[i + 2] != theirs->rgba[i + 2] || ours->rgba[i + 3] != theirs->rgba[i + 3];
    return differing;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace orv::test
