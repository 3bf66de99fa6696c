#pragma once
// The row under the all-items grid: the picked item (or the item to compose)
// with its name, the count held, a "recommended" line for the slot's marked
// item with a glowing button, and the reason the hero cannot use it yet.
// The button reports what it would do; the list decides.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstItemBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Equip;
class Hero;
class MyArm;
class uiBagGoodsIcon;

struct EquipRowData {
  int id = 0;
  const Equip* curEquip = nullptr;  // the item worn in the slot; null for an empty slot
  const Hero* hero = nullptr;       // null: no damage-type test (the compose row)
  bool isMarker = false;
  int heroLvl = 1;
  std::optional<std::string> itemType;  // "com" for the compose row
};

class heroEquipLstAllSelItem : public heroEquipLstItemBase {
 public:
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_1.png";
  static constexpr const char* kGlowDir = "res/common/animations/effect/upStarAndGrade/";
  static constexpr const char* kGlowFile = "tab_6";
  static constexpr const char* kGuideName = "DressButton";
  static constexpr double kGlowDelay = 0.05;

  explicit heroEquipLstAllSelItem(std::shared_ptr<engine::ui::Widget> row);
  ~heroEquipLstAllSelItem() override;

  void setData(const EquipRowData& record);
  int getID() const { return data_.id; }
  // The button's work (a release, or the tutorial's forwarded tap).
  bool onBtnClick();

  // ---- what it shows ----
  const EquipRowData& data() const { return data_; }
  bool marked() const { return marked_; }
  const std::string& reason() const { return reason_; }
  engine::ui::Text* recommWord() const { return recommWord_.get(); }
  engine::ui::Text* recommCaption() const { return recommCaption_.get(); }
  engine::ui::ImageView* markerImage() const { return marker_.get(); }
  bool glowShown() const;

 private:
  void onButton() override { onBtnClick(); }
  void setGlow(bool on);

  EquipRowData data_;
  bool marked_ = false;
  std::string reason_;
  std::shared_ptr<engine::ui::Text> recommCaption_, recommWord_;
  std::shared_ptr<engine::ui::ImageView> marker_;
  std::shared_ptr<MyArm> glowFront_, glowBack_;
};

}  // namespace orv::app
