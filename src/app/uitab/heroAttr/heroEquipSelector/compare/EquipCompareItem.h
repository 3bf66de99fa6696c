#pragma once
// One side of the comparison popup, drawn into a clone of the layout's side
// template: the item's icon, name with its strengthening level, use level,
// kind and damage type, gem holes, base power with what strengthening and
// gems add, attributes, gem attributes, the next level's growth and the
// requirement line. An item that is not worn (or a plan's item without a
// level) falls back to its table row wherever a worn item has more to say.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Equip;
class Hero;

class EquipCompareItem {
 public:
  static constexpr const char* kCurrent = "currentEquip";
  static constexpr const char* kSelect = "selectEquip";
  static constexpr int kHoleImages = 5;
  static constexpr float mosaickerDis = 10;
  static constexpr float kNameSize = 22, kLineSize = 22, kRowSize = 20;
  static constexpr float kAttrNameX = 0, kAttrBaseX = 140, kAttrAddX = 210;
  static constexpr const char* kGroove = "res/common/texture/groove.png";
  static constexpr const char* kGemPrefix = "res/common/texture/decorate/gem";
  static constexpr const char* kUpBadge = "res/common/texture/decorate/superscript_2.png";
  static constexpr engine::Color3B kGreen{0, 255, 0}, kOrange{255, 168, 1}, kCyan{0, 217, 255},
      kWhite{255, 255, 255}, kYellow{255, 255, 0}, kRed{255, 60, 60}, kTitle{172, 176, 206};

  // `panel` is the clone this side draws into; `equipType` is kCurrent or kSelect.
  EquipCompareItem(std::shared_ptr<engine::ui::Widget> panel, std::string equipType);

  void setData(const Equip* equip, int heroLvl, const Hero* hero, bool showRequire);
  // True shows only the no-item text; false shows the item's parts.
  void setNoEquip(bool flag);

  // ---- what it shows ----
  engine::ui::Widget& panel() const { return *panel_; }
  const std::string& equipType() const { return equipType_; }
  int equipID() const { return equipID_; }
  engine::ui::Widget* equipIcon() const { return equipIcon_.get(); }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* levelLab() const { return level_.get(); }
  engine::ui::Text* useLvlLab() const { return useLvl_.get(); }
  engine::ui::Text* kindLab() const { return kind_.get(); }
  engine::ui::Text* careerLab() const { return career_.get(); }
  engine::ui::Text* noEquipLab() const { return noEquip_.get(); }
  engine::ui::Text* requireLab() const { return require_.get(); }
  engine::ui::Text* powerLab() const { return power_.get(); }
  engine::ui::Text* powerAddLab() const { return powerAdd_.get(); }
  engine::ui::Text* gemCaption() const { return gemCaption_.get(); }
  // The hole pictures shown, in hole order.
  std::vector<std::string> shownHoles() const;
  engine::ui::ListView* attrList() const { return attrList_; }
  engine::ui::ListView* strenList() const { return strenList_; }
  engine::ui::Widget* gemRow() const { return gemRow_; }
  engine::ui::Widget* gemRowBg() const { return gemBg_; }

  // An attribute row: three labels on one line, at 140 and 210 from the left.
  static std::shared_ptr<engine::ui::Layout> _createSimpleAttrLayout(engine::Color3B titleColor,
                                                                     engine::Color3B addColor, float size,
                                                                     std::optional<engine::Color3B> valueColor);
  // A value as the number it is, fractions kept ("0.4", "12").
  static std::string plainNumber(double v);

 private:
  engine::ui::Widget* part(const char* name) const;
  void fillHeader(const Equip& equip);
  void fillHoles(const Equip& equip);
  void fillPower(const Equip& equip);
  void fillAttributes(const Equip& equip);
  void fillGrowth(const Equip& equip);
  void fillRequirement(const Equip& equip, int heroLvl, const Hero* hero, bool showRequire);

  std::shared_ptr<engine::ui::Widget> panel_;
  std::string equipType_;
  int equipID_ = 0;
  std::shared_ptr<engine::ui::Widget> equipIcon_;
  // Named parts of the clone; null where the layout lacks them.
  engine::ui::Widget *noEquipArea_ = nullptr, *header_ = nullptr, *iconPlace_ = nullptr, *gemRow_ = nullptr,
                     *gemBg_ = nullptr, *powerRow_ = nullptr, *attrBg_ = nullptr, *strenTitle_ = nullptr,
                     *strenBg_ = nullptr, *line1_ = nullptr, *line2_ = nullptr, *hasDress_ = nullptr;
  engine::ui::ListView *attrList_ = nullptr, *strenList_ = nullptr;
  std::shared_ptr<engine::ui::Text> name_, level_, useLvl_, kind_, career_, noEquip_, require_, power_, powerAdd_,
      gemCaption_, strenTitleLab_;
  std::vector<std::shared_ptr<engine::ui::ImageView>> holes_;
};

}  // namespace orv::app
