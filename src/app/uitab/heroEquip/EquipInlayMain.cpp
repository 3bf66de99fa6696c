/*
 * Drives the page where gems are fitted into, swapped in, taken out of and composed for one worn
 * item. setData draws the hole view; picking a hole opens a gem card and gem list over it, and the
 * picked gem together with the hole's state decides which action the card's button runs. Actions
 * are asynchronous: a one-shot handler is armed on the event bus, the request goes out through
 * gemVO_ or the bag, and the handler refreshes gemVO_ before it redraws anything. gemPos_ (the
 * hole, from 1), gemPosID_ (its gem, 0 for none) and selectGem_ carry the choice between these
 * steps. Callbacks hold the page weakly, so a reply that comes after the page is gone does
 * nothing.
 */
#include "app/uitab/heroEquip/EquipInlayMain.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/guide/GuidCondIDM.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/heroEquip/GemCompPanelNew.h"
#include "app/uitab/heroEquip/GemFit.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {
// The compose panel is placed at the same position as the gem card, so it needs the higher z to be
// drawn over it.
constexpr int kEimGemCardZ = 3, kEimListZ = 3, kEimCompZ = 4;
constexpr size_t kEimMaxFitted = 4;  // one entry per hole at most
constexpr const char* kEimGuideInlay = "Gem_Inlay";
}  // namespace

// The base is initialised before inlayOwner_, so owner is still intact when it is locked here and
// is moved from only afterwards. An expired owner gives the base an empty weak pointer.
EquipInlayMain::EquipInlayMain(ui::Widget* uiWidget, std::weak_ptr<EquipInlayOwner> owner, ui::Widget* targetPanel)
    : EquipCultivateBase(uiWidget, std::weak_ptr<EquipCultivateOwner>(owner.lock()), targetPanel),
      inlayOwner_(std::move(owner)) {
  panelType_ = "inlay";
}

// Builds the frame and registers the bag listener after construction, because ptr() needs the page
// to be owned by a shared pointer already. listeningBag_ records whether the registration was
// accepted; dropListeners relies on it.
std::shared_ptr<EquipInlayMain> EquipInlayMain::create(ui::Widget* uiWidget, std::weak_ptr<EquipInlayOwner> owner,
                                                       ui::Widget* targetPanel) {
  auto page = make<EquipInlayMain>(uiWidget, std::move(owner), targetPanel);
  page->buildFrame();
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(page->ptr());
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    page->listeningBag_ = bus->addEventListener(
                                 BAG_COM_GOODS,
                                 [self] {
                                   if (auto me = self.lock()) me->onBagComposed();
                                 },
                                 ListenerKey::object(page.get()))
                              .has_value();
    if (!page->listeningBag_) logError("EquipInlayMain: its bag key is taken; bag composes will not redraw the page");
  }
  return page;
}

// Makes the key unique to this page object, so two pages waiting for the same event do not replace
// or remove each other's handlers.
std::string EquipInlayMain::dressKey() const { return std::string(kDressKey) + ":" + ListenerKey::object(this).text(); }

// Puts one handler per event and page on the bus, dropping this page's earlier one first.
// Swapping, taking out and composing all wait for EQUIP_OFFLOAD_SUCCESS, so whichever armed last
// is the one that gets the reply. Handlers disarm themselves when they run, which makes each arm
// good for a single reply.
void EquipInlayMain::arm(std::string_view event, std::function<void(EventData*)> fn) {
  ObjNotification* bus = ObjNotificationM.tryGet();
  if (!bus) return;
  bus->removeEventListener(event, ListenerKey(dressKey()));
  bus->addEventListener(
      event,
      [fn = std::move(fn)](EventData* payload) {
        fn(payload);
        return true;
      },
      ListenerKey(dressKey()));
}

void EquipInlayMain::disarm(std::string_view event) {
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->removeEventListener(event, ListenerKey(dressKey()));
}

// ---- the hole view ------------------------------------------------------------

void EquipInlayMain::setData(const HeroEquip& wornItem) {
  // Without an owner the position comes from the item, and the sub kind is derived from it by
  // pairing positions: 1 and 2 give 1, 3 and 4 give 2, 5 gives 3.
  auto o = inlayOwner();
  selector_ = o ? o->getSelector() : nullptr;
  posID_ = o ? o->getPosID() : wornItem.getDressPos();
  subKind_ = o ? o->getSubKind() : (posID_ + 1) / 2;
  equip_ = WornItemRef::of(&wornItem);
  EpCareerID_ = heroEquipProp::getEquipEpCareerID(wornItem.getId());

  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  EquipInfoPanel* c = card();
  c->setButtonInfo({EquipCardButton(getLangTxt("返 回"),
                                    [self] {
                                      if (auto me = self.lock()) me->goBack();
                                    })},
                   getLangTxt("只有装备后才能强化镶嵌"));
  c->setSubKindType(o ? o->getEquipSubKindName() : std::string());
  c->strenAttrInfo(wornItem, "inlay");

  // Each call makes a new gemVO_ and a new hole panel on it. The old panel is told to exit before
  // it is detached, as onExit does too.
  gemVO_ = std::make_shared<GemSelectorVO>();
  gemVO_->reset(posID_, wornItem, subKind_);
  if (holePanel_) {
    holePanel_->exit();
    holePanel_->removeFromParent();
  }
  holePanel_ = GemInlaySelectPanel::create(std::weak_ptr<GemHoleHost>(std::static_pointer_cast<EquipInlayMain>(ptr())),
                                           gemVO_, wornItem.getName(), [self](GemLinkButton& hole) {
                                             if (auto me = self.lock()) me->onHolePicked(hole);
                                           });
  holePanel_->setPosition(0, 0);
  cultivatePanel()->addChild(holePanel_, 1);
  gemVO_->refreshData();
}

std::vector<int> EquipInlayMain::holes() const {
  std::vector<int> out;
  if (!gemVO_) return out;
  for (const GemHoleState& s : gemVO_->getStateLst()) out.push_back(s.ID);
  return out;
}

std::string EquipInlayMain::typeCaption() const {
  auto o = inlayOwner();
  return o ? o->getEquipSubKindName() : std::string();
}

std::string EquipInlayMain::getEquipSubKindName() const { return typeCaption(); }

// Turns the internal 0 for an empty hole into an absent value, so callers never see 0 as a gem id.
std::optional<int64_t> EquipInlayMain::gemPosID() const {
  return gemPosID_ != 0 ? std::optional<int64_t>(gemPosID_) : std::nullopt;
}

void EquipInlayMain::runGoBackEvent() {
  if (!goBackEvent_) return;
  // Keeps the page alive until the callback returns. Calling a copy of the function also lets the
  // callback replace goBackEvent_ without destroying the function that is running.
  auto keep = ptr();
  auto fn = goBackEvent_;  // it may drop the page
  fn();
}

// Reads the state of the picked hole; gemPos_ counts from 1, so hole 1 is states[0]. With no data,
// or a position outside the list, the result is empty and equals neither hole state, which leaves
// setInfo_inlay with no action to offer.
std::optional<int> EquipInlayMain::holeState() const {
  if (!gemVO_) return std::nullopt;
  const auto& states = gemVO_->getStateLst();
  if (gemPos_ < 1 || gemPos_ > static_cast<int>(states.size())) return std::nullopt;
  return states[static_cast<size_t>(gemPos_ - 1)].state;
}

// Builds a list-style record for the gem in the hole, so that setInfo_inlay can treat it like one
// picked from the list. The fitted object is preferred and a fresh one is made from the id only
// when the item does not have it. Kind is the item's own sub kind, not one looked up from the gem,
// and Num is the bag's count, 0 without a bag.
GemRowRecord EquipInlayMain::holeGemRecord(int64_t gemId) const {
  GemRowRecord r;
  r.ID = gemId;
  r.Kind = subKind_;
  std::shared_ptr<const Gemstone> obj;
  if (const HeroEquip* worn = item()) {
    const auto& fitted = worn->getInlayGemObj();
    if (auto it = fitted.find(static_cast<int>(gemId)); it != fitted.end()) obj = it->second;
  }
  if (!obj) obj = std::make_shared<Gemstone>(gemId);
  r.gemObj = obj;
  r.EpCareerID = obj->getEpCareerID();
  r.AddAttrID = obj->getAddAttrID();
  r.AddAttrVal = obj->getAddAttrVal();
  r.Num = BagM ? BagM->getNumById(static_cast<int>(gemId)) : 0;
  return r;
}

// ---- the gem view ---------------------------------------------------------------

void EquipInlayMain::onHolePicked(GemLinkButton& hole) {
  if (!gemVO_ || !holePanel_) return;
  gemPos_ = hole.id();
  gemVO_->setSelectedPos(gemPos_);
  holePanel_->setEnabled(false);
  playSound("panel_2_open");

  card()->setEnabled(false);
  if (!gemInfoPanel_) {
    gemInfoPanel_ = EquipInfoPanel::create(2, getLangTxt("镶嵌"));
    gemInfoPanel_->setPosition(card()->getPosition());
    mainPanel()->addChild(gemInfoPanel_, kEimGemCardZ);
  }
  gemInfoPanel_->setButtonInfo({EquipCardButton(getLangTxt("卸下"), nullptr)}, getLangTxt("只有装备后才能强化镶嵌"));
  gemInfoPanel_->showGemSameLab(false);
  gemInfoPanel_->setEnabled(true);

  if (gemListPanel_) gemListPanel_->removeFromParent();
  gemListPanel_ = GemListPanel::create(gemVO_);
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  gemListPanel_->setChangeMenuCallBack([self](int) {
    if (auto me = self.lock()) me->playSound("panel_2_open");
  });
  gemListPanel_->setCallBack([self](const GemRowRecord& gem) {
    if (auto me = self.lock()) me->onGemPicked(gem);
  });

  // gemPosID_ must be set before the calls below: gemCompListChange uses it to find the upgrade
  // entry, and setInfo_inlay uses it to tell taking out from replacing.
  const auto& states = gemVO_->getStateLst();
  gemPosID_ =
      gemPos_ >= 1 && gemPos_ <= static_cast<int>(states.size()) ? states[static_cast<size_t>(gemPos_ - 1)].ID : 0;
  gemListPanel_->showCanUse(gemVO_->getSubKindAllGemLst());
  gemListPanel_->showAll(gemVO_->getAllGemLst());
  gemCompListChange();

  // Chooses what is shown first. A filled hole shows its own gem on the full page; an empty one
  // touches the first usable gem, or failing that the first of all gems. With both lists empty,
  // the usable page opens with nothing selected.
  if (gemPosID_ != 0) {
    setInfo_inlay(holeGemRecord(gemPosID_));
    gemInfoPanel_->showGemSameLab(true);
    gemListPanel_->setState(GemListPanel::kAll);
  } else if (!gemListPanel_->canUseLst().empty()) {
    gemListPanel_->setState(GemListPanel::kCanUse);
    gemListPanel_->canUseLst().front()->touch(std::nullopt);
  } else if (!gemListPanel_->allLst().empty()) {
    gemListPanel_->setState(GemListPanel::kAll);
    gemListPanel_->allLst().front()->touch(std::nullopt);
  } else {
    gemListPanel_->setState(GemListPanel::kCanUse);
  }
  gemListPanel_->setPosition(0, 0);
  cultivatePanel()->addChild(gemListPanel_, kEimListZ);
}

// A pick on the compose page opens the bag compose panel for that gem; a pick on another page
// fills the gem card and sets its action. The same-gem label appears only if the pick is the gem
// already in the hole.
void EquipInlayMain::onGemPicked(const GemRowRecord& gem) {
  if (!gemListPanel_) return;
  if (gemListPanel_->getSelectedPageID() == GemListPanel::kComp) {
    gemCompControl(gem.ID, 2);
    return;
  }
  setInfo_inlay(gem);
  if (!gemInfoPanel_) return;
  gemInfoPanel_->showGemSameLab(gemPosID_ != 0 && gem.ID == gemPosID_);
  gemInfoPanel_->setEnabled(true);
}

// Decides the action from the hole and the gem, then rebuilds the card around it. With gem 101 in
// the hole, picking 101 gives kTakeOff and picking 205 gives kReplace, while a fittable empty hole
// gives kFit. Any other state leaves gemState_ at 0 and the button dark. actionAllowed_ is kept
// separately from the button's look, because doAction can be reached without the button.
void EquipInlayMain::setInfo_inlay(const GemRowRecord& gem) {
  if (!gemInfoPanel_) return;
  removeCompPanel();
  const std::optional<int> state = holeState();
  std::string action;
  gemState_ = 0;
  if (state == kGemHoleFittable) {
    gemState_ = kFit;
    action = getLangTxt("镶嵌");
  } else if (state == kGemHoleFilled) {
    const bool own = gemPosID_ != 0 && gem.ID == gemPosID_;
    gemState_ = own ? kTakeOff : kReplace;
    action = getLangTxt(own ? "卸下" : "替换");
  }

  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  auto runAction = [self] {
    if (auto me = self.lock()) me->doAction();
  };
  const std::string warning = getLangTxt("只有装备后才能强化镶嵌");
  gemInfoPanel_->setButtonInfo({EquipCardButton(getLangTxt("返回"),
                                                [self] {
                                                  if (auto me = self.lock()) me->runGoBackEvent();
                                                }),
                                EquipCardButton(action, runAction), EquipCardButton(getLangTxt("返回2"), nullptr)},
                               warning);
  // Entry 1 is the action, after the back button. setButtonBright acts on the button given to
  // setBtn, so this must follow setButtonInfo, which makes the buttons, and come before the
  // brightness calls below.
  if (gemInfoPanel_->btnLst().size() >= 2) {
    std::shared_ptr<NineEnabledButton> actionBtn = gemInfoPanel_->btnLst()[1];
    gemInfoPanel_->setBtn(actionBtn);
    if (GuideM)
      GuideM->regGuidNodeClickEvent(actionBtn, kEimGuideInlay, [runAction](Node&, ui::TouchEventType t, int) {
        if (t != ui::TouchEventType::Ended) return false;
        runAction();
        return true;
      });
  }
  if (GuidCondIDM) GuidCondIDM->setCanInlayObj(std::nullopt);

  selectGem_ = gem.gemObj ? gem.gemObj : std::make_shared<Gemstone>(gem.ID);
  gemInfoPanel_->setData(gem.ID);
  gemInfoPanel_->setSubKindType(getLangTxt("宝石"));
  gemInfoPanel_->setInlayType(heroEquipProp::equipType(gem.Kind).value_or(std::string()));

  // Refused until a branch below grants it, so the misfit branch needs no line of its own to block
  // the action.
  actionAllowed_ = false;
  if (gemFit::fits(gem.Kind, gem.EpCareerID, subKind_, EpCareerID_)) {
    actionAllowed_ = gemState_ != 0;
    gemInfoPanel_->setButtonBright(gemState_ != 0);
    // Only putting a gem in is tested for an attribute the item already has in another hole;
    // taking one out skips the test. The refusal greys the button and clears actionAllowed_
    // together, so the two agree.
    const HeroEquip* worn = item();
    if ((gemState_ == kFit || gemState_ == kReplace) && worn &&
        gemFit::sameAttrElsewhere(worn->getInlayGemLst(), gemPos_, gem.AddAttrID)) {
      gemInfoPanel_->setWarn(getLangTxt("你已经镶嵌了同类宝石"), false);
      gemInfoPanel_->setButtonBright(false);
      actionAllowed_ = false;
    } else {
      gemInfoPanel_->setWarn(warning, false);
    }
    gemInfoPanel_->setBtnEffect(gem.isMarker);
  } else if (gemState_ == kTakeOff) {
    actionAllowed_ = true;  // a misfit in the hole may always come out
  } else {
    gemInfoPanel_->setWarn(gemFit::misfitWarning(subKind_, EpCareerID_), true);
    gemInfoPanel_->setButtonBright(false);
    gemInfoPanel_->setBtnEffect(false);
  }
}

void EquipInlayMain::doAction() {
  // A greyed action stays refused when reached past its button (the tutorial's handler).
  if (!actionAllowed_) return;
  switch (gemState_) {
    case kFit: do_Inlay(); break;
    case kReplace: do_repInlay(); break;
    case kTakeOff: do_unInlay(); break;
    default: break;
  }
}

// ---- fitting and taking out ---------------------------------------------------

bool EquipInlayMain::canFit(const Gemstone& gem) {
  const int64_t coin = Player ? Player->getCoin() : 0;
  if (coin < gem.getInlayCion()) {
    std::weak_ptr<UIControl> uiC = ownerUiC();
    auto ui = uiC.lock();
    if (auto layer = ui ? ui->getLayer() : nullptr)
      if (auto dlg = costNotEnough::create(costNotEnough::kCoins, uiC)) layer->addChild(dlg, costNotEnough::kZ);
    return false;
  }
  return true;
}

// Gives the attribute name, a plus sign and the value for the success effect, or an empty string
// when the gem table has no such id.
std::string EquipInlayMain::gainText(int gemId) const {
  const props::GemRow* row = props::gemprop().getProp(gemId);
  if (!row) return std::string();
  return equipAttrName(row->AddAttrID) + "+" + equipValueText(row->AddAttrVal);
}

// Fits selectGem_ into hole gemPos_, provided there are coins and a free hole. It is also the
// second half of a swap and of an upgrade in the hole, and those calls come from reply handlers
// and do not pass through doAction's check.
void EquipInlayMain::do_Inlay() {
  if (!selectGem_ || !gemVO_) return;
  if (!canFit(*selectGem_)) return;
  if (gemVO_->getInlayGemNum() >= gemVO_->getInlayHole()) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt("镶嵌孔已满"));
    toast->fadeInOut(screenRefOf(ownerUiC().lock().get()));
    return;
  }
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  // The gem id and hole are copied into the handler because the selection can change before the
  // reply, and the effect has to play on the hole that was actually filled.
  const int gemId = static_cast<int>(selectGem_->getId());
  const int hole = gemPos_;
  arm(EQUIP_INLAY_SUCCESS, [self, gemId, hole](EventData*) {
    auto me = self.lock();
    if (!me) return;
    me->disarm(EQUIP_INLAY_SUCCESS);
    me->playSound("attr_gem_inlay");
    me->gemVO_->refreshData();
    me->updateSelector();
    me->removeGemView();
    if (me->holePanel_) {
      if (GemLinkButton* b = me->holePanel_->hole(hole)) b->playSuccessEffect();
      me->holePanel_->playSuccessEffect(me->gainText(gemId));
      me->holePanel_->setUpArrowVisible(std::nullopt);
    }
    me->reShowInlayPanel();
  });
  gemVO_->inlay(*selectGem_, posID_, gemPos_, ownerUiC().lock().get());
}

// Swaps in two requests: the old gem is taken out first, and its success reply starts the fitting.
void EquipInlayMain::do_repInlay() {
  if (!selectGem_ || !gemVO_) return;
  // The fit that follows is checked now: a refusal then would leave the hole
  // empty with nothing waiting.
  if (!canFit(*selectGem_)) return;
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  arm(EQUIP_OFFLOAD_SUCCESS, [self](EventData*) {
    auto me = self.lock();
    if (!me) return;
    me->disarm(EQUIP_OFFLOAD_SUCCESS);
    // Must come before do_Inlay, which compares fitted gems with holes. On an item with 4 of 4
    // filled, the count has to drop to 3 first, or the fit is turned away as full.
    me->gemVO_->refreshData();
    me->do_Inlay();
  });
  gemVO_->offload(gemPos_, ownerUiC().lock().get());
}

// Takes the gem out without a coin check. Its reply returns to the hole view, unlike the swap's,
// which goes on to fit another gem.
void EquipInlayMain::do_unInlay() {
  if (!gemVO_) return;
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  arm(EQUIP_OFFLOAD_SUCCESS, [self](EventData*) {
    auto me = self.lock();
    if (!me) return;
    me->disarm(EQUIP_OFFLOAD_SUCCESS);
    me->playSound("attr_gem_offload");
    me->gemVO_->refreshData();
    me->updateSelector();
    me->removeGemView();
    me->reShowInlayPanel();
  });
  gemVO_->offload(gemPos_, ownerUiC().lock().get());
}

// Arms the handler for the one-key reply and sends nothing itself. The reply's gemLst supplies
// HoleIdx and GemID pairs for the effects; the view is refreshed even when the list is absent.
void EquipInlayMain::doOneKeyInlay() {
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  arm(EQUIP_ONE_KEY_INLAY, [self](EventData* payload) {
    auto me = self.lock();
    if (!me) return;
    me->disarm(EQUIP_ONE_KEY_INLAY);
    me->playSound("attr_gem_inlay");
    me->gemVO_->refreshData();
    me->updateSelector();
    me->removeGemView();
    std::vector<InlayPair> fitted;
    const nlohmann::json* list =
        payload && payload->is_object() && payload->contains("gemLst") ? &(*payload)["gemLst"] : nullptr;
    if (list && list->is_array()) {
      for (const nlohmann::json& e : *list) {
        // The limit is tested before an entry is examined, so a fifth entry after four accepted
        // ones ends the loop with a log line. Entries lacking either integer are skipped and do
        // not count towards the four.
        if (fitted.size() >= kEimMaxFitted) {
          logError("EquipInlayMain: one-key fitting lists more gems than holes; the rest is not shown");
          break;
        }
        if (!e.is_object() || !e.contains("HoleIdx") || !e.contains("GemID") || !e["HoleIdx"].is_number_integer() ||
            !e["GemID"].is_number_integer())
          continue;
        fitted.push_back({e["HoleIdx"].get<int>(), e["GemID"].get<int>()});
      }
    }
    if (me->holePanel_) {
      std::vector<std::string> texts;
      for (const InlayPair& p : fitted) texts.push_back(me->gainText(p.GemID));
      me->holePanel_->playSuccessTexts(texts);
      me->holePanel_->playBtnEffect(fitted);
      me->holePanel_->setUpArrowVisible(false);
    }
    me->reShowInlayPanel();
  });
}

// Like the one-key fitting, this only waits for the reply; the redraw is the same as after taking
// out a single gem.
void EquipInlayMain::doOneKeyOffload() {
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  arm(EQUIP_ONE_KEY_LOAD, [self](EventData*) {
    auto me = self.lock();
    if (!me) return;
    me->disarm(EQUIP_ONE_KEY_LOAD);
    me->playSound("attr_gem_offload");
    me->gemVO_->refreshData();
    me->updateSelector();
    me->removeGemView();
    me->reShowInlayPanel();
  });
}

// Copies the worn item's current gems and power to the selector. Reply handlers call it after
// refreshData, and it does nothing without a selector or a worn item.
void EquipInlayMain::updateSelector() {
  const HeroEquip* worn = item();
  if (!selector_ || !worn) return;
  selector_->setGem(worn->getInlayGemSkinLst());
  selector_->setPower(worn->getPower());
}

// Closes everything opened over the hole view. Resetting the two compose pointers would not take a
// panel off its parent, so removeCompPanel detaches the shown one first.
void EquipInlayMain::removeGemView() {
  removeCompPanel();
  if (gemInfoPanel_) gemInfoPanel_->removeFromParent();
  gemInfoPanel_.reset();
  if (gemListPanel_) gemListPanel_->removeFromParent();
  gemListPanel_.reset();
  gemCompPanel1_.reset();
  gemCompPanel2_.reset();
}

// Detaches the shown panel and clears only the weak pointer; gemCompPanel1_ or gemCompPanel2_ may
// still own it. gemCompControl drops such leftovers before it opens a panel again.
void EquipInlayMain::removeCompPanel() {
  if (auto shown = gemCompPanel_.lock()) shown->removeFromParent();
  gemCompPanel_.reset();
}

// Undoes the disabling done in onHolePicked and redraws the item card from the worn item, so it
// shows the gems as they are now.
void EquipInlayMain::reShowInlayPanel() {
  if (auto o = inlayOwner()) o->reset();
  if (const HeroEquip* worn = item()) card()->strenAttrInfo(*worn, "inlay");
  card()->setEnabled(true);
  if (holePanel_) holePanel_->setEnabled(true);
}

// ---- composing --------------------------------------------------------------------

void EquipInlayMain::gemCompListChange() {
  if (!gemVO_) return;
  gemPosObj_.reset();
  bool entry = false;
  GemSelectorVO::EntryList bagThrice;
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  for (const GemEntry& e : gemVO_->getCanCompLst()) {
    if (!e.obj) continue;
    const int64_t id = e.obj->getId();
    if (gemPosID_ != 0 && id == gemPosID_) {
      auto obj = std::make_shared<Gemstone>(id);
      gemPosObj_ = obj;
      if (gemListPanel_ && obj->getComLst().DestID != 0) {
        entry = true;
        gemListPanel_->addCompEnter(obj->getComLst().DestID, getLangTxt("可以直接升级当前宝石"),
                                    [self, id](const EquipUIEvent&) {
                                      auto me = self.lock();
                                      if (!me) return;
                                      me->playSound("panel_2_open");
                                      me->gemCompControl(id, 1);
                                      // Has to follow gemCompControl, which ends by clearing
                                      // replace_. Set earlier, the flag would be lost and the
                                      // product would stay in the bag instead of going into the
                                      // hole.
                                      me->replace_ = true;
                                    });
      }
    }
    if (BagM && BagM->getNumById(static_cast<int>(id)) >= 3) bagThrice.push_back(e);
  }
  if (!gemListPanel_) return;
  if (!entry) gemListPanel_->removeCompEnter();
  gemListPanel_->clearCompInit();
  gemListPanel_->showCanComp(bagThrice);
}

// Mode 1 upgrades the gem in the hole; any other mode composes from the bag. Opening one panel
// removes the other, and gemCompPanel_ tracks the one on show.
void EquipInlayMain::gemCompControl(int64_t gemId, int mode) {
  if (gemInfoPanel_) gemInfoPanel_->setEnabled(false);
  // An empty weak pointer means no panel is on show, though an owning pointer may still hold a
  // detached one. Dropping it makes the code below create a panel and add it to mainPanel(),
  // rather than fill one that is not displayed.
  if (!gemCompPanel_.lock()) {
    gemCompPanel1_.reset();
    gemCompPanel2_.reset();
  }
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  if (mode == 1) {
    if (gemCompPanel2_) gemCompPanel2_->removeFromParent();
    gemCompPanel2_.reset();
    if (!gemCompPanel1_) {
      gemCompPanel1_ =
          GemCompPanel::create(std::weak_ptr<EquipCultivateOwner>(std::static_pointer_cast<EquipInlayMain>(ptr())),
                               [self](bool useInlayGem, int64_t destId, int64_t compDestGem, bool isOneKey) {
                                 if (auto me = self.lock()) me->do_gemComp(useInlayGem, destId, compDestGem, isOneKey);
                               });
      gemCompPanel1_->setPosition(card()->getPosition());
      mainPanel()->addChild(gemCompPanel1_, kEimCompZ);
    }
    gemCompPanel1_->setData(Gemstone(gemId).getComLst());
    gemCompPanel_ = gemCompPanel1_;
  } else {
    if (gemCompPanel1_) gemCompPanel1_->removeFromParent();
    gemCompPanel1_.reset();
    if (!gemCompPanel2_) {
      gemCompPanel2_ = GemCompPanelNew::create(ownerUiC());
      gemCompPanel2_->setPosition(card()->getPosition());
      mainPanel()->addChild(gemCompPanel2_, kEimCompZ);
    }
    gemCompPanel2_->setData(gemId);
    gemCompPanel_ = gemCompPanel2_;
  }
  replace_ = false;
}

// Composes at once when the hole is not involved. Otherwise the fitted gem is taken out first and
// the compose is sent from that reply, so the gem is in the bag by then. useInlayGem_ and replace_
// stay set until onCompReply reads them.
void EquipInlayMain::do_gemComp(bool useInlayGem, int64_t destId, int64_t, bool isOneKey) {
  useInlayGem_ = useInlayGem;
  if (!useInlayGem_ && !replace_) {
    sendComp(destId, isOneKey);
    return;
  }
  if (!gemVO_) return;
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  arm(EQUIP_OFFLOAD_SUCCESS, [self, destId, isOneKey](EventData*) {
    auto me = self.lock();
    if (!me) return;
    me->disarm(EQUIP_OFFLOAD_SUCCESS);
    me->sendComp(destId, isOneKey);
  });
  gemVO_->offload(gemPos_, ownerUiC().lock().get());
}

// Sends the compose request and notes how many of the product are held beforehand, which
// onCompReply needs to recognise a newly made one. Without a bag or a screen it logs and sends
// nothing.
void EquipInlayMain::sendComp(int64_t destId, bool isOneKey) {
  auto ui = ownerUiC().lock();
  if (!BagM || !ui) {
    logError("EquipInlayMain: no bag or screen to compose %lld with", static_cast<long long>(destId));
    return;
  }
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
  CompRequest req;
  req.oneKey = isOneKey;
  // The bag registers its handler just before it sends, so this reply
  // reaches this request whoever registered the id before.
  const int64_t before = BagM->getNumById(static_cast<int>(destId));
  req.done = [self, destId, before](bool ok) {
    if (auto me = self.lock()) me->onCompReply(ok, destId, before);
  };
  BagM->comp(0, 0, static_cast<int>(destId), ui.get(), std::move(req));
}

// Finishes a compose. If the hole was involved and the count grew, say from 2 to 3, the product is
// fitted through do_Inlay; if the reply is good but the count is still 2, only the lists are
// refreshed. The flags are read into refit before they are cleared.
void EquipInlayMain::onCompReply(bool ok, int64_t destId, int64_t heldBefore) {
  const bool refit = useInlayGem_ || replace_;
  // The reply is applied: a later compose must not fit its product here.
  useInlayGem_ = false;
  replace_ = false;
  if (!gemVO_) return;
  auto shown = gemCompPanel_.lock();
  if (!ok) {
    // A refusal after the hole's gem was taken out leaves it in the bag.
    gemVO_->refreshData();
    rebuildGemList();
    return;
  }
  // Only a product the reply made goes into the hole, never one held before.
  const bool made = BagM && BagM->getNumById(static_cast<int>(destId)) > heldBefore;
  if (refit && !made)
    logInfo("EquipInlayMain: the compose reply gave no %lld; nothing is fitted", static_cast<long long>(destId));
  gemVO_->refreshData();
  if (refit && made) {
    // do_Inlay takes its gem from selectGem_ and its hole from gemPos_, so the selection is
    // switched to the product before the call.
    gemPosID_ = destId;
    selectGem_ = std::make_shared<Gemstone>(destId);
    if (gemListPanel_) gemListPanel_->removeCompEnter();
    if (gemCompPanel1_ && shown == gemCompPanel1_) gemCompPanel1_->setMustRemove(true);
    do_Inlay();
  } else {
    gemCompListChange();
  }
  rebuildGemList();
  if (gemCompPanel1_ && shown == gemCompPanel1_) {
    std::weak_ptr<GemCompPanel> panel = gemCompPanel1_;
    std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(ptr());
    const bool marked = refit && made;
    // The callback runs later, so it checks that this panel is still the one on show; by then the
    // player may have opened another, which must stay. Holding the panel weakly also keeps it from
    // owning itself through its own callback.
    gemCompPanel1_->success([panel, self, marked] {
      auto p = panel.lock();
      auto me = self.lock();
      // Marked: the product went into the hole; the panel goes once it has played.
      if (p && me && marked && me->gemCompPanel_.lock() == p) me->removeCompPanel();
    });
    playSound("bag_item_comp");
  }
}

// Remembers the open page before the rebuild and selects it again at the end, so a refresh does
// not move the player to another page.
void EquipInlayMain::rebuildGemList() {
  if (!gemListPanel_ || !gemVO_) return;
  const std::optional<int> page = gemListPanel_->getSelectedPageID();
  gemListPanel_->rebuildFromData();
  gemCompListChange();
  if (page) gemListPanel_->setState(*page);
}

// Handles composes announced by the bag's own event, which may not have started on this page, so
// only the data and the list are refreshed.
void EquipInlayMain::onBagComposed() {
  if (!gemVO_) return;
  gemVO_->refreshData();
  rebuildGemList();
  playSound("bag_item_comp");
}

// A page dropped without leaving the scene gives its keys back too: a new
// page at the same address would otherwise be refused them.
EquipInlayMain::~EquipInlayMain() { dropListeners(); }

void EquipInlayMain::onExit() {
  EquipCultivateBase::onExit();
  dropListeners();
  if (holePanel_) holePanel_->exit();
}

// Runs from both onExit and the destructor, so it has to bear a second call. It builds its keys
// from the raw address, since ptr() cannot hand out a shared pointer during destruction.
void EquipInlayMain::dropListeners() {
  for (std::string_view e : {EQUIP_INLAY_SUCCESS, EQUIP_OFFLOAD_SUCCESS, EQUIP_ONE_KEY_INLAY, EQUIP_ONE_KEY_LOAD})
    disarm(e);
  // Only a page whose registration was accepted removes the bag key; a refused page would
  // otherwise unregister the listener that holds it. Clearing the flag first keeps the second call
  // from removing it again.
  if (listeningBag_) {
    listeningBag_ = false;
    if (ObjNotification* bus = ObjNotificationM.tryGet())
      bus->removeEventListener(BAG_COM_GOODS, ListenerKey::object(this));
  }
}

}  // namespace orv::app
