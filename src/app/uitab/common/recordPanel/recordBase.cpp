/*
 * Lays out the widgets of a battle-record row once, in the constructor; the later calls change
 * texts, pictures, visibility and touch, so one row can be filled again with another entry. The
 * main way in for data is fillReplayableHead, which reads the JSON entry, stores the replay ids,
 * decides whether share and replay show, and fills the message and both heads. paintMarks and
 * showAmounts work on the same resImg_ and resNum_ pairs, so their order matters: marks first,
 * amounts second. A tap on share or replay uses whatever setReplayInfo stored last.
 */
#include "app/uitab/common/recordPanel/recordBase.h"

#include "app/BattleM.h"
#include "app/TimeEventM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/props/sysnotemsg.h"
#include "app/uitab/common/KitHooks.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/recordPanel/RecordAge.h"
#include "app/uitab/common/recordPanel/mvSharePlanel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

// A field that can't be used falls back by itself, so one bad value doesn't lose the rest of the
// player. Lvl has no fallback number: it stays empty, and fillEnemySide hands that emptiness on to
// the head.
RecordPlayer RecordPlayer::read(const nlohmann::json& j, std::string_view where) {
  RecordPlayer p;
  p.PlayerID = platform::readInt(j, "PlayerID", 0, kMaxShareChalID, where).valueOr(0);
  p.Nickname = platform::readString(j, "Nickname", where).valueOr("");
  p.MID = platform::readInt(j, "MID", 0, INT32_MAX, where).valueOr(1);
  if (auto lvl = platform::readInt(j, "Lvl", 0, INT32_MAX, where); lvl.present()) p.Lvl = lvl.value;
  return p;
}

namespace {

// The name strip: the attacker's name from just past his head, the
// defender's to just before his, the word between them on its middle. The
// strip runs under both heads (they are drawn over it), so a name reaching
// a head would lose its first or last letters. Each keeps to its own part, a
// longer text (a translation, a long nickname) drawn smaller, so the names
// never reach the word.
constexpr float kStripW = 320, kStripMid = kStripW / 2, kOurNameStart = 10, kEnemyNameEnd = 302;
// With the middle at 160, the word gets 110 to 210. Our name gets 160 - 50 - 6 - 10 = 94, so 10 to
// 104, and the enemy's gets 302 - 160 - 50 - 6 = 86, so 216 to 302. That leaves a gap of 6 on both
// sides of the word; changing one constant moves these borders together.
constexpr float kDescRoom = 100, kStripGap = 6;
// The portraits stand on the amounts' boxes (5 to 25), which the amounts
// fill on their middle line (kAmountY): a portrait lower hid the digits'
// upper half.
constexpr float kHeadY = 26;

std::shared_ptr<ui::Text> shadowLabel(float size, Color3B color) {
  LabelParams p;
  p.size = size;
  p.color = color;
  return MyLabel::newShadow(p);
}

// The icon is a child of the button and shrinks with it, so iconDrop counts in the button's own
// unscaled units: a drop of 2 lowers the icon by about 1.7 on the row.
std::shared_ptr<ui::Button> roundButton(const char* iconPath, Vec2 at, float iconDrop) {
  auto b = ui::Button::create("res/common/texture/button/btn_3.png");
  b->setAnchorPoint({0.5f, 0.5f});
  b->setScale(31.0f / 36.0f);
  b->setPosition(at);
  auto icon = ui::ImageView::create(iconPath);
  icon->setAnchorPoint({0.5f, 0.5f});
  const Size s = b->getContentSize();
  icon->setPosition(s.width / 2, s.height / 2 - iconDrop);
  b->addChild(icon);
  return b;
}

}  // namespace

record::record() {
  setAnchorPoint({0, 0});
  setContentSize({kWidth, kHeight});

  bg_ = ui::ImageView::create();
  bg_->setAnchorPoint({0, 0});
  bg_->setPosition(25, 2);
  addChild(bg_);

  ourHead_ = recordPanel::headIcon::create(false);
  ourHead_->setPosition(45, kHeadY);
  addChild(ourHead_, 10);
  enemyHead_ = recordPanel::headIcon::create(true);
  enemyHead_->setPosition(440, kHeadY);  // mirrored: it covers 440 to 530
  addChild(enemyHead_, 10);

  for (auto* logo : {&ourLogo_, &enemyLogo_}) {
    *logo = ui::ImageView::create();
    (*logo)->setAnchorPoint({0.5f, 0.5f});
    (*logo)->setScale(8.0f / 13.0f);
    addChild(*logo, 11);
  }
  ourLogo_->setPosition(31, 90);
  enemyLogo_->setPosition(555, 90);

  msg_ = msgPanel::create();
  msg_->setPosition(145, 10);
  addChild(msg_, 5);

  // The strip is at order 6, under the heads at 10 and the logos and amount boxes at 11. Its
  // background is 500 wide on a 320 strip and centred at 160, so it reaches 90 past either end.
  auto strip = ui::Layout::create();
  strip->setAnchorPoint({0, 0});
  strip->setContentSize({kStripW, 25});
  strip->setPosition(130, 76);
  addChild(strip, 6);
  auto stripBg = ui::ImageView::create("res/common/texture/background/bg_10.png");
  stripBg->ignoreContentAdaptWithSize(false);
  stripBg->setContentSize({500, 25});
  stripBg->setAnchorPoint({0.5f, 0.5f});
  stripBg->setPosition(160, 12.5f);
  strip->addChild(stripBg);
  LabelParams dp;
  dp.size = 18;
  dp.color = kRed;
  desc_ = MyLabel::create(dp);
  desc_->setAnchorPoint({0.5f, 0.5f});
  desc_->setPosition(kStripMid, 12.5f);
  desc_->setFitWidth(kDescRoom);
  strip->addChild(desc_, 1);
  ourName_ = shadowLabel(18, {0, 255, 255});
  ourName_->setAnchorPoint({0, 0.5f});
  ourName_->setPosition(kOurNameStart, 12.5f + 3);
  ourName_->setFitWidth(kStripMid - kDescRoom / 2 - kStripGap - kOurNameStart);
  strip->addChild(ourName_, 1);
  enemyName_ = shadowLabel(18, {0, 255, 255});
  enemyName_->setAnchorPoint({1, 0.5f});
  enemyName_->setPosition(kEnemyNameEnd, 12.5f + 3);
  enemyName_->setFitWidth(kEnemyNameEnd - kStripMid - kDescRoom / 2 - kStripGap);
  strip->addChild(enemyName_, 1);

  for (int side = 0; side < 2; ++side) {
    auto box = ui::ImageView::create("res/common/texture/background/bg_25.png");
    box->ignoreContentAdaptWithSize(false);
    box->setContentSize({100, 20});
    box->setAnchorPoint({0, 0});
    box->setPosition(kBoxX[side], 5);
    // The caption plate sits on the foot of its head: drawn after the head,
    // so the amount or the side's word on it reads whole.
    addChild(box, 11);
    // paintMarks scales the mark to 18 wide, so from x 5 it ends at 23 and leaves 7 free before
    // the amount at kAmountX.
    auto mark = ui::ImageView::create();
    mark->setAnchorPoint({0, 0});
    mark->setPosition(5, 0);
    box->addChild(mark, 99);
    LabelParams np;
    np.size = 18;
    np.color = Color3B{255, 255, 255};
    auto num = MyLabel::create(np);
    num->setAnchorPoint({0, 0.5f});
    num->setPosition(kAmountX, kAmountY);
    box->addChild(num, 1);
    encBg_[side] = box;
    resImg_[side] = mark;
    resNum_[side] = num;
  }

  time_ = shadowLabel(config().isEnglish() ? 17 : 18, {0, 225, 0});
  // Anchored on its right edge, so a longer age text grows to the left and its end stays at 690.
  time_->setAnchorPoint({1, 0.5f});
  time_->setPosition(690, 95);
  addChild(time_, 6);

  // The buttons' handlers belong to this row and die with it.
  share_ = roundButton("res/common/texture/share.png", {585, 47}, 0);
  share_->addTouchEventListener([this](ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) onShare();
  });
  addChild(share_, 7);
  mv_ = roundButton("res/common/texture/mv.png", {655, 47}, 2);
  mv_->addTouchEventListener([this](ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) onReplay();
  });
  addChild(mv_, 7);

  NineEnabledButton::Events ev;
  // The action is looked up at the tap, not here, so setCheckButtonClickEvent may be called or
  // changed at any time after construction; with none set the tap does nothing.
  ev.ended = [this](ui::Widget&, TouchEventType) {
    if (checkButtonClickEvent_) checkButtonClickEvent_();
  };
  checkBtn_ = NineEnabledButton::create(kit::kRecordCheckButton, getLangTxt("查 看"), ev);
  checkBtn_->setPosition(625, 47);
  addChild(checkBtn_, 7);

  setMvAndShareBtnVisible(false);
  checkBtn_->setVisible(false);
}

// The check button is at x 625, between share at 585 and replay at 655, so the pair has to give
// way to it. Call this after fillReplayableHead, which sets the pair's visibility again.
void record::showCheckButton() {
  checkBtn_->setVisible(true);
  setMvAndShareBtnVisible(false);
}

void record::setMvAndShareBtnVisible(bool visible) {
  share_->setVisible(visible);
  mv_->setVisible(visible);
}

// The player's data must be there before the id counts, so this is false, not an error, while no
// player is loaded.
bool record::isPlayer(int64_t id) { return Player && Player->getData() && Player->getID() == id; }

// CNickname is the challenger's name and BNickname the other side's. If the own player challenged,
// chlPlayerID matches and C is the own name, B otherNickname; otherwise the two swap. Without a
// Player the own name is empty and the own side counts as the challenged one.
void record::setReplayInfo(int64_t chlPlayerID, int64_t logIdx, int pvpType, const std::string& otherNickname) {
  chlPlayerID_ = chlPlayerID;
  logIdx_ = logIdx;
  pvpType_ = pvpType;
  const std::string me = Player ? Player->getNickname() : std::string();
  ReplayInfo info;
  const bool mine = isPlayer(chlPlayerID);
  info.CNickname = mine ? me : otherNickname;
  info.BNickname = mine ? otherNickname : me;
  info.ChalID = chlPlayerID;
  info.PvpType = pvpType;
  info.BLIdx = logIdx;
  replayInfo_ = std::move(info);
}

// The ids are kept twice: onReplay takes the three separate members, onShare the whole ReplayInfo.
// Both overloads must set both, or the two buttons would act on different fights.
void record::setReplayInfo(ReplayInfo info) {
  chlPlayerID_ = info.ChalID;
  logIdx_ = info.BLIdx;
  pvpType_ = info.PvpType;
  replayInfo_ = std::move(info);
}

// The id is stored before the early return and read at the tap, so a reused row opens its present
// opponent although the listener is added just once.
void record::enabledEnemyHeadTouch(int64_t playerId) {
  enemyPlayerId_ = playerId;
  if (enemyHead_->isTouchEnabled()) return;
  enemyHead_->setTouchEnabled(true);
  enemyHead_->addTouchEventListener([this](ui::Widget&, TouchEventType t) {
    if (t == TouchEventType::Ended) PanelShowPlayerInfo::open({enemyPlayerId_, 180});
  });
}

// This can hide share and replay but doesn't show them again, so it has to come after
// fillReplayableHead, which would otherwise bring them back for an old record. Without TimeEventM
// both times are 0 and the age is that of no time passed.
std::string record::getTimeFrom(std::optional<int64_t> serverTime) {
  int64_t now = 0, then = 0;
  if (TimeEventM) {
    now = TimeEventM->getTimes();
    then = TimeEventM->getServTZTimes(serverTime.value_or(0));
  }
  RecordAge age = recordAgeBetween(now, then);
  if (age.tooOld) setMvAndShareBtnVisible(false);
  return age.text;
}

// The outcome is seen from the own side: the enemy's logo gets the opposite picture.
void record::paintOutcome(bool win) {
  bg_->loadTexture(win ? kWinBg : kLoseBg);
  ourLogo_->loadTexture(win ? kWinLogo : kLoseLogo);
  enemyLogo_->loadTexture(win ? kLoseLogo : kWinLogo);
}

void record::paintMarks(bool win) {
  const char* pics[2] = {win ? kUpMark : kDownMark, win ? kDownMark : kUpMark};
  const Color3B colours[2] = {win ? kGreen : kRed, win ? kRed : kGreen};
  for (int side = 0; side < 2; ++side) {
    resImg_[side]->loadTexture(pics[side]);
    const Size s = resImg_[side]->getContentSize();
    // Scales each direction by itself to make the mark 18 by 23: a 36 by 46 picture gets 0.5 and
    // 0.5. A picture without a size keeps the scale it had, which avoids dividing by zero.
    if (s.width > 0 && s.height > 0) resImg_[side]->setScale(18 / s.width, 23 / s.height);
    resNum_[side]->setTextColor({colours[side].r, colours[side].g, colours[side].b, 255});
  }
}

// Only a change of exactly 0 is special; its sign isn't used here. Both branches set text, anchor,
// position and mark visibility, because the row may have shown the other case before. The colour
// is set only for no change, so paintMarks has to run first: it restores green and red on a reused
// row, and after it the grey stays.
void record::showAmounts(int64_t change, const std::string& own, const std::string& enemy) {
  for (int side = 0; side < 2; ++side) {
    auto& num = *resNum_[side];
    if (change == 0) {
      num.setString(getLangTxt("无变化"));
      num.setTextColor({kGrey.r, kGrey.g, kGrey.b, 255});
      num.setAnchorPoint({0.5f, 0.5f});
      const Size box = encBg_[side]->getContentSize();
      num.setPosition(box.width / 2, box.height / 2);
      resImg_[side]->setVisible(false);
    } else {
      num.setString(side == 0 ? own : enemy);
      num.setAnchorPoint({0, 0.5f});
      num.setPosition(kAmountX, kAmountY);
      resImg_[side]->setVisible(true);
    }
  }
}

// Without player data the head is filled from MID 1 and level 1 and the name is blank, so nothing
// of an earlier fill remains.
void record::fillOwnSide() {
  const PlayerData* me = Player ? Player->getData() : nullptr;
  ourHead_->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(me && me->mid ? *me->mid : 1), me ? std::optional<int64_t>(me->lvl) : 1});
  ourName_->setString(me ? me->nickname : "");
}

void record::fillEnemySide(const RecordPlayer& p) {
  enemyHead_->setHead(recordPanel::headIcon::HeadParams{getPlayerMID(p.MID), p.Lvl});
  enemyName_->setString(p.Nickname);
}

record::ReplayableHead record::fillReplayableHead(const nlohmann::json& entry, int pvpType, const char* where) {
  const auto& log = member(entry, "LogIf");
  ReplayableHead head{RecordPlayer::read(member(entry, "BaseIf"), where), 0, std::nullopt};
  // The smallest id accepted is 1, so a ChlgID of 0 counts as not present: the stored id is 0 and
  // both buttons stay hidden.
  const auto chlg = platform::readInt(log, "ChlgID", 1, kMaxShareChalID, where);
  // The challenge time also serves as the replay's log index, hence the kMaxShareBLIdx bound. It
  // is stored as 0 when missing, while head.when stays empty so the caller can tell the two apart.
  const auto when = platform::readInt(log, "ChlgTime", 0, kMaxShareBLIdx, where);
  head.chlgID = chlg.valueOr(0);
  head.when = when.value;
  setReplayInfo(head.chlgID, when.valueOr(0), pvpType, head.other.Nickname);
  setMvAndShareBtnVisible(chlg.present() && when.present() &&
                          !platform::readString(log, "DpsData", where).valueOr("").empty());
  setMessage(log, head.chlgID);
  fillOwnSide();
  fillEnemySide(head.other);
  return head;
}

// NoteType 0 means text written by a player, any other number a preset note. A missing type reads
// as 0 and so shows ChlgMsg; a preset without a text gives an empty message.
void record::setMessage(const nlohmann::json& logIf, int64_t chlgID) {
  constexpr const char* kWhere = "record note";
  const int64_t type = platform::readInt(logIf, "NoteType", 0, INT32_MAX, kWhere).valueOr(0);
  std::string text;
  // Another player's text: cut to the board's limit again, shown as plain text.
  if (type == 0)
    text = limitStrLen(platform::readString(logIf, "ChlgMsg", kWhere).valueOr(""), props::SysNoteMsg::kPresetCut);
  else text = props::sysnotemsg().noteText(type).value_or("");
  msg_->setMsg(text, chlgID);
}

// The empty object is static because a reference is returned: a local one would be gone by then. A
// found object belongs to `entry`, which must outlive the use of the result. A null, an array or a
// plain value under the key also gives the empty object, so callers can read fields without
// checking.
const nlohmann::json& record::member(const nlohmann::json& entry, const char* key) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!entry.is_object()) return empty;
  auto it = entry.find(key);
  return it != entry.end() && it->is_object() ? *it : empty;
}

// The dialog is given its own ReplayInfo by value, so refilling this row while it is open doesn't
// change what is shared. With no screen, a layer already gone or no replay stored, the tap is
// ignored.
void record::onShare() {
  auto screen = kitCurrentScreen();
  auto layer = screen ? screen->uiLayer.lock() : nullptr;
  if (!layer || !replayInfo_) return;
  layer->addChild(mvSharePlanel::create(*screen, *replayInfo_), MAXPRIORITY + 2);
}

void record::onReplay() {
  // replayInfo_ is tested as the sign that setReplayInfo has run; before that the three ids are
  // still 0.
  if (!BattleM || !replayInfo_) return;
  BattleM->playLog(chlPlayerID_, logIdx_, pvpType_);
}

}  // namespace orv::app
