/*
 * Fills and drives the hall's main ladder panel: season facts, own results, countdowns, the
 * accept-match toggle, match invitations and the best players' cards. init() finds or builds the
 * widgets, resets the toggle and registers the message handlers; setAllData() then copies
 * ladderM's records into the labels, while setTimeEvent() starts the two one-second countdowns.
 * Both directions of inviting store the opponent in ackHostIf_ and end in lineUpPanel(), which
 * reads it. Callbacks are wrapped with alive_, so exit() cuts them off by resetting it.
 */
#include "app/uitab/ladder/ladderMainScreen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/UIControl.h"
#include "app/common/LadderTierLook.h"
#include "app/common/LangFill.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/ladder/ladderM.h"
#include "app/network/MsgID.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/BackKeyWayBack.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/ScreenVeil.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/ladder/ladderText.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/lineup/pvp/pvpLineupController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "native/DeviceZone.h"
#include "native/QzDateTime.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

// Upper bound for the HostID accepted in onProcInviteNtf(). A double holds whole numbers exactly
// up to this value.
constexpr int64_t kMainMaxId = int64_t{1} << 53;
constexpr float kMainTitleSize = 24, kMainLineSize = 18;
// A value stands this far after its caption's end.
constexpr float kMainValueGap = 7;
// Stands for a value the server did not send, so that it can be told from a real 0.
constexpr const char* kMainNoValue = "—";

// The captions the layout holds for the value lines, in line order.
constexpr const char* kMainWarCaptions[4] = {"war_time_lab", "war_day_lab", "war_cd_lab", "online_all_lab"};
// Entry i belongs to strong_[i + 1], because strong_[0] is the plate's title. war_ and
// kMainWarCaptions are paired the same way, so reordering a list moves values to other captions.
constexpr const char* kMainSelfCaptions[5] = {"self_group_lab", "self_grade_lab", "self_rank_lab", "self_chg_lab",
                                              "self_win_lab"};
constexpr const char* kMainRewardBgs[3] = {"coin_number_bg", "gold_number_bg", "ladmoney_number_bg"};

Color4B mainRgba(Color3B c) { return {c.r, c.g, c.b, 255}; }

// The x of the node's right edge in its parent's coordinates, with horizontal scale and anchor
// counted in: at x 100, width 80, scale 1 and anchor 0.5 it is 100 + 80 * 0.5 = 140. The width is
// that of the current text, so a label has to get its string before anything is placed after it.
float mainRightEdge(const Node& n) {
  return n.getPositionX() + n.getContentSize().width * n.getScaleX() * (1 - n.getAnchorPoint().x);
}

// The base record of a match message (HostIf, GuestIf); none (logged) when it does not read.
std::optional<LadderMatchPlayer> mainReadMatchPlayer(const nlohmann::json& body, const char* key, const char* what) {
  if (!body.is_object() || !body.contains(key)) {
    logError("%s: %s missing", what, key);
    return std::nullopt;
  }
  auto o = pvpFight::readOpponent(body[key]);
  if (!o) return std::nullopt;
  // Only the four fields the dialogs and the line-up need are kept from the opponent record.
  return LadderMatchPlayer{o->PlayerID, o->MID, o->Lvl, o->Nickname};
}

InviterCard mainCardOf(const LadderMatchPlayer& p) {
  return InviterCard{p.playerId, p.mid, p.lvl, p.nickname, std::nullopt};
}

std::string mainNumber(const std::optional<int64_t>& v) { return v ? std::to_string(*v) : std::string(kMainNoValue); }

}  // namespace

// Writes the moment in local time, the shift being added as seconds. English gives "2024-03-05
// 9:07" and the other branch "2024年3月5日9:07"; the hour is not padded in either.
std::string ladderSeasonDate(int64_t epochSecs, int64_t zoneShiftSecs) {
  const CQzDateTime t(epochSecs, zoneShiftSecs);
  char buf[64];
  if (config().isEnglish())
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                  t.GetMinute());
  else
    std::snprintf(buf, sizeof buf, "%d年%d月%d日%d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                  t.GetMinute());
  return buf;
}

// Takes two full moments but shows only their local clock times, for example "9:00-21:30". A
// window that runs past midnight simply shows an end earlier than its start.
std::string ladderDailyWindow(int64_t startSecs, int64_t endSecs, int64_t zoneShiftSecs) {
  const CQzDateTime a(startSecs, zoneShiftSecs), b(endSecs, zoneShiftSecs);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d:%02d-%d:%02d", a.GetHour(), a.GetMinute(), b.GetHour(), b.GetMinute());
  return buf;
}

// Hours are not folded into days: 90061 seconds gives 90061 / 3600 = 25, then 1 minute and 1
// second, so "25:01:01". Zero and negative input both give "00:00:00".
std::string ladderCountdownText(int64_t secs) {
  if (secs <= 0) return "00:00:00";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(secs / 3600),
                static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
  return buf;
}

ladderMainScreen::ladderMainScreen() = default;

// The timers belong to the scheduler and not to this object, so they have to be taken out of it
// here.
ladderMainScreen::~ladderMainScreen() { stopTimers(); }

// Looks a widget up by name and logs a miss. Callers go on with null: the labels are then created
// without a parent, so later text updates still have an object to work on.
ui::Widget* ladderMainScreen::find(const char* name) const {
  auto* w = panel_ ? panel_->seekByNameAs<ui::Widget>(name) : nullptr;
  if (!w) logError("ladderMainScreen: the layout lacks %s", name);
  return w;
}

// ---- entry and exit ----

void ladderMainScreen::init(PvpPanelOwner& hall) {
  // exit() clears this pointer again, which is why the methods that can run later test hall_
  // before using it.
  hall_ = &hall;
  uiC_ = hall.panelUiC();
  panel_ = hall.mainPanel();
  // The widgets are added to the hall's panel, so a second build would stack a second set of
  // labels on the same plates.
  if (!built_) build();
  built_ = true;
  // Drops time away that was counted before this opening; otherwise the first tick of each
  // countdown would subtract it.
  hall.setBackUseTime(0);
  // The toggle starts at accept on each init, whatever it showed before. The message sent below
  // tells the server the same, and confirmed_ is the value to fall back to if the server refuses.
  ready_ = confirmed_ = kAccept;
  drawReady();
  sendReadyMsg();
  registerHandlers();
}

void ladderMainScreen::build() {
  if (!panel_) {
    logError("ladderMainScreen: the hall has no ladder panel; the tab stays empty");
    return;
  }
  // Makes an empty outlined label and adds it to its host when there is one. The default anchor is
  // the middle of the left edge, so text grows to the right of the given point.
  auto text = [](ui::Widget* host, float size, Color3B color, Vec2 at, Vec2 anchor = {0, 0.5f}) {
    auto t = MyLabel::newOutline("", size, color);
    t->setAnchorPoint(anchor);
    t->setPosition(at);
    if (host) host->addChild(t, 2);
    return t;
  };
  // A value after the caption of that name, or at the host's left without one.
  // It keeps to the host's right edge: a long value (the season's two dates
  // written out in Chinese) is drawn smaller rather than off the plate.
  auto after = [&](ui::Widget* host, const char* caption) {
    ui::Widget* cap = host ? host->seekByNameAs<ui::Widget>(caption) : nullptr;
    if (!cap) logError("ladderMainScreen: the layout lacks %s", caption);
    // With a caption ending at x 113 the value starts at 120; in a host 400 wide it may then take
    // 400 - 120 - 7 = 273 units.
    const float x = cap ? mainRightEdge(*cap) + kMainValueGap : 20;
    auto value = text(host, kMainLineSize, Color3B::white(), {x, cap ? cap->getPositionY() : 0});
    // The lower limit of 1 keeps the width positive when the caption already reaches the host's
    // right edge.
    if (host) value->setFitWidth(std::max(1.0f, host->getContentSize().width - x - kMainValueGap));
    return value;
  };

  ui::Widget* war = find("war_bg");
  const Size warSize = war ? war->getContentSize() : Size{};
  war_[0] = text(war, kMainTitleSize, kYellow, {warSize.width / 2, warSize.height - 24}, {0.5f, 0.5f});
  for (size_t i = 0; i < 4; ++i) war_[i + 1] = after(war, kMainWarCaptions[i]);
  sameLab_ = dynamic_cast<ui::Text*>(find("online_same_lab"));
  // The x of 0 is provisional: this caption's text depends on the level group, so setWarIntro()
  // places the count once the caption is written.
  war_[5] = text(war, kMainLineSize, Color3B::white(), {0, sameLab_ ? sameLab_->getPositionY() : 0});
  gradeImg_ = MyArm::newArm();
  gradeImg_->setScale(kEmblemScale);
  // Hidden until setWarIntro() knows a section that has an emblem.
  gradeImg_->setVisible(false);
  gradeImg_->setPosition(warSize.width - 70, 80);
  if (war) war->addChild(gradeImg_, 3);

  ui::Widget* info = find("player_infor_panel");
  const float infoTop = info ? info->getContentSize().height : 0;
  auto scoreCap = text(info, kMainLineSize, Color3B::white(), {14, infoTop - 26});
  // The text is set before score_ is placed, because mainRightEdge() below measures this caption.
  scoreCap->setString(getLangTxt("我的积分："));
  LabelParams numbers;
  numbers.font = std::string(kScoreFont);
  score_ = MyLabel::newBMFont(numbers).first;
  // score_ may be null here, so each later use tests it first.
  if (score_) {
    score_->setAnchorPoint({0, 0.5f});
    score_->setPosition(mainRightEdge(*scoreCap) + kMainValueGap, infoTop - 26);
    if (info) info->addChild(score_, 2);
  }
  text(info, kMainLineSize, Color3B::white(), {14, infoTop - 62})->setString(getLangTxt("本赛季战役累积奖励："));
  for (size_t i = 0; i < rewards_.size(); ++i) {
    ui::Widget* bg = find(kMainRewardBgs[i]);
    const Size s = bg ? bg->getContentSize() : Size{};
    rewards_[i] = text(bg, kMainLineSize, Color3B::white(), {s.width / 2 + 12, s.height / 2}, {0.5f, 0.5f});
  }
  awardCd_ = after(info, "award_cd_lab");

  ui::Widget* self = find("self_infor_bg");
  const Size selfSize = self ? self->getContentSize() : Size{};
  strong_[0] = text(self, kMainTitleSize, kYellow, {selfSize.width / 2, selfSize.height - 22}, {0.5f, 0.5f});
  for (size_t i = 0; i < 5; ++i) strong_[i + 1] = after(self, kMainSelfCaptions[i]);
  // Gets the gain picture only as a start; setStrong() loads the right one and shows the arrow
  // when the score has changed.
  arrow_ = ui::ImageView::create(kGainArrow);
  arrow_->setAnchorPoint({0, 0.5f});
  arrow_->setVisible(false);
  if (self) self->addChild(arrow_, 3);

  // Captions of the shop and matching buttons turn yellow while held.
  auto held = [this](void (ladderMainScreen::*fn)(), bool pressedLook) {
    // One listener shape serves the three buttons. The action runs on Ended alone, so a press that
    // does not finish on the button as Ended does nothing but restore the title colour.
    return guarded(alive_, [this, fn, pressedLook](ui::Widget& w, TouchEventType type) {
      auto* b = dynamic_cast<ui::Button*>(&w);
      if (pressedLook && b) b->setTitleColor(type == TouchEventType::Began ? kYellow : Color3B::white());
      if (type == TouchEventType::Ended) (this->*fn)();
    });
  };
  if (auto* b = dynamic_cast<ui::Button*>(find("lad_shop_btn"))) {
    b->setTitleText(getLangTxt("天梯兑换"));
    b->setTitleColor(Color3B::white());
    b->addTouchEventListener(ui::Widget::TouchEventListener(held(&ladderMainScreen::clickShop, true)));
  }
  if (auto* b = dynamic_cast<ui::Button*>(find("enter_btn"))) {
    b->setTitleText(getLangTxt("进入匹配"));
    b->setTitleColor(Color3B::white());
    b->addTouchEventListener(ui::Widget::TouchEventListener(held(&ladderMainScreen::clickEnter, true)));
  }
  // No pressed look here: drawReady() uses this button's title colour to show the setting, and a
  // touch listener painting it would overwrite that.
  if (auto* b = dynamic_cast<ui::Button*>(find("ready_btn")))
    b->addTouchEventListener(ui::Widget::TouchEventListener(held(&ladderMainScreen::clickReady, false)));

  // Makes a card centred vertically in its plate. Its tap carries King or God, so clickBest() can
  // look up the current player at the moment of the tap and not the one known at build time.
  auto card = [&](const char* host, Best which) {
    auto c = playerPanel::create();
    ui::Widget* bg = find(host);
    c->setPosition(10, bg ? (bg->getContentSize().height - playerPanel::kSide) / 2 : 0);
    c->setCallBack(guarded(alive_, [this, which] { clickBest(which); }));
    if (bg) bg->addChild(c, 2);
    return c;
  };
  king_ = card("bestplayer_bg", Best::King);
  god_ = card("holyshit_bg", Best::God);
}

void ladderMainScreen::registerHandlers() {
  auto ui = uiC_.lock();
  // Handlers are registered under the panel's controller, and exit() needs the same pointer to
  // remove them; without a controller nothing is registered.
  if (!NetworkM || !ui) return;
  // takesErrors is true for the two replies whose handlers read ErrCode themselves: they have a
  // toggle to restore or a dialog to close when the server reports an error.
  auto on = [&](int id, void (ladderMainScreen::*fn)(const nlohmann::json&), bool takesErrors) {
    NetworkM->registerMsg(id, guarded(alive_, [this, fn](int32_t, uint32_t, int32_t, MsgData& d) { (this->*fn)(d); }),
                          ui.get(), takesErrors);
  };
  on(MsgID::msgid_P_SETMATCH_ACK, &ladderMainScreen::onSetMatchAck, true);
  on(MsgID::msgid_P_BT_INVT_ACK, &ladderMainScreen::onInviteAck, false);
  on(MsgID::msgid_P_NEW_CHLGER_NTF, &ladderMainScreen::onNewChallenger, false);
  on(MsgID::msgid_P_PROC_INVT_NTF, &ladderMainScreen::onProcInviteNtf, false);
  // These two take the main city's place while the hall is open.
  on(MsgID::msgid_P_BT_INVT_NTF, &ladderMainScreen::onBeInvited, false);
  on(MsgID::msgid_P_PROC_INVT_ACK, &ladderMainScreen::onProcInviteAck, true);
}

// Undoes init() and removes what floats over the panel. The card is taken off directly and not
// through shrinkIntro(), so no closing animation is left running on the hall's layer.
void ladderMainScreen::exit() {
  stopTimers();
  if (invite_) invite_->closeSelf();
  if (beInvite_) beInvite_->closeSelf();
  invite_.reset();
  beInvite_.reset();
  if (intro_) intro_->removeFromParent();
  intro_.reset();
  introFor_.reset();
  // Run while the card members are already empty; it removes the veil, which also held the back
  // key.
  setRankLayer(false);
  // This list has to name the same ids as registerHandlers(). An id added there and not here would
  // stay registered after the panel is closed.
  if (auto ui = uiC_.lock(); ui && NetworkM)
    for (int id : {MsgID::msgid_P_SETMATCH_ACK, MsgID::msgid_P_BT_INVT_ACK, MsgID::msgid_P_NEW_CHLGER_NTF,
                   MsgID::msgid_P_PROC_INVT_NTF, MsgID::msgid_P_BT_INVT_NTF, MsgID::msgid_P_PROC_INVT_ACK})
      NetworkM->unregisterMsg(id, ui.get());
  // Replies still on their way are no longer awaited, so they must not be counted against settings
  // sent after a new init.
  readySent_.clear();
  hall_ = nullptr;
  // Nothing issued so far reaches the panel again.
  alive_.reset();
}

// ---- filling the panels ----

void ladderMainScreen::fadeIn(ui::Widget& w) {
  // A fade still running from an earlier update would go on changing the opacity beside the new
  // one.
  w.stopAllActions();
  w.setOpacity(0);
  w.runAction(FadeIn::create(kFadeSecs));
}

// Sets a label and fades it in; used for whole refreshes. The countdown ticks call setString()
// directly, as a fade every second would make the clock blink.
void ladderMainScreen::setText(const std::shared_ptr<ui::Text>& t, const std::string& s) {
  if (!t) return;
  t->setString(s);
  fadeIn(*t);
}

void ladderMainScreen::setAllData() {
  // The one null check for the five setters below, which use ladderM without testing it. They are
  // to be called through here.
  if (!ladderM) return;
  setWarIntro();
  setInfor();
  setRanking();
  setStrong();
  setGod();
}

void ladderMainScreen::setWarIntro() {
  const LadderData& d = ladderM->getData();
  const LadderRankRecord& rank = ladderM->getLadderRank();
  // The season number counts from 1, so a missing, zero or negative id is shown as the first
  // season.
  int64_t season = ladderM->getLadderIf().seasonID.value_or(0);
  if (season <= 0) {
    logInfo("ladderMainScreen: no season id; read as season 1");
    season = 1;
  }
  setText(war_[0], getLangTxtFilled("第%s届天梯战场战役", std::to_string(season)));
  const int64_t shift = deviceZone().localShiftSeconds();
  // Both ends are needed; with only one of them the line shows the dash and not half a range.
  setText(war_[1], d.seasonST && d.seasonET
                       ? ladderSeasonDate(*d.seasonST, shift) + " - " + ladderSeasonDate(*d.seasonET, shift)
                       : std::string(kMainNoValue));
  setText(war_[2],
          d.perDayST && d.perDayET ? ladderDailyWindow(*d.perDayST, *d.perDayET, shift) : std::string(kMainNoValue));
  // Shows the seconds setTimeEvent() stored. Called before it, this writes the old value, which
  // setTimeEvent() then replaces on the same label.
  setText(war_[3], ladderCountdownText(fighttime_));
  setText(war_[4], mainNumber(d.olNum));

  // "<first>-<last>级在线同组人数:" with the count 7 units after it.
  const auto* group = rank.lvlGroup ? props::ladderlvlgroupprop().getProp(static_cast<int>(*rank.lvlGroup)) : nullptr;
  if (sameLab_) {
    // A group from level 10 to 19 gives the span "10-19". Without a known group the caption falls
    // back to the wording that has no levels.
    const std::string span = group ? std::to_string(group->BeginLvl) + "-" + std::to_string(group->EndLvl) : "";
    sameLab_->setString(group ? getLangTxtFilled("%s级在线同组人数:", span) : getLangTxt("同组在线人数:"));
    // The caption has just changed its width, so the count moves to the new end.
    if (war_[5]) war_[5]->setPosition(mainRightEdge(*sameLab_) + kMainValueGap, sameLab_->getPositionY());
  }
  setText(war_[5], mainNumber(d.sameOlNum));

  // The rank goes in beside the section, 0 when the server sent none. No section means no emblem,
  // and the picture is hidden.
  emblem_ = rank.section ? ladderSectionEmblem(*rank.section, rank.rank.value_or(0)) : std::nullopt;
  if (gradeImg_) {
    gradeImg_->setVisible(emblem_.has_value());
    // The same emblem is left alone, so that a data refresh does not start its animation over.
    if (emblem_ && gradeImg_->getCurID() != *emblem_) {
      gradeImg_->create(*emblem_, kLadderGradeDir);
      gradeImg_->play(*emblem_, 1);
    }
  }
}

void ladderMainScreen::setInfor() {
  const LadderRankRecord& rank = ladderM->getLadderRank();
  const LadderEncRecord& enc = ladderM->getLadderEnc();
  if (score_) {
    // A missing score reads "0" and not the dash, and the rewards below do the same.
    score_->setString(rank.score ? std::to_string(*rank.score) : std::string("0"));
    fadeIn(*score_);
  }
  const std::optional<int64_t> values[3] = {enc.coin, enc.gold, enc.ladderMoney};
  for (size_t i = 0; i < rewards_.size(); ++i) setText(rewards_[i], std::to_string(values[i].value_or(0)));
  setText(awardCd_, ladderCountdownText(awardtime_));
}

void ladderMainScreen::setRanking() {
  const LadderRankRecord& rank = ladderM->getLadderRank();
  const LadderIfRecord& own = ladderM->getLadderIf();
  setText(strong_[0], getLangTxt("本赛季个人战役信息"));
  const auto* group = rank.lvlGroup ? props::ladderlvlgroupprop().getProp(static_cast<int>(*rank.lvlGroup)) : nullptr;
  // Tells a group number without a row, which is logged, from a player without a group, which is
  // not. Both show the dash.
  if (rank.lvlGroup && !group)
    logError("ladderMainScreen: no level group %lld; its row shows none", static_cast<long long>(*rank.lvlGroup));
  setText(strong_[1],
          group ? std::to_string(group->BeginLvl) + "-" + std::to_string(group->EndLvl) : std::string(kMainNoValue));
  // The row is found by section and grade together. Without a section no lookup is made, and a
  // missing row gives the dash as well.
  const auto* grade = rank.section ? props::laddersectiongradeprop().getProp(static_cast<int>(*rank.section),
                                                                             static_cast<int>(rank.gradeOrFirst()))
                                   : nullptr;
  setText(strong_[2], grade ? grade->Desc.pick() : std::string(kMainNoValue));
  setText(strong_[3], mainNumber(rank.rank));
  // strong_[4], the score change, is left out here: setStrong() fills it together with its colour
  // and arrow.
  setText(strong_[5], mainNumber(own.winSum));
}

void ladderMainScreen::setStrong() {
  const int64_t chg = ladderM->getLadderIf().scoreChg.value_or(0);
  // The sign is shown by colour and arrow, the text holds the amount: -15 gives "15" in red with
  // the loss arrow, 15 gives "15" in blue with the gain arrow, and 0 gives "0" in blue with no
  // arrow.
  const bool loss = chg < 0;
  scoreColor_ = loss ? kRed : kBlue;
  setText(strong_[4], std::to_string(loss ? -chg : chg));
  if (strong_[4]) strong_[4]->setTextColor(mainRgba(scoreColor_));
  arrowPic_.reset();
  if (chg > 0) arrowPic_ = kGainArrow;
  if (loss) arrowPic_ = kLossArrow;
  if (!arrow_) return;
  arrow_->setVisible(arrowPic_.has_value());
  if (!arrowPic_) return;
  arrow_->loadTexture(*arrowPic_);
  // Placed last, since the number's right edge depends on the text set above.
  if (strong_[4]) arrow_->setPosition(mainRightEdge(*strong_[4]) + 4, strong_[4]->getPositionY());
}

void ladderMainScreen::setGod() {
  // A card is always filled, with an empty record when there is no usable player, so a former best
  // player does not stay on it. clickBest() tests id and model id in the same way.
  auto fill = [](playerPanel* card, const std::optional<LadderFeaturedPlayer>& p) {
    if (!card) return;
    // No player, or one without a model id: "暂无信息", no taps.
    PlayerCardInfo info;
    if (p && p->id && p->mid) {
      info.mid = *p->mid;
      info.name = ladderShownName(p->nickname.value_or(""), *p->id);
      info.unionName = p->unionName;
    }
    card->init(info);
  };
  fill(king_.get(), ladderM->getKing());
  fill(god_.get(), ladderM->getGod());
}

// ---- countdowns ----

void ladderMainScreen::setTimeEvent() {
  // Old timers go first: their ids are overwritten below, and a timer left running would make the
  // clock lose two seconds per second.
  stopTimers();
  const LadderData* d = ladderM ? &ladderM->getData() : nullptr;
  fighttime_ = d ? d->startCD.value_or(0) : 0;
  awardtime_ = d ? d->mailCD.value_or(0) : 0;
  // Written before the scheduler is looked for, so the starting times are shown even when no timer
  // can run.
  if (war_[3]) war_[3]->setString(ladderCountdownText(fighttime_));
  if (awardCd_) awardCd_->setString(ladderCountdownText(awardtime_));
  fightTookBack_ = awardTookBack_ = false;
  Scheduler* scheduler = Scheduler::current();
  if (!scheduler) {
    logError("ladderMainScreen: no scheduler; the countdowns do not run");
    return;
  }
  // Timer ids mean something only to the scheduler that gave them out; stopTimer() compares this
  // generation before using one.
  schedulerGen_ = scheduler->generation();
  fightTimer_ = scheduler->schedule(guarded(alive_, [this](float) { fightTimeDown(); }), 1.0);
  awardTimer_ = scheduler->schedule(guarded(alive_, [this](float) { awardTimeDown(); }), 1.0);
}

// An id of 0 means no timer, so a second call does nothing. The id is cleared even when the
// scheduler has been replaced, because the old one's timers cannot be reached through the new one.
void ladderMainScreen::stopTimer(bool fight) {
  engine::TimerId& id = fight ? fightTimer_ : awardTimer_;
  Scheduler* scheduler = Scheduler::current();
  if (id != 0 && scheduler && scheduler->generation() == schedulerGen_) scheduler->unschedule(id);
  id = 0;
}

void ladderMainScreen::stopTimers() {
  stopTimer(true);
  stopTimer(false);
}

void ladderMainScreen::spendBackTime() {
  // Once each running countdown has taken the return, it is spent.
  if ((fightTookBack_ || fightTimer_ == 0) && (awardTookBack_ || awardTimer_ == 0)) {
    if (hall_ && hall_->backUseTime() != 0) hall_->setBackUseTime(0);
    fightTookBack_ = awardTookBack_ = false;
  }
}

// Subtracts the time away from one countdown, once per return, and tells whether the tick should
// still take its own second. With 30 seconds away, 100 left becomes 70 and goes on to 69 in the
// same tick; 20 left becomes 0, the timer stops and the answer is false.
bool ladderMainScreen::takeBackTime(bool fight) {
  const int64_t away = hall_ ? hall_->backUseTime() : 0;
  bool& took = fight ? fightTookBack_ : awardTookBack_;
  if (away <= 0) {
    // No return is pending, so the mark is made ready for the next one.
    took = false;
    return true;
  }
  // This countdown has had its share and the other has not ticked yet; subtracting again would
  // count the time away twice.
  if (took) return true;
  took = true;
  int64_t& left = fight ? fighttime_ : awardtime_;
  // An exact match goes on: 30 away with 30 left gives 0, and countDown() then takes it below
  // zero, sets it back to 0 and stops the timer.
  const bool goesOn = away <= left;
  left = goesOn ? left - away : 0;
  if (!goesOn) stopTimer(fight);
  spendBackTime();
  return goesOn;
}

void ladderMainScreen::countDown(bool fight) {
  int64_t& left = fight ? fighttime_ : awardtime_;
  const std::shared_ptr<ui::Text>& label = fight ? war_[3] : awardCd_;
  if (takeBackTime(fight)) {
    // Skipped when the time away has used up the countdown, as takeBackTime() has then set 0 and
    // stopped the timer itself.
    --left;
    if (left <= 0) {
      left = 0;
      stopTimer(fight);
      // Called again now that the timer is stopped: if the other countdown has already taken the
      // return, this one no longer holds it open.
      spendBackTime();
    }
  }
  if (label) label->setString(ladderCountdownText(left));
}

void ladderMainScreen::fightTimeDown() { countDown(true); }
void ladderMainScreen::awardTimeDown() { countDown(false); }

// ---- the accept-match toggle ----

ui::Button* ladderMainScreen::readyButton() const {
  // Looked up at each use and, unlike find(), without logging a miss.
  return panel_ ? panel_->seekByNameAs<ui::Button>("ready_btn") : nullptr;
}

void ladderMainScreen::drawReady() {
  const bool on = ready_ == kAccept;
  if (auto* b = readyButton()) {
    b->setTitleText(getLangTxt(on ? "接受匹配" : "拒绝匹配"));
    b->setTitleColor(on ? kYellow : Color3B::white());
  }
  if (auto* mark = panel_ ? panel_->seekByNameAs<ui::Widget>("ready_press") : nullptr) mark->setVisible(on);
}

void ladderMainScreen::clickReady() {
  // The change is shown at once and sent afterwards; onSetMatchAck() puts it back if the server
  // refuses.
  ready_ = ready_ == kAccept ? kDecline : kAccept;
  drawReady();
  playSound(kReadySound);
  sendReadyMsg();
}

void ladderMainScreen::sendReadyMsg() {
  // One entry per setting sent, removed one by one as the replies arrive. What matters is whether
  // the list is empty, which means no later setting is under way. The cap drops the oldest entry
  // so that unanswered settings cannot pile up.
  readySent_.push_back(ready_);
  if (readySent_.size() > kMaxPending) readySent_.erase(readySent_.begin());
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SETMATCH_REQ, nlohmann::json{{"IsAcpt", ready_}});
}

void ladderMainScreen::onSetMatchAck(const nlohmann::json& ack) {
  ServerFieldReader r("ladder match setting");
  const auto code = ack.is_object() ? r.whole(ack, "ErrCode", INT32_MIN, INT32_MAX) : Field<int64_t>{};
  const auto isAcpt = ack.is_object() ? r.whole(ack, "IsAcpt", 0, 1) : Field<int64_t>{};
  r.logFaults();
  if (!readySent_.empty()) readySent_.erase(readySent_.begin());
  // The toggle follows the server once no later setting is on its way.
  const bool last = readySent_.empty();
  // A reply without a readable code counts as success, so past this test the code is known to hold
  // a value.
  if (code.valueOr(0) != 0) {
    if (NetworkM) NetworkM->showReplyError(static_cast<int>(*code.value), uiC_.lock().get());
    // Example: accept is confirmed, then the player taps decline and accept in quick succession.
    // An error for the first tap leaves the toggle alone, because the second reply is still due;
    // only the last one may put it back.
    if (last && ready_ != confirmed_) {
      ready_ = confirmed_;
      drawReady();
    }
    return;
  }
  // When the reply does not name the setting, the one now shown is taken as confirmed.
  const int now = isAcpt.present() ? static_cast<int>(*isAcpt.value) : ready_;
  confirmed_ = now;
  toast(getLangTxt(now == kAccept ? "已开启接受匹配" : "已关闭接受匹配"));
  if (last && now != ready_) {
    ready_ = now;
    drawReady();
  }
}

// ---- inviting ----

void ladderMainScreen::clickEnter() {
  playSound(kOpenSound);
  sendEnterMsg();
}

void ladderMainScreen::sendEnterMsg() {
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_BT_INVT_REQ, nlohmann::json{{"Ext", 0}});
}

void ladderMainScreen::addDialog(const std::shared_ptr<UIImageMsg>& dialog) {
  if (auto layer = hall_ ? hall_->panelLayer() : nullptr) layer->addChild(dialog, kDialogZ);
}

void ladderMainScreen::onInviteAck(const nlohmann::json& ack) {
  auto host = mainReadMatchPlayer(ack, "HostIf", "ladder invitation reply");
  if (!host) {
    logError("ladderMainScreen: an invitation reply without a readable opponent opens no dialog");
    return;
  }
  ackHostIf_ = host;
  // A new match is being waited for, so answers count again after an earlier withdrawal.
  withdrawn_ = false;
  if (invite_) invite_->closeSelf();
  invite_ = UIImageMsg::create();
  // Runs when the player gives up waiting in the dialog.
  invite_->initFightTo(guarded(alive_, [this] { withdrawInvite(); }));
  invite_->setToPlayer(mainCardOf(*host));
  addDialog(invite_);
}

void ladderMainScreen::withdrawInvite() {
  // No message takes a match back: the hall only stops waiting, so a later
  // acceptance of this match opens no line-up.
  withdrawn_ = true;
  invite_.reset();
  toast(getLangTxt("不再等待对手的回应"));
}

void ladderMainScreen::onNewChallenger(const nlohmann::json& ntf) {
  auto host = mainReadMatchPlayer(ntf, "HostIf", "ladder new opponent");
  if (!host) return;
  // Replaces the opponent even when no dialog is waiting, since a later acceptance opens the
  // line-up against the player stored here.
  ackHostIf_ = host;
  if (invite_ && !invite_->closed() && invite_->state() == UIImageMsg::State::Waiting)
    invite_->setToPlayer(mainCardOf(*host));
}

void ladderMainScreen::onProcInviteNtf(const nlohmann::json& ntf) {
  ServerFieldReader r("ladder invitation answer");
  const int64_t isAcpt = ntf.is_object() ? r.whole(ntf, "IsAcpt", INT32_MIN, INT32_MAX).valueOr(0) : 0;
  const auto hostId = ntf.is_object() ? r.whole(ntf, "HostID", 1, kMainMaxId) : Field<int64_t>{};
  r.logFaults();
  // Tested before anything else, so an answer that comes late neither changes a dialog nor opens a
  // line-up. The mark stays until the next invitation reply.
  if (withdrawn_) {
    logInfo("ladderMainScreen: an answer to a match the player stopped waiting for is ignored (IsAcpt %lld)",
            static_cast<long long>(isAcpt));
    return;
  }
  if (isAcpt != kAccept) {
    // The dialog stays open and switches to its refused state.
    if (invite_ && !invite_->closed()) invite_->initBeRefuse();
    return;
  }
  if (invite_) invite_->closeSelf();
  invite_.reset();
  if (!ackHostIf_) {
    logError("ladderMainScreen: an acceptance with no opponent known opens no line-up");
    return;
  }
  // The invited player hosts the room.
  int64_t host = ackHostIf_->playerId;
  // The message's own HostID wins over the id remembered from the match, which serves only when
  // HostID is missing or out of range.
  if (hostId.present()) host = *hostId.value;
  else logError("ladderMainScreen: an acceptance without a readable HostID; the invited player hosts");
  lineUpPanel(host);
}

// ---- being invited ----

void ladderMainScreen::onBeInvited(const nlohmann::json& ntf) {
  auto guest = mainReadMatchPlayer(ntf, "GuestIf", "ladder invitation");
  if (!guest) {
    logError("ladderMainScreen: an invitation without a readable inviter opens no dialog");
    return;
  }
  if (Player && guest->playerId == Player->getID()) {
    logError("ladderMainScreen: an invitation naming the player himself is ignored");
    return;
  }
  // Stored before the dialog opens, because the answer message carries no player id and
  // lineUpPanel() takes the opponent from here.
  ackHostIf_ = guest;
  // An answer given to an earlier inviter must not be taken for an answer to this one.
  accept_.reset();
  // The answer goes to the last inviter: an older dialog no longer answers anyone.
  if (beInvite_) beInvite_->closeSelf();
  beInvite_ = UIImageMsg::create();
  beInvite_->callBcakAccept(guarded(alive_, [this] { sendAcceptMsg(kAccept); }));
  beInvite_->callBcakRefuse(guarded(alive_, [this] { sendAcceptMsg(kDecline); }));
  beInvite_->initBeFight(mainCardOf(*guest));
  addDialog(beInvite_);
}

void ladderMainScreen::sendAcceptMsg(int isAcpt) {
  playSound(isAcpt == kAccept ? kOpenSound : kBackSound);
  // Remembered because onProcInviteAck() takes only an error code from the reply; this tells it
  // whether a line-up should follow.
  accept_ = isAcpt;
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_PROC_INVT_REQ, nlohmann::json{{"IsAcpt", isAcpt}});
}

void ladderMainScreen::onProcInviteAck(const nlohmann::json& ack) {
  ServerFieldReader r("ladder invitation answer reply");
  const auto code = ack.is_object() ? r.whole(ack, "ErrCode", INT32_MIN, INT32_MAX) : Field<int64_t>{};
  r.logFaults();
  // Read before the reset below. With no answer on record it is false, so a stray reply opens
  // nothing.
  const bool accepted = accept_ == kAccept;
  accept_.reset();
  // The dialog's buttons and count were spent on the answer: it closes
  // either way, after an error with the error prompt.
  if (beInvite_) beInvite_->closeSelf();
  beInvite_.reset();
  if (code.valueOr(0) != 0) {
    if (NetworkM) NetworkM->showReplyError(static_cast<int>(*code.value), uiC_.lock().get());
    return;
  }
  // Here the player is the invited one and so hosts the room, the same rule onProcInviteNtf()
  // follows from the inviter's side. Without a Player the id is 0, which lineUpPanel() turns down.
  if (accepted) lineUpPanel(Player ? Player->getID() : 0);
}

void ladderMainScreen::lineUpPanel(int64_t hostId) {
  // The common gate for both ways into a match: an opponent must be stored and the host id must be
  // positive.
  if (!ackHostIf_ || hostId <= 0) {
    logError("ladderMainScreen: no opponent or host for the line-up; it does not open");
    return;
  }
  lastLineUp_ = LadderLineUp{hostId, *ackHostIf_};
  const LadderMatchPlayer& o = *ackHostIf_;
  openPvpLineup(hostId, PvpOpponentIf{o.playerId, o.mid, o.lvl, o.nickname}, uiC_);
}

// ---- the shop ----

void ladderMainScreen::clickShop() {
  if (MenuM) MenuM->clickShop(hall_ ? hall_->panelLayer() : nullptr, nlohmann::json{{"type", kShopType}});
}

// ---- the best players' detail card ----

void ladderMainScreen::clickBest(Best which) {
  if (!ladderM) return;
  const auto& p = which == Best::King ? ladderM->getKing() : ladderM->getGod();
  // The same condition as in setGod(): a card filled without a player has nothing to show in
  // detail.
  if (!p || !p->id || !p->mid) return;
  // The player whose card is up asked for again puts the card away (a
  // finger's tap lands on the veil first, which does the same).
  if (intro_ && introFor_ == which) {
    dismissIntro(introSerial_);
    return;
  }
  initIntro(which);
}

void ladderMainScreen::initIntro(Best which) {
  auto layer = hall_ ? hall_->panelLayer() : nullptr;
  const auto& p = which == Best::King ? ladderM->getKing() : ladderM->getGod();
  if (!layer || !p) return;
  // Puts away a card still standing before intro_ is overwritten; otherwise it would stay on the
  // layer with nothing left to close it.
  shrinkIntro();
  intro_ = ladderCard::playerDetail::create(1);
  ladderCard::LadderDetailEntry e;
  e.playerId = p->id.value_or(0);
  e.mid = p->mid;
  e.lvl = p->lvl.value_or(0);
  e.nickname = p->nickname.value_or("");
  intro_->setLadderData(e);
  // Only the player's id, avatar, name and level are known here.
  for (int i = 0; i < ladderCard::playerDetail::kValues; ++i) intro_->labVal(i).setString("");
  intro_->gradeImg().setVisible(false);
  const Size screen = screenSize();
  intro_->setPosition(layer->convertToNodeSpace({screen.width / 2, screen.height / 2}));
  // Pops up from a tenth of its size to 1.2 and settles at 1.0, within 0.3 seconds.
  intro_->setScale(0.1f);
  layer->addChild(intro_, kIntroZ);
  intro_->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
  introFor_ = which;
  // Has to come before setRankLayer(true), which copies the number into the veil's callbacks. With
  // the old number, the new veil could not dismiss its own card.
  ++introSerial_;
  setRankLayer(true);
}

// Starts the closing animation and lets go of the card at once. The node removes itself when the
// animation ends, while intro_ is already free for the next card.
void ladderMainScreen::shrinkIntro() {
  if (!intro_) return;
  intro_->stopAllActions();
  intro_->runAction(Sequence::create(ScaleTo::create(0.2, 0.1f), RemoveSelf::create()));
  intro_.reset();
  introFor_.reset();
}

void ladderMainScreen::tapRankLayer() { dismissIntro(introSerial_); }

void ladderMainScreen::dismissIntro(uint64_t serial) {
  // The serial ties a tap or back key to the card it was meant for: a callback from the veil of
  // card 1 does nothing once card 2 is up. The other two tests make a second dismissal of the same
  // card harmless.
  if (!rankLayerOn_ || !intro_ || serial != introSerial_) return;
  setRankLayer(false);
  shrinkIntro();
}

void ladderMainScreen::backKeyOnIntro(uint64_t serial) {
  // A dialog that came in over the card is what the player looks at: the key
  // is its own, as if no card stood under it.
  const bool dialogOnTop = (invite_ && !invite_->closed()) || (beInvite_ && !beInvite_->closed());
  if (!dialogOnTop) {
    dismissIntro(serial);
    return;
  }
  if (auto* d = Director::current(); d && d->getRunningScene()) pressWayBack(*d->getRunningScene());
}

void ladderMainScreen::setRankLayer(bool on) {
  rankLayerOn_ = on;
  // The old veil goes in both cases, so there is at most one, and turning it on twice gives a new
  // one with the current serial.
  if (rankLayer_) rankLayer_->removeFromParent();
  rankLayer_.reset();
  auto layer = on && hall_ ? hall_->panelLayer() : nullptr;
  if (!layer) return;
  // The card is a modal pop-up: the hall goes dark behind it and takes no
  // touch, so the hall's texts its edges cut read as the background they are
  // and no tap meant to put the card away also starts a match. Each card gets
  // a fresh veil, which takes the back key while it stands.
  rankLayer_ = ui::Layout::create();
  veilScreen(*rankLayer_);
  // The screen's corner in the layer's own coordinates, so the veil starts there even when the
  // layer is moved.
  rankLayer_->setPosition(layer->convertToNodeSpace({0, 0}));
  const uint64_t serial = introSerial_;
  rankLayer_->addTouchEventListener(
      ui::Widget::TouchEventListener(guarded(alive_, [this, serial](ui::Widget&, TouchEventType type) {
        if (type == TouchEventType::Ended) dismissIntro(serial);
      })));
  takeBackKey(rankLayer_, guarded(alive_, [this, serial] { backKeyOnIntro(serial); }));
  layer->addChild(rankLayer_, kRankLayerZ);
}

// ---- what the panel shows ----

namespace {
template <size_t N>
std::string mainTextAt(const std::array<std::shared_ptr<ui::Text>, N>& texts, int index) {
  // A negative index, one past the end and a label not built all give an empty string.
  return index >= 0 && static_cast<size_t>(index) < N && texts[static_cast<size_t>(index)]
             ? texts[static_cast<size_t>(index)]->getString()
             : std::string();
}
}  // namespace

std::string ladderMainScreen::warText(int index) const { return mainTextAt(war_, index); }
std::string ladderMainScreen::sameGroupCaption() const { return sameLab_ ? sameLab_->getString() : std::string(); }
std::string ladderMainScreen::scoreText() const { return score_ ? score_->getString() : std::string(); }
std::string ladderMainScreen::rewardText(int index) const { return mainTextAt(rewards_, index); }
std::string ladderMainScreen::awardCountdownText() const { return awardCd_ ? awardCd_->getString() : std::string(); }
std::string ladderMainScreen::strongText(int index) const { return mainTextAt(strong_, index); }
std::string ladderMainScreen::readyText() const {
  auto* b = readyButton();
  return b ? b->getTitleText() : std::string();
}
bool ladderMainScreen::readyMarkShown() const {
  auto* mark = panel_ ? panel_->seekByNameAs<ui::Widget>("ready_press") : nullptr;
  return mark && mark->isVisible();
}

void ladderMainScreen::toast(const std::string& text) { showToast(text, uiC_.lock().get(), kToastSecs); }

void ladderMainScreen::playSound(const char* file) {
  if (Audio) Audio->playSound(file, this);
}

}  // namespace orv::app
