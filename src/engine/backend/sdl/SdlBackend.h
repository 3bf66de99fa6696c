#pragma once
// A real window: SDL2 video, the window's renderer (accelerated when there is
// one), TrueType text, mouse and touch input, and the window and application
// events that mean going to the background and back.
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace orv::engine {

class SdlBackend final : public Backend {
 public:
  // Opens the window; nullptr (with `error` set) when no display can be opened.
  static std::unique_ptr<SdlBackend> open(const std::string& title, int width, int height, std::string& error);
  ~SdlBackend() override;

  Renderer& renderer() override;
  std::unique_ptr<TextService> makeTextService() override;
  void pollEvents(Director& director) override;
  bool isHeadless() const override { return false; }

  void setCaptureFrames(bool on);
  // Called when the system reports low memory.
  void setLowMemoryHandler(std::function<void()> fn) { onLowMemory_ = std::move(fn); }

 private:
  SdlBackend() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::function<void()> onLowMemory_;
};

}  // namespace orv::engine
