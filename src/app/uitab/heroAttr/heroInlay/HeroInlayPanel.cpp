/*
 * Runs the gem tab: six slot buttons on the controller's panel, and an inlay page opened for the
 * item worn in the chosen slot. A tap, resetData with a slot and the page's go-back event meet in
 * onEquipClick, which checks the item, records the slot and its strip data, then replaces the
 * page. The page reaches this panel as its owner and reads that record back through the getters,
 * so the record has to be filled before the page is created. Controller and host are held weakly,
 * and methods that need them lock them first and do without when they are gone.
 */
#include "app/uitab/heroAttr/heroInlay/HeroInlayPanel.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/props/equipprop.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr int kSourceZ = 1000;
}  // namespace

std::shared_ptr<HeroInlayPanel> HeroInlayPanel::create(UIHeroAttrController& controller) {
  auto p = make<HeroInlayPanel>();
  p->build(controller);
  return p;
}

// Returns early when the screen has no panel, leaving buttons_ and arrows_ null. A single missing
// slot image only costs that slot its button and arrow, so later code has to test each entry
// before using it.
void HeroInlayPanel::build(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  ui::Widget* panel = controller.Panel_inlay();
  if (!panel) {
    logError("gem tab: the screen has no Panel_inlay; the tab shows nothing");
    return;
  }
  if (auto* host = panel->seekByNameAs<ui::Widget>("Panel_inlay_main_inlay"))
    host_ = std::static_pointer_cast<ui::Widget>(host->shared_from_this());
  else
    logError("gem tab: the layout has no Panel_inlay_main_inlay; no inlay page can open");
  auto* equipImage = panel->seekByNameAs<ui::Widget>("Image_inlay_equip");
  if (equipImage) {
    LabelParams cp;
    cp.text = getLangTxt("已装备");
    cp.size = 22;
    auto caption = MyLabel::newOutline(cp);
    caption->setAnchorPoint({0.5f, 1});
    caption->setPosition(equipImage->getContentSize().width / 2, equipImage->getContentSize().height - 8);
    equipImage->addChild(caption, 1);
  } else {
    logError("gem tab: the layout has no Image_inlay_equip; its caption is left out");
  }
  // The panel owns the buttons and the buttons keep this callback, so capturing a shared pointer
  // would form a cycle and neither side would be freed.
  std::weak_ptr<HeroInlayPanel> self = std::static_pointer_cast<HeroInlayPanel>(shared_from_this());
  for (int slot = 1; slot <= 6; ++slot) {
    const std::string name = "Image_equip_btn" + std::to_string(slot) + "_0";
    Node* image = panel->seekByName(name);
    if (!image) {
      logError("gem tab: the layout has no %s; slot %d has no button", name.c_str(), slot);
      continue;
    }
    auto arrow = ui::ImageView::create(kArrow);
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setPosition(image->getContentSize().width / 2, image->getContentSize().height / 2);
    arrow->setRotation(-90);
    arrow->setVisible(false);
    image->addChild(arrow, -1);
    arrows_[static_cast<size_t>(slot - 1)] = arrow;
    auto b = EquipLinkButton::create(
        slot, image->shared_from_this(),
        [self](EquipLinkButton& pressed) {
          if (auto me = self.lock()) me->onEquipClick(pressed.getID());
        },
        false);
    // Slots pair up by kind: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3 through integer
    // division.
    b->setDefaultSubKind((slot + 1) / 2);
    buttons_[static_cast<size_t>(slot - 1)] = std::move(b);
  }
}

// Null covers several cases alike: the controller is gone, there is no hero, the slot is outside 1
// to 6, or the lookup itself finds nothing. Callers treat them all as an empty slot.
const HeroEquip* HeroInlayPanel::wornIn(int slot) const {
  auto c = controller_.lock();
  Hero* hero = c ? c->heroObj() : nullptr;
  return hero && slot >= 1 && slot <= 6 ? hero->getEquipByDressPos(slot) : nullptr;
}

EquipLinkButton* HeroInlayPanel::slotButton(int slot) const {
  return slot >= 1 && slot <= 6 ? buttons_[static_cast<size_t>(slot - 1)].get() : nullptr;
}

bool HeroInlayPanel::arrowShown(int slot) const {
  const auto& a = slot >= 1 && slot <= 6 ? arrows_[static_cast<size_t>(slot - 1)] : nullptr;
  return a && a->isVisible();
}

void HeroInlayPanel::setHero(Hero&) {
  // The screen switched hero or changed this one: the buttons follow it.
  refreshSlotButtons();
}

void HeroInlayPanel::refreshSlotButtons() {
  for (int slot = 1; slot <= 6; ++slot)
    if (EquipLinkButton* b = slotButton(slot)) {
      const HeroEquip* worn = wornIn(slot);
      b->setState(worn ? 7 : 1, worn);
    }
}

// Without a slot, the first worn item with at least one hole is picked in kDefaultOrder; if slots
// 3 and 4 hold nothing with holes and slot 5 does, slot 5 opens. When no item qualifies, no click
// is made and so no toast appears. The panel becomes visible in either case, which undoes the
// hiding done by onScreenExit.
void HeroInlayPanel::resetData(std::optional<int> slot) {
  refreshSlotButtons();
  if (!slot) {
    for (int s : kDefaultOrder)
      if (const HeroEquip* e = wornIn(s); e && e->getInlayHole() > 0) {
        slot = s;
        break;
      }
  }
  if (slot) onEquipClick(*slot);
  if (auto c = controller_.lock())
    if (ui::Widget* panel = c->Panel_inlay()) panel->setVisible(true);
}

void HeroInlayPanel::toast(const std::string& text) {
  if (auto c = controller_.lock()) c->showMsg(text);
}

// Both refusals come before any member is written, so a tap on an empty slot or on an item without
// holes leaves posID_, the record, the arrows and the open page as they were.
void HeroInlayPanel::onEquipClick(int slot) {
  const HeroEquip* item = wornIn(slot);
  if (!item) {
    toast(getLangTxt("此装备栏尚未穿戴任何装备"));
    return;
  }
  if (item->getInlayHole() <= 0) {
    toast(getLangTxt("白色品质装备无任何镶嵌孔"));
    return;
  }
  auto c = controller_.lock();
  if (!c) return;
  // From here on the tab's state describes the new slot. It is set ahead of the page's creation
  // because the page gets this panel as owner and may ask for position, kind and selector.
  posID_ = slot;
  HeroEquipStripPart* strip = c->equipPanel();
  EquipLinkButton* stripButton = strip ? strip->slotButton(slot) : nullptr;
  std::shared_ptr<EquipSelectorVO> vo = strip ? strip->slotVO() : nullptr;
  const EquipSlotState* record = vo ? vo->stateOf(slot) : nullptr;
  // Copies what the strip knows of the slot at this moment. Without a strip button the state stays
  // empty and the kind is worked out from the slot, so slot 4 gives 2; without a selector record
  // the marker stays empty.
  dataObj_ = InlaySlotRecord{stripButton, stripButton ? stripButton->getState() : std::nullopt,
                             stripButton ? stripButton->getSubkind() : (slot + 1) / 2, vo,
                             record ? record->marker : std::nullopt};
  // The item's own table row decides the kind; the recorded kind only stands in when the item has
  // no row.
  const props::EquipRow* row = props::equipprop().getProp(item->getId());
  subKind_ = row ? row->SubKind : dataObj_.subKind;

  // The old page has to leave the host before page_ is overwritten, since page_ is the handle used
  // to remove it; otherwise the old page would stay on screen under the new one.
  clearInlayPanel();
  auto host = host_.lock();
  if (!host) return;
  std::weak_ptr<HeroInlayPanel> self = std::static_pointer_cast<HeroInlayPanel>(shared_from_this());
  std::weak_ptr<UIHeroAttrController> weakController = controller_;
  page_ = EquipInlayMain::create(
      nullptr, std::weak_ptr<EquipInlayOwner>(std::static_pointer_cast<HeroInlayPanel>(shared_from_this())),
      host.get());
  // The controller is captured separately from the panel, so it is still told to clear its side
  // when the panel has already gone.
  page_->setBackEvent([self, weakController] {
    if (auto me = self.lock()) me->clearInlayPanel();
    if (auto ctl = weakController.lock()) ctl->clearInlayPanel();
  });
  // Going back repeats the click on the captured slot, which builds a new page from the item worn
  // at that time. If the slot has been emptied meanwhile, the user gets the toast instead.
  page_->setGoBackEvent([self, slot] {
    if (auto me = self.lock()) me->onEquipClick(slot);
  });
  page_->setData(*item);
  host->addChild(page_, 1);
  playSound("panel_2_open");
  // Moves the selection by setting all six arrows, so the previous slot's arrow goes out in the
  // same pass. Slots whose image was absent have a null arrow and are skipped.
  for (int s = 1; s <= 6; ++s)
    if (const auto& a = arrows_[static_cast<size_t>(s - 1)]) a->setVisible(s == slot);
}

// May be called repeatedly, as it does nothing once page_ is null. The slot record is kept, so the
// getters still answer for the last chosen slot.
void HeroInlayPanel::clearInlayPanel() {
  if (!page_) return;
  page_->removeFromParent();
  page_.reset();
}

// subKind_ dates from the last accepted click, so the slot is checked again here: once its item is
// taken off, or before a first click while posID_ is 0, the name is empty. A kind without a name
// also gives an empty string.
std::string HeroInlayPanel::getEquipSubKindName() const {
  if (!wornIn(posID_)) return std::string();
  return heroEquipProp::equipType(subKind_).value_or(std::string());
}

// Replays the selection on the controller with the selector object remembered at the click and the
// current slot. It does nothing while the controller has no selector panel.
void HeroInlayPanel::reset() {
  auto c = controller_.lock();
  if (!c || !c->equipSelectorPanel()) return;
  c->onEquipBtnSel({dataObj_.vo, posID_});
}

std::weak_ptr<UIControl> HeroInlayPanel::ownerUiC() const {
  auto c = controller_.lock();
  return c ? c->uiCPtr() : std::weak_ptr<UIControl>();
}

// The text passed in is ignored, since the popup shown is the fixed one for coins. Without a live
// control or layer nothing opens.
void HeroInlayPanel::showLackCoin(const std::string&) {
  std::weak_ptr<UIControl> uiC = ownerUiC();
  auto ui = uiC.lock();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  if (auto d = costNotEnough::create(costNotEnough::kCoins, uiC)) layer->addChild(d, costNotEnough::kZ);
}

void HeroInlayPanel::playSound(const std::string& name) {
  auto c = controller_.lock();
  if (Audio) Audio->playSound(std::string(kSoundDir) + name + ".mp3", c ? c->uiC() : nullptr, false);
}

void HeroInlayPanel::showGoodSource(int64_t itemId) {
  auto c = controller_.lock();
  UIControl* ui = c ? c->uiC() : nullptr;
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  playSound("panel_2_open");
  std::weak_ptr<HeroInlayPanel> self = std::static_pointer_cast<HeroInlayPanel>(shared_from_this());
  // The popup may outlive this panel, so its close callback holds the panel weakly and stays
  // silent once it is gone.
  auto popup = UIGoodsSource::create(itemId, ui, [self] {
    if (auto me = self.lock()) me->playSound("panel_close");
  });
  if (popup) layer->addChild(popup, kSourceZ);
}

void HeroInlayPanel::onScreenExit() {
  clearInlayPanel();
  if (auto c = controller_.lock())
    if (ui::Widget* panel = c->Panel_inlay()) panel->setVisible(false);
}

}  // namespace orv::app
