/*
 * Builds the flag board of a slot that shows no player view and carries out its taps. The kind
 * given at creation decides its form: an invitation board gets two buttons that lead to onInvite,
 * the other known kinds a picture and a flag tap that leads to onBoardTouch, unless
 * setFagImgTouchEvent has put another action in its place. Mine data is read through mineRecord,
 * which prefers the board's own record to the model's shown mine. For a beaten or free slot,
 * onBoardTouch writes the slot to the model before it opens the next view.
 */
#include "app/uitab/mine/minePlayerInfo/boardInfo.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/models/union/UnionM.h"
#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/mine/compare/compare.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/minePlayerInfo/joinPanel.h"
#include "app/uitab/mine/minePlayerInfo/mineButton.h"
#include "app/uitab/mine/minePlayerInfo/slotEntry.h"
#include "app/uitab/mine/minePlayerInfo/slotScreen.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "native/SaturatingInt.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr float kBoardW = 120, kBoardH = 200;
constexpr float kButtonGap = 6;

const nlohmann::json& boardNoMine() {
  // Static, because mineRecord returns a reference and the empty record has to outlive the call.
  static const nlohmann::json kNone = nlohmann::json::object();
  return kNone;
}

}  // namespace

boardInfo::boardInfo(std::weak_ptr<minePage> page, int pos, nlohmann::json playerIf, int kind)
    : page_(std::move(page)), pos_(pos), playerIf_(std::move(playerIf)), type_(kind) {
  // Anything but an object is replaced by an empty one, so later field reads find the field
  // missing instead of meeting a wrong type.
  if (!playerIf_.is_object()) playerIf_ = nlohmann::json::object();
  // Copied once, so the board still knows its mine after the page has gone; it stays empty for a
  // page without an index.
  if (auto p = page_.lock()) idx_ = p->getOwnIdx();
}

std::shared_ptr<boardInfo> boardInfo::create(minePage* page, int pos, const nlohmann::json& PlayerIf, int kind) {
  std::weak_ptr<minePage> weak;
  if (page) weak = std::static_pointer_cast<minePage>(page->shared_from_this());
  if (kind < kInvite || kind > kWaiting) logError("boardInfo: board kind %d is not known; the bare flag shows", kind);
  auto board = make<boardInfo>(std::move(weak), pos, PlayerIf, kind);
  board->build();
  return board;
}

void boardInfo::build() {
  setContentSize({kBoardW, kBoardH});
  setAnchorPoint({0.5f, 0});
  setTouchEnabled(true);
  setSwallowTouches(true);
  // The listeners sit on the board's own children, so a shared pointer in them would form a cycle
  // and keep the board alive.
  std::weak_ptr<boardInfo> weak = std::static_pointer_cast<boardInfo>(shared_from_this());

  flag_ = ui::ImageView::create(kFlag);
  flag_->setScale(kFlagScale);
  flag_->setAnchorPoint({0.5f, 0});
  flag_->setPosition(kBoardW / 2, 0);
  addChild(flag_, 1);
  // The point on the flag where buttons or picture are centred: for a flag drawn 200 high it lies
  // 124 above the foot.
  const Vec2 cloth{kBoardW / 2, flag_->getContentSize().height * kFlagScale * 0.62f};

  arrow_ = ui::ImageView::create(kArrow);
  arrow_->setAnchorPoint({0.5f, 0});
  arrow_->setPosition(kBoardW / 2, kArrowRise);
  // Each jump has no net movement and ends where it began, so repeating it forever doesn't let the
  // arrow drift.
  arrow_->runAction(RepeatForever::create(JumpBy::create(1.0, {0, 0}, kArrowJump, 1)));
  arrow_->setVisible(type_ == kJoin);
  addChild(arrow_, 4);

  if (type_ == kInvite) {
    // The buttons take the taps; the flag does not.
    for (int kind : {mineButton::kUnion, mineButton::kFriends}) {
      auto b = mineButton::create();
      b->setBtnInfo(nullptr, kind);
      // Half a button plus half the gap, up for the union and down for friends, puts the centres
      // kHeight + 6 apart.
      const float dy = (mineButton::kHeight + kButtonGap) / 2;
      b->setPosition(cloth.x, cloth.y + (kind == mineButton::kUnion ? dy : -dy));
      b->addTouchEventListener([weak, kind](ui::Widget&, ui::TouchEventType t) {
        if (t != ui::TouchEventType::Ended) return;
        if (auto me = weak.lock()) me->onInvite(kind);
      });
      addChild(b, 3);
      // Stored before b is moved into its member; the other way round the list would hold an empty
      // pointer.
      info_.push_back(b);
      (kind == mineButton::kUnion ? unionBtn_ : friendBtn_) = std::move(b);
    }
    return;
  }
  const char* picture = type_ == kBeaten    ? kBeatenImage
                        : type_ == kJoin    ? kJoinImage
                        : type_ == kWaiting ? kWaitingImage
                                            : nullptr;
  // An unknown kind stops here, with the flag but no picture and no tap listener.
  if (!picture) return;
  auto img = ui::ImageView::create(picture);
  img->setPosition(cloth);
  addChild(img, 2);
  info_.push_back(img);
  flag_->setTouchEnabled(true);
  flag_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    auto me = weak.lock();
    if (!me) return;
    // Looked up at the tap, not at building, so an action set later takes effect, and setting an
    // empty one brings onBoardTouch back.
    if (me->flagAction_) me->flagAction_();
    else me->onBoardTouch();
  });
}

void boardInfo::setArrowVisible(bool flag) {
  if (arrow_) arrow_->setVisible(flag);
}

bool boardInfo::arrowShown() const { return arrow_ && arrow_->isVisible(); }

void boardInfo::setFagImgTouchEvent(std::function<void()> action) {
  flagAction_ = std::move(action);
  if (flag_) flag_->setTouchEnabled(type_ != kInvite);
}

void boardInfo::setBtnCold(int kind, int64_t lastInviteTime) {
  mineButton* b = kind == mineButton::kUnion     ? unionBtn_.get()
                  : kind == mineButton::kFriends ? friendBtn_.get()
                                                 : nullptr;
  if (!b) {
    if (kind != mineButton::kUnion && kind != mineButton::kFriends)
      logError("boardInfo: invitation kind %d is not known; no cooldown", kind);
    return;
  }
  const int64_t freeze = props::minebaseprop().getProp().SHFreezingTime;
  const int64_t last = TimeEventM ? TimeEventM->getServTZTimes(lastInviteTime) : lastInviteTime;
  const int64_t now = TimeEventM ? TimeEventM->getTimes() : 0;
  // With the last invitation at 1000, a freeze of 600 and the clock at 1200, 400 seconds are left.
  // At 1700 the result is -100 and the button is not touched. The saturating sums keep extreme
  // times from overflowing.
  const int64_t left = satSub(satAdd(last, freeze), now);
  // The cap matters when the invitation time lies ahead of the clock: 1500 against 1000 would give
  // 1100, but no more than the 600 of one freeze is shown.
  if (left > 0) b->setColding(std::min(left, freeze));
}

void boardInfo::onInvite(int kind) {
  mineButton* b = kind == mineButton::kUnion ? unionBtn_.get() : friendBtn_.get();
  if (!b || b->isColding()) return;
  if (!idx_) {
    logError("boardInfo: the invitation board of slot %d stands on no mine; nothing is sent", pos_);
    return;
  }
  // Concerns the union button alone, so friends can be invited without a union; a missing UnionM
  // counts as having none.
  if (kind == mineButton::kUnion && (!UnionM || UnionM->getPerUnionID() == 0)) {
    showToast(getLangTxt("您尚未加入任何公会，无法邀请公会成员协助"), slotScreenOf(this).get());
    return;
  }
  mineReq::sendInvite(kind, *idx_);
}

// The reference points into the board's or the model's data, so use it at once and don't hold it
// across a call that may replace either.
const nlohmann::json& boardInfo::mineRecord() const {
  if (mineInfo_) return *mineInfo_;
  if (!mineM) return boardNoMine();
  const nlohmann::json& shown = mineM->getPlayerInfo();
  auto it = shown.find("MineInfo");
  return it != shown.end() && it->is_object() ? *it : boardNoMine();
}

// The page's own end time comes first. Otherwise it is worked out from the record: a start of 1000
// and a NeedMineT of 3600 give 4600. If the time type, its row or the start is missing, the answer
// is none.
std::optional<int64_t> boardInfo::pageEnd() const {
  if (auto page = page_.lock())
    if (auto end = page->endTime()) return end;
  // The mine's end from its record: the discoverer's start and the duration.
  const nlohmann::json& mine = mineRecord();
  const auto type = slotWhole(&mine, "TimeType");
  const auto start = slotWhole(slotEntryAt(mine, 0), "StartMineT");
  const props::MineTimeTypeRow* row = type ? props::minetimetypeprop().getProp(static_cast<int>(*type)) : nullptr;
  if (!row || !start) return std::nullopt;
  return satAdd(*start, static_cast<int64_t>(row->NeedMineT));
}

nlohmann::json boardInfo::joinOffer() const {
  const nlohmann::json* entry = slotEntryAt(mineRecord(), pos_);
  nlohmann::json offer{{"mid", slotWhole(entry, "ReHeroID").value_or(0)},
                       {"AddValue", slotWhole(entry, "AddValue").value_or(0)}};
  // An unknown end goes out as null, not 0, so it stays distinct from a real time; the other two
  // fields do fall back to 0.
  if (auto end = pageEnd()) offer["time"] = *end;
  else offer["time"] = nullptr;
  return offer;
}

void boardInfo::onBoardTouch() {
  if (!mineM) {
    logError("boardInfo: no mine model; the tap does nothing");
    return;
  }
  // Holds the board until the method returns, in case opening a view or changing the model
  // releases it midway.
  auto keep = shared_from_this();
  auto screen = slotScreenOf(this);
  switch (type_) {
    case kBeaten:
      // compare::create is given no slot, so the position has to be in the model before it is
      // called.
      mineM->setRobIndex(pos_);
      mineM->setPlunderPlayerPos(pos_);
      addSlotView(compare::create(true, screen), screen);
      return;
    case kJoin: {
      if (Audio) Audio->playSound(kOpenSound, soundOwnerOf(screenRefOf(screen.get())));
      const std::optional<int64_t> master = slotWhole(&playerIf_, "PlayerID");
      std::optional<int64_t> masterIdx = idx_;
      // A board whose page had no index takes it from entry 0 of the record, the discoverer's.
      if (!masterIdx) masterIdx = slotWhole(slotEntryAt(mineRecord(), 0), "Idx");
      // Tested before the model is written, so a tap that can't go on leaves the rob index and
      // assist state unchanged.
      if (!master || !masterIdx) {
        logError("boardInfo: the free slot %d names no discoverer or mine; it cannot be taken", pos_);
        return;
      }
      mineM->setRobIndex(pos_);
      // Without its own record the board already reads the model's shown mine, so there is nothing
      // to hand over.
      if (mineInfo_) mineM->setPlayerInfoMine(*mineInfo_);
      mineM->setAssistInfo(MineModel::AssistInfo{*master, *masterIdx, pos_});
      mineM->setIsMineAssist(true);
      mineM->setIsChangeFmt(false);
      openJoinPanel(screen, joinOffer());
      return;
    }
    case kWaiting: showToast(getLangTxt("该位置等待其他朋友的协助"), screen.get()); return;
    default: return;
  }
}

}  // namespace orv::app::mineUi
