/*
 * Draws one opponent card and turns its taps into events and an invitation. create builds the
 * widgets, setState stores a duel record and copies it into a flat view for the player block, and
 * setIng picks the background and shows either the invite button or a status label. Whenever that
 * choice changes, fitLines measures the text room again. An invitation goes from clickInvite
 * through the line-up check to sendInvMsg, all working on the record held in enemyObj_.
 */
#include "app/uitab/freePK/freePKPlayer.h"

#include <algorithm>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/LadderEvents.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/freePK/playerDetail.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

// Distance from the card's right edge to the centre of the button and the label: 345 - 70 puts
// both at x = 275.
constexpr float kBtnRight = 70;
constexpr float kCaptionSize = 25;
// Room kept between the text lines and the control at the card's right.
constexpr float kLinesGap = 4;

struct CardLook {
  const char* bg;
  const char* label;  // none: the invite button shows
};

// Gives nothing for a state outside 0 to 3, which lets setIng return before it touches any widget.
std::optional<CardLook> lookOf(int state) {
  switch (state) {
    case 1: return CardLook{freePKPlayer::kBgFree, nullptr};
    case 2: return CardLook{freePKPlayer::kBgBusy, freePKPlayer::kFightingLab};
    case 3: return CardLook{freePKPlayer::kBgBusy, freePKPlayer::kReadyLab};
    case 0: return CardLook{freePKPlayer::kBgTruce, freePKPlayer::kTruceLab};
    default: return std::nullopt;
  }
}

}  // namespace

// Building is a separate step because build takes a shared handle to the card, which does not
// exist yet inside the constructor.
std::shared_ptr<freePKPlayer> freePKPlayer::create(int tag, std::weak_ptr<UIControl> uiC) {
  auto p = make<freePKPlayer>(tag, std::move(uiC));
  p->build();
  return p;
}

freePKPlayer::freePKPlayer(int tag, std::weak_ptr<UIControl> uiC) : tag_(tag), uiC_(std::move(uiC)) {
  setContentSize({kWidth, kHeight});
}

freePKPlayer::~freePKPlayer() = default;

void freePKPlayer::build() {
  std::weak_ptr<freePKPlayer> self = std::static_pointer_cast<freePKPlayer>(ptr());
  bg_ = ui::ImageView::create(kBgFree);
  bg_->setAnchorPoint({0, 0});
  bg_->setPosition(0, 0);
  bg_->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    if (auto me = self.lock(); me && t == TouchEventType::Ended) me->clickBg();
  });
  addChild(bg_, 0);

  icon_ = freePK::playerDetail::create();
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(icon_->w() / 2 + 10, kHeight / 2);
  addChild(icon_, 1);

  btn_ = ui::Button::create(kBtn, kBtnPressed);
  btn_->setAnchorPoint({0.5f, 0.5f});
  btn_->setPosition({kWidth - kBtnRight, kHeight / 2});
  auto caption = MyLabel::newOutline(getLangTxt("邀战"), kCaptionSize, Color3B{255, 255, 255});
  const Size b = btn_->getContentSize();
  caption->setPosition(b.width / 2, b.height / 2);
  fitToFace(*caption, *btn_);
  btn_->addChild(caption, 1);
  btn_->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    if (auto me = self.lock(); me && t == TouchEventType::Ended) me->clickInvite();
  });
  addChild(btn_, 2);

  // Shares the button's centre, so just one of the two may be visible at a time; setIng keeps that
  // rule.
  ingImg_ = ui::ImageView::create(kFightingLab);
  ingImg_->setAnchorPoint({0.5f, 0.5f});
  ingImg_->setPosition({kWidth - kBtnRight, kHeight / 2});
  ingImg_->setVisible(false);
  addChild(ingImg_, 2);
  fitLines();
}

// An empty record leaves the card untouched, including the opponent that a tap would act on.
// Otherwise the record is shared, not copied, while the view is a snapshot taken now: a later
// change to the record reaches the drawn block only through another setState.
void freePKPlayer::setState(std::shared_ptr<ladderPlayer> record) {
  if (!record || !record->hasData()) {
    logInfo("freePKPlayer: card %d was given no player; it keeps what it showed", tag_);
    return;
  }
  enemyObj_ = std::move(record);
  const LadderPlayerData& d = enemyObj_->getData();
  FreePkCardView v;
  v.tag = tag_;
  // -1 marks a missing state in the view; setIng is then not called, so the previous look stays.
  v.state = d.state ? static_cast<int>(*d.state) : -1;
  v.id = d.id;
  v.mid = d.mid;
  v.name = d.nickname;
  v.lvl = d.lvl;
  v.power = d.power;
  v.rank = d.ladRank;
  v.score = d.ladScore;
  for (const LadderHero& h : d.fmt) v.fmt.push_back({h.id, h.lvl, h.star, h.color});
  // The count starts as the length of the hero list, and an integer "Num" can only lower it: with
  // 5 heroes, 3 gives 3 and 8 still gives 5, so it never exceeds the heroes in the view.
  v.fmtNum = static_cast<int64_t>(d.fmt.size());
  if (d.heroFmt.is_object())
    if (auto n = d.heroFmt.find("Num"); n != d.heroFmt.end() && n->is_number_integer())
      v.fmtNum = std::min<int64_t>(n->get<int64_t>(), v.fmtNum);
  enemyIfLst_ = v;
  if (d.state) setIng(v.state);
  else
    logInfo("freePKPlayer: player %lld has an unknown state; card %d keeps its look", static_cast<long long>(d.id),
            tag_);
  icon_->initToEnemy(*enemyIfLst_);
  bg_->setScale9Enabled(true);
  bg_->setCapInsets(Rect(40, 40, 63, 47));
  bg_->setContentSize({kWidth, kBgHeight});
  // The background is taller than the card, so it is centred by a negative offset: (95 - 105) / 2
  // = -5, which lets it stick out 5 above and below.
  bg_->setPosition(0, (kHeight - kBgHeight) / 2);
  bg_->setTouchEnabled(true);
}

void freePKPlayer::setIng(int state) {
  const auto look = lookOf(state);
  if (!look) return;
  look_ = state;
  bg_->loadTexture(look->bg);
  if (look->label) {
    ingImg_->loadTexture(look->label);
    ingImg_->setVisible(true);
    // Disabling matters as well as covering the button, since clickInvite tests isEnabled and a
    // direct call must be refused too.
    btn_->setEnabled(false);
  } else {
    ingImg_->setVisible(false);
    btn_->setEnabled(true);
  }
  fitLines();
}

void freePKPlayer::fitLines() {
  // The busy labels are wider than the invite button in their place: the
  // lines end where whichever shows begins, so that a long power or name is
  // drawn smaller rather than under it.
  const ui::Widget& shown = ingImg_->isVisible() ? static_cast<ui::Widget&>(*ingImg_) : *btn_;
  // Left edge of the visible control. For example, a button 130 wide centred at 275 starts at 210;
  // less the gap of 4, and with the block starting at 10, the lines get 196 minus linesX(). A
  // negative result becomes 0.
  const float right = shown.getPosition().x - shown.getContentSize().width * shown.getAnchorPoint().x;
  const float left = icon_->getPosition().x - icon_->w() * icon_->getAnchorPoint().x + freePK::playerDetail::linesX();
  icon_->fitLinesTo(std::max(0.f, right - kLinesGap - left));
}

void freePKPlayer::clickInvite() {
  if (!enemyObj_ || !btn_->isEnabled()) return;
  std::weak_ptr<freePKPlayer> self = std::static_pointer_cast<freePKPlayer>(ptr());
  OutSideLineupParams p;
  p.uiC = uiC_;
  p.fmtTyp = LINEUP_TYPE_WALF;
  // Runs only if the line-up check lets the player go on, perhaps after the card is gone, hence
  // the weak handle.
  p.sureEvent = [self] {
    if (auto me = self.lock()) me->sendInvMsg();
  };
  outSideLineup::create(std::move(p))->numWaring();
}

void freePKPlayer::sendInvMsg() {
  if (!enemyObj_) return;
  if (ObjNotificationM) ObjNotificationM->postEvent(INVITE_ENEMY_FIGHT, EventData{{"tag", tag_}});
  // The id is read at this moment, from the record the card now holds.
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_BT_INVT_REQ, nlohmann::json{{"EnemyID", enemyObj_->getID()}});
}

void freePKPlayer::clickBg() {
  if (!enemyObj_ || !ObjNotificationM) return;
  const LadderPlayerData& d = enemyObj_->getData();
  EventData record{{"PlayerIf", d.playerIf}, {"LadRank", d.ladRank}};
  // "State" is left out when the record has no raw state, so a listener must not count on the key.
  if (d.rawState) record["State"] = *d.rawState;
  ObjNotificationM->postEvent(PLAYER_PK_DETAIL, std::move(record));
}

}  // namespace orv::app
