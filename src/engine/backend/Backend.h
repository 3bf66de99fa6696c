#pragma once
// A drawing and input backend. Both backends drive the same node tree and
// scheduler: the SDL backend with a real window, the headless one for tests
// and tools (optionally drawing through a software renderer for screenshots).
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/text/TextService.h"

namespace orv::engine {

class Director;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Renderer& renderer() = 0;
  virtual std::unique_ptr<TextService> makeTextService() = 0;
  // Moves platform events (input, window, quit, background) into the director.
  virtual void pollEvents(Director& director) = 0;
  virtual bool isHeadless() const = 0;
  // Whether frames become pixels; a director whose backend draws none
  // decodes a picture only when something reads its pixels.
  virtual bool drawsPixels() const { return true; }
};

}  // namespace orv::engine
