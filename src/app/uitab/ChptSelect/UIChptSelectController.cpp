/*
 * Runs the chapter map from its opening parameters to its exit. The constructor settles the
 * opening mode and target, onEnter builds the battle bridge, the event object and both modes'
 * pages in that order, and onExit takes the listeners off again. Campaign events arrive through
 * ObjNotificationM and go to the normal or the elite pages by comparing the stage number with
 * ELITE_BASE_ID. A stage result also leaves its number in nowClickID_, which the later
 * BATTLE_SUCCESS needs to choose the unlock pop-ups. Listeners hold the map weakly, so a late
 * event finds nothing instead of a dead object.
 */
#include "app/uitab/ChptSelect/UIChptSelectController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BattleEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/instance/InsM.h"
#include "app/props/buildopenprop.h"
#include "app/props/instancechapterprop.h"
#include "app/props/instanceprop.h"
#include "app/uitab/ChptSelect/chapterEvent.h"
#include "app/uitab/ChptSelect/chapterInstView.h"
#include "app/uitab/ChptSelect/chapterParts.h"
#include "app/uitab/ChptSelect/uiStarBoxController.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/effect/BaseEffectFactory.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "app/uitab/openFuncPanel/OpenFuncChain.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// The increment comes first, so the first map gets 1 and 0 stays free to mean that no map is live.
int64_t nextMapIdentity() {
  static int64_t n = 0;
  return ++n;
}

// An absent key gives nullopt silently; a value that is present but unusable is logged as well.
// The integer 10001 passes, while the string "3", the float 3.0 and -1 are refused.
std::optional<int> intParam(const nlohmann::json& p, const char* key) {
  if (!p.is_object() || !p.contains(key)) return std::nullopt;
  const auto& v = p[key];
  if (v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    // The range is checked on the 64-bit value, so the cast to int cannot cut anything off.
    if (n >= 0 && n <= 1000000) return static_cast<int>(n);
  }
  logError("chapter map: parameter \"%s\" is not a stage or chapter number; it is ignored", key);
  return std::nullopt;
}

// Only a JSON boolean counts: 0 and 1 are logged and ignored, not converted.
std::optional<bool> boolParam(const nlohmann::json& p, const char* key) {
  if (!p.is_object() || !p.contains(key)) return std::nullopt;
  if (p[key].is_boolean()) return p[key].get<bool>();
  logError("chapter map: parameter \"%s\" is not true or false; it is ignored", key);
  return std::nullopt;
}

// Turns a raw pointer from a widget lookup into a shared one. The result is null for a null node
// and also for a node of another type, so callers test it once for both.
template <class T>
std::shared_ptr<T> sharedOf(Node* n) {
  return n ? std::dynamic_pointer_cast<T>(n->ptr()) : nullptr;
}

}  // namespace

// Returned by reference because the constructor, the destructor and onExit all write through it.
int64_t& UIChptSelectController_objID() {
  static int64_t id = 0;
  return id;
}

// Claims the global identity from any map opened before. Nothing here may call self():
// shared_from_this() works only once a shared_ptr owns the object, so listeners and parts wait for
// onEnter.
UIChptSelectController::UIChptSelectController(const nlohmann::json& params) : objID_(nextMapIdentity()) {
  UIChptSelectController_objID() = objID_;
  readParams(params);
}

// Clears the identity only while it is still this map's. If map 2 was constructed before map 1
// dies, the global holds 2 and stays 2.
UIChptSelectController::~UIChptSelectController() {
  if (UIChptSelectController_objID() == objID_) UIChptSelectController_objID() = 0;
}

// shared_from_this() on a const object yields a pointer to const, hence the const cast before the
// downcast. The result is weak so that parts and callbacks holding it do not keep the map alive.
std::weak_ptr<UIChptSelectController> UIChptSelectController::self() const {
  return std::static_pointer_cast<UIChptSelectController>(std::const_pointer_cast<UIController>(shared_from_this()));
}

// Takes the first usable target in the order ID, chapID, isHero, so an ID of 0 falls through to
// chapID. A chapID of 10003 sets the elite mode and chapter 3. With no target at all, tag_ stays 1
// and the map opens in normal mode.
void UIChptSelectController::readParams(const nlohmann::json& params) {
  if (!params.is_null() && !params.is_object()) logError("chapter map: the parameters are not a table; none are read");
  if (auto id = intParam(params, "ID"); id && *id > 0) {
    // A missing or refused SID counts as 0.
    const int sid = intParam(params, "SID").value_or(0);
    tag_ = *id >= ELITE_BASE_ID ? 2 : 1;
    turnToChapID_ = InsM ? InsM->getChapID(*id, sid) : 1;
    haveFinger_ = true;
    turnToID_ = *id;
    turnToSID_ = sid;
  } else if (auto chap = intParam(params, "chapID"); chap && *chap > 0) {
    tag_ = *chap >= ELITE_BASE_ID ? 2 : 1;
    turnToChapID_ = *chap >= ELITE_BASE_ID ? *chap - ELITE_BASE_ID : *chap;
  } else if (auto hero = boolParam(params, "isHero")) {
    tag_ = *hero ? 2 : 1;
  }
  isFromTask_ = boolParam(params, "isTask").value_or(false);
  // Read without intParam because an item number may use the full 64-bit range; a value of the
  // wrong type is skipped without a log line.
  if (params.is_object() && params.contains("goodsID") && params["goodsID"].is_number_integer())
    itemID_ = params["goodsID"].get<int64_t>();
}

// The pointer does not own the widget and is null while there is no root, so each caller has to
// check it.
engine::ui::Widget* UIChptSelectController::widget(const char* name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
}

// The order matters. chapterToBattle_ must exist before event_->init(), which registers itself
// there; the elite check must run before initChptCtrls(), which opens by tag_; and
// _initDefaultModel() needs the pages built, since it sets their panels, titles and arrows.
void UIChptSelectController::onEnter() {
  if (Audio) Audio->playSound(kOpenSound, uiC());
  // Opened over another screen on that screen's layer (a task's go-to), the
  // map would let every touch on its grass through to the rows and buttons
  // hidden under it: its root veils that screen and takes those touches.
  if (auto* wrapper = uiC(); wrapper && !wrapper->isRoot())
    if (auto* root = dynamic_cast<ui::Layout*>(uiWidget())) veilScreen(*root);
  chapterToBattle_ = std::make_shared<chpaterToBattleReady>();
  auto me = self();
  syncLoadResMenuChat(*this, true, MenuBarOptions{true, false}, true, [me](UIController&) {
    auto s = me.lock();
    if (!s) return;
    if (s->isFromTask_) s->setTaskEnabled(false);
    s->liftStarBoxOverChat();
  });
  registerListeners();
  event_ = std::make_shared<chapterEvent>(me);
  event_->init();
  // The elite campaign waits for normal chapter 1: asking for it before
  // opens the normal map as if nothing had been asked.
  if (tag_ == 2 && (!InsM || InsM->getNormalInsNum() < props::instancechapterprop().endID(1))) {
    tag_ = 1;
    // The target goes together with the mode: an elite chapter 3 left here would be read as
    // chapter 3 of the normal map.
    turnToChapID_.reset();
    haveFinger_ = false;
    showToast(getLangTxt(kEliteClosedText), uiC(), kToastSeconds);
  }
  initChptCtrls();
  event_->_initDefaultModel(tag_);
  event_->modelBtnEvent();
}

// Builds both modes whichever one opens, because checkSyncCom() and a mode switch need the two of
// them. The title plate and the control panel are the same widgets for both.
void UIChptSelectController::initChptCtrls() {
  auto widgetsOf = [&](bool hero) {
    chapterPages::Widgets w;
    w.panel = sharedOf<ui::Widget>(widget(hero ? "heroModel_panel" : "norModel_panel"));
    w.border = sharedOf<ui::Widget>(widget(hero ? "heroBorder_img" : "normalBorder_img"));
    w.titlePlate = sharedOf<ui::Widget>(widget("ChptLabel_img"));
    w.controls = sharedOf<ui::Widget>(widget("ChptSelect_Panel"));
    w.pageView = sharedOf<ui::PageView>(widget(hero ? "hero_pgView" : "nor_pgView"));
    w.nextBtn = sharedOf<ui::Widget>(widget(hero ? "next1_btn" : "next_btn"));
    w.uponBtn = sharedOf<ui::Widget>(widget(hero ? "upon1_btn" : "upon_btn"));
    // Only logged: the pages are still created, so later code has to test panel and pageView
    // before use.
    if (!w.panel || !w.pageView)
      logError("chapter map: the layout lacks the %s mode's panel or page view", hero ? "elite" : "normal");
    if (w.pageView) w.pageView->setTouchEnabled(false);
    return w;
  };
  auto nor = widgetsOf(false);
  if (nor.nextBtn) nor.nextBtn->setEnabled(false);
  if (nor.uponBtn) nor.uponBtn->setEnabled(false);
  auto me = self();
  // Without the control panel there is no star box, and gotoChapter then only records its aim.
  if (auto container = sharedOf<ui::Widget>(widget("ChptSelect_Panel"))) {
    boxHolder_ = ui::Layout::create();
    boxHolder_->setName(kBoxHolderName);
    container->addChild(boxHolder_);
    uiStarBoxController_ = uiStarBoxController::create(uiCPtr(), boxHolder_);
  }
  // Each member is assigned before start(), so a call back into the map finds the pages that are
  // starting. hero() is still null while the normal pages start.
  normal_ = std::make_shared<chapterNormal>(me, nor);
  normal_->start();
  hero_ = std::make_shared<chapterHero>(me, widgetsOf(true));
  hero_->start();
  chapterID_ = pagesOf(openingMode())->progressChapter();
  // A chapter asked for is aimed at as its page shows it (beyond the reachable ones: the last of them).
  gotoChapter(turnToChapID_ ? pagesOf(openingMode())->firstLoadID() : chapterID_, tag_ == 2 ? "hero" : "nor");
}

// The shared UIChptSelectUIC reference is dropped only if it has expired or is this map's own;
// another map's entry stays.
void UIChptSelectController::onExit() {
  auto& g = screenGlobals();
  if (auto open = g.UIChptSelectUIC.lock(); !open || open.get() == uiC()) g.UIChptSelectUIC.reset();
  // Done here as well as in the destructor, since another shared owner can keep the object alive
  // after the map has been left.
  if (UIChptSelectController_objID() == objID_) UIChptSelectController_objID() = 0;
  removeListeners();
  if (uiStarBoxController_) uiStarBoxController_->onExit();
}

// The identity keeps two maps' listeners apart: map 3 registers under "UIChptSelectController_3",
// so its exit leaves those of map 4 in place.
std::string UIChptSelectController::listenerKey() const { return "UIChptSelectController_" + std::to_string(objID_); }

// Adds the five listeners under one key. An event added here must also be added to the list in
// removeListeners, or its entry outlives the map.
void UIChptSelectController::registerListeners() {
  if (!ObjNotificationM) return;
  auto me = self();
  const std::string key = listenerKey();
  ObjNotificationM->addEventListener(
      INSTANCE_SHOW_UI,
      [me](EventData*) {
        if (auto s = me.lock())
          if (s->chapterToBattle_) s->chapterToBattle_->showUI();
      },
      ListenerKey(key));
  ObjNotificationM->addEventListener(
      INSTANCE_UPDATA,
      [me](EventData* p) {
        if (auto s = me.lock()) s->onUpdata(p);
      },
      ListenerKey(key));
  ObjNotificationM->addEventListener(
      INSTANCE_SWITCH_MODEL,
      [me](EventData* p) {
        if (auto s = me.lock()) s->onSwitchModel(p);
      },
      ListenerKey(key));
  ObjNotificationM->addEventListener(
      PLAYER_LEVEL_UP,
      [me](EventData*) {
        auto s = me.lock();
        if (!s) return;
        // Both modes are told, not just the one on screen, so the hidden one is up to date when it
        // is switched to.
        if (s->normal_) s->normal_->addNewPage();
        if (s->hero_) s->hero_->addNewPage();
      },
      ListenerKey(key));
  ObjNotificationM->addEventListener(
      BATTLE_SUCCESS,
      [me](EventData*) {
        if (auto s = me.lock()) s->onBattleSuccess();
      },
      ListenerKey(key));
  // Stays false when there is no notification manager, which makes removeListeners a no-op.
  listening_ = true;
}

void UIChptSelectController::removeListeners() {
  if (!listening_ || !ObjNotificationM) return;
  listening_ = false;
  const std::string key = listenerKey();
  for (auto name : {INSTANCE_SHOW_UI, INSTANCE_UPDATA, INSTANCE_SWITCH_MODEL, PLAYER_LEVEL_UP, BATTLE_SUCCESS})
    ObjNotificationM->removeEventListener(name, ListenerKey(key));
}

// Drops the payload unless both sid and id are integers. An id of 10005 goes to the elite pages, 5
// to the normal ones. The id is remembered at the end because showUnlockPopups does nothing until
// a result has named a stage.
void UIChptSelectController::onUpdata(const nlohmann::json* p) {
  if (!p || !p->is_object() || !p->contains("sid") || !(*p)["sid"].is_number_integer()) return;
  if (!p->contains("id") || !(*p)["id"].is_number_integer()) return;
  const int id = (*p)["id"].get<int>(), sid = (*p)["sid"].get<int>();
  if (id < ELITE_BASE_ID) {
    if (normal_) normal_->updateChapterView(id, sid);
  } else if (hero_) {
    hero_->updateChapterView(id, sid);
  }
  nowClickID_ = id;
}

// The gate for mode switches: both modes must have reported their loading done, since a switch
// works on both panels.
bool UIChptSelectController::checkSyncCom() const {
  return normal_ && hero_ && normal_->prevLoadCom() && hero_->prevLoadCom();
}

// ctype picks the pages that appear and model the pages whose title, arrow and border are shown.
// chapterEvent::switchModel sends the same number in both. teamModel sends no ctype, which reads
// as 0, so neither mode appears.
void UIChptSelectController::onSwitchModel(const nlohmann::json* p) {
  if (!checkSyncCom() || !p || !p->is_object()) return;
  const int ctype = p->value("ctype", 0);
  const int model = p->value("model", 0);
  if (ctype == 2) hero_->appear();
  else if (ctype == 1) normal_->appear();
  for (auto* pages : {normal_.get(), hero_.get()}) {
    const bool shown = model == static_cast<int>(pages->mode());
    auto* title = pages->title();
    auto* arrow = pages->arrow();
    if (!shown) {
      if (title) title->outAction();
      if (arrow) arrow->runAction(FadeOut::create(chapterEvent::kFadeOut));
    } else {
      if (title) {
        title->setVisible(true);
        title->inAction();
      }
      // The visibility is settled before the fade, because FadeIn changes only the opacity and
      // cannot bring back a node that is set invisible.
      pages->setArrowVisible();
      if (arrow) arrow->runAction(FadeIn::create(chapterEvent::kFadeIn));
      if (auto border = pages->widgets().border) {
        border->setVisible(true);
        border->runAction(FadeIn::create(chapterEvent::kFadeIn));
      }
    }
  }
}

// Passes the same loading and unlock checks as a tap on the elite box, and does nothing before
// onEnter has created event_.
void UIChptSelectController::gotoHero() {
  if (event_) event_->gotoHero();
}

// ---- star box aim and the page buttons' markers ----

void UIChptSelectController::markButton(ui::Widget* button, bool on) {
  if (!button) return;
  Node* marker = button->getChildByName(kMarkerName);
  // The marker is made on first need and found again by its name, so repeated calls switch one
  // image on and off instead of stacking new ones.
  if (!marker && on) {
    auto img = ui::ImageView::create(kMarker);
    img->setScale(0.7f);
    const auto size = button->getContentSize();
    // Set 8 in from the top right corner: on a 100 by 60 button this is (92, 52).
    img->setPosition({size.width - 8, size.height - 8});
    button->addChild(img, 5, kMarkerName);
    marker = img.get();
  }
  if (marker) marker->setVisible(on);
}

void UIChptSelectController::gotoChapter(int chapter, const std::string& kind) {
  // Recorded before the star box is tested, so aimedBox() is right even on a map without one.
  aimed_ = {chapter, kind};
  if (!uiStarBoxController_) return;
  // Aim first, then ask: the two checks below are answered by the controller that this call has
  // just moved to the new chapter.
  uiStarBoxController_->gotoChapter(chapter, kind);
  const bool hero = kind == "hero";
  markButton(widget(hero ? "upon1_btn" : "upon_btn"), uiStarBoxController_->checkIfPreChapterBox());
  markButton(widget(hero ? "next1_btn" : "next_btn"), uiStarBoxController_->checkIfNxtChapterBox());
}

// ---- finger, bars ----

void UIChptSelectController::liftStarBoxOverChat() {
  auto chat = uiChatMenu.lock();
  auto* bar = chat ? chat->getWidget() : nullptr;
  auto* panel = boxHolder_ ? boxHolder_->getParent() : nullptr;
  auto* box = uiStarBoxController_ ? uiStarBoxController_->box() : nullptr;
  if (!bar || !panel || !box) return;
  // The chat bar and the box share the bottom left corner; the bar lies
  // above the map, so a tap on the box would open the chat instead.
  const Size bs = bar->getContentSize();
  // The bar and the box hang under different parents, so the bar's two corners are brought into
  // the panel's space before they are compared.
  const Vec2 low = panel->convertToNodeSpace(bar->convertToWorldSpace({0, 0}));
  const Vec2 high = panel->convertToNodeSpace(bar->convertToWorldSpace({bs.width, bs.height}));
  const Size size = box->boxSize();
  const float holderY = boxHolder_->getPosition().y;
  // A plain rectangle overlap, with the box taken as 0 to its width and from the holder's y
  // upwards. With the holder at y 0, a box 80 high and a bar from 0 to 50, the holder moves to y
  // 50. A second call then finds high.y no longer above holderY and moves nothing.
  if (low.x < size.width && high.x > 0 && low.y < holderY + size.height && high.y > holderY)
    boxHolder_->setPosition(boxHolder_->getPosition().x, high.y);
}

// Works on whichever bars exist at the moment; one that is not there is skipped.
void UIChptSelectController::hideTaskAndStone() {
  for (const auto& slot : {uiMainMenu, uiChatMenu})
    if (auto bar = slot.lock())
      if (auto* w = bar->getWidget()) w->setEnabled(false);
}

void UIChptSelectController::setTaskEnabled(bool flag) {
  if (auto menu = uiMainMenu.lock())
    if (auto* bar = dynamic_cast<UIMainMenuController*>(menu->getControler())) bar->setTaskEnabled(flag);
}

// Puts the finger on the panel over a stage's node. The stage must already be in inst_; if it is
// not, the bars are still hidden but no finger appears.
void UIChptSelectController::addfinger(int id, int sid) {
  hideTaskAndStone();
  auto it = inst_.find(id);
  if (it == inst_.end() || !it->second.count(sid)) return;
  // operator[] is fine here only because count(sid) was tested above; for an unknown sid it would
  // insert a null node.
  auto node = it->second[sid];
  const bool elite = id > ELITE_BASE_ID;
  auto* pages = elite ? hero() : normal();
  auto* panel = pages ? pages->widgets().panel.get() : nullptr;
  if (!panel) return;
  const std::string base = std::string(kFingerDir) + kFingerName;
  // The armature's files have to be registered before Armature::create can find it by name.
  ArmatureDataManager::getInstance().addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
  finger_ = Armature::create(kFingerName);
  finger_->getAnimation().play(kFingerName);
  // The node sits deeper in the tree than the finger will, so its origin goes through world space
  // into the panel's.
  const Vec2 at = panel->convertToNodeSpace(node->convertToWorldSpace({0, 0}));
  finger_->setPosition({at.x + kFingerDx, at.y + kFingerDy});
  panel->addChild(finger_, 20000);
  const auto* row = props::instanceprop().getProp(id, sid);
  // Pages count from 0 and chapters from 1: chapter 3 gives page 2. A stage without a usable row
  // counts as chapter 1, page 0.
  fingerNum_ = (row && row->ChapterID > 0 ? row->ChapterID : 1) - 1;
  fingerTag_ = elite ? 2 : 1;
  showFingerFor(elite ? ChapterMode::Hero : ChapterMode::Normal, pages->getCurPage());
}

// A call for the other mode changes nothing, so turning elite pages does not affect a finger on
// the normal map.
void UIChptSelectController::showFingerFor(ChapterMode mode, int pageIndex) {
  if (finger_ && fingerTag_ == static_cast<int>(mode)) finger_->setVisible(pageIndex == fingerNum_);
}

// 10003 scrolls the elite pages to index 2. A chapter outside 1 to pageCount() is ignored, though
// the bars are hidden by then.
void UIChptSelectController::scorllToChapter(int fullChapterID) {
  hideTaskAndStone();
  const bool elite = fullChapterID > ELITE_BASE_ID;
  auto* pages = elite ? hero() : normal();
  const int chapter = elite ? fullChapterID - ELITE_BASE_ID : fullChapterID;
  if (pages && pages->widgets().pageView && chapter >= 1 && chapter <= pages->pageCount())
    pages->widgets().pageView->scrollToPage(static_cast<size_t>(chapter - 1));
}

// ---- unlock pop-ups after a first clear ----

void UIChptSelectController::onBattleSuccess() {
  // The pointer is released as well as taken off the panel, so later page turns find no finger to
  // show again.
  if (finger_) {
    finger_->removeFromParent();
    finger_.reset();
  }
  showUnlockPopups();
}

// An entry counts only if its pop-up is alive and still has a parent; one that was closed or never
// added is left out.
size_t UIChptSelectController::popupsLeft() const {
  return static_cast<size_t>(std::count_if(popups_.begin(), popups_.end(), [](const auto& w) {
    auto p = w.lock();
    return p && p->getParent();
  }));
}

void UIChptSelectController::showUnlockPopups() {
  if (!nowClickID_ || !InsM) return;
  const int id = *nowClickID_;
  const int elites = InsM->getEliteInsNum(), normals = InsM->getNormalInsNum();
  // Stops for a stage behind its mode's progress. With 12 normal stages done, stage 11 ends here
  // and 12 goes on; with 4 elite ones, 10003 ends here and 10004 goes on.
  if ((id < ELITE_BASE_ID && id < normals) || (id >= ELITE_BASE_ID && id < elites + ELITE_BASE_ID)) return;
  // Only the stage the last result named announces: a later sub-stage's
  // row waits for its own win, and a sub-stage win does not repeat its
  // main stage's rows.
  const auto won = InsM->lastWon();
  if (!won || won->first != id) return;
  const int wonSid = won->second;

  std::vector<const props::BuildOpenRow*> rows;
  for (const auto& r : props::buildopenprop().rows()) rows.push_back(&r);
  // Orders by stage, then by EqualLvlIdx: (5,2), (5,1), (3,1) becomes (3,1), (5,1), (5,2). Rows
  // equal in both keep the table's order. Sorting pointers leaves the table itself untouched.
  std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
    return a->IID != b->IID ? a->IID < b->IID : a->EqualLvlIdx < b->EqualLvlIdx;
  });
  std::vector<openFuncPanel::Desc> records;
  for (const auto* r : rows) {
    if (r->BuildID >= kNoPopupFirst && r->BuildID <= kNoPopupLast) continue;
    if (r->IID != id || r->ISID != wonSid) continue;
    if (r->IID > ELITE_BASE_ID) {
      if (r->IID != elites + ELITE_BASE_ID || !InsM->getInsById(r->IID, 0).getFirstChlg()) continue;
    } else {
      if (r->IID != normals || !InsM->getInsById(r->IID, r->ISID).getFirstChlg()) continue;
      // A row opened by a normal stage also refreshes the node of the first elite stage, if that
      // node has been built.
      if (auto it = inst_.find(ELITE_BASE_ID + 1); it != inst_.end() && it->second.count(0))
        it->second[0]->setHeroState();
    }
    records.push_back(openFuncChain::unlockRecord(*r));
  }
  auto* scene = runningScene();
  // Runs for a pop-up when its turn comes: it announces the feature, then adds the pop-up one
  // level below the floating notices. Returning false tells the chain that there was no scene to
  // put it in.
  auto chain = openFuncChain::show(records, NEXT_FUNC_CHOP, [scene](const std::shared_ptr<openFuncPanel>& popup) {
    if (ObjNotificationM)
      ObjNotificationM->postEvent(BUILD_FUNC_OPEN, EventData{{"buildID", popup->desc().BuildID}});
    if (!scene) return false;
    scene->addChild(popup, kFloatingNoticeDepth - 1);
    return true;
  });
  // Replaces the list of the win before. The entries are weak, so this list does not keep a closed
  // pop-up alive.
  popups_.assign(chain.begin(), chain.end());
}

}  // namespace orv::app
