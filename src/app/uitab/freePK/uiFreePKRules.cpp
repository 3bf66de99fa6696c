/*
 * Shows the player's three ladder figures above the numbered rules of the free duel. show() makes
 * a new panel at each call; build() lays out the board and its list, then fill() writes the
 * figures from ladderM into labels that addValueRow() left in data_. The figures are read once
 * while building, so an open panel does not follow later changes. rowTexts_ gains one entry for
 * each row put in the list, so both share one index.
 */
#include "app/uitab/freePK/uiFreePKRules.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/ladder/ladderM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/freePK/uiFreePK.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRulesValueColour{101, 221, 255};
constexpr Color3B kRulesTitleColour{151, 155, 184};
constexpr Color3B kRulesLineColour{255, 144, 55};

// The pointers refer to string literals. The lines carry no numbers; build() puts them in front.
struct RulesSection {
  const char* title;
  std::vector<const char*> lines;
};

// The code's Chinese texts; each shows in the build's language.
const std::vector<RulesSection>& rulesSections() {
  static const std::vector<RulesSection> sections = {
      {"自由PK战场匹配规则：",
       {"每场战斗为在线战斗，请保持网络畅通。", "每次匹配有5-10秒冷却。", "正在战斗中的对手无法邀战，请耐心等待。"}},
      {"自由PK战场战斗规则：",
       {"自由PK中战斗双方在线自由进行，玩家可以自由操作英雄。", "玩家挑战战斗胜利，都会获得一些积分，提升排名段位。",
        "若战斗超时，则算作进攻方失败。", "若在战斗中断开游戏，或者逃离，算作离开游戏方失败。",
        "PK战场时间自由，不限次数，玩家可以无限次发起挑战。", "最强王者的称号为积分排名第一才能拥有。"}},
  };
  return sections;
}

// The order is that of data_: current score, best score, duels won. fill() writes by the same
// indexes, so a change here needs one there.
constexpr const char* kRulesCaptions[3] = {"您的当前积分是：", "您的历史最高积分为：", "您的总的PK胜利场次为："};

// A figure the record lacks shows as kAbsent, which keeps it apart from a real 0.
std::string rulesFigure(const std::optional<int64_t>& v) {
  return v ? std::to_string(*v) : std::string(uiFreePKRules::kAbsent);
}

}  // namespace

uiFreePKRules::uiFreePKRules() : CenterLayout(true) {}

std::shared_ptr<uiFreePKRules> uiFreePKRules::create() {
  auto panel = engine::make<uiFreePKRules>();
  panel->build();
  return panel;
}

std::shared_ptr<uiFreePKRules> uiFreePKRules::show(uiFreePK& owner) {
  auto panel = create();
  // Without a layer the panel gets no parent, and the returned pointer is all that holds it.
  if (auto layer = owner.getLayer()) layer->addChild(panel, uiFreePK::kPanelZ);
  return panel;
}

void uiFreePKRules::build() {
  setName("uiFreePKRules");
  const Size screen = screenSize();
  bg_ = ruleInfo::slice(kBoard, {kBoardW, kBoardH}, 25, 25);
  bg_->setAnchorPoint({0.5f, 0.5f});
  // The key "bg" given here is the one the opening and closing actions name.
  addChildByParams({bg_, "bg", screen.width / 2, screen.height / 2, std::nullopt});

  closeBtn_ = ruleInfo::closeButton();
  closeBtn_->setPosition(kBoardW - 5, kBoardH - 10);
  // The button belongs to the panel, so its listener holds the panel weakly to avoid a cycle.
  std::weak_ptr<Node> self = weak_from_this();
  closeBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<uiFreePKRules>(self.lock())) me->close();
  });
  bg_->addChild(closeBtn_, 99);

  auto plate = ruleInfo::titleStrip(getLangTxt("规则说明"));
  plate->setPosition(kBoardW / 2, kBoardH - 35);
  bg_->addChild(plate, 1);

  lst_ = ruleInfo::textList({kListW, kListH});
  lst_->setPosition(20, 15);
  bg_->addChild(lst_, 1);

  // The loop indexes kRulesCaptions by the size of data_, so the two must have the same number of
  // entries.
  for (std::size_t i = 0; i < data_.size(); ++i) addValueRow(i, getLangTxt(kRulesCaptions[i]));
  addSpacer(kSpacerH);
  const auto& sections = rulesSections();
  for (std::size_t s = 0; s < sections.size(); ++s) {
    addTitle(getLangTxt(sections[s].title));
    // Numbering starts again in each section: the first runs from 1 to 3, the second from 1 to 6.
    int n = 0;
    for (const char* line : sections[s].lines) addLine(std::to_string(++n) + "." + getLangTxt(line));
    if (s + 1 < sections.size()) addSpacer(kSectionGap);
  }
  // Has to come after the value rows, because fill() uses the labels in data_ without checking
  // them.
  fill();
  showActionByKey("bg");
}

void uiFreePKRules::addValueRow(std::size_t i, const std::string& caption) {
  auto row = ui::Layout::create();
  row->setContentSize({kListW, kRowH});
  auto cap = MyLabel::create(caption, 24, Color3B::white());
  cap->setAnchorPoint({0, 0});
  cap->setPosition(0, 0);
  row->addChild(cap);
  auto value = MyLabel::create(kUnfilled, 24, kRulesValueColour);
  value->setAnchorPoint({0, 0});
  // The value starts where the measured caption ends, so captions of different length in other
  // languages still fit.
  value->setPosition(cap->getContentSize().width, 0);
  row->addChild(value);
  data_[i] = value;
  lst_->pushBackCustomItem(row);
  // Only the caption is recorded; the figure beside it is read through values().
  rowTexts_.push_back(caption);
}

void uiFreePKRules::addSpacer(float height) {
  auto row = ui::Layout::create();
  row->setContentSize({kListW, height});
  lst_->pushBackCustomItem(row);
  // The empty text keeps rowTexts_ in step with the list's rows.
  rowTexts_.emplace_back();
}

void uiFreePKRules::addTitle(const std::string& text) {
  auto row = ui::Layout::create();
  row->setContentSize({kListW, kRowH});
  auto label = MyLabel::create(text, 25, kRulesTitleColour);
  label->setAnchorPoint({0, 0});
  label->setPosition(0, 0);
  row->addChild(label);
  lst_->pushBackCustomItem(row);
  rowTexts_.push_back(text);
}

void uiFreePKRules::addLine(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = 20;
  p.color = kRulesLineColour;
  p.fix = kListW;
  auto label = MyLabel::newCustom(p);
  label->setAnchorPoints({0, 0});
  // The height is measured from the finished label, since a long line may take more than one row
  // of text. The row is kTextPad taller and the label is raised by as much, which leaves the gap
  // below the text.
  const float height = label->getHeight();
  auto row = ui::Layout::create();
  row->setContentSize({kListW, height + kTextPad});
  label->setPosition(0, kTextPad);
  row->addChild(label);
  lst_->pushBackCustomItem(row);
  rowTexts_.push_back(text);
}

void uiFreePKRules::fill() {
  // These two are set first so that they read kAbsent when there is no ladderM. The current score
  // instead keeps kUnfilled when ladderM, the own player, his data or the score is missing.
  data_[1]->setString(kAbsent);
  data_[2]->setString(kAbsent);
  if (!ladderM) return;
  if (const LadderPlayerPtr own = ladderM->getMyObj(); own && own->hasData() && own->getData().ladScore)
    data_[0]->setString(std::to_string(*own->getData().ladScore));
  // The best score and the duels won are the season record's; the own duel
  // record holds neither.
  const LadderIfRecord& season = ladderM->getLadderIf();
  data_[1]->setString(rulesFigure(season.topScore));
  data_[2]->setString(rulesFigure(season.winSum));
}

std::array<std::string, 3> uiFreePKRules::values() const {
  std::array<std::string, 3> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = data_[i] ? data_[i]->getString() : std::string();
  return out;
}

std::vector<std::string> uiFreePKRules::rowTexts() const { return rowTexts_; }

void uiFreePKRules::close() {
  // A second tap while the panel is closing does not start the action again.
  if (isClosing()) return;
  closeActionByKey("bg");
  setWhite();
}

}  // namespace orv::app
