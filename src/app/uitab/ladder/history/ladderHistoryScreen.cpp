/*
 * Shows ladder scoreboards by season and level group in a fixed set of reused rows, next to a tab
 * with the player's own history and a third tab that only raises a toast. A choice in the season
 * list arrives as a bus event, goes through request() to the server and comes back to
 * onScoreboard, which fills the rows. The owner calls init once and sendMsg each time the screen
 * is chosen. count_, firstOpening_ and secondAwaited_ work together so that the first opening
 * neither repeats a request nor shows a list about to be replaced. Callbacks test alive_, since
 * the bus and the owner's widgets can outlive the screen.
 */
#include "app/uitab/ladder/history/ladderHistoryScreen.h"

#include <algorithm>
#include <climits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/LadderEvents.h"
#include "app/models/ladder/ladderPlayer.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "app/uitab/ladder/playerDetail.h"
#include "app/uitab/ladder/playerRank.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kHistoryWhere = "ladder scoreboard reply";
constexpr const char* kHistoryEventWhere = "ladder history event";
constexpr Color3B kHistoryYellow{255, 247, 2};
constexpr float kHistoryTabFont = 20;
// The rows are 700 wide; the scoreboard beside the season list shows them smaller.
constexpr float kHistoryRowScale = 0.85f;
// The scale a closing card shrinks to, equal to the one the hall creates it with.
constexpr float kHistoryCardShrink = 0.1f;
constexpr double kHistoryCardSecs = 0.2;
// In tab order: chooseTab handles the first two, showFriendsToast the third.
constexpr const char* kHistoryTabTexts[ladderHistoryScreen::kTabs] = {"历史榜单", "我的榜单", "好友榜单"};

// Accepts null, so callers need not check for a tab whose label was not made.
void historyPaint(ui::Text* t, Color3B c) {
  if (t) t->setTextColor({c.r, c.g, c.b, 255});
}

// Shown and active, or hidden and untouchable.
void historyActivate(ui::Widget* w, bool on) {
  if (!w) return;
  w->setEnabled(on);
  w->setVisible(on);
}

// Turns the bare pointer of a layout search into a shared one, so the widget stays valid while
// this screen holds it; null stays null.
template <class T>
std::shared_ptr<T> historyShared(T* w) {
  return w ? std::static_pointer_cast<T>(w->ptr()) : nullptr;
}

}  // namespace

ladderHistoryScreen::ladderHistoryScreen() = default;

ladderHistoryScreen::~ladderHistoryScreen() {
  // Repeated here for a screen destroyed without an exit call; after an earlier onExit it does
  // nothing.
  onExit();
  if (auto ui = uiC_.lock(); ui && NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_SCOREBOARD_ACK, ui.get());
  // Dropped first because it was initialised with this screen and must not outlast the parts
  // removed below.
  myHistory_.reset();
  // What it put into the owner's panel and layer goes with it.
  if (rankLayer_) rankLayer_->removeFromParent();
  if (listBtn_) listBtn_->removeFromParent();
  for (auto& row : playerInfo_) {
    if (!row) continue;
    // A row in the list is removed through the list by its index, which is looked up afresh each
    // time because every removal shifts the rows after it. A row outside the list is just
    // detached.
    if (auto idx = rankLv_ ? rankLv_->getIndex(row.get()) : std::nullopt) rankLv_->removeItem(*idx);
    else row->removeFromParent();
  }
}

void ladderHistoryScreen::init(PvpPanelOwner& owner) {
  if (owner_) {
    logError("ladderHistoryScreen: made once; init again is ignored");
    return;
  }
  owner_ = &owner;
  panel_ = owner.historyPanel();
  // Held weakly, as the hall owns the card.
  intro_ = owner.intro();
  uiC_ = owner.panelUiC();
  count_ = 1;
  // A copy taken at init: initListBtn and sendMsg read the season from it, not from later changes
  // in the model.
  if (ladderM) ladderIf_ = ladderM->getLadderIf();
  // Must precede initListBtn, which opens the current season's button; the resulting choice
  // arrives as a LADDER_HISTORY event and would be lost without the listener.
  resMsg();
  initCtrls();
  firstOpening_ = true;
  initListBtn();
}

void ladderHistoryScreen::resMsg() {
  if (auto ui = uiC_.lock(); ui && NetworkM)
    NetworkM->registerMsg(MsgID::msgid_P_SCOREBOARD_ACK,
                          guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onScoreboard(reply); }),
                          ui.get());
  if (!ObjNotificationM) return;
  // One history screen listens at a time: a listener left under the key is replaced.
  ObjNotificationM->removeEventListener(LADDER_HISTORY, ListenerKey(kHistoryKey));
  // True only if the bus accepted the listener, so onExit removes nothing that this screen did not
  // add.
  listening_ = ObjNotificationM
                   ->addEventListener(
                       LADDER_HISTORY,
                       [w = alive_.watch(), this](EventData* p) {
                         // A missing payload becomes a default one, since onHistoryEvent takes a
                         // reference and does its own checks.
                         if (!w.expired()) onHistoryEvent(p ? *p : EventData());
                       },
                       ListenerKey(kHistoryKey))
                   .has_value();
}

// May be called twice, by the hall's exit and then by the destructor; listening_ makes the second
// call do nothing.
void ladderHistoryScreen::onExit() {
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(LADDER_HISTORY, ListenerKey(kHistoryKey));
  listening_ = false;
}

void ladderHistoryScreen::initCtrls() {
  if (!panel_) {
    logError("ladderHistoryScreen: the owner offers no history panel; the screen stays empty");
    return;
  }
  LayoutParts parts(*panel_);
  rankPanel_ = historyShared(parts.find("rankPanel"));
  rankLv_ = historyShared(parts.find<ui::ListView>("rankLv"));
  seasonSlot_ = historyShared(parts.find("seasonPanel"));
  minePanel_ = historyShared(parts.find("minePanel"));
  mineLv_ = historyShared(parts.find<ui::ListView>("mineLv"));
  firLv_ = historyShared(parts.find("firLv"));
  for (int i = 1; i <= kTabs; ++i) {
    const std::string name = "listTab_" + std::to_string(i);
    auto* tab = parts.find(name);
    btn_[static_cast<size_t>(i - 1)] = historyShared(tab);
    // A missing tab leaves its slot null, and the code that uses the slots tests for it.
    if (!tab) continue;
    // Searched inside its own tab because each tab uses the same child name; a miss is passed on
    // with its path, such as listTab_2/listTabPress.
    press_[static_cast<size_t>(i - 1)] = historyShared(tab->seekByNameAs<ui::Widget>("listTabPress"));
    if (!press_[static_cast<size_t>(i - 1)]) parts.require(name + "/listTabPress");
  }
  parts.report("ladderHistoryScreen: the history layout");
}

void ladderHistoryScreen::initListBtn() {
  // 1-2: the current season from the own ladder record; the list holds the
  // newest seasons up to it.
  int64_t maxSID = ladderIf_.seasonID.value_or(0);
  if (maxSID < 1) {
    logInfo("listButton is error ,maxSID is nil !!");
    maxSID = 1;
  }
  listBtn_ = ladderHistory::listButton::create();
  // Without the season slot the list goes straight onto the panel.
  if (seasonSlot_) seasonSlot_->addChild(listBtn_);
  else if (panel_) panel_->addChild(listBtn_);
  listBtn_->init(maxSID);

  // 3: the touch catcher over the panels; it takes touches only while a card
  // is up, and then keeps them from the rows under it, so the tap that
  // closes the card opens no other.
  if (auto layer = owner_ ? owner_->panelLayer() : nullptr) {
    rankLayer_ = ui::Layout::create();
    rankLayer_->setAnchorPoint({0, 0});
    rankLayer_->setContentSize(screenSize());
    rankLayer_->setTouchEnabled(false);
    rankLayer_->setSwallowTouches(true);
    rankLayer_->addTouchEventListener([w = alive_.watch(), this](ui::Widget&, ui::TouchEventType type) {
      if (!w.expired() && type == ui::TouchEventType::Ended) closeIntro();
    });
    layer->addChild(rankLayer_, kCatcherZ);
  }

  // 4: the current season opens at group 6, which asks for its scoreboard.
  if (auto* current = listBtn_->topBtn(listBtn_->maxSID())) current->openBtn();

  // 5: the list tabs.
  for (int i = 1; i <= kTabs; ++i) {
    auto& tab = btn_[static_cast<size_t>(i - 1)];
    if (!tab) continue;
    auto lab = MyLabel::newOutline(getLangTxt(kHistoryTabTexts[i - 1]), kHistoryTabFont);
    lab->setAnchorPoint({0.5f, 0.5f});
    const Size s = tab->getContentSize();
    lab->setPosition({s.width / 2, s.height / 2});
    tab->addChild(lab, 5);
    lab_[static_cast<size_t>(i - 1)] = lab;
    tab->setTouchEnabled(true);
  }
  // Comes after the labels are made, because setting the tabs' look also paints them.
  btnEvent();
}

void ladderHistoryScreen::btnEvent() {
  for (int i = 1; i <= kTabs; ++i) {
    if (auto& tab = btn_[static_cast<size_t>(i - 1)])
      // The tabs belong to the owner's panel, which may outlive this screen.
      tab->addTouchEventListener([w = alive_.watch(), this, i](ui::Widget&, ui::TouchEventType type) {
        if (!w.expired()) tabTouched(i, type);
      });
  }
  // Puts the screen in its starting state directly, without chooseTab, so no request is sent.
  chosen_ = 1;
  setTabLook(1, true);
  setTabLook(2, false);
  setTabLook(3, false);
  historyActivate(rankPanel_.get(), true);
  historyActivate(minePanel_.get(), false);
  historyActivate(firLv_.get(), false);
}

void ladderHistoryScreen::setTabLook(int tab, bool chosen) {
  const auto i = static_cast<size_t>(tab - 1);
  // The chosen tab takes no touches, so it can't be tapped again.
  if (btn_[i]) btn_[i]->setTouchEnabled(!chosen);
  historyPaint(lab_[i].get(), chosen ? kHistoryYellow : Color3B::white());
  if (press_[i]) press_[i]->setVisible(chosen);
}

void ladderHistoryScreen::tabTouched(int tab, ui::TouchEventType type) {
  if (tab < 1 || tab > kTabs) return;
  ui::Text* lab = lab_[static_cast<size_t>(tab - 1)].get();
  switch (type) {
    case ui::TouchEventType::Began: historyPaint(lab, kHistoryYellow); break;
    case ui::TouchEventType::Canceled:
      if (tab != chosen_) historyPaint(lab, Color3B::white());
      break;
    case ui::TouchEventType::Ended:
      // A second guard beside the disabled button: a tap on the tab already open plays no sound
      // and asks nothing.
      if (tab == chosen_) return;
      playSound(kTabSound);
      // The third tab opens no panel and leaves chosen_ alone, so the tab open before it stays
      // open.
      if (tab == 3) showFriendsToast();
      else chooseTab(tab);
      break;
    default: break;
  }
}

void ladderHistoryScreen::chooseTab(int tab) {
  // Expects 1 or 2 only; tabTouched sends 3 elsewhere. For tab 2 the other is 1, so mine is shown
  // and the ranking hidden.
  const int other = tab == 1 ? 2 : 1;
  chosen_ = tab;
  setTabLook(tab, true);
  setTabLook(other, false);
  historyActivate(tab == 1 ? rankPanel_.get() : minePanel_.get(), true);
  historyActivate(tab == 1 ? minePanel_.get() : rankPanel_.get(), false);
  if (tab != 2) return;
  // Made on the first visit and kept, while the request below goes out on each visit.
  if (!myHistory_) {
    myHistory_ = std::make_unique<ladderHistory::myHistory>();
    myHistory_->init(*this);
  }
  myHistory_->sendMsg();
}

void ladderHistoryScreen::showFriendsToast() {
  auto toast = InfoPanel::create();
  toast->setText(getLangTxt(kFriendsToast));
  toast->fadeInOut(screenRefOf(uiC_.lock().get()));
  auto& tab = btn_[2];
  auto& press = press_[2];
  // The pressed look stays for kFriendsRestore after the tap, then the action below takes it back.
  if (press) press->setVisible(true);
  if (!tab) return;
  // The tab's own action: it ends with the tab.
  std::weak_ptr<ui::Text> lab = lab_[2];
  std::weak_ptr<ui::Widget> pressed = press;
  // A second tap within the wait drops the earlier restore and starts the wait anew; otherwise the
  // first one would end the pressed look early.
  tab->stopActionByTag(kFriendsActionTag);
  auto restore = Sequence::create(DelayTime::create(kFriendsRestore), CallFunc::create([lab, pressed] {
                                    historyPaint(lab.lock().get(), Color3B::white());
                                    if (auto p = pressed.lock()) p->setVisible(false);
                                  }));
  restore->setTag(kFriendsActionTag);
  tab->runAction(std::move(restore));
}

void ladderHistoryScreen::sendMsg() {
  // The standing's season; the current one when the standing names none.
  std::optional<int64_t> season = ladderM ? ladderM->getLadderRank().seasonID : std::nullopt;
  // With no usable season in the standing, the record's season is used, raised to at least 1: a
  // standing of 0 and a record of 7 give 7, and neither present gives 1.
  if (!season || *season < 1) season = std::max<int64_t>(ladderIf_.seasonID.value_or(1), 1);
  const bool first = firstOpening_;
  firstOpening_ = false;
  // On the first opening initListBtn may already have asked for this very season and group; its
  // reply will fill the rows, so nothing more is sent.
  if (first && lastRequest_ == std::make_pair(*season, kDefaultGroup)) return;
  // Example: init asked for season 7 but the standing names 6. Two replies are now due, so the
  // first only builds the rows and the second fills them. If init asked for nothing this stays
  // false and the only reply is shown.
  secondAwaited_ = first && lastRequest_.has_value();
  request(*season, kDefaultGroup);
}

void ladderHistoryScreen::onHistoryEvent(const nlohmann::json& payload) {
  const auto season = platform::readInt(payload, "ssID", 1, INT32_MAX, kHistoryEventWhere);
  const auto group = platform::readInt(payload, "secID", 1, ladderHistory::topButton::kGroups, kHistoryEventWhere);
  // No default is put in for a missing or unreadable part, so a bad event leaves the rows and
  // lastRequest_ as they were.
  if (!season.value || !group.value) {
    logError("ladderHistoryScreen: a history choice without its season or group; nothing is asked");
    return;
  }
  request(*season.value, static_cast<int>(*group.value));
}

void ladderHistoryScreen::request(int64_t season, int group) {
  // Remembered for sendMsg, which compares it with the request it is about to make.
  lastRequest_ = std::make_pair(season, group);
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_SCOREBOARD_REQ, MsgData{{"SeasonID", season}, {"LvlGroup", group}});
}

void ladderHistoryScreen::onScoreboard(const nlohmann::json& reply) {
  if (!reply.is_object()) {
    logError("ladderHistoryScreen: the scoreboard reply is no record; the rows stay as they are");
    return;
  }
  // Refused replies bring the error prompt before they come here; one that
  // still gets here changes nothing.
  if (platform::readInt(reply, "ErrCode", INT32_MIN, INT32_MAX, kHistoryWhere).valueOr(0) != 0) return;
  const auto lst = reply.find("TopLst");
  // A missing or null TopLst passes and is shown as an empty scoreboard; any other type that is no
  // list stops here.
  if (lst != reply.end() && !lst->is_null() && !lst->is_array()) {
    logError("ladderHistoryScreen: TopLst is no list; the rows stay as they are");
    return;
  }
  // count_ starts at 1 and grows only at the end, so a reply turned away above does not use up the
  // first turn.
  const bool first = count_ < 2;
  // Must run before setInfoData, which dereferences the rows without a test.
  if (first) initPlayer();
  // With a second request of the first opening on its way, the first reply only builds.
  if (!first || !secondAwaited_) {
    setInfoData(reply);
    if (rankLv_) rankLv_->jumpToTop();
  }
  if (first) secondAwaited_ = false;
  ++count_;
}

void ladderHistoryScreen::initPlayer() {
  // The rows are made together in one pass, so the first one stands for them all.
  if (playerInfo_[0]) return;
  const RankRowOwner rowOwner{rankLv_, rankLayer_};
  for (auto& row : playerInfo_) {
    row = playerRank::create();
    row->init();
    row->setScale(kHistoryRowScale);
    // Hidden until setInfoData has something to put in them.
    row->setVisible(false);
    row->setIntro(intro_.lock(), panel_, rowOwner);
    if (rankLv_) rankLv_->pushBackCustomItem(row);
  }
}

void ladderHistoryScreen::setInfoData(const nlohmann::json& reply) {
  // Static so that the reference below has an empty list that stays alive.
  static const nlohmann::json kNone = nlohmann::json::array();
  const auto it = reply.find("TopLst");
  const nlohmann::json& lst = it != reply.end() && it->is_array() ? *it : kNone;
  const auto held = static_cast<int64_t>(lst.size());
  // A count above the entries held means the entries.
  const int64_t num = std::min(platform::readInt(reply, "Num", 0, INT32_MAX, kHistoryWhere).valueOr(held), held);
  // The card may have come after the rows were made.
  if (owner_ && !intro_.lock()) intro_ = owner_->intro();
  const RankRowOwner rowOwner{rankLv_, rankLayer_};
  for (int i = 1; i <= kRows; ++i) {
    playerRank& row = *playerInfo_[static_cast<size_t>(i - 1)];
    row.setIntro(intro_.lock(), panel_, rowOwner);
    if (i <= num) {
      const nlohmann::json& entry = lst[static_cast<size_t>(i - 1)];
      // Only this row is skipped; the entries after it keep their own place numbers.
      if (!ladderPlayer::readable(entry)) {
        logError("ladderHistoryScreen: scoreboard entry %d does not read; its row stays hidden", i);
        row.setVisible(false);
        continue;
      }
      row.setData(entry, i);
      row.setVisible(true);
    } else if (num == 0 && i == 2) {
      row.setNoPlayer();
      row.setVisible(true);
    } else {
      // Rows are reused between replies, so those past the count must be hidden or they would keep
      // showing the previous list.
      row.setVisible(false);
    }
  }
  if (rankLv_) rankLv_->refreshView();
}

void ladderHistoryScreen::closeIntro() {
  auto card = intro_.lock();
  if (!card || !card->isVisible()) return;
  // Touches go back to the list before the card has finished shrinking, and further taps no longer
  // reach the catcher, so they don't restart the animation.
  if (rankLayer_) rankLayer_->setTouchEnabled(false);
  if (rankLv_) rankLv_->setTouchEnabled(true);
  // Ends a card animation still running, which would otherwise change the scale at the same time
  // as the shrink.
  card->stopAllActions();
  // Hiding comes second in the sequence, so the card stays visible for the 0.2 s of the shrink.
  card->runAction(Sequence::create(ScaleTo::create(kHistoryCardSecs, kHistoryCardShrink), Hide::create()));
}

void ladderHistoryScreen::playSound(const char* file) {
  if (Audio) Audio->playSound(file, this);
}

// Counts from 1; gives null outside the range and also before the first accepted reply has built
// the rows.
playerRank* ladderHistoryScreen::row(int i) const {
  return i >= 1 && i <= kRows ? playerInfo_[static_cast<size_t>(i - 1)].get() : nullptr;
}

}  // namespace orv::app
