/*
 * Builds the quiz dialog's text from the two numbers the caller passes, without checking them
 * against the player's diamonds. OK is inherited from ConfirmDB, so it does nothing until the
 * opener has called setEvent on the returned dialog.
 */
#include "app/uitab/costDialongBox/activity/ActivityOneKeyDB.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

std::shared_ptr<ActivityOneKeyDB> ActivityOneKeyDB::create(std::function<void()> openFn, std::function<void()> closeFn,
                                                           std::weak_ptr<UIControl> uiC, int64_t questionsLeft,
                                                           int64_t diamonds) {
  auto d = engine::make<ActivityOneKeyDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("是否花费") + " ", dbColor::kBody);
  d->addPrice(textureProp::gold, " " + std::to_string(diamonds) + " ");
  d->addRun(getLangTxt("一键回答"), dbColor::kBody);
  d->addLine(getLangTxt("剩余的") + " ", dbColor::kBody, 40.0f);
  d->addRun(std::to_string(questionsLeft), dbColor::kYellow);
  d->addRun(" " + getLangTxt("道") + getLangTxt("问题") + langMarks("？"), dbColor::kBody);
  // Runs after the whole text is in place, the order the other dialogs built here follow too.
  d->virtualInit();
  return d;
}

}  // namespace orv::app
