/*
 * Turns fixed paragraphs into two text sections, the rules and then a tip. Each paragraph has
 * three parts looked up separately, so that the middle one can take the highlight colour as a run
 * of its own.
 */
#include "app/uitab/activity/content/rechargeback/RechargeBackTexts.h"

#include <array>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

using RechargeBackParagraph = std::array<const char*, 3>;  // plain, highlighted, plain

// The percentage and its example are plain text and have to be changed together: 1000 diamonds at
// 130% make 1300.
constexpr std::array<RechargeBackParagraph, 4> kRechargeBackRules{{
    {"本次删档付费测试中充值所得的钻石，将在之后的不删档测试中按", "130%",
     "返还给您（例如充值1000钻石，返还1300钻石），充得越多返得越多；只计算实际充值获得的钻石，赠送的钻石不计入。"},
    {"本次测试中通过充值获得的VIP经验", "（答题所得的除外）", "将带入之后的测试，并享有相应VIP等级的特权。"},
    {"之后的测试需用同一账号登录，钻石和VIP经验将发放给", "正式开服后创建的第一个角色", "，请牢记您的账号。"},
    {"以上返还", "不算作首次充值", "，首充活动仍然为您保留。"},
}};

constexpr RechargeBackParagraph kRechargeBackTip{
    "请确认之后测试使用的账号", "与本次测试相同",
    "（例如本次用账号orvane_tester01登录，之后也请用它登录），返还只发给该账号创建的第一个角色。"};

std::vector<TextAreaRun> rechargeBackRuns(const RechargeBackParagraph& p, float fontSize, Color3B highlight) {
  const Color3B white = Color3B::white();
  return {{getLangTxt(p[0]), white, fontSize},
          {getLangTxt(p[1]), highlight, fontSize},
          {getLangTxt(p[2]), white, fontSize}};
}

TextAreaRun rechargeBackTitle(const char* word, float fontSize) {
  // The brackets go through langMarks apart from the word, so the lookup key is the bare word.
  return {langMarks("【") + getLangTxt(word) + langMarks("】"), Color3B::white(), fontSize};
}

}  // namespace

std::vector<TextAreaSection> rechargeBackSections(float fontSize, Color3B highlight, float sectionGap) {
  TextAreaSection rules;
  rules.title = rechargeBackTitle("活动说明", fontSize);
  rules.needIdx = true;
  rules.idxColor = Color3B::white();
  for (const RechargeBackParagraph& p : kRechargeBackRules)
    rules.content.push_back(rechargeBackRuns(p, fontSize, highlight));
  TextAreaSection tip;
  // Only the second section sets this distance; the rules keep the default, as the tip does for
  // needIdx.
  tip.vDis = sectionGap;
  tip.title = rechargeBackTitle("温馨提示", fontSize);
  tip.content.push_back(rechargeBackRuns(kRechargeBackTip, fontSize, highlight));
  return {rules, tip};
}

}  // namespace orv::app::activityUi
