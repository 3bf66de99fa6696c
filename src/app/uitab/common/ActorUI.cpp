/*
 * Assembles a hero view from parts that are made at the first call that needs them and then
 * toggled. w_ and h_ hold the size reached so far, and several parts read them to find their
 * place, so the order of calls matters: the portrait sets the width on which the star row is
 * centred and beside which the colour value stands. The experience bar reports back through a
 * callback that shows the level-up mark.
 */
#include "app/uitab/common/ActorUI.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/effects/MyEffectM.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "native/SaturatingInt.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr int kBossIdFrom = 10000;
constexpr float kFlyCap = 200;
}  // namespace

std::string ActorUI::iconPathOf(int id) {
  // The split is by id: 9999 gives hero/9999.png, 10000 gives monster/10000.png.
  return (id < kBossIdFrom ? "res/common/icons/hero/" : "res/common/icons/monster/") + std::to_string(id) + ".png";
}

ActorUI::ActorUI(const Hero& hero, bool bareOnly) : dataObj_(&hero) {
  setAnchorPoint({0, 0});
  const HeroData& d = hero.getData();
  data_ = Data{d.id, d.lvl, d.exp, d.star, d.color, false};
  exp_ = d.exp;
  lv_ = d.lvl;
  nextLevelRange_ = d.maxExp;
  iconPath_ = hero.getIconPath();
  framePath_ = hero.getIconFramePath();
  if (!bareOnly) {
    // Both paths must be filled by now, since the portrait is loaded from them. It also goes
    // before the stars, which are centred on the w_ it sets.
    setIconVisible(true);
    setStarVisible(true);
  }
  // The view does not own the hero, so the pointer is dropped once its values are copied.
  dataObj_ = nullptr;
}

// A bare id leaves lv_ and nextLevelRange_ at 0, so setExpVisible on such a view plays no gain and
// sets the full-experience text.
ActorUI::ActorUI(int unitId) {
  setAnchorPoint({0, 0});
  data_.id = unitId;
  setIconVisibleByID(unitId, true);
}

std::shared_ptr<ActorUI> ActorUI::create(const Hero& hero, bool bareOnly) { return make<ActorUI>(hero, bareOnly); }
std::shared_ptr<ActorUI> ActorUI::create(int unitId) { return make<ActorUI>(unitId); }

void ActorUI::setIconVisibleByID(int id, bool visible) {
  // Once both pictures exist, whichever of the two icon methods made them, the id is ignored and
  // the call just toggles them.
  if (icon_ && frame_) {
    icon_->setVisible(visible);
    frame_->setVisible(visible);
    return;
  }
  frame_ = ui::ImageView::create("res/common/icons/color/1.png");
  frame_->setAnchorPoint({0.5f, 0.5f});
  icon_ = ui::ImageView::create(iconPathOf(id));
  icon_->setAnchorPoint({0.5f, 0.5f});
  const Size f = frame_->getContentSize();
  w_ = f.width;
  h_ = f.height;
  icon_->setPosition(w_ / 2, h_ / 2);
  frame_->setPosition(w_ / 2, h_ / 2);
  addChild(icon_);
  addChild(frame_);
  setContentSize({w_, h_});
  icon_->setVisible(visible);
  frame_->setVisible(visible);
}

void ActorUI::setIconVisible(bool visible) {
  if (icon_ && frame_) {
    icon_->setVisible(visible);
    frame_->setVisible(visible);
    return;
  }
  frame_ = ui::ImageView::create(framePath_);
  frame_->setAnchorPoint({0, 0});
  frame_->setPosition(0, h_);
  icon_ = ui::ImageView::create(iconPath_.empty() ? iconPathOf(data_.id) : iconPath_);
  icon_->setAnchorPoint({0, 0});
  const Size f = frame_->getContentSize(), p = icon_->getContentSize();
  // Centres the picture in the frame: a frame 100 wide and a picture 80 wide leave 10 on each
  // side. Both sit on top of the height reached so far, which is still 0 when the constructor
  // calls this.
  icon_->setPosition((f.width - p.width) / 2, h_ + (f.height - p.height) / 2);
  addChild(icon_);
  addChild(frame_);
  w_ = f.width;
  h_ += f.height;
  setContentSize({w_, h_});
  icon_->setVisible(visible);
  frame_->setVisible(visible);
}

void ActorUI::setStarVisible(bool visible) {
  if (!visible) {
    if (star_) star_->setVisible(false);
    return;
  }
  if (star_) {
    star_->setVisible(true);
    return;
  }
  star_ = ui::Layout::create();
  star_->setAnchorPoint({0, 0});
  // Clamped to 0..10: a record with 12 stars draws 10, and a negative count gives an empty row.
  const int count = std::max(0, std::min(data_.star, 10));
  for (int i = 0; i < count; ++i) {
    auto s = ui::ImageView::create(kStar);
    s->setAnchorPoint({0.5f, 0.5f});
    const float hgt = s->getContentSize().height;
    // Stars are fitted by height, so a picture 38 high is scaled by 0.5; a height of 0 is left
    // alone to avoid dividing by it.
    if (hgt > 0) s->setScale(kStarHeight / hgt);
    s->setPosition(i * kStarGap, 0);
    star_->addChild(s, count - i);  // the first is drawn on top of the next
  }
  // With w_ at 100 and 5 stars, the row starts at 50 - (48 - 6) / 2 = 29.
  star_->setPosition(w_ / 2 - ((count - 1) * kStarGap - 6) / 2, 10);
  addChild(star_, 1);
}

void ActorUI::setLvlVisible(bool visible) {
  if (!visible) {
    if (lvlPlate_) lvlPlate_->setVisible(false);
    return;
  }
  if (lvlPlate_) {
    lvlPlate_->setVisible(true);
    return;
  }
  lvlPlate_ = ui::ImageView::create(kLvlPlate);
  lvlPlate_->setAnchorPoint({0.5f, 0.5f});
  lvlPlate_->setScaleY(0.8f);
  const Size s = lvlPlate_->getContentSize();
  lvlPlate_->setPosition(s.width / 2, 25);
  LabelParams p;
  p.text = std::to_string(lv_);
  p.size = 20;
  lvlLab_ = MyLabel::create(p);
  lvlLab_->setAnchorPoint({0.5f, 0.5f});
  lvlLab_->setScale(0.9f);
  lvlLab_->setPosition(s.width / 2, s.height / 2);
  lvlPlate_->addChild(lvlLab_);
  addChild(lvlPlate_, 2);
}

void ActorUI::setBossTagVisible(bool visible) {
  if (data_.id < kBossIdFrom || !data_.boss) return;
  if (!bossTag_) {
    bossTag_ = ui::ImageView::create(kBossTag);
    bossTag_->setScale(1.1f);
    bossTag_->setAnchorPoint({0.1f, -0.9f});
    addChild(bossTag_, 3);
    bossTag_->setVisible(true);
    return;
  }
  bossTag_->setVisible(visible);
}

void ActorUI::setExpVisible(bool visible, int64_t gainedExp, std::optional<double> delay,
                            std::optional<double> duration) {
  if (!visible) {
    if (progressBar_) progressBar_->setVisible(false);
    return;
  }
  if (!progressBar_) {
    // This view holds the bar and the bar's callback refers to the view, so a strong pointer here
    // would keep both alive for good. weak_from_this needs a shared owner, hence no call from the
    // constructor.
    std::weak_ptr<Node> self = weak_from_this();
    progressBar_ = ProgressBarAnimation::create("", [self] {
      if (auto view = std::static_pointer_cast<ActorUI>(self.lock())) view->setUpgradeVisible();
    });
    addChild(progressBar_, 1);
    increasedExp_ = 0;
  }
  progressBar_->setVisible(true);
  // The label shows the sum over calls: gains of 50 and then 30 read "EXP +80".
  increasedExp_ = satAdd(increasedExp_, gainedExp);
  const int playerLvl = Player ? Player->getLvl() : 1;
  // A hero plays a gain only while below the player's level, which counts as 1 when there is no
  // player. The range check also guards the divisions below.
  if (lv_ < playerLvl && nextLevelRange_ > 0) {
    const double range = static_cast<double>(nextLevelRange_);
    double start = static_cast<double>(exp_) / range * 100;
    double end = 0;
    // Every whole range the gain covers is a level and a full bar (counted
    // by division: a huge gain costs no more than a small one).
    int64_t remainder = std::max<int64_t>(0, satAdd(exp_, gainedExp));
    // With exp_ 30, a range of 100 and a gain of 250, the total 280 gives 2 levels and a remainder
    // of 80, so the bar runs from 30 to 280 percent.
    const int64_t levels = remainder / nextLevelRange_;
    remainder -= levels * nextLevelRange_;
    // The sum is made in 64 bits and capped before it is narrowed to int.
    lv_ = static_cast<int>(std::min<int64_t>(lv_ + levels, INT32_MAX));
    end += static_cast<double>(levels) * 100;
    end += static_cast<double>(remainder) / range * 100;
    exp_ = satAdd(exp_, gainedExp);
    progressBar_->setStartPercent(start);
    progressBar_->setEndPercent(end);
    progressBar_->play(delay, duration);
    progressBar_->setLabel("EXP +" + std::to_string(increasedExp_));
  } else {
    progressBar_->setLabel(getLangTxt("EXP 已满"));
  }
  h_ += progressBar_->getHeight();
  w_ += progressBar_->getWidth();
}

void ActorUI::setUpgradeVisible() {
  if (!upgradeIcon_) {
    upgradeIcon_ = ui::ImageView::create(kUpgrade);
    upgradeIcon_->setAnchorPoint({0, 0});
    upgradeIcon_->setPosition(-10, icon_ ? icon_->getPositionY() : 0);
    addChild(upgradeIcon_, 4);
  }
  upgradeIcon_->setVisible(true);
  // Drops the countdown of an earlier level-up, whose Hide would otherwise cut this showing short.
  upgradeIcon_->stopAllActions();
  upgradeIcon_->runAction(Sequence::create(DelayTime::create(kUpgradeShowSecs), Hide::create()));
}

void ActorUI::setColorLabelVisible(bool visible) {
  if (!visible) {
    if (colorLab_) colorLab_->setVisible(false);
    return;
  }
  if (colorLab_) {
    colorLab_->setVisible(true);
    return;
  }
  LabelParams p;
  p.text = std::to_string(data_.color);
  p.size = 24;
  p.color = Color3B{220, 3, 252};
  colorLab_ = MyLabel::create(p);
  colorLab_->setAnchorPoint({0, 0});
  // Stands at the right edge reached so far and then moves that edge on, so the portrait has to be
  // made first.
  colorLab_->setPosition(w_, 0);
  addChild(colorLab_);
  w_ += colorLab_->getContentSize().width;
}

void ActorUI::_setSameScale() {
  if (!icon_ || !frame_) return;
  // Both sizes are read before the loop resizes anything, so each picture becomes a square of the
  // frame's original height.
  const Size f = frame_->getContentSize(), p = icon_->getContentSize();
  if (f.height == p.height) return;
  for (auto& pic : {icon_, frame_}) {
    const Size own = pic->getVirtualRendererSize();
    pic->setScale9Enabled(true);
    // Keeps a 5 point border unstretched: a 60 x 60 picture stretches its middle 50 x 50. The
    // floor of 0 stops pictures under 10 points from giving a negative size.
    pic->setCapInsets(Rect(5, 5, std::max(0.0f, own.width - 10), std::max(0.0f, own.height - 10)));
    pic->setContentSize({f.height, f.height});
  }
  // The centre is measured before the anchors change, because a new anchor shifts the picture
  // around its old position. Going through world space takes the frame's own anchor and scale into
  // account.
  const Vec2 centre = frame_->convertToWorldSpace({f.height / 2, f.height / 2});
  const Vec2 local = convertToNodeSpace(centre);
  icon_->setAnchorPoint({0.5f, 0.5f});
  frame_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(local);
  frame_->setPosition(local);
}

void ActorUI::setSizeWithLen(float len) {
  _setSameScale();
  // Nothing with a height has been made yet, so there is nothing to fit and no divisor.
  if (h_ <= 0) return;
  scale_ = len / h_ + (data_.boss ? 0.1f : 0.0f);
  setScale(scale_);
  w_ = len;
  h_ = len;
}

void ActorUI::setFrameVisible(bool visible) {
  if (frame_) frame_->setVisible(visible);
}

void ActorUI::MoveAction(Vec2 from, Vec2 to, std::function<void()> cb) {
  Vec2 d{to.x - from.x, to.y - from.y};
  float distance = std::sqrt(d.x * d.x + d.y * d.y);
  if (distance > kFlyCap) {
    // From {0, 0} to {300, 400} the distance is 500, so the target becomes {170, 210}: 200 points
    // along the line, plus 50 on each axis that distance does not count.
    to = Vec2{from.x + d.x / distance * kFlyCap + 50, from.y + d.y / distance * kFlyCap + 50};
    distance = kFlyCap;
  }
  if (!MyEffectM || distance <= 0) {
    logInfo("ActorUI.MoveAction: no effect service or no distance to fly");
    // The callback still runs, at once, so a caller waiting for the flight to end can go on.
    if (cb) cb();
    return;
  }
  constexpr double kFade = 0.25;
  // The fourth argument is distance over fade time, so a capped flight passes 200 / 0.25 = 800.
  MyEffectM->MoveOut(std::static_pointer_cast<Node>(shared_from_this()), to, kFade, distance / kFade, std::move(cb));
}

}  // namespace orv::app
