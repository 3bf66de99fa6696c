#include "app/uitab/common/starImg.h"

#include "app/uitab/common/effect/AwakenStarEffect.h"

namespace orv::app {

std::string awakenPathOf(const std::string& path) {
  static const std::string kPng = ".png";
  if (path.size() >= kPng.size() && path.compare(path.size() - kPng.size(), kPng.size(), kPng) == 0)
    return path.substr(0, path.size() - kPng.size()) + "_1" + kPng;
  return path + "_1";
}

starImg::starImg(const std::string& path) : normalPath_(path), awakenPath_(awakenPathOf(path)) {
  setAnchorPoint({0.5f, 0.5f});
  loadTexture(normalPath_);
}

std::shared_ptr<starImg> starImg::create(const std::string& path) { return engine::make<starImg>(path); }

void starImg::showEffect(bool on) {
  if (on) {
    if (!effect_) effect_ = AwakenStarEffect::addEffect(*this);
    loadTexture(awakenPath_);
    effect_->setVisible(true);
    return;
  }
  loadTexture(normalPath_);
  if (effect_) effect_->setVisible(false);
}

}  // namespace orv::app
