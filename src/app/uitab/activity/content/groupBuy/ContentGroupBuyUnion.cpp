/*
 * Adds two lines to the shared strip, the union's name above and its recharge total below, and a
 * ranking button to the bottom bar. Both lines are filled by updataInfo(), which runs once when
 * the strip is built and again whenever the base calls updateTotal(). Name and total come from
 * UnionM separately, so the total can show while the name is still unknown.
 */
#include "app/uitab/activity/content/groupBuy/ContentGroupBuyUnion.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
Color4B unionNameColour(Color3B c) { return {c.r, c.g, c.b, 255}; }

// The union record's name; nothing while the record has not arrived or names none.
std::optional<std::string> groupBuyUnionName() {
  const nlohmann::json* rec = UnionM ? UnionM->getUnionIf() : nullptr;
  if (!rec || !rec->is_object()) return std::nullopt;
  auto it = rec->find("UnionName");
  // A missing, non-string or empty name all count as unknown, so the caller needs just one
  // fallback.
  if (it == rec->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

void ContentGroupBuyUnion::doInit() {
  GroupBuyPanelBase::doInit();
  // The ranking opens for everybody, in a union or not.
  rankBtn_ = createBottomBtn(getLangTxt("排行榜"), [] {
    // MenuM is looked up at the press, not when the button is made, and a press without it does
    // nothing.
    if (MenuM) MenuM->clickLjrgRank();
  });
}

std::shared_ptr<ui::Layout> ContentGroupBuyUnion::createRecLayout(float width, float height) {
  auto strip = GroupBuyPanelBase::createRecLayout(width, height);
  // The strip is split into two lines centred at three quarters and one quarter of its height: 69
  // and 23 for a height of 92.
  const float upper = height * 3 / 4, lower = height / 4;
  auto nameCaption = MyLabel::create(getLangTxt("公会名称") + langMarks("："), kCaptionFont, Color3B::white());
  nameCaption->setAnchorPoint({0, 0.5f});
  nameCaption->setPosition({kCaptionLeft, upper});
  strip->addChild(nameCaption);
  nameLab_ = MyLabel::create("", kNameFont, kGreen);
  nameLab_->setAnchorPoint({0, 0.5f});
  nameLab_->setPosition({kCaptionLeft + nameCaption->getContentSize().width, upper});
  strip->addChild(nameLab_);

  auto totalCaption = MyLabel::create(getLangTxt("公会累计") + langMarks("："), kCaptionFont, Color3B::white());
  totalCaption->setAnchorPoint({0, 0.5f});
  totalCaption->setPosition({kCaptionLeft, lower});
  strip->addChild(totalCaption);
  auto diamond = ui::ImageView::create(kDiamond);
  diamond->setScale(kDiamondScale);
  diamond->setAnchorPoint({0, 0.5f});
  const float diamondX = kCaptionLeft + totalCaption->getContentSize().width;
  diamond->setPosition({diamondX, lower});
  strip->addChild(diamond);
  totalLab_ = makeTotalLabel();
  // The content size leaves out the scale, so it is multiplied in by hand: a picture 40 wide takes
  // up 32, and the total starts 4 further on.
  totalLab_->setPosition({diamondX + diamond->getContentSize().width * kDiamondScale + 4, lower});
  strip->addChild(totalLab_);
  // Comes last because updataInfo() returns at once until both labels exist.
  updataInfo();
  return strip;
}

std::string ContentGroupBuyUnion::rowTitle(int64_t i) const {
  const auto* obj = dynamic_cast<const ActivityObjThreshold*>(actDataObj());
  return getLangTxt("公会累计充值钻石") + langMarks("：") + groupBuyTargetText(obj ? obj->getCurItemNeedNum(i) : 0);
}

void ContentGroupBuyUnion::updataInfo() {
  if (!nameLab_ || !totalLab_) return;
  // A union ID of 0 means no union. The total is then written as 0 outright, so a figure from an
  // earlier union does not stay on show.
  if (!UnionM || UnionM->getPerUnionID() == 0) {
    nameLab_->setString(getLangTxt("您尚未加入任何公会"));
    nameLab_->setTextColor(unionNameColour(kYellow));
    totalLab_->setString("0");
    return;
  }
  // A member whose record has no usable name gets the placeholder, not the no-union notice.
  nameLab_->setString(groupBuyUnionName().value_or(kNameUnknown));
  nameLab_->setTextColor(unionNameColour(kGreen));
  totalLab_->setString(std::to_string(UnionM->getLJRecGold().gold));
}

}  // namespace orv::app::activityUi
