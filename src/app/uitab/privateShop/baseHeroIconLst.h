#pragma once
// A row of touch-information hero icons. Up to five stand from right to
// left, the first rightmost; more go into a bouncing horizontal list. The
// enemy rows of the tower and the mine build on it and read its fields.
#include <memory>
#include <vector>

#include "app/uitab/privateShop/heroIcon.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app::priShop {

class baseHeroIconLst : public engine::ui::Layout {
 public:
  static constexpr int kRowMax = 5;
  static constexpr float kRowX = 270, kRowY = 15, kRowGap = 2, kRowShift = 5;
  static constexpr float kListW = 510, kListH = 110, kListX = 15, kListY = 15, kListMargin = -8;
  static constexpr float kIconBase = 110;

  baseHeroIconLst();
  static std::shared_ptr<baseHeroIconLst> create();
  const char* typeName() const override { return "baseHeroIconLst"; }

  void setMaxNum(int n) { m_nMaxNum = n; }
  void setIconSize(float size) { m_nIconSize = size; }
  void setHeroLstData(std::vector<HeroIconEntry> entries) { entries_ = std::move(entries); }
  // Builds the icons of the entries (again: the old ones go).
  void setHeroLstView();
  const std::vector<HeroIconEntry>& heroLstData() const { return entries_; }
  // Where icon i (0 = first) of a short row stands.
  engine::Vec2 rowPosition(int i) const;

  // Read by the rows' users.
  std::vector<std::shared_ptr<heroIcon>> iconArr;
  std::shared_ptr<engine::ui::ListView> listV;
  int m_nMaxNum = 0;
  float m_nIconSize = kIconBase;

 private:
  std::vector<HeroIconEntry> entries_;
};

}  // namespace orv::app::priShop
