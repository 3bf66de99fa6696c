#pragma once
// A layout that clips its content to a rectangle with rounded corners, set
// the way the icons ask for it: a corner radius, and for shard plates a
// second value that names their cut corner. The engine rounds every corner
// by the radius; the second value is kept for readers (the shard frame's
// own picture draws its cut).
#include <memory>
#include <optional>

#include "engine/ui/Layout.h"

namespace orv::app {

struct CoreRectClip {
  float radius = 0;
  std::optional<float> second;
  bool operator==(const CoreRectClip&) const = default;
};

class ClipLayout : public engine::ui::Layout {
 public:
  static std::shared_ptr<ClipLayout> create() { return engine::make<ClipLayout>(); }
  const char* typeName() const override { return "ClipLayout"; }
  void setCoreRectClipp(float radius, std::optional<float> second = std::nullopt);
  // The clip last set; nothing while the layout does not clip.
  std::optional<CoreRectClip> coreClip() const;

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<ClipLayout>(); }

 private:
  std::optional<CoreRectClip> clip_;
};

using ClipLayoutPtr = std::shared_ptr<ClipLayout>;

}  // namespace orv::app
