#pragma once
// One row of the recommended page: the item, the count held, the level band
// that recommends it, and a button that dresses or replaces, composes, or
// tells where the item comes from.
#include <cstdint>
#include <memory>
#include <string>

#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstItemBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Equip;
class uiBagGoodsIcon;

struct EquipRecommEntry {
  int id = 0;
  int64_t basePower = 0;
  int useLvl = 0;
  int startLvl = 0;
  int endLvl = 0;
};

class heroEquipLstRecommItem : public heroEquipLstItemBase {
 public:
  static constexpr const char* kUsableButton = "res/common/texture/button/btn_1.png";
  static constexpr const char* kUnusableButton = "res/common/texture/button/btn_0.png";
  static constexpr const char* kComposableButton = "res/common/texture/button/btn_4.png";

  explicit heroEquipLstRecommItem(std::shared_ptr<engine::ui::Widget> row);

  void setData(const EquipRecommEntry& entry, int heroLvl, const Equip* curEquip);
  int getID() const { return entry_.id; }
  void onBtnClick();

  // ---- what it shows ----
  const EquipRecommEntry& entry() const { return entry_; }
  const std::string& clickType() const { return clickType_; }
  engine::ui::Text* bandLab() const { return band_.get(); }
  const std::string& buttonLook() const { return look_; }
  bool redMarked() const { return red_ != nullptr; }

 private:
  void onButton() override { onBtnClick(); }
  void createUi();

  EquipRecommEntry entry_;
  int heroLvl_ = 1;
  bool worn_ = false;
  int64_t held_ = 0;
  std::string clickType_, look_;
  std::shared_ptr<engine::ui::Text> band_;
};

}  // namespace orv::app
