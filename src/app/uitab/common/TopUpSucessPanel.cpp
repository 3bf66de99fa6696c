/*
 * Builds the fixed parts of the plate once in the constructor and the text block anew for each set
 * of data. showRecharge() turns the notice's numbers into that data and puts the filled panel on
 * the running scene. A press on the button then leads to close(), which calls the stored callback
 * before the panel leaves the scene. Child order on the plate keeps the text below the button and
 * the title above the turning picture.
 */
#include "app/uitab/common/TopUpSucessPanel.h"

#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/PlateWord.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

RunAttr run(Color3B color) {
  RunAttr a;
  a.color = color;
  a.fontSize = TopUpSucessPanel::kFontSize;
  return a;
}

std::string caption(const char* text) { return withColon(getLangTxt(text)); }

}  // namespace

TopUpSucessPanel::TopUpSucessPanel() {
  Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kVeilOpacity);
  setTouchEnabled(true);  // swallows every touch while it stands

  NineSliceParams p;
  p.path = kPlate;
  p.width = kPlateWidth;
  p.height = kPlateHeight;
  bg_ = NineEnabledImageView::create(p);
  // Anchored at its lower left corner, so half the leftover space on each side centres it: a 960
  // wide screen gives x = (960 - 372) / 2 = 294.
  bg_->setAnchorPoint({0, 0});
  bg_->setPosition((screen.width - kPlateWidth) / 2, (screen.height - kPlateHeight) / 2);
  addChild(bg_, 0);

  okBtn_ = makeButton(kit::kTopUpButton, getLangTxt("确定"));
  okBtn_->setPosition(kPlateWidth / 2, kButtonY);
  // The button's handler reaches the panel through the plate it stands on.
  okBtn_->addTouchEventListener([](ui::Widget& button, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    Node* plate = button.getParent();
    if (auto* panel = dynamic_cast<TopUpSucessPanel*>(plate ? plate->getParent() : nullptr)) panel->close();
  });
  bg_->addChild(okBtn_, 2);

  ationImg_ = ui::ImageView::create(kTurning);
  ationImg_->setAnchorPoint({0.5f, 0.5f});
  ationImg_->setScale(0.7f);
  // The plate's height as y puts the centre on its top edge, so the picture stands half above the
  // plate, as does the title.
  ationImg_->setPosition(kPlateWidth / 2, kPlateHeight);
  // 180 degrees in 2 s, so a full turn takes 4 s; it repeats until close() stops it.
  ationImg_->runAction(RepeatForever::create(RotateBy::create(2, 180)));
  bg_->addChild(ationImg_, 3);

  title_ = ui::ImageView::create(kTitle);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(kPlateWidth / 2, kPlateHeight);
  writePlateWord(*title_, kTitle);
  bg_->addChild(title_, 4);
}

void TopUpSucessPanel::setData(const TopUpData& data) {
  backFun_ = data.backFun;
  // A second call replaces the block and the divider instead of stacking new ones over them.
  if (labForInfo_) labForInfo_->removeFromParent();
  if (imgForInfo_) imgForInfo_->removeFromParent();

  auto block = CustomListLabel::create(kBlockWidth);
  ImageAttr diamond;
  diamond.path = kDiamond;
  block->addHorizontalItem(run(kLabelColor), 0, caption("成功充值"));
  block->addHorizontalImageItem(diamond, kValueGap);
  block->addHorizontalItem(run(kValueColor), kValueGap, std::to_string(data.topUp));
  // extraTopUp means days for a month card and bonus diamonds otherwise, so only the second case
  // gets the diamond picture before the number.
  if (data.RcType == RC_TYPE_MONTH_CARD) {
    block->addVerticalItem(run(kLabelColor), 40, caption("可领天数"));
  } else {
    block->addVerticalItem(run(kLabelColor), 40, caption("额外获得"));
    block->addHorizontalImageItem(diamond, kValueGap);
  }
  block->addHorizontalItem(run(kValueColor), kValueGap, std::to_string(data.extraTopUp));
  block->addVerticalItem(run(kLabelColor), 60, caption("VIP经验"));
  ImageAttr vip;
  vip.path = kVipPicture;
  vip.scale = 0.25f;
  block->addHorizontalImageItem(vip, kValueGap);
  block->addHorizontalItem(run(kVipColor), 0, std::to_string(data.vip));
  // Centred in height: the block hangs down from its top-left corner.
  block->setPosition((kPlateWidth - 200) / 2, (kPlateHeight + block->getHeight()) / 2);
  bg_->addChild(block, 1);
  labForInfo_ = block;

  imgForInfo_ = ui::ImageView::create(kDivider);
  imgForInfo_->setAnchorPoint({0.5f, 0.5f});
  imgForInfo_->setScale(0.7f);
  imgForInfo_->setPosition(kPlateWidth / 2, kPlateHeight / 2 - 20);
  bg_->addChild(imgForInfo_, 1);
}

void TopUpSucessPanel::close() {
  auto keep = ptr();  // backFun may drop the last other handle
  if (backFun_) {
    // The call goes through a copy, so the callback can replace backFun_ by setData() without
    // destroying the function that is running.
    auto fn = backFun_;
    fn();
  }
  ationImg_->stopAllActions();
  removeFromParent();
}

std::shared_ptr<TopUpSucessPanel> TopUpSucessPanel::showRecharge(int64_t vipExp, int rcType, int64_t giveGold,
                                                                 int64_t monthCardDaysLeft) {
  Scene* scene = runningScene();
  if (!scene) {
    logError("TopUpSucessPanel: no running scene to show the recharge on");
    return nullptr;
  }
  TopUpData d;
  d.topUp = vipExp;
  d.RcType = rcType;
  // With giveGold 330 and vipExp 300 the bonus shown is 30; a month card ignores giveGold and
  // shows its days.
  d.extraTopUp = rcType == RC_TYPE_MONTH_CARD ? monthCardDaysLeft : giveGold - vipExp;
  d.vip = vipExp;
  auto panel = create();
  panel->setData(d);
  scene->addChild(panel, MAXPRIORITY + 1);
  return panel;
}

}  // namespace orv::app
