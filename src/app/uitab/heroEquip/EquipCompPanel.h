#pragma once
// The compose tree of an equipment item (438 by 530), one level deep: the
// target's icon, under it each material with the count held against the
// count needed (red when short), the coin cost and the button "确定合成".
// The recipe is the target's compose row, or the shard that makes it. The
// confirm checks the materials (the warning callback and a hint when one is
// short) and the coins (the host's coin-lack notice), then composes through
// the bag model with the host's wrapper owning the reply. A material's icon
// opens its ways to obtain.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class NineEnabledButton;
class uiBaseGoodsIcon;

class EquipCompPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 438, kHeight = 530;
  static constexpr float kMaterialGap = 90;
  static constexpr const char* kBackground = "res/common/texture/background/bg_1.png";
  static constexpr engine::Color3B kEnough{255, 255, 255}, kShort{255, 60, 60};

  struct Material {
    int64_t id = 0;
    int need = 0;
  };

  // No hero, no worn item and position 0 from the catalogue and the bag.
  EquipCompPanel(std::optional<int> heroId, int64_t targetId, int position, std::weak_ptr<EquipCultivateOwner> host);
  static std::shared_ptr<EquipCompPanel> create(std::optional<int> heroId, int64_t targetId, int position,
                                                std::weak_ptr<EquipCultivateOwner> host);
  const char* typeName() const override { return "EquipCompPanel"; }

  void reset(int64_t targetId);
  // Re-reads the bag count of every material and rewrites its counts.
  void refresh();
  void setEffectFinishCallBack(std::function<void()> fn) { onFinish_ = std::move(fn); }
  void setWarnCallBack(std::function<void()> fn) { onWarn_ = std::move(fn); }
  void onGetRightPos() {}
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  // The confirm button's work; false when a check refused (nothing sent).
  bool confirm();
  void tapMaterial(size_t index);

  int64_t targetId() const { return targetId_; }
  const std::vector<Material>& materials() const { return materials_; }
  std::optional<int> chipId() const { return chipId_; }
  int cost() const { return cost_; }
  engine::ui::Text* countLabel(size_t index) const;
  engine::ui::Text* hint() const { return hint_.get(); }
  NineEnabledButton* confirmButton() const { return confirm_.get(); }
  bool busy() const { return busy_; }

 private:
  void build();
  void rebuildTree();
  void composed();

  std::optional<int> heroId_;
  int64_t targetId_;
  int position_;
  std::weak_ptr<EquipCultivateOwner> host_;
  std::vector<Material> materials_;
  std::optional<int> chipId_;
  int cost_ = 0;
  bool busy_ = false;
  std::function<void()> onFinish_, onWarn_;
  std::shared_ptr<engine::ui::Layout> tree_;
  std::vector<std::shared_ptr<engine::ui::Text>> counts_;
  std::shared_ptr<engine::ui::Text> costLab_, hint_;
  std::shared_ptr<NineEnabledButton> confirm_;
};

}  // namespace orv::app
