#pragma once
// A horizontal, clipped strip of reward icons and signs ("=", "+") for the
// rows that show a trade or a price rather than a plain reward list. The
// list scrolls sideways when its icons are wider than the strip; its content
// is exactly as wide as what it holds.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/EncImg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

// The reward entries of a row's {EncInfo: [...]}, read through the checked
// readers; entries that are no record are skipped, and the faults logged
// under `what`. Nothing when the list is absent or no list.
std::optional<std::vector<EncRecord>> readRewardEntries(const nlohmann::json& encIf, const char* what);

class ActRewardStrip : public engine::ui::Layout {
 public:
  static constexpr float kSignFont = 30;

  struct Params {
    float width = 0, height = 0;
    std::optional<std::string> backdrop;  // stretched over the strip
    uint8_t backdropOpacity = 255;
  };

  explicit ActRewardStrip(Params params);
  static std::shared_ptr<ActRewardStrip> create(Params params);
  const char* typeName() const override { return "ActRewardStrip"; }

  // An icon with its count, its information bubble on and no arrow, scaled
  // to `height` (or by `scale`).
  EncImg& addIconOfHeight(const EncRecord& rec, float height);
  EncImg& addIconScaled(const EncRecord& rec, float scale);
  // An outlined sign between the icons.
  engine::ui::Text& addSign(const std::string& sign);
  // Lays the items out once they are all added.
  void finish();

  engine::ui::ListView* list() const { return list_.get(); }
  engine::ui::ImageView* backdrop() const { return backdrop_.get(); }
  const std::vector<std::shared_ptr<EncImg>>& icons() const { return icons_; }
  const std::vector<engine::ui::TextPtr>& signs() const { return signs_; }
  // The width of what the strip holds.
  float contentWidth() const { return contentW_; }
  // The height of its tallest item.
  float tallest() const { return tallest_; }

 private:
  EncImg& addIcon(const EncRecord& rec, std::optional<float> height, float scale);
  void append(const engine::NodePtr& item, engine::Size size);

  Params params_;
  std::shared_ptr<engine::ui::ImageView> backdrop_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::vector<std::shared_ptr<EncImg>> icons_;
  std::vector<engine::ui::TextPtr> signs_;
  float contentW_ = 0, tallest_ = 0;
};

}  // namespace orv::app::activityUi
