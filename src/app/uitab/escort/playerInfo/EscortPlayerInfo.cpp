/*
 * Shows one caravan's owner in a pop-up and lets the player start a robbery from it. The panel is
 * built empty and asks the server for the owner's data; the reply is checked, stored and then used
 * to fill the head, the text lines, the team, the countdown and the rob button or the reason it is
 * hidden. Robbing hands the stored target to the escort model and opens the line-up. Closing plays
 * a short shrink and then detaches the panel from the network, the screen and its parent. Ticks
 * and late replies are ignored once it is removed.
 */
#include "app/uitab/escort/playerInfo/EscortPlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/LuaDefine.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/network/MsgID.h"
#include "app/props/core/LangPair.h"
#include "app/uitab/chatPanel/playerInfo/TalentFmtLst.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/text/RichParagraph.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/playerInfo/escortRobLimit.h"
#include "app/uitab/escort/playerList/roadClock.h"
#include "app/uitab/escort/times/robBuyDialogBox.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/JsonFields.h"

namespace orv::app::escortUi {

using engine::Color3B;
using nlohmann::json;

namespace {

// Upper limits for the numbers read from the reply. Up to 2^53 a double holds every whole number
// exactly. A stone count of 2^40 leaves robReward room in 64 bits for any percentage below 2^23.
constexpr int64_t kTargetMaxId = int64_t{1} << 53;
constexpr int64_t kTargetMaxCount = INT32_MAX;
constexpr int64_t kTargetMaxStone = int64_t{1} << 40;
constexpr float kTargetHeadSize = 110;
constexpr float kTargetLineSize = 20;
constexpr size_t kTargetMaxHeroes = 9;
const Color3B kTargetWhite{255, 255, 255};
const Color3B kTargetCyan{0, 255, 255};
const Color3B kTargetYellow{255, 255, 0};
const Color3B kTargetGreen{0, 255, 0};
const Color3B kTargetStoneColor{3, 210, 228};

// The owner record (the reply's BaseIf.BaseIf) and the escort side (BaseIf).
const json* targetEscortSide(const json& reply) {
  auto it = reply.find("BaseIf");
  return it != reply.end() && it->is_object() ? &*it : nullptr;
}
// Reads reply.BaseIf.BaseIf, and gives null when either level is missing or is no object. The
// pointer leads into `reply`, so it is good only as long as that record lives unchanged.
const json* targetOwnerOf(const json& reply) {
  const json* side = targetEscortSide(reply);
  if (!side) return nullptr;
  auto it = side->find("BaseIf");
  return it != side->end() && it->is_object() ? &*it : nullptr;
}

std::string targetTextOf(const json& record, const char* key) {
  return platform::readString(record, key, "escort target").valueOr("");
}

std::shared_ptr<engine::ui::Text> addTargetLabel(engine::Node* host, const std::string& text, Color3B color, float x,
                                                 float y) {
  // Anchored at the left middle, so a caller can place the next piece at x plus this label's
  // width.
  auto label = MyLabel::create(text, kTargetLineSize, color);
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(x, y);
  host->addChild(label, 2);
  return label;
}

}  // namespace

// Minutes are not carried into hours: 3725 seconds give 62 minutes and 5 seconds, in English
// "62:05". Negative input counts as 0.
std::string EscortPlayerInfo::formatLeft(int64_t seconds, bool english) {
  const int64_t s0 = std::max<int64_t>(0, seconds);
  const int64_t m = s0 / 60;
  const int64_t s = s0 - 60 * m;
  // Room for any 64-bit number, whatever the optimiser can prove of s.
  char mm[24], ss[24];
  std::snprintf(mm, sizeof mm, "%02lld", static_cast<long long>(m));
  std::snprintf(ss, sizeof ss, "%02lld", static_cast<long long>(s));
  if (english) return std::string(mm) + ":" + ss;
  return std::string(mm) + "分" + ss + "秒";
}

// Rounds up to a whole stone: 250 stones at 15 percent are 37.5, computed as (3750 + 99) / 100 =
// 38. A base or rate of 0 or less gives 0.
int64_t EscortPlayerInfo::robReward(int64_t base, int64_t ratePercent) {
  if (base <= 0 || ratePercent <= 0) return 0;
  return (base * ratePercent + 99) / 100;
}

// A record that does not read leaves caravan_ at its defaults; create then sees PlayerID 0 and
// opens nothing.
EscortPlayerInfo::EscortPlayerInfo(std::weak_ptr<UIControl> uiC, const json& caravanRecord) : uiC_(std::move(uiC)) {
  if (auto c = readRoadCaravan(caravanRecord)) caravan_ = std::move(*c);
}

EscortPlayerInfo::~EscortPlayerInfo() = default;

std::shared_ptr<EscortPlayerInfo> EscortPlayerInfo::create(std::weak_ptr<UIControl> uiC, const json& caravanRecord) {
  auto panel = engine::make<EscortPlayerInfo>(std::move(uiC), caravanRecord);
  if (panel->caravan_.PlayerID == 0) {
    logError("EscortPlayerInfo: the caravan tapped does not read; no target panel opens");
    return nullptr;
  }
  // Built before the request goes out, because the reply writes into widgets that build finds or
  // creates.
  if (!panel->build()) return nullptr;
  auto screen = escortScreenOf(panel->uiC_);
  if (screen && screen->network()) {
    EscortNetWork::Params p;
    p.args = json{{"PlayerID", panel->caravan_.PlayerID}};
    EscortPlayerInfo* raw = panel.get();
    // The raw pointer is tied to life_, which removeSelf resets, so a reply that comes after
    // closing does not reach the panel.
    p.callBack = guarded(panel->life_, [raw](const json& reply) { raw->onPlayerInfo(reply); });
    screen->network()->sendReqGetPlayerInfo(std::move(p));
    panel->requested_ = true;
  } else {
    logError("EscortPlayerInfo: no escort network; the panel of player %lld stays empty",
             static_cast<long long>(panel->caravan_.PlayerID));
  }
  return panel;
}

// Returns false when the layout or one of its required parts is missing, and create then returns
// no panel. The fill methods rely on this and use the areas without testing them.
bool EscortPlayerInfo::build() {
  setAnchorPoint({0, 0});
  setContentSize({1136, 640});
  setTouchEnabled(true);  // nothing under the panel reacts
  setSwallowTouches(true);
  layout_ = engine::ui::loadLayout(kLayout);
  if (!layout_) {
    logError("EscortPlayerInfo: the layout %s is missing", kLayout);
    return false;
  }
  setContentSize(layout_->getContentSize());
  addChild(layout_);
  bg_ = layout_->seekByNameAs<engine::ui::Widget>("Image_bg");
  head_ = layout_->seekByNameAs<engine::ui::Widget>("Image_player_info");
  teamArea_ = layout_->seekByNameAs<engine::ui::Widget>("Image_team_list");
  powerArea_ = layout_->seekByNameAs<engine::ui::Widget>("Image_power");
  auto* rob = layout_->seekByNameAs<engine::ui::Button>("Button_rob");
  auto* close = layout_->seekByNameAs<engine::ui::Button>("Button_close");
  if (!bg_ || !head_ || !teamArea_ || !powerArea_ || !rob || !close) {
    logError("EscortPlayerInfo: the layout %s lacks its areas or buttons", kLayout);
    return false;
  }
  // The buttons belong to this panel, so their listeners hold it weakly; a shared handle would
  // make a cycle and keep the panel alive.
  std::weak_ptr<EscortPlayerInfo> self = std::static_pointer_cast<EscortPlayerInfo>(ptr());
  close->addClickEventListener([self](engine::ui::Widget&) {
    if (auto me = self.lock()) me->doClose();
  });
  rob_ = std::static_pointer_cast<engine::ui::Button>(rob->shared_from_this());
  rob_->setTitleText("");
  auto caption = MyLabel::newOutline(getLangTxt(" 打劫 "), 24);
  caption->setPosition(rob_->getContentSize().width / 2, rob_->getContentSize().height / 2);
  rob_->addChild(caption, 1);
  // Hidden until checkBlock has judged the reply, so there is no robbing before the owner's data
  // is there.
  rob_->setVisible(false);
  rob_->addClickEventListener([self](engine::ui::Widget&) {
    if (auto me = self.lock()) me->onRob();
  });
  warning_ = MyLabel::create("", 22, kTargetYellow);
  // Takes the rob button's position, as checkBlock shows either the button or this text.
  warning_->setPosition(rob_->getPosition());
  warning_->setVisible(false);
  bg_->addChild(warning_, 5);

  talents_ = TalentFmtLst::create();
  talents_->setAnchorPoint({0.5f, 0.5f});
  talents_->setPosition(powerArea_->getContentSize().width / 2, powerArea_->getContentSize().height / 2 - 14);
  powerArea_->addChild(talents_, 2);

  if (Audio) Audio->playSound(kOpenSound, this);
  // Pops in from nothing: up to 1.2 in 0.2 seconds, then back to full size in 0.1.
  bg_->setScale(0);
  bg_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.1, 1.0f)));
  return true;
}

// ---- the reply ----

void EscortPlayerInfo::onPlayerInfo(const json& reply) {
  if (removed_) return;
  // A reply without an ErrCode counts as a success, since the default is 0.
  if (!reply.is_object() ||
      platform::readInt(reply, "ErrCode", INT32_MIN, INT32_MAX, "escort target").valueOr(0) != 0) {
    logError("EscortPlayerInfo: the info of player %lld came as an error; the panel stays empty",
             static_cast<long long>(caravan_.PlayerID));
    return;
  }
  // The owner record and its PlayerID are required here, which is what lets fill dereference both
  // records without checks.
  const json* owner = targetOwnerOf(reply);
  if (!owner || !platform::readInt(*owner, "PlayerID", 1, kTargetMaxId, "escort target").present()) {
    logError("EscortPlayerInfo: the info of player %lld holds no owner record; nothing is filled",
             static_cast<long long>(caravan_.PlayerID));
    return;
  }
  if (EscortM) EscortM->setRobPlayerDataByRob(reply);
  ServerFieldReader r("escort target talents");
  // Without a readable talent list the talent row is left as it was built.
  if (const json* skills = r.list(*owner, "SelTltSkls", TalentFmtLst::kMaxEntries)) talents_->setData(*skills);
  r.logFaults();
  // Stored before fill, which reads reply_, as do checkBlock, onRob and getRobedPlayerData later.
  reply_ = reply;
  fill();
}

// Adds new widgets and does not update old ones, so it is meant to run once for a panel. fillLines
// has to come before showLeft, because it creates the time label.
void EscortPlayerInfo::fill() {
  const json& reply = *reply_;
  const json& owner = *targetOwnerOf(reply);
  fillHead(owner);
  fillLines(owner);
  fillTeam(*targetEscortSide(reply));
  // Time left: the own caravan follows the own countdown, others the reply.
  ServerFieldReader r("escort target");
  const auto left = r.whole(reply, "LeftT", INT32_MIN, INT32_MAX);
  r.logFaults();
  // Without LeftT counting_ is not set here, so the time stays blank and updateTime has nothing to
  // do.
  if (left.present()) {
    const bool own = Player && caravan_.PlayerID == Player->getID();
    countBase_ = *left.value;
    if (own) {
      auto screen = escortScreenOf(uiC_);
      // For the player's own caravan the base is the button bar's last value, so later ticks here
      // go on from that countdown. It is 0 when the screen is gone.
      countBase_ = screen ? screen->getSelfEscortLastTime() : 0;
    }
    // The base holds for this moment; updateTime takes off the time passed since then.
    countStart_ = escortNow();
    counting_ = true;
    showLeft(*left.value);
  }
  checkBlock();
}

void EscortPlayerInfo::fillHead(const json& owner) {
  ServerFieldReader r("escort target");
  // Fields that are missing or out of range fall back to model 1, level 1 and VIP level 0, so the
  // head can still be drawn.
  const int64_t mid = r.whole(owner, "MID", 0, kTargetMaxId).valueOr(1);
  const int64_t lvl = r.whole(owner, "Lvl", 0, 100000).valueOr(1);
  const int64_t vip = r.whole(owner, "VipLvl", 0, 1000).valueOr(0);
  r.logFaults();
  const float cy = head_->getContentSize().height / 2 + 12;
  auto head = recordPanel::headIcon::create();
  head->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(mid), lvl});
  head->setHeadScale(kTargetHeadSize);
  head->setPosition(70, cy);
  head_->addChild(head, 1);
  auto plate = engine::ui::ImageView::create("res/common/texture/background/bg_name_4.png");
  plate->setScale9Enabled(true);
  plate->setContentSize({90, 25});
  plate->setPosition(70, cy - kTargetHeadSize / 2 - 8);
  auto vipIcon = engine::ui::ImageView::create("res/common/texture/VIP.png");
  vipIcon->setScale(0.6f);
  vipIcon->setPosition(30, 12.5f);
  plate->addChild(vipIcon, 1);
  auto vipLabel = MyLabel::create(std::to_string(vip), 18, kTargetYellow);
  vipLabel->setPosition(64, 12.5f);
  plate->addChild(vipLabel, 1);
  head_->addChild(plate, 2);
}

void EscortPlayerInfo::fillLines(const json& owner) {
  const json& reply = *reply_;
  ServerFieldReader r("escort target");
  const int64_t beRob = r.whole(reply, "BeRobNum", 0, kTargetMaxCount).valueOr(0);
  const int64_t lvl = r.whole(owner, "Lvl", 0, 100000).valueOr(1);
  const int64_t vip = r.whole(owner, "VipLvl", 0, 1000).valueOr(0);
  const auto stone = r.whole(reply, "EncMStone", 0, kTargetMaxStone);
  r.logFaults();
  const int64_t maxBeRob = EscortM ? EscortM->getMaxBeRobNum() : 2;
  const std::string nick = targetTextOf(owner, "Nickname");
  const std::string unionName = targetTextOf(owner, "UnionNi");

  // The four lines hang from the top edge, 34 apart: in an area 160 high they sit at 138, 104, 70
  // and 36.
  const float x = 140, top = head_->getContentSize().height - 22, step = 34;
  // Line 1: team and robberies suffered.
  auto cap = addTargetLabel(head_, getLangTxt("战队: "), kTargetWhite, x, top);
  // cx moves right by each label's width, so the count of robberies follows the nickname whatever
  // its length.
  float cx = x + cap->getContentSize().width;
  auto name = addTargetLabel(head_, nick, kTargetCyan, cx, top);
  cx += name->getContentSize().width;
  const std::string robbed =
      langMarks("（") + getLangTxt("被抢") + ": " + std::to_string(beRob) + "/" + std::to_string(maxBeRob) + langMarks("）");
  addTargetLabel(head_, robbed, kTargetYellow, cx, top);
  // The whole line is also kept as one string, because on screen it is split over three labels of
  // different colours.
  nameLine_ = getLangTxt("战队: ") + nick + robbed;
  // Line 2: union.
  cap = addTargetLabel(head_, getLangTxt("公会") + ": ", kTargetWhite, x, top - step);
  const bool inUnion = !unionName.empty();
  const std::string unionText = inUnion ? unionName : getLangTxt("未加入");
  addTargetLabel(head_, unionText, inUnion ? kTargetYellow : kTargetWhite, x + cap->getContentSize().width, top - step);
  unionLine_ = getLangTxt("公会") + ": " + unionText;
  // Line 3: time left, filled by the countdown.
  cap = addTargetLabel(head_, getLangTxt("护送剩余时间") + ": ", kTargetWhite, x, top - 2 * step);
  timeLabel_ = addTargetLabel(head_, "", kTargetGreen, x + cap->getContentSize().width, top - 2 * step);
  // Line 4: what a robbery brings.
  cap = addTargetLabel(head_, getLangTxt("打劫奖励") + ":", kTargetWhite, x, top - 3 * step);
  auto icon = engine::ui::ImageView::create(kCoinIcon);
  icon->setAnchorPoint({0, 0.5f});
  icon->setScale(0.6f);
  icon->setPosition(x + cap->getContentSize().width + 4, top - 3 * step);
  head_->addChild(icon, 2);
  // The server's stone count comes first. Without it the model works the amount out from the
  // caravan's grade and the owner's level and VIP level, and without a model it is 0, which makes
  // the reward 0 too.
  const int64_t base = stone.present() ? *stone.value
                       : EscortM       ? EscortM->getEscortKindEncMagicStone(caravan_.EscortKind, lvl, vip)
                                       : 0;
  reward_ = robReward(base, EscortM ? EscortM->getRobMagicStoneRate() : 0);
  rewardText_ = std::to_string(*reward_);
  if (ActivityM && ActivityM->checkEscortDoubleIsActive().first) rewardText_ += langMarks(" （") + getLangTxt("双倍") + langMarks("）");
  addTargetLabel(head_, rewardText_, kTargetStoneColor, icon->getPositionX() + 34, top - 3 * step);
  // Power of the escort defence.
  const json* side = targetEscortSide(reply);
  ServerFieldReader p("escort target power");
  const int64_t power = side ? p.whole(*side, "DefPower", 0, kTargetMaxStone).valueOr(0) : 0;
  p.logFaults();
  powerLine_ = getLangTxt("神石护送战力") + langMarks("：") + std::to_string(power);
  power_ = MyLabel::create(powerLine_, 22, kTargetYellow);
  power_->setPosition(powerArea_->getContentSize().width / 2, powerArea_->getContentSize().height - 18);
  powerArea_->addChild(power_, 1);
}

void EscortPlayerInfo::fillTeam(const json& side) {
  ServerFieldReader r("escort target defence");
  const json* fmt = r.object(side, "HeroFmt");
  const json* heroes = fmt ? r.list(*fmt, "HeroLst", kTargetMaxHeroes) : nullptr;
  const json* owner = targetOwnerOf(*reply_);
  const int lvl = static_cast<int>(owner ? r.whole(*owner, "Lvl", 0, 100000).valueOr(1) : 1);
  r.logFaults();
  team_ = partnerFmtIcon::create();
  team_->setBgHide(lvl);
  // A defence that is missing or unreadable is passed as an empty list, so the row is still set
  // up, with no heroes in it.
  team_->setFmt(heroes ? *heroes : json::array());
  const engine::Size area = teamArea_->getContentSize();
  const engine::Size row = team_->getContentSize();
  // Fits the row to the area's height less 6: an area 106 high and a row 200 high give a scale of
  // 0.5. A row without height keeps scale 1, which avoids dividing by zero.
  team_->setScale(row.height > 0 ? (area.height - 6) / row.height : 1.0f);
  team_->setAnchorPoint({0.5f, 0.5f});
  team_->setPosition(area.width / 2, area.height / 2);
  teamArea_->addChild(team_, 1);
}

// ---- eligibility ----

void EscortPlayerInfo::checkBlock() {
  // The button goes first and comes back only when no reason against robbing is found.
  rob_->setVisible(false);
  const json& reply = *reply_;
  ServerFieldReader r("escort target");
  const int64_t beRob = r.whole(reply, "BeRobNum", 0, kTargetMaxCount).valueOr(0);
  const auto flag = r.whole(reply, "BeRobFlag", INT32_MIN, INT32_MAX);
  const json* robbers = r.list(reply, "RobPLst", 10000);
  r.logFaults();
  const int64_t me = Player ? Player->getID() : 0;
  // RobPLst holds the ids of players; finding the player's own id there means this caravan was
  // already robbed by them.
  bool robbedBefore = false;
  if (robbers)
    for (const json& id : *robbers)
      if (platform::intValue(id) == me) robbedBefore = true;
  const int64_t maxBeRob = EscortM ? EscortM->getMaxBeRobNum() : 2;
  // The first matching reason wins, so the order decides which text is shown. The player's own
  // caravan reads as Own even when no robberies are left, and a caravan robbed 2 times out of 2
  // reads as Busy while its flag says so, else as RobbedEnough. Without EscortM any other player's
  // caravan counts as NoRobsLeft.
  if (caravan_.PlayerID == me) block_ = Block::Own;
  else if (!EscortM || !EscortM->canRob()) block_ = Block::NoRobsLeft;
  else if (robbedBefore) block_ = Block::RobbedBefore;
  else if (flag.present() && EscortM && *flag.value == EscortM->getEscortPlayerBusy()) block_ = Block::Busy;
  else if (beRob >= maxBeRob) block_ = Block::RobbedEnough;
  else block_ = Block::None;
  warning_->setString(warningText());
  warning_->setVisible(block_ != Block::None);
  rob_->setVisible(block_ == Block::None);
}

std::string EscortPlayerInfo::warningText() const {
  // Block::None gives an empty text, which checkBlock sets on the hidden warning.
  switch (block_) {
    case Block::Own: return getLangTxt("自己不能打劫自己");
    case Block::NoRobsLeft: return getLangTxt("抢劫次数已经到上限");
    case Block::RobbedBefore: return getLangTxt("已打劫该玩家一次");
    case Block::Busy: return getLangTxt("对方正在被打劫中");
    case Block::RobbedEnough: return getLangTxt("已经很凄惨了，就放过他吧");
    case Block::None: break;
  }
  return {};
}

bool EscortPlayerInfo::robShown() const { return rob_ && rob_->isVisibleFlagSet(); }
bool EscortPlayerInfo::warningShown() const { return warning_ && warning_->isVisible(); }

// ---- the countdown ----

void EscortPlayerInfo::showLeft(int64_t seconds) {
  // The text is kept apart from the label, so timeText_ is set even when there is no label yet.
  timeText_ = formatLeft(seconds, props::languageIsEnglish());
  if (timeLabel_) timeLabel_->setString(timeText_);
}

void EscortPlayerInfo::updateTime() {
  if (!counting_ || removed_) return;
  const int64_t now = escortNow();
  // Nothing to do within the starting second, and a clock that steps back cannot lengthen the
  // countdown.
  if (now <= countStart_) return;
  // With a base of 300 taken at 1000, a tick at 1010 shows 290.
  const int64_t left = countBase_ - (now - countStart_);
  // It stays at its last value once it has run out.
  if (left >= 0) showLeft(left);
}

// ---- robbing and closing ----

LineupTarget EscortPlayerInfo::getRobedPlayerData() const {
  LineupTarget t;
  if (!reply_) return t;
  const json* owner = targetOwnerOf(*reply_);
  const json* side = targetEscortSide(*reply_);
  if (!owner || !side) return t;
  ServerFieldReader r("escort target");
  t.id = r.whole(*owner, "PlayerID", 0, kTargetMaxId).valueOr(0);
  t.mid = r.whole(*owner, "MID", 0, kTargetMaxId).valueOr(1);
  t.nickname = targetTextOf(*owner, "Nickname");
  const json* fmt = r.object(*side, "HeroFmt");
  const json* heroes = fmt ? r.list(*fmt, "HeroLst", kTargetMaxHeroes) : nullptr;
  // Num limits how many entries are looked at: with 5 in the list and Num 3 only the first three
  // count. When Num is missing it is 0 and no hero is taken.
  const int64_t num = fmt ? r.whole(*fmt, "Num", 0, static_cast<int64_t>(kTargetMaxHeroes)).valueOr(0) : 0;
  if (heroes)
    for (size_t i = 0; i < heroes->size() && static_cast<int64_t>(i) < num; ++i) {
      const json& h = (*heroes)[i];
      if (!h.is_object()) continue;
      const auto id = r.whole(h, "HeroID", 1, 1 << 20);
      // An entry without a valid HeroID is dropped but still uses up one of the Num places.
      // Missing level, colour or star fall back to 1, 0 and 0.
      if (!id.value) continue;
      t.heroLst.push_back({static_cast<int>(*id.value), static_cast<int>(r.whole(h, "Lvl", 0, 1 << 20).valueOr(1)),
                           static_cast<int>(r.whole(h, "Color", 0, 1 << 20).valueOr(0)),
                           static_cast<int>(r.whole(h, "Star", 0, 1 << 20).valueOr(0))});
    }
  r.logFaults();
  return t;
}

void EscortPlayerInfo::onRob() {
  if (removed_ || !reply_) return;
  auto screen = escortScreenOf(uiC_);
  // Asked again at the tap, since checkBlock looked only when the reply came.
  if (EscortM && !EscortM->canRob()) {
    // Used up while the panel was open: the offer to buy one more.
    auto layer = screen ? screen->layer() : nullptr;
    auto box = robBuyDialogBox::create(uiC_);
    // Added only if it has no parent yet and the screen still has a layer.
    if (box && layer && !box->getParent()) layer->addChild(box, UIEscortController::kDialogZ);
    return;
  }
  if (EscortM) {
    EscortRobTarget target;
    target.PlayerID = caravan_.PlayerID;
    target.Nickname = caravan_.Nickname;
    target.EscortKind = caravan_.EscortKind;
    target.StartEsctT = caravan_.StartEsctT;
    target.EscortT = caravan_.EscortT;
    // Stored before the line-up opens, so the model already names this caravan when that screen
    // starts to use it.
    EscortM->setRobPlayerData(target);
  }
  auto ui = uiC_.lock();
  if (!MenuM || !ui) return;
  MenuM->lineup(luaDefine::FMT_ESCORT_CHLG_INS, robLimitJson(ui->getRealName(), luaDefine::FMT_ESCORT_CHLG_INS,
                                                             ESCORT_TYP_OTHER, getRobedPlayerData()));
}

void EscortPlayerInfo::doClose() {
  // closing_ covers the time of the shrink: a second tap on the close button must not start
  // another removal.
  if (removed_ || closing_) return;
  closing_ = true;
  if (Audio) Audio->playEffByKey(kCloseSoundKey, this);
  setTouchEnabled(false);
  if (bg_) bg_->runAction(engine::ScaleTo::create(0.2, 0.0f));
  // The wait is as long as the shrink, so the panel goes when the background has reached size 0.
  // The call is tied to life_ in case the panel is removed sooner.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.2),
                                     engine::CallFunc::create(guarded(life_, [this] { removeSelf(); }))));
}

void EscortPlayerInfo::removeSelf() {
  if (removed_) return;
  // Set first, so that a nested call during the steps below returns at once.
  removed_ = true;
  // Held while the screen lets go of it.
  auto keep = ptr();
  // Cuts off the reply handler and the delayed close, both of which point back at this panel.
  life_.reset();
  auto screen = escortScreenOf(uiC_);
  if (screen && screen->network()) screen->network()->clearCallBack(MsgID::msgid_P_GETPLAYERIF_REQ);
  // The screen forgets its panel only if that is still this one, so another panel opened meanwhile
  // stays.
  if (screen && screen->playerInfo() == this) screen->forgetPlayerInfo();
  stopAllActions();
  removeFromParent();
}

}  // namespace orv::app::escortUi
