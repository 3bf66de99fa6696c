/*
 * Builds the final screens of a multi-fight series. On entry each turns its line-ups into hero
 * tables, reads the server data into VO_ and stores its first drawing step in delayCall_.
 * showSuccessList() then stacks the rows from the bottom up inside list_ and schedules
 * showOthers(), which finishes by offering the message board. The registration at the end makes
 * both screens available by name and hands them the current attack line-ups.
 */
#include "app/uitab/battleSettlement/UISeriesSellementControllers.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/sky/skyM.h"
#include "app/uitab/battleSettlement/UIWushuangMidSellementController.h"
#include "app/uitab/battleSettlement/pieces/SettleLabel.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kSeriesRowGap = 14;
constexpr float kSeriesFirstRowY = 40;
constexpr float kSeriesRowX = -40;
constexpr float kSeriesLabelSize = 24;
constexpr float kSeriesMarkScale = 0.5f;
// Width of the column left of the heroes in a sky row; the fight label and the mark are both
// centred in it, at x 75.
constexpr float kSeriesSideSpace = 150;

// At least 1, also when no player is loaded.
int seriesPlayerLevel() { return Player ? std::max(1, Player->getLvl()) : 1; }

}  // namespace

// ---- both screens ----

UISeriesSellementBase::UISeriesSellementBase(nlohmann::json data, std::vector<LineUp> lineUps)
    : UIChapterSettlementController(std::move(data), nullptr), lineUps_(std::move(lineUps)) {}

// setBattle() leaves its result in battle_, so each table is copied out before the next line-up
// replaces it. Clearing first lets the method run again without doubling the tables.
void UISeriesSellementBase::buildBattles() {
  battles_.clear();
  for (const LineUp& l : lineUps_) {
    setBattle(&l);
    battles_.push_back(battle_);
  }
}

std::shared_ptr<ui::ImageView> UISeriesSellementBase::whiteLine() const {
  auto img = ui::ImageView::create(kWhiteLine);
  img->setMissingSkin(SkinKind::Divider);
  if (img->getContentSize().width < 1) {
    img->setScale9Enabled(true);
    img->setContentSize({560, 4});
  }
  // A fifth of the line lies left of its position: at 560 wide it starts 112 before x.
  img->setAnchorPoint({0.2f, 0});
  return img;
}

// Opens at most one board. Its showType is 1 for a won series and 2 for a lost one, as
// getWinOrLoseNum() reports it.
void UISeriesSellementBase::offerBoard(int pvpType) {
  if (board()) return;
  BattleMSGBoardOptions o;
  o.showType = getWinOrLoseNum();
  o.PvpType = pvpType;
  showBattleMSGBoard(o);
}

// ---- the peerless arena ----

std::unique_ptr<BonusVO> UIWushuangSellementController::makeVO() const {
  return std::make_unique<WushuangBattleSettleVO>();
}

void UIWushuangSellementController::onEnter() {
  buildBattles();
  startMusicDip();
  initWidget();
  VO_ = makeVO();
  // init() has to run before pass is read, since pass selects the victory or the defeat step.
  VO_->init(data_);
  if (VO_->pass) delayCall_ = [this] { successFunc(0); };
  else delayCall_ = [this] { failureFunc(0); };
}

// Serves won and lost series alike, as failureRecord() returns it too; without VO_ the rank keeps
// its default.
SettlePlayerRecord UIWushuangSellementController::successRecord() const {
  SettlePlayerRecord rec;
  rec.lvl = seriesPlayerLevel();
  if (VO_) rec.rank = VO_->rank;
  return rec;
}

std::string UIWushuangSellementController::failureInfo() const {
  return getLangTxt("胜败乃兵家常事，友谊第一，比赛第二。") + "\n" + getLangTxt("英雄可提升战力，调整战略后重新挑战。");
}

void UIWushuangSellementController::showSuccessList() {
  auto* node = root();
  // list_ doubles as the "already built" mark, so a repeated call adds no second set of rows.
  if (!node || !VO_ || list_) return;
  const Size s = screenSize();
  const auto& sessions = VO_->getData();
  // Hero experience comes from the first session only; without sessions an empty one stands in and
  // no experience is shown.
  const BonusSession first = sessions.empty() ? BonusSession{} : sessions.front();
  list_ = ui::Layout::create();
  node->addChild(list_, 4);
  std::weak_ptr<UIController> weak = weak_from_this();
  float y = kSeriesFirstRowY;
  const size_t n = battles_.size();
  for (size_t k = 1; k <= n; ++k) {
    // Runs backwards because y grows upwards: of three line-ups, k = 1 takes index 2 and lands at
    // the bottom. rows_ is therefore in the reverse order of battles_.
    const std::vector<SettleHero>& heroes = battles_[n - k];
    auto row = TeamList::create(heroes, seriesPlayerLevel());
    row->setUpgradeCallBack([weak] {
      if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->playSound("hero_lv_up");
    });
    for (const BonusHeroExp& e : first.heroExp) {
      auto it = std::find_if(heroes.begin(), heroes.end(), [&e](const SettleHero& h) { return h.id == e.heroID; });
      // The rewards cover the whole series, so heroes that are not in this row are passed over, as
      // are those flagged mcry.
      if (it == heroes.end() || it->mcry) continue;
      if (HeroUI* tile = row->getItemByID(e.heroID)) tile->setExpVisible(e.oldLvl, e.oldExp, e.exp, 0, 1);
    }
    // Laid out after the experience is set and before getHeight() is read, so that y advances by
    // the final height.
    row->relayout();
    row->setPosition(kSeriesRowX, y);
    list_->addChild(row);
    // Rows appear one after another from the bottom: delays of 0, 0.3 and 0.6 seconds for three
    // rows.
    row->appear(kRowSeconds * static_cast<double>(k - 1), kRowSeconds);
    y += row->getHeight() + kSeriesRowGap / 2;
    auto line = whiteLine();
    line->setPosition(kSeriesRowX, y);
    list_->addChild(line);
    y += kSeriesRowGap / 2;
    rows_.push_back(row);
  }
  rankRow_ = SettlePlayerInfo::create(successRecord());
  rankRow_->setPosition(kSeriesRowX, y + rankRow_->getHeight() / 2);
  list_->addChild(rankRow_);
  // Follows the last hero row, at 0.9 seconds with three rows; the buttons below are scheduled for
  // the same moment.
  rankRow_->appear(kRowSeconds * static_cast<double>(n), 0.1);
  y += rankRow_->getHeight();
  list_->setContentSize({s.width / 2, y});
  // Centres the stack vertically with a lift of 10: a screen 640 high and a stack of 440 give 100
  // + 10 = 110.
  list_->setPosition(s.width / 2 - 50, (s.height - y) * 0.5f + 10);
  later(kRowSeconds * static_cast<double>(n), [](UIChapterSettlementController& self) {
    self.showOthers();
    self.checkInsGoodsHasDouble();
  });
}

void UIWushuangSellementController::showOthers() {
  UIChapterSettlementController::showOthers();
  offerBoard(EPVP_AreanOnly);
}

// ---- the sky arena ----

std::unique_ptr<BonusVO> UISkySellementController::makeVO() const { return std::make_unique<SkyBattleSettleVO>(); }

void UISkySellementController::onEnter() {
  buildBattles();
  startMusicDip();
  initWidget();
  VO_ = makeVO();
  VO_->init(data_);
  // Entry 0 is the result of the whole series, with 1 for a win; the later entries feed the marks
  // of the rows. Empty without skyM.
  outcome_ = skyM ? skyM->getResult() : std::vector<int>{};
  // There is no victory or defeat step to choose here: won and lost series both go straight to the
  // rows.
  delayCall_ = [this] { showSuccessList(); };
}

// Returns 2 only if a first entry exists and is not 1; an empty outcome_ gives 1.
int UISkySellementController::getWinOrLoseNum() const { return !outcome_.empty() && outcome_[0] != 1 ? 2 : 1; }

void UISkySellementController::showSuccessList() {
  auto* node = root();
  if (!node || list_) return;
  const Size s = screenSize();
  list_ = ui::Layout::create();
  node->addChild(list_, 4);
  std::weak_ptr<UIController> weak = weak_from_this();
  // Shows three rows at most; line-ups beyond the third are ignored.
  const size_t n = std::min<size_t>(3, battles_.size());
  float y = kSeriesFirstRowY;
  float top = y, right = s.width / 2;
  for (size_t k = 1; k <= n; ++k) {
    const size_t lineUp = n - k;  // line-up 3 at the bottom, line-up 1 on top
    // The holder groups heroes, label and mark, so they are placed and appear as one.
    auto holder = make<BaseUI_CCS>();
    auto row = TeamList::create(battles_[lineUp], seriesPlayerLevel());
    row->setUpgradeCallBack([weak] {
      if (auto self = std::static_pointer_cast<UIChapterSettlementController>(weak.lock())) self->playSound("hero_lv_up");
    });
    row->setPosition(kSeriesSideSpace, 0);
    holder->addChild(row);
    auto label = MyLabel::create(settleLabelParams(UIWushuangMidSellementController::fightTitle(
                                                 static_cast<int64_t>(lineUp) + 1), kSeriesLabelSize, Color3B{255, 255, 0}));
    label->setPosition(kSeriesSideSpace / 2, row->getHeight() * 0.7f);
    holder->addChild(label);
    const bool won = k < outcome_.size() && outcome_[k] == 1;
    auto mark = SeriesFightMark::create(won);
    mark->setScale(kSeriesMarkScale);
    mark->setPosition(kSeriesSideSpace / 2, row->getHeight() * 0.3f);
    holder->addChild(mark);
    auto line = whiteLine();
    line->setPosition(kSeriesSideSpace, row->getHeight() + kSeriesRowGap / 2);
    line->setVisible(false);
    holder->addChild(line);
    holder->setContentSize({kSeriesSideSpace + row->getWidth(), row->getHeight()});
    // Centres the whole holder, side column included: 750 wide on a 1136 wide screen starts at 568
    // - 375 = 193.
    holder->setPosition(s.width / 2 - holder->getContentSize().width / 2, y);
    list_->addChild(holder);
    // The delay shrinks as k grows, so the top row comes first: with three rows it waits 0.3
    // seconds and the bottom one 0.9.
    holder->appear(kRowSeconds * static_cast<double>(n + 1 - k), kRowSeconds);
    // Tracks the rightmost row edge, which the score line is aligned to; with no rows it stays at
    // the middle of the screen.
    right = std::max(right, holder->getPosition().x + holder->getContentSize().width);
    y += row->getHeight() + kSeriesRowGap;
    top = y;
    rows_.push_back(row);
    marks_.push_back(mark);
    fightLabels_.push_back(label);
  }
  scoreTitle_ = MyLabel::create(settleLabelParams(getLangTxt("天空积分"), kSeriesLabelSize, Color3B{255, 255, 0}));
  const bool seriesWon = !outcome_.empty() && outcome_[0] == 1;
  if (seriesWon) {
    ServerFieldReader r("sky arena result");
    // UpScore is read only after a won series; a missing one shows as "+0".
    const int64_t up = data_.is_object() ? r.whole(data_, "UpScore", 0, int64_t{1} << 40).valueOr(0) : 0;
    r.logFaults();
    scoreValue_ = MyLabel::create(settleLabelParams("+" + std::to_string(up), kSeriesLabelSize, Color3B{0, 255, 0}));
  } else {
    scoreValue_ = MyLabel::create(settleLabelParams(getLangTxt("无变化"), kSeriesLabelSize, Color3B{255, 255, 255}));
  }
  scoreValue_->setAnchorPoint({1, 0.5f});
  scoreValue_->setPosition(right, top + kSeriesLabelSize);
  scoreTitle_->setAnchorPoint({1, 0.5f});
  // The title ends 8 left of the value, so it needs the value's width: right edge 943 and a value
  // 60 wide put its end at 875.
  scoreTitle_->setPosition(right - scoreValue_->getContentSize().width - 8, top + kSeriesLabelSize);
  list_->addChild(scoreTitle_);
  list_->addChild(scoreValue_);
  // By 1.8 seconds three rows are done: the last starts at 0.9 and takes 0.3.
  later(kOthersSeconds, [](UIChapterSettlementController& self) { self.showOthers(); });
}

void UISkySellementController::showOthers() {
  UIChapterSettlementController::showOthers();
  offerBoard(EPVP_Sky);
}

// ---- registration ----

void registerSeriesScreens() {
  // The factories read FmtM when a screen is requested, not at registration, so they pick up the
  // line-ups of that moment. Without FmtM the list is empty and the screen has no hero rows.
  UIBattleSettleController::registerResultScreen(
      UIWushuangSellementController::kName, [](const SettleScreenRequest& req) -> std::shared_ptr<UIController> {
        auto screen = std::make_shared<UIWushuangSellementController>(
            req.data, FmtM ? FmtM->getWushuangAtt() : std::vector<LineUp>{});
        screen->setMoreDpsData(req.moreDps);
        return screen;
      });
  UIBattleSettleController::registerResultScreen(
      UISkySellementController::kName, [](const SettleScreenRequest& req) -> std::shared_ptr<UIController> {
        auto screen =
            std::make_shared<UISkySellementController>(req.data, FmtM ? FmtM->getSkyAtt() : std::vector<LineUp>{});
        screen->setMoreDpsData(req.moreDps);
        return screen;
      });
}

}  // namespace orv::app
