/*
 * Builds one achievement card from a record and answers taps on it. create runs build, which loads
 * the layout and fills four parts in turn: condition, title with holder, date and hero figure.
 * Whether record_.playerData is present separates a won card from a free one, in the drawing as
 * well as in onTap. The texts are set once, so a changed record needs a new card.
 */
#include "app/uitab/achievement/achiItem.h"

#include "app/uitab/achievement/achiController.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/core/LangPair.h"
#include "app/uitab/achievement/achiColorProp.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/upHero/herobBones.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

achiItem::achiItem(const AchieveRecord& record) : record_(record) {}

std::shared_ptr<achiItem> achiItem::create(const AchieveRecord& record) {
  // Two steps, because build calls shared_from_this, which needs a shared owner already in place.
  auto item = make<achiItem>(record);
  item->build();
  return item;
}

void achiItem::build() {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  auto layout = ui::loadLayout(kLayout);
  // A missing layout leaves a blank card of the right size without a tap handler, so callers still
  // get a card they can place.
  if (!layout) {
    logError("achiItem: the card layout %s is missing", kLayout);
    return;
  }
  addChild(layout);
  auto* bg = layout->seekByNameAs<ui::Widget>("Image_bg");
  auto* titleStrip = layout->seekByNameAs<ui::Widget>("Image_title");
  auto* timeStrip = layout->seekByNameAs<ui::Widget>("Image_time");
  if (!bg || !titleStrip || !timeStrip) {
    logError("achiItem: the card layout lacks its background or strips");
    return;
  }
  buildCondition(*bg);
  buildTitle(*titleStrip);
  buildDate(*timeStrip);
  buildHero(*bg);
  bg->setTouchEnabled(true);
  // The listener sits on a child of the card, so it holds the card weakly; otherwise the card
  // would keep itself alive.
  std::weak_ptr<achiItem> self = std::static_pointer_cast<achiItem>(shared_from_this());
  bg->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->onTap();
  });
}

void achiItem::buildCondition(ui::Widget& bg) {
  const bool english = props::languageIsEnglish();
  condition_ = CustomListLabel::create(english ? kLineWidthEn : kLineWidthCn);
  for (const auto& run : record_.row.AchieveMentContent.pick().runs) {
    RunAttr attr;
    attr.color = achiColorProp::getColor(run.color);
    attr.fontSize = kTextSize;
    condition_->addHorizontalItem(attr, std::nullopt, run.txt);
  }
  const Size size = bg.getContentSize();
  condition_->setAnchorPoint({0, 1});
  // The anchor is the top left corner, so x leaves the line width plus 24 up to the right edge. On
  // a background 400 wide, Chinese starts at 400 - 150 - 24 = 226 and English at 400 - 170 - 24 =
  // 206.
  condition_->setPosition(size.width - (english ? kLineWidthEn : kLineWidthCn) - 24, size.height - 50);
  bg.addChild(condition_, 3);
}

void achiItem::buildTitle(ui::Widget& strip) {
  const Size size = strip.getContentSize();
  // The dash joins title and holder, which are two labels because their colours differ.
  title_ = record_.row.AchieveMentTitle.pick() + "-";
  holder_ = record_.playerData ? record_.playerData->Nickname : kUnknown;
  LabelParams tp;
  tp.text = title_;
  tp.size = kTitleSize;
  tp.color = achiColorProp::getColor(achiColorProp::kTitle);
  auto title = MyLabel::create(tp);
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(16, size.height / 2);
  strip.addChild(title, 2);
  LabelParams np;
  np.text = holder_;
  np.size = kTitleSize;
  np.color = kHolderColor;
  auto name = MyLabel::create(np);
  name->setAnchorPoint({0, 0.5f});
  // Placed by the title's measured width, so the title has to be built first: one 120 wide
  // starting at 16 puts the name at 136.
  name->setPosition(title->getPositionX() + title->getContentSize().width, size.height / 2);
  strip.addChild(name, 2);
}

void achiItem::buildDate(ui::Widget& strip) {
  // The question marks remain for a free achievement, for a time of 0 or less, and when there is
  // no TimeEventM.
  std::string when = kUnknown;
  if (record_.playerData && record_.playerData->Time > 0 && TimeEventM) {
    const int64_t t = record_.playerData->Time;
    when = TimeEventM->getYearByTimes(t) + "/" + TimeEventM->getMonthByTimes(t) + "/" + TimeEventM->getDayByTimes(t);
  }
  date_ = getLangTxt("纪元") + " " + when;
  LabelParams dp;
  dp.text = date_;
  dp.size = kTextSize;
  dp.color = achiColorProp::getColor(achiColorProp::kDate);
  auto date = MyLabel::create(dp);
  const Size size = strip.getContentSize();
  date->setPosition(size.width / 2, size.height / 2);
  strip.addChild(date, 2);
}

void achiItem::buildHero(ui::Widget& bg) {
  if (!record_.playerData) {
    shadow_ = ui::ImageView::create(kShadow);
    shadow_->setScale(kShadowScale);
    shadow_->setAnchorPoint({0.5f, 0});
    shadow_->setPosition(100, 40);
    bg.addChild(shadow_, 2);
    return;
  }
  const AchieveHolder& holder = *record_.playerData;
  // An id of 0 falls back to hero 1, so a won card asks for a figure even when the record names no
  // hero.
  const int id = holder.MID == 0 ? 1 : holder.MID;
  int star = holder.MStar;
  // The player's own card shows the player's hero as it is now.
  if (Player && holder.PlayerID != 0 && holder.PlayerID == Player->getID()) {
    // The recorded MStar is not used as a fallback: without HeroM, or without this hero in it, the
    // figure gets 0 stars.
    const Hero* own = HeroM ? HeroM->getHeroById(id) : nullptr;
    star = own ? own->getData().star : 0;
  }
  hero_ = herobBones::newBones();
  hero_->setScale(kHeroScale);
  hero_->setPosition(100, 40);
  // Set before doInit, so it is in place however soon the figure calls back.
  hero_->setInitComBackEvent([](herobBones& bones) { bones.up(); });
  bg.addChild(hero_, 2);
  hero_->doInit({id, star}, true);
}

// Read from the figure itself, so the answer is also empty when build stopped early and made no
// figure.
std::optional<std::pair<int, int>> achiItem::shownHero() const {
  if (!hero_) return std::nullopt;
  return std::make_pair(hero_->heroId(), hero_->star());
}

void achiItem::onTap() {
  // Ends a press effect still running, so quick taps do not overlap. The targets come from
  // restScale_ and not from the current scale: a rest scale of 0.8 dips to 0.76 and returns to 0.8
  // even when tapped halfway.
  stopAllActions();
  runAction(Sequence::create(ScaleTo::create(kPressSecs, restScale_ * kPressScale), ScaleTo::create(kPressSecs, restScale_)));
  if (record_.playerData) {
    PanelShowPlayerInfo::open({record_.playerData->PlayerID, kInfoAlpha});
    return;
  }
  // The handle is empty once the monument has closed, and showToast then gets a null screen.
  auto screen = ACHI_UIC.lock();
  showToast(getLangTxt("虚位以待") + " -3-", screen.get());
}

}  // namespace orv::app
