#pragma once
// Widgets that stay hidden for a delay and then pop in, their press-feedback
// variants, and the rotating-light picture. Every delay and duration is in
// seconds; the third argument of appear is accepted and not read.
#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class BaseUI : public engine::Sprite {
 public:
  BaseUI() { setAnchorPoint({0.5f, 0.5f}); }
  const char* typeName() const override { return "BaseUI"; }
  // Hidden at scale 5; shown after `delay` (onShow is not run), then scaled
  // to 1.2 and to 1 in time / 2 each.
  void appear(double delay, double time, const void* unused = nullptr, std::function<void()> onShow = nullptr);
};

class BaseUI_CCS : public engine::ui::Layout {
 public:
  const char* typeName() const override { return "BaseUI_CCS"; }
  // Hidden at scale 1.5; after `delay` onShow runs, then the widget shows and
  // shrinks to 1 in `time`.
  void appear(double delay, double time, const void* unused = nullptr, std::function<void()> onShow = nullptr);
  // Hidden, shown after `delay`; no scaling.
  void appear2(double delay);
  // Hidden at scale 0.5; shown after `delay`, then 1.2 and 1 in time / 2 each.
  void appear3(double delay, double time);
  // Stops the pending appearance.
  void destroy();
};

class BaseButtonUI : public BaseUI {
 public:
  const char* typeName() const override { return "BaseButtonUI"; }
  // Scale 1.5 at once, then 0.8 in 0.05 s and 1 in 0.1 s.
  void mousedown();
};

class BaseButtonUI_CCS : public BaseUI_CCS {
 public:
  const char* typeName() const override { return "BaseButtonUI_CCS"; }
  // Scale 1 at once, then 0.8 in 0.05 s and 1 in 0.1 s.
  void mousedown();
};

class EffectUI : public BaseUI {
 public:
  const char* typeName() const override { return "EffectUI"; }
  // A light at scale 0.5 that turns 180 degrees every 2 s for ever, with the
  // picture above it.
  void createImageWithRotateBG(const std::string& imagePath, const std::string& lightPath);
  // Stops the light's turning.
  void destroy();
  engine::Sprite* effectBg() const { return effectBg_.get(); }

 private:
  std::shared_ptr<engine::Sprite> effectBg_;
};

}  // namespace orv::app
