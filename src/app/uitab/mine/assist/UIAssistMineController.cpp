/*
 * Runs the screen on which a player looks at one invited mine and may join it. onEnter puts the
 * mine's page and the offers panel on the layout, hands the time left to mineM and subscribes to
 * three events. A mine notice passes through noticeFor, which decides whether a dialog is due, and
 * openNotice shows it; the close event and the back button both end in leave. leaving_ is the
 * shared guard that makes late events and second exits harmless, and onExit takes back what
 * onEnter registered.
 */
#include "app/uitab/mine/assist/UIAssistMineController.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/events/MineEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRecords.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/mine/assist/AssistItem.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/mineInfo/assistMineInfo.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/selectHeroPanel/selectMineHero.h"
#include "base/Log.h"
#include "engine/ui/PageView.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr const char* kAssistBackGuide = "AssistMine_Button_sel_return";

int64_t assistScreenWhole(const nlohmann::json& rec, const char* key, int64_t fallback = 0) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end()) return fallback;
  return platform::intValue(*it).value_or(fallback);
}

// Accepts the player's data nested under PlayerIf or lying directly in the entry; a missing or
// non-text nickname gives an empty string.
std::string assistScreenNick(const nlohmann::json& entry) {
  const nlohmann::json& p = entry.is_object() && entry.contains("PlayerIf") ? entry["PlayerIf"] : entry;
  return p.is_object() && p.contains("Nickname") && p["Nickname"].is_string() ? p["Nickname"].get<std::string>()
                                                                              : std::string();
}

// For an object the id is read only under PlayerIf. An entry without it gives 0, which noticeFor
// takes as a free slot.
int64_t assistScreenPlayer(const nlohmann::json& entry) {
  return assistScreenWhole(entry.is_object() ? entry.value("PlayerIf", nlohmann::json::object()) : entry, "PlayerID");
}

}  // namespace

// Walks the entries once, collecting the nicknames of taken slots and the holder of the chosen
// one. A full mine wins over a taken slot: players 11, 12 and 13 with chosen slot 2 give
// kFullDialog and three names, while 11 and 13 with 13 on slot 2 give kSlotTakenDialog and 13's
// name.
std::optional<UIAssistMineController::Notice> UIAssistMineController::noticeFor(const nlohmann::json& mineInfo,
                                                                                std::optional<int64_t> chosenPos,
                                                                                int64_t me) {
  const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json& lst = mineInfo.is_object() && mineInfo.contains("MinePLst") ? mineInfo["MinePLst"] : empty;
  if (!lst.is_array()) return std::nullopt;
  std::vector<std::string> names;
  const nlohmann::json* chosen = nullptr;
  for (const nlohmann::json& e : lst) {
    const int64_t id = assistScreenPlayer(e);
    // Tested before the comparison with me, so a me of 0, passed when there is no Player, cannot
    // match a free slot.
    if (id == 0) continue;
    // The player's own team arrived before the answer to his join: that
    // is no loss to warn about.
    if (id == me) return std::nullopt;
    names.push_back(assistScreenNick(e));
    // An entry without Pos reads as -1 and so does not match a real slot number. chosen points
    // into mineInfo, which outlives this call.
    if (chosenPos && assistScreenWhole(e, "Pos", -1) == *chosenPos) chosen = &e;
  }
  if (names.size() >= 3) return Notice{kFullDialog, {names.begin(), names.begin() + 3}};
  if (chosen) return Notice{kSlotTakenDialog, {assistScreenNick(*chosen)}};
  return std::nullopt;
}

// idx_ goes through keyOf, so it is the Idx of the first entry, or 0 when the invitation has none.
UIAssistMineController::UIAssistMineController(nlohmann::json invitation) : invitation_(std::move(invitation)) {
  idx_ = assistScreenWhole(AssistItem::keyOf(invitation_), "Idx");
}

UIAssistMineController::~UIAssistMineController() = default;

UIControlPtr UIAssistMineController::open(const nlohmann::json& invitation) {
  if (!ScenesM) return nullptr;
  return ScenesM->addCCSUI(std::make_shared<UIAssistMineController>(invitation), kLayout, kName);
}

// Needs the controller to be owned by a shared_ptr already, as open arranges; it cannot be called
// from the constructor.
std::weak_ptr<UIAssistMineController> UIAssistMineController::weakSelf() {
  return std::static_pointer_cast<UIAssistMineController>(shared_from_this());
}

void UIAssistMineController::onEnter() {
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    switchOffTopUpAndSignIn(screen);
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(true);
  });
  ui::Widget* root = uiWidget();
  // Without a root widget the page and the offers panel stay null, which is why onExit, onResume
  // and offerSlot check them.
  if (!root) return;
  std::weak_ptr<UIAssistMineController> self = weakSelf();
  auto back = PanelBackButton::create(root, [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->onBackClick();
  });
  // The guide gets its own handler for the same button. Should both handlers run for one press,
  // the second finds leaving_ set and does nothing.
  if (GuideM && back)
    GuideM->regGuidNodeClickEvent(back, kAssistBackGuide, [self](Node&, ui::TouchEventType t, int) {
      if (auto me = self.lock(); me && t == ui::TouchEventType::Ended) me->onBackClick();
      return true;
    });
  // The layout is shared with the mine screen; these parts of it have no use while another
  // player's mine is shown.
  for (const char* hidden : {"Button_upon", "Button_next", "Button_get_help", "Button_defense_record",
                             "Button_add_energy", "Button_rule", "icon_frame", "energy_bg"})
    if (auto* n = root->seekByName(hidden)) n->setVisible(false);

  heroPanel_ = selectMineHero::create(uiCPtr());
  if (auto* view = root->seekByNameAs<ui::PageView>("main_page_view")) {
    auto page = assistMineInfo::create(uiCPtr());
    page->initMine(invitation_);
    view->addPage(page);
    page_ = page;
  } else {
    logError("UiAssistMine: the layout lacks its page view; the mine is not shown");
  }
  // The model's countdown of the shown mine raises the time-over notice.
  if (mineM)
    if (auto end = AssistItem::endOf(invitation_)) {
      const int64_t wall = TimeEventM ? TimeEventM->getServTZTimes(*end) : *end;
      const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
      // The end is first brought to the clock of getTimes. A mine already over hands in 0 instead
      // of a negative time: end 5000 at time 5200 gives max(0, -200) = 0.
      mineM->setAssistTime(std::max<int64_t>(0, wall - now));
    }

  if (!ObjNotificationM) return;
  // Each listener is filed under this object's key, and onExit removes it by the same key; a new
  // event here needs its name added there too.
  auto on = [&](std::string_view name, std::function<void(EventData*)> fn) {
    ObjNotificationM->addEventListener(name, guarded(alive_, std::move(fn)), ListenerKey::object(this), root);
  };
  on(MINE_ASSIST_NTF, [self](EventData* p) {
    if (auto me = self.lock()) me->onAssistNtf(p);
  });
  on(MINE_ASSIST_TIME_OUT, [self](EventData*) {
    if (auto me = self.lock()) me->onTimeOut();
  });
  on(MINE_ASSIST_CLOSE, [self](EventData*) {
    if (auto me = self.lock()) me->leave();
  });
}

void UIAssistMineController::onAssistNtf(const nlohmann::json* body) {
  if (!body || !body->is_object() || leaving_) return;
  ServerFieldReader r("assisted mine notice");
  const nlohmann::json info = mine::readMineInfo(r.object(*body, "MineInfo"), r);
  r.logFaults();
  // The shown mine: the same discoverer's mine of the same index.
  const nlohmann::json key = AssistItem::keyOf(info), mine = AssistItem::keyOf(invitation_);
  // StartMineT is not compared here, unlike in sameInvitation, so discoverer and index alone
  // decide.
  if (key["Idx"] != mine["Idx"] || key["PlayerID"] != mine["PlayerID"]) return;
  std::optional<int64_t> chosen;
  // Without assist info in the model no slot counts as chosen, and only a full mine can raise a
  // notice.
  if (mineM && mineM->getAssistInfo()) chosen = mineM->getAssistInfo()->Pos;
  if (auto n = noticeFor(info, chosen, Player ? Player->getID() : 0)) openNotice(*n);
}

void UIAssistMineController::onTimeOut() {
  if (leaving_) return;
  const nlohmann::json* lst =
      invitation_.is_object() && invitation_.contains("MinePLst") ? &invitation_["MinePLst"] : nullptr;
  // The dialog names the first entry's player; with no entries it gets one empty name, so the list
  // of names still has one element.
  openNotice(
      Notice{kTimeOverDialog, {lst && lst->is_array() && !lst->empty() ? assistScreenNick((*lst)[0]) : std::string()}});
}

void UIAssistMineController::openNotice(const Notice& n) {
  // One notice at a time: its button closes every assist view.
  if (notice_.lock()) return;
  // Recorded before the box is made, so lastNotice tells what was called for even when no box
  // comes up.
  lastNotice_ = n;
  nlohmann::json names = nlohmann::json::array();
  for (const auto& name : n.names) names.push_back(name);
  auto box = mineDialogBox::create(nullptr, nullptr, uiCPtr(), n.kind, std::move(names));
  if (!box) return;
  if (auto* scene = runningScene()) scene->addChild(box, kNoticeZ);
  // Only a weak reference: the scene owns the box, and once it is gone the check at the top lets
  // the next notice through.
  notice_ = box;
}

bool UIAssistMineController::offerSlot(const std::shared_ptr<UIControl>& screen, const nlohmann::json& offer) {
  auto* me = screen ? dynamic_cast<UIAssistMineController*>(screen->getControler()) : nullptr;
  // The cast tells an assist screen from other screens by its controller. A screen whose onEnter
  // stopped early has no panel and also gives false.
  if (!me || !me->heroPanel_) return false;
  me->heroPanel_->initHeroInfo(selectMineHero::kFreeSlotOffer, offer);
  me->heroPanel_->show();
  return true;
}

void UIAssistMineController::onBackClick() { leave(); }

void UIAssistMineController::leave() {
  if (leaving_) return;
  // Set before the screen is destroyed, so a close event or press that arrives during the teardown
  // returns at once.
  leaving_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIAssistMineController::onResume() {
  if (auto* page = dynamic_cast<assistMineInfo*>(page_.get())) page->onResume();
}

void UIAssistMineController::onExit() {
  // Set here as well, because the screen can be taken down without passing through leave.
  leaving_ = true;
  if (ObjNotificationM)
    for (std::string_view name : {MINE_ASSIST_NTF, MINE_ASSIST_TIME_OUT, MINE_ASSIST_CLOSE})
      ObjNotificationM->removeEventListener(name, ListenerKey::object(this));
  if (page_) page_->onExit();
  // Clears the countdown that onEnter handed to the model, which would otherwise go on for a mine
  // no longer shown.
  if (mineM) mineM->setAssistTime(std::nullopt);
  if (heroPanel_) heroPanel_->clear();
}

}  // namespace orv::app::mineUi
