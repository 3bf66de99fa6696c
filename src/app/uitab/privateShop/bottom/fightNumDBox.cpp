/*
 * Builds the confirm dialog that tells how many players are challenging the guard. create reads
 * the count from priShopM once, turns bodyRuns into coloured runs and lines, then initialises the
 * dialog and sets its OK action. The number in an open box does not follow later changes in the
 * model.
 */
#include "app/uitab/privateShop/bottom/fightNumDBox.h"

#include <optional>
#include <utility>

#include "app/models/privateShop/priShopM.h"

namespace orv::app::priShop {

namespace {
// A blank line between the count and the question.
constexpr float kFightNumBlankLine = 40;
}  // namespace

// Runs without newLine continue the current line, so a count of 3 reads as one sentence with a red
// 3 in it. Only the Chinese body has an empty newLine run, which stands for a gap and not for
// text.
std::vector<fightNumDBox::Run> fightNumDBox::bodyRuns(int64_t count, bool english) {
  const std::string n = std::to_string(count);
  if (english)
    return {{n, true, false}, {" player are challenging guards now", false, false}, {"Continue?", false, true}};
  return {{"当前神秘商店有", false, false},
          {n, true, false},
          {"人在进行挑战", false, false},
          {"", false, true},
          {"是否继续？", false, true}};
}

fightNumDBox::fightNumDBox(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC), kTextWidth) {}

std::shared_ptr<fightNumDBox> fightNumDBox::create(std::function<void()> onSure, std::function<void()> openFn,
                                                   std::function<void()> closeFn, std::weak_ptr<UIControl> uiC) {
  auto box = engine::make<fightNumDBox>(std::move(openFn), std::move(closeFn), std::move(uiC));
  box->count_ = priShopM ? priShopM->getBtNum() : 0;
  // Written per language, not through the text lookup.
  bool blank = false;
  for (const Run& run : bodyRuns(box->count_, buildLanguageIs("en"))) {
    const engine::Color3B color = run.isCount ? dbColor::kRed : dbColor::kBody;
    if (run.newLine && run.text.empty()) {
      // An empty line is only remembered here; the next line with text takes kFightNumBlankLine as
      // its spacing. In English no gap is pending, so the question is added with nullopt.
      blank = true;
    } else if (run.newLine) {
      box->addLine(run.text, color, blank ? std::optional<float>(kFightNumBlankLine) : std::nullopt);
      blank = false;
    } else {
      box->addRun(run.text, color);
    }
  }
  box->virtualInit();
  box->setEvent(std::move(onSure));
  return box;
}

}  // namespace orv::app::priShop
