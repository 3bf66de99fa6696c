/*
 * Builds an occupied mine slot's widgets from the player's record and turns a tap into one of
 * three outcomes. create constructs the flag and then runs build, which hangs the tap listener on
 * the flag picture. touchEvent first writes the slot and player into mineM, then branches; askTeam
 * alone waits for a reply, through a listener that calls onTeam. That wait is held in the flag's
 * waitKey_ and in flagWaiter, which all flags share, so a newer request displaces an older one.
 */
#include "app/uitab/mine/minePlayerInfo/minePlayerInfo.h"

#include <algorithm>
#include <utility>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/MyArm.h"
#include "app/common/events/MineEvents.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mine/compare/compare.h"
#include "app/uitab/mine/compare/seeInfor.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/mine/minePlayerInfo/slotEntry.h"
#include "app/uitab/mine/minePlayerInfo/slotScreen.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureAnimation.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr float kFlagW = 120, kFlagH = 200;
constexpr float kHeadSide = 46, kNameGap = 8;
constexpr Color3B kOwnerGreen{0, 255, 0};

// The flag whose defence-team request is awaited: one reply opens one view.
std::weak_ptr<minePlayerInfo>& flagWaiter() {
  static std::weak_ptr<minePlayerInfo> waiter;
  return waiter;
}

std::string flagText(const nlohmann::json& rec, const char* key) {
  if (!rec.is_object()) return {};
  auto it = rec.find(key);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

minePlayerInfo::minePlayerInfo(std::weak_ptr<minePage> page, int pos, nlohmann::json playerIf)
    : page_(std::move(page)), pos_(pos), playerIf_(std::move(playerIf)) {
  // A record that is not an object becomes an empty one, so the flag still gets built, with an
  // empty name and no player id.
  if (!playerIf_.is_object()) playerIf_ = nlohmann::json::object();
  playerId_ = slotWhole(&playerIf_, "PlayerID");
}

// build runs here and not in the constructor because it calls shared_from_this, which needs a
// shared_ptr already owning the flag. A position outside 0 to 2 is only logged; build gives every
// nonzero position the helper's picture.
std::shared_ptr<minePlayerInfo> minePlayerInfo::create(minePage* page, int pos, const nlohmann::json& PlayerIf) {
  std::weak_ptr<minePage> weak;
  if (page) weak = std::static_pointer_cast<minePage>(page->shared_from_this());
  if (pos < 0 || pos > 2) logError("minePlayerInfo: slot %d is not a mine slot; shown as a helper's", pos);
  auto flag = make<minePlayerInfo>(std::move(weak), pos, PlayerIf);
  flag->build();
  return flag;
}

// Without a logged Player or a readable PlayerID the flag counts as someone else's.
bool minePlayerInfo::isOwn() const { return Player && playerId_ && *playerId_ == Player->getID(); }

void minePlayerInfo::build() {
  setContentSize({kFlagW, kFlagH});
  setAnchorPoint({0.5f, 0});
  setTouchEnabled(true);
  setSwallowTouches(true);

  flag_ = ui::ImageView::create(pos_ == 0 ? kOwnerFlag : kHelperFlag);
  flag_->setScale(kFlagScale);
  flag_->setAnchorPoint({0.5f, 0});
  flag_->setPosition(kFlagW / 2, 0);
  flag_->setTouchEnabled(true);
  // The listener belongs to a child this flag owns, so a strong pointer in it would form a cycle
  // and keep the flag alive for good.
  std::weak_ptr<minePlayerInfo> weak = std::static_pointer_cast<minePlayerInfo>(shared_from_this());
  flag_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    auto me = weak.lock();
    if (!me) return;
    if (me->flagAction_) me->flagAction_();
    else me->touchEvent();
  });
  addChild(flag_, 1);
  // The content size ignores the scale, so it is applied by hand. A picture 600 high gives 600 *
  // 0.35 = 210; the name then starts at 218 and the box grows past kFlagH to hold it.
  const float flagTop = flag_->getContentSize().height * kFlagScale;

  // The name over the flag, the head and level on its cloth.
  LabelParams nameParams;
  nameParams.text = flagText(playerIf_, "Nickname");
  nameParams.size = 20;
  nameParams.color = pos_ == 0 ? kOwnerGreen : Color3B::white();
  name_ = MyLabel::newShadow(nameParams);
  name_->setAnchorPoint({0.5f, 0});
  name_->setPosition(kFlagW / 2, flagTop + kNameGap);
  addChild(name_, 3);
  // The flag's box runs up to the name's top: the name is the flag's, and
  // over the box's top its letters stood outside what holds them.
  setContentSize({kFlagW, std::max(kFlagH, flagTop + kNameGap + name_->getContentSize().height)});
  head_ = arenaIcon::playerIcon::create();
  head_->init(getPlayerMID(slotWhole(&playerIf_, "MID").value_or(0)), slotWhole(&playerIf_, "Lvl"));
  head_->setLen(kHeadSide);
  head_->setAnchorPoint({0.5f, 0.5f});
  head_->setPosition(kFlagW / 2, flagTop * 0.62f);
  // Over the own flag's arrow and a fight's crossed swords, which rise from
  // the head's top: drawn over it they hid the level on its corner.
  addChild(head_, 5);

  arrow_ = ui::ImageView::create(kArrow);
  arrow_->setAnchorPoint({0.5f, 0});
  arrow_->setPosition(kFlagW / 2, kArrowRise);
  // A jump with no travel ends where it began, so the arrow bobs between 120 and 130 once a second
  // without drifting.
  arrow_->runAction(RepeatForever::create(JumpBy::create(1.0, {0, 0}, kArrowJump, 1)));
  addChild(arrow_, 4);
  arrow_->setVisible(isOwn());

  fightArm_ = MyArm::newArm(std::string(kFightArm), std::string(kFightArmDir), true);
  fightArm_->setPosition(kFlagW / 2, kArrowRise);
  addChild(fightArm_, 4);
}

void minePlayerInfo::setArrowVisible(bool flag) {
  if (arrow_) arrow_->setVisible(flag);
}

bool minePlayerInfo::arrowShown() const { return arrow_ && arrow_->isVisible(); }
const engine::Node* minePlayerInfo::fightArm() const { return fightArm_.get(); }
bool minePlayerInfo::fightArmShown() const { return fightArm_ && fightArm_->isVisible(); }

void minePlayerInfo::showFigthArm(bool flag) {
  if (fightArm_) {
    if (flag) {
      fightArm_->setVisible(true);
      fightArm_->play(std::string(kFightArm), ArmatureAnimation::kLoopForever);
    } else {
      fightArm_->stop();
      fightArm_->setVisible(false);
    }
  }
  // Stopping the fight does not bring the arrow back, even on the player's own flag; that takes a
  // setArrowVisible(true) afterwards.
  setArrowVisible(false);
}

void minePlayerInfo::setFagImgTouchEvent(std::function<void()> action) { flagAction_ = std::move(action); }

// Ownership is tested before isPlunder_, so the player's own flag opens his line-up even during a
// rob. A missing player id is stored as 0.
void minePlayerInfo::touchEvent() {
  if (!mineM) {
    logError("minePlayerInfo: no mine model; the tap does nothing");
    return;
  }
  // Holds the flag until the tap is finished, should opening a view make its parent let go of it.
  auto keep = shared_from_this();
  mineM->setRobIndex(pos_);
  mineM->setPlunderPlayerID(playerId_.value_or(0));
  if (isOwn()) openOwnLineup();
  else if (isPlunder_) openCompare();
  else askTeam();
}

// The mine index comes from the page, not from mineInfo_, so a flag whose page is gone opens
// nothing. The formation, its index and the change mode are set before the menu is asked to open
// the line-up.
void minePlayerInfo::openOwnLineup() {
  auto page = page_.lock();
  const std::optional<int64_t> idx = page ? page->getOwnIdx() : std::nullopt;
  if (!idx) {
    logError("minePlayerInfo: the own flag of slot %d stands on no mine; no line-up opens", pos_);
    return;
  }
  mineM->setFmt(mineM->getMineHeroFmt(*idx));
  mineM->setChangeFmtIdx(*idx);
  mineM->setIsChangeFmt(true);
  if (MenuM) MenuM->lineup(LINEUP_TYPE_MINE);
}

void minePlayerInfo::openCompare() {
  auto screen = slotScreenOf(this);
  mineM->setPlunderPlayerPos(pos_);
  addSlotView(compare::create(false, screen), screen);
}

void minePlayerInfo::askTeam() {
  // One branch is a temporary, so the conditional yields a copy whose life the reference extends.
  // The entry pointer slotEntryAt returns therefore stays valid here.
  const nlohmann::json& mine = mineInfo_ ? *mineInfo_ : mineM->getPlayerInfo().value("MineInfo", nlohmann::json());
  const std::optional<int64_t> idx = slotWhole(slotEntryAt(mine, pos_), "Idx");
  // Both values are needed for the request: an entry {"Pos": 1, "Idx": 7} on slot 1 and player 42
  // send (7, 42). Giving up here leaves the shown mine and any pending wait untouched.
  if (!idx || !playerId_) {
    logError("minePlayerInfo: slot %d has no mine index or player; his team is not asked for", pos_);
    return;
  }
  // The defender view reads the shown mine: it is this flag's.
  if (mineInfo_) mineM->setPlayerInfoMine(*mineInfo_);
  auto screen = slotScreenOf(this);
  if (Audio) Audio->playSound(kOpenSound, soundOwnerOf(screenRefOf(screen.get())));
  // Another flag still waiting loses its listener, otherwise one reply would open a view for each.
  // A flag that already ended its wait has no waitKey_ and is passed over.
  if (auto older = flagWaiter().lock(); older && older.get() != this && older->waitKey_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(MINE_SHOW_INFO, ListenerKey(*older->waitKey_));
    older->waitKey_.reset();
  }
  // A second tap on the same flag sends the request again but keeps the one listener. Registering
  // comes before sending, so the reply cannot arrive unheard.
  if (ObjNotificationM && !waitKey_) {
    waitKey_ = ListenerKey::object(this).text();
    std::weak_ptr<minePlayerInfo> weak = std::static_pointer_cast<minePlayerInfo>(shared_from_this());
    ObjNotificationM->addEventListener(
        MINE_SHOW_INFO,
        [weak] {
          if (auto me = weak.lock()) me->onTeam();
        },
        ListenerKey(*waitKey_), this);
  }
  flagWaiter() = std::static_pointer_cast<minePlayerInfo>(shared_from_this());
  mineReq::sendGetHeroFmt(*idx, *playerId_);
}

// The wait is ended before the view is built, so a repeated notification finds no waitKey_ and
// opens nothing more. flagWaiter is cleared only if it still names this flag, which leaves a newer
// flag's wait alone.
void minePlayerInfo::onTeam() {
  if (!waitKey_) return;
  if (ObjNotificationM) ObjNotificationM->removeEventListener(MINE_SHOW_INFO, ListenerKey(*waitKey_));
  waitKey_.reset();
  if (flagWaiter().lock().get() == this) flagWaiter().reset();
  auto screen = slotScreenOf(this);
  addSlotView(seeInfor::create(screen), screen);
}

void minePlayerInfo::onExit() {
  // The listener must be removed while waitKey_ still holds its key. A second call finds the key
  // gone and skips this step.
  if (waitKey_ && ObjNotificationM) ObjNotificationM->removeEventListener(MINE_SHOW_INFO, ListenerKey(*waitKey_));
  waitKey_.reset();
  // The page's own call and the scene's both end here; only a running flag
  // leaves the scene.
  if (isRunning()) ui::Layout::onExit();
}

}  // namespace orv::app::mineUi
