/*
 * Builds the tower restart warning and shows today's reset count from the tower model. The restart
 * itself is left to the callback the opener sets, which the inherited OK runs.
 */
#include "app/uitab/costDialongBox/climbTower/costCTowerDB.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/climbtower/ClimbTowerM.h"

namespace orv::app {

std::shared_ptr<costCTowerDB> costCTowerDB::create(std::function<void()> openFn, std::function<void()>,
                                                   std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<costCTowerDB>(std::move(openFn), nullptr, std::move(uiC));
  const int64_t resets = ClimbTowerM ? ClimbTowerM->getResetNum() : 1;
  d->addRun(getLangTxt("从第一层"), dbColor::kBodyBlue);
  d->addRun(getLangTxt("重新开始遗迹秘境"), dbColor::kPink);
  // This piece is a plain literal that does not pass through getLangTxt, so it is added for the
  // "cn" build alone.
  if (buildLanguageIs("cn")) d->addRun("挑战，", dbColor::kBodyBlue);
  d->addLine(getLangTxt("之前的挑战将重置"), dbColor::kBodyBlue, 40.0f);
  // The question and the opening of the count share one line here, unlike addBoughtToday, which
  // also has a different wording.
  d->addLine(getLangTxt("是否继续？") + langMarks("（") + getLangTxt("本日已重置"), dbColor::kBodyBlue, 40.0f);
  d->addRun(std::to_string(resets), dbColor::kRed);
  d->addRun(getLangTxt("次）"), dbColor::kBodyBlue);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
