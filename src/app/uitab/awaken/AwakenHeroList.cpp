/*
 * Shows the heroes that can awaken as a popup and makes their icons lazily. build() copies the
 * hero data into two queues and draws the plate with its first heading; loadItemLayout() then cuts
 * the queues into rows that hold data but no icons. When the opening animation ends, onOpened()
 * fills the first two rows and starts listening for scrolling, which fills further rows as they
 * come into view. A tapped icon hands its hero to the panel behind, and the chooser removes
 * itself.
 */
#include "app/uitab/awaken/AwakenHeroList.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/uitab/awaken/AwakenHeroPanel.h"
#include "app/uitab/awaken/AwakenRefinePanel.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "app/uitab/awaken/AwakenText.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/bag/useGoods/heroLst.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

namespace {

// Copies the values an icon needs, so the chooser keeps no Hero pointer after build(). A hero at
// exactly kFirstStar does not count as awakened yet.
HeroIconParams chooserIconOf(const Hero& h) {
  const HeroData& d = h.getData();
  HeroIconParams p;
  p.bgType = 1;
  p.color = d.color;
  p.id = d.id;
  p.lvl = HeroIconParams::levelText(d.lvl);
  p.star = d.star;
  p.isAwaken = d.star > awaken::kFirstStar;
  return p;
}

}  // namespace

AwakenHeroList::AwakenHeroList(std::weak_ptr<AwakenHeroPanel> heroArea) : heroArea_(std::move(heroArea)) {}

// build() runs after construction because it takes weak references through ptr(), which needs a
// shared owner to exist already.
std::shared_ptr<AwakenHeroList> AwakenHeroList::create(std::weak_ptr<AwakenHeroPanel> heroArea) {
  auto l = make<AwakenHeroList>(std::move(heroArea));
  l->build();
  return l;
}

void AwakenHeroList::build() {
  const Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kBackdropOpacity);
  // The backdrop swallows touches: a tap beside the plate does nothing.
  setTouchEnabled(true);
  setSwallowTouches(true);
  std::vector<Hero*> awakened, waiting;
  if (HeroM) {
    std::map<int, Hero*> copy = HeroM->getAwakenHeroLst();
    // The same test as in chooserIconOf(), so a hero's group and its icon's awakened look agree.
    for (auto& [id, h] : copy) (h->getData().star > awaken::kFirstStar ? awakened : waiting).push_back(h);
  }
  for (Hero* h : heroLst::_sortAwakenHeroLst(awakened)) awakened_.push_back(chooserIconOf(*h));
  for (Hero* h : heroLst::_sortHeroLst(waiting)) waiting_.push_back(chooserIconOf(*h));
  // Sizes are kept apart from the queues because getItemParams() empties the queues while the rows
  // are made.
  awakenedCount_ = awakened_.size();
  waitingCount_ = waiting_.size();

  plate_ = ui::Layout::create();
  plate_->setContentSize({kPlateWidth, kPlateHeight});
  plate_->setAnchorPoint({0.5f, 0.5f});
  plate_->setPosition({screen.width / 2, screen.height / 2});
  plate_->setTouchEnabled(true);
  auto bg = ui::ImageView::create(kPlate);
  bg->setScale9Enabled(true);
  bg->setContentSize({kPlateWidth, kPlateHeight});
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition({kPlateWidth / 2, kPlateHeight / 2});
  plate_->addChild(bg, 0);
  addChild(plate_);

  list_ = make<ui::ListView>();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setBounceEnabled(true);
  list_->setContentSize({kListWidth, kListHeight});
  list_->setPosition({(kPlateWidth - kListWidth) / 2, (kPlateHeight - kListHeight) / 2});
  std::weak_ptr<AwakenHeroList> self = std::static_pointer_cast<AwakenHeroList>(ptr());
  plate_->addChild(list_, 1);
  // Added even when no hero is awakened; the second heading appears only if someone is waiting.
  addHeading("觉醒英雄");

  auto closeBtn = ui::Button::create(kClose, kClosePressed);
  closeBtn->setAnchorPoint({0.5f, 0.5f});
  // On the plate's corner, clear of the list: set inside it, the last icon
  // of a row scrolled to the top came under the button.
  closeBtn->setPosition({kPlateWidth, kPlateHeight});
  closeBtn->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
  plate_->addChild(closeBtn, 2);
  close_ = closeBtn;

  // The plate grows from nothing to 1.1 in 0.25 s and settles at 1.0 in another 0.07 s. onOpened()
  // therefore runs about 0.32 s after the animation starts, and no icon is made before that.
  plate_->setScale(0);
  plate_->runAction(Sequence::create(ScaleTo::create(kGrowSeconds, 1.1f), ScaleTo::create(kSettleSeconds, 1.0f),
                                     CallFunc::create([self] {
                                       if (auto me = self.lock()) me->onOpened();
                                     })));
}

void AwakenHeroList::addHeading(const std::string& key) {
  auto row = ui::Layout::create();
  row->setContentSize({kListWidth, kHeadingHeight});
  auto text = MyLabel::newOutline(awaken::labelOf(getLangTxt(key), 24.0f));
  text->setPosition(kListWidth / 2, kHeadingHeight / 2);
  row->addChild(text, 1);
  const float half = text->getContentSize().width / 2;
  for (int side : {-1, 1}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setAnchorPoint({0.5f, 0.5f});
    const float w = flower->getContentSize().width;
    // Mirrors the two flowers about the text. With a text 100 wide and a flower 40 wide the offset
    // is 50 + 10 + 20 = 80, which puts their centres at 227.5 and 387.5 in the 615 wide row.
    flower->setPosition({kListWidth / 2 + static_cast<float>(side) * (half + kFlowerGap + w / 2), kHeadingHeight / 2});
    if (side < 0) flower->setFlippedX(true);
    row->addChild(flower, 1);
  }
  list_->pushBackCustomItem(row);
  headings_.push_back(text->getString());
}

// Takes from the waiting queue only once the awakened one is empty, so the awakened rows have to
// be built first. Gives nullopt when both are empty.
std::optional<HeroIconParams> AwakenHeroList::getItemParams() {
  std::deque<HeroIconParams>* from = !awakened_.empty() ? &awakened_ : !waiting_.empty() ? &waiting_ : nullptr;
  if (!from) return std::nullopt;
  HeroIconParams p = from->front();
  from->pop_front();
  return p;
}

void AwakenHeroList::addRows(size_t heroes, bool awakened) {
  // Rounds up: 11 heroes give (11 + 4) / 5 = 3 rows, holding 5, 5 and 1. No heroes give no rows.
  const size_t count = (heroes + kPerRow - 1) / kPerRow;
  for (size_t r = 0; r < count; ++r) {
    auto row = make<Row>();
    row->awakened = awakened;
    row->setContentSize({kListWidth, awakened ? kAwakenedRow : kWaitingRow});
    // A row holds heroes of its own kind only: as many of them as are left.
    const size_t left = awakened ? awakened_.size() : waiting_.size();
    // Without this limit a short awakened row would be topped up from the waiting queue. With 7
    // awakened heroes the second row takes 2, not 5.
    const size_t take = std::min<size_t>(kPerRow, left);
    for (size_t k = 0; k < take; ++k) {
      auto p = getItemParams();
      if (!p) break;
      row->toPlace.push_back(*p);
    }
    list_->pushBackCustomItem(row);
    rows_.push_back(row);
  }
}

// Call it once, after create() and before the popup opens: the counts stay as they were while the
// queues run empty, so a second call would add rows without heroes.
void AwakenHeroList::loadItemLayout() {
  addRows(awakenedCount_, true);
  if (waitingCount_ > 0) addHeading("待觉醒英雄");
  addRows(waitingCount_, false);
  list_->refreshView();
  list_->jumpToTop();
}

void AwakenHeroList::onOpened() {
  // Rows come into view by scrolling once the plate stands; the list's own
  // jumps while it was built fill nothing.
  std::weak_ptr<AwakenHeroList> self = std::static_pointer_cast<AwakenHeroList>(ptr());
  list_->addEventListener([self](ui::ScrollView&, ui::ScrollView::EventType t) {
    if (t != ui::ScrollView::EventType::Scrolling) return;
    if (auto me = self.lock()) me->scrollingEvent();
  });
  // Counts only the rows filled here, so rows that are already filled do not use up the two.
  int filled = 0;
  for (auto& row : rows_) {
    if (filled == 2) break;
    if (row->filled) continue;
    fillRow(row);
    ++filled;
  }
  if (Audio) Audio->playSound(kOpenSound, this, false);
}

void AwakenHeroList::scrollingEvent() {
  const float y = list_->getInnerContainerPosition().y;
  if (y == 0) return;
  // The visible span in the inner container's coordinates: with the container at y = -300 the list
  // shows 300 to 695.
  const float low = -y, high = -y + kListHeight;
  for (auto& row : rows_) {
    if (row->filled) continue;
    // The position refers to the row's anchor point, so the anchor's share of the height is taken
    // off to get the bottom edge.
    const float bottom = row->getPositionY() - row->getAnchorPoint().y * row->getContentSize().height;
    const float top = bottom + row->getContentSize().height;
    // The first half catches rows whose bottom edge lies in view, the second those cut by the
    // lower edge. In a view of 300 to 695, a row from 650 to 800 passes the first and one from 200
    // to 350 the second.
    if ((bottom > low && bottom < high) || (top > low && bottom < low)) fillRow(row);
  }
}

void AwakenHeroList::fillRow(const std::shared_ptr<Row>& row) {
  if (row->filled) return;
  // Set before any icon exists, because scroll events keep coming while the steps are still
  // waiting and would otherwise schedule the row again.
  row->filled = true;
  std::weak_ptr<Row> weakRow = row;
  std::weak_ptr<AwakenHeroList> self = std::static_pointer_cast<AwakenHeroList>(ptr());
  // One icon a step, as actions of the row itself.
  for (size_t i = 0; i < row->toPlace.size(); ++i)
    row->runAction(Sequence::create(DelayTime::create(kIconStep * static_cast<double>(i)), CallFunc::create([self, weakRow] {
                                      auto me = self.lock();
                                      auto r = weakRow.lock();
                                      if (me && r) me->placeNext(r);
                                    })));
}

void AwakenHeroList::placeNext(const std::shared_ptr<Row>& row) {
  // Stops any step beyond the row's last hero from reading past the end of toPlace.
  if (row->placed >= static_cast<int>(row->toPlace.size())) return;
  const HeroIconParams& p = row->toPlace[static_cast<size_t>(row->placed)];
  auto icon = myActorIconPlus::create(p);
  icon->setScale(kIconScale);
  // Placed by its middle: an icon grows up and right from its corner, over
  // the heading above and past the list's right edge.
  icon->setAnchorPoint({0.5f, 0.5f});
  const float h = row->getContentSize().height;
  // Centres fall at x = 61, 183, 305, 427 and 549. In height, an awakened row puts them at 85 + 15
  // = 100 and a waiting row at 75.
  icon->setPosition({kIconGap / 2 + static_cast<float>(row->placed) * kIconGap, h / 2 + (row->awakened ? kAwakenedLift / 2 : 0)});
  icon->setTouchEnabled(true);
  const int heroId = static_cast<int>(p.id.value_or(0));
  std::weak_ptr<AwakenHeroList> self = std::static_pointer_cast<AwakenHeroList>(ptr());
  icon->addTouchEventListener([self, heroId](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->choose(heroId);
  });
  row->addChild(icon, 1);
  ++row->placed;
}

// Passes the hero to the hero area first, then to the controller and, if there is one, the refine
// panel, so that all of them show the same hero. The chooser goes away even when the hero area no
// longer exists.
void AwakenHeroList::choose(int heroId) {
  if (Audio) Audio->playSound(kOpenSound, this, false);
  auto area = heroArea_.lock();
  if (area) {
    area->setData(heroId);
    if (auto c = area->fromClass.lock()) {
      c->setSelectHero(heroId);
      if (auto* refine = c->refinePanel()) refine->setData(heroId);
    }
  }
  removeFromParent();
}

// Leaves without touching the selection, so the hero shown before stays.
void AwakenHeroList::close() {
  if (Audio) Audio->playSound(kCloseSound, this, false);
  removeFromParent();
}

}  // namespace orv::app
