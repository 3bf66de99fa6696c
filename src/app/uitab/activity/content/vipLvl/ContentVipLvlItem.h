#pragma once
// One row of the VIP level activity: the server's description in grey
// above the plate (the row grows by it), the VIP level the row needs and
// its hero's name and stars, and the rewards: the hero's portrait when the
// first reward is a hero the hero table knows, else the reward icons.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/activity/content/claimList/ContentMiddleMonthSignItem.h"
#include "app/uitab/common/ActorIcon.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

class ContentVipLvlItem : public ContentMiddleMonthSignItem {
 public:
  static constexpr engine::Color3B kDescGrey{168, 168, 168};
  static constexpr engine::Color3B kLevelGreen{0, 255, 0};
  static constexpr engine::Color3B kClaimYellow{255, 255, 0};
  static constexpr float kDescFont = 20, kLineFont = 22;
  static constexpr float kDescSideSpace = 40, kDescX = 20, kDescAboveBg = 10, kDescGrowth = 14;
  static constexpr float kLinesX = 110, kLevelLineY = 65, kHeroLineY = 35;  // from the plate's lower left
  static constexpr float kLinesGap = 10;                                    // from a reward strip reaching past kLinesX
  static constexpr float kHeroScale = 0.9f;

  using ContentMiddleMonthSignItem::ContentMiddleMonthSignItem;
  const char* typeName() const override { return "ContentVipLvlItem"; }
  static std::shared_ptr<ContentVipLvlItem> create(ActRowParams param);

  // The row's data with its data object; the rest is read from the object.
  void setData(ActRowData rowData) override;
  // The base's look; a passed row says "已过期" at the right edge.
  void setReceivedType(int state) override;
  // The hero's portrait, or the base's reward icons.
  void showVipEncLst(const nlohmann::json& encIf);
  void addDescInfo();

  int64_t heroId() const { return heroId_; }
  ActorIcon* heroIcon() const { return heroIcon_.get(); }
  engine::ui::Text* descLab() const { return labDesc_.get(); }
  engine::ui::Text* levelLab() const { return labLevel_.get(); }
  engine::ui::Text* claimLab() const { return labClaim_.get(); }
  engine::ui::Text* heroLab() const { return labHero_.get(); }

 private:
  // The plate's lower edge in the row.
  float bgBottom() const;
  // Where the level and hero lines start: past the reward icons when they reach further.
  float linesX() const;

  int64_t heroId_ = 0;
  ActorIconPtr heroIcon_;
  engine::ui::TextPtr labDesc_, labLevel_, labClaim_, labHero_;
};

using VipLvlRowPtr = std::shared_ptr<ContentVipLvlItem>;

}  // namespace orv::app::activityUi
