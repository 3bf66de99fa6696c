#include "engine/backend/sdl/RepeatedDraws.h"

namespace orv::engine {

void RepeatedDraws::beginFrame(bool on, const Shape& shape) {
  if (!on || !(shape == shape_)) {
    // Another surface, mapping or clear colour: the picture shows nothing
    // this frame would start from.
    std::vector<uint32_t>().swap(kept_);
    keptAt_ = 0;
    last_.clear();
  }
  on_ = on;
  shape_ = shape;
  now_.clear();
  nowTextures_.clear();
  repeating_ = on;
  restored_ = false;
  restoredFor_ = 0;
  pixels_ = 0;
}

bool RepeatedDraws::hold(DrawRecord draw, const Texture* texture, Canvas& canvas) {
  if (!on_) return false;
  const size_t i = now_.size();
  const bool same = repeating_ && i < last_.size() && last_[i].sameDraw(draw);
  now_.push_back(std::move(draw));
  nowTextures_.push_back(texture);
  if (!same) {
    if (repeating_) stopAt(i, canvas);
    return false;
  }
  pixels_ += now_.back().pixels;
  if (i >= keptAt_) return false;
  if (i + 1 == keptAt_) {
    if (canvas.copyIn(kept_)) {
      restored_ = true;
      restoredFor_ = keptAt_;
    } else {
      // The picture cannot be put back: everything held is drawn after all.
      for (size_t k = 0; k <= i; ++k) canvas.replay(now_[k], nowTextures_[k]);
      std::vector<uint32_t>().swap(kept_);
      keptAt_ = 0;
      repeating_ = false;
    }
  }
  return true;
}

void RepeatedDraws::interrupt(Canvas& canvas) {
  if (on_ && repeating_) stopAt(now_.size(), canvas);
}

void RepeatedDraws::endFrame(Canvas& canvas) {
  if (on_ && repeating_) stopAt(now_.size(), canvas);
  served_ = restoredFor_;
  last_.swap(now_);
  now_.clear();
  nowTextures_.clear();
}

void RepeatedDraws::stopAt(size_t at, Canvas& canvas) {
  repeating_ = false;
  // Draws held for a picture this frame does not reach are drawn now.
  if (!restored_)
    for (size_t k = 0; k < at && k < keptAt_; ++k) canvas.replay(now_[k], nowTextures_[k]);
  // The surface holds what the frame's first `at` draws left.
  if (at == keptAt_) return;
  const float surface = static_cast<float>(shape_.width) * static_cast<float>(shape_.height);
  if (at > 0 && pixels_ >= kWorthSurfaces * surface && canvas.copyOut(kept_)) {
    keptAt_ = at;
    return;
  }
  std::vector<uint32_t>().swap(kept_);
  keptAt_ = 0;
}

}  // namespace orv::engine
