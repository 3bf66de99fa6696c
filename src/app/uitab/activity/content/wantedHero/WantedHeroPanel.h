#pragma once
// The specific-hero activity: one row per hero, claimable once the player
// owns the hero; a hero not yet owned offers a go button that leads to where
// it can be obtained (a shop, the altar, a sign-in or VIP activity, the hero
// campaign, the first-recharge offer).
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"

namespace orv::app::activityUi {

class ContentGetSpecificHeroItem;

class ContentGetSpecificHero : public ActivityContentTemplateOne {
 public:
  static constexpr const char* kEncPlace = "left_bottom";

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentGetSpecificHero"; }

  void setData(ActivityObjBase* dataObj) override;
  // The marker event: every row's state and title again.
  void doUpdateMarker(const nlohmann::json& payload) override;
  void createItems();
  void setItemStatus();
  // The source text of row i's code; empty for a code outside 1 to 12.
  std::string getGoInfoTitle(int64_t i) const;
  // The go action of the row's source code.
  void onGoBtnClick(ActCTOneItemBase* row);
  // Row i (from 1) as built; null outside the rows.
  ContentGetSpecificHeroItem* item(size_t i) const;

 protected:
  void doCountDonw() override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;

 private:
  bool isForever() const;
};

}  // namespace orv::app::activityUi
