/*
 * Shows one tip text and one button whose destination depends on the activity's type. The first
 * setData with an activity object builds everything, using the box itself as the mark that this is
 * done. Building the button also fixes target_ and, for the black shop, the permission; a release
 * later acts on those stored values without looking at the activity again. The permission is
 * worked out by a free function from plain numbers, so it needs no panel.
 */
#include "app/uitab/activity/content/common/DiscountPrompt.h"

#include <algorithm>
#include <climits>

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/props/buildopenprop.h"
#include "app/props/shopbaseprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

// Gathers the two table rows the decision needs, lets the shared button rule decide and turns its
// answer into a permission with a reason. A missing table row is logged and does not stop the
// decision.
BlackShopPermission blackShopPermission(int64_t vipLvl, int64_t teamLvl, bool merchantVisiting) {
  const props::ShopBaseRow* base = props::shopbaseprop().getProp(1);
  const std::optional<int> openLvl = props::buildopenprop().openLevel(SHOP_BLACK_OPEN);
  if (!base) logError("discount prompt: the black shop's base row is missing; only a visit opens the shop");
  if (!openLvl) logError("discount prompt: the black shop has no unlock row; only a visit opens the shop");
  // Clamps instead of casting, since a plain cast could wrap: a level of 3000000000 becomes
  // INT_MAX, not a negative number.
  auto toInt = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
  // A missing opening level goes in as INT_MAX, which no ordinary team level reaches, so the gap
  // cannot open the shop by level.
  const props::BlackShopButton rule =
      props::blackShopButtonRule(toInt(vipLvl), toInt(teamLvl), openLvl.value_or(INT_MAX), merchantVisiting);
  // Built ahead of the switch because two outcomes use it; without the base row the text simply
  // leaves out the level number.
  const std::string vipReason = getLangTxt("VIP") + (base ? std::to_string(base->BShopUnlockVipLvl) : "") +
                                getLangTxt("永久开放黑店，黑店尚未到访您的主城");
  switch (rule) {
    case props::BlackShopButton::Open: return {true, ""};
    case props::BlackShopButton::LevelTooLow:
      // There is no opening level to name here, so the VIP text stands in.
      if (!openLvl) return {false, vipReason};
      // Looked up too, so that an English build does not show Chinese.
      return {false, getLangTxt("黑店在战队等级") + std::to_string(*openLvl) + getLangTxt("级时候开放")};
    case props::BlackShopButton::NotVisiting: break;
  }
  return {false, vipReason};
}

// Without an activity object the answer is false, so callers need no null check of their own.
bool DiscountPrompt::permanent() const {
  const ActivityObjBase* obj = actDataObj();
  return obj && obj->getActivityKind() == luaDefine::KIND_FOREVER;
}

void DiscountPrompt::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  // A second call still runs the base's part above but must not build a second caption, box and
  // button.
  if (!actDataObj() || promptBox_) return;
  // The template's list holds no rows here.
  if (listView_) {
    listView_->setTouchEnabled(false);
    listView_->setVisible(false);
  }
  if (permanent()) setBottomInfo(getLangTxt("永久"));
  initPromptInfo();
  createToAltarBtn();
}

// Measures downwards from the title block: with a body 400 high, a title of 100 and a caption of
// 24, the caption hangs from 400 - 100 - 6 = 294 and the box reaches from the body's bottom up to
// 294 - 24 - 6 = 264.
void DiscountPrompt::initPromptInfo() {
  const ActivityObjBase* obj = actDataObj();
  const Size body = contentUi_->getContentSize();
  const float top = body.height - layoutTitle_->getContentSize().height - kTitleGap;
  promptTitle_ = MyLabel::create(getLangTxt("温馨提示") + ":", kTextFont, kCyan);
  promptTitle_->setAnchorPoint({0, 1});
  promptTitle_->setPosition({kContentTitleBorderDisX, top});
  contentUi_->addChild(promptTitle_);

  // From under the caption down to the bottom bar.
  const float boxTop = top - promptTitle_->getContentSize().height - kBoxGap;
  promptBox_ = ui::ImageView::create(kBoxPath);
  promptBox_->setScale9Enabled(true);
  promptBox_->setCapInsets({10, 10, 40, 40});
  promptBox_->ignoreContentAdaptWithSize(false);
  // On a body too short for the title and caption boxTop falls below zero; the box then gets
  // height 0, never a negative one.
  promptBox_->setContentSize({kBoxW, std::max(0.0f, boxTop)});
  promptBox_->setAnchorPoint({0.5f, 0});
  promptBox_->setPosition({body.width / 2, 0});
  contentUi_->addChild(promptBox_);

  LabelParams p;
  p.text = obj ? obj->getDesc1() : "";
  p.size = kTextFont;
  p.color = kGreen;
  promptText_ = MyLabel::newShadow(p);
  // The same margin on both sides leaves 495 - 2 * 15 = 465 for a line of text.
  promptText_->setMaxLineWidth(kBoxW - 2 * kTextSide);
  promptText_->setAnchorPoint({0, 1});
  promptText_->setPosition({kTextSide, promptBox_->getContentSize().height - kTextSide});
  promptBox_->addChild(promptText_);
}

ui::ButtonPtr DiscountPrompt::createToAltarBtn() {
  const ActivityObjBase* obj = actDataObj();
  // The object's own type is preferred; the type the panel holds serves when there is no object.
  const int64_t type = obj ? obj->getActivityType() : activityType();
  std::string title = "前往祭坛";
  switch (type) {
    case luaDefine::ACT_DmdTenCNum_Dcnt: target_ = Target::Altar; break;
    case luaDefine::ACT_BlackShop_Dcnt: {
      title = "前往黑店";
      target_ = Target::BlackShop;
      // Decided once: a merchant who arrives or leaves later changes nothing
      // until the panel is built again.
      const int64_t vip = Player ? Player->getVipLvl() : 0;
      const int64_t lvl = Player ? Player->getLvl() : 1;
      // A missing shop manager counts as no merchant visiting.
      blackShop_ = blackShopPermission(vip, lvl, BlackShopM && BlackShopM->getShopIsOpen());
      break;
    }
    case luaDefine::ACT_Recharge_Rebate: {
      title = "前往充值";
      target_ = Target::Recharge;
      npcImg_ = ui::ImageView::create(kRebateNpc);
      npcImg_->setFlippedX(true);
      npcImg_->setScale(kNpcScale);
      npcImg_->setAnchorPoint({1, 0});
      npcImg_->setPosition({contentUi_->getContentSize().width, 0});
      contentUi_->addChild(npcImg_, 1);
      break;
    }
    default: target_ = Target::None;
  }
  // The panel keeps the button and the button keeps this callback, so the callback holds the panel
  // weakly to avoid a cycle that would never be freed.
  std::weak_ptr<Node> self = shared_from_this();
  toAltarBtn_ = createBottomBtn(getLangTxt(title), [self] {
    if (auto panel = std::static_pointer_cast<DiscountPrompt>(self.lock())) panel->onToAltarBtn();
  });
  return toAltarBtn_;
}

void DiscountPrompt::onToAltarBtn() {
  switch (target_) {
    case Target::Altar:
      if (MenuM) MenuM->clickAltar();
      return;
    case Target::BlackShop:
      // The permission is filled in the same case that sets this target, so a refused press has a
      // reason to show.
      if (blackShop_ && blackShop_->allowed) {
        if (MenuM) MenuM->clickShop(nullptr, nlohmann::json{{"type", SHOP_BLACK}});
      } else if (blackShop_) {
        showToast(blackShop_->reason, uiC());
      }
      return;
    case Target::Recharge:
      if (MenuM) MenuM->clickVip(2);
      return;
    case Target::None: return;
  }
}

void DiscountPrompt::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  // A permanent activity keeps "永久" in its bottom bar.
  if (permanent()) return;
  standardCountDownEnd();
}

}  // namespace orv::app::activityUi
