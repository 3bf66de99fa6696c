/*
 * Lays out the card that both offer kinds share and leads from its button to the mine line-up. A
 * subclass fills mid_ and addValue_, calls buildCard, and then setTimeText as often as its time
 * changes. A tap goes to the subclass's btnClickOn, which ends in openLineup; that hands the
 * offer's hero to the mine model before the menu opens the line-up.
 */
#include "app/uitab/mine/selectHeroPanel/mineOfferItem.h"

#include "app/MenuM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/mine/MineM.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr const char* kOfferRibbon = "res/uitab/uiMine/textures/recommend_ribbon.png";
constexpr const char* kOfferButton = "res/common/texture/button/btn_1.png";
constexpr const char* kOfferButtonOn = "res/common/texture/button/btn_1.png";
constexpr const char* kOfferBg = "res/common/texture/background/bg_2.png";
constexpr float kOfferPortraitScale = 1.1f;
const Color3B kOfferYellow{255, 223, 77};
const Color3B kOfferGrey{170, 170, 170};

}  // namespace

// These getters give empty values until buildCard has made the labels.
std::string mineOfferItem::titleText() const { return title_ ? title_->getString() : std::string(); }
Color3B mineOfferItem::titleColor() const {
  if (!title_) return {};
  const Color4B c = title_->getTextColor();
  return {c.r, c.g, c.b};
}
std::string mineOfferItem::bonusText() const { return bonus_ ? bonus_->getString() : std::string(); }
std::string mineOfferItem::timeText() const { return time_ ? time_->getString() : std::string(); }

void mineOfferItem::buildCard(const std::string& title, Color3B titleColor) {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  auto bg = ui::ImageView::create(kOfferBg);
  bg->setScale9Enabled(true);
  bg->ignoreContentAdaptWithSize(false);
  bg->setContentSize({kWidth, kHeight});
  bg->setAnchorPoint({0, 0});
  addChild(bg, 0);

  title_ = MyLabel::newOutline(title, 24, titleColor);
  title_->setPosition(kWidth / 2, kHeight - 24);
  addChild(title_, 2);

  // The recommended hero with its ribbon; an offer that names none (0) shows neither.
  if (mid_ > 0) {
    auto icon = arenaIcon::playerIcon::create(mid_);
    icon->setScale(kOfferPortraitScale);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(kWidth / 2, kHeight - 100);
    addChild(icon, 1);
    auto ribbon = ui::ImageView::create(kOfferRibbon);
    ribbon->setAnchorPoint({0.5f, 0.5f});
    ribbon->setPosition(kWidth / 2 + 40, kHeight - 60);
    addChild(ribbon, 2);
    auto ribbonText = MyLabel::newOutline(getLangTxt("推荐"), 16, Color3B::white());
    ribbonText->setPosition(kWidth / 2 + 40, kHeight - 60);
    addChild(ribbonText, 3);
  }

  bonus_ = MyLabel::create(getLangTxt("产量") + " +" + std::to_string(addValue_) + "%", 20, kOfferYellow);
  bonus_->setPosition(kWidth / 2, 110);
  addChild(bonus_, 2);

  timeLead_ = MyLabel::create(getLangTxt("可开采") + langMarks("："), 18, kOfferGrey);
  // The anchor at the left edge makes a label's x its left end, which the sums in setTimeText rely
  // on for both labels.
  timeLead_->setAnchorPoint({0, 0.5f});
  addChild(timeLead_, 2);
  time_ = MyLabel::create("", 18, Color3B::white());
  time_->setAnchorPoint({0, 0.5f});
  addChild(time_, 2);
  // Gives the lead text and the still empty time their places, so the line is laid out even before
  // a subclass sets a time.
  setTimeText("");

  button_ = ui::Button::create(kOfferButton, kOfferButtonOn);
  button_->setTitleText(getLangTxt("开采"));
  button_->setTitleFontSize(22);
  button_->setAnchorPoint({0.5f, 0.5f});
  button_->setPosition({kWidth / 2, 36});
  // Only the end of a touch acts, so one tap calls btnClickOn once; the guard on alive_ keeps a
  // late touch from reaching a destroyed card.
  button_->addTouchEventListener(
      ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, ui::TouchEventType t) {
        if (t == ui::TouchEventType::Ended) btnClickOn();
      })));
  addChild(button_, 2);
}

void mineOfferItem::setTimeText(const std::string& text) {
  if (!time_ || !timeLead_) return;
  time_->setString(text);
  // The pair stays centred on the card as the time's width changes.
  const float lead = timeLead_->getContentSize().width, w = time_->getContentSize().width;
  // With a lead 60 wide and a time 40 wide, left is (180 - 60 - 40) / 2 = 40: the lead starts at
  // 40, the time at 100, and 40 stays free on the right.
  const float left = (kWidth - lead - w) / 2;
  timeLead_->setPosition(left, 76);
  time_->setPosition(left + lead, 76);
}

void mineOfferItem::openLineup() {
  if (mineM) {
    // The model is set before the menu call, so the line-up opens on this offer's hero and an
    // empty formation. An offer without a hero passes 0.
    mineM->setReHero(mid_);
    mineM->setFmt(LineUp{});
  }
  if (MenuM) MenuM->lineup(LINEUP_TYPE_MINE);
}

}  // namespace orv::app::mineUi
