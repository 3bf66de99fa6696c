/*
 * Puts the player's arena figures and the written rules into the two lists of the owner's rules
 * board. init() runs in a fixed order: the board's widgets are found first, then the rows and rule
 * lines are built into them, and last setLab() writes the figures. The wording comes from tables
 * here and passes the text lookup, while the figures come from the arena model and the reward
 * table at each setLab(). That call touches texts only, so it can run again without rebuilding.
 * Rows are numbered from 1 to 7 in the methods and stored from 0 in the arrays.
 */
#include "app/uitab/arena/arenaRuleScreen.h"

#include <algorithm>
#include <cmath>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/arena/ArenaM.h"
#include "app/props/arenarankenc.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kArenaRulesCaptionColour{17, 17, 29};
constexpr Color3B kArenaRulesValueColour{0, 255, 0};
constexpr Color3B kArenaRulesHeadColour{151, 155, 184};
constexpr Color3B kArenaRulesLineColour{255, 144, 55};
constexpr float kArenaRulesCaptionSize = 18, kArenaRulesValueSize = 20;
constexpr float kArenaRulesHeadSize = 22, kArenaRulesLineSize = 18;
// The line pad is the total for a rules line: half goes below the label and the other half stays
// above it.
constexpr float kArenaRulesRowPad = 12, kArenaRulesSpacerH = 25, kArenaRulesLinePad = 4;
// Ranks up to this one name themselves in the band row.
constexpr int64_t kArenaRulesOwnRankUpTo = 100;

// The colon is a flag because it is added after the lookup and is no part of the key.
struct ArenaRulesCaption {
  const char* text;  // the lookup key; none for the reward row
  bool colon;
};
// The order here is the order of the rows. The reward row keeps an entry without text so that the
// captions after it stay on their own rows.
constexpr ArenaRulesCaption kArenaRulesCaptions[arenaRuleScreen::kRows] = {
    {"您的竞技场当前的排名是", true}, {"保持当前的排名", false},    {"每天可以获得奖励为", true},    {nullptr, false},
    {"您的历史最高排名为", true},     {"您的当前连胜场次为", true}, {"您的历史最高连胜场次为", true}};

// One section: its heading, its rules (numbered or not) and whether an empty line closes it.
struct ArenaRulesSection {
  const char* heading;
  std::vector<const char*> lines;
  bool numbered;
};

const std::vector<ArenaRulesSection>& arenaRulesSections() {
  static const std::vector<ArenaRulesSection> sections = {
      {"竞技场战斗规则",
       {"每晚9点，当时的排名奖励会通过邮件发放", "竞技场的战斗由双方自动进行",
        "战斗双方都没有任何加成，每方最多5名英雄上阵", "挑战方获胜且防守方排名更高时，双方交换排名",
        "战斗超时判定进攻方失败，每次失败之后需冷却5分钟", "正在战斗中的对手无法被挑战",
        "每名玩家每天有5次免费挑战机会，所有次数在0点重置"},
       true},
      {"连胜超神规则",
       {"无论作为挑战方还是防守方，连续获胜10场及以上即成为超神", "成为超神之后，每次超神都会自动播报到世界公告",
        "终结其他玩家的超神，同样会播报到世界公告"},
       true},
      {"历史最高排名奖励规则",
       {"超过自己的历史最高排名时，可获得一次性的钻石奖励", "奖励多少取决于排名提升的幅度，每次至少1颗钻石",
        "奖励通过邮件发放"},
       false},
  };
  return sections;
}

// The fixed daily reward lines of ranks 1 to 10: diamonds, coins, medals.
struct ArenaRulesReward {
  int diamonds, coins, medals;
};
// These amounts feed only the rules text. The player's own reward in row 4 is read from the
// arenarankenc table, so a change to one does not reach the other.
constexpr ArenaRulesReward kArenaRulesRewards[10] = {
    {800, 200000, 1200}, {600, 150000, 950}, {500, 100000, 800}, {400, 85000, 725}, {350, 80000, 700},
    {340, 75000, 625},   {330, 70000, 600},  {320, 65000, 590},  {310, 60000, 575}, {300, 55000, 560}};

std::string arenaRulesSentenceEnd(bool en) { return en ? "." : "。"; }

// The rank name is looked up as one whole key, so the ten keys from 第1名 to 第10名 each count as a
// text of their own. The amounts and blanks are joined on after the lookup.
std::string arenaRulesRewardLine(int rank, const ArenaRulesReward& r, bool en) {
  // In English the currency words take a blank before their amounts.
  const std::string gap = en ? " " : "";
  // Outside English, ranks 1 to 9 get a blank after the colon and rank 10, one digit longer, gets
  // none.
  std::string colon = en ? ": " : (rank == 10 ? "：" : "： ");
  return getLangTxt("第" + std::to_string(rank) + "名") + colon + getLangTxt("钻石") + gap +
         std::to_string(r.diamonds) + "   " + getLangTxt("金币") + gap + std::to_string(r.coins) + "  " +
         getLangTxt("勇士勋章") + gap + std::to_string(r.medals);
}

// A figure of the arena record; a negative one is no figure.
std::string arenaRulesFigure(const std::optional<int64_t>& v) {
  // Zero is a real figure here, so a streak of 0 reads "0", unlike a rank of 0.
  return v && *v >= 0 ? std::to_string(*v) : std::string(arenaRuleScreen::kAbsent);
}

// A rank: 1 and up; 0 (not ranked) or less is none.
std::string arenaRulesRank(const std::optional<int64_t>& v) {
  return v && *v >= 1 ? std::to_string(*v) : std::string(arenaRuleScreen::kAbsent);
}

}  // namespace

arenaRuleScreen::arenaRuleScreen() = default;
arenaRuleScreen::~arenaRuleScreen() = default;

// The result has one entry per row, the reward row's being empty, so initInfor() can index it by
// row.
std::vector<std::string> arenaRuleScreen::getDataLabel() {
  std::vector<std::string> out;
  for (const auto& c : kArenaRulesCaptions) out.push_back(c.text ? getLangTxt(c.text) + (c.colon ? ":" : "") : "");
  return out;
}

// Numbering restarts at 1 in each numbered section. With the headings, the empty lines, the ten
// reward lines and the closing dots, the result has 9 + 5 + 5 + 12 = 31 lines.
std::vector<std::string> arenaRuleScreen::getRulesLabel() {
  const bool en = config().isEnglish();
  std::vector<std::string> out;
  for (const auto& s : arenaRulesSections()) {
    out.push_back(getLangTxt(s.heading) + ":");
    int n = 0;
    for (const char* line : s.lines)
      out.push_back((s.numbered ? std::to_string(++n) + "." : std::string()) + getLangTxt(line) +
                    arenaRulesSentenceEnd(en));
    // The empty string becomes a blank row of its own in the list and counts as a line when
    // headings are placed.
    out.emplace_back();
  }
  out.push_back(getLangTxt("每日排名奖励规则") + ":");
  for (int rank = 1; rank <= 10; ++rank) out.push_back(arenaRulesRewardLine(rank, kArenaRulesRewards[rank - 1], en));
  out.emplace_back("......");
  return out;
}

// Rank 100 still names itself, giving "No.100" in English, while rank 101 is looked up and shows
// the lowest and highest rank of its band. A missing rank, a rank below 1 and a rank outside the
// bands all give the dash.
std::string arenaRuleScreen::bandText(std::optional<int64_t> rank) {
  if (!rank || *rank < 1) return kAbsent;
  const bool en = config().isEnglish();
  if (*rank <= kArenaRulesOwnRankUpTo) {
    const std::string n = std::to_string(*rank);
    return en ? "No." + n : "（第 " + n + " 名）";
  }
  const auto band = props::arenarankenc().getBetweenProp(*rank);
  if (!band) return kAbsent;
  const std::string lo = std::to_string(band->min), hi = std::to_string(band->max);
  return en ? "No." + lo + " to No." + hi : "（第 " + lo + " 至第 " + hi + " 名）";
}

void arenaRuleScreen::init(PvpPanelOwner& owner) {
  super_ = &owner;
  initCtrls();
  initInfor();
  setLab();
}

// Either list may be absent from the parts, so the code that follows checks each one before adding
// to it.
void arenaRuleScreen::initCtrls() {
  parts_ = rulesBoardParts(super_->rulesPanel().get(), {kInfoW, kInfoH}, {kDataW, kDataH}, "arenaRuleScreen");
}

// Rows are made and kept in datalo_ even when the data list is absent, so setLab() and value()
// work either way.
void arenaRuleScreen::initInfor() {
  // The board's lists are this screen's: a second build replaces, never doubles, them.
  if (parts_.data) parts_.data->removeAllItems();
  if (parts_.rules) parts_.rules->removeAllItems();
  rulesWidgets_.clear();
  const auto captions = getDataLabel();
  for (int r = 1; r <= kRows; ++r) {
    const size_t i = static_cast<size_t>(r - 1);
    auto row = ui::Layout::create();
    const float h = r == 4 ? kMoneyRowH : kRowH;
    row->setContentSize({kRowW, h});
    datalo_[i] = row;
    if (r == 4) {
      // Row 4 has no entry in datalab_; its amounts live in money_, which setLab() fills
      // separately.
      money_ = moneyLayout::create();
      money_->setMoneyIcon(kMedal);
      money_->setPosition(0, 0);
      row->addChild(money_);
    } else {
      auto cap = MyLabel::create(captions[i], kArenaRulesCaptionSize, kArenaRulesCaptionColour);
      cap->setAnchorPoint({0, 0.5f});
      cap->setPosition(kArenaRulesRowPad, h / 2);
      row->addChild(cap);
      // Row 3 is only the caption of the reward row below it, so its value label stays null and
      // valueLabel(3) returns null.
      if (r != 3) {
        LabelParams p;
        p.text = kAbsent;
        p.size = kArenaRulesValueSize;
        p.color = kArenaRulesValueColour;
        auto value = MyLabel::newShadow(p);
        value->setAnchorPoint({0, 0.5f});
        // The value starts 18 after the caption's end, so the caption must already have its text
        // and size: a caption 200 wide starting at 12 puts the value at 230. The left anchor lets
        // a longer figure grow to the right without a new position.
        value->setPosition(cap->getPositionX() + cap->getContentSize().width + kValueGap, h / 2);
        row->addChild(value);
        datalab_[i] = value;
      }
    }
    if (parts_.data) parts_.data->pushBackCustomItem(row);
  }

  if (parts_.rules) {
    auto spacer = ui::Layout::create();
    spacer->setContentSize({kRowW, kArenaRulesSpacerH});
    parts_.rules->pushBackCustomItem(spacer);
  }
  const auto lines = getRulesLabel();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i + 1);
    // Headings are known by position alone, counted from 1 over the lines of getRulesLabel().
    addRulesLine(lines[i], line == 1 || line == 10 || line == 15 || line == 20);
  }
}

// Makes one of three kinds of label, then wraps it in a row sized from the label's measured
// height. The labels are anchored at their bottom left and raised by half the pad, so a label 40
// high sits at 2 in a row 44 high.
void arenaRuleScreen::addRulesLine(const std::string& text, bool heading) {
  ui::WidgetPtr label;
  float h = 0;
  if (heading) {
    auto head = MyLabel::create(text, kArenaRulesHeadSize, kArenaRulesHeadColour);
    head->setAnchorPoint({0, 0});
    head->setPosition(kIndent, kArenaRulesLinePad / 2);
    h = head->getContentSize().height;
    label = head;
  } else if (config().isEnglish()) {
    // English breaks between words only.
    LabelParams p;
    p.text = text;
    p.size = kArenaRulesLineSize;
    p.color = kArenaRulesLineColour;
    auto words = specialLabel::create(p);
    words->setMaxLineWidth(kLineW);
    words->setAnchorPoint({0, 0});
    words->setPosition(0, kArenaRulesLinePad / 2);
    h = words->getHeight();
    label = words;
  } else {
    LabelParams p;
    p.text = text;
    p.size = kArenaRulesLineSize;
    p.color = kArenaRulesLineColour;
    p.fix = kLineW;
    auto wrapped = MyLabel::newCustom(p);
    wrapped->setAnchorPoints({0, 0});
    wrapped->setPosition(0, kArenaRulesLinePad / 2);
    h = wrapped->getHeight();
    label = wrapped;
  }
  // The minimum height keeps an empty line visible as a gap: whatever its label measures, its row
  // is at least 18 + 4 = 22 high.
  h = std::max(h, kArenaRulesLineSize);
  // The label is recorded before the list is checked, so rulesWidgets_ holds the lines even when
  // there is no list to show them.
  rulesWidgets_.push_back(label);
  if (!parts_.rules) return;
  auto row = ui::Layout::create();
  row->setContentSize({kRowW, h + kArenaRulesLinePad});
  row->addChild(label);
  parts_.rules->pushBackCustomItem(row);
}

// Without an arena model the default record is used, so old figures do not stay on the rows.
// Before the rows are built there are no labels and no reward row, and the call changes nothing.
void arenaRuleScreen::setLab() {
  ArenaRecord data;
  if (arenaM) data = arenaM->getData();
  else logError("arenaRuleScreen: no arena model; the rows read as empty");
  auto set = [this](int r, const std::string& text) {
    if (auto* label = valueLabel(r)) label->setString(text);
  };
  set(1, arenaRulesRank(data.rank));
  set(2, bandText(data.rank));
  if (money_) {
    // The reward is looked up only for a rank of 1 or more; otherwise, or when the table has no
    // entry, the three amounts are cleared together. Adding 0.5 before the floor rounds to the
    // nearest whole: 12.4 gives 12 and 12.5 gives 13.
    const auto reward = data.rank && *data.rank >= 1 ? props::arenarankenc().getEncProp(*data.rank) : std::nullopt;
    if (reward)
      money_->setAward(std::floor(reward->EncCoin + 0.5), std::floor(reward->EncGold + 0.5),
                       std::floor(reward->EncMedal + 0.5));
    else money_->setAward(std::nullopt, std::nullopt, std::nullopt);
  }
  set(5, arenaRulesRank(data.htRank));
  set(6, arenaRulesFigure(data.curWS));
  set(7, arenaRulesFigure(data.HTWS));
}

std::string arenaRuleScreen::value(int r) const {
  auto* label = valueLabel(r);
  return label ? label->getString() : std::string();
}

// Takes the row number from 1, so row 7 is index 6. Null means a number out of range, a row
// without a value label, or rows not built yet; callers must check.
engine::ui::Text* arenaRuleScreen::valueLabel(int r) const {
  if (r < 1 || r > kRows) return nullptr;
  return datalab_[static_cast<size_t>(r - 1)].get();
}

engine::ui::Layout* arenaRuleScreen::row(int r) const {
  if (r < 1 || r > kRows) return nullptr;
  return datalo_[static_cast<size_t>(r - 1)].get();
}

}  // namespace orv::app
