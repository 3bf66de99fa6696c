/*
 * Fills one item row under the grid and turns a tap on its button into a click report. A single
 * call to setData shows the icon, name, count and button word, and builds the reason text;
 * onBtnClick later reads that reason and the stored record, so the last record set decides what a
 * tap asks for. Taps arrive through the base's button listener or through the guide's callback,
 * and both end in onBtnClick. The glow starts on a delay, so it is cancelled or checked again
 * whenever the row changes or goes away.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAllSelItem.h"

#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/goods/Equip.h"
#include "app/uitab/heroEquip/heroEquipProp.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kSelGrey{160, 160, 160}, kSelPurple{200, 110, 255};

Color4B selRgba(Color3B c) { return {c.r, c.g, c.b, 255}; }

void selPlaceAfter(Node& n, const Node& before, float gap = 0) {
  // The caption is anchored at its left edge, so position plus scaled width is its right edge.
  // With x 10, width 36, scale 1 and gap 4, the next label starts at 50.
  n.setPosition(before.getPositionX() + before.getContentSize().width * before.getScaleX() + gap,
                before.getPositionY());
}

}  // namespace

heroEquipLstAllSelItem::heroEquipLstAllSelItem(std::shared_ptr<ui::Widget> row) : heroEquipLstItemBase(std::move(row)) {
  Node* text = info_ ? static_cast<Node*>(info_) : row_.get();
  const float h = text ? text->getContentSize().height : 90;
  recommCaption_ = equipListText::rowLabel(text, kLineSize, kSelGrey, false);
  recommCaption_->setString(getLangTxt("推荐"));
  recommCaption_->setPosition(10, h * 0.2f);
  recommWord_ = equipListText::rowLabel(text, kLineSize, kSelPurple, false);
  if (btn_ && GuideM) {
    std::weak_ptr<bool> alive = alive_;
    GuideM->regGuidNodeClickEvent(btn_->ptr(), kGuideName, [this, alive](Node&, ui::TouchEventType t, int) {
      // Only the release dresses; a true answer to the press would end the
      // guide's step before the item was put on.
      if (alive.expired() || (t != ui::TouchEventType::Ended && t != ui::TouchEventType::Canceled)) return false;
      return onBtnClick();
    });
  }
  marker_ = ui::ImageView::create(kMarker);
  marker_->setAnchorPoint({1, 1});
  if (row_) {
    marker_->setPosition(row_->getContentSize().width, row_->getContentSize().height);
    row_->addChild(marker_, 5);
  }
  marker_->setVisible(false);
}

// The row widget is shared and can outlive this object, so the pending timer and the glow nodes
// are taken off it here.
heroEquipLstAllSelItem::~heroEquipLstAllSelItem() { setGlow(false); }

bool heroEquipLstAllSelItem::glowShown() const { return glowFront_ != nullptr; }

void heroEquipLstAllSelItem::setGlow(bool on) {
  // Any start still waiting is dropped first, whichever way the glow is switched. Turning it on
  // again while it plays leaves the running glow alone.
  if (row_) row_->unschedule("rowGlow");
  if (!on) {
    for (auto* g : {&glowFront_, &glowBack_})
      if (*g) {
        (*g)->removeFromParent();
        g->reset();
      }
    return;
  }
  if (glowFront_ || !btn_ || !row_) return;
  // The glow starts a moment after the row is filled; the row may be gone by then.
  std::weak_ptr<bool> alive = alive_;
  row_->scheduleOnce(
      [this, alive](float) {
        // The row may have been refilled with an unmarked item during the delay, so marked_ is
        // read again here.
        if (alive.expired() || glowFront_ || !btn_ || !marked_) return;
        const Vec2 at{btn_->getContentSize().width / 2, btn_->getContentSize().height / 2};
        glowFront_ = MyArm::newArm(kGlowFile, kGlowDir);
        glowBack_ = MyArm::newArm(kGlowFile, kGlowDir);
        glowFront_->setPosition(at);
        glowBack_->setPosition(at);
        // The button's word sits at order 2, so the front part at 4 lies over it and the back part
        // at -1 lies under it.
        btn_->addChild(glowFront_, 4);
        btn_->addChild(glowBack_, -1);
        glowFront_->play(std::string(kGlowFile) + "_1", 1);
        glowBack_->play(std::string(kGlowFile) + "_2", 1);
      },
      kGlowDelay, "rowGlow");
}

void heroEquipLstAllSelItem::setData(const EquipRowData& record) {
  data_ = record;
  // The worn item itself is never the one to recommend.
  marked_ = record.isMarker && !(record.curEquip && record.curEquip->getId() == record.id);
  marker_->setVisible(marked_);
  recommCaption_->setVisible(marked_);
  recommWord_->setVisible(marked_);
  setUsableLook(true);
  setGlow(marked_);

  showIcon(record.id);

  Equip item(record.id);
  reason_.clear();
  const int useLvl = item.getUseLvl();
  // A hero exactly at the use level passes: use level 40 gives a reason at hero level 39 and none
  // at 40.
  if (useLvl > record.heroLvl) reason_ += getLangTxt("需求英雄等级") + std::to_string(useLvl) + getLangTxt("级");
  bool careerFails = false;
  if (record.hero && !record.hero->checkEquipIsFitCareerID(record.id)) {
    careerFails = true;
    const int career = heroEquipProp::getEquipEpCareerID(record.id);
    if (auto cfg = career > 0 ? heroEquipProp::equipCareerConfig(career) : std::nullopt) {
      if (!reason_.empty()) reason_ += "\n";
      reason_ += "  " + cfg->name_cn + getLangTxt("英雄专属") + "  ";
    }
  }
  // Has to follow showIcon, because the red marker is attached to the icon made there.
  markUnusable(useLvl > record.heroLvl || careerFails);

  name_->setString(equipListText::goodsName(record.id));
  name_->setTextColor(selRgba(heroEquipProp::nameColor(item.getColor().value_or(-1))));
  showHeld(BagM ? BagM->getNumById(record.id) : 0);

  // The compose row keeps its own word even when the slot has a worn item; onBtnClick tests in the
  // same order.
  const std::string word = record.itemType == std::string("com") ? getLangTxt("合成")
                           : record.curEquip                     ? getLangTxt("替换")
                                                                 : getLangTxt("穿戴");
  recommWord_->setString(word);
  selPlaceAfter(*recommWord_, *recommCaption_, 4);
  setAction(word);
}

bool heroEquipLstAllSelItem::onBtnClick() {
  EquipListClick c;
  c.equipID = data_.id;
  if (!reason_.empty()) {
    c.clickType = "err";
    c.useErrStr = reason_;
  } else if (data_.itemType == std::string("com")) {
    c.clickType = "com";
  } else {
    // The worn item's pointer is only tested for null here, not followed.
    c.clickType = data_.curEquip ? "replace" : "dress";
  }
  report(c);
  return true;
}

}  // namespace orv::app
