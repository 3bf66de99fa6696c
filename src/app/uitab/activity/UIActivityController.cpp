/*
 * Runs the activity screen from entry to exit: onEnter lays the background and buttons, doInit
 * builds the list and the panel area and selects an entry, and onExit undoes the registrations. A
 * selection made in the list comes back through onSelectedOneActivity, which records it and hands
 * it to the panel area. Server time goes from onUpdate through curTime_ to both halves, and marker
 * events reach them through onMarkerUpdate. Panels call back with warnings, which showWarningMsg
 * sorts into toasts and dialogs. Callbacks that need the controller hold it weakly, so a
 * shared_ptr must own it before onEnter runs.
 */
#include "app/uitab/activity/UIActivityController.h"

#include <map>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/activity/ActivityContentMain.h"
#include "app/uitab/activity/ActivityPanels.h"
#include "app/uitab/activity/content/discountSale/ContentDscntSaleVipDB.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "app/uitab/activity/menu/ActivityMenuMain.h"
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// Activity types are small positive numbers; anything else is no type.
constexpr int64_t kMaxActType = 100000;

// An unknown name falls back to the normal tab, so the result is one of the three tab constants.
// fromRouterArgs also uses this as a test: a name that comes back unchanged is a real tab.
std::string readTab(const std::string& tab) {
  if (tab == UIActivityController::kTabReward || tab == UIActivityController::kTabRecharge) return tab;
  return UIActivityController::kTabNormal;
}

// The named warnings that are toasts, with their lookup keys.
const std::map<std::string, std::string, std::less<>>& toastKeys() {
  static const std::map<std::string, std::string, std::less<>> kKeys{
      {"ready_active", "活动尚未开始，请耐心等待"}, {"has_received", "已领取"},
      {"not_received", "还没达到领取条件"},         {"passed_received", "已过期"},
      {"not_exchange", "还没达到兑换条件"},         {"exchange_all_used", "兑换次数已用完"},
      {"vip_ans_com", "今日已答题完毕，明天再来"},  {"exchange_vit_all_used", "今日兑换次数用完"},
      {"exchange_vit_no_vit", "没有足够的体力"},    {"fund_not_buy", "尚未购买成长基金"},
  };
  return kKeys;
}

}  // namespace

// showActType_ is normalised here, so showActType() gives one of the three tab names whatever the
// caller passed. The list and panel area wait for doInit, which needs shared_from_this and so
// cannot run in a constructor.
UIActivityController::UIActivityController(std::optional<int64_t> initType, const std::string& showActType)
    : initType_(initType), showActType_(readTab(showActType)) {}

// Defined here and not in the header, because content_ is a unique_ptr to a class the header only
// declares; its deletion needs the full type.
UIActivityController::~UIActivityController() = default;

std::shared_ptr<UIActivityController> UIActivityController::fromRouterArgs(const nlohmann::json& args) {
  std::optional<int64_t> type;
  std::string tab = kTabNormal;
  const nlohmann::json none;
  const nlohmann::json& kind = args.is_array() && !args.empty() ? args[0] : none;
  const nlohmann::json& tabArg = args.is_array() && args.size() > 1 ? args[1] : none;
  // Range and kind are both checked: 12 passes, while 0, -3, 100001, 12.0 and "12" are logged and
  // leave the type empty. An unsigned value too big for int64_t turns negative in the conversion
  // and fails the first comparison.
  if (kind.is_number_integer() && kind.get<int64_t>() > 0 && kind.get<int64_t>() <= kMaxActType)
    type = kind.get<int64_t>();
  else if (!kind.is_null())
    logError("activity screen: %s names no activity type; the first entry is selected", kind.dump().c_str());
  if (tabArg.is_string() && readTab(tabArg.get<std::string>()) == tabArg.get<std::string>())
    tab = tabArg.get<std::string>();
  else if (!tabArg.is_null()) logError("activity screen: %s names no tab; the normal tab opens", tabArg.dump().c_str());
  return std::make_shared<UIActivityController>(type, tab);
}

// Works only once a shared_ptr owns the controller; shared_from_this throws otherwise.
std::weak_ptr<UIActivityController> UIActivityController::weakSelf() {
  return std::static_pointer_cast<UIActivityController>(shared_from_this());
}

void UIActivityController::onEnter() {
  closing_ = false;
  // Opened before any activity record came: the manager starts empty. Only
  // then: an init empties whatever the manager holds.
  if (ActivityM && ActivityM->counts().init == 0 && ActivityM->actObjArr().empty() && !ActivityM->isInitedPropFromSer())
    ActivityM->init();
  ui::Widget* root = uiWidget();
  if (root) {
    auto bg = ui::ImageView::create(kBackground);
    bg->setAnchorPoint({0, 0});
    bg->setPosition({0, 0});
    root->addChild(bg, -1);
    std::weak_ptr<UIActivityController> self = weakSelf();
    // The back button goes on the screen's layer when there is one and on the root widget
    // otherwise. Without a root widget neither the background nor this button is made, but the
    // rest of onEnter still runs.
    Node* backParent = uiC() && uiC()->getLayer() ? static_cast<Node*>(uiC()->getLayer().get()) : root;
    back_ = PanelBackButton::create(backParent, [self](ui::Widget&, ui::TouchEventType) {
      if (auto me = self.lock()) me->close();
    });
  }
  doInit();
  // Comes after doInit, whose recount may already raise a marker event. That event finds
  // discountShop_ empty and skips the button, which then sets its own visibility when it is built.
  addDiscountShopButton();
  if (Player && Player->getID() != 0) syncLoadResMenuChat(*this, true, std::nullopt, true);
  if (ActivityM) ActivityM->setActivityViewUic(uiC());
}

void UIActivityController::doInit() {
  // Read before the list and the panel area exist, so that getCurTime() already answers with the
  // server's time while they are being built.
  curTime_ = ActivityM ? ActivityM->getSystemTimes() : 0;
  // The panel classes, before the first panel is asked for.
  if (ActivityM) registerActivityPanels(ActivityM->classes());
  auto self = std::static_pointer_cast<UIActivityController>(shared_from_this());
  menu_ = ActivityMenuMain::create(self);
  content_ = std::make_unique<ActivityContentMain>(*this);
  // Waits until content_ exists, since onSelectedOneActivity shows no panel while it is null. With
  // a requested type the first entry is not selected here, and if the jump at the end finds no
  // such entry, doInit selects nothing.
  if (!initType_) menu_->showFirstItme();
  if (ObjNotificationM && uiWidget()) {
    std::weak_ptr<UIActivityController> weak = self;
    listening_ = ObjNotificationM
                     ->addEventListener(
                         ACTIVITY_MARKER_UPDATE,
                         [weak](EventData* payload) {
                           if (auto me = weak.lock()) me->onMarkerUpdate(payload ? *payload : nlohmann::json());
                         },
                         ListenerKey(kMarkerKey), uiWidget())
                     .has_value();
    if (!listening_) logError("activity screen: another listener holds %s; red dots do not follow", kMarkerKey);
  }
  // One recount right after the list is built, so its red dots are right from
  // the start; without the listener the list takes them directly.
  if (ActivityM) ActivityM->doUpdateHasMarker();
  if (!listening_) menu_->doUpdateMarker();
  // Pushes the time once by hand: onUpdate stays silent until the clock differs from curTime_, so
  // the first display would otherwise lag.
  doSetCurSeconds();
  if (initType_) jumpToActivityByActType(*initType_);
}

void UIActivityController::onUpdate(double) {
  if (!ActivityM) return;
  const int64_t now = ActivityM->getSystemTimes();
  // Ticks come far more often than the seconds change, so equal times stop here. The test is for
  // inequality: a clock set back is pushed too, and a jump of five seconds gives one push with the
  // latest value.
  if (now == curTime_) return;
  curTime_ = now;
  doSetCurSeconds();
}

void UIActivityController::doSetCurSeconds() {
  if (menu_) menu_->doSetCurSeconds(curTime_);
  if (content_) content_->doSetCurSeconds(curTime_);
}

void UIActivityController::onMarkerUpdate(const nlohmann::json& payload) {
  if (menu_) menu_->doUpdateMarker();
  if (content_) content_->doUpdateMarker(payload);
  // Besides the moment it is built, this is where the shop button's visibility is renewed, so a
  // sale that starts or ends shows with the next marker event.
  showDiscountShopButton();
}

void UIActivityController::addDiscountShopButton() {
  ui::Widget* root = uiWidget();
  if (!root) return;
  auto b = makeButton(kit::kDialogButton.withSize({kDiscountShopW, kDiscountShopH}).withAnchor({1, 0.5f}).withTitleSize(22),
                      getLangTxt("折扣商店"));
  b->setName(kDiscountShopName);
  // Anchored at the middle of its right edge. On a root of 1136 x 640 that puts the right edge at
  // x 1064, the left at 874 and the centre at y 610. The position is worked out from the root's
  // size but used in the parent's coordinates, so the layer and the root must share an origin.
  b->setPosition(root->getContentSize().width - kDiscountShopRight, root->getContentSize().height - kDiscountShopBelowTop);
  b->addClickEventListener([](ui::Widget&) {
    if (MenuM) MenuM->clickDiscountShop();
  });
  // On the screen's layer, as the back button: the resource bar's strip
  // would otherwise be drawn over it.
  Node* parent = uiC() && uiC()->getLayer() ? static_cast<Node*>(uiC()->getLayer().get()) : root;
  parent->addChild(b, kDiscountShopZ);
  // Only a weak handle is kept: the parent node owns the button, and the handle runs empty once
  // the parent lets it go.
  discountShop_ = b;
  showDiscountShopButton();
}

void UIActivityController::showDiscountShopButton() {
  // The sales have no row in the list: the shop is where they are bought.
  if (auto b = discountShop_.lock()) b->setVisible(!discountShop::UIDiscountShopController::runningSales().empty());
}

void UIActivityController::onExit() {
  if (ActivityM) ActivityM->setActivityViewUic(nullptr);
  // Removes the listener only if this screen's own registration succeeded. If the key was already
  // taken, removing by it would cut off the other holder.
  if (listening_ && ObjNotificationM)
    ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, ListenerKey(kMarkerKey));
  listening_ = false;
  if (menu_) menu_->onExit();
  if (content_) content_->onExit();
  selectedMenuItem_.reset();
}

void UIActivityController::onSelectedOneActivity(ActivityMenuItem& entry) {
  // Recorded before the content is told, so a panel built during that call already finds its entry
  // through selectedMenuItem().
  selectedMenuItem_ = std::static_pointer_cast<ActivityMenuItem>(entry.ptr());
  if (Audio) Audio->playSound(kOpenSound, uiC());
  if (content_) content_->onSelectedOneActivity(entry);
}

void UIActivityController::clearSelection() {
  selectedMenuItem_.reset();
  if (content_) content_->removeContent();
}

// The pointer is null once the entry is gone, and nothing here keeps the entry alive; use it at
// once rather than storing it.
ActivityMenuItem* UIActivityController::selectedMenuItem() const { return selectedMenuItem_.lock().get(); }

bool UIActivityController::jumpToActivityByActType(int64_t type) {
  ActivityMenuItem* entry = menu_ ? menu_->getItemByActType(type) : nullptr;
  if (!entry) {
    logInfo("activity screen: type %lld is not listed on the %s tab; nothing is selected", static_cast<long long>(type),
            showActType_.c_str());
    return false;
  }
  // Goes through the list's own click handling rather than straight to onSelectedOneActivity, so
  // the list takes part in the selection too.
  menu_->onItemClick(*entry);
  return true;
}

void UIActivityController::close() {
  // A second tap before the screen is gone would ask for the same destruction again; onEnter
  // clears the flag.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

std::optional<std::string> UIActivityController::warningToastKey(const std::string& msgType) {
  auto it = toastKeys().find(msgType);
  if (it == toastKeys().end()) return std::nullopt;
  return it->second;
}

// Tried in order: a ready text is shown as it is, whatever msgType says; then come the three types
// that open dialogs; then the toast table. For example, "has_received" yields the key "已领取", which
// getLangTxt turns into the toast's text. An unknown type is only logged, and an empty one is
// dropped silently.
void UIActivityController::showWarningMsg(const ActivityWarning& warning) {
  if (warning.text) {
    toast(*warning.text);
    return;
  }
  const std::string& type = warning.msgType;
  if (type == "exchange_vip_not_enough") {
    openVipDialog(warning.vipLvl);
    return;
  }
  if (type == "exchange_vit_no_coin") return showNotEnoughDB(costNotEnough::kCoins);
  if (type == "exchange_vit_no_gold") return showNotEnoughDB(costNotEnough::kDiamonds);
  std::optional<std::string> key = warningToastKey(type);
  if (!key) {
    if (!type.empty()) logInfo("activity screen: the warning \"%s\" is not one it shows", type.c_str());
    return;
  }
  std::string text = getLangTxt(*key);
  // The mark follows the looked-up text.
  if (type == "vip_ans_com") text += langMarks("！");
  toast(text);
}

void UIActivityController::toast(const std::string& text) {
  auto panel = InfoPanel::create();
  panel->setName(kToastName);
  panel->setText(text);
  panel->fadeInOut(screenRefOf(uiC()));
}

void UIActivityController::showNotEnoughDB(int kind) {
  ScreenLayerPtr layer = uiC() ? uiC()->getLayer() : nullptr;
  if (!layer) return;
  // The dialog is added only if create returns one. Without a layer there is nothing to attach it
  // to, and the request is dropped.
  if (auto dlg = costNotEnough::create(kind, uiCPtr())) layer->addChild(dlg, costNotEnough::kZ);
}

// Passes a level every time, even 0; the empty level arises only from a warning that carries none.
void UIActivityController::showNotEnoughVipLvl(int64_t vipLvl) { openVipDialog(vipLvl); }

void UIActivityController::openVipDialog(std::optional<int64_t> vipLvl) {
  ScreenLayerPtr layer = uiC() ? uiC()->getLayer() : nullptr;
  if (!layer) return;
  layer->addChild(ContentDscntSaleVipDB::create(vipLvl, uiCPtr()), costVipDB::kZ);
}

}  // namespace orv::app::activityUi
