// The skill tooltip's description: placeholders filled exactly and shown
// whole, values spliced unrounded, the runs and their colours, the attack a
// damage type picks, the summon panel's rows, and the per-level lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/models/Skill.h"
#include "app/props/skillprop.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/heroAttr/heroSkill/SkillDescText.h"
#include "app/uitab/heroAttr/heroSkill/SkillTooltipValues.h"
#include "app/uitab/heroAttr/heroSkill/SummonSkillDesc.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "support/LogCapture.h"
#include "app/uikit/KitTestSupport.h"

namespace orv::app {
namespace {

using props::Segment;

// The run tests compare these colours exactly, and the screenshot test allows a small difference
// per channel. Several tests also use kNumber as a filter to pull the filled-in values out of a
// sentence, so if the tooltip's number colour changes and this one does not, those lists come back
// empty.
constexpr engine::Color3B kPlain{255, 184, 80};
constexpr engine::Color3B kNumber{0, 255, 0};

// Both attacks are passed whatever the type is, so a test can give the two different values and
// see which one the type picks. Only V and V2 can be set; the other three slots stay 0. All values
// built here share one row name, which matters for the test that counts log lines per row.
SkillParamValues params(int type, int physical, int magic, double v, double v2 = 0) {
  SkillParamValues p;
  p.valueName = {v, v2, 0, 0, 0};
  p.tmp_Attr_PAttack = physical;
  p.tmp_Attr_MAttack = magic;
  p.tmpPMType = type;
  p.row = "test";
  return p;
}

// Drops the colours and the run boundaries, so a test can look for a figure or compare a sentence
// without knowing where it was split.
std::string joined(const std::vector<DescriptionRun>& runs) {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}

class SkillDesc : public test::KitFixture {
 protected:
  // Faults are logged once per row and the row name is shared, so what an earlier test logged is
  // forgotten before each test starts.
  SkillDesc() { forgetPlaceholderFaultLog(); }
};

// Rounding up happens once, on the finished result: 301 x 1.5 + 40 = 491.5 shows 492, while 300 x
// 1.5 + 40 is exactly 490 and stays. The two rows with A*1.1 guard the arithmetic itself: in
// binary floating point 330 x 1.1 + 137 comes out a hair above 500, and rounding that up would
// show 501.
TEST_F(SkillDesc, PlaceholdersAreFilledExactlyAndRoundedUp) {
  struct Case {
    SkillParamValues values;
    const char* placeholder;
    const char* shows;
  };
  // Types 0 and 4 pick no attack, so A*3 + V leaves just V, 7. Brackets and spaces are covered
  // too: (10 + 1000) / 3 = 336.67 shows 337, and 2 x 10 + 7 = 27 reads V2 from the second slot.
  const Case cases[] = {
      {params(1, 301, 0, 40), "A*1.5 + V", "492"},
      {params(1, 300, 0, 40), "A*1.5 + V", "490"},
      {params(1, 330, 0, 137), "A*1.1 + V", "500"},
      {params(2, 0, 330, 137), "A*1.1 + V", "500"},
      {params(3, 301, 200, 0), "A", "251"},
      {params(0, 301, 200, 7), "A*3 + V", "7"},
      {params(4, 301, 200, 7), "A*3 + V", "7"},
      {params(1, 10, 0, 1000, 7), "2 * A + V2", "27"},
      {params(1, 10, 0, 1000, 7), "(A + V) / 3", "337"},
      {params(1, 1000, 0, 0.11), "0.5*A + 4*V", "501"},
  };
  // One object serves all cases, so each setParamValues must fully replace the values of the case
  // before.
  SkillDescText text;
  for (const Case& c : cases) {
    text.setParamValues(c.values);
    EXPECT_EQ(text.countFormulaValue(c.placeholder), std::optional<std::string>(c.shows)) << c.placeholder;
  }
  // The mean of 301 and 200 is 250.5, and the function already returns it rounded up, before any
  // formula uses it.
  EXPECT_EQ(attackForDamageType(3, 301, 200), 251);
  EXPECT_EQ(attackForDamageType(0, 301, 200), 0);
  EXPECT_EQ(attackForDamageType(4, 301, 200), 0);
  EXPECT_EQ(attackForDamageType(2, 301, 200), 200);
}

TEST_F(SkillDesc, RunsFollowTheTextPieceByPiece) {
  SkillDescText text;
  // With A = 100 and V = 40, {A+V} fills as 140 and {A*2} as 200.
  text.setParamValues(params(1, 100, 0, 40));
  // Placeholders at the start, the middle and the end; a value after its text.
  const std::vector<Segment> list = {{std::string("{A+V} and {A*2} then "), 25.6}, {std::string("% up to {A+V}")}};
  text.setUsefulText(&list);
  // Plain and number runs alternate strictly, which is why a text that starts or ends with a
  // placeholder yields an empty plain run there. The segment's own value 25.6 keeps its decimals,
  // unlike a filled placeholder.
  const std::vector<DescriptionRun> want = {
      {"", kPlain},  {"140", kNumber}, {" and ", kPlain}, {"200", kNumber},    {" then ", kPlain},
      {"25.6", kNumber}, {"% up to ", kPlain}, {"140", kNumber}, {"", kPlain},
  };
  EXPECT_EQ(text.runs(), want);

  // The empty form is one empty run; a locked skill one blank.
  const std::vector<Segment> empty = {{std::string()}};
  text.setUsefulText(&empty);
  EXPECT_EQ(text.runs(), (std::vector<DescriptionRun>{{"", kPlain}}));
  text.setUsefulText(nullptr);
  EXPECT_EQ(text.runs(), (std::vector<DescriptionRun>{{" ", kPlain}}));
  // The label exists and keeps its fixed width even after the null text of a locked skill.
  ASSERT_TRUE(text.label());
  EXPECT_EQ(text.label()->getRectWidth(), SkillDescText::kWidth);
}

TEST_F(SkillDesc, ABrokenPlaceholderShowsItsTextAndTheRestStillShows) {
  struct Case {
    const char* text;
    const char* shows;
  };
  // What is shown is the placeholder's inner text without its braces: an unclosed brace
  // disappears, an empty pair leaves the two spaces around it, and an unknown name or a division
  // by zero shows the formula as written. A stray closing brace is dropped, while the good
  // placeholder before it still fills as 100 + 40 = 140.
  const Case cases[] = {
      {"a {A b", "a A b"},   {"a {} b", "a  b"},     {"a {B*2} b", "a B*2 b"},
      {"a {A/0} b", "a A/0 b"}, {"a {A+V}x} b", "a 140x b"},
  };
  for (const Case& c : cases) {
    // Without this, the second case would find its fault already logged for the same row and the
    // log check would fail.
    forgetPlaceholderFaultLog();
    orv::test::LogCapture log;
    SkillDescText text;
    text.setParamValues(params(1, 100, 0, 40));
    // The value 5.0 and the second segment follow the broken text, to show that a fault does not
    // cut off what comes after it. The whole number appears as "5", without a decimal point.
    const std::vector<Segment> list = {{std::string(c.text), 5.0}, {std::string(" end")}};
    text.setUsefulText(&list);
    EXPECT_EQ(joined(text.runs()), std::string(c.shows) + "5 end") << c.text;
    EXPECT_TRUE(log.contains("cannot be filled")) << c.text;
    // Logged once per row, however often it is shown.
    text.setUsefulText(&list);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("cannot be filled") != std::string::npos; }),
              1)
        << c.text;
  }
  // A text far too long or too deep fails the same way, never runs.
  SkillDescText text;
  text.setParamValues(params(1, 100, 0, 40));
  EXPECT_FALSE(text.countFormulaValue(std::string(300, '1')));
  EXPECT_FALSE(text.countFormulaValue(std::string(40, '(') + "A" + std::string(40, ')')));
}

TEST_F(SkillDesc, TheShippedRowsInTheTooltipAndTheHandbook) {
  const props::SkillRow& r363 = *props::skillprop().getProp(36, 3);
  // Each language has its own wording around the same formulas, so both must produce the same
  // figures.
  for (bool english : {false, true}) {
    const auto list = (english ? r363.LvlDsc.en : r363.LvlDsc.cn).render(1);
    SkillDescText handbook;
    handbook.setParamValues(handbookParamValues(r363));
    handbook.setUsefulText(&list);
    EXPECT_NE(joined(handbook.runs()).find("540"), std::string::npos) << joined(handbook.runs());

    SkillDescText hero;
    // The same rendered text is filled twice, from the handbook's values and then from a hero's,
    // and the figure must follow the values: 540 in the handbook, 3340 for a physical attack of
    // 1000. The level's V is dereferenced, so the shipped row must have one at level 1.
    hero.setParamValues(params(1, 1000, 0, *r363.V_Value.at(1)));
    hero.setUsefulText(&list);
    EXPECT_NE(joined(hero.runs()).find("3340"), std::string::npos) << joined(hero.runs());

    // A holy hero's healing and damage: A is the mean of 1200 and 800.
    const props::SkillRow& r21 = *props::skillprop().getProp(2, 1);
    const auto list21 = (english ? r21.LvlDsc.en : r21.LvlDsc.cn).render(10);
    SkillDescText holy;
    holy.setParamValues(params(3, 1200, 800, *r21.V_Value.at(10), *r21.V2_Value.at(10)));
    holy.setUsefulText(&list21);
    // Keeping just the number runs makes the check independent of the wording, but not of the
    // order: both languages must name the two figures in the same sequence.
    std::vector<std::string> numbers;
    for (const auto& run : holy.runs())
      if (run.color == kNumber) numbers.push_back(run.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"12600", "2455"}));
  }
}

TEST_F(SkillDesc, TheSummonPanelDescribesEachSkillWithItsOwnValues) {
  // Summon 1006 at skill level 5 with a magic attack of 100.
  const auto rows = summonSkillRows(1006);
  // The count is asserted before the rows are indexed, so a missing row ends the test instead of
  // reading past the end.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->SkillIdx, 1);
  EXPECT_EQ(rows[1]->SkillIdx, 2);
  const auto runs = summonDescriptionRuns(1006, 5, 2, SummonAttacks{40, 100});
  ASSERT_EQ(runs.size(), 2u);
  std::vector<std::string> first, second;
  for (const auto& r : runs[0])
    if (r.color == kNumber) first.push_back(r.text);
  // Besides the figures, this checks that the panel's plain text has its own colour, not the
  // tooltip's orange.
  for (const auto& r : runs[1]) {
    if (r.color == kNumber) second.push_back(r.text);
    else EXPECT_EQ(r.color, (engine::Color3B{24, 150, 170}));
  }
  EXPECT_EQ(first, (std::vector<std::string>{"8.75"}));  // 5 + 0.2 x 5 + 0.11 x 25, unrounded
  EXPECT_EQ(second, (std::vector<std::string>{"95"}));   // 0.35 x 100 + (30 + 6 x 5), V of its own row
  // A summon without rows of its own is described by its model's (1016 by
  // 10036); forms have no skill 1, and a unit without rows has nothing.
  const auto model = summonSkillRows(1016);
  ASSERT_EQ(model.size(), 1u);
  // Compared by address: the fallback hands out the table's own row, not a copy.
  EXPECT_EQ(model[0], props::skillprop().getProp(10036, 1));
  EXPECT_TRUE(summonSkillRows(1007).empty());
  EXPECT_TRUE(summonSkillRows(99999).empty());

  engine::Node parent;
  auto labels = skillDesc(parent, 1006, 5, 2, SummonAttacks{40, 100});
  ASSERT_EQ(labels.size(), 2u);
  // The y axis points up, so a smaller y places the second skill's label below the first.
  EXPECT_LT(labels[1]->getPositionY(), labels[0]->getPositionY());
}

TEST_F(SkillDesc, PerLevelLinesCarryTheirOwnSign) {
  const props::SkillRow& r341 = *props::skillprop().getProp(34, 1);
  SkillInfo info;
  info.val = 310;
  info.val2 = 5.15;
  info.rate = 39.85;
  SkillUpInfo up;
  // The numeric steps carry no sign and the line adds " +" itself, whereas the rate step is text
  // that brings its own sign. Adding a plus to it would read "+-0.15%".
  up.val = 60;
  up.val2 = 0.15;
  up.rate = "-0.15%";
  auto lines = skillStepLines(r341, info, up);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].step, " +60");
  EXPECT_EQ(lines[1].step, " +0.15");
  EXPECT_EQ(lines[2].step, "-0.15%");
  EXPECT_EQ(stepLineText(lines[2]).find('+'), std::string::npos);
  // A value of 0 at the level lists no line.
  info.val2 = 0;
  // The current value decides, not the step: val2 is 0 while up.val2 is still 0.15, and the line
  // is left out.
  EXPECT_EQ(skillStepLines(r341, info, up).size(), 2u);
}

class SkillDescScreenshot : public test::KitFixture {
 protected:
  SkillDescScreenshot() : test::KitFixture(engine::HeadlessOptions{true, 1136, 640}, "cn") {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Whether some pixel of the label's lines (330 wide, downward from its
  // origin) is near `want`.
  static bool shows(const engine::Image& shot, const CustomListLabel& label, engine::Color3B want) {
    const engine::Vec2 top = label.convertToWorldSpace({0, 0});
    const int x0 = static_cast<int>(top.x), x1 = static_cast<int>(top.x + SkillDescText::kWidth);
    // The label's origin is its top edge, so the search runs downward by its height, with 4 pixels
    // to spare at both ends.
    const int y0 = static_cast<int>(top.y - label.getHeight() - 4), y1 = static_cast<int>(top.y + 4);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // World y counts up from the bottom and image rows count down from the top, so y = 600 is
        // row 39. Positions without a pixel are skipped.
        auto p = shot.pixel(x, 640 - 1 - y);
        // A tolerance of 6 per channel accepts slightly blended pixels but keeps the green and the
        // orange well apart.
        if (p && std::abs(p->r - want.r) <= 6 && std::abs(p->g - want.g) <= 6 && std::abs(p->b - want.b) <= 6)
          return true;
      }
    return false;
  }
};

TEST_F(SkillDescScreenshot, TheTooltipShowsNumbersGreenAndTextOrange) {
  const props::SkillRow& r21 = *props::skillprop().getProp(2, 1);
  const props::SkillRow& r363 = *props::skillprop().getProp(36, 3);
  // Holds the text objects past the loop, because the checks after the frame still read their
  // labels.
  std::vector<std::unique_ptr<SkillDescText>> texts;
  float y = 600;
  for (bool english : {false, true}) {
    auto holy = std::make_unique<SkillDescText>();
    holy->setParamValues(params(3, 1200, 800, *r21.V_Value.at(10), *r21.V2_Value.at(10)));
    const auto l21 = (english ? r21.LvlDsc.en : r21.LvlDsc.cn).render(10);
    holy->setUsefulText(&l21);
    auto book = std::make_unique<SkillDescText>();
    book->setParamValues(handbookParamValues(r363));
    const auto l363 = (english ? r363.LvlDsc.en : r363.LvlDsc.cn).render(1);
    book->setUsefulText(&l363);
    for (auto* t : {holy.get(), book.get()}) {
      // English stands 560 to the right of Chinese; y restarts at 600 for each column, so the
      // labels do not overlap and each search area holds one text.
      t->label()->setPosition(40 + (english ? 560 : 0), y);
      scene->addChild(t->label());
      y -= t->label()->getHeight() + 20;
    }
    y = 600;
    texts.push_back(std::move(holy));
    texts.push_back(std::move(book));
  }
  frame();
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  for (const auto& t : texts) {
    EXPECT_EQ(t->label()->getRectWidth(), SkillDescText::kWidth);
    EXPECT_GT(t->label()->getHeight(), 0);
    EXPECT_TRUE(shows(*shot, *t->label(), kNumber));
    EXPECT_TRUE(shows(*shot, *t->label(), kPlain));
  }
  // The picture is written only when the variable names a folder; the checks above do not depend
  // on it.
  if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(*shot, std::string(dir) + "/skill_tooltip.png");
}

}  // namespace
}  // namespace orv::app
