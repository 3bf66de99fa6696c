/*
 * Drives the shop screen: two tabs, a goods carousel, the guard bar, the stay clock and the
 * new-record marker. onEnter wires replies, bus events, buttons and timers and then selects a tab;
 * after that the screen is moved by callbacks that hold it weakly. A purchase starts as a bus
 * event, passes through onBuy to the server and returns through onBuyReply, which repaints the
 * sold cell. sType_ is the tab on show and picks the model, texts and rules, while cType_ is the
 * tab to open first. doExit only asks for the screen to be destroyed; onExit does the teardown.
 */
#include "app/uitab/privateShop/uiPrivateShopController.h"

#include <nlohmann/json.hpp>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/BattleOverConstants.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/privateShop/PriShopReplies.h"
#include "app/models/privateShop/priShopM.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/privateShop/KeyList.h"
#include "app/uitab/privateShop/bottom/mySelfBottom.h"
#include "app/uitab/privateShop/bottom/otherBottom.h"
#include "app/uitab/privateShop/breakDown/uiBreak.h"
#include "app/uitab/privateShop/ellipse/privateShopEllipse.h"
#include "app/uitab/privateShop/goodsItem/buy.h"
#include "app/uitab/privateShop/goodsItem/goodsItem.h"
#include "app/uitab/privateShop/priShopDialongBox.h"
#include "app/uitab/privateShop/record/privateShopRecord.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"

namespace orv::app::priShop {

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr const char* kShopRecordKey = "SHOPRECORDIDX";
constexpr int kShopRulesMystery = 2, kShopRulesChip = 6;
constexpr const char* kShopBreakLabel = "灵魂石分解";
constexpr const char* kShopTip1 = "分店停留时间有限哦";
constexpr const char* kShopTip2 = "多余的灵魂石可以回收兑换";
constexpr const char* kShopSoldOut = "该物品已经售完，下次刷新自动补货";

// The texts of a tab.
struct ShopTabTexts {
  const char* title;
  const char* timeLabel;
  int rules;
};
// Any type other than the soul branch gets the merchant's texts.
ShopTabTexts shopTabTexts(int type) {
  if (type == SHOP_HEROCHIP) return {"灵魂分店", "灵魂分店停留时间", kShopRulesChip};
  return {"神秘商人", "神秘商人停留时间", kShopRulesMystery};
}

// The player's settings file, selected; false without a player.
bool shopSettingsSelected() {
  // The checks come before setState, so no settings file is selected for player id 0.
  return GameDataM && Player && Player->getID() != 0 && GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
}

// No player, no saved key and a value that is no whole number all read as absent.
std::optional<int64_t> shopStoredRecordIdx() {
  if (!shopSettingsSelected()) return std::nullopt;
  auto v = GameDataM->getDataByKey(kShopRecordKey);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number_unsigned() && v->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
    return static_cast<int64_t>(v->get<uint64_t>());
  logError("uiPrivateShopController: %s is no whole number; it reads as absent", kShopRecordKey);
  return std::nullopt;
}

// dynamic_cast turns both a null pointer and a widget that is no button into null, so callers may
// pass on a widget the layout lacks.
void shopSetButtonTitle(ui::Widget* w, const std::string& text) {
  if (auto* b = dynamic_cast<ui::Button*>(w)) b->setTitleText(text);
}

// A null root is passed over silently, while a name missing from an existing layout is logged.
void shopSetText(ui::Widget* root, const char* name, const std::string& text) {
  if (!root) return;
  if (auto* t = root->seekByNameAs<ui::Text>(name)) t->setString(text);
  else logError("uiPrivateShopController: the layout lacks %s", name);
}

}  // namespace

// ---- construction and entry ----

uiPrivateShopController::uiPrivateShopController(std::optional<int> shopType)
    : cType_(shopType.value_or(SHOP_MYSTERY)) {
  if (cType_ != SHOP_MYSTERY && cType_ != SHOP_HEROCHIP) {
    logError("uiPrivateShopController: shop type %d is neither shop; the merchant's opens", cType_);
    cType_ = SHOP_MYSTERY;
  }
  if (priShopM) priShopM->isClimbFlag = false;
  // Writes 0 only when the key is absent, so the index saved by the records panel survives later
  // visits. shopSettingsSelected comes first because it also selects the file the key is read
  // from.
  if (shopSettingsSelected() && !GameDataM->getDataByKey(kShopRecordKey)) GameDataM->save(kShopRecordKey, 0);
}

uiPrivateShopController::~uiPrivateShopController() = default;

// Relies on shared_from_this, so it can't be used in the constructor, before a shared pointer owns
// the controller.
std::weak_ptr<uiPrivateShopController> uiPrivateShopController::weakSelf() {
  return std::static_pointer_cast<uiPrivateShopController>(shared_from_this());
}

// The order of the steps matters. Replies are registered before the records request goes out, so
// its answer finds a handler, and keyList_ exists before selectShop, which marks the tab through
// it. entered_ makes a repeated call do nothing until onExit has run.
void uiPrivateShopController::onEnter() {
  if (entered_) return;
  // Set back so that doExit works again when the same controller is entered another time.
  closing_ = false;
  entered_ = true;
  // Lets the first records reply of this entry decide the marker anew.
  entryLogsSeen_ = false;
  // 1. the common bars, without pay, sign-in and tasks
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    switchOffTopUpAndSignIn(screen);
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });
  // 2. the replies, and the personal records for the marker
  registerReplies();
  shopRequests::send(shopRequests::personalLogs(false));
  // 3. the bus
  addListeners();
  // 4. the monster guard's list
  if (priShopM && !priShopM->isPlayer())
    if (auto* guard = priShopM->getPlayer()) guard->initMonsterData();
  // 5. back button; the English build hides the two Chinese title pictures
  auto* root = uiWidget();
  if (root) {
    std::weak_ptr<uiPrivateShopController> self = weakSelf();
    back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType) {
      if (auto me = self.lock()) me->doExit();
    });
    if (config().isEnglish())
      for (const char* name : {kEnglishHidden1, kEnglishHidden2})
        if (auto* w = root->seekByNameAs<ui::Widget>(name)) w->setVisible(false);
  }
  // 6. to 11.
  buildTitleBar();
  buildStayClock();
  initBottom_();
  buildChipPanel();
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  keyList_ = std::make_unique<KeyList>(root ? root->seekByNameAs<ui::Widget>(kKeyPanel) : nullptr, [self](int type) {
    if (auto me = self.lock()) me->selectShop(type);
  });
  // cType_ may be the soul branch while the player's level is too low; selectShop then falls back
  // to the merchant, so a tab is chosen either way.
  selectShop(cType_);
  startPoll();
}

// Ties each message to a member function. The handlers are filed under the screen's UIControl and
// lock the controller at each call, so one that is already gone is skipped. Without a UIControl
// nothing is registered.
void uiPrivateShopController::registerReplies() {
  auto* owner = uiC();
  if (!NetworkM || !owner) return;
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  auto on = [&](int id, void (uiPrivateShopController::*fn)(const nlohmann::json&)) {
    NetworkM->registerMsg(
        id,
        [self, fn](int32_t, uint32_t, int32_t, MsgData& body) {
          if (auto me = self.lock()) ((*me).*fn)(body);
        },
        owner);
  };
  on(MsgID::msgid_P_GDENC_ACK, &uiPrivateShopController::onDividendReply);
  on(MsgID::msgid_P_CHLGGUARDER_ACK, &uiPrivateShopController::onChallengeReply);
  on(MsgID::msgid_P_REFRMSHOP_ACK, &uiPrivateShopController::onRefreshReply);
  on(MsgID::msgid_P_BUYITEM_ACK, &uiPrivateShopController::onBuyReply);
  on(MsgID::msgid_P_PVPB_NTF, &uiPrivateShopController::onFightStart);
  on(MsgID::msgid_P_NEW_MSHOP_PERLOG_NTF, &uiPrivateShopController::onNewRecord);
  // The records panel registers the same message under itself, so this handler may also see the
  // reply to the panel's own request; onRecordLogs allows for that.
  on(MsgID::msgid_P_GET_MSHOP_PERLOG_ACK, &uiPrivateShopController::onRecordLogs);
}

// Ties bus events to member functions, with this controller as the listener key. listeners_ keeps
// the registrations so that onExit can drop them in one call.
void uiPrivateShopController::addListeners() {
  auto* root = uiWidget();
  if (!ObjNotificationM || !root) return;
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  auto on = [&](std::string_view name, void (uiPrivateShopController::*fn)(const EventData*)) {
    listeners_.listen(
        name, ListenerKey::object(this),
        [self, fn](EventData* p) {
          if (auto me = self.lock()) ((*me).*fn)(p);
        },
        root);
  };
  on(PRIVATE_SHOP_CWATCH, &uiPrivateShopController::onGuardChanged);
  // Both this event and the next rebuild the goods in the same way.
  on(PRIVATE_SHOP_AVG_REFRE, &uiPrivateShopController::onGoodsChanged);
  on(PRIVATE_SHOP_GD_UNIONINFO, &uiPrivateShopController::onGoodsChanged);
  on(SHOP_BUY, &uiPrivateShopController::onBuyEvent);
  on(PRIVATE_SHOP_SHOW, &uiPrivateShopController::onShopShow);
  on(TALENT_BAG_DONATE_BAG_UPDATE, &uiPrivateShopController::onChipsChanged);
}

// wire() finds a button, lets it act on release and returns it, or logs and returns null. The code
// after it copes with a missing button, so one gap in the layout doesn't stop the rest of the bar.
void uiPrivateShopController::buildTitleBar() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  auto wire = [&](const char* name, void (uiPrivateShopController::*fn)()) -> ui::Widget* {
    auto* w = root->seekByNameAs<ui::Widget>(name);
    if (!w) {
      logError("uiPrivateShopController: the layout lacks %s", name);
      return nullptr;
    }
    w->addTouchEventListener([self, fn](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) ((*me).*fn)();
    });
    return w;
  };
  wire(kRuleButton, &uiPrivateShopController::openRules);
  ui::Widget* record = wire(kRecordButton, &uiPrivateShopController::openRecords);
  ui::Widget* refresh = wire(kRefreshButton, &uiPrivateShopController::openRefresh);
  shopSetButtonTitle(record, getLangTxt("战 讯"));
  shopSetButtonTitle(refresh, getLangTxt("刷 新"));
  if (record) {
    recordMarker_ = ui::ImageView::create(kRecordMarker);
    recordMarker_->setScale(kRecordMarkerScale);
    const Size s = record->getContentSize();
    // The marker sits 8 units in from the button's top right corner. As a child of the button it
    // moves with it, and it stays hidden until a reply or a notice lights it.
    recordMarker_->setPosition(s.width - 8, s.height - 8);
    recordMarker_->setVisible(false);
    record->addChild(recordMarker_, 5);
  }
}

void uiPrivateShopController::buildStayClock() {
  auto* root = uiWidget();
  if (!root) return;
  // Shown until the first tick, which comes only after kStaySeconds.
  shopSetText(root, kClockLabel, "00:00:00");
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  stayTimer_ = root->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(kStaySeconds), CallFunc::create(guarded(alive_, [self] {
                                               if (auto me = self.lock()) me->tickStay();
                                             })))));
}

// Asks the model for the time left at every tick instead of counting down itself, so a changed
// stay time shows at the next tick. Without priShopM the time is 0. At 0 the final text is written
// first, then all the screen's timers stop, the dividend poll included.
void uiPrivateShopController::tickStay() {
  const int64_t left = priShopM ? priShopM->getLastStayTimes() : 0;
  shopSetText(uiWidget(), kClockLabel, priShopSubTime::getStringTime(left));
  if (left <= 0) stopTimers();
}

void uiPrivateShopController::buildChipPanel() {
  auto* root = uiWidget();
  auto* panel = root ? root->seekByNameAs<ui::Widget>(kChipPanel) : nullptr;
  if (!panel) {
    logError("uiPrivateShopController: the layout lacks %s", kChipPanel);
    return;
  }
  // Starts hidden; selectShop shows it only for the soul branch.
  panel->setVisible(false);
  shopSetText(panel, kChipTip1, getLangTxt(kShopTip1));
  shopSetText(panel, kChipTip2, getLangTxt(kShopTip2));
  if (auto* btn = panel->seekByNameAs<ui::Button>(kBreakButton)) {
    btn->setTitleText(getLangTxt(kShopBreakLabel));
    std::weak_ptr<uiPrivateShopController> self = weakSelf();
    btn->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto me = self.lock()) me->gotoBreakdown();
    });
  } else {
    logError("uiPrivateShopController: the layout lacks %s", kBreakButton);
  }
  refreshHeroChip();
}

// Reads the shard count again and keeps it in haveHC_ as well as in the label. A player without a
// count has 0. It runs when the panel is built, when the soul branch is chosen, after a buy reply
// and when the bag reports a change.
void uiPrivateShopController::refreshHeroChip() {
  haveHC_ = Player ? Player->getHeroChip().value_or(0) : 0;
  if (auto* root = uiWidget())
    if (auto* t = root->seekByNameAs<ui::Text>(kChipCount)) t->setString(std::to_string(haveHC_));
}

void uiPrivateShopController::startPoll() {
  // Asked once right away, because the repeating action waits a full kPollSeconds before its first
  // request.
  pollDividend();
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  pollTimer_ = root->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(kPollSeconds), CallFunc::create(guarded(alive_, [self] {
                                               if (auto me = self.lock()) me->pollDividend();
                                             })))));
}

void uiPrivateShopController::pollDividend() {
  // Checked at each tick rather than when the timer starts, so the poll sends nothing while the
  // monster guards and takes up again once a player does.
  if (priShopM && priShopM->isPlayer()) shopRequests::send(shopRequests::guardDividend());
}

void uiPrivateShopController::stopTimers() {
  if (auto* root = uiWidget()) {
    for (ActionHandle* h : {&stayTimer_, &pollTimer_, &bottomTimer_})
      if (*h) root->stopAction(*h);
  }
  // The handles are cleared even without a root widget, so none of the three timers is reported as
  // running afterwards.
  stayTimer_ = pollTimer_ = bottomTimer_ = ActionHandle();
}

// A handle can outlast its action, so the root is asked whether the action still runs.
bool uiPrivateShopController::timerRunning(ActionHandle h) const {
  auto* root = uiWidget();
  return h && root && root->isActionRunning(h);
}
bool uiPrivateShopController::stayTimerRunning() const { return timerRunning(stayTimer_); }
bool uiPrivateShopController::pollRunning() const { return timerRunning(pollTimer_); }
bool uiPrivateShopController::bottomRebuildPending() const { return timerRunning(bottomTimer_); }

// ---- tabs and goods ----

int uiPrivateShopController::chipShopOpenLevel() {
  const auto* row = props::buildopenprop().getProp(SHOP_HEROCHIP_OPEN);
  // Without a table row the needed level is 0, so the level bars no player.
  return row ? row->OpenLevel : 0;
}

// Switches the tab and rebuilds its goods. The type and level checks come before any widget
// changes, so a refused tab leaves the current one untouched. If level 30 is needed, level 29 gets
// the notice and level 30 gets in.
void uiPrivateShopController::selectShop(int type) {
  if (type != SHOP_MYSTERY && type != SHOP_HEROCHIP) {
    logError("uiPrivateShopController: no tab of shop type %d", type);
    return;
  }
  if (type == SHOP_HEROCHIP) {
    const int need = chipShopOpenLevel();
    if (!Player || Player->getLvl() < need) {
      // The fallback below goes only one call deep, since the merchant's tab has no level check.
      showInfoPanel(getLangTxt("开放的战队等级为") + std::to_string(need));
      // A screen never stands without a tab: the first one falls back to the merchant's.
      if (!sType_) selectShop(SHOP_MYSTERY);
      return;
    }
  }
  auto* root = uiWidget();
  if (auto* panel = root ? root->seekByNameAs<ui::Widget>(kChipPanel) : nullptr)
    panel->setVisible(type == SHOP_HEROCHIP);
  if (type == SHOP_HEROCHIP) refreshHeroChip();
  const ShopTabTexts texts = shopTabTexts(type);
  shopSetText(root, kTimeLabel, withColon(getLangTxt(texts.timeLabel)));
  shopSetText(root, kTitleText, getLangTxt(texts.title));
  // Must be set before initItems_, which takes the model and the cells' shop type from it.
  sType_ = type;
  if (keyList_) keyList_->select(type);
  initItems_();
}

// Any type but the soul branch gets the merchant's model. The result is null while that model
// doesn't exist, and initItems_ then shows no goods.
ShopGridModel* uiPrivateShopController::modelOf(int type) {
  if (type == SHOP_HEROCHIP) return chipShopM.tryGet();
  return priShopM.tryGet();
}

void uiPrivateShopController::initItems_() {
  // Counts each call, also one that ends without goods.
  ++goodsBuilds_;
  // The old cells and the old carousel go before any early return, so a missing tab, panel or
  // model leaves an empty panel instead of outdated goods.
  for (auto& item : goodsItems_)
    if (item) item->removeFromParent();
  goodsItems_.clear();
  if (carousel_) carousel_->removeSelf();
  carousel_.reset();
  auto* panel = goodsPanel();
  if (!sType_ || !panel) return;
  ShopGridModel* model = modelOf(*sType_);
  if (!model) return;
  // One viewer for every cell: the discounts follow the guard of this moment.
  const ShopViewer viewer = ShopViewer::current();
  std::vector<std::shared_ptr<EllipseItem>> items;
  const auto& cells = model->getItmeInfo();
  // The index passed on is i + 1 and counts the cells left out. If the second of three can't be
  // sold, the other two keep 1 and 3, and onBuyReply finds the sold cell by that number.
  for (size_t i = 0; i < cells.size(); ++i) {
    // A cell that cannot be sold (no goods row, no price) is left out; its index stays its own.
    auto item = ellipseGoodsItem::create(cells[i], static_cast<int>(i + 1), *sType_, viewer);
    if (!item) continue;
    panel->addChild(item);
    // Kept in two lists: goodsItems_ for later state changes and removal, items for the carousel,
    // which is given its list whole.
    goodsItems_.push_back(item);
    items.push_back(item);
  }
  const Size area = panel->getContentSize();
  auto layer = this->layer();
  carousel_ = privateShopEllipse::create(area.width / 2 + kCarouselDx, area.height / 2 + kCarouselDy, kCarouselW,
                                         kCarouselH, std::weak_ptr<Node>(layer));
  carousel_->setItem(std::move(items));
}

// ---- the guard bar ----

void uiPrivateShopController::initBottom_() {
  auto* panel = bottomPanel();
  if (!panel) {
    logError("uiPrivateShopController: the layout lacks %s; no guard bar", kBottomPanel);
    return;
  }
  std::shared_ptr<baseBottom> bar;
  // The player's own bar needs a definite yes. Any other answer, or no priShopM, gives the bar for
  // another guard.
  if (priShopM && priShopM->isSelf() == true) bar = mySelfBottom::create(wrapper());
  else bar = otherBottom::create(wrapper(), kOtherBarInfoType);
  if (!bar) return;
  // Added here only if create() hasn't already given the bar a parent.
  if (!bar->getParent()) panel->addChild(bar);
  bottom_ = bar;
  ++bottomBuilds_;
}

// The goods are rebuilt at once, because their discounts depend on the guard, while the bar waits
// kBottomDelaySeconds. A further change within that time cancels the waiting rebuild and starts
// the delay again, so several quick changes end in one new bar.
void uiPrivateShopController::onGuardChanged(const EventData*) {
  initItems_();
  auto* root = uiWidget();
  if (!root) return;
  if (bottomTimer_) root->stopAction(bottomTimer_);
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  bottomTimer_ =
      root->runAction(Sequence::create(DelayTime::create(kBottomDelaySeconds), CallFunc::create(guarded(alive_, [self] {
                                         auto me = self.lock();
                                         if (!me) return;
                                         // Cleared before the rebuild, so bottomRebuildPending is
                                         // already false and a later guard change doesn't try to
                                         // stop an action that has run.
                                         me->bottomTimer_ = ActionHandle();
                                         if (me->background()) me->initBottom_();
                                       }))));
}

void uiPrivateShopController::onGoodsChanged(const EventData*) { initItems_(); }

void uiPrivateShopController::onShopShow(const EventData* p) {
  // Leaves only on an isOpen that is a boolean and false. A payload without it, or with another
  // type in it, keeps the screen open.
  if (p && p->is_object() && p->contains("isOpen") && (*p)["isOpen"].is_boolean() && !(*p)["isOpen"].get<bool>())
    doExit();
}

void uiPrivateShopController::onChipsChanged(const EventData*) { refreshHeroChip(); }

// ---- buying ----

void uiPrivateShopController::onBuyEvent(const EventData* p) {
  if (!p) return;
  // A payload that doesn't read is dropped, and nothing is bought.
  if (auto payload = ShopBuyPayload::fromJson(*p)) onBuy(*payload);
}

// An unknown currency counts as none held. onBuy turns such prices away before it asks, so one of
// 0 doesn't get through as affordable.
int64_t uiPrivateShopController::heldOf(int mType) {
  if (!Player) return 0;
  switch (mType) {
    case SHOP_M_NORMAL: return Player->getCoin();
    case SHOP_M_GLOD: return Player->getGold();
    case SHOP_HEROCHIP: return Player->getHeroChip().value_or(0);
    default: return 0;
  }
}

// showType chooses the step: 1 opens the buy box, or gives the sold-out notice, and 2 pays. Any
// other value does nothing.
void uiPrivateShopController::onBuy(const ShopBuyPayload& payload) {
  if (payload.showType == 1) {
    if (payload.sellState) {
      showMes_(kSoldOutCode);
      return;
    }
    openBuyBox(payload);
    return;
  }
  if (payload.showType != 2) return;
  // kind is worked out before the amounts are compared, so a price in an unknown currency is
  // refused whatever it amounts to.
  int kind = 0;
  switch (payload.mType) {
    case SHOP_M_NORMAL: kind = costNotEnough::kCoins; break;
    case SHOP_M_GLOD: kind = costNotEnough::kDiamonds; break;
    case SHOP_HEROCHIP: kind = costNotEnough::kShards; break;
    default:
      logError("uiPrivateShopController: a price in currency %d is not the shop's; nothing is bought", payload.mType);
      return;
  }
  // A price equal to what is held is paid: 100 against 100 sends the request, while 100 against 99
  // opens the dialog below.
  if (payload.mNum <= heldOf(payload.mType)) {
    // The tab on show takes precedence over the shop type in the payload, which counts only while
    // no tab is chosen.
    shopRequests::send(shopRequests::buyItem(payload.index, sType_.value_or(payload.shopType)));
    return;
  }
  auto layer = this->layer();
  if (!layer) return;
  // Stays empty for coins and diamonds. Only missing shards lead on to the breakdown view, where
  // soul stones are turned in.
  std::function<void()> afterOk;
  if (kind == costNotEnough::kShards) {
    std::weak_ptr<uiPrivateShopController> self = weakSelf();
    afterOk = [self] {
      if (auto me = self.lock()) me->gotoBreakdown();
    };
  }
  if (auto dlg = costNotEnough::create(kind, wrapper(), nullptr, nullptr, std::move(afterOk))) {
    layer->addChild(dlg, costNotEnough::kZ);
    notEnough_ = dlg;
  }
}

void uiPrivateShopController::openBuyBox(const ShopBuyPayload& payload) {
  auto layer = this->layer();
  if (!layer) return;
  if (auto box = buy::create(payload, sType_.value_or(payload.shopType), screenRefOf(uiC()))) {
    layer->addChild(box, kDialogZ);
    buyBox_ = box;
  }
}

// Keeps one breakdown view at a time. One that is still open makes the call do nothing, while one
// that has left but is still held somewhere is replaced. breakdownAsks_ also counts the calls that
// open nothing.
void uiPrivateShopController::gotoBreakdown() {
  ++breakdownAsks_;
  if (auto open = breakdown_.lock()) {
    auto* b = dynamic_cast<uiBreak*>(open.get());
    if (b && !b->hasLeft()) return;
  }
  if (auto view = uiBreak::create(wrapper())) breakdown_ = view;
}

// ---- replies ----

void uiPrivateShopController::onBuyReply(const nlohmann::json& ack) {
  // Without a result nothing on screen changes. A purchase in the shop that isn't on show repaints
  // no cell, since selecting that tab rebuilds its goods anyway; the shard count is read again in
  // both cases.
  auto result = shopReplies::applyBuyItem(ack);
  if (!result) return;
  // The sold cell takes its new state; the carousel keeps its turn.
  if (result->changedCell && sType_ == result->shopType)
    for (const auto& node : goodsItems_)
      if (auto* item = dynamic_cast<goodsItem*>(node.get()); item && item->index() == result->gridIdx)
        item->addSellState(result->changedCell->SelOutSt);
  refreshHeroChip();
}

void uiPrivateShopController::onRefreshReply(const nlohmann::json& ack) {
  auto type = shopReplies::applyRefresh(ack);
  // Only the tab on show is rebuilt. The other one gets its new goods when it is chosen, because
  // selectShop rebuilds each time.
  if (type && sType_ == *type) initItems_();
}

void uiPrivateShopController::onDividendReply(const nlohmann::json& ack) { shopReplies::applyGuardDividend(ack); }

// A refusal is explained by its code or logged. An accepted challenge opens the line-up for the
// shop attack; the fight itself begins when its own message reaches onFightStart.
void uiPrivateShopController::onChallengeReply(const nlohmann::json& ack) {
  auto result = shopReplies::applyChallenge(ack);
  if (!result) return;
  if (!result->accepted) {
    // A server code never reads as the shop's own sold-out notice.
    const int64_t code = result->ExType;
    // noticeOf has a text for kSoldOutCode, so that code has to be excluded by name before the
    // test for an empty text.
    if (code == kSoldOutCode || noticeOf(static_cast<int>(code)).empty())
      logError("uiPrivateShopController: a refused challenge of unknown reason %lld", static_cast<long long>(code));
    else showMes_(static_cast<int>(code));
    return;
  }
  OutSideLineupParams p;
  p.uiC = wrapper();
  p.fmtTyp = LINEUP_TYPE_SHOPA;
  outSideLineup::create(std::move(p))->numWaring();
}

void uiPrivateShopController::onFightStart(const nlohmann::json& ntf) { shopReplies::startGuardFight(ntf); }

void uiPrivateShopController::onNewRecord(const nlohmann::json&) {
  // A new record can only light the marker here; putting it out is left to the records panel's
  // hook and to the entry reply.
  if (shopReplies::newRecordMarkerShown()) showRecordMarker(true);
}

void uiPrivateShopController::onRecordLogs(const nlohmann::json& ack) {
  // Only the entry's reply decides the marker; the records panel asks again for its list.
  if (entryLogsSeen_) return;
  // Without this flag the reply to the records panel's request would decide the marker a second
  // time while the player is reading the list.
  entryLogsSeen_ = true;
  showRecordMarker(shopReplies::recordMarkerShown(shopReplies::readLogs(ack), shopStoredRecordIdx()));
}

void uiPrivateShopController::showRecordMarker(bool shown) {
  if (recordMarker_) recordMarker_->setVisible(shown);
}
void uiPrivateShopController::hideRecordMarker() { showRecordMarker(false); }
bool uiPrivateShopController::recordMarkerShown() const { return recordMarker_ && recordMarker_->isVisible(); }

// ---- title bar ----

void uiPrivateShopController::openRules() {
  auto layer = this->layer();
  if (!layer) return;
  ruleInfo::Params p;
  p.uiC = screenRefOf(uiC());
  // The rules follow the tab on show, or the merchant's if none is chosen yet.
  p.type = shopTabTexts(sType_.value_or(SHOP_MYSTERY)).rules;
  layer->addChild(ruleInfo::create(std::move(p)), kDialogZ);
}

void uiPrivateShopController::openRecords() {
  auto layer = this->layer();
  if (!layer) return;
  std::weak_ptr<uiPrivateShopController> self = weakSelf();
  // The hook holds the screen weakly, so a records reply that comes after the screen has gone
  // hides nothing.
  auto panel = privateShopRecord::create(wrapper(), [self] {
    if (auto me = self.lock()) me->hideRecordMarker();
  });
  if (panel) layer->addChild(panel, kDialogZ);
}

void uiPrivateShopController::openRefresh() {
  auto layer = this->layer();
  if (!layer) return;
  if (auto box = priShopDialongBox::create(nullptr, nullptr, wrapper(), sType_.value_or(SHOP_MYSTERY)))
    layer->addChild(box, kDialogZ);
}

// ---- notices and exit ----

std::string uiPrivateShopController::noticeOf(int code) {
  // An empty result means the code is unknown. showMes_ and onChallengeReply both rely on that, so
  // a new code needs its text here before either will show it.
  if (code == kSoldOutCode) return getLangTxt(kShopSoldOut) + langMarks("。");
  if (code == MSHOP_CHLG_GDPLAYER_BUSYING_TYPE) return getLangTxt("对方正在战斗中") + "...";
  if (code == MSHOP_AWAY_TYPE) return getLangTxt("神秘商店已经走远");
  if (code == MSHOP_GD_ENC_SEND_OUT_TYPE) return getLangTxt("看守者奖励已经发放");
  if (code == MSHOP_GDPLAYER_CHANGED_TYPE) return getLangTxt("神秘商店的看守已经被其他人占领");
  return {};
}

void uiPrivateShopController::showMes_(int code) {
  const std::string text = noticeOf(code);
  if (text.empty()) {
    logError("uiPrivateShopController: no notice for code %d", code);
    return;
  }
  showInfoPanel(text);
}

void uiPrivateShopController::showInfoPanel(const std::string& text) { showToast(text, uiC()); }

// The back button and the closing event both end here; closing_ lets only the first of them ask
// for the screen to be destroyed.
void uiPrivateShopController::doExit() {
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// Runs once per entry, guarded by entered_. A breakdown view that is still open is told to leave
// too, since it would otherwise outlast the shop. The exit event is posted before this screen's
// own listeners are dropped.
void uiPrivateShopController::onExit() {
  if (!entered_) return;
  entered_ = false;
  stopTimers();
  if (auto open = breakdown_.lock())
    if (auto* b = dynamic_cast<uiBreak*>(open.get()); b && !b->hasLeft()) b->onExit();
  if (ObjNotificationM) ObjNotificationM->postEvent(PRIVATE_SHOP_EXIT);
  listeners_.removeAll();
}

// ---- nodes ----

engine::ui::Widget* uiPrivateShopController::background() const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(kBackground) : nullptr;
}
engine::ui::Widget* uiPrivateShopController::bottomPanel() const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(kBottomPanel) : nullptr;
}
// Null when the layout lacks the panel; initItems_ then clears the old cells and builds none.
engine::ui::Widget* uiPrivateShopController::goodsPanel() const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(kGoodsPanel) : nullptr;
}
// Null without a UIControl. The methods that open a dialog check for this and then open nothing.
ScreenLayerPtr uiPrivateShopController::layer() const {
  auto* ui = uiC();
  return ui ? ui->getLayer() : nullptr;
}

std::shared_ptr<uiPrivateShopController> shopScreenOf(const std::weak_ptr<UIControl>& uiC) {
  // The locked pointer lives until the end of this statement, so the raw pointer stays valid
  // throughout the call.
  return shopScreenOf(uiC.lock().get());
}
std::shared_ptr<uiPrivateShopController> shopScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  // Gives null when the UIControl belongs to some other screen, so callers must test the result.
  return std::dynamic_pointer_cast<uiPrivateShopController>(uiC->controllerPtr());
}

}  // namespace orv::app::priShop
