#pragma once
// A row of the specific-hero activity: the hero's portrait, "招募" and its
// name, "赠送" and the gifts; the title tells where the hero is found; a hero
// not yet owned shows a go button in place of "未完成".
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "engine/core/Geometry.h"

namespace orv::app {
class ActorIcon;
}

namespace orv::app::activityUi {

class ContentGetSpecificHeroItem : public ActCTOneItemBase {
 public:
  static constexpr float kSegmentsDisX = 98;  // from the row title's position
  static constexpr float kGiftsDisX = 300;    // from the reward area's left edge
  static constexpr float kHeroIconScale = 0.85f;
  static constexpr float kLabelFont = 20;
  static constexpr float kLabelGap = 6;
  static constexpr engine::Color3B kNameGreen{0, 255, 42};

  struct Segment {
    std::string str;
    engine::Color3B color;
  };

  using ActCTOneItemBase::ActCTOneItemBase;
  const char* typeName() const override { return "ContentGetSpecificHeroItem"; }
  static std::shared_ptr<ContentGetSpecificHeroItem> create(ActRowParams param);

  // The base's title from infoStr, and this row's reward area.
  void setData(ActRowData rowData) override;
  // The base's state, with the go button in place of the "未完成" label.
  void setReceivedType(int state) override;
  // The state of this row's index, read from its activity.
  void setItemReceivedType();
  using ActCTOneItemBase::showTitleInfo;
  // One shadowed label per segment, left to right, replacing the last ones.
  void showTitleInfo(const std::vector<Segment>& list);
  // The hero, its name and the gifts of `encIf`.
  void showHeroEncLst(int64_t heroId, const nlohmann::json& encIf);

  int64_t heroId() const { return heroId_; }
  engine::ui::Button* goBtn() const { return goBtn_.get(); }
  ActorIcon* heroIcon() const { return heroIcon_.get(); }
  const std::vector<engine::ui::TextPtr>& titleLabels() const { return titleLabels_; }
  const std::vector<engine::ui::TextPtr>& rewardLabels() const { return rewardLabels_; }
  engine::ui::Layout* labelRun() const { return labelRun_.get(); }
  const std::vector<std::shared_ptr<EncImg>>& giftIcons() const { return giftIcons_; }

 private:
  void setGoBtnVisible(bool on);

  int64_t heroId_ = 0;
  engine::ui::ButtonPtr goBtn_;
  std::shared_ptr<ActorIcon> heroIcon_;
  std::shared_ptr<engine::ui::Layout> labelRun_;
  std::vector<engine::ui::TextPtr> titleLabels_, rewardLabels_;
  std::vector<std::shared_ptr<EncImg>> giftIcons_;
};

}  // namespace orv::app::activityUi
