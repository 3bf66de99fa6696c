/*
 * Shows the outcome of a finished battle on top of the battle screen: rewards after a win, advice
 * after a loss. onEnter collects the fight's heroes, parses the answer into VO_ and stores the
 * outcome as a closure in delayCall_. initWidget then hides the root and schedules the reveal,
 * which runs that closure, so the win or loss contents are built only after the pause. Both
 * branches play a title effect and bring in the buttons on a timer, and onNext posts the result
 * and closes the battle screen. The contents read battle_ and VO_, so these must be filled before
 * the reveal fires. registerSettlementScreens at the end hands this screen and its relatives to
 * the router.
 */
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"

#include "app/common/LangMarks.h"
#include "app/uitab/common/PlateWord.h"
#include "app/uitab/maincity/UIMainCityController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/BattleEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/FmtM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/battleSettlement/UIArenaSettlementController.h"
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"
#include "app/uitab/battleSettlement/pieces/SettleJumpList.h"
#include "app/uitab/battleSettlement/speIns/SpeInsInfo.h"
#include "app/uitab/battleSettlement/speIns/SpeInsSettlementData.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/recordPanel/mvSharePlanel.h"
#include "app/uitab/common/touchInfo/itemTInfo.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/dpsResult/UIDpsResultController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioAccess.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kChapterButtonW = 150, kChapterButtonH = 56;
constexpr float kChapterMargin = 24;
constexpr float kChapterGap = 14;
// Above the contents (4), the title (5), the buttons (10) and the double mark (11), so the tooltip
// covers them.
constexpr int kChapterTooltipZ = 100;
// Elite instances have ids above this.
constexpr int kChapterEliteFrom = 10000;

// Fills gaps so that a tile has something to draw: a level below 1 becomes 1, a colour of 0 or
// less becomes 10 and a star of 0 or less becomes 1. mcry marks a hero that is not the player's
// own.
SettleHero chapterHeroOf(const Hero& h, bool mcry) {
  const HeroData& d = h.getData();
  return SettleHero{h.getId(), std::max(1, d.lvl), d.color > 0 ? d.color : 10, d.star > 0 ? d.star : 1, mcry};
}

}  // namespace

UIChapterSettlementController::UIChapterSettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp)
    : data_(std::move(data)), lineUp_(std::move(lineUp)) {
  // Set as soon as the screen is constructed, before it is entered, and cleared in onExit.
  if (BattleM) BattleM->isFromSettlement = true;
}

UIChapterSettlementController::~UIChapterSettlementController() = default;

// Falls back to 1136 x 640 when there is no director, so the layout arithmetic still has a size to
// work with.
Size UIChapterSettlementController::screenSize() const {
  auto* d = Director::current();
  return d ? d->getVisibleSize() : Size{1136, 640};
}

// Runs fn as an action on the root node after the delay. The weak handle makes the callback do
// nothing once the screen is gone, and without a root fn is dropped and never runs.
void UIChapterSettlementController::later(double seconds, std::function<void(UIChapterSettlementController&)> fn) {
  auto* node = root();
  if (!node) return;
  std::weak_ptr<UIController> weak = weak_from_this();
  node->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([weak, fn = std::move(fn)] {
                                     if (auto self = weak.lock()) fn(static_cast<UIChapterSettlementController&>(*self));
                                   })));
}

// Prefers the id in the answer's InsIf block and falls back to the battle model's current
// instance, then to 0. The value is requested within 0..INT32_MAX, so the cast to int loses
// nothing.
int UIChapterSettlementController::insId() const {
  if (data_.is_object()) {
    if (auto it = data_.find("InsIf"); it != data_.end() && it->is_object()) {
      ServerFieldReader r("instance result");
      auto id = r.whole(*it, "ID", 0, INT32_MAX);
      r.logFaults();
      if (id.present()) return static_cast<int>(*id.value);
    }
  }
  return BattleM ? BattleM->BattleInsID.ID : 0;
}

// ---- the heroes of the fight ----

void UIChapterSettlementController::setBattle(const LineUp* lineUp) {
  // Rebuilds both containers from scratch: battle_ holds the heroes in display order and
  // battleById_ maps a hero id to its index there. A null line-up leaves both empty.
  battle_.clear();
  battleById_.clear();
  if (!lineUp) return;
  // Without a Player this is 0, and then only records with PlayerID 0 count as the player's own.
  const int64_t me = Player ? Player->getID() : 0;
  const bool climb = data_.is_object() && data_.value("settlementType", std::string()) == "climb";
  // Slots are numbered from 1 and walked from the last down, which sets the display order. If two
  // slots yield the same hero id, the higher slot is kept.
  for (int k = kLineUpSlots; k >= 1; --k) {
    const FmtSlot& slot = lineUp->slot(k);
    if (slot.empty()) continue;
    std::optional<SettleHero> found;
    // Leaves found empty when the hero model does not know the id, and the slot is then skipped
    // below.
    auto own = [&](int id) {
      if (const Hero* h = HeroM ? HeroM->getHeroById(id) : nullptr) found = chapterHeroOf(*h, false);
    };
    // A slot holds either a bare hero id, which is looked up among the player's own heroes, or a
    // record that also names the owner.
    if (auto bare = slot.bareId()) {
      own(*bare);
    } else if (const SlotRecord* r = slot.record()) {
      if (r->PlayerID == me || r->PlayerID == 0) {
        own(r->HeroID);
      } else {
        // A hero of another player is not in HeroM, so its data comes from a server block. A climb
        // fight with the mcry flag at 1 takes the climb model's block; otherwise the union model
        // is asked by owner and hero id.
        const nlohmann::json* block = nullptr;
        if (climb && ClimbTowerM && ClimbTowerM->getMcryFlag() == 1) block = ClimbTowerM->getMcryIfHeroInfo();
        else if (UnionM) block = UnionM->getOneMcryMoreInfo(r->PlayerID, r->HeroID);
        if (block) {
          // The true flag keeps this hero out of the experience step in showSuccessList.
          if (auto hero = Hero::create(*block, HeroOptions{true, false})) found = chapterHeroOf(*hero, true);
        }
      }
    }
    if (!found || battleById_.count(found->id)) continue;
    // The size is read before the push, so it is the index the hero is about to get: the third
    // hero is stored under 2.
    battleById_[found->id] = battle_.size();
    battle_.push_back(*found);
  }
}

// ---- the statistics and the replay ----

void UIChapterSettlementController::setDpsData(SettleDps record) {
  // dpsType_ tells openDps which store to read: 1 for this single record, 2 for the list, 0 for
  // none. The setter called last decides.
  dpsType_ = 1;
  dpsData_ = std::move(record);
}

void UIChapterSettlementController::setMoreDpsData(std::vector<SettleDps> records) {
  dpsType_ = 2;
  moreDpsData_ = std::move(records);
}

void UIChapterSettlementController::setReplayInfo(int64_t BLIdx, int pvpType, const std::string& opponentName,
                                                  const nlohmann::json& extra) {
  replayInfo_.CNickname = Player ? Player->getNickname() : std::string();
  replayInfo_.BNickname = opponentName;
  replayInfo_.ChalID = Player ? Player->getID() : 0;
  replayInfo_.PvpType = pvpType;
  replayInfo_.BLIdx = BLIdx;
  // Cleared first, so a second call without extra data does not keep the fields of the earlier
  // one.
  replayInfo_.extra.reset();
  if (extra.is_object()) {
    ReplayExtra e;
    e.type = extra.value("type", std::string());
    // Only integer values are copied into fields; a text entry such as type is passed over here,
    // having been read separately above.
    for (const auto& [key, value] : extra.items())
      if (value.is_number_integer()) e.fields[key] = value.get<int64_t>();
    replayInfo_.extra = std::move(e);
  }
}

// ---- entry ----

std::unique_ptr<BonusVO> UIChapterSettlementController::makeVO() const { return std::make_unique<BattleSettleVO>(); }

void UIChapterSettlementController::onEnter() {
  // The heroes and VO_ must be ready before initWidget schedules the reveal, because the closure
  // chosen below builds its contents from them.
  setBattle(lineUp_.get());
  startMusicDip();
  VO_ = makeVO();
  VO_->init(data_);
  if (VO_->pass) {
    int stars = 0;
    if (data_.is_object()) {
      if (auto it = data_.find("PassLvlIf"); it != data_.end() && it->is_array() && !it->empty()) {
        ServerFieldReader r("instance result");
        // Stars come from the first PassLvlIf entry, requested within 0..3. A win without that
        // list or without a score plays with 0 stars.
        stars = static_cast<int>(r.whole((*it)[0], "Score", 0, 3).valueOr(0));
        r.logFaults();
      }
    }
    // Stored, not run: the reveal in initWidget calls it while holding a locked pointer to the
    // screen, which keeps the captured this valid.
    delayCall_ = [this, stars] { successFunc(stars); };
  } else {
    // A missing BRet counts as 0, which failureFunc shows as a plain defeat and not as a timeout.
    const int64_t result = VO_->BRet.value_or(0);
    delayCall_ = [this, result] { failureFunc(result); };
  }
  initWidget();
  checkShowSpeInsInfo();
}

void UIChapterSettlementController::onExit() {
  if (BattleM) BattleM->isFromSettlement = false;
}

void UIChapterSettlementController::startMusicDip() {
  // Splits the way from the current volume to the floor into 24 equal steps. If the volume were
  // 0.8 and the floor 0.2, each step would be 0.6 / 24 = 0.025. A volume already at or below the
  // dip level gives a step of 0 and stays where it is.
  const double v = std::max(0.0, audioEngine().getMusicVolume());
  // A quieter setting than the dip's is kept as it is.
  musicFloor_ = std::min(v, kMusicDipVolume);
  musicValue_ = v;
  musicStep_ = (v - musicFloor_) / 24.0;
  musicTicks_ = 0;
}

void UIChapterSettlementController::onUpdate(double) {
  // Takes one step per update whatever the elapsed time, so the length of the fade follows the
  // frame rate. Nothing happens until startMusicDip has set musicValue_.
  if (!musicValue_ || musicTicks_ >= kMusicDipTicks) return;
  ++musicTicks_;
  // The value is written before it is lowered, so the first update writes the starting volume and
  // the floor is first written after 24 steps, on update 25 if the tick limit allows it.
  if (Audio) Audio->setMusicVolume(*musicValue_);
  musicValue_ = std::max(musicFloor_, *musicValue_ - musicStep_);
}

void UIChapterSettlementController::playSound(const std::string& key) {
  // Recorded even when there is no Audio, so sounds_ lists what was asked for and not what was
  // heard.
  sounds_.push_back(key);
  if (Audio) Audio->playSound(std::string(kSoundDir) + key + ".mp3", uiC(), false);
}

// ---- buttons and reveal ----

void UIChapterSettlementController::initWidget() {
  auto* node = root();
  if (!node) return;
  const Size s = screenSize();
  // The root stays hidden until the reveal, while the widgets below are already built under it.
  node->setVisible(false);
  if (auto uiC = uiCPtr(); uiC && uiC->getLayer()) {
    std::weak_ptr<UIController> weak = weak_from_this();
    uiC->getLayer()->runAction(
        Sequence::create(DelayTime::create(kRevealSeconds), CallFunc::create([weak] {
                           auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock());
                           // The wait runs on the battle layer, so this screen may be gone or
                           // already left when it ends; then nothing is shown and no effect
                           // starts.
                           if (!self || !self->root() || self->left_) return;
                           self->root()->setVisible(true);
                           self->revealed_ = true;
                           if (self->delayCall_) self->delayCall_();
                           // Jumps to the floor at the reveal, wherever the stepwise fade has got
                           // to.
                           if (Audio) Audio->setMusicVolume(self->musicFloor_);
                         })));
  }

  NineEnabledButton::Events dpsEvents;
  std::weak_ptr<UIController> weak = weak_from_this();
  dpsEvents.ended = [weak](ui::Widget&, ui::TouchEventType) {
    if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->openDps();
  };
  dpsBtn_ = NineEnabledButton::create(plainButtonSkin(kChapterButtonW, kChapterButtonH), dpsEvents);
  dpsBtn_->setOutlineTitle({getLangTxt("DPS统计"), 22.0f, std::nullopt, std::nullopt});
  dpsBtn_->setPosition(s.width - kChapterMargin - kChapterButtonW / 2, s.height - kChapterMargin - kChapterButtonH / 2);
  // Stays hidden until showOthers, so the button does not appear before the result contents.
  dpsBtn_->setVisible(false);
  dpsBtn_->setName("dpsBtn");
  node->addChild(dpsBtn_, 10);
  buildNextButton();
}

void UIChapterSettlementController::buildNextButton() {
  // Needs a root node: initWidget has checked it before calling, and it is not checked again here.
  auto* node = root();
  const Size s = screenSize();
  nextPlate_ = ui::ImageView::create(kNextPlate);
  nextPlate_->setMissingSkin(SkinKind::Button);
  nextPlate_->setName("nextBtn");
  // An image that reports no width gets 96 x 96, since the position, the arrow and the tap area
  // all depend on this size.
  if (nextPlate_->getContentSize().width < 1) nextPlate_->setContentSize({96, 96});
  const Size ps = nextPlate_->getContentSize();
  auto arrow = ui::ImageView::create(kNextImage);
  arrow->setAnchorPoint({0.5f, 0.5f});
  arrow->setPosition(ps.width / 2, ps.height / 2);
  nextPlate_->addChild(arrow);
  nextPlate_->setAnchorPoint({0.5f, 0.5f});
  nextPlate_->setPosition(s.width - kChapterMargin - ps.width / 2, kChapterMargin + ps.height / 2);
  nextPlate_->setTouchEnabled(true);
  nextPlate_->setVisible(false);
  std::weak_ptr<UIController> weak = weak_from_this();
  // One handler serves both the normal touch listener and the guide's click event, so a guided tap
  // behaves like a free one.
  auto handle = [weak](ui::TouchEventType phase) {
    auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock());
    if (!self || !self->nextPlate_) return;
    if (phase == ui::TouchEventType::Began) {
      self->playSound("panel_2_close");
      self->nextPlate_->setScale(0.9f);
      return;
    }
    // Reached by every phase other than the press, so a move or a cancel also restores the size;
    // only the release goes on to onNext.
    self->nextPlate_->setScale(1.0f);
    if (phase == ui::TouchEventType::Ended) self->onNext();
  };
  nextPlate_->addTouchEventListener([handle](ui::Widget&, ui::TouchEventType phase) { handle(phase); });
  node->addChild(nextPlate_, 10);
  if (BattleM && BattleM->BattleGuide_HaveGuide && GuideM)
    GuideM->regGuidNodeClickEvent(nextPlate_, kGuideName, [handle](Node&, ui::TouchEventType phase, int) {
      handle(phase);
      return phase == ui::TouchEventType::Ended;  // the release leaves the screen; the press only shrinks it
    });
}

void UIChapterSettlementController::showOthers() {
  if (dpsBtn_) dpsBtn_->setVisible(true);
  if (nextPlate_) nextPlate_->setVisible(true);
}

void UIChapterSettlementController::onNext() {
  // A second tap or a guided click after the first must not post the result or close the screen
  // twice.
  if (left_) return;
  left_ = true;
  // The message board sends its request before the screen that owns it is torn down.
  if (board_) board_->doReqServer();
  // Posted before the battle screen is destroyed. A missing VO_ counts as a failure.
  if (ObjNotificationM) ObjNotificationM->postEvent(VO_ && VO_->pass ? BATTLE_SUCCESS : BATTLE_FAILURE);
  // This destroys the battle screen that hosts the result, not just the result; the local pointer
  // holds its controller during the call.
  if (auto uiC = uiCPtr(); uiC && ScenesM) ScenesM->destroyCCSUI(uiC->getRealName());
  if (GuideM && GuideM->BattleGuide_ToCity == 1 && ScenesM) {
    ScenesM->back2MainCity();
    // The city had its first update before the guided battle: the guides
    // that battle opened are looked for once this tap is through.
    GuideM->ckGuideNextFrame(GuideScreen{UIMainCityController::kClassName, true, false});
  }
}

void UIChapterSettlementController::openDps() {
  auto uiC = uiCPtr();
  // With dpsType_ at 0 no statistics were handed over and the tap does nothing.
  if (!uiC || !ScenesM || dpsType_ == 0) return;
  if (dpsType_ == 1 && dpsData_) {
    // The result view takes a list, so the single record is wrapped as a list of one.
    UIDpsResultController::open(uiC->getLayer(), {*dpsData_});
  } else if (dpsType_ == 2 && !moreDpsData_.empty()) {
    UIDpsResultController::open(uiC->getLayer(), moreDpsData_);
  }
}

// ---- what the contents show ----

SettlePlayerRecord UIChapterSettlementController::successRecord() const {
  // Level, experience and gold come from the first session only. Without a session the record
  // keeps its defaults.
  SettlePlayerRecord rec;
  if (!VO_ || VO_->getData().empty()) return rec;
  const BonusSession& first = VO_->getData().front();
  rec.lvl = first.curLvl;
  rec.exp = first.exp;
  rec.hgold = first.hgold;
  return rec;
}

// Unlike successRecord, this does not stop at the first session but takes VO_'s total.
std::vector<BonusItem> UIChapterSettlementController::successItems() const {
  return VO_ ? VO_->getTotalData() : std::vector<BonusItem>{};
}

// The level is the player's current one, or 1 without a Player, while experience and gold come
// from the parsed answer.
SettlePlayerRecord UIChapterSettlementController::failureRecord() const {
  SettlePlayerRecord rec;
  rec.lvl = Player ? Player->getLvl() : 1;
  if (VO_) {
    rec.exp = VO_->getPlayerData().exp;
    rec.hgold = VO_->getPlayerData().hgold;
  }
  return rec;
}

std::string UIChapterSettlementController::failureInfo() const {
  return getLangTxt("本次挑战所获得的金币和装备道具，都被对方抢回去了") + langMarks("！\n") +
         getLangTxt("失败不消耗体力，英雄可提升战力，调整战略后重新来过") + langMarks("！");
}

// ---- victory ----

void UIChapterSettlementController::successFunc(int stars) {
  // Starts only the title effect. The reward list is built by the callback given to it, so the
  // contents wait for the title.
  auto* node = root();
  if (!node) return;
  const Size s = screenSize();
  std::weak_ptr<UIController> weak = weak_from_this();
  auto effect = SuccessEffectUI::create([weak] {
    if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->showSuccessList();
  });
  effect->setStarCallBack([weak] {
    if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock()))
      self->playSound("attr_gem_inlay");
  });
  effect->setPosition(s.width / 2, s.height / 2);
  node->addChild(effect, 5);
  title_ = effect;
  // Started once the callbacks, the position and the parent are in place, as the effect relies on
  // them while it plays.
  effect->play(stars);
  playSound("war_win");
}

// Lines hang on the root and are also kept in dividers_, so that a caller can add them hidden and
// failureFunc's title callback can show them later.
void UIChapterSettlementController::addDivider(float x, float y, bool visible) {
  auto* node = root();
  if (!node) return;
  auto line = ui::ImageView::create(kDivider);
  line->setMissingSkin(SkinKind::Divider);
  line->setScale9Enabled(true);
  line->setContentSize({560, 4});
  line->setAnchorPoint({0.5f, 0.5f});
  line->setPosition(x, y);
  line->setVisible(visible);
  node->addChild(line, 4);
  dividers_.push_back(line);
}

void UIChapterSettlementController::showSuccessList() {
  auto* node = root();
  if (!node || !VO_) return;
  const Size s = screenSize();
  const auto& sessions = VO_->getData();
  // An empty session stands in when the answer has none, so the experience loop below simply has
  // nothing to do.
  const BonusSession first = sessions.empty() ? BonusSession{} : sessions.front();

  playerRow_ = SettlePlayerInfo::create(successRecord());

  teamList_ = TeamList::create(battle_, Player ? Player->getLvl() : 1);
  std::weak_ptr<UIController> weak = weak_from_this();
  teamList_->setUpgradeCallBack([weak] {
    if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->playSound("hero_lv_up");
  });
  for (const BonusHeroExp& e : first.heroExp) {
    auto it = battleById_.find(e.heroID);
    // Heroes that did not fight have no tile, and borrowed ones gain nothing for this player, so
    // both are passed over.
    if (it == battleById_.end() || battle_[it->second].mcry) continue;
    if (HeroUI* tile = teamList_->getItemByID(e.heroID)) tile->setExpVisible(e.oldLvl, e.oldExp, e.exp, 0, 1);
  }
  // Must come after the experience changes to the tiles and before getHeight() is read for the
  // layout.
  teamList_->relayout();

  propList_ = SettlePropList::create(successItems());
  propList_->setController([weak](const std::optional<SettlePropTouch>& info, bool show) {
    if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->propInfoShow(info, show);
  });

  // Bottom to top: items, a line, heroes, a line beside the player row;
  // centred vertically right of the title's resting place.
  const float total = propList_->getHeight() + kChapterGap + teamList_->getHeight() + kChapterGap +
                      playerRow_->getHeight();
  const float cx = s.width * 0.6f;
  // y is the lower edge of the stack and climbs as pieces are placed. With a screen 640 high and a
  // total of 400 it starts at 120.
  float y = (s.height - total) / 2;
  // The three pieces are placed by different points: the item list by its top edge, the hero list
  // by its bottom edge and the player row by its vertical middle.
  propList_->setPosition(cx - propList_->getWidth() / 2, y + propList_->getHeight());
  node->addChild(propList_, 4);
  // The gap of 14 is split into 7 below the line and 7 above it, so the pieces still add up to
  // total.
  y += propList_->getHeight() + kChapterGap / 2;
  addDivider(cx, y, true);
  y += kChapterGap / 2;
  teamList_->setPosition(cx - teamList_->getWidth() / 2, y);
  node->addChild(teamList_, 4);
  y += teamList_->getHeight() + kChapterGap / 2;
  addDivider(cx, y, true);
  y += kChapterGap / 2;
  playerRow_->setPosition(cx - playerRow_->getContentSize().width / 2, y + playerRow_->getHeight() / 2);
  node->addChild(playerRow_, 4);

  // The first number of each row is the sum of the two before it (0 + 0.1 = 0.1, then 0.1 + 0.5 =
  // 0.6), so the rows follow one another without overlapping.
  playerRow_->appear(0, 0.1);
  teamList_->appear(0.1, 0.5);
  propList_->appear(0.6, 0.5);
  // The double mark stands on the next button and also looks at speInsInfo_, which
  // checkShowSpeInsInfo has created during onEnter if the fight calls for it.
  later(kContentSeconds, [](UIChapterSettlementController& self) {
    self.showOthers();
    self.checkInsGoodsHasDouble();
    if (self.speInsInfo_) self.speInsInfo_->setVisible(true);
  });

  propInfo_ = itemTInfo::create();
  propInfo_->setPosition(s.width / 2, s.height / 2);
  propInfo_->setVisible(false);
  node->addChild(propInfo_, kChapterTooltipZ);
}

// Does nothing when a tooltip exists, so repeated calls keep the first one and its state.
void UIChapterSettlementController::makePropInfo() {
  auto* node = root();
  if (!node || propInfo_) return;
  const Size s = screenSize();
  propInfo_ = itemTInfo::create();
  propInfo_->setPosition(s.width / 2, s.height / 2);
  propInfo_->setVisible(false);
  node->addChild(propInfo_, kChapterTooltipZ);
}

void UIChapterSettlementController::propInfoShow(const std::optional<SettlePropTouch>& info, bool show) {
  if (!propInfo_) return;
  ItemTouchData d;
  d.isShow = show;
  if (info) {
    d.id = info->id;
    Vec2 at = info->point;
    // The touched item's own origin takes precedence over the touch point. Either is a world
    // position and is turned into the root's space, where the tooltip lives.
    if (info->item) at = info->item->convertToWorldSpace({0, 0});
    if (auto* node = root()) at = node->convertToNodeSpace(at);
    d.x = at.x;
    d.y = at.y;
  } else {
    // A call without item info, as on hiding, keeps the id last shown, so the tooltip's contents
    // do not change as it goes away.
    d.id = propInfo_->shownId();
  }
  propInfo_->setData(d);
  propInfo_->setVisible(show);
}

// ---- defeat ----

void UIChapterSettlementController::failureFunc(int64_t result) {
  auto* node = root();
  if (!node || !VO_) return;
  const Size s = screenSize();
  const std::string info = failureInfo();

  // Holds the advice, the explanation and the player row, so that one switch shows them together
  // after kDefeatStackSeconds.
  defeatStack_ = ui::Layout::create();
  defeatStack_->setVisible(false);
  node->addChild(defeatStack_, 4);
  auto jump = SettleJumpList::create(nullptr, screenRefOf(uiC()));
  auto plate = BaseInfoPanel::create(std::string(kExplainPlate));
  plate->setFontSize(static_cast<float>(config().FONT_SIZE_1));
  plate->setString(info);
  playerRow_ = SettlePlayerInfo::create(failureRecord());

  // Three pieces and two gaps; the second line, added further down, lies outside this height.
  const float total = jump->getHeight() + kChapterGap + plate->getHeight() + kChapterGap + playerRow_->getHeight();
  const float cx = s.width * 0.6f;
  float y = (s.height - total) / 2;
  jump->setAnchorPoint({0, 0});
  jump->setPosition(cx - SettleJumpList::kWidth / 2, y);
  defeatStack_->addChild(jump);
  y += jump->getHeight() + kChapterGap;
  plate->setPosition(cx - plate->getWidth() / 2, y);
  defeatStack_->addChild(plate);
  y += plate->getHeight() + kChapterGap / 2;
  const float lineY = y;
  y += kChapterGap / 2;
  playerRow_->setPosition(cx - playerRow_->getContentSize().width / 2, y + playerRow_->getHeight() / 2);
  defeatStack_->addChild(playerRow_);
  jumpList_ = jump;
  explain_ = plate;
  // Both lines are added hidden to the root, not to the stack, so they appear with the title
  // callback and not with the stack's timer. The second one lies 14 below the stack.
  addDivider(cx, lineY, false);
  addDivider(cx, (s.height - total) / 2 - kChapterGap, false);

  std::weak_ptr<UIController> weak = weak_from_this();
  auto onTitle = [weak] {
    auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock());
    if (!self) return;
    for (auto& line : self->dividers_) line->setVisible(true);
    if (self->speInsInfo_) self->speInsInfo_->setVisible(true);
  };
  // Only 0 is a plain defeat; any other result plays the timeout title, which takes the same
  // callback.
  std::shared_ptr<FailureEffectUI> effect =
      result == 0 ? FailureEffectUI::create(onTitle) : TimeoutEffectUI::create(onTitle);
  effect->setPosition(s.width / 2, s.height / 2);
  node->addChild(effect, 5);
  title_ = effect;
  effect->play();

  later(kDefeatStackSeconds, [](UIChapterSettlementController& self) {
    if (self.defeatStack_) self.defeatStack_->setVisible(true);
    self.showOthers();
  });
  // The next button stands above the ways to get stronger.
  if (nextPlate_) {
    // Puts the button's lower edge on the top of the advice list. With a height of 640, a total of
    // 400, a list of 200 and a 96 high button this is 120 + 200 + 48 = 368, well above the corner
    // position of 72, so it is lifted. It is never moved down, and showBattleMSGBoard reads
    // nextLifted_.
    const float above = (s.height - total) / 2 + jump->getHeight() + nextPlate_->getContentSize().height / 2;
    nextLifted_ = above > nextPlate_->getPosition().y;
    if (nextLifted_) nextPlate_->setPosition(nextPlate_->getPosition().x, above);
  }
  playSound("war_lose");
}

// ---- sharing, the board, the double mark and the host's word ----

void UIChapterSettlementController::createShareBtn(float x, float y) {
  auto* node = root();
  if (!node) return;
  NineEnabledButton::Events events;
  std::weak_ptr<UIController> weak = weak_from_this();
  events.ended = [weak](ui::Widget&, ui::TouchEventType) {
    auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock());
    if (!self || !self->root()) return;
    // The owner is whichever screen is on top at the moment of the tap, and replayInfo_ is read
    // then too, so setReplayInfo may come after this call.
    std::optional<ScreenRef> owner;
    if (ScenesM)
      if (auto top = ScenesM->getCurCCSUI()) owner = screenRefOf(top.get());
    self->root()->addChild(mvSharePlanel::create(owner, self->replayInfo_), MAXPRIORITY + 2);
  };
  shareBtn_ = NineEnabledButton::create(plainButtonSkin(kChapterButtonW, kChapterButtonH), events);
  shareBtn_->setOutlineTitle({getLangTxt("视频分享"), 22.0f, std::nullopt, std::nullopt});
  shareBtn_->setPosition(x, y);
  // Hidden until showBattleMSGBoard puts it beside the board button, which replaces the position
  // given here.
  shareBtn_->setVisible(false);
  node->addChild(shareBtn_, 10);
  isShowShare_ = true;
}

void UIChapterSettlementController::showBattleMSGBoard(const BattleMSGBoardOptions& options) {
  auto* node = root();
  // Needs the next button from initWidget. Call it after createShareBtn if the share button is to
  // appear, and after failureFunc has settled where the next button stands.
  if (!node || !nextPlate_) return;
  board_ = BattleMSGBoard::create(options);
  NineEnabledButton::Events events;
  // The button's handler holds the board weakly, so it does not keep the board alive by itself.
  std::weak_ptr<BattleMSGBoard> weakBoard = board_;
  events.ended = [weakBoard](ui::Widget&, ui::TouchEventType) {
    if (auto b = weakBoard.lock()) b->showPanel();
  };
  boardBtn_ = NineEnabledButton::create(plainButtonSkin(kChapterButtonW, kChapterButtonH), events);
  boardBtn_->setOutlineTitle({getLangTxt("战后留言"), 22.0f, std::nullopt, std::nullopt});
  // Beside the next button; where that stands lifted above the ways to get
  // stronger, beside it the row would stand on the message, so the row takes
  // the bottom corner the next button left.
  const Vec2 next = nextPlate_->getPosition();
  // With a width of 1136 the lifted case gives 1136 - 24 - 75 = 1037. Otherwise a 96 wide next
  // button has its middle at 1064 and the board button lands at 1064 - 48 - 14 - 75 = 927.
  const float x = nextLifted_ ? screenSize().width - kChapterMargin - kChapterButtonW / 2
                              : next.x - nextPlate_->getContentSize().width / 2 - kChapterGap - kChapterButtonW / 2;
  const float y = nextLifted_ ? kChapterMargin + kChapterButtonH / 2 : next.y;
  boardBtn_->setPosition(x, y);
  node->addChild(boardBtn_, 10);
  if (shareBtn_) {
    // One button and one gap further left: from 927 this is 927 - 150 - 14 = 763.
    shareBtn_->setPosition(x - kChapterButtonW - kChapterGap, y);
    shareBtn_->setVisible(true);
  }
}

void UIChapterSettlementController::checkInsGoodsHasDouble() {
  auto* node = root();
  if (!node || !nextPlate_) return;
  bool show = false;
  ServerFieldReader r("instance result");
  // An absent type becomes -1, which lies outside the range read here.
  const int64_t insType = data_.is_object() ? r.whole(data_, "InsType", 0, INT32_MAX).valueOr(-1) : -1;
  r.logFaults();
  if (insType == INS_TYPE_NOR && ActivityM) {
    // The elite and the normal bonus are separate activities. The comparison is strict, so id
    // 10000 itself still counts as normal.
    show = insId() > kChapterEliteFrom ? ActivityM->checkHeroInsDoubleIsActive()
                                    : ActivityM->checkNormalInsDoubleIsActive();
  }
  // A perfect special-instance result shows the mark whatever the activities say.
  if (speInsInfo_ && speInsInfo_->getResultType() == std::optional<std::string>("msg_win_perfect")) show = true;
  // double_ doubles as the guard against adding a second mark when this is called again.
  if (!show || double_) return;
  double_ = ui::ImageView::create(kDoubleMark);
  double_->setAnchorPoint({0.5f, 0});
  const Vec2 next = nextPlate_->getPosition();
  // The mark's lower edge sits 4 above the button: a 96 high button centred at 72 gives 72 + 48 +
  // 4 = 124.
  double_->setPosition(next.x, next.y + nextPlate_->getContentSize().height / 2 + 4);
  writePlateWord(*double_, kDoubleMark);
  // The mark reads like a button: a tap on it says what it means.
  double_->setTouchEnabled(true);
  std::weak_ptr<UIController> self = weak_from_this();
  double_->addClickEventListener([self](ui::Widget&) {
    auto me = self.lock();
    if (auto ui = me ? me->uiCPtr() : nullptr) showToast(getLangTxt(kDoubleTip), ui.get());
  });
  node->addChild(double_, 11);
}

void UIChapterSettlementController::checkShowSpeInsInfo() {
  const auto& record = currentSpeInsSettlement();
  // The record is shared state outside this screen, so its type is checked before the panel is
  // built.
  if (!record || record->getInsType() != INS_TYPE_SPE) return;
  auto uiC = uiCPtr();
  if (!uiC || !uiC->getLayer()) return;
  speInsInfo_ = SpeInsInfo::create();
  // The panel hangs on the battle layer and not on the root, so hiding the root does not hide it.
  // It is hidden here and shown later by the win or loss branch.
  speInsInfo_->setVisible(false);
  uiC->getLayer()->addChild(speInsInfo_, MAXPRIORITY);
}

// ---- registration ----

void registerSettlementScreens() {
  // Must run before the router opens a result, as the router looks its makers up by class name.
  // Statistics are passed on only when the request carries them.
  UIBattleSettleController::registerResultScreen(
      UIChapterSettlementController::kName, [](const SettleScreenRequest& req) -> std::shared_ptr<UIController> {
        auto screen = std::make_shared<UIChapterSettlementController>(req.data, req.lineUp);
        if (req.dps) screen->setDpsData(*req.dps);
        return screen;
      });
  UIBattleSettleController::registerResultScreen(
      UIArenaSettlementController::kName, [](const SettleScreenRequest& req) -> std::shared_ptr<UIController> {
        auto screen = std::make_shared<UIArenaSettlementController>(req.data, req.lineUp);
        if (req.dps) screen->setDpsData(*req.dps);
        // The arena screen also takes the replay's details, which its share panel needs.
        if (req.replay)
          screen->setReplayInfo(req.replay->BLIdx, req.replay->pvpType, req.replay->opponentName, req.replay->extra);
        return screen;
      });
  registerClimbFamilyScreens();
}

}  // namespace orv::app
