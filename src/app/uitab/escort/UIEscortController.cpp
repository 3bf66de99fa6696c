/*
 * Runs the escort screen from entry to exit: onEnter builds the frame and the parts, adds the
 * event listeners and requests the caravans, and onUpdate drives the clocks and asks for more
 * caravans when the roads run short. Caravan records travel from network_ through getPlayers and
 * updatePlayer into roads_, while the day's counts live in EscortM and setCanDoTimes has them
 * redrawn. The parts are handed a weak reference to the screen's control, and callbacks find the
 * controller through escortScreenOf at the moment they run. onExit takes the listeners, network
 * object and parts down again.
 */
#include "app/uitab/escort/UIEscortController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/EscortEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/models/mail/Mail.h"
#include "app/models/mail/MailM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/props/core/LangPair.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/RichParagraph.h"
#include "app/uitab/escort/award/EscortAward.h"
#include "app/uitab/escort/btns/EscortBtnController.h"
#include "app/uitab/escort/playerInfo/EscortPlayerInfo.h"
#include "app/uitab/escort/playerList/EscortPlayerList.h"
#include "app/uitab/escort/report/EscortReport.h"
#include "app/uitab/escort/sel/EscortSel.h"
#include "app/uitab/escort/times/EscortTimes.h"
#include "app/uitab/maincity/view/mainCreateFloatMist.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Layout.h"

namespace orv::app::escortUi {

namespace {

using Json = nlohmann::json;
using engine::ui::TouchEventType;

constexpr const char* kScreenOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
constexpr const char* kScreenTitleNode = "Image_title";
constexpr const char* kScreenDoubleNode = "Panel_double_time";
constexpr const char* kScreenLayoutBack = "Button_Back";
constexpr const char* kScreenBackGuide = "Escort_Button_sel_return";
constexpr int kScreenEscortRules = 3;
constexpr double kScreenEndToastSeconds = 3.0;
constexpr double kScreenSecond = 1.0;
// Seconds in the background after which the caravans are placed again.
constexpr int64_t kScreenForegroundResync = 5;
// The mist crosses a mirrored 2420-wide strip from the top right.
constexpr float kScreenMistWidth = 2420, kScreenMistRight = 230, kScreenMistY = 80;
constexpr int kScreenMistZ = -1;
// A caravan list holds at most this many records.
constexpr size_t kScreenMaxListRecords = 200;

// Without TimeEventM the clock reads 0, so the top-up interval in onUpdate does not elapse.
int64_t escortNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }

std::shared_ptr<BaseLabel> escortLabel(const std::string& text, float size) {
  auto label = BaseLabel::create();
  label->setFontSize(size);
  label->setOutline();
  label->setString(text);
  label->_redraw();
  return label;
}

// A missing payload, or one that is not an object, reads as an empty object, so the handlers can
// look up fields without checking first. The static object keeps the returned reference valid
// after the call.
const Json& escortObject(const EventData* p) {
  static const Json empty = Json::object();
  return p && p->is_object() ? *p : empty;
}

}  // namespace

UIEscortController::UIEscortController() = default;
UIEscortController::~UIEscortController() = default;

// ---- entry ----

void UIEscortController::onEnter() {
  // Repeated entry would build the title, buttons and listeners twice, so further calls do nothing
  // until onExit clears the flag.
  if (entered_) return;
  entered_ = true;
  closing_ = false;
  auto* root = uiWidget();
  UIControl* ui = uiC();
  // entered_ stays true on this return. onUpdate may then still run, which works because it checks
  // each part for null before using it.
  if (!root || !ui) {
    logError("UIEscortController: the screen has no layout; nothing is built");
    return;
  }
  // 1. sound and the message wrapper
  if (Audio) Audio->playSound(kScreenOpenSound, ui);
  // This must exist before getPlayers is called below, since getPlayers returns without a request
  // when there is no network object.
  network_ = std::make_unique<EscortNetWork>(*ui);
  // 2. the day's counts of an earlier day
  checkNewDay();
  // 3. background, title, double-time line, back button, resource bar, parts
  buildMist();
  buildTitle();
  buildDoubleLine();
  buildBackButton();
  std::weak_ptr<UIControl> self = wrapper();
  // The bar may finish loading after setResBarVisible was called, so the callback applies the last
  // wanted state instead of a fixed one.
  syncLoadResMenuChat(*this, true, std::nullopt, false, [self](UIController&) {
    if (auto s = escortScreenOf(self)) s->setResBarVisible(s->resBarWanted_);
  });
  for (const char* pass : {kMainPanel, kRoadsPanel})
    if (auto* w = root->seekByNameAs<engine::ui::Widget>(pass)) w->setTouchEnabled(false);
  // The parts are made before the listeners are added and the list is requested, because the event
  // handlers and the reply both work on them.
  buttons_ = EscortBtnController::create(self);
  times_ = EscortTimes::create(self);
  award_ = EscortAward::create(self);
  report_ = EscortReport::create(self);
  sel_ = EscortSel::create(self);
  roads_ = EscortPlayerList::create(self, root->seekByNameAs<engine::ui::Widget>(kRoadsPanel));
  // 4. the award panel shows only with the own caravan
  setAwardVisible(false);
  if (buttons_) buttons_->setBtnEscortType(0);
  // 5. listeners
  addListeners();
  // 6. a whole caravan list
  getPlayers(0);
  // 7. the arrival notice of an escort that finished while away
  notifyFinishedEscort();
  // 8.
  if (EscortM) EscortM->setFirstGetPlayer(1);
}

// Each count belongs to the day of its own last use. If the last robbery was yesterday and the
// last escort today, the robbery count returns to 0 and the escort count is kept.
void UIEscortController::checkNewDay() {
  if (!EscortM || !TimeEventM) return;
  if (!TimeEventM->isToday(EscortM->getLstRobT())) EscortM->setRobNum(0);
  if (!TimeEventM->isToday(EscortM->getLstEscortT())) EscortM->setEscortNum(0);
  if (!TimeEventM->isToday(EscortM->getLstRefreshT())) EscortM->setRefreshNum(0);
}

void UIEscortController::buildMist() {
  auto* root = uiWidget();
  auto* bg = root->seekByNameAs<engine::ui::Widget>("Image_bg");
  const engine::Size full = root->getContentSize();
  auto strip = engine::ui::Layout::create();
  strip->setName("escort_mist");
  strip->setContentSize(engine::Size{kScreenMistWidth, full.height});
  strip->setTouchEnabled(false);
  // Mirrored: its origin stands at the screen's right edge and it runs left.
  strip->setScaleX(-1);
  strip->setPosition(full.width, 0);
  // The strip goes one step above the background image, or to -1 when the layout has none, which
  // puts it below children at the default order.
  root->addChild(strip, bg ? bg->getLocalZOrder() + 1 : kScreenMistZ);
  // On a screen 960 wide the two offsets are 2420 - 960 - 230 = 1230 and 230; together with the
  // screen's width they make up the whole strip.
  mainCreateFloatMist(strip, kScreenMistWidth, kScreenMistWidth - full.width - kScreenMistRight, kScreenMistRight,
                      MistParams{0, kScreenMistY, 1, 1});
}

void UIEscortController::buildTitle() {
  auto* root = uiWidget();
  auto* anchor = root->seekByNameAs<engine::ui::Widget>(kScreenTitleNode);
  title_ = escortLabel(getLangTxt("神石护送"), 30);
  if (anchor) {
    const engine::Size s = anchor->getContentSize();
    title_->setPosition(s.width / 2, s.height / 2);
    anchor->addChild(title_, 2);
  } else {
    // A layout without the title node still gets its title, centred 30 below the top of the
    // screen.
    logError("UIEscortController: the layout has no %s; the title stands at the top", kScreenTitleNode);
    title_->setPosition(root->getContentSize().width / 2, root->getContentSize().height - 30);
    root->addChild(title_, 2);
  }
}

void UIEscortController::buildDoubleLine() {
  auto* root = uiWidget();
  auto* host = root->seekByNameAs<engine::ui::Widget>(kScreenDoubleNode);
  if (!host) {
    logError("UIEscortController: the layout has no %s; the double-time line is not shown", kScreenDoubleNode);
    return;
  }
  doubleLine_ = std::static_pointer_cast<engine::ui::Widget>(host->ptr());
  const engine::Size s = host->getContentSize();
  auto name = escortLabel(getLangTxt("双倍时间") + langMarks("："), 22);
  name->setAnchorPoint({1, 0.5f});
  name->setColor(engine::Color3B{255, 255, 0});
  name->setPosition(s.width / 2 + 20, s.height / 2);
  // The caption ends where the time begins and starts within the line.
  name->setFitWidth(s.width / 2 + 16);
  host->addChild(name);
  doubleTime_ = escortLabel("00:00:00", 22);
  doubleTime_->setAnchorPoint({0, 0.5f});
  doubleTime_->setColor(engine::Color3B{0, 255, 0});
  doubleTime_->setPosition(s.width / 2 + 24, s.height / 2);
  host->addChild(doubleTime_);
  host->setVisible(false);
  // The line asks the activity each second; the action ends with the line.
  host->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(kScreenSecond),
                               engine::CallFunc::create(guarded(alive_, [this] { tickDoubleLine(); })))));
  // The repeating action waits a second before its first tick, so this call settles the line's
  // visibility and time at once.
  tickDoubleLine();
}

void UIEscortController::tickDoubleLine() {
  if (!doubleLine_) return;
  // Without ActivityM the double time counts as inactive and the line is hidden.
  const auto [active, left] = ActivityM ? ActivityM->checkEscortDoubleIsActive() : std::pair<bool, int64_t>{false, 0};
  doubleLine_->setVisible(active);
  if (active && doubleTime_) {
    // A remainder below zero is shown as zero while the activity still reports itself active.
    doubleTime_->setString(priShopSubTime::getStringTime(std::max<int64_t>(0, left)));
    doubleTime_->_redraw();
  }
}

void UIEscortController::buildBackButton() {
  auto* root = uiWidget();
  // The layout's own back button is hidden because the PanelBackButton made below takes its place.
  if (auto* own = root->seekByNameAs<engine::ui::Widget>(kScreenLayoutBack)) own->setVisible(false);
  std::weak_ptr<UIControl> self = wrapper();
  back_ = PanelBackButton::create(root, [self](engine::ui::Widget&, TouchEventType t) {
    // A tap reports several touch types; acting on the end alone keeps one tap from going back
    // twice.
    if (t != TouchEventType::Ended) return;
    if (auto s = escortScreenOf(self)) s->onBackClick();
  });
  // The guide gets its own handler for the same button. It also ends in onBackClick, so a guided
  // tap follows the same order of closing, and it returns true only for the touch it handled.
  if (GuideM && back_)
    GuideM->regGuidNodeClickEvent(back_, kScreenBackGuide, [self](engine::Node&, TouchEventType t, int) {
      if (t != TouchEventType::Ended) return false;
      if (auto s = escortScreenOf(self)) s->onBackClick();
      return true;
    });
}

void UIEscortController::addListeners() {
  auto* root = uiWidget();
  if (!ObjNotificationM || !root) return;
  std::weak_ptr<UIControl> self = wrapper();
  // Ties an event to a member function. The lambda holds a weak reference and looks the screen up
  // for each event, so an event that comes after the screen has gone does nothing.
  auto on = [&](std::string_view event, std::string_view key, void (UIEscortController::*fn)(const Json&)) {
    listeners_.listen(
        event, ListenerKey(std::string(key)),
        [self, fn](EventData* p) {
          if (auto s = escortScreenOf(self)) ((*s).*fn)(escortObject(p));
        },
        root);
  };
  on(APP_ENTER_FOREGROUND_EVENT, "escort_enter_foreground", &UIEscortController::onForeground);
  on(ESCORT_BATTLE_RESULT, "escort_battle_result", &UIEscortController::onBattleResult);
  on(ARENA_BATTLE_EXIT_BYSELF, "arena_battle_exit_byself", &UIEscortController::onQuitRobberyEvent);
  on(ESCORT_MAX_ESCORT_NUM_CHANGE, "escort_max_escort_num_change", &UIEscortController::onCountsChange);
  on(ESCORT_MAX_ROB_NUM_CHANGE, "escort_max_rob_num_change", &UIEscortController::onCountsChange);
}

void UIEscortController::notifyFinishedEscort() {
  // Without a loaded mailbox nothing is known about the reward mail.
  if (!MailM || !MailM->loaded()) return;
  for (const auto& mail : MailM->getSortLstByGroupID(Mailbox::kRewardGroup))
    if (mail && mail->getTypeID() == MAIL_ESCORT_ENC_TYPE) {
      // The first matching mail is enough: several waiting reward mails still give a single
      // notice.
      showInfoPanel(getLangTxt("您神石护送已经成功送达，奖励已发送邮件，请查收"));
      return;
    }
}

// ---- frame ----

void UIEscortController::onUpdate(double) {
  if (!entered_) return;
  if (buttons_) buttons_->updateSelfTime();
  const int64_t now = escortNow();
  // The first frame only sets the mark, so the first top-up comes a full interval after entry and
  // does not follow straight on the whole list asked for in onEnter. With the mark at 100 and an
  // interval of 20, the next request goes out at 120 and the mark moves to 120.
  if (!topUpMark_) {
    topUpMark_ = now;
  } else if (now - *topUpMark_ >= (EscortM ? EscortM->getRefreshTime() : 20)) {
    topUpMark_ = now;
    topUp();
  }
  if (playerInfo_) playerInfo_->updateTime();
}

void UIEscortController::topUp() {
  if (!EscortM || !roads_) return;
  const auto shown = static_cast<int64_t>(roads_->shownCount());
  const int64_t wanted = EscortM->getMaxEscortPlayerNum();
  // Returning here also keeps the number passed below at 1 or more; a 0 would ask for the whole
  // list instead.
  if (shown >= wanted) return;
  const int64_t legend =
      std::max<int64_t>(0, EscortM->getMaxEscortLegendNum() - static_cast<int64_t>(roads_->legendCount()));
  // With 12 caravans wanted and 9 shown, and 3 legends wanted and 1 shown, this asks for 3
  // caravans with a legend number of 2.
  getPlayers(static_cast<int>(wanted - shown), static_cast<int>(legend));
}

void UIEscortController::onResume() {
  ++resyncs_;
  if (roads_) roads_->reComputeAll();
}

// ---- events ----

void UIEscortController::onForeground(const Json& payload) {
  ServerFieldReader r("escort foreground");
  const auto away = r.whole(payload, "backUseTime", INT64_MIN / 2, INT64_MAX / 2);
  r.logFaults();
  // The limit is exclusive: 5 seconds away changes nothing, 6 places the caravans again. Without a
  // usable value the time away counts as 0.
  if (away.valueOr(0) > kScreenForegroundResync) onResume();
}

void UIEscortController::onBattleResult(const Json& payload) {
  ServerFieldReader r("escort battle result");
  const auto robNum = r.whole(payload, "RobNum", 0, INT32_MAX);
  const auto robT = r.whole(payload, "LstRobT", 0, INT64_MAX / 2);
  r.logFaults();
  if (EscortM) {
    // Only fields that came with the result are written, so a result with one of them leaves the
    // other value as it was.
    if (robNum.present()) EscortM->setRobNum(*robNum.value);
    if (robT.present()) EscortM->setLstRobT(*robT.value);
  }
  setCanDoTimes();
  // The local copy keeps the panel alive until removeSelf returns, even if playerInfo_ is cleared
  // meanwhile, as forgetPlayerInfo does.
  if (auto open = playerInfo_) open->removeSelf();
  playerInfo_.reset();
}

void UIEscortController::onQuitRobberyEvent(const Json&) {
  // A quit robbery counts, though no result message comes.
  if (EscortM) {
    EscortM->setRobNum(EscortM->getRobNum() + 1);
    // The time is stored along with the count because checkNewDay sets the count to 0 when this
    // time does not fall on today.
    if (TimeEventM) EscortM->setLstRobT(TimeEventM->getTimes() - TimeEventM->timeZoneDifTime());
  }
  setCanDoTimes();
}

void UIEscortController::onCountsChange(const Json&) { setCanDoTimes(); }

// ---- what the parts call ----

void UIEscortController::getPlayers(int type, std::optional<int> legendNum) {
  if (!network_) return;
  // The type doubles as a number: 0 asks for the whole list, and topUp passes how many caravans
  // are missing. LegendNum is sent only in the second case, as 0 when the caller gave none.
  Json args{{"Type", type}};
  if (type != 0) args["LegendNum"] = legendNum.value_or(0);
  std::weak_ptr<UIControl> self = wrapper();
  // The type is captured by value, so each reply is applied in the way it was asked for even when
  // another request has gone out since.
  network_->sendReqGetPlayerList({std::move(args), guarded(alive_, [self, type](const Json& reply) {
                                    auto s = escortScreenOf(self);
                                    if (!s) return;
                                    ServerFieldReader r("escort caravan list");
                                    const Json* list = r.list(reply, "PlayerLst", kScreenMaxListRecords);
                                    r.logFaults();
                                    // A reply without a readable list is dropped here, which
                                    // leaves the caravans on the roads as they are.
                                    if (!list) return;
                                    s->updatePlayer(*list, type);
                                  })});
}

void UIEscortController::updatePlayer(const Json& list, std::optional<int> type) {
  if (roads_) roads_->updatePlayer(list, type);
  setCanDoTimes();
}

void UIEscortController::setCanDoTimes() {
  if (times_) times_->refresh();
}

// Switches the buttons and the award panel to their state with an own caravan;
// onPlayerSelfEscortEnd switches both back.
void UIEscortController::showPlayerSelf() {
  if (buttons_) buttons_->setBtnEscortType(1);
  setAwardVisible(true);
}

void UIEscortController::onPlayerSelfEscortEnd() {
  const int64_t grade = EscortM ? EscortM->getEscortKind() : 0;
  std::string text;
  // The English text leaves out the caravan's grade. The other languages put "your" and the
  // grade's name in front, and a grade without a name gives an empty string there.
  if (props::languageIsEnglish()) text = getLangTxt("成功护送成功，请邮件查收奖励");
  else
    text = getLangTxt("你的") + EscortViewProp::getCNByType(grade).value_or(std::string()) + "," +
           getLangTxt("成功护送成功，请邮件查收奖励");
  showInfoPanel(text, kScreenEndToastSeconds);
  if (buttons_) buttons_->setBtnEscortType(0);
  setAwardVisible(false);
  // The player's own caravan leaves the roads the same way as any other, by player ID.
  if (Player) onEscortEnd(Player->getID());
}

void UIEscortController::onEscortEnd(int64_t playerId) {
  if (roads_) roads_->removePlayer(playerId);
}

void UIEscortController::showRule() {
  auto l = layer();
  if (!l) return;
  ruleInfo::Params p;
  p.uiC = screenRefOf(uiC());
  p.type = kScreenEscortRules;
  l->addChild(ruleInfo::create(std::move(p)), kDialogZ);
}

void UIEscortController::showReport() {
  // The report and the selection panel share one backdrop, so only one of them may be open. A call
  // while either is shown does nothing.
  if (!report_ || (report_->isShown()) || (sel_ && sel_->isShown())) return;
  setAlphaBgVisible(true);
  report_->show();
}

void UIEscortController::showSel() {
  // The same rule as in showReport, seen from the selection panel.
  if (!sel_ || sel_->isShown() || (report_ && report_->isShown())) return;
  setAlphaBgVisible(true);
  sel_->show();
}

void UIEscortController::showLineup() {
  if (MenuM) MenuM->lineup(LINEUP_TYPE_ESCORT);
}

void UIEscortController::showPlayerInfo(const Json& caravanRecord) {
  auto panel = EscortPlayerInfo::create(wrapper(), caravanRecord);
  // When no panel could be made, playerInfo_ keeps what it held.
  if (!panel) return;
  if constexpr (std::is_base_of_v<engine::Node, EscortPlayerInfo>) {
    // The panel is added only if it has no parent yet, since create may already have placed it and
    // a node can have just one parent.
    if (auto l = layer(); l && !panel->getParent()) l->addChild(panel, kDialogZ);
  }
  playerInfo_ = panel;
}

int64_t UIEscortController::getSelfEscortLastTime() const { return buttons_ ? buttons_->lastTime() : 0; }

// Gives the first placed node with that id, or null. The pointer is borrowed from the label, so it
// must not be kept beyond the label's own hold on the node.
engine::Node* UIEscortController::getTxtById(RichParagraph& label, const std::string& id) const {
  for (const auto& placed : label.childs())
    if (placed.id && *placed.id == id) return placed.node.get();
  return nullptr;
}

void UIEscortController::setAlphaBgVisible(bool visible) {
  if (auto* root = uiWidget())
    if (auto* bg = root->seekByNameAs<engine::ui::Widget>(kAlphaBg)) bg->setVisible(visible);
}

void UIEscortController::setAwardVisible(bool visible) {
  if (award_) award_->setVisible(visible);
}

void UIEscortController::setTimeLab(std::shared_ptr<engine::Node> label) {
  if (buttons_) buttons_->setTimeLab(std::move(label));
}

void UIEscortController::showInfoPanel(const std::string& text, std::optional<double> seconds) {
  showToast(text, uiC(), seconds.value_or(kToastSeconds));
}

void UIEscortController::setResBarVisible(bool visible) {
  // The wish is stored before the bar is looked up, because the bar may not be loaded yet; the
  // loader's callback in onEnter then applies it.
  resBarWanted_ = visible;
  // The bar's widget is what the loader shows; its layer follows so that it
  // takes no touches while hidden.
  if (auto res = uiResMenu.lock()) {
    res->setVisible(visible);
    if (auto* w = res->getWidget()) w->setVisible(visible);
  }
}

// ---- back and exit ----

void UIEscortController::onBackClick() {
  // Going back closes one level at a time: an open report or selection panel is hidden first, and
  // the screen itself closes only when neither is shown.
  if (report_ && report_->isShown()) report_->hide();
  else if (sel_ && sel_->isShown()) sel_->hide();
  else close();
}

void UIEscortController::close() {
  // Both the button and the guide can lead here, so the flag lets the screen be destroyed once per
  // entry; onEnter clears it.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIEscortController::onExit() {
  // Does nothing without a prior onEnter, and a second call is harmless for the same reason.
  if (!entered_) return;
  entered_ = false;
  // The listeners go first so that no event reaches the parts while they are being shut down.
  listeners_.removeAll();
  network_.reset();
  if (auto open = playerInfo_) open->removeSelf();
  playerInfo_.reset();
  if (roads_) roads_->onExit();
  if (buttons_) buttons_->onExit();
  if (times_) times_->onExit();
  if (report_) report_->onExit();
  if (sel_) sel_->onExit();
  // The repeating tick calls into this controller, so it is stopped here and not left to end with
  // the line's node.
  if (doubleLine_) doubleLine_->stopAllActions();
  // The tick and the list replies were wrapped with alive_; letting go of it marks the screen as
  // gone for those that come late.
  alive_.reset();
}

// ---- what the parts and tests read ----

ScreenLayerPtr UIEscortController::layer() const {
  auto c = uiCPtr();
  return c ? c->getLayer() : nullptr;
}
void UIEscortController::forgetPlayerInfo() { playerInfo_.reset(); }

bool UIEscortController::alphaBgVisible() const {
  auto* root = uiWidget();
  auto* bg = root ? root->seekByNameAs<engine::ui::Widget>(kAlphaBg) : nullptr;
  // A missing root or backdrop reads as not visible.
  return bg && bg->isVisible();
}
bool UIEscortController::doubleLineShown() const { return doubleLine_ && doubleLine_->isVisible(); }
std::string UIEscortController::doubleTimeText() const {
  return doubleTime_ ? doubleTime_->getString() : std::string();
}
std::string UIEscortController::titleText() const { return title_ ? title_->getString() : std::string(); }

std::shared_ptr<UIEscortController> escortScreenOf(const std::weak_ptr<UIControl>& uiC) {
  // The temporary pointer from lock lives until the inner call returns, so the control cannot
  // vanish during the lookup.
  return escortScreenOf(uiC.lock().get());
}
std::shared_ptr<UIEscortController> escortScreenOf(const UIControl* uiC) {
  if (!uiC) return nullptr;
  // Null comes back when the control has another kind of controller, so callers test the result.
  // The shared pointer keeps the controller alive while they use it.
  return std::dynamic_pointer_cast<UIEscortController>(uiC->controllerPtr());
}

}  // namespace orv::app::escortUi
