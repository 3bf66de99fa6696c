/*
 * Lays out the counts, the chosen list and the break button in a given panel, and holds the shard
 * total. addDonateVal and resetVal change the total, and showValue carries it to the number, the
 * glow and the mark. addDonateVal leaves the chosen list alone, so the caller must update both
 * together; resetVal clears both. A press with a total blocks the button and opens the
 * confirmation, whose closing unblocks it.
 */
#include "app/uitab/privateShop/breakDown/breakVal.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/Player.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::priShop {

using namespace engine;

namespace {

// A label anchored at its left middle, added to `host`.
std::shared_ptr<ui::Text> breakValLabel(Node& host, const std::string& text, float size, Color3B color, Vec2 at) {
  auto t = MyLabel::newOutline(text, size, color);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(at);
  host.addChild(t, 2);
  return t;
}

}  // namespace

std::shared_ptr<breakVal> breakVal::create(ui::Widget* panel, std::weak_ptr<UIControl> uiC,
                                           std::weak_ptr<Node> flightHost) {
  if (!panel) {
    logError("breakVal: no value panel to build into");
    return nullptr;
  }
  // The constructor is private, out of reach of make_shared. The shared_ptr must exist before
  // build, which takes weak_from_this.
  std::shared_ptr<breakVal> v(new breakVal());
  v->uiC_ = std::move(uiC);
  v->flightHost_ = std::move(flightHost);
  v->build(*panel);
  return v;
}

void breakVal::build(ui::Widget& panel) {
  panel_ = panel.ptr();
  const Size s = panel.getContentSize();
  auto title = MyLabel::newOutline(getLangTxt("英灵熔炉"), kTitleSize);
  title->setPosition(s.width / 2, s.height - 28);
  panel.addChild(title, 2);

  const float left = 24;
  auto gainTitle =
      breakValLabel(panel, getLangTxt("可分解") + langMarks("："), kTextSize, Color3B::white(), {left, s.height - 74});
  // Placed 4 after the title's measured width, so a longer translation pushes the number along.
  valueLab_ =
      breakValLabel(panel, "0", kTextSize, kNumber, {left + gainTitle->getContentSize().width + 4, s.height - 74});
  auto heldTitle =
      breakValLabel(panel, getLangTxt("已拥有") + langMarks("："), kTextSize, Color3B::white(), {left, s.height - 106});
  heldLab_ =
      breakValLabel(panel, "0", kTextSize, kNumber, {left + heldTitle->getContentSize().width + 4, s.height - 106});

  // The chosen area: between the counts and the button area.
  Node* area = panel.seekByName("Panel_btn_area");
  btnArea_ = area ? area->ptr() : nullptr;
  // The area's top edge for whatever anchor it has: y 10, height 60 and anchor 0.5 give 10 + 60 *
  // 0.5 = 40. Without an area the list ends above a fixed 70.
  const float areaTop =
      area ? area->getPositionY() + area->getContentSize().height * (1 - area->getAnchorPoint().y) : 70.0f;
  hint_ = MyLabel::newOutline(getLangTxt("点击可取消分解的灵魂石"), kHintSize, Color3B{200, 200, 200});
  hint_->setPosition(s.width / 2, s.height - 138);
  panel.addChild(hint_, 2);
  const float listTop = s.height - 156, listBottom = areaTop + 8;
  // A panel 400 high with areaTop 70 gives a list from 78 to 244, so 166 high. A panel too low for
  // a list gives height 0, not a negative one.
  const Size listSize{s.width - 2 * 12, std::max(0.0f, listTop - listBottom)};
  chosen_ = DonateGoodsPanel::create(listSize, flightHost_);
  chosen_->setPosition(12, listBottom);
  panel.addChild(chosen_, 2);
  mark_ = MyLabel::newOutline("-" + getLangTxt("未添加") + "-", kTextSize, Color3B{160, 160, 160});
  mark_->setPosition(s.width / 2, listBottom + listSize.height / 2);
  panel.addChild(mark_, 2);

  // This object owns the button, so a strong pointer in its callback would keep both alive for
  // good.
  std::weak_ptr<breakVal> weak = weak_from_this();
  btn_ = breakBtn::create([weak] {
    if (auto me = weak.lock()) me->onBreakPressed();
  });
  if (area) {
    const Size as = area->getContentSize();
    btn_->setPosition(as.width / 2, as.height / 2);
    area->addChild(btn_, 2);
  } else {
    btn_->setPosition(s.width / 2, 40);
    panel.addChild(btn_, 2);
  }
  // Must come last: showValue uses the button and the mark without a null check.
  resetVal();
}

void breakVal::addDonateVal(int64_t n) {
  // The total stops at 0: 5 with n = -8 becomes 0.
  value_ = std::max<int64_t>(0, value_ + n);
  showValue();
}

void breakVal::showValue() {
  if (valueLab_) valueLab_->setString(std::to_string(value_));
  if (value_ != 0) {
    btn_->light();
    mark_->setVisible(false);
  } else {
    btn_->unLight();
    mark_->setVisible(true);
  }
}

void breakVal::showHeld() {
  if (heldLab_) heldLab_->setString(std::to_string(Player ? Player->getHeroChip().value_or(0) : 0));
}

void breakVal::resetVal() {
  value_ = 0;
  showHeld();
  showValue();
  setBtnUsable();
  if (chosen_) chosen_->setNullDonateGoods();
}

void breakVal::setBtnUsable() {
  if (btn_) btn_->setBlocked(false);
}

Vec2 breakVal::getBtnWorldPos() const {
  // The area's centre comes first, then the button's own; with neither the result is the origin.
  if (auto area = btnArea_.lock()) {
    const Size s = area->getContentSize();
    return area->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  if (btn_) return btn_->convertToWorldSpace({btn_->getContentSize().width / 2, btn_->getContentSize().height / 2});
  return {};
}

void breakVal::onBreakPressed() {
  if (value_ == 0) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt("尚未添加可分解的灵魂石"));
    toast->fadeInOut(screenRefOf(uiC_.lock().get()));
    return;
  }
  // dialog_ is weak, so it blocks a second confirmation just as long as the first one exists.
  if (dialog_.lock()) return;
  btn_->setBlocked(true);
  std::weak_ptr<breakVal> weak = weak_from_this();
  auto usable = [weak] {
    if (auto me = weak.lock()) me->setBtnUsable();
  };
  // On OK the dialog runs usable first, so the button is already unblocked when the event is
  // posted. Cancelling runs usable alone.
  dialog_ = BreakDialog::create(value_, uiC_, nullptr, usable, [] {
    if (ObjNotificationM) ObjNotificationM->postEvent(TALENT_BAG_DONATE_BTN);
  });
  // No dialog means its close callback will never run, so the button is unblocked here.
  if (!dialog_.lock()) setBtnUsable();
}

}  // namespace orv::app::priShop
