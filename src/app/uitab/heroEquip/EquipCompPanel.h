#pragma once
// The compose tree of an item (438 by 530): a breadcrumb strip of the levels
// walked down, the title with the target's name, the chart of the level shown
// (the target above its materials, each with the count held against the
// count needed), the coin cost and the button "确定合成". A material with a
// recipe of its own opens as the next level; one without (and a shard) opens
// its ways to obtain. When the served slot's worn item is a material the bag
// lacks, the worn item stands in: the host takes it off (refund dialog
// first) before the request goes out. A compose scroll is made from its
// shard. After the success effect a made material returns the tree to the
// level above; the top target tells the host.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "app/uitab/heroEquip/WornItemRef.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EquipCompIndicator;
class NineEnabledButton;
class specialLabel;

class EquipCompPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 438, kHeight = 530, kChartY = 240;
  static constexpr const char* kBackground = "res/common/texture/background/bg_1.png";
  static constexpr const char* kBubble = "res/common/texture/background/bg_31.png";
  static constexpr const char* kCompSound = "attr_equip_comp";

  // One level as read from the tables and the bag.
  struct Level {
    int64_t target = 0;
    std::vector<CompMaterial> entries;
    int64_t cost = 0;
    std::optional<int> chipID;  // the shard route
    bool scrollWithoutChip = false;
    size_t isStuff = 0;   // position (from 1) the worn item stands in for
    size_t lackSite = 0;  // position (from 1) of the lacking material pointed at
    std::string lackText;
  };

  // No hero, no worn item and position 0 from the catalogue and the bag; the
  // hero and the position are kept for the hosts, the tree does not use them.
  EquipCompPanel(std::optional<int> heroId, const HeroEquip* equip, int64_t compID, int posID,
                 std::weak_ptr<EquipCultivateOwner> controller);
  static std::shared_ptr<EquipCompPanel> create(std::optional<int> heroId, int64_t compID, int posID,
                                                std::weak_ptr<EquipCultivateOwner> controller,
                                                const HeroEquip* equip = nullptr);
  const char* typeName() const override { return "EquipCompPanel"; }

  void reset(int64_t targetId);
  // The level shown again with fresh counts (the hosts call it on bag changes).
  void refresh();
  void setActive(bool on) { active_ = on; }
  void setEffectFinishCallBack(std::function<void(int64_t)> fn) { effectFinishCallBack_ = std::move(fn); }
  void setWarnCallBack(std::function<void()> fn) { warnCallBack_ = std::move(fn); }
  void onGetRightPos();
  void onExit() override;
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  // The button's work; false when nothing went on (a check refused, or the
  // panel is off or waiting for its reply).
  bool confirm();
  // A tap on the material at `index` (from 0) of the level shown.
  void tapMaterial(size_t index);
  Level checkData(int64_t targetID) const;

  // ---- what it shows ----
  int64_t compID() const { return compID_; }
  int64_t targetId() const { return curTargetID_; }
  int depth() const { return guide_; }
  const std::vector<int64_t>& guideIDs() const { return guideIDs_; }
  const Level& level() const { return level_; }
  const std::vector<CompMaterial>& materials() const { return level_.entries; }
  // The count under the material at `index`: held "/" needed.
  std::string countText(size_t index) const;
  EquipCompChart* chart() const { return chart_.get(); }
  EquipCompIndicator* indicator() const { return indicator_.get(); }
  BaseInfoPanel* hint() const { return lackBubble_.get(); }
  BaseInfoPanel* wornBubble() const { return wornBubble_.get(); }
  engine::ui::Widget* catcher() const { return catcher_.get(); }
  // The cost line: its caption, the coin picture and the amount.
  engine::ui::Text* costCaption() const { return costCap_.get(); }
  engine::ui::ImageView* costCoin() const { return costCoin_.get(); }
  engine::ui::Text* costLabel() const { return costLab_.get(); }
  specialLabel* title() const { return title_.get(); }
  NineEnabledButton* confirmButton() const { return confirm_.get(); }
  bool comping() const { return comping_; }
  bool busy() const { return waiting_; }
  bool active() const { return active_; }

 private:
  void build();
  void setData(int64_t targetID, bool newCrumb);
  void showNextLevel(int64_t id);
  void showSeletedLevel();
  void compose();
  void composed(bool chipRoute);
  void success();
  void setCostLine(int64_t coin);
  void showCatcher(bool on);
  void hideBubbles();
  void pointBubble(BaseInfoPanel& bubble, size_t position);
  std::shared_ptr<BaseInfoPanel> makeBubble(const std::string& text);
  std::weak_ptr<EquipCompPanel> self();

  std::optional<int> heroId_;
  WornItemRef equip_;
  int64_t compID_ = 0;
  std::weak_ptr<EquipCultivateOwner> controller_;
  int64_t curTargetID_ = 0;
  int guide_ = 0;
  std::vector<int64_t> guideIDs_;
  Level level_;
  int64_t stepID_ = 0;
  bool comping_ = false, active_ = true, waiting_ = false, loggedNoChip_ = false;
  std::function<void()> warnCallBack_;
  std::function<void(int64_t)> effectFinishCallBack_;
  std::shared_ptr<EquipCompIndicator> indicator_;
  std::shared_ptr<specialLabel> title_;
  std::shared_ptr<EquipCompChart> chart_;
  std::shared_ptr<engine::ui::Layout> cost_;
  std::shared_ptr<engine::ui::Text> costCap_, costLab_;
  std::shared_ptr<engine::ui::ImageView> costCoin_;
  std::shared_ptr<NineEnabledButton> confirm_;
  std::shared_ptr<BaseInfoPanel> wornBubble_, lackBubble_;
  std::shared_ptr<engine::ui::Layout> catcher_;
};

}  // namespace orv::app
