#pragma once
// The backend of tests and tools: no window and no platform events (tests
// inject touches and lifecycle changes through the director). By default it
// draws nothing; with software drawing on it renders every frame into a
// surface through SDL's software renderer, with real fonts, for screenshots.
#include <memory>

#include "engine/backend/Backend.h"

namespace orv::engine {

struct HeadlessOptions {
  bool softwareDrawing = false;
  int pixelWidth = 1136;
  int pixelHeight = 640;
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});
  ~HeadlessBackend() override;
  Renderer& renderer() override;
  std::unique_ptr<TextService> makeTextService() override;
  void pollEvents(Director&) override {}
  bool isHeadless() const override { return true; }
  bool drawsPixels() const override;
  // With software drawing, whether frames are drawn into the surface (on by
  // default); off, they go to a renderer that draws nothing, which a tool
  // stepping many frames between pictures saves its time with.
  void setDrawing(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv::engine
