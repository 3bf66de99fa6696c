/*
 * Runs the invasion screen: it builds the widgets on entry, lists the held invasions as rows and
 * opens one stage panel at a time. A repeating action has the model count down, and the model's
 * events come back through the listeners to redraw the counter, rebuild the list or close the
 * screen. Battle results are written to the model first and then announced by event, so the list
 * is redrawn from the model and not from the message. The flag closing_ is shared by these paths
 * and stops late events, ticks and rebuilds once leaving has begun.
 */
#include "app/uitab/evil/uiEvilController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/EvilEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/evil/EvilM.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/evil/EvilHelpBattleBuyDialogBox.h"
#include "app/uitab/evil/evilStagePanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app::evilUi {

using namespace engine;
using Json = nlohmann::json;

namespace {

constexpr const char* kEvilOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
constexpr const char* kEvilAddPicture = "res/common/texture/button/add_1.png";
constexpr int kEvilBarZ = 10;
constexpr uint8_t kEvilAddBackdrop = 100;
constexpr double kEvilTick = 1.0;
const Color3B kEvilTitleColor{255, 223, 77};

void evilSound(const char* file, const void* owner) {
  if (Audio) Audio->playSound(file, owner);
}

ui::Widget* evilNode(ui::Widget* root, const char* name) {
  // A missing widget is logged and returned as null, so the caller skips just the part that needs
  // it and the rest of the screen is still built.
  auto* w = root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
  if (!w) logError("uiEvil: the layout lacks %s", name);
  return w;
}

}  // namespace

uiEvilController::uiEvilController() = default;
uiEvilController::~uiEvilController() = default;

std::weak_ptr<uiEvilController> uiEvilController::weakSelf() {
  // Closures store this weak reference so that they do not keep the screen alive. It needs an
  // owning shared_ptr, so it cannot be used in the constructor.
  return std::static_pointer_cast<uiEvilController>(shared_from_this());
}

// ---- entry ----

void uiEvilController::onEnter() {
  // A second entry without an exit between would double the bars, widgets and listeners. onExit
  // clears the flag, and closing_ is reset below so that the screen can be entered again.
  if (entered_) return;
  entered_ = true;
  closing_ = false;
  auto* root = uiWidget();
  if (!root) {
    logError("uiEvil: the screen has no layout; nothing is built");
    return;
  }
  // 1. and 2. the sound and the bars; the pay and sign-in buttons stay off
  evilSound(kEvilOpenSound, uiC());
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    switchOffTopUpAndSignIn(screen);
    if (auto res = screen.uiResMenu.lock()) {
      if (auto* w = res->getWidget()) w->setLocalZOrder(kEvilBarZ);
    }
  });
  // 3. the back button is the way out
  std::weak_ptr<uiEvilController> self = weakSelf();
  back_ = PanelBackButton::create(root, [self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->doExit();
  });
  // 4. the widgets
  buildWidgets();
  // 5. the countdown, every second for as long as the screen lives
  if (auto* center = evilNode(root, kCenter))
    center->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create(guarded(alive_, [this] { countdown(); })), DelayTime::create(kEvilTick))));
  // 6. and 7.
  addListeners();
  // The listeners are already in place, so an event raised by this first pass is heard. It may
  // close the screen, hence the check that follows.
  countdown();
  if (closing_) return;
  // 8. and 9.
  showFinishedNotice();
  redrawCounter();
  if (ObjNotificationM) {
    // The first build of the list comes through this refresh, by way of the listener registered
    // above. The selected invasion's id is added when there is one.
    EventData payload = EventData::object();
    if (EvilM)
      if (auto sel = EvilM->getCurSelTriPID()) payload["TriPID"] = *sel;
    ObjNotificationM->postEvent(EVIL_REFRESH, std::move(payload));
  }
}

void uiEvilController::buildWidgets() {
  auto* root = uiWidget();
  // A widget of another type ends up as null here, which buildOnce reports before it gives up on
  // the rows.
  list_ = dynamic_cast<ui::ListView*>(evilNode(root, kList));
  template_ = evilNode(root, kRowTemplate);
  // The template stays hidden as a pattern; each row makes its own copy visible.
  if (template_) template_->setVisible(false);
  // The title: the outlined name and its line in the picture title's place.
  if (auto* word = evilNode(root, kTitleWord)) {
    word->setVisible(false);
    if (auto* host = word->getParent()) {
      auto title = MyLabel::newOutline(getLangTxt("恶魔来袭"), 28, kEvilTitleColor);
      title->setPosition(word->getPosition());
      host->addChild(title, 2);
      // The line hangs one level higher than the title, so it is placed by the host's position in
      // the plate, 40 units below it.
      if (auto* plate = host->getParent()) {
        auto line =
            MyLabel::create(getLangTxt("昔日的邪恶势力即将苏醒来袭，快和小伙伴们一起行动封印吧"), 18, Color3B::white());
        line->setName("uiEvil_title_line");
        line->setPosition(host->getPosition().x, host->getPosition().y - 40);
        plate->addChild(line, 2);
      }
    }
  }
  std::weak_ptr<uiEvilController> self = weakSelf();
  if (auto* rule = evilNode(root, kRuleButton)) {
    if (auto* b = dynamic_cast<ui::Button*>(rule)) b->setTitleText(getLangTxt(kRuleTitle));
    rule->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openRules();
    });
  }
  if (auto* close = evilNode(root, kCloseButton)) close->setVisible(false);
  // The help battles: "助战 used/limit" with the purchase at its right end.
  if (auto* info = evilNode(root, kHelpInfo)) {
    const Size s = info->getContentSize();
    auto label = MyLabel::create(getLangTxt("助战") + " ", 22, Color3B::white());
    // The label ends at the middle and the counter starts there, so a counter growing from 9/10 to
    // 10/10 extends to the right without moving the label.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(s.width / 2, s.height / 2);
    info->addChild(label, 2);
    counter_ = MyLabel::create("", 22, Color3B::white());
    counter_->setAnchorPoint({0, 0.5f});
    counter_->setPosition(s.width / 2, s.height / 2);
    info->addChild(counter_, 2);
    auto add = ui::ImageView::create(kEvilAddPicture);
    Size addSize = add->getContentSize();
    // A picture without a size would leave the touch area empty, so 40 by 40 stands in for it.
    if (addSize.width <= 0 || addSize.height <= 0) addSize = Size{40, 40};
    auto area = ui::Layout::create();
    area->setName("uiEvil_buy");
    area->setContentSize(addSize);
    area->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
    area->setBackGroundColor(Color3B{0, 0, 0});
    area->setBackGroundColorOpacity(kEvilAddBackdrop);
    area->setAnchorPoint({0, 0.5f});
    area->setPosition({s.width, s.height / 2});
    area->setTouchEnabled(true);
    // The plus fills the dimmed spot that takes the touch.
    add->setAnchorPoint({0.5f, 0.5f});
    add->setPosition({addSize.width / 2, addSize.height / 2});
    area->addChild(add, 1);
    area->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openBuyBox();
    });
    info->addChild(area, 2);
  }
}

void uiEvilController::addListeners() {
  auto* root = uiWidget();
  if (!ObjNotificationM || !root) return;
  std::weak_ptr<uiEvilController> self = weakSelf();
  // Wraps each handler so that it is skipped once the screen is gone or closing. The locked
  // pointer also keeps the screen alive while the handler runs, which matters for the one that
  // calls doExit.
  auto on = [&](std::string_view name, std::function<void(uiEvilController&, EventData*)> fn) {
    listeners_.listen(
        name, ListenerKey::object(this),
        [self, fn = std::move(fn)](EventData* p) {
          if (auto me = self.lock(); me && !me->closing_) fn(*me, p);
        },
        root);
  };
  on(EVIL_REMOVE, [](uiEvilController& me, EventData*) { me.rebuildList(); });
  on(EVIL_REFRESH, [](uiEvilController& me, EventData*) {
    me.redrawCounter();
    me.rebuildList();
  });
  on(EVIL_ICON_SHOW, [](uiEvilController& me, EventData* p) {
    // Nothing but an explicit boolean false closes the screen; a missing or differently typed
    // isShow is ignored.
    if (p && p->is_object() && p->contains("isShow") && (*p)["isShow"].is_boolean() && !(*p)["isShow"].get<bool>())
      me.doExit();
  });
  on(EVIL_MAXHB_NUM_CHANGE, [](uiEvilController& me, EventData*) { me.redrawCounter(); });
  on(EVIL_BATTLE_SUCCESS, [](uiEvilController& me, EventData* p) {
    // Static, because the pointer below may refer to it. A payload without data is handled as an
    // empty record.
    static const Json kNone = Json::object();
    const Json* body = p && p->is_object() && p->contains("data") ? &(*p)["data"] : &kNone;
    me.onBattleResult(*body);
  });
}

void uiEvilController::countdown() {
  if (closing_ || !EvilM) return;
  auto keep = weakSelf().lock();  // a listener may close the screen during the pass
  EvilM->countLastStayTimes();
}

void uiEvilController::showFinishedNotice() {
  if (!MailM || !MailM->loaded()) return;
  for (const auto& mail : MailM->getSortLstByGroupID(1))
    if (mail && mail->getTypeID() == luaDefine::MAIL_EVIL_ENC_TYPE) {
      // The return after the toast limits the notice to one, however many such mails there are.
      showInfoPanel(getLangTxt("您和小伙伴共同努力的封印成功完成，奖励已发送邮件"));
      return;
    }
}

// ---- the list ----

std::string uiEvilController::counterOf() {
  if (!EvilM) return "0/0";
  // With 2 helps used out of 5 this gives 2/5.
  return std::to_string(EvilM->getHBNum()) + "/" + std::to_string(EvilM->getHBLimit());
}

void uiEvilController::redrawCounter() {
  if (counter_) counter_->setString(counterOf());
}

std::string uiEvilController::counterText() const { return counter_ ? counter_->getString() : std::string(); }

void uiEvilController::dropRows() {
  // Rows lose their listeners before they leave the list, so one that is still referenced
  // elsewhere no longer reacts to events.
  for (const auto& row : rows_)
    if (row) row->doExit();
  if (list_) list_->removeAllItems();
  rows_.clear();
}

void uiEvilController::rebuildList() {
  if (closing_) return;
  // A countdown inside the build may post a refresh: that one rebuilds after.
  if (building_) {
    // A nested request is noted and not run, which turns recursion into another pass of the loop
    // below. Two refreshes arriving during one build cost a single extra build.
    buildAgain_ = true;
    return;
  }
  // Keeps the screen alive to the end of the loop, since the members are still read after a build
  // that may have closed it.
  auto keep = weakSelf().lock();
  building_ = true;
  do {
    buildAgain_ = false;
    buildOnce();
  } while (buildAgain_ && !closing_);
  building_ = false;
}

void uiEvilController::buildOnce() {
  // Passes that stop early for lack of a model or widgets are counted too.
  ++buildCount_;
  dropRows();
  if (!EvilM || !list_ || !template_) {
    if (!list_ || !template_) logError("uiEvil: no list or row template; the invasions are not shown");
    return;
  }
  const int64_t me = Player ? Player->getID() : 0;
  std::vector<EvilInIf> held;
  held.reserve(EvilM->evils().size());
  for (const auto& [id, e] : EvilM->evils()) {
    held.push_back(e);
    // The change is made on the copy in held, so the model's record keeps its kind. The row then
    // treats the invasion as the player's own, with no help limit.
    if (id == me) held.back().HBType = 0;
  }
  // Own first (kind 0), then kinds 1 and 2; within a kind the earlier discovery.
  std::stable_sort(held.begin(), held.end(), [](const EvilInIf& a, const EvilInIf& b) {
    // Kind decides before time: an own invasion found at 50 precedes a kind 1 found at 10. The id
    // breaks equal times, so the order does not depend on the container's.
    if (a.HBType != b.HBType) return a.HBType < b.HBType;
    if (a.TriT != b.TriT) return a.TriT < b.TriT;
    return a.TriPID < b.TriPID;
  });
  const bool helpLeft = EvilM->getHBNum() < EvilM->getHBLimit();
  std::weak_ptr<uiEvilController> self = weakSelf();
  for (const EvilInIf& e : held) {
    auto row = EvilItem::create();
    row->init(*template_, e, wrapper(), [self](const EvilPanelArgs& args) {
      if (auto me = self.lock()) me->openPanel(args);
    });
    list_->pushBackCustomItem(row);
    rows_.push_back(row);
    // Unset values do not light the marker, since an empty optional equals neither true nor false.
    // With canFight unset and fullHP false it shows at 3/5 helps and is hidden at 5/5. This must
    // follow init, which switches the marker on.
    row->setMarker(e.canFight == std::optional<bool>(true) || (e.fullHP == std::optional<bool>(false) && helpLeft));
  }
  // Run at once with the new rows already listening, not left to the next tick.
  countdown();
}

// ---- battle results ----

void uiEvilController::onBattleResult(const Json& body) {
  if (!EvilM) return;
  auto keep = weakSelf().lock();
  ServerFieldReader r("uiEvil battle result");
  if (!body.is_object()) {
    logError("uiEvil: an invasion battle result that is no record changes nothing");
    return;
  }
  // Read before the model is changed, so the steps below all concern the same invasion.
  const std::optional<int64_t> sel = EvilM->getCurSelTriPID();
  // 1. the help count
  const auto hbNum = r.whole(body, "HBNum", 0, INT32_MAX);
  const auto lstHBT = r.whole(body, "LstHBT", 0, int64_t{1} << 40);
  // Count and time are stored as a pair; if either is absent or unusable, the held pair stays.
  if (hbNum.present() && lstHBT.present()) {
    EvilM->setLstHBTHBNum(*lstHBT.value, *hbNum.value);
    redrawCounter();
  }
  // 2. the invasion's time is over
  if (r.whole(body, "ExRet", 0, 9).valueOr(0) == 1) {
    r.logFaults();
    // An invasion already gone is neither deleted nor announced again.
    if (sel && EvilM->getEvilsByID(*sel)) {
      // The deletion precedes the event, so a listener that rebuilds from the model no longer
      // finds the invasion.
      EvilM->delEvil(*sel);
      // Also after the screen closed on the last one: the other views of it close on this.
      if (ObjNotificationM) ObjNotificationM->postEvent(EVIL_REMOVE, EventData{{"TriPID", *sel}});
    }
    return;
  }
  // 3. the invasion after the battle
  const bool won = r.whole(body, "BRet", 0, 99).valueOr(0) == 1;
  r.logFaults();
  if (auto it = body.find("EvilInIf"); it != body.end()) {
    if (auto e = readEvilInIf(*it, "uiEvil battle result")) EvilM->addEvil(std::move(*e));
  } else {
    logError("uiEvil: an invasion battle result without its invasion; the held one stays");
  }
  if (!sel) return;
  // The refresh needs a definite false: an invasion the model cannot judge gives an empty
  // optional, which does not match.
  if (EvilM->checkEvilFinsh(*sel) == std::optional<bool>(false) && ObjNotificationM)
    ObjNotificationM->postEvent(EVIL_REFRESH, EventData{{"TriPID", *sel}, {"hasWar", won}});
}

// ---- the stage panel, the buy box, the rules, the toast ----

void uiEvilController::openPanel(const EvilPanelArgs& args) {
  if (closing_) return;
  evilSound(kEvilOpenSound, uiC());
  if (panel_ && closePanel_) {
    // The copy is needed because closing runs the callback that leads to forgetPanel, which clears
    // closePanel_. Called directly, the function object would be destroyed while still running.
    auto close = closePanel_;
    close();  // one panel at a time
  }
  forgetPanel();
  // Selected before the panel is built; onBattleResult later reads this id to know which invasion
  // a result concerns.
  if (EvilM) EvilM->setCurSelTriP(args.triPID);
  auto layer = this->layer();
  if (!layer) return;
  std::weak_ptr<uiEvilController> self = weakSelf();
  StagePanel made = makeStagePanel(args, wrapper(), [self] {
    if (auto me = self.lock()) me->forgetPanel();
  });
  // When no panel was made, the members stay empty as forgetPanel left them, while the selection
  // remains.
  if (!made.widget) return;
  panel_ = made.widget;
  closePanel_ = std::move(made.close);
  panelTriPID_ = args.triPID;
  layer->addChild(panel_, kPanelZ);
}

void uiEvilController::forgetPanel() {
  // This drops the screen's references and does not take the widget off its layer; that is left to
  // the panel's own close.
  panel_.reset();
  closePanel_ = nullptr;
  panelTriPID_.reset();
}

void uiEvilController::openBuyBox() {
  if (closing_) return;
  auto layer = this->layer();
  if (!layer) return;
  if (auto box = EvilHelpBattleBuyDialogBox::create(wrapper())) layer->addChild(box, kDialogZ);
}

void uiEvilController::openRules() {
  evilSound(kEvilOpenSound, uiC());
  auto layer = this->layer();
  if (!layer) return;
  ruleInfo::Params p;
  p.uiC = screenRefOf(uiC());
  p.type = kInvasionRules;
  layer->addChild(ruleInfo::create(std::move(p)), kDialogZ);
}

void uiEvilController::showInfoPanel(const std::string& text) { showToast(text, uiC()); }

// ---- leaving ----

void uiEvilController::doExit() {
  if (closing_) return;
  // Set before anything is closed, so a call that comes back here through the panel or an event
  // returns at once.
  closing_ = true;
  // Destroying the screen below may release its last other owner, so this reference holds the
  // object until the method returns.
  auto keep = weakSelf().lock();
  if (closePanel_) {
    auto close = closePanel_;
    close();
  }
  forgetPanel();
  dropRows();
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void uiEvilController::onExit() {
  if (!entered_) return;
  entered_ = false;
  listeners_.removeAll();
  // After doExit the rows are already gone and this loop has nothing to do. It serves an exit that
  // did not go through doExit, where the rows would otherwise keep listening.
  for (const auto& row : rows_)
    if (row) row->doExit();
  forgetPanel();
}

ScreenLayerPtr uiEvilController::layer() const {
  auto c = uiCPtr();
  return c ? c->getLayer() : nullptr;
}

std::shared_ptr<uiEvilController> evilScreenOf(const std::weak_ptr<UIControl>& uiC) {
  // The temporary shared_ptr lives until the full expression ends, so the raw pointer stays valid
  // throughout the call.
  return evilScreenOf(uiC.lock().get());
}
std::shared_ptr<uiEvilController> evilScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  // A wrapper whose controller is of another type yields null, so callers must test the result, as
  // the row does before its toast.
  return std::dynamic_pointer_cast<uiEvilController>(uiC->controllerPtr());
}

}  // namespace orv::app::evilUi
