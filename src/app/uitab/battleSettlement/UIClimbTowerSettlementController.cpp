/*
 * Decides between a win, a loss and a missing battle record, plays the matching title effect, and
 * lets the end of that effect build the content. The content is one block whose rows hang off two
 * dividers, line1_ and line2_, so the dividers have to exist before anything measured from them.
 * The hero row comes from a list filled at construction, and the gold row from whatever setGetGold
 * stored before the block is built. Notes of either kind, plates or message lines, collect in
 * notes_, which noteTexts reads back.
 */
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"

#include <algorithm>

#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/uitab/battleSettlement/pieces/SettleJumpList.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/battleSettlement/pieces/SettleLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// 2^53, or 9007199254740992: up to this size a double holds every whole number exactly. It bounds
// the fields read from the answer in both directions.
constexpr int64_t kClimbMaxWhole = int64_t{1} << 53;

// The family parses no rewards: its record only says the battle passed.
class ClimbFamilyPassVO : public BonusVO {
 public:
  // pass is set before the answer is looked at, so it stays true even for a lost battle or an
  // answer that is no object. The screen's own verdict comes from countsAsWin, not from here.
  void init(const nlohmann::json& answer) override {
    pass = true;
    if (!answer.is_object()) return;
    ServerFieldReader r("battle result");
    if (auto ret = r.whole(answer, "BRet", -kClimbMaxWhole, kClimbMaxWhole); ret.present()) BRet = *ret.value;
    r.logFaults();
  }
};

}  // namespace

// ---- the message line ----

SettleMsgLine::SettleMsgLine(const std::vector<SettleMsgSegment>& segments, float labelSize, bool plateShown) {
  // The plate is created and sized even when hidden, so the line measures the same with or without
  // it.
  plate_ = ui::ImageView::create(kPlate);
  plate_->setMissingSkin(SkinKind::Panel);
  plate_->setScale9Enabled(true);
  plate_->setAnchorPoint({0, 0});
  plate_->setVisible(plateShown);
  addChild(plate_);
  // First pass: adds up the widths and finds the tallest label. No label can be placed yet,
  // because the shared middle line depends on that height. With no segments the line still gets
  // labelSize + kPad of height and two pads of width.
  float x = kPad, h = labelSize;
  for (const SettleMsgSegment& s : segments) {
    auto label = MyLabel::create(settleLabelParams(s.str, labelSize, s.color));
    label->setAnchorPoint({0, 0.5f});
    addChild(label, 1);
    x += label->getContentSize().width;
    h = std::max(h, label->getContentSize().height);
    labels_.push_back(label);
  }
  const float height = h + kPad;
  float at = kPad;
  for (auto& label : labels_) {
    label->setPosition(at, height / 2);
    at += label->getContentSize().width;
  }
  // x already holds the left pad and all the widths, so one more pad closes the right side: labels
  // 100 and 60 wide give 160 + 2 * kPad.
  const Size size{x + kPad, height};
  plate_->setContentSize(size);
  setContentSize(size);
}

std::shared_ptr<SettleMsgLine> SettleMsgLine::create(const std::vector<SettleMsgSegment>& segments, float labelSize,
                                                     bool plateShown) {
  return make<SettleMsgLine>(segments, labelSize, plateShown);
}

// Joins the segments with nothing between them; any spacing must be in the segments themselves.
std::string SettleMsgLine::text() const {
  std::string out;
  for (const auto& l : labels_) out += l->getString();
  return out;
}

// ---- construction ----

UIClimbTowerSettlementController::UIClimbTowerSettlementController(nlohmann::json data,
                                                                   std::shared_ptr<const LineUp> lineUp,
                                                                   std::vector<int> heroIds)
    : UIChapterSettlementController(std::move(data), std::move(lineUp)), heroIds_(std::move(heroIds)) {
  // Reads the member, since the lineUp parameter has been moved from by now. heroIds_ is set by
  // then too, as the fallback needs it.
  buildHeroList(lineUp_.get());
}

// Slots are walked from the last to the first, and the fallback ids are reversed likewise. The ids
// are used only when there is no line-up at all; a line-up with empty slots gives an empty list.
// Ids of zero or less are dropped.
void UIClimbTowerSettlementController::buildHeroList(const LineUp* lineUp) {
  heroList_.clear();
  const bool climb = data_.is_object() && data_.value("settlementType", std::string()) == "climb";
  const int64_t me = Player ? Player->getID() : 0;
  auto add = [&](int heroId, int64_t owner) {
    if (heroId <= 0) return;
    // The owner is kept only for the "climb" settlement type; for the others it is 0.
    heroList_.push_back(SettleFmtValue{climb ? owner : 0, heroId});
  };
  if (lineUp) {
    for (int k = kLineUpSlots; k >= 1; --k) {
      const FmtSlot& slot = lineUp->slot(k);
      if (slot.empty()) continue;
      // A bare id carries no owner and counts as this player's hero, while a record brings its own
      // PlayerID.
      if (auto bare = slot.bareId()) add(*bare, me);
      else if (const SlotRecord* r = slot.record()) add(r->HeroID, r->PlayerID);
    }
    return;
  }
  for (auto it = heroIds_.rbegin(); it != heroIds_.rend(); ++it) add(*it, me);
}

std::unique_ptr<BonusVO> UIClimbTowerSettlementController::makeVO() const {
  return std::make_unique<ClimbFamilyPassVO>();
}

// Gives the fallback when the answer is no object or the field yields no value; faults the reader
// noted are logged either way.
int64_t UIClimbTowerSettlementController::whole(std::string_view key, int64_t fallback) const {
  if (!data_.is_object()) return fallback;
  ServerFieldReader r("battle result");
  auto f = r.whole(data_, key, -kClimbMaxWhole, kClimbMaxWhole);
  r.logFaults();
  return f.valueOr(fallback);
}

// Keeps "no result" apart from a result of 0. Comparing the empty value with a battle code is
// false, so an answer without BRet is neither a win nor a time-out.
std::optional<int64_t> UIClimbTowerSettlementController::bRet() const {
  if (!data_.is_object() || !data_.contains("BRet")) return std::nullopt;
  ServerFieldReader r("battle result");
  auto f = r.whole(data_, "BRet", -kClimbMaxWhole, kClimbMaxWhole);
  r.logFaults();
  return f.present() ? std::optional<int64_t>(*f.value) : std::nullopt;
}

void UIClimbTowerSettlementController::setGetGold(int64_t amount, int kind) {
  getGold_ = amount;
  ERK_TYPE_ = kind;
}

// Empty in three cases: no tower model, no battle-over record, or a record without stars. A win
// then shows 3 stars, while a recorded 0 stays 0.
std::optional<int> UIClimbTowerSettlementController::getBattleOverData() const {
  if (!ClimbTowerM) return std::nullopt;
  const std::optional<TowerBattleOver> over = ClimbTowerM->getBattleOverData();
  return over ? over->star : std::nullopt;
}

bool UIClimbTowerSettlementController::countsAsWin() const { return bRet() == battle::BWIN; }

// ---- entry and decision ----

void UIClimbTowerSettlementController::onEnter() {
  setBattle(lineUp_.get());
  startMusicDip();
  VO_ = makeVO();
  VO_->init(data_);
  const std::optional<int> stars = getBattleOverData();
  // The stars are captured now, but the record check and BRet are read when the call runs.
  // decidedWin_ is set before the title is started, so code reached from there can rely on it.
  delayCall_ = [this, stars] {
    if (!hasRecord()) {
      decidedWin_ = false;
      failureFunc(lossWithoutRecord());
    } else if (countsAsWin()) {
      decidedWin_ = true;
      onWon();
      successFunc(stars.value_or(3));
    } else {
      decidedWin_ = false;
      failureFunc(bRet().value_or(0));
    }
  };
  initWidget();
}

void UIClimbTowerSettlementController::successFunc(int stars) {
  auto* node = root();
  if (!node) return;
  const Size s = screenSize();
  // The callbacks hold the screen weakly: the screen owns the effect, so a strong reference would
  // make a cycle and keep both alive. Once the screen is gone they do nothing.
  std::weak_ptr<UIController> weak = weak_from_this();
  auto effect = SuccessEffectUI::create([weak] {
    if (auto self = std::static_pointer_cast<UIClimbTowerSettlementController>(weak.lock())) self->afterEffect();
  });
  effect->setStarCallBack([weak] {
    if (auto self = std::static_pointer_cast<UIClimbTowerSettlementController>(weak.lock()))
      self->playSound("attr_gem_inlay");
  });
  effect->setPosition(s.width / 2, s.height / 2);
  node->addChild(effect, 5);
  setTitleEffect(effect);
  effect->play(stars);
  playSound("war_win");
}

void UIClimbTowerSettlementController::failureFunc(int64_t result) {
  auto* node = root();
  if (!node) return;
  const Size s = screenSize();
  std::weak_ptr<UIController> weak = weak_from_this();
  auto done = [weak] {
    if (auto self = std::static_pointer_cast<UIClimbTowerSettlementController>(weak.lock())) self->afterEffect();
  };
  // failureEffectFor chooses between the defeat and the time-out title; both end in the same
  // afterEffect.
  std::shared_ptr<FailureEffectUI> effect =
      failureEffectFor(result) ? FailureEffectUI::create(done) : TimeoutEffectUI::create(done);
  effect->setPosition(s.width / 2, s.height / 2);
  node->addChild(effect, 5);
  setTitleEffect(effect);
  effect->play();
  playSound("war_lose");
}

// content_ doubles as the "already built" mark, so a second call adds nothing. showOthers comes
// last because it may build on the block and its dividers.
void UIClimbTowerSettlementController::afterEffect() {
  if (content_) return;
  showContent();
  showOthers();
}

// ---- the content block ----

Vec2 UIClimbTowerSettlementController::contentOrigin() const {
  const Size s = screenSize();
  return {s.width / 2 + kContentOffsetX, s.height / 2};
}

// showLines must run first: the player row returns early without line1_, and the time-out note
// without line2_. The block lies at depth 4, under the title at 5.
void UIClimbTowerSettlementController::showContent() {
  auto* node = root();
  if (!node) return;
  content_ = ui::Layout::create();
  content_->setPosition(contentOrigin());
  node->addChild(content_, 4);
  showLines();
  showPlayerInfo();
  showHeroIcon();
  showPropInfo();
}

void UIClimbTowerSettlementController::showLines() {
  if (!content_) return;
  line1_ = addDivider(0.2f, kLine1Y);
  line2_ = addDivider(0.2f, kLine2Y);
}

std::shared_ptr<ui::ImageView> UIClimbTowerSettlementController::addDivider(float anchorX, float y) {
  auto img = ui::ImageView::create(kWhiteLine);
  img->setMissingSkin(SkinKind::Divider);
  if (img->getContentSize().width < 1) {
    img->setScale9Enabled(true);
    img->setContentSize({560, 4});
  }
  img->setAnchorPoint({anchorX, 0});
  img->setPosition(0, y);
  content_->addChild(img);
  return img;
}

void UIClimbTowerSettlementController::showPlayerInfo() {
  if (!content_ || !line1_) return;
  SettlePlayerRecord rec;
  // The level shown is at least 1, also without a player.
  rec.lvl = Player ? std::max(1, Player->getLvl()) : 1;
  rec.exp = 0;
  rec.hgold = getGold_;
  rec.rank = 0;
  rec.score = 0;
  // The kind given to setGetGold picks only the icon; the amount goes into hgold for either
  // currency.
  playerInfo_ = SettlePlayerInfo::create(rec, ERK_TYPE_ == ERK_MagicStone ? kLadderCoin : SettlePlayerInfo::kCoinIcon);
  playerInfo_->setPosition(0, line1_->getPosition().y + playerInfo_->getHeight());
  content_->addChild(playerInfo_);
}

void UIClimbTowerSettlementController::showHeroIcon() {
  if (!content_) return;
  float x = 0;
  int i = 0;
  for (const SettleFmtValue& entry : heroList_) {
    SettleIconParams p;
    p.icon.id = entry.HeroID;
    p.fmtValue = entry;
    p.type = climbIconType();
    auto panel = SettlementHeroPanel::create(p, SettlementHeroPanel::kClimbIcon);
    const Size ps = panel->getContentSize();
    panel->setAnchorPoint({0.5f, 0.5f});
    // The row's bottom stands 0.3 of a panel under the origin; panels pop in about their centres.
    panel->setPosition(kContentOffsetX + x + ps.width / 2, -0.3f * ps.height + ps.height / 2);
    x += ps.width;
    content_->addChild(panel);
    // Each panel waits one step longer than the one before: the first starts after kPanelStep, the
    // third after three of them.
    panel->appear(kPanelStep * ++i, kPanelStep);
    heroPanels_.push_back(panel);
  }
}

// Differs from showHeroIcon in taking colour, star and level from this player's own heroes instead
// of the owner entry. A hero not found there keeps the default icon values.
void UIClimbTowerSettlementController::showHeroList() {
  if (!content_) return;
  float x = 0;
  int i = 0;
  for (const SettleFmtValue& entry : heroList_) {
    SettleIconParams p;
    p.icon.id = entry.HeroID;
    p.icon.bgType = 1;
    if (const Hero* h = HeroM ? HeroM->getHeroById(entry.HeroID) : nullptr) {
      // Zero counts as unset here: colour falls back to 10 and star to 1.
      p.icon.color = h->getData().color != 0 ? h->getData().color : 10;
      p.icon.star = h->getData().star != 0 ? h->getData().star : 1;
      if (heroListShowsLevel()) p.icon.lvl = HeroIconParams::levelText(h->getData().lvl);
    }
    auto panel = SettlementHeroPanel::create(p, SettlementHeroPanel::kPlainIcon);
    const Size ps = panel->getContentSize();
    panel->setAnchorPoint({0.5f, 0.5f});
    // The row's bottom stands 0.3 of a panel under the origin; panels pop in about their centres.
    panel->setPosition(kContentOffsetX + x + ps.width / 2, -0.3f * ps.height + ps.height / 2);
    x += ps.width;
    content_->addChild(panel);
    panel->appear(kPanelStep * ++i, kPanelStep);
    heroPanels_.push_back(panel);
  }
}

std::shared_ptr<BaseInfoPanel> UIClimbTowerSettlementController::makeNotePlate(const std::string& text) {
  auto plate = BaseInfoPanel::create(std::string(kNotePlate));
  plate->setFontSize(static_cast<float>(config().FONT_SIZE_1));
  plate->setString(text);
  return plate;
}

// y is where the plate's height is measured down from: y 100 and a plate 30 high put it at 70. The
// returned pointer is borrowed; content_ and notes_ hold the plate.
BaseInfoPanel* UIClimbTowerSettlementController::addNote(const std::string& text, float y) {
  if (!content_) return nullptr;
  auto plate = makeNotePlate(text);
  plate->setPosition(kContentOffsetX, y - plate->getHeight());
  content_->addChild(plate);
  notes_.push_back(plate);
  return plate.get();
}

void UIClimbTowerSettlementController::addLine(std::shared_ptr<SettleMsgLine> line, float x, float y) {
  if (!content_ || !line) return;
  line->setPosition(x, y);
  content_->addChild(line);
  notes_.push_back(line);
}

void UIClimbTowerSettlementController::showPropInfo() {
  if (bRet() != battle::BLOSE_TIMEOUT || !line2_) return;
  addNote("   " + getLangTxt("本次战斗超时，双方无损失，请重新整备战斗") + "     ", line2_->getPosition().y - kNoteGap);
}

// Stacks downwards from line1_. With line1_ at 100, a gap of 10, a plate 30 high and a jump list
// 80 high, the note lands at 60, the list at -30 and line2_ at -50. Without a note the list moves
// up into its place.
void UIClimbTowerSettlementController::showFailBlock(std::shared_ptr<Node> note) {
  if (!content_ || !line1_ || !line2_) return;
  float y = line1_->getPosition().y - kNoteGap;
  if (note) {
    auto* plate = dynamic_cast<BaseInfoPanel*>(note.get());
    const float h = plate ? plate->getHeight() : note->getContentSize().height;
    // A message line stands centred, as the sparring's does: hung from its
    // left end at the content's middle, a long one (the seal's failure in
    // English) ran off the screen.
    const float x = plate ? kContentOffsetX : -note->getContentSize().width / 2;
    note->setPosition(x, y - h);
    content_->addChild(note);
    notes_.push_back(note);
    y -= h + kNoteGap;
  }
  auto jump = SettleJumpList::create(nullptr, screenRefOf(uiC()));
  jump->setAnchorPoint({0, 0});
  jump->setPosition(kContentOffsetX, y - jump->getHeight());
  content_->addChild(jump);
  jumps_ = jump;
  // line2_ is moved below the list, whose height is known only now; its x stays as it was.
  line2_->setPosition(line2_->getPosition().x, y - jump->getHeight() - 20);
}

void UIClimbTowerSettlementController::showMsgLines(std::shared_ptr<SettleMsgLine> line) {
  if (!content_ || !line) return;
  const Size ls = line->getContentSize();
  addLine(line, -ls.width / 2, -ls.height / 2);
  line1_ = addDivider(0.5f, ls.height / 2);
  line2_ = addDivider(0.5f, -ls.height / 2);
}

float UIClimbTowerSettlementController::msgLabelSize() const { return static_cast<float>(config().FONT_SIZE_1); }

std::shared_ptr<SettleMsgLine> UIClimbTowerSettlementController::createMsgInfoLayout(
    const std::vector<SettleMsgSegment>& segments) const {
  return SettleMsgLine::create(segments, msgLabelSize(), msgPlateShown());
}

// Texts come in the order the notes were added. A note that is neither a message line nor a plate
// is skipped, so the result can be shorter than notes_.
std::vector<std::string> UIClimbTowerSettlementController::noteTexts() const {
  std::vector<std::string> out;
  for (const auto& n : notes_) {
    if (auto* line = dynamic_cast<SettleMsgLine*>(n.get())) out.push_back(line->text());
    else if (auto* plate = dynamic_cast<BaseInfoPanel*>(n.get())) out.push_back(plate->label().getString());
  }
  return out;
}

// ---- the mine robbery ----

std::optional<int> UIClimbMineSettlementController::climbIconType() const { return FMT_ROB_MINE_INS; }

}  // namespace orv::app
