/*
 * Shows a hero's stars, shard progress and star-up button on nodes of the header's layout. The
 * constructor adds its own marks, texts, bar and glows to those nodes and then registers the touch
 * handlers. setChipData does each refresh, and the star count picks the mode: below 5 raising
 * stars, 5 to 9 awakening, 10 and up the top. The handlers read the hero and shard ids from shared
 * holders that setChipData rewrites, so they are registered just once.
 */
#include "app/uitab/heroAttr/UIHeroDetail/heroChip.h"

#include <algorithm>
#include <string>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/uitab/common/effect/AwakenStarEffect.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroDetail/UpButtonGlows.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Empty when the name isn't found or the node isn't a T. The name is a std::string because the
// star names are put together at run time.
template <class T>
std::weak_ptr<T> heroChipNode(ui::Widget& from, const std::string& name) {
  auto* t = dynamic_cast<T*>(from.seekByName(name));
  if (!t) return {};
  return std::static_pointer_cast<T>(t->shared_from_this());
}

}  // namespace

heroChip::heroChip(ui::Widget& basePanel) {
  initCCS(basePanel);
  btnEvent();
}

void heroChip::initCCS(ui::Widget& basePanel) {
  // Looks for star1_img to star5_img. A missing star leaves its slots empty and the loop goes on;
  // setStarNum tests each slot before using it.
  for (int i = 0; i < kStars; ++i) {
    heroStar_[static_cast<size_t>(i)] = heroChipNode<ui::ImageView>(basePanel, "star" + std::to_string(i + 1) + "_img");
    auto star = heroStar_[static_cast<size_t>(i)].lock();
    if (!star) {
      logError("heroChip: the header lacks star%d_img", i + 1);
      continue;
    }
    const Size s = star->getContentSize();
    auto mark = ui::ImageView::create(kAwakenedMark);
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(s.width / 2, s.height / 2);
    // Mark and sparkle start hidden; setStarNum alone shows them.
    mark->setVisible(false);
    star->addChild(mark, 1);
    wakenStarImg_[static_cast<size_t>(i)] = mark;
    auto sparkle = AwakenStarEffect::addEffect(*star);
    if (sparkle) sparkle->setVisible(false);
    sparkle_[static_cast<size_t>(i)] = sparkle;
  }
  chipPanel_ = heroChipNode<ui::Widget>(basePanel, "chipProgress_panel");
  addChipBtn_ = heroChipNode<ui::Button>(basePanel, "add_btn");
  starUpBtn_ = heroChipNode<ui::Button>(basePanel, "starup_btn");
  chipPgs_ = heroChipNode<ui::ImageView>(basePanel, "pgsbg_img");

  LabelParams bp;
  bp.size = kLabelSize;
  // Made outside the button check because setChipData sets this caption whether or not the button
  // was found. The count and the bar below follow the same rule.
  btnLab_ = MyLabel::newOutline(bp);
  if (auto b = starUpBtn_.lock()) {
    const Size s = b->getContentSize();
    btnLab_->setPosition(s.width / 2, s.height / 2);
    b->addChild(btnLab_, 2);
    // Two glows at the button's centre, loaded a moment after the header is built.
    glows_ = addUpButtonGlows(*b, kGlowDelay);
  } else {
    logError("heroChip: the header lacks starup_btn");
  }
  LabelParams np;
  np.size = kLabelSize;
  chipNumLab_ = MyLabel::newShadow(np);
  pgsImg_ = ui::LoadingBar::create(kBar, 0);
  pgsImg_->setDirection(ui::LoadingBar::Direction::Left);
  // Lets the bar keep the size set on the next line instead of taking its texture's.
  pgsImg_->ignoreContentAdaptWithSize(false);
  pgsImg_->setContentSize({kBarWidth, kBarHeight});
  // Centred on its track, as the count over it is.
  pgsImg_->setAnchorPoint({0.5f, 0.5f});
  if (auto bg = chipPgs_.lock()) {
    const Size s = bg->getContentSize();
    pgsImg_->setPosition(s.width / 2 + 1, s.height / 2);
    chipNumLab_->setPosition(s.width / 2, s.height / 2);
    bg->addChild(pgsImg_, 1);
    bg->addChild(chipNumLab_, 2);
  } else {
    logError("heroChip: the header lacks pgsbg_img");
  }
  setGlows(false);
}

// Needs the nodes found by initCCS. The handlers capture shared or weak pointers rather than this,
// so they don't depend on the object's lifetime.
void heroChip::btnEvent() {
  if (auto b = starUpBtn_.lock()) {
    auto action = starUpAction_;
    b->addTouchEventListener(ui::Widget::TouchEventListener([action](ui::Widget&, ui::TouchEventType phase) {
      if (phase == ui::TouchEventType::Ended && *action) (*action)();
    }));
  }
  if (auto panel = chipPanel_.lock()) {
    panel->setTouchEnabled(true);
    // The plus is the panel's look, not a button of its own: a press on it
    // goes to the panel, which lights it.
    if (auto p = addChipBtn_.lock()) p->setTouchEnabled(false);
    std::weak_ptr<ui::Button> plus = addChipBtn_;
    auto shard = shardOf_;
    auto hero = heroOf_;
    panel->addTouchEventListener(ui::Widget::TouchEventListener([plus, shard, hero](ui::Widget&, ui::TouchEventType phase) {
      auto p = plus.lock();
      // The press lights the plus and stops there. Whatever phase follows puts it out again, so a
      // cancelled touch doesn't leave it lit.
      if (phase == ui::TouchEventType::Began) {
        if (p) p->setHighlighted(true);
        return;
      }
      if (p) p->setHighlighted(false);
      // Only a finished tap opens the popup, and only once setChipData has stored a shard id;
      // until then it is 0.
      if (phase != ui::TouchEventType::Ended || *shard == 0) return;
      auto uic = screenGlobals().HEROATTR_UIC.lock();
      if (Audio) Audio->playSound(kSound, uic.get(), false);
      if (!uic || !uic->getLayer()) return;
      if (auto popup = UIGoodsSource::create(*shard, uic.get(), nullptr, *hero)) uic->getLayer()->addChild(popup, 50);
      if (ObjNotificationM) ObjNotificationM->postEvent(HERO_HIDE_VIEW);
    }));
  }
}

// Remembers the wanted state as well, because the glows load after the header is built.
void heroChip::setGlows(bool on) {
  glowsOn_ = on;
  glows_.show(on);
}

bool heroChip::glowsShown() const { return glowsOn_ && glows_.laid(); }

// Stars past the fifth are shown as awakened marks from the left: 3 gives three plain stars, 5
// gives five without marks, 7 gives five with marks on the first two.
void heroChip::setStarNum(int star) {
  for (int i = 1; i <= kStars; ++i) {
    if (auto s = heroStar_[static_cast<size_t>(i - 1)].lock()) s->setVisible(i <= star);
    const bool awakened = star > kStars && i <= star - kStars;
    if (auto& m = wakenStarImg_[static_cast<size_t>(i - 1)]) m->setVisible(awakened);
    if (auto& e = sparkle_[static_cast<size_t>(i - 1)]) e->setVisible(awakened);
  }
}

// The glows go off first, and only a branch that finds the step affordable turns them on again, so
// a previous hero's glow can't stay.
void heroChip::setChipData(const Hero& hero) {
  setGlows(false);
  star_ = hero.getData().star;
  *heroOf_ = hero.getData().id;
  *shardOf_ = hero.getStarID();
  setStarNum(star_);
  if (auto b = starUpBtn_.lock()) b->setEnabled(true);
  // At the top there is no further need to look up, so both texts become captions and the bar
  // isn't touched. The button stays enabled.
  if (star_ >= kTopStar) {
    btnLab_->setString(getLangTxt("洗炼"));
    chipNumLab_->setString(getLangTxt("满阶"));
    return;
  }
  const std::optional<StarNeed> need = hero.getNextStarNeedItem();
  // Without a bag or a need the held count is 0. Without a need the wanted count is 0 too, the
  // text reads 0/0, and the percentage is taken as 100 so nothing is divided by zero.
  const int64_t held = BagM && need ? BagM->getNumById(need->id) : 0;
  const int want = need ? need->num : 0;
  // The cast to double keeps the fraction: 30 of 40 gives 75, where integer division would give 0.
  // 50 of 40 gives 125; the bar stops at 100 while the text still says 50/40.
  const double pct = want > 0 ? static_cast<double>(held) / want * 100.0 : 100.0;
  chipNumLab_->setString(std::to_string(held) + "/" + std::to_string(want));
  if (star_ < kStars) {
    btnLab_->setString(getLangTxt("升星"));
    percent_ = std::min(pct, 100.0);
    pgsImg_->setPercent(static_cast<float>(percent_));
    // Below five stars the shards alone decide the glow.
    if (pct >= 100) setGlows(true);
  } else {
    btnLab_->setString(getLangTxt("觉醒"));
    pgsImg_->setPercent(static_cast<float>(std::min(pct, 100.0)));
    // For awakening the hero's own check decides, not the percentage, so a full bar doesn't by
    // itself light the glows.
    if (hero.getNextAwakenEnable()) setGlows(true);
  }
}

// Counts from 1 and gives null outside 1 to 5 or when the star is missing. The raw pointer holds
// no ownership, so it lasts only as long as the header keeps the node.
ui::ImageView* heroChip::starImage(int i) const {
  return i >= 1 && i <= kStars ? heroStar_[static_cast<size_t>(i - 1)].lock().get() : nullptr;
}

// Also false for a number out of range or a star whose node wasn't found.
bool heroChip::awakenedShown(int i) const {
  return i >= 1 && i <= kStars && wakenStarImg_[static_cast<size_t>(i - 1)] &&
         wakenStarImg_[static_cast<size_t>(i - 1)]->isVisible();
}

ui::Button* heroChip::starUpBtn() const { return starUpBtn_.lock().get(); }

}  // namespace orv::app
