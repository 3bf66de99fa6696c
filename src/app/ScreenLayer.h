#pragma once
// A layer of the screen stack: a full-screen group on the running scene that
// takes every touch reaching it, holding one or more screens. Each layer has
// an id of its own, never given out again, by which the stack keeps it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nodes/Layer.h"

namespace orv::app {

class ScreenLayer : public engine::Layer {
 public:
  static constexpr const char* kNamePrefix = "TG uiLayer: ";

  explicit ScreenLayer(const std::string& uiName);
  static std::shared_ptr<ScreenLayer> create(const std::string& uiName) {
    return engine::make<ScreenLayer>(uiName);
  }
  const char* typeName() const override { return "ScreenLayer"; }
  uint64_t layerId() const { return id_; }

 private:
  uint64_t id_;
};

using ScreenLayerPtr = std::shared_ptr<ScreenLayer>;

}  // namespace orv::app
