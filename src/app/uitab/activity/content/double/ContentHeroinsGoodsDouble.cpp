/*
 * Draws a double-reward panel in two stages and sends the player to the announced mode. Init
 * creates the widgets and picks the class's texts; the first setData that leaves a data object
 * then fills, sizes and shows them through showBgBody. A press passes the start check in
 * onGoBtnClick before it reaches goToMode. The two subclasses here replace only initTypeParam and
 * goToMode, so layout, start check and countdown are shared.
 */
#include "app/uitab/activity/content/double/ContentHeroinsGoodsDouble.h"

#include <algorithm>

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

// The base goes first because createMainBody uses contentUi_ and bottomUi_ without a null check.
// initTypeParam is virtual and may come last, since createMainBody reads none of its values.
void ContentHeroinsGoodsDouble::doInit() {
  ActivityContentBaseHasCTop::doInit();
  createMainBody();
  initTypeParam();
}

void ContentHeroinsGoodsDouble::initTypeParam() {
  // Filled by position: short description, bottom line, button title, picture path. All four are
  // strings, so a swapped pair would still compile.
  typeParam_ = {"英雄副本：每个英雄副本都几率获得对应英雄的灵魂碎片等稀有物品，想要收集英雄多去闯闯关吧！",
                "普通副本通关后才能选择对应英雄难度", "英雄副本",
                "res/uitab/uiActivity/texture/content_heroins_gooddouble.png"};
}

void ContentNormalinsGoodsDouble::initTypeParam() {
  typeParam_ = {"普通副本：英雄晋阶的徵记和装备道具材料最主要的来源地，也是战术和技术练手的最简单关卡哦。",
                "装备徵记道具基本出产地", "普通副本", "res/uitab/uiActivity/texture/content_normalins_gooddouble.png"};
}

void ContentEscortGoodsDouble::initTypeParam() {
  typeParam_ = {"神石护送：神陨神石矿富含大量的财富，神石碎片又是英雄神器精炼的唯一资源，快去争夺属于你的那一份。",
                "神石碎片是升级神器唯一的资源", "神石护送",
                "res/uitab/uiActivity/texture/content_escort_gooddouble.png"};
}

void ContentHeroinsGoodsDouble::createMainBody() {
  const Size body = contentUi_->getContentSize();
  labSubTitle_ = MyLabel::create("", kSubTitleFont, kLightGrey);
  // A body 600 wide wraps the text at 560; the floor of 1 keeps the width positive when the body
  // is narrower than both margins.
  labSubTitle_->setMaxLineWidth(std::max(1.0f, body.width - 2 * kSubTitleSide));
  labSubTitle_->setAnchorPoint({0, 1});
  contentUi_->addChild(labSubTitle_);

  layoutBg_ = ui::Layout::create();
  layoutBg_->setAnchorPoint({0, 0});
  layoutBg_->setPosition({0, 0});
  contentUi_->addChild(layoutBg_);

  ActivityButtonParams p;
  p.textureNormal = kGoBtnPath;
  p.width = config().isEnglish() ? kGoBtnWEn : kGoBtnWCn;
  p.height = kGoBtnH;
  p.name = "goBtn";
  // The panel holds goBtn_, so a shared pointer captured by the button's handler would form a
  // cycle and keep both alive.
  std::weak_ptr<Node> self = shared_from_this();
  p.clickFun = [self](ui::Button&, ui::TouchEventType) {
    if (auto panel = std::static_pointer_cast<ContentHeroinsGoodsDouble>(self.lock())) panel->onGoBtnClick();
  };
  goBtn_ = createButton(p);
  // Stays hidden until showBgBody has given it a title and a place, which needs a data object.
  goBtn_->setVisible(false);
  layoutBg_->addChild(goBtn_, 2);

  LabelParams line;
  line.size = kTextFont;
  line.color = kGreen;
  labSubTitle2_ = MyLabel::newShadow(line);
  labSubTitle2_->setAnchorPoint({0, 0});
  labSubTitle2_->setPosition({kEdge, kEdge});
  contentUi_->addChild(labSubTitle2_, 2);

  const Size bar = bottomUi_->getContentSize();
  labBottomTitle_ = MyLabel::create(getLangTxt("剩余时间") + ":", kBottomFont, kCyan);
  labBottomTitle_->setAnchorPoint({0, 0.5f});
  labBottomTitle_->setPosition({kBottomLeft, bar.height / 2});
  bottomUi_->addChild(labBottomTitle_);
  labBottom_ = MyLabel::create("", kBottomFont, labBottomColor_.value_or(Color3B::white()));
  labBottom_->setAnchorPoint({0, 0.5f});
  // The time starts where the translated caption ends, so a caption 100 wide puts it at x = 115.
  labBottom_->setPosition({kBottomLeft + labBottomTitle_->getContentSize().width, bar.height / 2});
  bottomUi_->addChild(labBottom_);
}

void ContentHeroinsGoodsDouble::setData(ActivityObjBase* dataObj) {
  ActivityContentBaseHasCTop::setData(dataObj);
  // contentImg_ doubles as the "already drawn" mark: a later setData still reaches the base but
  // adds no second picture or description.
  if (!actDataObj() || contentImg_) return;
  showBgBody();
}

void ContentHeroinsGoodsDouble::showBgBody() {
  const ActivityObjBase* obj = actDataObj();
  const Size body = contentUi_->getContentSize();
  // The top block's height is known now that its texts are set.
  const float blockTop = body.height - layoutTitle_->getContentSize().height;
  labSubTitle_->setString(typeParam_.subTitleStr.empty() ? "" : getLangTxt(typeParam_.subTitleStr));
  labSubTitle_->setPosition({kSubTitleSide, blockTop});
  // With a body 500 high and a top block of 120, blockTop is 380 and this layout gets 320; the
  // floor of 0 covers a block that leaves no room.
  layoutBg_->setContentSize({body.width, std::max(0.0f, blockTop - kSubTitleH)});
  const Size bg = layoutBg_->getContentSize();

  contentImg_ = ui::ImageView::create(typeParam_.contentImgPath);
  contentImg_->setAnchorPoint({0, 0});
  contentImg_->setPosition({0, 0});
  layoutBg_->addChild(contentImg_, 1);

  if (!typeParam_.btnTitleStr.empty()) setBtnTitle(*goBtn_, getLangTxt(typeParam_.btnTitleStr), kGoBtnFont);
  goBtn_->setAnchorPoint({0.5f, 0.5f});
  // Placed by its centre: in a layout 600 wide, a button 160 wide stands at x = 500 and ends 20
  // short of the right edge.
  goBtn_->setPosition({bg.width - kSubTitleSide - goBtn_->getContentSize().width / 2, bg.height / 2});
  goBtn_->setVisible(true);

  labSubTitle2_->setString(typeParam_.bottumDescStr.empty() ? "" : getLangTxt(typeParam_.bottumDescStr));

  labDesc2_ = MyLabel::newOutline(obj ? obj->getDesc2() : "", kTextFont, Color3B::white());
  // Anchored at its right end, so a longer description grows leftwards from the corner.
  labDesc2_->setAnchorPoint({1, 0});
  labDesc2_->setPosition({bg.width - kEdge, kEdge});
  layoutBg_->addChild(labDesc2_, 2);
}

void ContentHeroinsGoodsDouble::onGoBtnClick() {
  if (isReadyActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  goToMode();
}

// A missing InsM counts as locked. Progress equal to heroInstOpenIID already opens the mode,
// because only a lower number is refused.
void ContentHeroinsGoodsDouble::goToMode() {
  // The chapter screen tests its hero tab the same way.
  if (!InsM || InsM->getNormalInsNum() < CampaignModel::heroInstOpenIID()) {
    showToast(getLangTxt("普通本通关第一章节后开放"), uiC());
    return;
  }
  if (MenuM) MenuM->clickInstance(nullptr, nlohmann::json{{"isHero", true}});
}

void ContentNormalinsGoodsDouble::goToMode() {
  if (MenuM) MenuM->clickInstance(nullptr, nlohmann::json{{"isHero", false}});
}

void ContentEscortGoodsDouble::goToMode() {
  // The router refuses below the escort's unlock level with its own toast.
  if (MenuM) MenuM->clickLadder(uiC());
}

void ContentHeroinsGoodsDouble::doCountDonw() {
  ActivityContentBaseHasCTop::doCountDonw();
  standardCountDownEnd();
}

}  // namespace orv::app::activityUi
