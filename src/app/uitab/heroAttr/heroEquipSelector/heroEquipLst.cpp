/*
 * Chooses which of two equipment pages is on screen, builds each page the first time it is asked
 * for, and gives the pages one place to read slot, hero and bag data. Tab taps and reset both end
 * in selMode, which shows and fills one page, hides the other's panel and swaps the button
 * pictures. The owner is held weakly, so the getters lock it on each call and fall back to an
 * empty value or 1 when it is gone.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"

#include "app/common/LangM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/goods/Equip.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAll.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecomm.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroEquip/EquipSelector.h"
#include "base/Log.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;

namespace {

// Usable: the hero has reached the use level and the damage type fits.
bool lstUsable(const Equip& item, const Hero* hero) {
  if (!hero) return false;
  return item.getUseLvl() <= hero->getData().lvl && hero->checkEquipIsFitCareerID(static_cast<int>(item.getId()));
}

}  // namespace

// Without an owner or a goods panel the constructor stops early and every widget pointer stays
// null, which is why the other methods test them before use.
heroEquipLst::heroEquipLst(std::weak_ptr<heroEquipSelector> owner) : owner_(std::move(owner)) {
  auto o = owner_.lock();
  panel_ = o ? o->getPanelGoods() : nullptr;
  if (!panel_) return;
  LayoutParts parts(*panel_);
  allPanel_ = parts.find("Panel_goods_lst");
  lstGoods_ = parts.find("ListView_goods");
  recommPanel_ = parts.find("Panel_recomm");
  lstRecomm_ = parts.find("ListView_recomm");
  template_ = parts.find(heroEquipLstItemBase::kRowTemplate);
  btnAll_ = parts.find("Button_goods_all");
  btnRecomm_ = parts.find("Button_goods_recomm");
  parts.report("equipment lists: the layout");
  bindTab(btnAll_, getLangTxt("全 部"), 1);
  bindTab(btnRecomm_, getLangTxt("推荐树"), 2);
  // The template is just a pattern for cloning, so it stays hidden and getRecommItemUI turns
  // visibility back on in each copy.
  if (template_) template_->setVisible(false);
  panel_->setVisible(false);
}

heroEquipLst::~heroEquipLst() = default;

void heroEquipLst::bindTab(ui::Widget* button, const std::string& title, int mode) {
  if (!button) return;
  LabelParams p;
  p.text = title;
  p.size = kTabTitleSize;
  p.color = Color3B{255, 255, 255};
  auto lab = MyLabel::newOutline(p);
  MyLabel::centreOn(*lab, *button);
  button->addChild(lab, 2);
  button->setTouchEnabled(true);
  // The button belongs to the layout and can outlive this object. The listener holds a weak copy
  // of alive_, which expires with the object, so a late tap returns before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  button->addTouchEventListener(ui::Widget::TouchEventListener([this, alive, mode](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended || alive.expired()) return;
    if (auto o = owner_.lock()) o->playSound(kTabSound);
    selMode(mode);
  }));
}

void heroEquipLst::selMode(int mode, const std::string& resetType) {
  // Any value but 1 becomes 2, so mode 0 or 7 also opens the recommended page and mode_ stays 1 or
  // 2 from the first call on.
  mode_ = mode == 1 ? 1 : 2;
  if (mode_ == 1) showAll();
  else showRecomm(resetType);
  auto look = [](ui::Widget* b, bool on) {
    if (auto* btn = dynamic_cast<ui::Button*>(b)) btn->loadTextureNormal(on ? kButtonOn : kButtonOff);
  };
  look(btnAll_, mode_ == 1);
  look(btnRecomm_, mode_ != 1);
}

// Refills on every call, not just the first, so returning to this page shows the current bag
// again.
void heroEquipLst::showAll() {
  if (!all_) all_ = std::make_unique<heroEquipLstAll>(*this);
  if (allPanel_) allPanel_->setVisible(true);
  if (recommPanel_) recommPanel_->setVisible(false);
  all_->setData();
}

void heroEquipLst::showRecomm(const std::string& resetType) {
  if (!recomm_) recomm_ = std::make_unique<heroEquipLstRecomm>(*this);
  if (recommPanel_) recommPanel_->setVisible(true);
  if (allPanel_) allPanel_->setVisible(false);
  recomm_->setData(resetType);
}

void heroEquipLst::reset(const std::string& resetType) {
  // This case skips the slot and bag checks: the recommended page opens whatever they hold, and
  // the reset type is passed on to its setData.
  if (resetType == "afterCom") {
    selMode(2, resetType);
    return;
  }
  auto vo = getVO();
  const Hero* hero = getCurHero();
  bool anyUsable = false, empty = true;
  if (vo) {
    const auto& list = vo->getAllEquipLstBySubKind(getSubKind());
    empty = list.empty();
    for (const auto& item : list)
      if (item && lstUsable(*item, hero)) {
        anyUsable = true;
        break;
      }
  }
  const EquipSlotState* st = getCurPosState();
  // With no slot state the slot counts as state 1, which takes the branch for states below 3.
  const int state = st ? st->state : 1;
  // State 2 with two items the hero can't use gives page 2, and one usable item makes it page 1.
  // State 3 with the same two unusable items gives page 1. An empty bag gives page 2 in any state,
  // because anyUsable is then false.
  if (state < 3 || empty) selMode(anyUsable ? 1 : 2);
  else selMode(1);
}

// Pages not built yet are skipped, and a built page is refilled even while hidden. The chosen mode
// and the button pictures stay as they are.
void heroEquipLst::resetData() {
  if (all_) all_->setData();
  if (recomm_) recomm_->setData();
}

void heroEquipLst::setPanelVisible(bool visible) {
  if (panel_) panel_->setVisible(visible);
}

bool heroEquipLst::isVisible() const { return panel_ && panel_->isVisible(); }

std::shared_ptr<ui::Widget> heroEquipLst::getRecommItemUI() const {
  if (!template_) return nullptr;
  auto copy = std::dynamic_pointer_cast<ui::Widget>(template_->clone());
  if (copy) copy->setVisible(true);
  return copy;
}

const EquipSlotState* heroEquipLst::getCurPosState() const {
  auto o = owner_.lock();
  return o ? o->getCurPosState() : nullptr;
}

// An empty result means either that there is no slot state or that the slot has no marker; callers
// can't tell the two apart.
std::optional<int> heroEquipLst::getCurPosMarker() const {
  const EquipSlotState* st = getCurPosState();
  return st ? st->marker : std::nullopt;
}

const HeroEquip* heroEquipLst::getCurEquip() const {
  auto o = owner_.lock();
  return o ? o->getCurEquip() : nullptr;
}

const Hero* heroEquipLst::getCurHero() const {
  auto o = owner_.lock();
  return o ? o->getCurHero() : nullptr;
}

int heroEquipLst::getCurHeroLvl() const {
  auto vo = getVO();
  return vo ? vo->getHeroLvl() : 1;
}

int heroEquipLst::getSubKind() const {
  auto o = owner_.lock();
  return o ? o->getData().subKind : 1;
}

std::shared_ptr<EquipSelectorVO> heroEquipLst::getVO() const {
  auto o = owner_.lock();
  return o ? o->getData().vo : nullptr;
}

}  // namespace orv::app
