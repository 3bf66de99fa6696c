/*
 * Draws one rob target from the shared mine model mineM, then reacts to the base class's
 * countdown, its own two buttons and two notification events. The defender's kept hit points are
 * first written into the model's record and the enemy row is drawn from that record, so the order
 * inside build() matters. On the player's side countFmt() reads the stored line-up from FmtM,
 * empties the slots of fallen heroes and writes it back. The handlers of both buttons do nothing
 * once the view is closed or when it is view-only.
 */
#include "app/uitab/mine/compare/compare.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/ZoneM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/MineEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/mine/compare/teamViewText.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "native/SaturatingInt.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr Color3B kCompareYellow{255, 255, 0};
constexpr Color3B kComparePurple{200, 90, 255};
constexpr Color3B kCompareRed{255, 0, 0};
constexpr Color3B kCompareOrange{255, 162, 0};
constexpr Color3B kCompareGreen{0, 255, 0};
constexpr float kCompareFont = 22;

// One static empty object, so buildEnemy() can bind a const reference whether or not there is a
// defender record. Lookups in it find nothing, which leaves the fields without a value.
const nlohmann::json& compareNone() {
  static const nlohmann::json kNone = nlohmann::json::object();
  return kNone;
}

}  // namespace

compare::compare(bool isDead, std::weak_ptr<UIControl> uiC) : mineTeamView(std::move(uiC)), isDead_(isDead) {}

// Building is kept out of the constructor because build() calls shared_from_this(), which works
// only once a shared_ptr owns the view.
std::shared_ptr<compare> compare::create(bool isDead, std::weak_ptr<UIControl> uiC) {
  auto view = make<compare>(isDead, std::move(uiC));
  view->build();
  return view;
}

ui::Widget* compare::enemyLayout() const {
  return root_ ? dynamic_cast<ui::Widget*>(root_->seekByName(kEnemyLayout)) : nullptr;
}
// Null for a view-only comparison even though the layout may hold the node; build() hides that
// node instead of removing it.
ui::Widget* compare::myLayout() const {
  if (isDead_ || !root_) return nullptr;
  return dynamic_cast<ui::Widget*>(root_->seekByName(kMyLayout));
}
ui::Widget* compare::topBg() const { return root_ ? dynamic_cast<ui::Widget*>(root_->seekByName(kTopBg)) : nullptr; }
ui::Widget* compare::bottomBg() const {
  return root_ ? dynamic_cast<ui::Widget*>(root_->seekByName(kBottomBg)) : nullptr;
}

// The window ends RobKeepTime after the model's start time. That end is converted by
// getServTZTimes() before the current time is taken off, and both steps saturate instead of
// overflowing. Without a model the result is 0, which makes the countdown close the view on its
// first tick.
int64_t compare::robLeft() {
  if (!mineM) return 0;
  const int64_t end = satAdd(mineM->getStartBtT(), static_cast<int64_t>(props::minebaseprop().getProp().RobKeepTime));
  const int64_t wall = TimeEventM ? TimeEventM->getServTZTimes(end) : end;
  return satSub(wall, TimeEventM ? TimeEventM->getTimes() : 0);
}

std::optional<int64_t> compare::computeLeft() const { return robLeft(); }

// Overwrites CurHP and MaxHP of each hero object in the model's HeroLst, matching a kept entry's
// Idx with the hero's HeroID. A hero without a match gets 1 of 1, a full bar, so values from an
// earlier call do not linger. It changes the shared record itself, not a copy.
void compare::applyKeptHp() {
  if (!mineM) return;
  const nlohmann::json* who = mineM->getPlayerIf();
  nlohmann::json* fmt = mineM->getPlayerFmt();
  if (!who || !fmt || !fmt->is_object()) return;
  // An unreadable PlayerID only means that no kept hit points are looked up; the loop below still
  // runs and resets the heroes to full.
  const std::optional<int64_t> id = who->contains("PlayerID") ? platform::intValue((*who)["PlayerID"]) : std::nullopt;
  const std::optional<nlohmann::json> kept = id ? mineM->getEnergyHeroHm(*id) : std::nullopt;
  auto heroes = fmt->find("HeroLst");
  if (heroes == fmt->end() || !heroes->is_array()) return;
  for (nlohmann::json& h : *heroes) {
    if (!h.is_object()) continue;
    const std::optional<int64_t> heroId = h.contains("HeroID") ? platform::intValue(h["HeroID"]) : std::nullopt;
    double cur = 1, max = 1;
    if (kept && kept->is_array() && heroId)
      for (const nlohmann::json& u : *kept)
        if (u.is_object() && u.contains("Idx") && platform::intValue(u["Idx"]) == heroId) {
          cur = platform::numberValue(u.value("CurHP", nlohmann::json())).value_or(1);
          max = platform::numberValue(u.value("MaxHP", nlohmann::json())).value_or(1);
          break;
        }
    // The same bar the row draws: an unusable maximum ends at least at 1.
    if (!(max > 0)) max = std::max(cur, 1.0);
    // The maximum is above 0 here, so the clamp range is valid. A kept 30 of 0 becomes 30 of 30, a
    // kept 0 of 0 becomes 0 of 1 and still reads as fallen, and 120 of 100 becomes 100 of 100.
    h["CurHP"] = std::clamp(cur, 0.0, max);
    h["MaxHP"] = max;
  }
}

// The frame comes first because the other steps place their content through part(), which needs
// the root. applyKeptHp() must run before buildEnemy(), which copies the hero list out of the
// model; in the other order the row would miss the kept hit points.
void compare::build() {
  buildFrame(kLayout);
  applyKeptHp();
  buildTop();
  buildEnemy();
  buildBottom();
  if (!isDead_) buildMine();
  if (auto* mine = root_ ? root_->seekByName(kMyLayout) : nullptr) mine->setVisible(!isDead_);
  addListeners();
}

// Rob player type 1 selects the gold wording and colour, and any other type the reputation ones.
// Without a model the view falls back to gold, the same choice buildBottom() makes, so title and
// reward agree.
void compare::buildTop() {
  Node& top = part(kTopBg);
  const bool gold = !mineM || mineM->getRobPlayerType() == 1;
  const std::string zone =
      ZoneM ? ZoneM->getZoneName(mineM ? mineM->getPlayerZoneId() : std::nullopt) : getLangTxt("未知区域");
  const std::string mine = getLangTxt(gold ? "黄金宝藏" : "声望石仓库");
  const std::string title = config().isEnglish() ? mine + " detected" + " (from " + zone + ")"
                                                 : getLangTxt("探索到") + zone + getLangTxt("的") + mine;
  TeamLine line(top, top.getContentSize().height * 0.5f, 20);
  title_ = line.text(title, gold ? kCompareYellow : kComparePurple, 26);
  line.gap(30);
  line.text(getLangTxt("掠夺结束时间") + ":", Color3B::white(), kCompareFont);
  // The label starts empty because startCountdown() fills it at once through its first tick.
  auto time = line.text("", kCompareRed, kCompareFont);
  startCountdown(time);
}

// Lays out three bands: the defender's line near the top, the team row in the middle, and the
// energy cost with the union at the bottom. Missing model data leaves a band with empty or default
// text instead of dropping it.
void compare::buildEnemy() {
  Node& enemy = part(kEnemyLayout);
  const nlohmann::json& who = mineM && mineM->getPlayerIf() ? *mineM->getPlayerIf() : compareNone();
  const float h = enemy.getContentSize().height;
  TeamLine head(enemy, h - 25, 20);
  head.text(getLangTxt("守矿队伍") + ": ", Color3B::white(), kCompareFont);
  head.badge(teamViewWhole(who, "Lvl"));
  name_ = head.text(teamViewText(who, "Nickname"), kCompareOrange, kCompareFont);

  // The team between the two lines.
  auto holder = ui::Layout::create();
  // The row's band keeps 50 free below for the cost line and 60 above for the name line. With a
  // height of 300 it spans 50 to 240, while the two lines sit at 25 and 275.
  holder->setContentSize({enemy.getContentSize().width, h - 110});
  holder->setPosition(0, 50);
  enemy.addChild(holder, 1);
  nlohmann::json* fmt = mineM ? mineM->getPlayerFmt() : nullptr;
  const nlohmann::json heroes =
      fmt && fmt->is_object() ? fmt->value("HeroLst", nlohmann::json::array()) : nlohmann::json::array();
  buildRow(*holder, heroes, teamViewWhole(who, "Lvl"), mineM ? mineM->getReHeroIndex() : std::nullopt);

  TeamLine cost(enemy, 25, 20);
  cost.text(getLangTxt("战斗消耗") + ":", Color3B::white(), kCompareFont);
  cost.image(kEnergyIcon, 28);
  cost.text(std::to_string(props::minebaseprop().getProp().DecEnergyPerRob), kCompareYellow, kCompareFont);
  cost.gap(40);
  cost.text(getLangTxt("公会") + langMarks("："), Color3B::white(), kCompareFont);
  const std::string unionName = mineM ? mineM->getFoundUnionName() : std::string();
  union_ = unionName.empty() ? cost.text(getLangTxt("暂未加入公会"), Color3B::white(), kCompareFont)
                             : cost.text(unionName, kCompareGreen, kCompareFont);
}

// The two lines sit at 72 and 28 percent of the height, evenly about the middle. A missing power
// shows as 0, and a missing model gives a reward of x0.
void compare::buildBottom() {
  Node& bottom = part(kBottomBg);
  const float h = bottom.getContentSize().height;
  const bool gold = !mineM || mineM->getRobPlayerType() == 1;
  TeamLine power(bottom, h * 0.72f, 20);
  power.text(getLangTxt("守方战力") + ": ", Color3B::white(), kCompareFont);
  const std::optional<int64_t> p = mineM ? mineM->getPlayerPower() : std::nullopt;
  power_ = power.text(p ? std::to_string(*p) : "0", kCompareOrange, kCompareFont);
  TeamLine reward(bottom, h * 0.28f, 20);
  reward.text(getLangTxt("掠夺成功可以获得") + ": ", Color3B::white(), kCompareFont);
  reward.image(gold ? kGoldIcon : kReputationIcon, 28);
  reward.text(config().isEnglish() ? std::string() : getLangTxt(gold ? "金币" : "声望"),
              gold ? kCompareYellow : kComparePurple, kCompareFont);
  reward_ = reward.text("x" + std::to_string(mineM ? mineM->getPlunderSource() : 0), kCompareYellow, kCompareFont);
}

// Only called when the view is not view-only, so fightBtn_, lineupBtn_ and fmtIcon_ stay null in a
// view-only comparison. The buttons are members of the view, so their callbacks hold it weakly; a
// strong pointer would form a cycle and keep the view alive.
void compare::buildMine() {
  Node& mine = part(kMyLayout);
  const Size s = mine.getContentSize();
  std::weak_ptr<compare> weak = std::static_pointer_cast<compare>(shared_from_this());

  fightBtn_ = ui::Button::create("res/common/texture/button/btn_3.png");
  fightBtn_->setScale9Enabled(true);
  fightBtn_->ignoreContentAdaptWithSize(false);
  fightBtn_->setContentSize({90, 90});
  fightBtn_->setAnchorPoint({1, 0.5f});
  fightBtn_->setPosition(s.width - 10, s.height / 2);
  // The crossed swords stand in the middle of the button's face.
  auto front = ui::ImageView::create(kFightFront);
  front->setAnchorPoint({0.5f, 0.5f});
  front->setPosition(45, 45);
  fightBtn_->addChild(front, 1);
  fightBtn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->onFight();
  });
  mine.addChild(fightBtn_, 2);

  lineupBtn_ = ui::Button::create("res/common/texture/button/btn_1.png", "res/common/texture/button/btn_2.png");
  lineupBtn_->setScale9Enabled(true);
  lineupBtn_->ignoreContentAdaptWithSize(false);
  lineupBtn_->setContentSize({120, 50});
  lineupBtn_->setAnchorPoint({0, 0.5f});
  lineupBtn_->setPosition(10, s.height / 2);
  auto caption = MyLabel::newOutline(getLangTxt("战斗布阵"), 22, Color3B::white());
  caption->setPosition(60, 25);
  lineupBtn_->addChild(caption, 1);
  lineupBtn_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->onLineup();
  });
  mine.addChild(lineupBtn_, 2);

  fmtIcon_ = fmtIcon::create(FmtIconParams{true, FMT_ROB_MINE_INS});
  fmtIcon_->setAnchorPoint({0, 0.5f});
  mine.addChild(fmtIcon_, 2);
  countFmt();
}

// Works on a copy of the rob line-up and stores it at the end. A slot holds either a full record
// or a bare hero id, and a bare id is shown with the player's own id as owner. shown_ is packed
// without gaps, while the stored line-up keeps its slot numbers.
void compare::countFmt() {
  if (isDead_ || !fmtIcon_ || !FmtM) return;
  const int64_t me = Player ? Player->getID() : 0;
  LineUp rob = FmtM->getRobMine();
  shown_.clear();
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& slot = rob.slot(k);
    std::optional<SlotRecord> unit;
    if (const SlotRecord* r = slot.record()) unit = *r;
    else if (auto id = slot.bareId()) unit = SlotRecord{me, *id};
    if (!unit) continue;
    const nlohmann::json* kept = mineM ? mineM->getHeroIfByID(unit->HeroID) : nullptr;
    const std::optional<double> hp =
        kept && kept->contains("CurHP") ? platform::numberValue((*kept)["CurHP"]) : std::nullopt;
    // Only a known value of 0 or less empties the slot. A hero without kept hit points has not
    // been recorded as hurt and stays in.
    if (hp && *hp <= 0) {
      rob.set(k, FmtSlot{});
      continue;
    }
    shown_.push_back(*unit);
  }
  fmtIcon_->setFmt(shown_);
  Node* mine = fmtIcon_->getParent();
  const float w = mine ? mine->getContentSize().width : 0, h = mine ? mine->getContentSize().height : 0;
  // The icon row is anchored at its left edge, so centring needs the width it uses now, which is
  // why setFmt() comes first. In a parent 600 wide, a row using 400 starts at x 100.
  fmtIcon_->setPosition((w - fmtIcon_->usedWidth()) / 2, h / 2);
  FmtM->setRobMine(rob);
}

// Compares the energy with the cost before launching: energy equal to the cost passes, less opens
// the buy-energy dialog and stops. The local shared pointer keeps the view alive to the end, since
// the launch may lead to MINE_CLOSE_FMT and so to close() while this method still runs.
void compare::onFight() {
  if (isClosed() || isDead_ || !mineM) return;
  auto keep = shared_from_this();
  if (mineM->getEnergy() < props::minebaseprop().getProp().DecEnergyPerRob) {
    if (auto d = mineDialogBox::create(nullptr, nullptr, uiC_, mineDialogBox::kBuyEnergy)) addChild(d, kDialogZ);
    return;
  }
  OutSideLineupParams lp;
  lp.uiC = uiC_;
  lp.fmtTyp = FMT_ROB_MINE_INS;
  // Held as a member so that the launcher outlives this call; another press replaces it.
  launcher_ = outSideLineup::create(std::move(lp));
  // The fight sound plays only when the result holds true; an empty or false result stays silent.
  const std::optional<bool> launched = launcher_->numWaring();
  if (launched && *launched && Audio) Audio->playEffByKey(kFightSound, uiC_.lock().get());
}

void compare::onLineup() {
  if (isClosed() || isDead_ || !MenuM) return;
  MenuM->lineup(FMT_ROB_MINE_INS);
}

// The suffix keeps this key apart from the one the base class uses for its tooltip listener on the
// same object. The key is stored because onClosing() needs the same text to remove both listeners.
void compare::addListeners() {
  if (!ObjNotificationM) return;
  key_ = ListenerKey::object(this).text() + ".compare";
  std::weak_ptr<compare> weak = std::static_pointer_cast<compare>(shared_from_this());
  ObjNotificationM->addEventListener(
      MINE_CLOSE_FMT,
      [weak] {
        if (auto me = weak.lock()) me->close();
      },
      ListenerKey(key_), this);
  ObjNotificationM->addEventListener(
      MINE_RESUME_COMPARE,
      [weak] {
        auto me = weak.lock();
        if (me && !me->isClosed()) me->countFmt();
      },
      ListenerKey(key_), this);
}

// Can run twice for one view, from close() and from onExit(). Clearing the key makes the second
// run do nothing.
void compare::onClosing() {
  if (ObjNotificationM && !key_.empty()) {
    ObjNotificationM->removeEventListener(MINE_CLOSE_FMT, ListenerKey(key_));
    ObjNotificationM->removeEventListener(MINE_RESUME_COMPARE, ListenerKey(key_));
  }
  key_.clear();
}

}  // namespace orv::app::mineUi
