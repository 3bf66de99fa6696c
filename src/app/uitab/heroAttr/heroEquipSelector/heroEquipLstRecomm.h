#pragma once
// The recommended page of the equipment lists: every item the hero's
// recommendation table names for the slot's sub-kind, one row per item and
// level band, in band order; it opens at the last item the hero can use,
// and after a composition where it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecommItem.h"
#include "engine/ui/Layout.h"
#include "app/common/LangM.h"
#include "engine/ui/Text.h"

namespace orv::app {

class heroEquipLst;

class heroEquipLstRecomm {
 public:
  static constexpr float kRowGap = 1, kTitleSize = 18;
  static constexpr const char* kEmptyText = "这位英雄没有这个部位的推荐装备";

  explicit heroEquipLstRecomm(heroEquipLst& list);
  ~heroEquipLstRecomm();
  heroEquipLstRecomm(const heroEquipLstRecomm&) = delete;
  heroEquipLstRecomm& operator=(const heroEquipLstRecomm&) = delete;

  void createTitle();
  void setData(const std::string& resetType = std::string());
  void showItems(const std::vector<EquipRecommEntry>& entries);
  // Scrolls row `index` (from 1) to the top, as far as the list scrolls.
  void jumpToCurFitLvlEquip(int index, float rowStep);

  // ---- what it shows ----
  const std::vector<EquipRecommEntry>& entries() const { return entries_; }
  const std::vector<std::unique_ptr<heroEquipLstRecommItem>>& rows() const { return rows_; }
  int fitIndex() const { return fitIndex_; }
  engine::ui::Text* kindTitle() const { return kind_.get(); }
  // The list's vertical scroll, 0 top to 100 bottom.
  float scrollPercent() const;
  const EmptyListNote& emptyNote() const { return empty_; }

 private:
  heroEquipLst& list_;
  std::shared_ptr<engine::ui::Layout> content_, rowsLayout_;
  std::shared_ptr<engine::ui::Text> caption_, kind_, bandTitle_, getTitle_;
  std::vector<EquipRecommEntry> entries_;
  std::vector<std::unique_ptr<heroEquipLstRecommItem>> rows_;
  std::string resetType_;
  std::optional<float> keptPercent_;
  int fitIndex_ = 1;
  EmptyListNote empty_{getLangTxt(kEmptyText)};
};

}  // namespace orv::app
