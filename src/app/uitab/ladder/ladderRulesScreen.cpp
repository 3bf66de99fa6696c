/*
 * Fills the rules tab: a list of the player's own figures and a list of rule text. `init` fetches
 * the two lists and builds their rows once, keeping pointers to the labels that change. After that
 * `setAllData` copies the model's records and `setLab` writes them into the existing labels
 * without rebuilding anything. Rows are numbered from 1 throughout, while the arrays behind them
 * start at 0.
 */
#include "app/uitab/ladder/ladderRulesScreen.h"

#include <algorithm>

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "base/Log.h"
#include "native/QzDateTime.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kLadderRulesCaptionColour{17, 17, 29};
constexpr Color3B kLadderRulesValueColour{101, 221, 255};
constexpr Color3B kLadderRulesHeadColour{151, 155, 184};
constexpr Color3B kLadderRulesLineColour{255, 144, 55};
constexpr float kLadderRulesCaptionSize = 18, kLadderRulesValueSize = 20;
constexpr float kLadderRulesHeadSize = 20, kLadderRulesLineSize = 18;
constexpr float kLadderRulesRowPad = 12, kLadderRulesValueGap = 6;
constexpr float kLadderRulesSpacerH = 25, kLadderRulesLinePad = 4;

// Rows 4, 5 and 7 have no value label; 5 and 7 hold the reward rows.
bool ladderRulesIsMoneyRow(int row) { return row == 5 || row == 7; }
// Row 6 does count as labelled: it has a caption, a number and a second caption after the number.
bool ladderRulesHasLabel(int row) { return row != 4 && !ladderRulesIsMoneyRow(row); }

// Headings are lines 1, 10, 18, 23 and 27.
bool ladderRulesIsHeading(int line) { return line == 1 || line == 10 || line == 18 || line == 23 || line == 27; }

std::string ladderRulesFigure(const std::optional<int64_t>& v) {
  // Keeps a missing figure apart from a real zero, which reads "0".
  return v ? std::to_string(*v) : std::string(ladderRulesScreen::kAbsent);
}

std::optional<double> ladderRulesAmount(const std::optional<int64_t>& v) {
  // Passes a missing amount on as missing instead of turning it into 0.
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

// The table rows a standing names; none for a group, section or grade the tables lack.
const props::LadderLvlGroupRow* ladderRulesGroup(const LadderRankRecord& rank) {
  // The range is tested on the 64-bit value before the cast to int, so a huge number cannot be
  // narrowed into a valid group. The null result makes row 3 show `kAbsent`.
  if (!rank.lvlGroup || *rank.lvlGroup < 1 || *rank.lvlGroup > props::LadderLvlGroupProp::kGroups) return nullptr;
  return props::ladderlvlgroupprop().getProp(static_cast<int>(*rank.lvlGroup));
}

const props::LadderSectionGradeRow* ladderRulesGrade(const LadderRankRecord& rank) {
  if (!rank.section || *rank.section < 1 || *rank.section > props::LadderSectionGradeProp::kSections) return nullptr;
  const int64_t grade = rank.gradeOrFirst();
  // Also tested before narrowing, for the same reason as the group.
  if (grade > props::LadderSectionGradeProp::kGrades) return nullptr;
  return props::laddersectiongradeprop().getProp(static_cast<int>(*rank.section), static_cast<int>(grade));
}

// "(31-40组黄金II级 1200-1399积分)", in English "(Lv. 31-40, Gold II, 1200-1399
// points)"; the best grade, open at the top, reads "2400+".
std::string ladderRulesBand(const props::LadderLvlGroupRow& group, const props::LadderSectionGradeRow& grade) {
  std::string scores = std::to_string(grade.ScoreFloor);
  // A ceiling of 0 or less is what marks the open top.
  scores += grade.ScoreCeil > 0 ? "-" + std::to_string(grade.ScoreCeil) : std::string("+");
  const std::string levels = std::to_string(group.BeginLvl) + "-" + std::to_string(group.EndLvl);
  if (config().isEnglish()) return "(Lv. " + levels + ", " + grade.Desc.pick() + ", " + scores + " points)";
  return "(" + levels + "组" + grade.Desc.cn + "级 " + scores + "积分)";
}

}  // namespace

ladderRulesScreen::ladderRulesScreen() = default;
ladderRulesScreen::~ladderRulesScreen() = default;

const std::vector<std::string>& ladderRulesScreen::getDataLabel() {
  // The position is the row number less one. The entries of reward rows 5 and 7 are never read,
  // but they must stay, or the captions after them would move to the wrong rows. There must be at
  // least `kRows` entries.
  static const std::vector<std::string> captions = {"您的天梯战场当前积分是:",
                                                    "您的天梯战场当前排名是:",
                                                    "参加并保持当前赛季的排名和积分",
                                                    "每小时可以获得累计奖励为:",
                                                    "",
                                                    "当前已参加活动",
                                                    "",
                                                    "您的历史最高排名为:",
                                                    "您的当前那连胜场次为:",
                                                    "您的历史最高连胜场次为:"};
  return captions;
}

const std::vector<std::string>& ladderRulesScreen::getRulesLabel() {
  // `ladderRulesIsHeading` picks headings by position in this list, blank lines counted. A line
  // added or removed here means changing its numbers too: one more line before the battle rules
  // would move their heading from 10 to 11.
  static const std::vector<std::string> lines = {
      "天梯战场在线匹配规则:",
      "1.天梯战场每周开启一个新的赛季。",
      "2.进入匹配后，系统会自动为玩家寻找在线的对手。",
      "3.只有活动时间内的战斗才能获得积分奖励；",
      "活动时间之外仍可自由匹配，不获得积分奖励，但同样记为参加了活动。",
      "4.双方接受匹配后，两边的阵容同时展示，双方轮流放置英雄。",
      "5.每次放置须在10秒内确认一次，未手动放置的英雄将被随机放置。",
      "6.每场战斗双方各上阵5名英雄。",
      "",
      "天梯战场战斗规则：",
      "1.战斗双方均在线，由玩家亲自操控自己的英雄。",
      "2.所有英雄的生命值与治疗效果都按同一比例提高。",
      "3.挑战方获胜且防守方排名更高时，双方交换排名。",
      "4.战斗超时，判定进攻方失败。",
      "5.天梯战场的战斗不限时间，也不限次数。",
      "6.钻石段位I级中排名前三的玩家拥有最强王者称号。",
      "",
      "连胜超神规则：",
      "1.无论作为挑战方还是防守方，连续获胜10场及以上即为超神。",
      "2.超神之后，每连胜5场，该场战斗的录像都会分享到世界公告。",
      "3.终结其他玩家的超神时，该场战斗的录像同样分享到世界公告。",
      "",
      "突破历史最高段位奖励规则：",
      "每次超过自己的历史最高段位，可以获得一次性的大量钻石奖励，",
      "奖励通过邮件发放。",
      "",
      "累计奖励规则：",
      "每个赛季从开始之日起累计玩家参加天梯战场的时间，",
      "累计奖励每周发放一次，数额由段位和积分决定。",
      "",
  };
  return lines;
}

void ladderRulesScreen::init(PvpPanelOwner& hall) {
  // Kept as a plain pointer, so the hall must outlive its use here. `initCtrls` has to run before
  // `initInfor`, which fills the lists it finds.
  hall_ = &hall;
  initCtrls();
  initInfor();
}

void ladderRulesScreen::initCtrls() {
  parts_ = rulesBoardParts(hall_->rulesPanel().get(), {kInfoW, kInfoH}, {kDataW, kDataH}, name_);
}

void ladderRulesScreen::initInfor() {
  // The board's lists are this screen's: a second build replaces, never doubles, them.
  if (parts_.data) parts_.data->removeAllItems();
  // Either list may be null, so each use of them is checked; the figure rows are still built and
  // kept in the arrays without one.
  if (parts_.rules) parts_.rules->removeAllItems();
  const auto& captions = getDataLabel();
  for (int r = 1; r <= kRows; ++r) {
    const size_t i = static_cast<size_t>(r - 1);
    auto row = ui::Layout::create();
    const float h = ladderRulesIsMoneyRow(r) ? kMoneyRowH : kRowH;
    row->setContentSize({kRowW, h});
    datalo_[i] = row;
    if (ladderRulesIsMoneyRow(r)) {
      auto money = moneyLayout::create();
      money->setPosition(0, 0);
      row->addChild(money);
      money_[i] = money;
    } else {
      auto cap = MyLabel::create(getLangTxt(captions[i]), kLadderRulesCaptionSize, kLadderRulesCaptionColour);
      cap->setAnchorPoint({0, 0.5f});
      cap->setPosition(kLadderRulesRowPad, h / 2);
      row->addChild(cap);
      if (ladderRulesHasLabel(r)) {
        auto value = MyLabel::create(kAbsent, kLadderRulesValueSize, kLadderRulesValueColour);
        value->setAnchorPoint({0, 0.5f});
        // Starts where the translated caption ends: a caption 200 wide gives 12 + 200 + 6 = 218.
        value->setPosition(cap->getPositionX() + cap->getContentSize().width + kLadderRulesValueGap, h / 2);
        row->addChild(value);
        datalab_[i] = value;
      }
      if (r == 6) {
        // Gets no x or y here, because its place depends on the width of the hour number. `setLab`
        // places it.
        afterhour_ = MyLabel::create(getLangTxt(kAfterHour), kLadderRulesCaptionSize, kLadderRulesCaptionColour);
        afterhour_->setAnchorPoint({0, 0.5f});
        row->addChild(afterhour_);
      }
    }
    if (parts_.data) parts_.data->pushBackCustomItem(row);
  }

  if (parts_.rules) {
    auto spacer = ui::Layout::create();
    spacer->setContentSize({kRowW, kLadderRulesSpacerH});
    parts_.rules->pushBackCustomItem(spacer);
  }
  const auto& lines = getRulesLabel();
  // The heading test counts lines from 1, hence i + 1.
  for (size_t i = 0; i < lines.size(); ++i) addRulesLine(lines[i], ladderRulesIsHeading(static_cast<int>(i + 1)));
  // Writes the figures held so far and gives the after-hour caption its first position.
  setLab();
}

void ladderRulesScreen::addRulesLine(const std::string& text, bool heading) {
  if (!parts_.rules) return;
  LabelParams p;
  p.text = getLangTxt(text);
  p.size = heading ? kLadderRulesHeadSize : kLadderRulesLineSize;
  p.color = heading ? kLadderRulesHeadColour : kLadderRulesLineColour;
  ui::WidgetPtr label;
  float h = 0;
  if (config().isEnglish()) {
    // English breaks between words only.
    auto words = specialLabel::create(p);
    // Body lines start `kIndent` further right, so their width is cut by the same amount and both
    // kinds end at the same right edge.
    words->setMaxLineWidth(heading ? kLineW : kLineW - kIndent);
    words->setAnchorPoint({0, 0});
    h = words->getHeight();
    label = words;
  } else {
    p.fix = kLineW;
    auto wrapped = MyLabel::newCustom(p);
    wrapped->setAnchorPoints({0, 0});
    h = wrapped->getHeight();
    label = wrapped;
  }
  // A label that measures less than its font size still gets a row of that height, so a body line
  // takes at least 18 + 4 = 22.
  h = std::max(h, p.size.value_or(kLadderRulesLineSize));
  auto row = ui::Layout::create();
  row->setContentSize({kRowW, h + kLadderRulesLinePad});
  // Half the padding goes below the label, which leaves the other half above it.
  label->setPosition(heading ? 0 : kIndent, kLadderRulesLinePad / 2);
  row->addChild(label);
  parts_.rules->pushBackCustomItem(row);
}

void ladderRulesScreen::setAllData() {
  if (!ladderM) {
    logError("ladderRulesScreen: no ladder model; the figures stay as they were");
    return;
  }
  // These are copies, so a later change in the model shows only after the next call.
  ladderEnc_ = ladderM->getLadderEnc();
  ladderIf_ = ladderM->getLadderIf();
  ladderRank_ = ladderM->getLadderRank();
  setLab();
}

void ladderRulesScreen::setLab() {
  auto set = [this](int r, const std::string& text) {
    // Rows without a value label are passed over silently.
    if (auto* label = valueLabel(r)) label->setString(text);
  };
  set(1, ladderRulesFigure(ladderRank_.score));
  set(2, ladderRulesFigure(ladderRank_.rank));

  const auto* group = ladderRulesGroup(ladderRank_);
  const auto* grade = ladderRulesGrade(ladderRank_);
  set(3, group && grade ? ladderRulesBand(*group, *grade) : std::string(kAbsent));
  // The hourly reward needs only the grade, so it can show while row 3, which needs group and
  // grade, reads `kAbsent`.
  if (auto* hourly = money(5)) {
    if (grade) hourly->setAward(grade->EncCoinPerHour, grade->EncGoldPerHour, grade->EncFWMedalPerHour);
    else hourly->setAward(std::nullopt, std::nullopt, std::nullopt);
  }

  // Whole hours on the server clock since the first join; none before it.
  std::string hours = kAbsent;
  // Three cases: no join time leaves `kAbsent`, a time of 0 reads "0" without asking the clock,
  // and any other time needs `TimeEventM`, without which `kAbsent` stays.
  if (ladderIf_.firstJoinT) {
    if (*ladderIf_.firstJoinT == 0) {
      hours = "0";
    } else if (TimeEventM) {
      const CQzDateTime now(TimeEventM->getTimes());
      const CQzDateTime joined(TimeEventM->getServTZTimes(*ladderIf_.firstJoinT));
      // A join time ahead of the clock has played no hours yet.
      hours = std::to_string(std::max<int64_t>(0, now.DiffHour(joined)));
    }
  }
  set(6, hours);
  // Must follow the writing of row 6: the number's width changes with its text, as from "9" to
  // "10", and the caption sits right behind it.
  if (afterhour_) {
    if (auto* number = valueLabel(6))
      afterhour_->setPosition(number->getPositionX() + number->getContentSize().width + kAfterHourGap,
                              number->getPositionY());
  }

  // Unlike row 5, which shows the grade's rates from the table, this row shows the amounts in the
  // player's own record.
  if (auto* sofar = money(7))
    sofar->setAward(ladderRulesAmount(ladderEnc_.coin), ladderRulesAmount(ladderEnc_.gold),
                    ladderRulesAmount(ladderEnc_.ladderMoney));

  // Null both without a top score and when the table has no grade for it; row 8 reads `kAbsent`
  // either way.
  const props::LadderSectionGradeRow* best =
      ladderIf_.topScore ? props::laddersectiongradeprop().getDesc(*ladderIf_.topScore) : nullptr;
  set(8, best ? best->Desc.pick() : std::string(kAbsent));
  set(9, ladderRulesFigure(ladderIf_.curWs));
  set(10, ladderRulesFigure(ladderIf_.topWs));
}

std::string ladderRulesScreen::value(int r) const {
  auto* label = valueLabel(r);
  // An empty string means the row has no label; a labelled row without a figure returns `kAbsent`.
  return label ? label->getString() : std::string();
}

engine::ui::Text* ladderRulesScreen::valueLabel(int r) const {
  // Null has two causes: a row outside 1 to `kRows`, or one that `initInfor` gave no value label
  // (4, 5 and 7).
  if (r < 1 || r > kRows) return nullptr;
  return datalab_[static_cast<size_t>(r - 1)].get();
}

moneyLayout* ladderRulesScreen::money(int r) const {
  // Within range, only rows 5 and 7 hold a reward layout, and only once `initInfor` has run.
  if (r < 1 || r > kRows) return nullptr;
  return money_[static_cast<size_t>(r - 1)].get();
}

engine::ui::Layout* ladderRulesScreen::row(int r) const {
  if (r < 1 || r > kRows) return nullptr;
  return datalo_[static_cast<size_t>(r - 1)].get();
}

}  // namespace orv::app
