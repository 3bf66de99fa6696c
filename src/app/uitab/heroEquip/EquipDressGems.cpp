// The equipment screen's gem states: the holes of the worn item (9), the gem
// list of a picked hole with the gem card (10) and a gem composition (11);
// fitting, replacing and taking out a gem, both one-keys, and the compose
// request the screen sends itself.
#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/BagM.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/goods/Goods.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/heroEquip/GemFit.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

// Upper bound passed to the reader for the `LeftLst` entries of one compose reply.
constexpr size_t kMaxCompLeft = 64;
// Highest balance accepted from a compose reply. It needs 64 bits, as it lies far above what an
// int32_t can hold.
constexpr int64_t kMaxCompCoin = 999'999'999'999;

// The gain text of a fitted gem: the attribute's short name, "+", the value.
std::string gemGainText(const Gemstone& gem) {
  return equipAttrName(gem.getAddAttrID()) + "+" + equipValueText(gem.getAddAttrVal());
}

// Switches sight and touch together, so a hidden panel stays in the tree without taking presses.
// Null is accepted, which lets callers pass panels that were not built yet.
void showGemWidget(ui::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setEnabled(on);
}

}  // namespace

// ---- listeners of the gem requests ----

void EquipDressController::dropDress(std::string_view event) {
  // All gem requests share the "dress" key, so at most one listener per event waits for this
  // screen. Listeners of different events, such as a take-out and a fitting, can still wait side
  // by side.
  if (ObjNotification* b = ObjNotificationM.tryGet()) b->removeEventListener(event, ListenerKey(key("dress")));
}

// Arms a one-shot listener: the first event of that name removes it and then runs `fn`. Without a
// bus nothing is armed.
void EquipDressController::armDress(std::string_view event, std::function<void(EventData*)> fn) {
  ObjNotification* b = ObjNotificationM.tryGet();
  if (!b) return;
  // A listener left by a request that was never answered gives way.
  dropDress(event);
  // The view may point at text that is gone when the event arrives, so the listener keeps its own
  // copy of the name.
  const std::string name(event);
  b->addEventListener(
      event,
      [w = weak(), name, fn](EventData* p) {
        auto me = w.lock();
        if (!me) return;
        // Removal comes before `fn`: if `fn` arms the same event again, the new listener must not
        // be the one that is dropped here.
        me->dropDress(name);
        fn(p);
      },
      ListenerKey(key("dress")), root_.lock().get());
}

// `gemPosID_` uses 0 for a hole without a gem; callers outside see that as an empty optional
// instead of an id.
std::optional<int64_t> EquipDressController::gemPosID() const {
  return gemPosID_ != 0 ? std::optional<int64_t>(gemPosID_) : std::nullopt;
}

std::shared_ptr<const Gemstone> EquipDressController::wornGemObj(int64_t id) const {
  // The lookup goes by gem id, not by hole number. The item's own gem object is preferred; with no
  // item, no entry or an empty entry a plain one is built from the id, so the result is never
  // null.
  if (const HeroEquip* worn = wornItem()) {
    const auto& objs = worn->getInlayGemObj();
    if (auto it = objs.find(static_cast<int>(id)); it != objs.end() && it->second) return it->second;
  }
  return std::make_shared<Gemstone>(id);
}

void EquipDressController::refreshSlotGems() {
  // Run after a reply that changed the holes: first the selector re-reads its data, then the
  // slot's button gets the new gem icons and power. The button or the item may be gone, but
  // `gemVO_` must exist, so this must not be called before state 9 was entered once.
  gemVO_->refreshData();
  if (EquipLinkButton* b = selector())
    if (const HeroEquip* worn = wornItem()) {
      b->setGem(worn->getInlayGemSkinLst());
      b->setPower(worn->getPower());
    }
}

// ---- state 9: the holes ----

void EquipDressController::inLaySelectControl() {
  // Enters state 9: the worn item's card on the left with a single back button, the hole panel on
  // the right. An empty slot has no holes to show, so the state falls back to 0 without touching
  // any widget.
  HeroEquip* worn = wornItem();
  if (!worn) {
    logError("equipment screen: slot %d of hero %d holds no item to fit gems into", posID_, heroID_);
    state_ = kWorn;
    return;
  }
  playSound("panel_2_open");
  setReturnLabel("返回当前装备");
  showGemWidget(listPanel_.get(), false);
  showGemWidget(infoPanel_.get(), true);
  infoPanel_->setBtnEffect(false);
  // The screen's return button and the card's own button take different ways out: this one runs
  // `returnFunc1`, the card's runs `gemHoleBack`.
  returnFunc_ = [w = weak()] {
    if (auto me = w.lock()) me->returnFunc1();
  };
  infoPanel_->setButtonInfo({EquipCardButton(getLangTxt("返回"),
                                             [w = weak()] {
                                               if (auto me = w.lock()) me->gemHoleBack();
                                             })},
                            getLangTxt(kDressWarn));
  infoPanel_->baseAttrInfo(*worn);
  // The selector is created once and then reset in place. The hole panel is handed this same
  // pointer and is kept between visits, so putting a new object here would leave the two on
  // different data.
  if (!gemVO_) gemVO_ = std::make_shared<GemSelectorVO>();
  gemVO_->reset(posID_, *worn, subKind_);
  if (!gsp_) {
    gsp_ = GemInlaySelectPanel::create(std::weak_ptr<GemHoleHost>(self()), gemVO_, worn->getName(),
                                       [w = weak()](GemLinkButton& hole) {
                                         if (auto me = w.lock()) me->pickHole(hole);
                                       });
    gsp_->setPosition(0, 0);
    right_->addChild(gsp_, 5);
  } else {
    showGemWidget(gsp_.get(), true);
  }
  gemVO_->refreshData();
}

void EquipDressController::pickHole(GemLinkButton& hole) {
  // Without any gem in the bag a hole leads nowhere.
  if (!gemVO_ || gemVO_->getAllGemLst().empty()) return;
  // `gemPos_` is the hole's number counted from 1. The button is held weakly, because it belongs
  // to the hole panel and is needed later just to play the success effect.
  gemPos_ = hole.id();
  gemSelector_ = std::static_pointer_cast<GemLinkButton>(hole.ptr());
  // The panel is hidden, not removed, so returning to state 9 shows it again and the button
  // remembered above can still play its effect.
  showGemWidget(gsp_.get(), false);
  state_ = kGemList;
  changeState();
}

void EquipDressController::endHolePanel() {
  // The member is cleared first, while `keep` holds the panel alive. Code reached from `exit()`
  // then finds no hole panel, and the object survives until it has left its parent.
  if (!gsp_) return;
  auto keep = gsp_;
  gsp_.reset();
  keep->exit();
  keep->removeFromParent();
}

// Leaves the gem states altogether for the worn view, so the hole panel goes too, unlike in
// `returnFunc2`, which keeps it. `state_` is set before `changeState`, which takes no argument.
void EquipDressController::gemHoleBack() {
  showGemWidget(listPanel_.get(), true);
  removeGemPages();
  endHolePanel();
  state_ = kWorn;
  changeState();
  playSound("panel_back");
}

// ---- state 10: the gem list ----

void EquipDressController::inLayControl() {
  playSound("panel_2_open");
  setReturnLabel("返回镶嵌");
  returnFunc_ = [w = weak()] {
    if (auto me = w.lock()) me->returnFunc2();
  };
  // The item card is hidden and kept: the gem card and later the composition panel take their
  // position from it.
  showGemWidget(infoPanel_.get(), false);
  if (!gemInfoPanel_) {
    gemInfoPanel_ = EquipInfoPanel::create(2);
    gemInfoPanel_->setPosition(infoPanel_->getPosition());
    left_->addChild(gemInfoPanel_, 4);
  }
  showGemWidget(gemInfoPanel_.get(), true);
  // A placeholder button without an action. `setInfo_inlay` replaces it as soon as a gem is put on
  // the card.
  gemInfoPanel_->setButtonInfo({EquipCardButton(getLangTxt("卸下"), nullptr)}, getLangTxt(kDressWarn));
  // The list is rebuilt on each entry, while the gem card is reused. The old list must leave its
  // parent before the member is overwritten, or it would stay on screen under the new one.
  if (gemListPanel_) gemListPanel_->removeFromParent();
  gemListPanel_ = GemListPanel::create(gemVO_);
  gemListPanel_->setChangeMenuCallBack([w = weak()](int) {
    if (auto me = w.lock()) me->playSound("panel_2_open");
  });
  gemListPanel_->setCallBack([w = weak()](const GemRowRecord& choice) {
    auto me = w.lock();
    if (!me || !me->gemListPanel_) return;
    // A row means different things by page: on the composition page it opens the compose panel, on
    // the others it fills the gem card.
    if (me->gemListPanel_->getSelectedPageID() == GemListPanel::kComp) {
      me->gemCompControl(choice);
      return;
    }
    me->setInfo_inlay(choice);
    if (me->gemInfoPanel_) {
      me->gemInfoPanel_->showGemSameLab(choice.ID == me->gemPosID_);
      showGemWidget(me->gemInfoPanel_.get(), true);
    }
  });
  const std::vector<GemHoleState>& holes = gemVO_->getStateLst();
  // Hole numbers start at 1 and the vector at 0, so hole 3 reads `holes[2]`. A number outside the
  // list gives 0, which counts as no gem.
  gemPosID_ = gemPos_ >= 1 && static_cast<size_t>(gemPos_) <= holes.size() ? holes[gemPos_ - 1].ID : 0;
  gemListPanel_->showAll(gemVO_->getAllGemLst());
  gemListPanel_->showCanUse(gemVO_->getSubKindAllGemLst());
  // Must follow the assignment of `gemPosID_` and the creation of the list panel: it compares gem
  // ids with the first and adds the direct upgrade entry to the second.
  gemCompListChange();
  gemListPanel_->setPosition(0, 0);
  right_->addChild(gemListPanel_, 6);
  if (gemPosID_ != 0) {
    // A filled hole opens on its own gem. No row was picked, so the record is put together by
    // hand; its id equals `gemPosID_`, which makes `setInfo_inlay` offer taking the gem out.
    GemRowRecord own;
    own.ID = gemPosID_;
    own.Kind = subKind_;
    own.gemObj = wornGemObj(gemPosID_);
    setInfo_inlay(own);
    gemListPanel_->setState(GemListPanel::kAll);
    return;
  }
  // For an empty hole the page of usable gems is tried first, then the page of all gems, and the
  // first row of the first page that has one is touched. If both are empty, the page of all gems
  // stays open with no row touched.
  for (int page : {GemListPanel::kCanUse, GemListPanel::kAll}) {
    gemListPanel_->setState(page);
    if (!gemListPanel_->rows(page).empty()) {
      gemListPanel_->rows(page).front()->touch(std::nullopt);
      return;
    }
  }
}

// Takes away the card, the list and any composition panel. The hole panel is left alone, so a
// change to state 9 can show it again.
void EquipDressController::removeGemPages() {
  removeGemCompPanel();
  for (std::shared_ptr<ui::Layout> p :
       {std::static_pointer_cast<ui::Layout>(gemInfoPanel_), std::static_pointer_cast<ui::Layout>(gemListPanel_)})
    if (p) p->removeFromParent();
  gemInfoPanel_.reset();
  gemListPanel_.reset();
}

void EquipDressController::removeGemCompPanel() {
  if (!gemCompPanel_) return;
  auto keep = gemCompPanel_;
  gemCompPanel_.reset();
  keep->removeFromParent();
}

void EquipDressController::returnFunc2() {
  playSound("panel_back");
  // The gem pages go before the state changes, so that state 9 does not draw the holes beneath
  // them.
  if (gemInfoPanel_) removeGemPages();
  state_ = kHoles;
  changeState();
}

void EquipDressController::setInfo_inlay(const GemRowRecord& gemChoice) {
  // The composition panel sits where the gem card does, so it has to go before the card is filled.
  removeGemCompPanel();
  if (!gemInfoPanel_) return;
  const std::vector<GemHoleState>& holes = gemVO_->getStateLst();
  // 0: a hole of neither state (or none at that number).
  const int holeState =
      gemPos_ >= 1 && static_cast<size_t>(gemPos_) <= holes.size() ? holes[gemPos_ - 1].state.value_or(0) : 0;
  // `gemState_` is the action of the card's button: 1 fits, 2 replaces, 3 takes out, 0 has no
  // button. With gem 7 in the hole, choosing gem 9 gives 2 and choosing gem 7 gives 3; a fittable
  // hole gives 1 for either.
  gemState_ = 0;
  setReturnLabel(gemPosID_ != 0 ? "返回当前宝石" : "返回镶嵌");
  auto w = weak();
  auto toHoles = [w] {
    if (auto me = w.lock()) me->returnFunc2();
  };
  std::string action;
  if (holeState == kGemHoleFittable) {
    action = "镶嵌";
    gemState_ = 1;
    returnFunc_ = toHoles;
  } else if (holeState == kGemHoleFilled && gemChoice.ID != gemPosID_) {
    action = "替换";
    gemState_ = 2;
    // Return from a replacement goes back one step, not to the holes: the selection is cleared and
    // the fitted gem shown again. That call runs this method with the hole's own id, so the next
    // press of return leads to the holes.
    returnFunc_ = [w] {
      auto me = w.lock();
      if (!me || !me->gemListPanel_) return;
      me->playSound("panel_back");
      me->gemListPanel_->select(nullptr);
      GemRowRecord own;
      own.ID = me->gemPosID_;
      own.Kind = me->subKind_;
      own.gemObj = me->wornGemObj(me->gemPosID_);
      me->setInfo_inlay(own);
      me->gemInfoPanel_->showGemSameLab(true);
    };
  } else if (holeState == kGemHoleFilled) {
    action = "卸下";
    gemState_ = 3;
    setReturnLabel("返回镶嵌");
    returnFunc_ = toHoles;
  }
  std::vector<EquipCardButton> buttons;
  if (!action.empty())
    buttons.emplace_back(getLangTxt(action), [w] {
      // The action is looked up from `gemState_` at the press, so the one callback serves all
      // three cases.
      auto me = w.lock();
      if (!me) return;
      if (me->gemState_ == 1) me->do_Inlay();
      else if (me->gemState_ == 2) me->do_repInlay();
      else if (me->gemState_ == 3) me->do_unInlay();
    });
  gemInfoPanel_->setButtonInfo(buttons, getLangTxt(kDressWarn));
  // Set before the attribute check below, which dereferences it, and later sent by `do_Inlay`. The
  // fallback keeps it from being null.
  selectGem_ = gemChoice.gemObj ? gemChoice.gemObj : std::make_shared<Gemstone>(gemChoice.ID);
  gemInfoPanel_->setData(gemChoice.ID);
  gemInfoPanel_->setSubKindType(getLangTxt("宝石"));
  // Kinds outside 1 to 3 set no type line.
  if (gemChoice.Kind >= 1 && gemChoice.Kind <= 3)
    gemInfoPanel_->setInlayType(EquipSelectorVO::subKindName(gemChoice.Kind));
  const HeroEquip* worn = wornItem();
  const int itemCareer = gemVO_->getEpCareerID();
  const bool fits = gemFit::fits(gemChoice.Kind, gemChoice.EpCareerID, subKind_, itemCareer);
  // The refusals are told apart in order: a gem that fits can still repeat an attribute, then a
  // wrong kind is named, and what remains is the right kind with a career that does not match.
  // Taking a gem out skips the attribute check, since that gem is already in the item.
  if (fits) {
    // Fitting or replacing must not give the item an attribute twice.
    const bool twice = (gemState_ == 1 || gemState_ == 2) && worn &&
                       gemFit::sameAttrElsewhere(worn->getInlayGemLst(), gemPos_, selectGem_->getAddAttrID());
    gemInfoPanel_->setWarn(getLangTxt(twice ? "你已经镶嵌了同类宝石" : kDressWarn), false);
    gemInfoPanel_->setButtonBright(!twice);
  } else if (gemChoice.Kind != subKind_) {
    gemInfoPanel_->setWarn(getLangTxt("该装备只能镶嵌") + EquipSelectorVO::subKindName(subKind_) + getLangTxt("类型") +
                               getLangTxt("的") + getLangTxt("宝石"),
                           true);
    gemInfoPanel_->setButtonBright(false);
  } else {
    gemInfoPanel_->setWarn(gemFit::misfitWarning(subKind_, itemCareer), true);
    gemInfoPanel_->setButtonBright(false);
  }
  gemInfoPanel_->setBtnEffect(fits && gemChoice.isMarker);
}

// ---- fit, take out, replace ----

bool EquipDressController::canPayInlay(const Gemstone& gem) {
  // Without a player the balance counts as 0, so just a free fitting passes. Having exactly the
  // price is enough: 500 coins pay for a 500 coin gem.
  const int64_t coin = Player ? Player->getCoin() : 0;
  if (coin >= gem.getInlayCion()) return true;
  // The worn item would drop the request: the player is told instead.
  auto ui = uiC_.lock();
  if (auto d = costNotEnough::create(costNotEnough::kCoins, uiC_)) addPopup(d);
  return false;
}

// With `stay` false the reply leads back to the holes and plays the effects there; with `stay`
// true, used after a composition, the current pages remain and the card is refilled. All refusals
// come before the listener is armed, so a refused press leaves nothing waiting.
void EquipDressController::do_Inlay(bool stay) {
  if (!selectGem_ || !gemVO_) return;
  if (!canPayInlay(*selectGem_)) return;
  const HeroEquip* worn = wornItem();
  if (!worn || gemPos_ < 1 || gemPos_ > worn->getInlayHole()) {
    logError("equipment screen: hole %d of slot %d takes no gem; nothing is fitted", gemPos_, posID_);
    return;
  }
  // The selection can change before the reply arrives, so the listener keeps the gem that was sent
  // and builds the gain text from that one.
  auto gem = selectGem_;
  armDress(EQUIP_INLAY_SUCCESS, [w = weak(), stay, gem](EventData*) {
    auto me = w.lock();
    if (!me) return;
    me->playSound("attr_gem_inlay");
    me->refreshSlotGems();
    if (!stay) {
      me->removeGemPages();
      me->state_ = kHoles;
      me->changeState();
      const std::string text = gemGainText(*gem);
      // The effects come after `changeState`, because the hole panel was hidden when the hole was
      // picked.
      if (auto hole = me->gemSelector_.lock()) hole->playSuccessEffect();
      if (me->gsp_) me->gsp_->playSuccessEffect(text);
    } else if (me->gemInfoPanel_) {
      // Here `gemPosID_` already names the composed gem: `onGemCompReply` sets it before it calls
      // this method.
      me->gemInfoPanel_->setData(me->gemPosID_);
    }
    me->gemCompListChange();
  });
  // Sent after arming, so that even an answer delivered at once finds its listener.
  gemVO_->inlay(*selectGem_, posID_, gemPos_, uiCtl());
}

void EquipDressController::do_unInlay() {
  if (!gemVO_) return;
  // Taking out asks for no coins. The pages are removed and the holes shown when the reply comes,
  // not at the press, so an unanswered request leaves the card as it was.
  armDress(EQUIP_OFFLOAD_SUCCESS, [w = weak()](EventData*) {
    auto me = w.lock();
    if (!me) return;
    me->playSound("attr_gem_offload");
    me->refreshSlotGems();
    me->removeGemPages();
    me->state_ = kHoles;
    me->changeState();
  });
  gemVO_->offload(gemPos_, uiCtl());
}

void EquipDressController::do_repInlay() {
  if (!selectGem_ || !gemVO_) return;
  // Checked before the old gem comes out, so a refusal leaves the hole as it is.
  if (!canPayInlay(*selectGem_)) return;
  // A replacement is two requests in a row: the reply to the take-out refreshes the selector, so
  // it knows the hole is empty, and then `do_Inlay` sends the fitting. That call checks the coins
  // again and arms its own event.
  armDress(EQUIP_OFFLOAD_SUCCESS, [w = weak()](EventData*) {
    auto me = w.lock();
    if (!me) return;
    me->gemVO_->refreshData();
    me->do_Inlay();
  });
  gemVO_->offload(gemPos_, uiCtl());
}

// ---- one-keys of the hole panel ----

void EquipDressController::doOneKeyInlay() {
  // Arms the reply listener and sends nothing itself.
  armDress(EQUIP_ONE_KEY_INLAY, [w = weak()](EventData* p) {
    auto me = w.lock();
    if (!me) return;
    std::vector<std::string> texts;
    // A missing, non-object or incomplete payload yields no gain texts, but the holes and the
    // slot's button are refreshed all the same.
    const EventData* list = p && p->is_object() && p->contains("gemLst") ? &(*p)["gemLst"] : nullptr;
    if (list && list->is_array())
      for (const auto& e : *list) {
        // An entry that is not an object gives `e.end()`, which the next test rejects exactly like
        // a record without a `GemID`.
        const auto it = e.is_object() ? e.find("GemID") : e.end();
        if (it != e.end() && it->is_number_integer()) texts.push_back(gemGainText(Gemstone(it->get<int64_t>())));
      }
    me->playSound("attr_gem_inlay");
    me->refreshSlotGems();
    // The reply may find the player on the gem list or in a composition; those pages would show
    // old data, so the screen goes back to the holes. In state 9 already, no state change is made.
    if (me->state_ != kHoles) {
      me->removeGemPages();
      me->state_ = kHoles;
      me->changeState();
    }
    if (me->gsp_ && !texts.empty()) me->gsp_->playSuccessTexts(texts);
  });
}

void EquipDressController::doOneKeyOffload() {
  // Like the one-key fitting, this arms the listener and leaves the sending to others; the reply
  // brings no gain texts.
  armDress(EQUIP_ONE_KEY_LOAD, [w = weak()](EventData*) {
    auto me = w.lock();
    if (!me) return;
    me->playSound("attr_gem_offload");
    me->refreshSlotGems();
    if (me->state_ != kHoles) {
      me->removeGemPages();
      me->state_ = kHoles;
      me->changeState();
    }
  });
}

// ---- gem composition ----

void EquipDressController::gemCompListChange() {
  // Fills two places from the composable gems. A gem with at least 3 in the bag gets a row; the
  // hole's own gem gets the direct upgrade entry whatever its count. With 2 in the bag and one in
  // the hole, a composable gem has the entry but no row.
  if (!gemVO_) return;
  GemSelectorVO::EntryList list;
  // Cleared first, so that if the hole's gem is no longer composable, a press on an entry left
  // from before finds no record and does nothing.
  gemPosData_.reset();
  for (const GemEntry& e : gemVO_->getCanCompLst()) {
    if (!e.obj) continue;
    const int64_t id = e.obj->getId();
    if (id == gemPosID_) {
      GemRowRecord own;
      own.ID = id;
      own.Kind = e.obj->getFitInlayEquipKind();
      own.gemObj = std::make_shared<Gemstone>(id);
      gemPosData_ = own;
      if (gemListPanel_)
        gemListPanel_->addCompEnter(e.obj->getComLst().DestID, getLangTxt("可以直接升级当前宝石"),
                                    [w = weak()](const EquipUIEvent&) {
                                      auto me = w.lock();
                                      if (!me || !me->gemPosData_) return;
                                      if (me->state_ != kGemCompose) me->playSound("panel_2_open");
                                      const GemRowRecord own = *me->gemPosData_;
                                      me->gemCompControl(own);
                                      // Has to follow `gemCompControl`, which clears the flag. It
                                      // marks that the hole's gem is to be used up and the product
                                      // fitted in its place.
                                      me->replace_ = true;
                                    });
    }
    if (BagM && BagM->getNumById(static_cast<int>(id)) >= 3) list.push_back(e);
  }
  if (gemListPanel_) {
    gemListPanel_->clearCompInit();
    gemListPanel_->showCanComp(list);
  }
}

void EquipDressController::gemCompControl(const GemRowRecord& choice) {
  state_ = kGemCompose;
  setReturnLabel(gemPosID_ != 0 ? "返回当前宝石" : "返回镶嵌");
  // The way back depends on the hole. With a gem in it, the gem card reappears and return is
  // pointed at the holes for the next press; an empty hole has no card to go back to, so the
  // screen continues straight to the holes.
  returnFunc_ = [w = weak()] {
    auto me = w.lock();
    if (!me) return;
    me->playSound("panel_back");
    if (me->gemInfoPanel_) me->gemInfoPanel_->showGemSameLab(false);
    me->state_ = kGemList;
    me->removeGemCompPanel();
    if (me->gemListPanel_) me->gemListPanel_->select(nullptr);
    me->setReturnLabel("返回镶嵌");
    if (me->gemPosID_ != 0) {
      showGemWidget(me->gemInfoPanel_.get(), true);
      me->returnFunc_ = [w] {
        if (auto m = w.lock()) m->returnFunc2();
      };
    } else {
      me->returnFunc2();
    }
  };
  showGemWidget(gemInfoPanel_.get(), false);
  if (!gemCompPanel_) {
    gemCompPanel_ = GemCompPanel::create(std::weak_ptr<EquipCultivateOwner>(self()),
                                         [w = weak()](bool useInlayGem, int64_t destId, int64_t, bool isOneKey) {
                                           if (auto me = w.lock()) me->do_gemComp(useInlayGem, destId, isOneKey);
                                         });
    gemCompPanel_->setPosition(infoPanel_->getPosition());
    left_->addChild(gemCompPanel_, 6);
  }
  // Cleared on each opening, or a flag left by an earlier direct upgrade would take the hole's gem
  // out for an ordinary composition.
  replace_ = false;
  std::shared_ptr<const Gemstone> gem = choice.gemObj ? choice.gemObj : std::make_shared<Gemstone>(choice.ID);
  gemCompPanel_->setData(gem->getComLst());
}

void EquipDressController::do_gemComp(bool useInlayGem, int64_t destId, bool isOneKey) {
  // Kept in a member because `onGemCompReply` needs it to decide whether the product goes into the
  // hole.
  useInlayGem_ = useInlayGem;
  if (useInlayGem_ || replace_) {
    // The hole's gem comes out first; the composition follows its reply.
    armDress(EQUIP_OFFLOAD_SUCCESS, [w = weak(), destId, isOneKey](EventData*) {
      if (auto me = w.lock()) me->sendGemComp(destId, isOneKey);
    });
    if (gemVO_) gemVO_->offload(gemPos_, uiCtl());
    return;
  }
  sendGemComp(destId, isOneKey);
}

void EquipDressController::sendGemComp(int64_t destId, bool isOneKey) {
  Network* net = NetworkM.tryGet();
  UIControl* owner = uiCtl();
  if (!net || !owner) {
    logError("equipment screen: no game-server session to compose gem %lld with", static_cast<long long>(destId));
    return;
  }
  // Registered just before the request: the reply comes back to this asker.
  net->registerMsg(
      MsgID::msgid_P_COMPITEM_ACK,
      [w = weak()](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = w.lock()) me->onGemCompReply(reply);
      },
      owner);
  MsgData body{{"DestID", destId}};
  // The field is sent just for a one-key composition and is absent otherwise.
  if (isOneKey) body["IsOneKey"] = 1;
  net->sendMsg(MsgID::msgid_P_COMPITEM_REQ, body);
}

void EquipDressController::onGemCompReply(const nlohmann::json& reply) {
  // The reader gathers the faults of the whole reply and they are logged together further down. A
  // bad field is passed over and the remaining ones are still applied.
  ServerFieldReader r("gem compose reply");
  std::optional<int64_t> made;
  // `made` is set when both the id and the number are valid; a product with one of them missing
  // counts as not named.
  if (const nlohmann::json* dest = r.object(reply, "DestIf")) {
    auto id = r.whole(*dest, "ID", 1, INT32_MAX);
    auto num = r.whole(*dest, "Num", 0, INT32_MAX);
    if (id.present() && num.present()) {
      made = *id.value;
      if (BagM) BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value, true);
    }
  }
  if (const nlohmann::json* left = r.list(reply, "LeftLst", kMaxCompLeft))
    for (const auto& e : *left) {
      if (!e.is_object()) {
        r.fault("LeftLst", "entry not a record");
        continue;
      }
      auto id = r.whole(e, "ID", 0, INT32_MAX);
      auto num = r.whole(e, "Num", 0, INT32_MAX);
      // An entry with ID 0 lies within the accepted range but names no item, so it is passed over
      // without a fault; an entry that is not a record is reported.
      if (id.present() && num.present() && *id.value != 0 && BagM)
        BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value, true);
    }
  // The price is the server's to take: its balance is the player's.
  if (auto coin = r.whole(reply, "CurCoin", 0, kMaxCompCoin); coin.present() && Player) Player->setCoin(*coin.value);
  r.logFaults();
  // Read before `useInlayGem_` is cleared below; the other way round, a composition that used the
  // hole's gem would not be fitted.
  const bool intoHole = useInlayGem_ || replace_;
  // Applied once: a later reply fits nothing.
  useInlayGem_ = false;
  if (intoHole && made) {
    // Both must name the product before `do_Inlay(true)`: it sends `selectGem_`, and its reply
    // handler fills the card from `gemPosID_`. For a product with ID 205 both become 205.
    gemPosID_ = static_cast<int>(*made);
    selectGem_ = std::make_shared<Gemstone>(*made);
    if (gemListPanel_) gemListPanel_->removeCompEnter();
    do_Inlay(true);
  } else {
    if (intoHole) logError("equipment screen: the compose reply names no product; the hole stays empty");
    gemCompListChange();
  }
  if (gemVO_) {
    gemVO_->refreshData();
    if (gemListPanel_) {
      gemListPanel_->rebuildFromData();
      gemListPanel_->clearCompInit();
      gemListPanel_->showCanComp(gemVO_->getCanCompLst());
    }
  }
  if (gemCompPanel_)
    gemCompPanel_->success([w = weak()] {
      auto me = w.lock();
      if (!me || !me->replace_) return;
      // Called through a copy, because the function set by `gemCompControl` assigns a new
      // `returnFunc_` while it runs and would otherwise destroy itself in the middle of the call.
      auto fn = me->returnFunc_;
      if (fn) fn();
    });
  playSound("bag_item_comp");
}

// ---- bag changes ----

void EquipDressController::refreshGemPages() {
  // The composition panel is refreshed before the list is checked, so it is updated even when
  // there is no list.
  if (gemCompPanel_) gemCompPanel_->refresh();
  if (!gemListPanel_ || !gemVO_) return;
  gemVO_->refreshData();
  // The open page is remembered before the rebuild and restored at the end, so a bag change does
  // not move the player to another page.
  const std::optional<int> page = gemListPanel_->getSelectedPageID();
  gemListPanel_->rebuildFromData();
  gemCompListChange();
  if (page) gemListPanel_->setState(*page);
}

}  // namespace orv::app
