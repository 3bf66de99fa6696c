/*
 * Fills the panel from the current guard and runs the countdown of its term. build() stops early
 * without a guard, and after the team row for the monster guard, so term_ stays null in both
 * cases. For a player guard, reloadTerm() takes the time left from the model, and tick() counts
 * left_ down locally between reloads. counting_ tells whether the schedule is running and must
 * change together with it. guardId_, noted in build(), is what goToLineup() later hands to the
 * model.
 */
#include "app/uitab/privateShop/playerInfo/priShopPlayerInfo.h"

#include "app/MenuM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/privateShop/shopTime.h"
#include "base/Log.h"

namespace orv::app::priShop {

using namespace engine;

namespace {

constexpr float kGuardRowCentre = 270;  // the row's icons stand around this x

}  // namespace

priShopPlayerInfo::priShopPlayerInfo(std::weak_ptr<UIControl> uiC, int /*infoType*/)
    : iconDataplayerInfo(std::move(uiC)) {}

// Called here as well as in the base, because this class's onCleanup() is out of reach once the
// base destructor has begun.
priShopPlayerInfo::~priShopPlayerInfo() { cleanup(); }

std::shared_ptr<priShopPlayerInfo> priShopPlayerInfo::create(std::weak_ptr<UIControl> uiC, int infoType) {
  auto p = make<priShopPlayerInfo>(std::move(uiC), infoType);
  p->build();
  return p;
}

void priShopPlayerInfo::build() {
  iconDataplayerInfo::build();
  setTitle(getLangTxt("神秘商人"));
  setDesc(getLangTxt("当前看守队伍"));
  std::weak_ptr<baseCBPlayerInfo> weak = weakSelf();
  setNextEvent([weak] {
    if (auto me = std::static_pointer_cast<priShopPlayerInfo>(weak.lock())) me->goToLineup();
  });
  if (nextButton()) {
    auto caption = MyLabel::newOutline(getLangTxt("进入布阵"), 24, Color3B::white());
    const Size s = nextButton()->getContentSize();
    caption->setPosition(s.width / 2, s.height / 2);
    nextButton()->addChild(caption, 1);
  }

  const gdPlayer* guard = priShopM ? priShopM->getPlayer() : nullptr;
  if (!guard) {
    // Nothing to challenge: the panel shows its frame and leads nowhere.
    logError("priShopPlayerInfo: opened without a guard");
    // The click handler is already set by now, so the button is disabled to keep it from opening a
    // line-up for guard 0.
    if (nextButton()) nextButton()->setEnabled(false);
    return;
  }
  // Id 0 marks the monster guard. It decides both how the row treats the team and whether a term
  // is shown.
  guardId_ = guard->getPlayerID();
  setPlyerData(guard->getMID(), guard->getLvl(), guard->getNickName());

  heroIconLst::Params rp;
  rp.playerID = guardId_;
  rp.lvl = guard->getLvl();
  rp.size = kRowIconSize;
  rp.heroLst = guard->getFmt();
  row_ = heroIconLst::create(std::move(rp));
  row_->setAnchorPoint({0, 0});
  if (Node* team = bg()->seekByName("Image_team")) {
    const Size s = team->getContentSize();
    // A team box 600 wide puts the row's origin at 300 - 270 = 30.
    row_->setPosition(s.width / 2 - kGuardRowCentre, (s.height - kRowIconSize) / 2 - baseHeroIconLst::kRowY);
    team->addChild(row_, 1);
  } else {
    row_->setPosition(bg()->getContentSize().width / 2 - kGuardRowCentre, 100);
    bg()->addChild(row_, 1);
  }

  // The merchant's monsters hold the post without a term.
  if (guardId_ == 0) return;
  // The caption, then the time running on from its right.
  auto caption = MyLabel::newOutline(getLangTxt("看守时间") + langMarks("："), 22, Color3B::white());
  caption->setAnchorPoint({0, 0.5f});
  term_ = MyLabel::newOutline("", 24, kTermColour);
  term_->setAnchorPoint({0, 0.5f});
  Node* holder = bg()->seekByName("Image_player");
  if (!holder) holder = bg();
  const Size s = holder->getContentSize();
  // Starts 250 before the holder's right edge: at half height in the portrait line, or 110 below
  // the top when the background stands in for it.
  caption->setPosition(s.width - kTermWidth, holder == bg() ? s.height - 110 : s.height / 2);
  holder->addChild(caption, 2);
  // Measured from the caption's real width, so it fits whatever length the translated caption has.
  // The left anchor keeps the start of the time fixed as its text changes.
  term_->setPosition(caption->getPosition().x + caption->getContentSize().width + 4, caption->getPosition().y);
  holder->addChild(term_, 2);
  listen(PRIVATE_SHOP_GDPLAER_GDTIME, [weak](nlohmann::json*) {
    auto me = std::static_pointer_cast<priShopPlayerInfo>(weak.lock());
    if (me && !me->isClosed()) me->reloadTerm();
  });
  reloadTerm();
}

void priShopPlayerInfo::showTerm() {
  if (term_) term_->setString(shopTime::getStringTime(left_));
}

void priShopPlayerInfo::reloadTerm() {
  // Without a model the time left counts as 0, which shows an ended term.
  left_ = priShopM ? priShopM->getWatchStayTime() : 0;
  if (left_ < 0) left_ = 0;
  showTerm();
  // A countdown already running is not restarted; it simply goes on from the new left_. At 0 the
  // schedule is dropped, and a later reload with time left can start it again.
  if (left_ > 0) startCountdown();
  else if (counting_) {
    unschedule(kCountdownKey);
    counting_ = false;
  }
}

void priShopPlayerInfo::startCountdown() {
  // Keeps reloads from registering a second schedule under the same key.
  if (counting_) return;
  counting_ = true;
  schedule(guarded(alive_, [this](float) { tick(); }), 1.0, kCountdownKey);
}

void priShopPlayerInfo::tick() {
  // With left_ at 1, this tick shows zero and ends the schedule at once, with no further tick.
  if (left_ > 0) --left_;
  showTerm();
  if (left_ == 0) {
    unschedule(kCountdownKey);
    counting_ = false;
  }
}

void priShopPlayerInfo::goToLineup() {
  if (isClosed()) return;
  // close() may release the last other reference to the panel, so this one keeps it alive until
  // the method returns.
  auto keep = shared_from_this();
  // The line-up compares the guard shown here with the guard when it fights.
  if (priShopM) priShopM->setCurPlayerID(guardId_);
  // The guard's id is handed over before this call, so it is in place when the line-up opens.
  if (MenuM) MenuM->lineup(LINEUP_TYPE_SHOPA);
  close();
}

void priShopPlayerInfo::onCleanup() {
  unschedule(kCountdownKey);
  counting_ = false;
  iconDataplayerInfo::onCleanup();
}

}  // namespace orv::app::priShop
