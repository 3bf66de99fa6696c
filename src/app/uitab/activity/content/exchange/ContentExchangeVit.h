#pragma once
// The stamina-exchange panel: one row per exchange of the shipped stamina
// exchange table. The rows re-check on every marker event and on every
// player update that names coins, diamonds or stamina; a press exchanges
// through the activity manager or lets the screen say why not.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"

namespace orv::app {
class ActivityObjExchangeVit;
}

namespace orv::app::activityUi {

class ContentExchangeVitItem;

class ContentExchangeVit : public ActivityContentTemplateOne {
 public:
  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "ContentExchangeVit"; }

  void setData(ActivityObjBase* dataObj) override;
  void doUpdateMarker(const nlohmann::json& payload) override;
  void setItemStatus();
  // A player update: the rows re-check when it names coins, diamonds or stamina.
  void update_data(const nlohmann::json* payload);

  void onEnter() override;
  void onExit() override;

  const std::vector<std::shared_ptr<ContentExchangeVitItem>>& vitRows() const { return rows_; }

 protected:
  void doCountDonw() override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;

 private:
  const ActivityObjExchangeVit* vitObj() const;
  bool isForever() const;
  void createItems();

  std::vector<std::shared_ptr<ContentExchangeVitItem>> rows_;
  bool listening_ = false;
};

}  // namespace orv::app::activityUi
