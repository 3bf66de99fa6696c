/*
 * Builds the recommended page: the hero's recommended items for the slot's sub-kind, sorted and
 * laid out as rows in one layout inside the list view. setData collects and sorts the entries,
 * then showItems rebuilds the rows, sizes the content and sets the scroll position. That position
 * is either the percent saved before the rebuild or the last row the hero's level allows. Row
 * callbacks reach the owner through a weak pointer and do nothing once it is gone.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecomm.h"

#include <algorithm>
#include <tuple>

#include "app/common/LangM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Equip.h"
#include "app/props/equipprop.h"
#include "app/props/herorecommdequip.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroEquip/EquipSelector.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "base/Log.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

heroEquipLstRecomm::heroEquipLstRecomm(heroEquipLst& list) : list_(list) {
  content_ = ui::Layout::create();
  if (ui::Widget* view = list_.getLstRecomm()) content_->setContentSize(view->getContentSize());
  if (auto* lv = dynamic_cast<ui::ListView*>(list_.getLstRecomm())) lv->pushBackCustomItem(content_);
  createTitle();
}

// The titles hang on the list view's parent, not on content_, so removing the content would leave
// them on screen.
heroEquipLstRecomm::~heroEquipLstRecomm() {
  rows_.clear();
  if (content_) content_->removeFromParent();
  for (auto* t : {caption_.get(), kind_.get(), bandTitle_.get(), getTitle_.get()})
    if (t) t->removeFromParent();
}

void heroEquipLstRecomm::createTitle() {
  ui::Widget* view = list_.getLstRecomm();
  Node* parent = view ? view->getParent() : nullptr;
  const float y = view ? view->getPositionY() + view->getContentSize().height + 14 : 0;
  const float x = view ? view->getPositionX() : 0;
  const float w = view ? view->getContentSize().width : 400;
  auto label = [&](const std::string& text, Color3B colour, float at) {
    LabelParams p;
    p.text = text;
    p.size = kTitleSize;
    p.color = colour;
    auto t = MyLabel::create(p);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(at, y);
    if (parent) parent->addChild(t, 3);
    return t;
  };
  caption_ = label(getLangTxt("推荐"), Color3B{160, 160, 160}, x + 10);
  // The text is a placeholder; setData writes the sub-kind's name and places the label again.
  kind_ = label("xx", Color3B{90, 230, 90}, x + 10 + caption_->getContentSize().width);
  bandTitle_ = label(getLangTxt("推荐等级"), Color3B{200, 200, 200}, x + w * 0.5f);
  getTitle_ = label(getLangTxt("获取"), Color3B{200, 200, 200}, x + w * 0.8f);
}

float heroEquipLstRecomm::scrollPercent() const {
  auto* v = dynamic_cast<ui::ScrollView*>(list_.getLstRecomm());
  if (!v) return 0;
  // The inner container's y runs from -room at the top to 0 at the bottom. With an inner height of
  // 1000 and a view of 400, room is 600, and y -300 gives 50 percent. No room means nothing to
  // scroll, so 0 is returned before the division.
  const float room = v->getInnerContainerSize().height - v->getContentSize().height;
  if (room <= 0) return 0;
  return (v->getInnerContainerPosition().y + room) / room * 100;
}

void heroEquipLstRecomm::setData(const std::string& resetType) {
  resetType_ = resetType;
  keptPercent_.reset();
  // Read before the rows are rebuilt, as the percent depends on the current content height and
  // offset. Any other reset type leaves it empty, and the page jumps to the fitting row.
  if (resetType_ == "afterCom") keptPercent_ = scrollPercent();
  const int subKind = list_.getSubKind();
  kind_->setString(heroEquipProp::equipType(subKind).value_or(""));
  kind_->setPosition(caption_->getPositionX() + caption_->getContentSize().width, caption_->getPositionY());

  std::vector<EquipRecommEntry> entries;
  auto vo = list_.getVO();
  const int heroId = vo ? vo->getHeroID() : 0;
  for (const auto& [start, band] : props::herorecommdequip().getAllRecommendEquiLstById(heroId)) {
    // Bands without a positive end level or without items are left out. An item listed in two
    // bands gets a row for each.
    if (band.EndLvl <= 0 || band.Items.empty()) continue;
    for (int id : band.Items) {
      const props::EquipRow* row = props::equipprop().getProp(id);
      if (!row) {
        logError("recommended equipment: item %d has no equipment row; skipped", id);
        continue;
      }
      if (row->SubKind != subKind) continue;
      Equip item(id);
      entries.push_back(EquipRecommEntry{id, item.getBasePower(), item.getUseLvl(), start, band.EndLvl});
    }
  }
  // Orders by band start, then use level, then base power: (1, 10, 50) comes before (1, 10, 80),
  // and both before (11, 5, 20). Full ties keep the order they were collected in.
  std::stable_sort(entries.begin(), entries.end(), [](const EquipRecommEntry& a, const EquipRecommEntry& b) {
    return std::tie(a.startLvl, a.useLvl, a.basePower) < std::tie(b.startLvl, b.useLvl, b.basePower);
  });
  showItems(entries);
}

void heroEquipLstRecomm::showItems(const std::vector<EquipRecommEntry>& entries) {
  entries_ = entries;
  // The row objects go first, while their widgets are still attached to the old layout.
  rows_.clear();
  if (rowsLayout_) rowsLayout_->removeFromParent();
  rowsLayout_ = ui::Layout::create();
  content_->addChild(rowsLayout_);
  const int heroLvl = list_.getCurHeroLvl();
  const Equip* worn = list_.getCurEquip();
  auto owner = list_.owner();
  std::vector<std::shared_ptr<ui::Widget>> widgets;
  float rowH = 0;
  fitIndex_ = 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto widget = list_.getRecommItemUI();
    // With no template widget the loop ends, and the rows made so far are shown; if there are
    // none, the empty note appears.
    if (!widget) break;
    const EquipRecommEntry& e = entries[i];
    auto row = std::make_unique<heroEquipLstRecommItem>(widget);
    const int id = e.id;
    row->setBgTouchEvent([owner, id](const EquipListTouch& t) {
      if (auto o = owner.lock()) o->doCompairEquip(t, id);
    });
    row->setClickEvent([owner](const EquipListClick& c) {
      auto o = owner.lock();
      if (!o) return;
      // Showing the source and composing come first because they do not need the item in the bag.
      // Dressing and replacing need a held count above zero and then the use level, else a toast
      // names the level.
      if (c.clickType == "showSource") {
        o->showGoodSource(c.equipID);
      } else if (c.clickType == "com") {
        o->doEquipCom(c.equipID);
      } else if (c.hasNum > 0) {
        if (!c.getUseLvl) {
          EquipToast toast;
          toast.str = getLangTxt("需求英雄等级") + std::to_string(c.equipLvl) + getLangTxt("级");
          o->showInfoPanel(toast);
        } else if (c.clickType == "dress") {
          o->doDressEquip(c.equipID);
        } else if (c.clickType == "replace") {
          o->doReplaceEquip(c.equipID);
        }
      }
    });
    row->setData(e, heroLvl, worn);
    rowH = widget->getContentSize().height;
    // Counts from 1 and keeps the last fitting row in list order. Use levels 1, 20 and 40 at hero
    // level 30 give 2; if none fits it stays 1.
    if (e.useLvl <= heroLvl) fitIndex_ = static_cast<int>(i) + 1;
    widgets.push_back(widget);
    rows_.push_back(std::move(row));
  }
  ui::Widget* view = list_.getLstRecomm();
  const Size viewSize = view ? view->getContentSize() : Size{};
  const float step = rowH + kRowGap;
  // The last row has no gap after it: three rows of 90 with a gap of, say, 5 need 280. A short
  // list takes the view's height, so its rows start at the top.
  const float height = std::max(viewSize.height, widgets.empty() ? 0 : widgets.size() * step - kRowGap);
  content_->setContentSize({viewSize.width, height});
  rowsLayout_->setContentSize({viewSize.width, height});
  for (size_t i = 0; i < widgets.size(); ++i) {
    widgets[i]->setAnchorPoint({0, 1});
    // y grows upwards and each row is anchored at its top left, so row 0 touches the top edge and
    // later ones step down.
    widgets[i]->setPosition(0, height - static_cast<float>(i) * step);
    rowsLayout_->addChild(widgets[i]);
  }
  // Comes before the jumps below, which work from the inner container's size.
  if (auto* lv = dynamic_cast<ui::ListView*>(view)) lv->refreshView();
  if (auto* sv = dynamic_cast<ui::ScrollView*>(view)) empty_.show(*sv, rows_.empty());
  if (keptPercent_) {
    if (auto* sv = dynamic_cast<ui::ScrollView*>(view)) sv->jumpToPercentVertical(*keptPercent_);
  } else {
    jumpToCurFitLvlEquip(fitIndex_, step);
  }
}

void heroEquipLstRecomm::jumpToCurFitLvlEquip(int index, float rowStep) {
  auto* sv = dynamic_cast<ui::ScrollView*>(list_.getLstRecomm());
  if (!sv) return;
  const float cap = sv->getInnerContainerSize().height - sv->getContentSize().height;
  if (cap <= 0) {
    sv->jumpToTop();
    return;
  }
  // The offset is held to the scroll range, so late rows end at the bottom. With a step of 95 and
  // a cap of 600, index 5 gives 380, about 63 percent, while index 10 gives 855, cut to 600, or
  // 100 percent.
  const float offset = std::min(static_cast<float>(index - 1) * rowStep, cap);
  sv->jumpToPercentVertical(offset / cap * 100);
}

}  // namespace orv::app
