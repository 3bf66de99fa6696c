/*
 * Runs the choice of a secret area from the opening animation to a single close report. A tap
 * locks the cards and goes to the flow or straight to the enemy panel, depending on the floor's
 * step; the flow's reply then leads to a portal's new card, an immediate close or the enemy panel.
 * The tower model carries the offer, step and chosen area between these stages, so it has to be
 * written before the next stage reads it. closing_ marks the shrink animation and closed_ the end,
 * and the handlers test them so that late taps and replies do nothing.
 */
#include "app/uitab/climbTower/tower/TowerSecretSelPanel.h"

#include "app/Audio.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/climbTower/fight/climbTowerPlayerInfo.h"
#include "app/uitab/climbTower/tower/TowerSecretReads.h"
#include "app/uitab/climbTower/tower/TowerSecretSelItem.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kSecretNoteGreen{0, 255, 0};

// Every descendant of `obj` (and itself) fades out; the node hides when done.
void secretPanelFadeOut(Node& obj, double secs) {
  obj.runAction(FadeOut::create(secs));
  for (const NodePtr& c : obj.getChildren()) secretPanelFadeOut(*c, secs);
}

}  // namespace

bool TowerSecretEvent::battleWon() const {
  if (!battleResult || !battleResult->is_object()) return false;
  ServerFieldReader r("fight result");
  auto ret = r.whole(*battleResult, "BRet", INT32_MIN, INT32_MAX);
  r.logFaults();
  // value is an optional, so a result without a usable BRet compares unequal to 1 and counts as
  // not won.
  return ret.value == 1;
}

TowerSecretSelPanel::TowerSecretSelPanel(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

TowerSecretSelPanel::~TowerSecretSelPanel() = default;

std::shared_ptr<TowerSecretSelPanel> TowerSecretSelPanel::create(std::weak_ptr<UIControl> uiC) {
  auto panel = make<TowerSecretSelPanel>(std::move(uiC));
  panel->setContentSize(screenSize());
  return panel;
}

std::weak_ptr<TowerSecretSelPanel> TowerSecretSelPanel::weakSelf() {
  // Needs a shared_ptr that already owns the panel, so it can't be called from the constructor;
  // the callbacks built from it don't keep the panel alive.
  return std::static_pointer_cast<TowerSecretSelPanel>(shared_from_this());
}

void TowerSecretSelPanel::doInit(Callback callBack) {
  // Stored before anything that can report. createUI must also come before createSecretItem and
  // doEnter, because both use the box it makes.
  callBack_ = std::move(callBack);
  // The panel takes every touch: the map beneath gets none.
  setTouchEnabled(true);
  setSwallowTouches(true);
  createLayoutBgcolor();
  createUI();
  std::weak_ptr<TowerSecretSelPanel> weak = weakSelf();
  backBtn_ = PanelBackButton::create(this, [weak](ui::Widget&, ui::TouchEventType) {
    if (auto me = weak.lock()) me->doClose(0);
  });
  createSecretItem();
  doEnter();
}

void TowerSecretSelPanel::createLayoutBgcolor() {
  setContentSize(screenSize());
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kBgAlpha);
}

void TowerSecretSelPanel::createUI() {
  const Size screen = screenSize();
  setAnchorPoint({0, 0});
  setPosition(0, 0);
  bgImg_ = ui::Layout::create();
  bgImg_->setContentSize({kShowWidth, kShowHeight});
  bgImg_->setAnchorPoint({0.5f, 0.5f});
  bgImg_->setPosition(screen.width / 2, screen.height / 2);
  addChild(bgImg_, 1);

  titleLabel_ = MyLabel::create(getLangTxt("你可以选择其中的一个秘境"), kTitleSize, Color3B::white());
  titleLabel_->setAnchorPoint({0, 1});
  titleLabel_->setPosition(kTitleInset, kTitleTop);
  bgImg_->addChild(titleLabel_);
  titleLabel2_ = MyLabel::create(langMarks("（") + getLangTxt("开启后将不能改变") + langMarks("）"), kTitleSize, kSecretNoteGreen);
  titleLabel2_->setAnchorPoint({0, 1});
  // Placed by the width of the first label's opening text. When setPanelTitleVisible replaces that
  // text it hides this label, so the position needs no update.
  titleLabel2_->setPosition(kTitleInset + titleLabel_->getContentSize().width, kTitleTop);
  bgImg_->addChild(titleLabel2_);
  const int floor = ClimbTowerM ? ClimbTowerM->getLstChlgLyr() : 1;
  panelTitle_ = MyLabel::create(std::to_string(floor) + " / " + std::to_string(towerSecretFloorCount()), kTitleSize,
                                Color3B::white());
  panelTitle_->setAnchorPoint({0, 1});
  // Right-aligned by subtracting the measured width, as the anchor is on the left edge.
  panelTitle_->setPosition(kShowWidth - panelTitle_->getContentSize().width - kTitleInset, kTitleTop);
  bgImg_->addChild(panelTitle_);

  // A step above 2 means the choice was made earlier, for example when the panel is opened again
  // on the same floor.
  if (ClimbTowerM && ClimbTowerM->getLstLyrStat() > 2) setPanelTitleVisible(false);
  // Starting size for doEnter, which grows the box; without that call the panel's box stays
  // invisible.
  bgImg_->setScale(0);
}

void TowerSecretSelPanel::createSecretItem() {
  std::vector<int> codes;
  if (ClimbTowerM && ClimbTowerM->getSelSA()) codes = *ClimbTowerM->getSelSA();
  // The offer holds at most three areas; more would not fit the box.
  if (codes.size() > 3) {
    logError("TowerSecretSelPanel: an offer of %zu areas; the first three are shown", codes.size());
    codes.resize(3);
  }
  if (codes.empty()) logInfo("TowerSecretSelPanel: the floor offers no area; only the back button acts");
  const float n = static_cast<float>(codes.size());
  // Centres the row of cards: three start at x = 0, two at (810 - 540) / 2 = 135 and a single one
  // at 270.
  float x = (kShowWidth - kOneItemWidth * n) / 2;
  std::vector<std::shared_ptr<TowerSecretSelItem>> fresh;
  std::weak_ptr<TowerSecretSelPanel> weak = weakSelf();
  for (int code : codes) {
    TowerSecretSelItem::Params p;
    p.data = code;
    p.showWidth = kItemWidth;
    p.showHeight = kItemHeight;
    p.containWidth = kOneItemWidth;
    // The card is owned by the panel and holds this callback, so the panel is captured weakly to
    // avoid a cycle.
    p.callBack = [weak](TowerSecretSelItem& card) {
      if (auto me = weak.lock()) me->onItemClick(card);
    };
    auto card = TowerSecretSelItem::create(std::move(p));
    card->setAnchorPoint({0, 1});
    card->setPosition(x, kItemTop);
    bgImg_->addChild(card, 2);
    fresh.push_back(std::move(card));
    x += kOneItemWidth;
  }
  // Faded cards of an earlier offer stay in the box, invisible and untouchable.
  itemArr_ = std::move(fresh);
}

void TowerSecretSelPanel::doEnter() {
  if (Audio) {
    auto screen = uiC_.lock();
    Audio->playSound(kOpenSound, soundOwnerOf(screenRefOf(screen.get())));
  }
  // Overshoots to 1.2 in 0.2 s, then settles at 1 in 0.1 s.
  bgImg_->runAction(Sequence::create(ScaleTo::create(kGrowSecs, kGrowScale), ScaleTo::create(kSettleSecs, 1.0f)));
}

void TowerSecretSelPanel::report(TowerSecretEvent ev) {
  // The flow may drop the panel from its handler: keep it until the call ends.
  auto keep = shared_from_this();
  // The copy keeps the callable alive through the call, even if the handler causes callBack_ to be
  // replaced.
  Callback cb = callBack_;
  if (cb) cb(ev);
}

void TowerSecretSelPanel::onItemClick(TowerSecretSelItem& card) {
  if (closed_ || closing_) return;
  selItem_ = std::static_pointer_cast<TowerSecretSelItem>(card.shared_from_this());
  // Locks all cards so that no second area can be picked while a reply is pending. The paths that
  // end without a result unlock them again.
  setItemsTouchenabled(false);
  const int step = ClimbTowerM ? ClimbTowerM->getLstLyrStat() : 1;
  // Step 2 is the one in which the choice is still open and must be sent. At other steps the area
  // is already in the model and nothing is sent again.
  if (step == 2) {
    TowerSecretEvent ev;
    ev.type = TowerSecretEvent::kItemClick;
    ev.SAType = card.data();
    ev.item = selItem_;
    report(std::move(ev));
    return;
  }
  showEnemyInfo();
}

void TowerSecretSelPanel::onSecretSelBack(const nlohmann::json& reply) {
  // A reply after the panel closed changes nothing.
  if (closed_ || closing_ || !ClimbTowerM) return;
  if (!reply.is_object()) {
    logError("TowerSecretSelPanel: a selection reply that is no record; the cards come back");
    setItemsTouchenabled(true);
    return;
  }
  ServerFieldReader r("secret-area choice");
  auto err = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  auto code = r.whole(reply, "SelSAType", 1, 99);
  auto floor = r.whole(reply, "LstChlgLyr", 1, 15);
  auto step = r.whole(reply, "LstLyrStat", 1, 6);
  // Points into the reply, so it is valid only during this call; whatever must last is copied to
  // the model.
  const nlohmann::json* saIf = r.has(reply, "SAIf") ? r.object(reply, "SAIf") : nullptr;
  r.logFaults();
  // A missing ErrCode counts as 0, so the reply is still processed.
  if (err.value.value_or(0) != 0) return;  // the session's prompt told the player
  // Floor and step are stored before the area code is checked: even when the code is missing, the
  // next tap follows the step the reply named.
  if (floor.value) ClimbTowerM->setLstChlgLyr(static_cast<int>(*floor.value));
  if (step.value) ClimbTowerM->setLstLyrStat(static_cast<int>(*step.value));
  if (!code.value) {
    logError("TowerSecretSelPanel: the choice reply names no area; the cards come back");
    setItemsTouchenabled(true);
    return;
  }
  const int chosen = static_cast<int>(*code.value);
  const int kind = towerKindOf(chosen);
  // The portal and the kinds above it are handled before the fight test, since neither opens an
  // enemy panel from here.
  if (kind == kTowerKindPortal) {
    setPanelTitleVisible(false);
    // With no chosen card all of them fade and lose their touch for good, so the old offer can't
    // be tapped while the new card appears.
    dispearSecretItems(nullptr);
    std::optional<int64_t> next;
    if (saIf) {
      ServerFieldReader pr("portal's new area");
      next = pr.whole(*saIf, "SelSAType", 1, 99).value;
      pr.logFaults();
    }
    if (!next) {
      logError("TowerSecretSelPanel: the portal names no new area; only the back button acts");
      return;
    }
    // createSecretItem reads the offer from the model, so it is replaced first. A new code of 12
    // makes the offer {12}, dealt as one card at x = 270.
    ClimbTowerM->setSelSA({static_cast<int>(*next)});
    ClimbTowerM->setSelSANum(1);
    createSecretItem();
    return;
  }
  if (kind > kTowerKindPortal) {
    doClose(kind);
    return;
  }
  if (!towerKindFights(kind)) {
    logError("TowerSecretSelPanel: area code %d has no kind; the cards come back", chosen);
    setItemsTouchenabled(true);
    return;
  }
  // showEnemyInfo takes the kind from the model, not as an argument, so the choice has to be
  // stored before it is called.
  ClimbTowerM->setSecretType(chosen);
  if (kind == kTowerKindAdventurer && saIf) towerSecretStoreDefender(*saIf);
  showEnemyInfo();
}

void TowerSecretSelPanel::showEnemyInfo() {
  // A playerInfo_ that is still set blocks a second enemy panel.
  if (closed_ || closing_ || playerInfo_) return;
  const int kind = ClimbTowerM ? ClimbTowerM->getSecretType() : kTowerKindNone;
  auto screen = uiC_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!towerKindFights(kind) || !layer) {
    // An empty offer (kind 0) or an area that is no fight: no panel.
    logInfo("TowerSecretSelPanel: kind %d %s; no enemy panel", kind, layer ? "is no fight" : "has no screen");
    setItemsTouchenabled(true);
    return;
  }
  climbTowerPlayerInfo::Params p;
  p.uiC = uiC_;
  p.view = weakSelf();
  p.enemyType = kind;
  p.isPlayer = kind == kTowerKindAdventurer;
  p.maxFloor = towerSecretFloorCount();
  playerInfo_ = climbTowerPlayerInfo::create(std::move(p));
  // Added to the screen's layer, not to this panel, so removing this panel doesn't remove it;
  // finish closes it explicitly.
  layer->addChild(playerInfo_, kEnemyPanelZ);
}

void TowerSecretSelPanel::dispearSecretItems(TowerSecretSelItem* chosen) {
  for (const auto& card : itemArr_) {
    if (card.get() == chosen) {
      // Only x changes. The target, (810 - 270) / 2 = 270, is the place a single dealt card gets.
      card->runAction(MoveTo::create(kFadeSecs, {(kShowWidth - kOneItemWidth) / 2, card->getPosition().y}));
      continue;
    }
    card->clearEvent();
    secretPanelFadeOut(*card, kFadeSecs);
    std::weak_ptr<Node> weak = card;
    // Runs beside the fade and lasts as long, so the card is hidden just as it has faded out. The
    // weak pointer covers a card released in the meantime.
    card->runAction(Sequence::create(DelayTime::create(kFadeSecs), CallFunc::create([weak] {
                                       if (auto c = weak.lock()) c->setVisible(false);
                                     })));
  }
}

void TowerSecretSelPanel::setPanelTitleVisible(bool flag) {
  if (flag || !titleLabel_) return;
  titleLabel_->setString(getLangTxt("你已经选择了一个秘境"));
  if (titleLabel2_) titleLabel2_->setVisible(false);
}

void TowerSecretSelPanel::setItemsTouchenabled(bool flag) {
  // Covers the current offer only; cards from before a portal have left the list, and cleared
  // cards ignore the switch.
  for (const auto& card : itemArr_) card->setCardTouch(flag);
}

// Releases the reference, which also lets showEnemyInfo open a new enemy panel.
void TowerSecretSelPanel::clearPlayerInfo() { playerInfo_.reset(); }

void TowerSecretSelPanel::doClose(int closeType) {
  if (closed_ || closing_) return;
  // Set before the animation, so a second close, a tap or a selection reply during the 0.2 s
  // shrink has no effect.
  closing_ = true;
  setItemsTouchenabled(false);
  if (backBtn_) backBtn_->setTouchEnabled(false);
  // Also during the entrance: the grow stops and the box shrinks from where it is.
  bgImg_->stopAllActions();
  std::weak_ptr<TowerSecretSelPanel> weak = weakSelf();
  bgImg_->runAction(Sequence::create(ScaleTo::create(kShrinkSecs, 0.0f), CallFunc::create([weak, closeType] {
                                       if (auto me = weak.lock()) me->doRemove(closeType);
                                     })));
}

void TowerSecretSelPanel::doRemove(int closeType) {
  // Tests closed_ alone, because doClose arrives here with closing_ already set.
  if (closed_) return;
  TowerSecretEvent ev;
  ev.type = TowerSecretEvent::kClose;
  ev.closeType = closeType;
  ev.item = selItem_;
  finish(std::move(ev));
}

void TowerSecretSelPanel::doRemove(const nlohmann::json& battleResult) {
  // A fight result that comes during the shrink still closes the panel at once; the shrink's own
  // doRemove then finds closed_ set and reports nothing more.
  if (closed_) return;
  TowerSecretEvent ev;
  ev.type = TowerSecretEvent::kClose;
  ev.battleResult = battleResult;
  ev.item = selItem_;
  finish(std::move(ev));
}

void TowerSecretSelPanel::finish(TowerSecretEvent ev) {
  auto keep = shared_from_this();
  // Set before the enemy panel is closed and the flow is told, so a call back into this panel from
  // either can't start a second close. `keep` holds the panel until removeFromParent has returned,
  // even if the flow lets go of it in its handler.
  closed_ = true;
  if (playerInfo_) playerInfo_->close();
  playerInfo_.reset();
  report(std::move(ev));
  removeFromParent();
}

void TowerSecretSelPanel::onResume() {
  if (playerInfo_ && !closed_) playerInfo_->onResume();
}

}  // namespace orv::app
