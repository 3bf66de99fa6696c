#pragma once
// One stamina exchange: stamina "+" coins or diamonds "=" goods, with
// today's count in the title. Its check names why an exchange cannot go
// ahead (the warning a press then shows), or nothing when it can; only an
// exchange that can go ahead is lit. The button is always offered.
#include <cstdint>
#include <memory>
#include <string>

#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"

namespace orv::app::activityUi {

class ActRewardStrip;

namespace exchangeState {
inline constexpr const char* kAllUsed = "exchange_vit_all_used";
inline constexpr const char* kNoVit = "exchange_vit_no_vit";
inline constexpr const char* kNoCoin = "exchange_vit_no_coin";
inline constexpr const char* kNoGold = "exchange_vit_no_gold";
}  // namespace exchangeState

class ContentExchangeVitItem : public ActCTOneItemBase {
 public:
  static constexpr int kPayCoins = 1;  // NeedResType; any other value pays diamonds

  explicit ContentExchangeVitItem(ActRowParams param);
  const char* typeName() const override { return "ContentExchangeVitItem"; }
  static std::shared_ptr<ContentExchangeVitItem> create(ActRowParams param);

  void setItemData(const ActVitExchangeItem& item);
  // Today's count in the title, the state, the lit background.
  void setExchangeVitStute(const ActivityObjExchangeVit& obj);

  int64_t getType() const { return item_.Type; }
  const std::string& getExchangeState() const { return exchangeState_; }
  const ActVitExchangeItem& item() const { return item_; }
  ActRewardStrip* tradeStrip() const { return strip_.get(); }

 private:
  void showTradeStrip();
  std::string baseTitle() const;

  ActVitExchangeItem item_;
  std::string exchangeState_;
  std::shared_ptr<ActRewardStrip> strip_;
};

}  // namespace orv::app::activityUi
