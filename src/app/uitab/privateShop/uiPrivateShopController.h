#pragma once
// The travelling merchant's screen ("uiPrivateShopController"): two shops
// behind two tabs (the grid shop and its soul branch), the goods carousel,
// the rest of the merchant's stay, the guard bar, the soul branch's hero
// chips with the way to the break-down, the rules, the fight records and
// the refresh. It registers the shop's replies under its wrapper and holds
// its three timers (stay clock, dividend poll, delayed bar rebuild) as
// actions on its own nodes, so they end with the screen.
//
// The shop's widgets take the screen's wrapper (`std::weak_ptr<UIControl>`)
// as the kit's dialogs do and reach this controller through `shopScreenOf`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/common/ScreenListeners.h"
#include "app/uitab/privateShop/ShopKinds.h"
#include "base/LifeToken.h"
#include "engine/actions/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ShopGridModel;
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::priShop {

class KeyList;
class privateShopEllipse;

class uiPrivateShopController : public UIController {
 public:
  static constexpr const char* kName = "uiPrivateShopController";
  static constexpr const char* kLayout = screen_layout::PrivateShop;
  // Node names of the layout.
  static constexpr const char* kBackground = "Panel_bg";
  static constexpr const char* kKeyPanel = "Panel_key";
  static constexpr const char* kTitleBar = "Panel_title";
  static constexpr const char* kTitleText = "Label_title";
  static constexpr const char* kRuleButton = "Button_rule";
  static constexpr const char* kRecordButton = "Button_record";
  static constexpr const char* kRefreshButton = "Button_refresh";
  static constexpr const char* kTimeLabel = "Label_time_name";
  static constexpr const char* kClockLabel = "Label_time";
  static constexpr const char* kGoodsPanel = "Panel_goods";
  static constexpr const char* kBottomPanel = "Panel_bottom";
  static constexpr const char* kChipPanel = "Panel_chip";
  static constexpr const char* kChipCount = "Label_chip_num";
  static constexpr const char* kBreakButton = "Button_break";
  static constexpr const char* kChipTip1 = "Label_chip_tip1";
  static constexpr const char* kChipTip2 = "Label_chip_tip2";
  static constexpr const char* kEnglishHidden1 = "Image_5";
  static constexpr const char* kEnglishHidden2 = "Image_5_0";
  static constexpr const char* kRecordMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr float kRecordMarkerScale = 0.7f;
  // Pop-ups on the screen's layer.
  static constexpr int kDialogZ = 999;
  // The carousel: centred this far left of and above the screen centre,
  // high enough that the front cards' feet, prices and all, stand above the
  // soul branch's strip along the guard bar.
  static constexpr float kCarouselDx = -23, kCarouselDy = 44, kCarouselW = 520, kCarouselH = 130;
  static constexpr double kPollSeconds = 5, kStaySeconds = 1, kBottomDelaySeconds = 1;
  // The other-guard bar's information type on this screen.
  static constexpr int kOtherBarInfoType = 1;

  // `shopType` as the factory mapped it (none: the grid shop). Clears the
  // model's climb flag and creates "SHOPRECORDIDX" with 0 when absent.
  explicit uiPrivateShopController(std::optional<int> shopType = std::nullopt);
  ~uiPrivateShopController() override;
  const char* className() const override { return "uiPrivateShopController"; }

  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // Shows a tab; below the soul branch's unlock level only the level toast.
  void selectShop(int type);
  // Rebuilds the goods of the tab on show.
  void initItems_();
  // Builds the guard bar for the current guard.
  void initBottom_();
  // Opens the break-down above everything else on the screen's layer.
  void gotoBreakdown();
  // Closes the screen (once).
  void doExit();
  // The notice of a refusal code or kSoldOutCode.
  void showMes_(int code);
  static constexpr int kSoldOutCode = -1;
  // The kit's fading toast on this screen.
  void showInfoPanel(const std::string& text);

  // The new-record marker on the records button (the records panel hides it).
  void hideRecordMarker();
  bool recordMarkerShown() const;
  // Redraws the soul branch's hero-chip count from the player.
  void refreshHeroChip();

  int cType() const { return cType_; }
  // The tab on show; none before the first tab is shown.
  std::optional<int> sType() const { return sType_; }
  int64_t haveHC() const { return haveHC_; }
  // The model of a tab (none without the shop model).
  static ShopGridModel* modelOf(int type);

  // Where the parts go.
  engine::ui::Widget* background() const;
  engine::ui::Widget* bottomPanel() const;
  engine::ui::Widget* goodsPanel() const;
  ScreenLayerPtr layer() const;
  std::weak_ptr<UIControl> wrapper() const { return uiCPtr(); }
  std::weak_ptr<uiPrivateShopController> weakSelf();

  // What the screen holds now (for the shop's widgets and tests).
  bool stayTimerRunning() const;
  bool pollRunning() const;
  bool bottomRebuildPending() const;
  const std::vector<engine::NodePtr>& goodsItems() const { return goodsItems_; }
  privateShopEllipse* carousel() const { return carousel_.get(); }
  engine::NodePtr guardBar() const { return bottom_.lock(); }
  engine::NodePtr breakdown() const { return breakdown_.lock(); }
  KeyList* keyList() const { return keyList_.get(); }
  bool closing() const { return closing_; }
  // How often the goods and the guard bar were built (tests).
  int goodsBuilds() const { return goodsBuilds_; }
  int breakdownAsks() const { return breakdownAsks_; }
  int bottomBuilds() const { return bottomBuilds_; }
  // The not-enough dialog last opened, while it lives.
  engine::NodePtr notEnoughDialog() const { return notEnough_.lock(); }
  // The buy box last opened, while it lives.
  engine::NodePtr buyBox() const { return buyBox_.lock(); }

 private:
  void registerReplies();
  void addListeners();
  void buildTitleBar();
  void buildStayClock();
  void buildChipPanel();
  void startPoll();
  void stopTimers();
  void tickStay();
  void pollDividend();
  bool timerRunning(engine::ActionHandle h) const;
  static int chipShopOpenLevel();
  static int64_t heldOf(int mType);
  static std::string noticeOf(int code);
  // bus events
  void onGuardChanged(const EventData* p);
  void onGoodsChanged(const EventData* p);
  void onBuyEvent(const EventData* p);
  void onShopShow(const EventData* p);
  void onChipsChanged(const EventData* p);
  void onBuy(const ShopBuyPayload& payload);
  void openBuyBox(const ShopBuyPayload& payload);
  // replies
  void onBuyReply(const nlohmann::json& ack);
  void onRefreshReply(const nlohmann::json& ack);
  void onDividendReply(const nlohmann::json& ack);
  void onChallengeReply(const nlohmann::json& ack);
  void onFightStart(const nlohmann::json& ntf);
  void onNewRecord(const nlohmann::json& ntf);
  void onRecordLogs(const nlohmann::json& ack);
  void showRecordMarker(bool shown);
  // title bar
  void openRules();
  void openRecords();
  void openRefresh();

  int cType_;
  std::optional<int> sType_;
  int64_t haveHC_ = 0;
  int goodsBuilds_ = 0, bottomBuilds_ = 0, breakdownAsks_ = 0;
  std::vector<engine::NodePtr> goodsItems_;
  std::shared_ptr<privateShopEllipse> carousel_;
  std::weak_ptr<engine::Node> bottom_;
  std::weak_ptr<engine::Node> breakdown_;
  std::weak_ptr<engine::Node> notEnough_;
  std::weak_ptr<engine::Node> buyBox_;
  std::unique_ptr<KeyList> keyList_;
  std::shared_ptr<PanelBackButton> back_;
  std::shared_ptr<engine::ui::ImageView> recordMarker_;
  engine::ActionHandle stayTimer_, pollTimer_, bottomTimer_;
  ScreenListeners listeners_;
  bool closing_ = false;
  bool entered_ = false;
  bool entryLogsSeen_ = false;
  LifeToken alive_;
};

// The shop screen behind a wrapper; none when the wrapper is gone or holds
// another screen.
std::shared_ptr<uiPrivateShopController> shopScreenOf(const std::weak_ptr<UIControl>& uiC);
std::shared_ptr<uiPrivateShopController> shopScreenOf(const UIControl* uiC);

}  // namespace orv::app::priShop
