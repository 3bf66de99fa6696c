/*
 * Runs the short line-up screen before an agreed duel and hands over to the free-duel loading.
 * openPvpLineup registers the controller, onEnter builds the widgets once, and onUpdate counts
 * down. The button and the end of the countdown both lead to onConfirm, which fills the line-up
 * and goes to startDuel either directly or through save and onSaveReply. The flags confirmed_,
 * saving_ and started_ keep these steps from running twice, and a failed save does not stop the
 * duel.
 */
#include "app/uitab/lineup/pvp/pvpLineupController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/lineup/fmt/heroFmt.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace orv::app {

namespace ui = engine::ui;

pvpLineupController::pvpLineupController(pvpFight fight, std::weak_ptr<UIControl> opener)
    : fight_(std::move(fight)), opener_(std::move(opener)) {}

pvpLineupController::~pvpLineupController() = default;

int pvpLineupController::maxHeroes() { return std::min(heroFmt::kLadderMax, kMaxHeroes); }

// Works in two passes over its own copy of the line-up: the first counts the placed heroes and
// strikes them from the candidates, the second draws for the empty slots. With hero 7 in slot 2,
// ids {9, 7, 4, 9} and maxHeroes 2, the candidates become {4, 9}, slot 1 gets one of them, and the
// loop stops at two placed.
LineUp pvpLineupController::fillAtRandom(LineUp lineUp, std::vector<int> heroIds, int maxHeroes, Random& random) {
  int placed = 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = lineUp.slot(k);
    if (s.empty()) continue;
    ++placed;
    const int id = s.record() ? s.record()->HeroID : s.bareId().value_or(0);
    std::erase(heroIds, id);
  }
  // Sorting makes the draw depend on which heroes there are and on the random state, not on the
  // order the caller listed them in. It must also come before unique, which drops only
  // neighbouring duplicates; a duplicate left in could put one hero in two slots.
  std::sort(heroIds.begin(), heroIds.end());
  heroIds.erase(std::unique(heroIds.begin(), heroIds.end()), heroIds.end());
  const int64_t me = Player ? Player->getID() : 0;
  for (int k = 1; k <= kLineUpSlots && placed < maxHeroes && !heroIds.empty(); ++k) {
    if (!lineUp.slot(k).empty()) continue;
    const auto pick = static_cast<size_t>(random.below(static_cast<int64_t>(heroIds.size())));
    lineUp.set(k, FmtSlot(SlotRecord{me, heroIds[pick]}));
    // The drawn hero leaves the list, so he cannot be drawn again, and the next draw runs over a
    // list one shorter.
    heroIds.erase(heroIds.begin() + static_cast<std::ptrdiff_t>(pick));
    ++placed;
  }
  return lineUp;
}

void pvpLineupController::onEnter() {
  // A second entry must not add another set of labels or replace lineUp_ with the stored line-up.
  if (built_) return;
  build();
}

void pvpLineupController::onExit() {}

void pvpLineupController::build() {
  auto* root = uiWidget();
  if (!root) return;
  // Set only once the root widget exists: without one, a later onEnter can try again, and onUpdate
  // does not count down meanwhile.
  built_ = true;
  if (FmtM) lineUp_ = FmtM->getLadder();

  if (auto* save = root->seekByNameAs<ui::Widget>("Image_save")) save->setVisible(false);
  if (auto* btn = root->seekByNameAs<ui::Button>("Button_ok")) {
    okBtn_ = std::static_pointer_cast<ui::Button>(btn->shared_from_this());
    // The button keeps this listener, so it holds the controller weakly and cannot keep a closed
    // screen alive.
    std::weak_ptr<UIController> self = weak_from_this();
    btn->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
      if (type != ui::TouchEventType::Ended) return;
      if (auto me = std::static_pointer_cast<pvpLineupController>(self.lock())) me->onConfirm();
    });
  } else {
    logError("pvpLineupController: the layout has no Button_ok; the countdown alone starts the duel");
  }

  auto* panel = root->seekByNameAs<ui::Widget>("Panel_cen");
  engine::Node& host = panel ? static_cast<engine::Node&>(*panel) : static_cast<engine::Node&>(*root);
  const engine::Size size = root->getContentSize();
  const PvpOpponentIf& o = fight_.opponent();
  const std::string shown = o.Nickname.empty() ? std::to_string(o.PlayerID) : o.Nickname;
  titleLab_ = MyLabel::newOutline(getLangTxt("对手：") + shown, 28);
  titleLab_->setPosition(size.width / 2, size.height - 70);
  host.addChild(titleLab_, 2);

  fmt_ = fmtIcon::create(FMT_LADDER_INS);
  fmt_->setAnchorPoint({0, 0.5f});
  host.addChild(fmt_, 2);

  countLab_ = MyLabel::newOutline("", 48, engine::Color3B{255, 247, 2});
  countLab_->setPosition(size.width / 2, size.height / 2 - 120);
  host.addChild(countLab_, 2);

  showLineUp();
  showCountdown();
}

// Packs the occupied slots into one row in slot order, leaving no gaps for empty ones. A slot that
// holds only a hero id is shown as the player's own hero.
void pvpLineupController::showLineUp() {
  if (!fmt_) return;
  std::vector<SlotRecord> heroes;
  const int64_t me = Player ? Player->getID() : 0;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = lineUp_.slot(k);
    if (const SlotRecord* r = s.record()) heroes.push_back(*r);
    else if (auto bare = s.bareId()) heroes.push_back({me, *bare});
  }
  fmt_->setFmt(heroes, maxHeroes());
  if (auto* root = uiWidget()) {
    const engine::Size size = root->getContentSize();
    // The row is anchored at its left edge, so half its width is taken off to centre it: on a root
    // 960 wide, a row of 400 starts at 480 - 200 = 280. The width is read after setFmt, since it
    // belongs to the heroes now shown.
    fmt_->setPosition(size.width / 2 - fmt_->usedWidth() / 2, size.height / 2 + 20);
  }
}

void pvpLineupController::showCountdown() {
  if (countLab_) countLab_->setString(std::to_string(secondsLeft_));
}

void pvpLineupController::onUpdate(double dt) {
  if (!built_ || confirmed_) return;
  // Time short of a full second is carried over, and a negative step counts as zero. A step of 2.5
  // s at 10 seconds left takes off two seconds and keeps 0.5 for the next call.
  tick_ += std::max(0.0, dt);
  while (tick_ >= 1.0 && secondsLeft_ > 0) {
    tick_ -= 1.0;
    --secondsLeft_;
    showCountdown();
  }
  if (secondsLeft_ <= 0) onConfirm();
}

void pvpLineupController::onConfirm() {
  if (confirmed_) return;
  // Set before any other work, so a tap and the countdown's end cannot both confirm; it also stops
  // onUpdate from counting further.
  confirmed_ = true;
  auto keep = shared_from_this();  // the duel may close this screen
  if (auto btn = okBtn_.lock()) btn->setTouchEnabled(false);

  std::vector<int> own;
  if (HeroM)
    for (const auto& [id, hero] : HeroM->getHeroLst()) own.push_back(id);
  // The filled line-up is compared with what FmtM holds now. When they are equal there is nothing
  // to save, and the duel starts without a round trip to the server.
  const LineUp stored = FmtM ? FmtM->getLadder() : LineUp{};
  pending_ = fillAtRandom(lineUp_, std::move(own), maxHeroes(), rng());
  lineUp_ = pending_;
  showLineUp();
  if (pending_ == stored) {
    startDuel();
    return;
  }
  save(pending_);
}

void pvpLineupController::save(const LineUp& filled) {
  auto ui = uiCPtr();
  if (!NetworkM || !FmtM || !ui) {
    logError("pvpLineupController: no session for the line-up save; the duel goes on with the stored line-up");
    startDuel();
    return;
  }
  // Set, like the handler below, before the request goes out, because onSaveReply drops a reply
  // that arrives while this is false.
  saving_ = true;
  // Errors come here too: the duel is agreed, so it goes on either way.
  NetworkM->registerMsg(MsgID::msgid_P_FMT_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& ack) { onSaveReply(ack); }),
                        ui.get(), true);
  const MsgData req{{"FmtType", FMT_LADDER_INS},
                    {"HeroIf", Formations::toJson(FmtM->changeFmtForSaveReq(filled, LINEUP_TYPE_WALF, std::nullopt))},
                    {"Power", FmtM->getFmtPower(filled)}};
  NetworkM->sendMsg(MsgID::msgid_P_FMT_REQ, req, true);
}

void pvpLineupController::onSaveReply(const nlohmann::json& ack) {
  if (!saving_) {
    logError("pvpLineupController: a line-up save reply without a save out is dropped");
    return;
  }
  saving_ = false;
  // startDuel closes this screen, which may release its last other owner while this method is
  // still running.
  auto keep = shared_from_this();
  if (auto ui = uiCPtr(); ui && NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_FMT_ACK, ui.get());
  ServerFieldReader read("duel line-up save reply");
  const auto code = read.whole(ack, "ErrCode", INT32_MIN, INT32_MAX);
  const auto coin = read.whole(ack, "CurCoin", 0, int64_t{1} << 53);
  read.logFaults();
  // A reply with no readable ErrCode counts as 0, a success. Inside this branch the code is
  // non-zero, so its value is known to be present.
  if (code.valueOr(0) != 0) {
    logError("pvpLineupController: the line-up save was refused (%lld); the duel goes on with the stored line-up",
             static_cast<long long>(*code.value));
    if (NetworkM) NetworkM->showReplyError(static_cast<int>(*code.value), uiC());
  } else {
    if (coin.present() && Player) Player->setCoin(*coin.value);
    // The stored line-up changes only after the server has accepted the new one; after a refusal
    // FmtM keeps the old one.
    if (FmtM) FmtM->setLadder(pending_);
  }
  startDuel();
}

void pvpLineupController::startDuel() {
  if (started_) return;
  started_ = true;
  auto opener = opener_.lock();
  engine::Node* parent = nullptr;
  if (opener) parent = opener->getLayer().get();
  if (!parent) parent = runningScene();
  if (parent) freepkLoading::open(*parent, opener, fight_.loadingTarget());
  else logError("pvpLineupController: no scene for the duel's loading");
  // Comes last, since the loading has to be opened before this screen is torn down. The callers
  // hold a shared pointer across this call.
  if (auto ui = uiCPtr(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

std::shared_ptr<pvpLineupController> openPvpLineup(int64_t hostId, const PvpOpponentIf& opponent,
                                                   std::weak_ptr<UIControl> opener) {
  if (!ScenesM) {
    logError("pvpLineupController: no screens to open the duel's line-up on");
    return nullptr;
  }
  // Shared ownership is required from the start: build and onConfirm take weak and shared pointers
  // to the controller itself.
  auto controller = std::make_shared<pvpLineupController>(pvpFight(hostId, opponent), std::move(opener));
  if (!ScenesM->addCCSUI(controller, pvpLineupController::kLayout, pvpLineupController::kScreenName)) return nullptr;
  return controller;
}

}  // namespace orv::app
