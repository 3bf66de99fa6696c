/*
 * Runs the line-up screen from opening to closing. The constructor publishes def_ through
 * LINEUP_DEF, onEnter may first wait for the union's mercenaries, and onEnterInit then creates the
 * model, the views and the listeners. Afterwards events drive everything: a placement, removal or
 * drop changes the model def_.FMT first or together with the grid, then the count, power and
 * flying icon follow. The OK and back buttons hand the decision to the model's numWaring.
 * Callbacks that may outlive the screen hold the controller weakly, and onExit undoes the
 * registrations.
 */
#include "app/uitab/lineup/ui/lineupController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroLineupMaxNum.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/instance/InsM.h"
#include "app/models/mine/MineM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"
#include "app/uitab/lineup/LineupPayload.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/fmt/lineupWarings.h"
#include "app/uitab/lineup/selectHero/lineupMovIcon.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"
#include "app/uitab/lineup/selectHero/selectHeroView.h"
#include "app/uitab/lineup/ui/heroFmtView.h"
#include "app/uitab/lineup/ui/lineupMessages.h"
#include "app/uitab/lineup/ui/lineupModes.h"
#include "app/uitab/lineup/upHero/lineupHeroPos.h"
#include "app/uitab/lineup/upHero/styleBox.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"

namespace orv::app {

namespace ui = engine::ui;
using TouchEventType = ui::TouchEventType;

namespace {

std::string heroFigureFile(int heroId) { return "res/common/animations/hero/act_" + std::to_string(heroId) + ".xml"; }

}  // namespace

// LINEUP_DEF is given the address of the member def_, so the mode and limit are filled in first
// and the address has to be withdrawn before this object dies. The model, hero list and positions
// in def_ stay empty until onEnterInit.
lineupController::lineupController(int mode, LineupLimit limitData) : lineTyp_(mode) {
  def_.MANUAL_OPERATION = false;
  def_.TYPE = mode;
  def_.limitData = limitData;
  LINEUP_DEF.install(&def_);
  warType_ = HeroLineupMaxNum::getWarTypeID(mode);
  setInsID_();
}

// onExit withdraws def_ as well; this covers a controller destroyed without it.
lineupController::~lineupController() { LINEUP_DEF.uninstall(&def_); }

// Listeners are added and removed under this key, so it has to give the same text both times. The
// fixed name serves when the control is gone.
std::string lineupController::listenerKey() const {
  auto ui = uiCPtr();
  return ui ? ui->getName() : std::string("uiLineup");
}

void lineupController::setInsID_() {
  lineupModes::BackgroundInputs in;
  if (InsM) in.chosenStage = InsM->getInstp();
  // Without a tower model the background is chosen as for floor 1.
  in.towerFloor = ClimbTowerM ? ClimbTowerM->getLstChlgLyr() : 1;
  if (mineM) {
    in.mineType = mineM->getMineType();
    in.robbedMineType = mineM->getRobPlayerType();
  }
  // A mode without a stage leaves insID_ and sid_ as they were; onEnterInit passes them to setBG.
  if (auto stage = lineupModes::backgroundStage(lineTyp_, in)) std::tie(insID_, sid_) = *stage;
}

// Only a mode that allows mercenaries, for a player in a union, waits for the union's list;
// otherwise the screen is built at once.
void lineupController::onEnter() {
  const bool mayHire = FmtM && FmtM->getIsCanUseMercenary(lineTyp_);
  if (!mayHire || !UnionM || UnionM->getPerUnionID() == 0) {
    onEnterInit();
    return;
  }
  // The answer or the timer may come after the controller is gone; the weak pointer then makes
  // build do nothing.
  std::weak_ptr<UIController> self = weak_from_this();
  auto build = [self] {
    if (auto me = std::static_pointer_cast<lineupController>(self.lock())) me->onEnterInit();
  };
  // The answer builds the screen; so does the wait running out, with what
  // the union model knows. Whichever comes second finds it built.
  UnionM->network().onGetMercenaryLstReq(false, [build](const nlohmann::json&) { build(); });
  if (auto* root = uiWidget())
    root->runAction(engine::Sequence::create(engine::DelayTime::create(kUnionWait), engine::CallFunc::create(build)));
}

void lineupController::onEnterInit() {
  if (built_) return;
  auto ui = uiCPtr();
  auto* root = uiWidget();
  if (!ui || !root) return;
  // Set only once the control and root exist, so a call that finds neither does not block a later
  // one.
  built_ = true;
  // These three go into def_ before the views exist, since heroFmtView already asks lineupModel()
  // for the power while it is being built.
  def_.SELHEROLSTCTRL = listViewCtrl::create();
  def_.SELHEROLSTCTRL->init();
  OutSideLineupParams p;
  p.uiC = ui;
  p.fmtTyp = lineTyp_;
  p.limitData = def_.limitData;
  def_.FMT = inSideLineup::create(std::move(p));
  def_.HEROPOS = std::make_shared<lineupHeroPos>();

  addListeners();
  syncLoadResMenuChat(*this, false, std::nullopt, true);

  if (auto* panel = root->seekByNameAs<ui::Widget>("Panel_cen")) {
    selView_ = selectHeroView::create();
    panel->addChild(selView_);
    fmtView_ = heroFmtView::create(ui);
    panel->addChild(fmtView_);
  } else {
    logError("lineupController: the layout has no Panel_cen; the screen shows no line-up");
  }
  if (fmtView_) {
    if (auto* grid = fmtView_->getStyleBox()) {
      grid->addFormArm(warType_);
      // Taken after the view was added to the panel, because a world position depends on the
      // parents. onPlace and onRemove get the ends of their flights from HEROPOS.
      def_.HEROPOS->setLocalPos(grid->convertToWorldSpace({0, 0}));
    }
    if (auto* title = fmtView_->getTitleImage())
      title->loadTexture("res/uitab/uiLineup/texture/fmt" + std::to_string(warType_) + ".png");
  }

  std::weak_ptr<UIController> self = weak_from_this();
  // Gives null once the controller is gone; the button and event handlers below ask it anew on
  // each call.
  auto me = [self] { return std::static_pointer_cast<lineupController>(self.lock()); };
  if (auto layer = ui->getLayer()) {
    auto back = PanelBackButton::create(layer.get(), [me](ui::Widget&, TouchEventType t) {
      if (auto c = me(); c && t == TouchEventType::Ended) c->onBack();
    });
    backBtn_ = back;
    if (GuideM) {
      // Returns true only when the tap was carried out, that is, on release with a live
      // controller.
      auto onGuide = [me](engine::Node&, TouchEventType t, int) {
        auto c = me();
        if (!c || t != TouchEventType::Ended) return false;
        c->onBack();
        return true;
      };
      GuideM->regGuidNodeClickEvent(back, "fmt_backButton_click", onGuide);
      GuideM->regGuidNodeClickEvent(back, "dixiakuangxue_fh", onGuide);
    }
  }
  if (auto* ok = root->seekByNameAs<ui::Button>("Button_ok")) {
    okBtn_ = std::static_pointer_cast<ui::Button>(ok->ptr());
    if (auto* img = ok->seekByName("Image_save")) saveImage_ = img->ptr();
    if (auto* img = ok->seekByName("Image_fight")) fightImage_ = img->ptr();
    ok->addTouchEventListener([me](ui::Widget& w, TouchEventType t) {
      auto c = me();
      if (!c) return;
      switch (t) {
        // Pressing shrinks the button to 0.9 and cancelling restores it. On release onOk brings it
        // back to full size, since it may first have to refuse.
        case TouchEventType::Began: w.runAction(engine::ScaleTo::create(0.1, 0.9f)); break;
        case TouchEventType::Canceled: w.runAction(engine::ScaleTo::create(0.1, 1.0f)); break;
        case TouchEventType::Ended: c->onOk(); break;
        default: break;
      }
    });
    if (GuideM)
      GuideM->regGuidNodeClickEvent(ok->ptr(), "lineupFightBtn", [me](engine::Node&, TouchEventType t, int) {
        auto c = me();
        if (!c || t != TouchEventType::Ended) return false;
        c->onOk();
        return true;
      });
  } else {
    logError("lineupController: the layout has no Button_ok");
  }
  // Needs both the model and the view; replaces the placeholder count and sets the arm's
  // visibility for the line-up as loaded.
  checkLineUpFull();

  if (ObjNotificationM) {
    ObjNotificationM->addEventListener(
        LINEUP_WARING_STR,
        [me](EventData* d) {
          if (auto c = me(); c && d) c->showInfo_(*d);
        },
        listenerKey(), root);
    ObjNotificationM->addEventListener(
        LINE_UP_HERO_SUS_SOUND,
        [me](EventData* d) {
          auto c = me();
          // The key and its type are tested before reading, because get on a wrong type would
          // throw inside the event dispatch.
          if (!c || !d || !d->is_object() || !d->contains("heroID") || !(*d)["heroID"].is_number_integer()) return;
          const std::string id = std::to_string((*d)["heroID"].get<int64_t>());
          // Hero 12 plays 12/12_win.mp3 below kVoiceDir.
          if (Audio) Audio->playSound(std::string(kVoiceDir) + id + "/" + id + "_win.mp3", c->uiCPtr().get(), false);
        },
        listenerKey(), root);
  }
  if (fmtView_) fmtView_->setBG(insID_, sid_);
  // Comes after the button lookup, as it switches the save and fight pictures found there.
  setLineupOkBtnType(lineupModes::lookOf(lineTyp_).okKind);
}

void lineupController::addListeners() {
  if (!ObjNotificationM) return;
  std::weak_ptr<UIController> self = weak_from_this();
  // Turns a member function into a listener. The locked pointer keeps the controller alive while
  // the function runs, even if the event closes the screen.
  auto on = [self](void (lineupController::*fn)(const nlohmann::json&)) {
    return [self, fn](EventData* d) {
      auto c = std::static_pointer_cast<lineupController>(self.lock());
      if (c && d) ((*c).*fn)(*d);
    };
  };
  engine::Node* root = uiWidget();
  ObjNotificationM->addEventListener(LINEUP_SELECT_HERO, on(&lineupController::onPlace), listenerKey(), root);
  ObjNotificationM->addEventListener(LINEUP_SELECT_HERO_RMV, on(&lineupController::onRemove), listenerKey(), root);
  ObjNotificationM->addEventListener(LINE_UP_MOVE_ICON_END, on(&lineupController::onDrop), listenerKey(), root);
  ObjNotificationM->addEventListener(LINEUP_SHOW_MES, on(&lineupController::showInfo_), listenerKey(), root);
}

void lineupController::setLineupOkBtnType(int kind) {
  // The kind is kept here for onOk and also given to the model. Every kind other than
  // OK_BTN_TYP_FIGHT shows the save picture.
  BtnTyp_ = kind;
  if (def_.FMT) def_.FMT->setLineupOkBtnType(kind);
  if (auto img = saveImage_.lock()) img->setVisible(kind != OK_BTN_TYP_FIGHT);
  if (auto img = fightImage_.lock()) img->setVisible(kind == OK_BTN_TYP_FIGHT);
}

void lineupController::checkLineUpFull() {
  if (!def_.FMT) return;
  const bool full = def_.FMT->isFull();
  const auto [count, maximum] = def_.FMT->getHeroNum();
  if (fmtView_) {
    if (auto* label = fmtView_->getFmtRateLab())
      label->setString(std::to_string(count) + "/" + std::to_string(maximum));
    if (auto* grid = fmtView_->getStyleBox()) grid->setFormArmVisible(!full);
  }
  // onDrop sets this flag when the player rearranges heroes; an empty line-up has no arrangement
  // left to keep.
  if (count == 0) def_.MANUAL_OPERATION = false;
}

void lineupController::showInfo_(const nlohmann::json& payload) {
  // Without a player the text is made for level 1. A payload that yields no text shows nothing.
  const int level = Player ? Player->getLvl() : 1;
  if (auto text = lineupMessages::textOf(payload, lineTyp_, level)) showInfoStr_(*text);
}

void lineupController::showInfoStr_(const std::string& text) { showToast(text, uiCPtr().get()); }

void lineupController::onOk() {
  auto ok = okBtn_.lock();
  // Tested before the animation starts. This way out skips the scaling step, so it resets the
  // pressed button itself.
  if (lineTyp_ == FMT_ROB_MINE_INS && !robWindowOpen()) {
    showToast(getLangTxt("当前掠夺时间已经结束，无法再发起战斗"), nullptr);
    if (ok) ok->setScale(1.0f);
    return;
  }
  std::weak_ptr<UIController> self = weak_from_this();
  auto go = [self] {
    auto c = std::static_pointer_cast<lineupController>(self.lock());
    if (!c || !c->def_.FMT) return;
    // Only a fight in this mode asks about the shop; saving the line-up goes ahead without the
    // check.
    if (c->BtnTyp_ == OK_BTN_TYP_FIGHT && c->lineTyp_ == LINEUP_TYPE_SHOPA && !c->shopStillOpen()) return;
    // The button type is set before numWaring so that the model knows which button was pressed;
    // onBack keeps the same order.
    c->def_.FMT->setBtnTyp(BTN_TYP_NEXT);
    c->def_.FMT->numWaring();
    if (auto img = c->saveImage_.lock(); img && img->isVisible() && Audio)
      Audio->playEffByKey("bubble", c->uiCPtr().get());
  };
  // Runs go as the second step of the sequence, after the button is back at full size. Without a
  // button there is nothing to animate, so it runs directly.
  if (ok) ok->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05, 1.0f), engine::CallFunc::create(go)));
  else go();
}

// Counts as closed when either model is missing. The end is start plus keep time, converted as a
// whole: start 1000 and keep time 600 give 1600, and the window is shut as soon as the current
// time reaches the converted end.
bool lineupController::robWindowOpen() {
  if (!mineM || !TimeEventM) return false;
  const int64_t end = mineM->getStartBtT() + static_cast<int64_t>(props::minebaseprop().getProp().RobKeepTime);
  return TimeEventM->getServTZTimes(end) - TimeEventM->getTimes() > 0;
}

bool lineupController::shopStillOpen() {
  // The request is sent without waiting for its answer; the tests below use what priShopM holds
  // now.
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GET_CHLG_PNUM_REQ, MsgData{{"Ext", 0}}, true);
  if (!priShopM) return true;
  const gdPlayer* guard = priShopM->getPlayer();
  int kind = 0;
  // A missing guard counts as id 0. A changed player takes precedence over a stay that has run
  // out, so kind 4 is reached only when the ids agree.
  if (priShopM->getCurPlayerID() != (guard ? guard->getPlayerID() : 0)) kind = 3;
  else if (priShopM->getLastStayTimes() == 0) kind = 4;
  if (!kind) return true;
  auto ui = uiCPtr();
  if (auto layer = ui ? ui->getLayer() : nullptr)
    layer->addChild(showWatchChange::create(nullptr, nullptr, ui, kind, ""), 999);
  return false;
}

void lineupController::onBack() {
  if (!def_.FMT) return;
  const auto [all, hired] = def_.FMT->getUpAllAndMcryNum();
  // Refuses a line-up of hired heroes alone: 2 hired of 2 is refused, 1 of 3 passes, and an empty
  // one passes too. The climb tower is exempt.
  if (all > 0 && all == hired && lineTyp_ != LINEUP_TYPE_CLIMBTOWER) {
    lineupWaring::post(getLangTxt("只有佣兵上阵时无法保存阵形"));
  } else {
    btnTyp_ = BTN_TYP_BACK;
    def_.FMT->setBtnTyp(BTN_TYP_BACK);
    def_.FMT->numWaring();
  }
  if (lineTyp_ == FMT_ROB_MINE_INS && ObjNotificationM)
    ObjNotificationM->postEvent(MINE_RESUME_COMPARE, EventData(nlohmann::json::object()));
}

// Places a hero in three stages: check the payload, load the figure's armature in the background,
// then change the model and start the flight.
void lineupController::onPlace(const nlohmann::json& payload) {
  const std::optional<FmtSlot> value = lineupPayload::slotOf(payload);
  const std::optional<engine::Vec2> start = lineupPayload::pointOf(payload, "startPos");
  if (!value || !start) {
    logError("lineupController: a placement without a hero or a start point is ignored");
    // No flight follows a rejected event, so the moving state is cleared here.
    setLineupIconMoving(false);
    return;
  }
  const int heroId = value->record()->HeroID;
  std::weak_ptr<UIController> self = weak_from_this();
  // The hero and start point are copied, since the payload is only a reference and the load
  // finishes later.
  auto placed = [self, v = *value, from = *start](bool) {
    // onExit uninstalls def_, so comparing it with LINEUP_DEF also catches a screen that has
    // closed while its controller object still exists.
    auto c = std::static_pointer_cast<lineupController>(self.lock());
    // A screen closed meanwhile places nothing.
    if (!c || !c->def_.FMT || LINEUP_DEF.tryGet() != &c->def_) return;
    const int slot = c->def_.FMT->addHero(v);
    // Slots count from 1, so 0 means the model did not take the hero.
    if (!slot) {
      setLineupIconMoving(false);
      return;
    }
    const engine::Vec2 to = c->def_.HEROPOS ? c->def_.HEROPOS->getWorldPos(slot) : from;
    // The model already holds the hero, so count and power change now, while the figure appears
    // only when the icon lands.
    c->checkLineUpFull();
    c->iconOpera_(v, from, to, false, slot);
    if (c->fmtView_) c->fmtView_->setPower();
  };
  engine::ArmatureDataManager::getInstance().addArmatureFileInfoAsync(
      heroFigureFile(heroId), engine::LoadOwner{alive_.watch()}, std::move(placed));
}

void lineupController::onRemove(const nlohmann::json& payload) {
  const std::optional<FmtSlot> value = lineupPayload::slotOf(payload);
  const std::optional<engine::Vec2> end = lineupPayload::pointOf(payload, "endPos");
  if (!value || !end || !def_.FMT) {
    logError("lineupController: a removal without a hero or an end point is ignored");
    setLineupIconMoving(false);
    return;
  }
  // The model reports which slot the hero left; that slot is where the flight back begins.
  const int slot = def_.FMT->rmvHero(*value);
  if (!slot) {
    setLineupIconMoving(false);
    return;
  }
  const engine::Vec2 from = def_.HEROPOS ? def_.HEROPOS->getWorldPos(slot) : *end;
  checkLineUpFull();
  iconOpera_(*value, from, *end, true, slot);
  if (fmtView_) fmtView_->setPower();
}

void lineupController::onDrop(const nlohmann::json& payload) {
  // The key is checked before it is read, because operator[] on a const JSON object requires it to
  // exist.
  if (!def_.FMT || !def_.HEROPOS || !payload.is_object() || !payload.contains("idx") ||
      !payload["idx"].is_number_integer())
    return;
  const std::optional<engine::Vec2> point = lineupPayload::pointOf(payload, "point");
  const int from = payload["idx"].get<int>();
  if (!point || from < 1 || from > kLineUpSlots) return;
  const std::optional<int> to = lineupHeroPos::getIdxByTouchPoint(*point);
  // A drop on no slot or on the hero's own slot changes nothing and does not count as a manual
  // arrangement.
  if (!to || *to == from) return;
  // Grid and model get the same pair of slots, so figures and line-up stay in step: a drop from 2
  // onto 5 exchanges 2 and 5 in both.
  if (fmtView_)
    if (auto* grid = fmtView_->getStyleBox()) grid->moveIconEndEvent(from, *to);
  def_.FMT->exchangeHero(from, *to);
  def_.MANUAL_OPERATION = true;
}

// Shows a change the model has already made. On removal the figure vanishes first and the icon
// flies back; on placement the icon flies first and its landing callback adds the figure.
void lineupController::iconOpera_(const FmtSlot& value, engine::Vec2 from, engine::Vec2 to, bool removing, int slot) {
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  const std::optional<LineupIconData> look =
      value.record() ? LineupIconData::ofSlot(*value.record(), lineTyp_) : std::nullopt;
  auto icon = layer && look ? lineupMovIcon::create(*look) : nullptr;
  if (!icon) {
    // Nowhere to fly: the figure changes at once.
    if (fmtView_) removing ? fmtView_->rmvHero(slot) : fmtView_->addHero(slot, value);
    setLineupIconMoving(false);
    return;
  }
  layer->addChild(icon, 1000);
  std::weak_ptr<UIController> self = weak_from_this();
  if (removing) {
    if (fmtView_) fmtView_->rmvHero(slot);
    if (Audio) Audio->playEffByKey("lineup_hDown", ui.get());
    icon->movBackAction({from, to, nullptr});
    return;
  }
  if (Audio) Audio->playEffByKey("lineup_hUp", ui.get());
  // The landing callback may run after the screen has closed, so it holds the controller weakly
  // and copies the slot and hero.
  icon->movToAction({from, to, [self, slot, value] {
                       auto c = std::static_pointer_cast<lineupController>(self.lock());
                       if (c && c->fmtView_) c->fmtView_->addHero(slot, value);
                     }});
}

void lineupController::onExit() {
  if (ObjNotificationM) {
    // Posted before the listeners are removed and while def_ is still installed, so receivers can
    // still reach the line-up.
    ObjNotificationM->postEvent(LINE_UP_CLOSE_PANEL);
    // Names the four events from addListeners and the two from onEnterInit; a listener added there
    // under this key belongs in this list too.
    for (auto e : {LINEUP_SELECT_HERO, LINEUP_SELECT_HERO_RMV, LINE_UP_MOVE_ICON_END, LINEUP_SHOW_MES,
                   LINEUP_WARING_STR, LINE_UP_HERO_SUS_SOUND})
      ObjNotificationM->removeEventListener(e, listenerKey());
  }
  if (selView_) selView_->onExit();
  if (def_.SELHEROLSTCTRL) def_.SELHEROLSTCTRL->clear();
  // From here on a placement whose figure is still loading finds another LINEUP_DEF and is
  // dropped.
  LINEUP_DEF.uninstall(&def_);
  // Sent last, after this line-up has been withdrawn, and only for the mode LINEUP_TYPE_WAR.
  if (lineTyp_ == LINEUP_TYPE_WAR && ObjNotificationM) ObjNotificationM->postEvent(ARENA_FMT_CHANGE);
}

}  // namespace orv::app
