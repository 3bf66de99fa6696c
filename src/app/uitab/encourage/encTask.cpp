/*
 * Builds a task pop-up in two stages: the constructor makes the attachment box, the two lists and
 * the button, then setCondition appends one framed row to the text list. The labels are created
 * and measured first, because the row's height and the right-aligned start of the progress line
 * both depend on their sizes.
 */
#include "app/uitab/encourage/encTask.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

// The box comes before the lists because the attachment list is placed inside it.
encTask::encTask(int btnType) {
  initInfoBg();
  initListView();
  setBtnType(btnType);
}

std::shared_ptr<encTask> encTask::create(int btnType) { return make<encTask>(btnType); }

void encTask::setCondition(const std::string& text, bool showProgress, int64_t current, int64_t target) {
  initFirstListView();
  const float rowW = lst1_->getContentSize().width;
  LabelParams cp;
  cp.text = text;
  cp.size = kFontSize;
  cp.fix = width_ - 30;
  auto condition = MyLabel::newCustom(cp);
  condition->setName("condition");
  condition->setAnchorPoints({0, 1});

  // The progress line: caption, the unmet count in red, then "/target",
  // laid end to end and right-aligned.
  std::vector<ui::TextPtr> progress;
  // A met count leaves the vector empty, so both sums below stay 0 and the row holds the condition
  // alone. With 3 of 5 the numbers read "3" and "/5"; with 5 of 5 no progress is added.
  if (showProgress && current < target) {
    auto part = [&](const char* name, const std::string& s, std::optional<Color3B> color) {
      LabelParams p;
      p.text = s;
      p.size = kFontSize;
      p.color = color;
      auto label = MyLabel::create(p);
      label->setAnchorPoint({0, 0});
      label->setName(name);
      progress.push_back(label);
    };
    part("progress", getLangTxt("进度") + langMarks("："), std::nullopt);
    part("current", std::to_string(current), kUnmetColor);
    part("target", "/" + std::to_string(target), std::nullopt);
  }
  float progressW = 0, progressH = 0;
  for (const auto& label : progress) {
    progressW += label->getContentSize().width;
    progressH = std::max(progressH, label->getContentSize().height);
  }
  const float rowH = std::max(kMinRowHeight, condition->getHeight() + progressH + kRowPadding);

  auto& row = lst1_->getBackCustomItemByLayout(rowH);
  row.setName("condition_row");
  auto plate = ui::ImageView::create(kRowPlate);
  plate->setScale9Enabled(true);
  plate->setContentSize({rowW, rowH});
  plate->setAnchorPoint({0, 0});
  row.addChild(plate, -1);
  // The condition is anchored at its top left and hangs 5 below the row's top, while the progress
  // parts stand 5 above its bottom.
  condition->setPosition(5, rowH - kRowPadding / 2);
  row.addChild(condition);
  // In a row 300 wide, parts totalling 60 start at 235 and end at 295.
  float x = rowW - 5 - progressW;
  for (const auto& label : progress) {
    label->setPosition(x, kRowPadding / 2);
    x += label->getContentSize().width;
    row.addChild(label);
  }
}

}  // namespace orv::app
