/*
 * Lists sweep replies as a running series of rounds. show() hands a reply to the registered open
 * screen, or builds a new one that keeps it in first_ until onEnter has found the widgets. Both
 * ways end in addRounds, which updates the count and the texts even where the layout lacks a
 * widget.
 */
#include "app/uitab/sweep/UISweepController.h"

#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/BagM.h"
#include "app/models/ServerFields.h"
#include "app/models/instance/InsM.h"
#include "app/common/IdRanges.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/Button.h"

namespace orv::app {

using namespace engine;

namespace {

// Weak, so the registration does not keep a closed screen alive. onEnter sets it and onExit clears
// it.
std::weak_ptr<UISweepController>& openSweepScreen() {
  static std::weak_ptr<UISweepController> open;
  return open;
}

}  // namespace

UISweepController::UISweepController(nlohmann::json reply) : first_(std::move(reply)) {}

std::weak_ptr<UISweepController> UISweepController::current() { return openSweepScreen(); }

void UISweepController::show(const nlohmann::json& reply, const std::shared_ptr<UIControl>& over,
                             const nlohmann::json* buttonInfo) {
  if (auto open = openSweepScreen().lock()) {
    open->reSweep(reply);
    return;
  }
  auto layer = over ? over->getLayer() : nullptr;
  if (!layer || !ScenesM) {
    logError("UISweepController: no screen to show the sweep result over");
    return;
  }
  auto screen = std::make_shared<UISweepController>(reply);
  // Set before addCCSUI, so the record is in place whenever onEnter runs.
  if (buttonInfo) screen->setSweepButtonInfo(*buttonInfo);
  if (auto ui = ScenesM->addCCSUI(screen, kLayout, kName, layer))
    ui->setLocalZOrder(kZ);
}

void UISweepController::onEnter() {
  openSweepScreen() = std::static_pointer_cast<UISweepController>(shared_from_this());
  auto* root = uiWidget();
  if (!root) return;
  if (auto* title = root->seekByNameAs<ui::Text>("Label_title")) title->setString(getLangTxt("扫荡结果"));
  list_ = root->seekByNameAs<ui::ListView>("ListView_result");
  left_ = root->seekByNameAs<ui::Text>("Label_left");
  if (auto* close = root->seekByNameAs<ui::Button>("Button_close")) {
    close->setTitleText(getLangTxt("确定"));
    // Held weakly, so a tap that arrives after the screen has gone does nothing.
    std::weak_ptr<UIController> self = weak_from_this();
    close->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) static_cast<UISweepController&>(*me).close();
    });
  }
  addRounds(first_);
}

void UISweepController::reSweep(const nlohmann::json& reply) { addRounds(reply); }

void UISweepController::addRounds(const nlohmann::json& reply) {
  if (!reply.is_object()) return;
  ServerFieldReader r("sweep result");
  // A special line's level sweeps too; its ids lie above the elite band.
  auto insId = r.whole(reply, "InsID", 1, MAGIC_START_INS_ID + MAX_MID_SPE_INS_DIFFICULTY);
  auto num = r.whole(reply, "Num", 1, 999);
  r.logFaults();
  std::string stage;
  if (insId.present() && InsM) stage = InsM->getInsById(static_cast<int>(*insId.value)).getName();
  // A reply without a usable Num still counts as one round; without a usable InsID its lines just
  // lack the stage name.
  const int n = static_cast<int>(num.valueOr(1));
  for (int i = 0; i < n; ++i) {
    ++rounds_;
    // Skips the row but keeps counting: 95 rounds followed by 10 leave 100 lines and a count of
    // 105.
    if (static_cast<int>(lines_.size()) >= kMaxRows) continue;
    std::string line = getLangTxt("扫荡") + " " + std::to_string(rounds_);
    if (!stage.empty()) line += "  " + stage;
    lines_.push_back(line);
    if (list_) {
      LabelParams p;
      p.text = line;
      p.size = 20;
      auto label = MyLabel::create(p);
      auto row = ui::Layout::create();
      row->setContentSize({list_->getContentSize().width, 36});
      // Anchored at its left middle, the label at height 18 is centred in the 36 high row.
      label->setAnchorPoint({0, 0.5f});
      label->setPosition(10, 18);
      row->addChild(label);
      list_->pushBackCustomItem(row);
    }
  }
  if (list_) {
    list_->refreshView();
    list_->jumpToBottom();
  }
  // The card count is read from the bag anew for each reply, and is 0 without a bag model.
  if (left_)
    left_->setString(getLangTxt("扫荡券") + langMarks("：") + std::to_string(BagM ? BagM->getNumById(SWEEP_CARD_ID) : 0));
}

void UISweepController::close() {
  // It stands on the layer of the screen it was shown over; that screen stays.
  if (auto ui = uiCPtr())
    if (ScenesM) ScenesM->destroyCCSUI(ui->getRealName(), true);
}

void UISweepController::onExit() {
  // Clears the registration only if it is still this screen's, so a newer screen that entered
  // before this one left stays registered.
  if (openSweepScreen().lock().get() == this) openSweepScreen().reset();
}

}  // namespace orv::app
