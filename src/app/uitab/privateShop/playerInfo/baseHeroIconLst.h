#pragma once
// A row of hero icons. Slot 1 stands rightmost and the row grows leftwards;
// with more than five slots the icons go into a bouncing horizontal strip
// of 510 x 110 whose items overlap by 8. Slots beyond the data show empty
// frames; data beyond the slots is not shown. Touch-information rows
// (the default) make heroIcon portraits that ask for the unit tooltip;
// plain rows make myActorIcon portraits without it.
//
// Users read iconArr, listV, m_nMaxNum and m_nIconSize to centre the row
// and may move the icons.
#include <memory>
#include <vector>

#include "app/uitab/privateShop/playerInfo/heroIcon.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app::priShop {

class baseHeroIconLst : public engine::ui::Layout {
 public:
  static constexpr int kRowMax = 5;
  // Rows come from the server's teams: far more slots than a line-up holds is a fault.
  static constexpr int kMaxSlots = 32;
  static constexpr float kRowX = 270, kBottomX = 465, kRowY = 15, kRowGap = 2, kRowShift = 5;
  static constexpr float kListW = 510, kListH = 110, kListX = 15, kListY = 15, kListMargin = -8;
  static constexpr float kIconBase = 110;

  explicit baseHeroIconLst(bool isTouchShowInfo = true);
  static std::shared_ptr<baseHeroIconLst> create(bool isTouchShowInfo = true);
  const char* typeName() const override { return "baseHeroIconLst"; }

  // Slot count, clamped to 0..kMaxSlots (logged).
  void setMaxNum(int n);
  void setIconSize(float size);
  void setHeroLstData(std::vector<HeroIconEntry> entries) { entries_ = std::move(entries); }
  void setIsFromBottom(bool flag) { isFromBottom_ = flag; }
  // Builds the icons from the values set before (again: the old ones go).
  void setHeroLstView();

  bool isTouchShowInfo() const { return isTouchShowInfo_; }
  bool isFromBottom() const { return isFromBottom_; }
  const std::vector<HeroIconEntry>& heroLstData() const { return entries_; }
  // The x of the row's start (the right end).
  float startX() const;
  // Where the icon of slot i + 1 stands in a short row.
  engine::Vec2 rowPosition(int i) const;
  // The touch-information icon of slot i + 1, or null (a plain row, or no such slot).
  heroIcon* touchIcon(size_t i) const;

  std::vector<std::shared_ptr<myActorIcon>> iconArr;
  std::shared_ptr<engine::ui::ListView> listV;
  int m_nMaxNum = 0;
  float m_nIconSize = kIconBase;

 private:
  std::shared_ptr<myActorIcon> makeIcon(const HeroIconEntry& e) const;
  bool isTouchShowInfo_;
  bool isFromBottom_ = false;
  std::vector<HeroIconEntry> entries_;
};

}  // namespace orv::app::priShop
