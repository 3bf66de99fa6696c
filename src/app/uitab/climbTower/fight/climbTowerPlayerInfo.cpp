/*
 * Shows the enemy team met in a tower area, with its rewards and the player's own surviving
 * lineup, and leads from there to the fight or the lineup screen. build() hides the map view,
 * reads the team once into team_, lays out the panel and then adds the tooltip and the listeners.
 * countFmt() redraws the lineup row on its own when the screen resumes. The back button, the close
 * event and a launched fight all end in close(), where closed_ lets the work run once and the map
 * view is shown again.
 */
#include "app/uitab/climbTower/fight/climbTowerPlayerInfo.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/uitab/climbTower/fight/climbTowerHeroIconLst.h"
#include "app/uitab/climbTower/tower/TowerSecretReads.h"
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/privateShop/playerInfo/monsterInfo.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kEnemyCyan{0, 255, 255};
constexpr Color3B kEnemyRed{255, 0, 0};
constexpr Color3B kEnemyYellow{255, 255, 0};
constexpr Color3B kEnemyOrange{255, 162, 0};
constexpr Color3B kEnemyMagenta{255, 0, 255};
constexpr float kEnemyAreaHeight = 340, kEnemyRewardHeight = 80;

std::shared_ptr<ui::ImageView> enemyPanelSlice(const char* file, Size size) {
  auto img = ui::ImageView::create(file);
  img->setScale9Enabled(true);
  // Without this the picture's own size would win over the size set on the next line.
  img->ignoreContentAdaptWithSize(false);
  img->setContentSize(size);
  return img;
}

// Places `node` (anchored at its left middle) at x on the line y, returns its right edge.
float enemyPanelPlace(Node& parent, const NodePtr& node, float x, float y) {
  node->setAnchorPoint({0, 0.5f});
  node->setPosition(x, y);
  parent.addChild(node, 2);
  // The width is scaled because the icons are shrunk to the text height. Callers chain the
  // returned edge: a 100 wide icon at scale 0.25 placed at 20 returns 45, and the next piece
  // starts from there.
  return x + node->getContentSize().width * node->getScale();
}

std::shared_ptr<ui::ImageView> enemyPanelIcon(const char* file, float height) {
  auto img = ui::ImageView::create(file);
  const Size s = img->getContentSize();
  // The guard avoids a division by zero when the picture has no height; an 88 high icon asked for
  // at 22 gets scale 0.25.
  img->setScale(s.height > 0 ? height / s.height : 1.0f);
  return img;
}

}  // namespace

climbTowerPlayerInfo::climbTowerPlayerInfo(Params params) : p_(std::move(params)) {}

// Covers a panel destroyed without close(). After close() the key is empty, so the listeners are
// not removed twice. The tooltip has to be taken down here because it normally hangs on the
// screen's layer and would outlive the panel.
climbTowerPlayerInfo::~climbTowerPlayerInfo() {
  if (ObjNotificationM && !listenerKey_.empty()) {
    ObjNotificationM->removeEventListener(TOWER_SHOW_EMENY_INFO, ListenerKey(listenerKey_));
    ObjNotificationM->removeEventListener(PRIVATE_CLOSE_FMT_INFO, ListenerKey(listenerKey_));
  }
  if (tooltip_) tooltip_->removeFromParent();
}

// build() runs after construction because it takes weak pointers to the panel, which exist only
// once a shared_ptr owns it.
std::shared_ptr<climbTowerPlayerInfo> climbTowerPlayerInfo::create(Params params) {
  auto panel = make<climbTowerPlayerInfo>(std::move(params));
  panel->build();
  return panel;
}

std::weak_ptr<climbTowerPlayerInfo> climbTowerPlayerInfo::weakSelf() {
  return std::static_pointer_cast<climbTowerPlayerInfo>(shared_from_this());
}

const char* climbTowerPlayerInfo::extraRewardKey(int kind) { return towerSecretRewardKey(kind); }

void climbTowerPlayerInfo::build() {
  const Size screen = screenSize();
  setContentSize(screen);
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kBgAlpha);
  setTouchEnabled(true);
  setSwallowTouches(true);
  if (auto view = p_.view.lock()) view->setVisible(false);
  auto screenC = p_.uiC.lock();
  if (Audio) Audio->playSound(kOpenSound, soundOwnerOf(screenRefOf(screenC.get())));
  // createClimbUI() reads team_ for the name, level and icons, so it has to be filled first.
  // Without a model the panel shows an empty team.
  team_ = ClimbTowerM ? ClimbTowerM->getTeamInfo() : TowerTeamInfo{};
  createClimbUI();
  std::weak_ptr<climbTowerPlayerInfo> weak = weakSelf();
  backBtn_ = PanelBackButton::create(this, [weak](ui::Widget&, ui::TouchEventType) {
    if (auto me = weak.lock()) me->close();
  });

  tooltip_ = priShop::monsterInfo::create();
  // The layer lets the tooltip stand above the whole screen at kTooltipZ; with no screen or layer
  // it becomes a child of the panel.
  if (auto layer = screenC ? screenC->getLayer() : nullptr) layer->addChild(tooltip_, kTooltipZ);
  else addChild(tooltip_, kTooltipZ);
  addListeners();
}

// The key is kept as text so that close() and the destructor can rebuild the same key for the
// removal. The callbacks hold weak pointers, so a subscription does not keep the panel alive.
void climbTowerPlayerInfo::addListeners() {
  if (!ObjNotificationM) return;
  listenerKey_ = ListenerKey::object(this).text();
  std::weak_ptr<climbTowerPlayerInfo> weak = weakSelf();
  // Tied to the panel: the subscriptions end when it leaves the scene too.
  ObjNotificationM->addEventListener(
      TOWER_SHOW_EMENY_INFO,
      [weak](EventData* d) {
        auto me = weak.lock();
        // An event can still arrive while the panel is closing or carry no data; both are ignored.
        if (me && !me->closed_ && me->tooltip_ && d) me->tooltip_->setData(*d);
      },
      ListenerKey(listenerKey_), this);
  ObjNotificationM->addEventListener(
      PRIVATE_CLOSE_FMT_INFO,
      [weak] {
        if (auto me = weak.lock()) me->close();
      },
      ListenerKey(listenerKey_), this);
}

void climbTowerPlayerInfo::createClimbUI() {
  const Size screen = screenSize();
  const float barTop = kBarBottom + kBarHeight;
  // On a narrow screen the shaded area shrinks to the screen's width, while the column inside
  // keeps kColumnWidth and stays centred on it.
  const float areaW = std::min(screen.width, kColumnWidth + 40);

  // ---- the enemy area ----
  auto shade = ui::Layout::create();
  shade->setContentSize({areaW, kEnemyAreaHeight});
  shade->setBackGroundColorType(BackGroundColorType::Solid);
  shade->setBackGroundColor(Color3B::black());
  shade->setBackGroundColorOpacity(kAreaShadeAlpha);
  shade->setAnchorPoint({0.5f, 0});
  // The area stands at kAreaBottom unless the bar reaches higher; then it moves up to keep 10
  // above the bar.
  shade->setPosition(screen.width / 2, std::max(kAreaBottom, barTop + 10));
  addChild(shade, 1);
  auto area = enemyPanelSlice(kAreaBg, {areaW, kEnemyAreaHeight});
  area->setAnchorPoint({0, 0});
  area->setPosition(0, 0);
  shade->addChild(area, 0);
  column_ = ui::Layout::create();
  column_->setContentSize({kColumnWidth, kEnemyAreaHeight});
  column_->setAnchorPoint({0.5f, 0});
  column_->setPosition(areaW / 2, 0);
  shade->addChild(column_, 1);

  // The cursor for the rows, counted down from the top: 340 - 25 = 315 for the heading, 270 for
  // the level strip, and 245 for the top of the icon row's guide.
  float line = kEnemyAreaHeight - 25;
  auto heading = MyLabel::create(getLangTxt("秘境遇见"), 30, Color3B::white());
  float x = enemyPanelPlace(*column_, heading, 0, line);
  // Another player's team has no name of its own: the heading stands alone.
  name_ = MyLabel::create(team_.Name_CN.value_or(""), 25, kEnemyCyan);
  enemyPanelPlace(*column_, name_, x + 10, line);
  const int floor = ClimbTowerM ? ClimbTowerM->getLstChlgLyr() : 1;
  floor_ =
      MyLabel::create(langMarks("（") + std::to_string(floor) + " / " + std::to_string(p_.maxFloor) + langMarks("）"), 25, Color3B::white());
  floor_->setAnchorPoint({1, 0.5f});
  floor_->setPosition(kColumnWidth, line);
  column_->addChild(floor_, 2);

  line -= 45;
  auto strip = enemyPanelSlice(kStrip, {kColumnWidth, 40});
  strip->setAnchorPoint({0, 0.5f});
  strip->setPosition(0, line);
  column_->addChild(strip, 1);
  auto badge = ui::ImageView::create(kLvlBadge);
  x = enemyPanelPlace(*column_, badge, 10, line);
  // A team without a level (monsters without a boss) shows an empty badge.
  lvl_ = MyLabel::create(team_.Lvl ? std::to_string(*team_.Lvl) : "", 22, Color3B::white());
  lvl_->setAnchorPoint({0.5f, 0.5f});
  lvl_->setPosition(10 + badge->getContentSize().width / 2, line);
  column_->addChild(lvl_, 3);
  nickname_ = MyLabel::create(team_.Nickname.value_or(""), 25, kEnemyRed);
  enemyPanelPlace(*column_, nickname_, x + 10, line);

  // ---- the icon row, centred on its guide ----
  const float guideTop = line - 25;
  auto guide = ui::ImageView::create();
  guide->setContentSize({kColumnWidth * kGuideWidthShare, kGuideHeight});
  guide->setAnchorPoint({0.5f, 1});
  guide->setPosition(kColumnWidth / 2, guideTop);
  // The guide is never seen. It only supplies the position from which resetEnemyLstPosition()
  // centres the icon row.
  guide->setVisible(false);
  column_->addChild(guide, 1);
  climbTowerHeroIconLst::Params rp;
  rp.heroLst = team_.Fmt;
  rp.lvl = team_.Lvl;
  rp.size = climbTowerHeroIconLst::kIconSize;
  rp.isPlayer = p_.isPlayer;
  row_ = climbTowerHeroIconLst::create(std::move(rp));
  column_->addChild(row_, 2);
  // Called after the row is created, since it measures the icons or the scroll list already
  // standing in it.
  resetEnemyLstPosition(*row_, *guide);

  // ---- the rewards ----
  auto rewards = enemyPanelSlice(kStrip, {kColumnWidth, kEnemyRewardHeight});
  rewards->setAnchorPoint({0, 0});
  rewards->setPosition(0, 10);
  column_->addChild(rewards, 1);
  showEnc(*rewards, kEnemyRewardHeight);

  // ---- the bottom bar ----
  bar_ = ui::Layout::create();
  bar_->setContentSize({screen.width, kBarHeight});
  bar_->setAnchorPoint({0, 0});
  bar_->setPosition(0, kBarBottom);
  addChild(bar_, 1);
  auto barBg = enemyPanelSlice(kBar, {screen.width, kBarHeight});
  barBg->setAnchorPoint({0, 0});
  bar_->addChild(barBg, 0);
  // The left edge of the centred column, so the lineup button and the fight button line up with
  // the enemy area's column above.
  const float left = (screen.width - kColumnWidth) / 2;
  std::weak_ptr<climbTowerPlayerInfo> weak = weakSelf();

  fightBtn_ = ui::Button::create(kFightBtn);
  fightBtn_->setScale9Enabled(true);
  fightBtn_->ignoreContentAdaptWithSize(false);
  fightBtn_->setContentSize({90, 90});
  fightBtn_->setScale(1.3f);
  fightBtn_->setAnchorPoint({1, 0.5f});
  fightBtn_->setPosition(left + kColumnWidth, kBarHeight / 2);
  auto front = ui::ImageView::create(kFightFront);
  front->setPosition(45, 52);
  fightBtn_->addChild(front, 1);
  // The swords say nothing by themselves: the button names what it does.
  fightTitle_ = MyLabel::newOutline(getLangTxt(kFightTitle), 18, Color3B::white());
  fightTitle_->setPosition(45, 18);
  fightBtn_->addChild(fightTitle_, 2);
  fightBtn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    // Acts on release only; the other touch phases would otherwise start the fight several times
    // for one press.
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->onFight();
  });
  bar_->addChild(fightBtn_, 2);

  lineupBtn_ = ui::Button::create(kLineupBtn, kLineupBtnPressed);
  lineupBtn_->setScale9Enabled(true);
  lineupBtn_->ignoreContentAdaptWithSize(false);
  lineupBtn_->setContentSize({120, 50});
  lineupBtn_->setAnchorPoint({0, 0.5f});
  lineupBtn_->setPosition(left, kBarHeight / 2);
  auto caption = MyLabel::newOutline(getLangTxt("战斗布阵"), 22, Color3B::white());
  caption->setPosition(60, 25);
  lineupBtn_->addChild(caption, 1);
  lineupBtn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->onLineup();
  });
  bar_->addChild(lineupBtn_, 2);
  // Has to come after bar_ is set, because countFmt() returns at once without a bar.
  countFmt();
}

// Centres what the row contains, not the row node itself. The horizontal extent comes from the
// scroll list if there is one, otherwise from the icons' positions; an empty row has extent 0 and
// its origin lands on the guide's centre.
void climbTowerPlayerInfo::resetEnemyLstPosition(climbTowerHeroIconLst& row, const Node& guide) {
  float from = 0, to = 0;
  if (row.listV) {
    from = row.listV->getPosition().x;
    to = from + row.listV->getContentSize().width;
  } else if (!row.iconArr.empty()) {
    from = to = row.iconArr.front()->getPosition().x;
    for (const auto& icon : row.iconArr) {
      from = std::min(from, icon->getPosition().x);
      to = std::max(to, icon->getPosition().x);
    }
    // Positions are left edges, so the last icon's width is added. Icons of size 100 at 0, 110 and
    // 220 span 0 to 320, and the row is shifted left by the middle, 160.
    to += row.m_nIconSize;
  }
  const float guideX = guide.getPosition().x;
  // The guide is anchored at its top edge, so its bottom lies a full height lower.
  const float guideBottom = guide.getPosition().y - kGuideHeight;
  row.setAnchorPoint({0, 0});
  // Vertically the icons are centred in the guide's height and then lowered by 15.
  row.setPosition(guideX - (from + to) / 2, guideBottom + (kGuideHeight - row.m_nIconSize) / 2 - 15);
}

// Fills two lines whose heights are shares of the strip: for 80 they lie at 57.6 and 22.4. On each
// line x carries the right edge of the last piece, so the pieces follow each other whatever the
// length of the translated text.
void climbTowerPlayerInfo::showEnc(Node& container, float top) {
  const int floor = ClimbTowerM ? ClimbTowerM->getLstChlgLyr() : 1;
  const int level = Player ? Player->getLvl() : 1;
  const float line1 = top * 0.72f, line2 = top * 0.28f;
  float x = 20;
  x = enemyPanelPlace(container, MyLabel::create(getLangTxt("挑战奖励") + ":", 22, Color3B::white()), x, line1);
  x = enemyPanelPlace(container, enemyPanelIcon(kCoinIcon, 22), x + 5, line1);
  coin_ = MyLabel::create(std::to_string(coinReward(floor, level)), 22, kEnemyYellow);
  x = enemyPanelPlace(container, coin_, x + 5, line1);
  // A floor without this reward, or with 0, skips both icon and number; x is then unchanged and
  // the mystery label moves up next to the coins.
  if (const std::optional<int64_t> sun = towerSecretSunReward(floor); sun && *sun != 0) {
    x = enemyPanelPlace(container, enemyPanelIcon(kSunIcon, 22), x + 15, line1);
    sun_ = MyLabel::create(std::to_string(*sun), 22, kEnemyYellow);
    x = enemyPanelPlace(container, sun_, x + 5, line1);
  }
  const std::string prefix = config().isEnglish() ? "" : "?";
  mystery_ = MyLabel::create(prefix + getLangTxt("神秘奖励"), 22, Color3B::white());
  enemyPanelPlace(container, mystery_, x + 15, line1);

  // x starts again at 20 for the second line.
  x = enemyPanelPlace(container, MyLabel::create(getLangTxt("额外奖励") + ":", 22, kEnemyOrange), 20, line2);
  extra_ = MyLabel::create(getLangTxt(extraRewardKey(p_.enemyType)), 22, kEnemyMagenta);
  enemyPanelPlace(container, extra_, x + 5, line2);
}

// A missing reward and a NaN or infinite one both give 0. The finite check has to come before
// llround, which has no defined result for such values.
int64_t climbTowerPlayerInfo::coinReward(int floor, int level) {
  const std::optional<double> coins = towerSecretCoinReward(floor, level);
  // The formula's doubles are not whole (7699.999...): the nearest coin.
  return coins && std::isfinite(*coins) ? std::llround(*coins) : 0;
}

// Collects the units of the climb lineup that can still fight, in slot order. A slot holds either
// a full record or a bare hero id, which is taken as the player's own hero; empty slots are
// skipped.
std::vector<SlotRecord> climbTowerPlayerInfo::livingLineup() {
  std::vector<SlotRecord> out;
  if (!FmtM) return out;
  const int64_t me = Player ? Player->getID() : 0;
  // A local copy, which the slot references in the loop point into, so it has to live as long as
  // the loop.
  const LineUp climb = FmtM->getClimb();
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& slot = climb.slot(k);
    std::optional<SlotRecord> unit;
    if (const SlotRecord* r = slot.record()) unit = *r;
    else if (auto id = slot.bareId()) unit = SlotRecord{me, *id};
    if (!unit) continue;
    std::optional<double> hp;
    // HP comes from two places: the player's own heroes are looked up by id, while a unit of
    // another player uses getMcryLastHM(), and only while getMcryFlag() is 1.
    if (unit->PlayerID == me) {
      if (const UnitHpMp* h = ClimbTowerM ? ClimbTowerM->getHeroIfByID(unit->HeroID) : nullptr) hp = h->CurHP;
    } else if (ClimbTowerM && ClimbTowerM->getMcryFlag() == 1) {
      if (auto h = ClimbTowerM->getMcryLastHM()) hp = h->CurHP;
    }
    // Only a recorded 0 drops a unit. One without a record stays in, so units with HP 0, 350 and
    // unknown leave the last two.
    if (hp && *hp == 0) continue;
    out.push_back(*unit);
  }
  return out;
}

// Can be called repeatedly: the icon row is created on the first call and refilled afterwards, so
// no second row piles up on the bar.
void climbTowerPlayerInfo::countFmt() {
  if (!bar_) return;
  shown_ = livingLineup();
  if (!lineupRow_) {
    lineupRow_ = fmtIcon::create(FmtIconParams{true, LINEUP_TYPE_CLIMBTOWER});
    bar_->addChild(lineupRow_, 2);
  }
  auto* row = static_cast<fmtIcon*>(lineupRow_.get());
  // The icons are set before the position is computed, because usedWidth() depends on them and the
  // row is centred by that width.
  row->setFmt(shown_);
  row->setScale(1);
  row->setAnchorPoint({0, 0.5f});
  row->setPosition((screenSize().width - row->usedWidth()) / 2, kBarHeight / 2);
}

// The lineup may have been changed on another screen in the meantime, so it is read again; a
// closed panel is left alone.
void climbTowerPlayerInfo::onResume() {
  if (!closed_) countFmt();
}

void climbTowerPlayerInfo::onFight() {
  if (closed_) return;
  // close() below takes the panel out of its parent, which may release the last other reference;
  // this one keeps the object alive to the end of the method.
  auto keep = shared_from_this();
  OutSideLineupParams lp;
  lp.uiC = p_.uiC;
  lp.fmtTyp = LINEUP_TYPE_CLIMBTOWER;
  // Kept in a member, so the launcher lives on after this method returns.
  launcher_ = outSideLineup::create(std::move(lp));
  const std::optional<bool> launched = launcher_->numWaring();
  // The panel closes only when the launch reports true. With false or no answer it stays open, so
  // the player can change the lineup and try again.
  if (launched && *launched) {
    if (Audio) Audio->playEffByKey(kFightSound, p_.uiC.lock().get());
    close();
  }
}

void climbTowerPlayerInfo::onLineup() {
  if (closed_ || !MenuM) return;
  MenuM->lineup(LINEUP_TYPE_CLIMBTOWER);
}

// Undoes build() step by step. closed_ is set before anything else so that a call coming back in
// from one of these steps returns at once.
void climbTowerPlayerInfo::close() {
  if (closed_) return;
  closed_ = true;
  // Clearing the view's link and leaving the parent can drop the last references, so the panel
  // holds itself until the method ends.
  auto keep = shared_from_this();
  if (ObjNotificationM && !listenerKey_.empty()) {
    ObjNotificationM->removeEventListener(TOWER_SHOW_EMENY_INFO, ListenerKey(listenerKey_));
    ObjNotificationM->removeEventListener(PRIVATE_CLOSE_FMT_INFO, ListenerKey(listenerKey_));
  }
  // The empty key tells the destructor that the listeners are already gone.
  listenerKey_.clear();
  if (tooltip_) tooltip_->removeFromParent();
  // The view may have been destroyed in the meantime; the panel still removes itself then.
  if (auto view = p_.view.lock()) {
    view->setItemsTouchenabled(true);
    view->clearPlayerInfo();
    view->setVisible(true);
  }
  removeFromParent();
}

}  // namespace orv::app
