/*
 * Connects the five buttons of the main panel to the screen and keeps the countdown of the
 * player's own caravan. A tap or a tutorial step runs one shared action, which looks the screen up
 * through the wrapper at that moment. The running flag decides whether the start button or the
 * countdown label shows, and whether a tick computes anything. The ticks work out the seconds left
 * from the escort model, write them only when they change and tell the screen when they reach 0.
 */
#include "app/uitab/escort/btns/EscortBtnController.h"

#include <array>

#include "app/Audio.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/times/escortBuyDialogBox.h"
#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app::escortUi {

namespace {

using engine::ui::TouchEventType;

constexpr const char* kBtnRuleIcon = "res/common/texture/why.png";
constexpr float kBtnRuleIconScale = 0.8f;
constexpr const char* kBtnOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
constexpr const char* kBtnListSound = "res/common/sounds/effect/button/bag_push_panel.mp3";
constexpr float kBtnFaceSize = 24;

void btnSound(const char* file, const void* owner) {
  if (Audio) Audio->playSound(file, owner);
}

}  // namespace

std::shared_ptr<EscortBtnController> EscortBtnController::create(std::weak_ptr<UIControl> uiC) {
  auto bar = std::make_shared<EscortBtnController>(std::move(uiC));
  bar->wire();
  return bar;
}

EscortBtnController::EscortBtnController(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortBtnController::~EscortBtnController() = default;

// Runs once from create, so the screen and its layout must already be reachable through the
// wrapper. A missing button is logged and skipped, and the others still work.
void EscortBtnController::wire() {
  auto screen = escortScreenOf(uiC_);
  auto* root = screen ? screen->layoutRoot() : nullptr;
  panel_ = root ? root->seekByNameAs<engine::ui::Widget>(UIEscortController::kMainPanel) : nullptr;
  if (!panel_) {
    logError("EscortBtnController: the layout has no %s; the buttons are not wired", UIEscortController::kMainPanel);
    return;
  }
  using Action = void (*)(UIEscortController&, EscortBtnController&);
  struct Entry {
    const char* name;
    const char* face;  // none: the rules icon
    Action action;
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Entry.
  // They get the screen and the bar as arguments when they run.
  const std::array<Entry, 5> entries = {{
      {kRuleButton, nullptr, [](UIEscortController& s, EscortBtnController&) { s.showRule(); }},
      {kReportButton, "战讯",
       [](UIEscortController& s, EscortBtnController&) {
         btnSound(kBtnOpenSound, s.uiC());
         s.showReport();
       }},
      {kEscortButton, "开启护送", [](UIEscortController&, EscortBtnController& b) { b.onEscortClick(); }},
      {kLineupButton, "调整布阵", [](UIEscortController& s, EscortBtnController&) { s.showLineup(); }},
      {kRefreshButton, "换一批",
       [](UIEscortController& s, EscortBtnController&) {
         btnSound(kBtnListSound, s.uiC());
         s.getPlayers(0);
       }},
  }};
  for (const Entry& e : entries) {
    auto* w = panel_->seekByNameAs<engine::ui::Widget>(e.name);
    if (!w) {
      logError("EscortBtnController: the main panel has no %s", e.name);
      continue;
    }
    buttons_[e.name] = std::static_pointer_cast<engine::ui::Widget>(w->ptr());
    const engine::Size size = w->getContentSize();
    if (e.face) {
      auto face = BaseLabel::create();
      face->setFontSize(kBtnFaceSize);
      face->setOutline();
      face->setString(getLangTxt(e.face));
      // A long translation is fitted to the button's width less a margin on both sides.
      face->setFitWidth(size.width - 2 * engine::ui::Button::kTitleMargin);
      face->_redraw();
      face->setPosition(size.width / 2, size.height / 2);
      face->setName("face");
      w->addChild(face, 2);
    } else {
      auto icon = engine::ui::ImageView::create(kBtnRuleIcon);
      icon->setScale(kBtnRuleIconScale);
      icon->setAnchorPoint({0.5f, 0.5f});
      icon->setPosition(size.width / 2, size.height / 2);
      w->addChild(icon, 2);
    }
    // Taps and tutorial steps reach the screen through the wrapper only.
    std::weak_ptr<UIControl> uiC = uiC_;
    // Copied out of the entry, because the table is local to wire and is gone by the time a tap
    // comes.
    const Action action = e.action;
    // `this` is captured raw, so the call is tied to alive_, which onExit resets. The screen is
    // looked up again on each run and nothing happens if it is gone.
    auto run = guarded(alive_, [this, uiC, action] {
      if (auto s = escortScreenOf(uiC)) action(*s, *this);
    });
    w->addTouchEventListener([run](engine::ui::Widget&, TouchEventType t) mutable {
      if (t == TouchEventType::Ended) run();
    });
    if (GuideM)
      GuideM->regGuidNodeClickEvent(w->ptr(), std::string(kGuidePrefix) + e.name,
                                    [run](engine::Node&, TouchEventType t, int) mutable {
                                      // Only the end of a touch runs the action and reports true;
                                      // the other touch phases report false.
                                      if (t != TouchEventType::Ended) return false;
                                      run();
                                      return true;
                                    });
  }
}

void EscortBtnController::setBtnEscortType(int kind) {
  running_ = kind == 0 ? 0 : 1;
  // Forgetting the last value makes lastTime return 0 and lets the next caravan's first tick write
  // its text, even if the number is the same as before.
  if (!running_) lastLeft_ = -1;
  if (auto* b = button(kEscortButton)) b->setVisible(running_ == 0);
  if (auto lab = timeLab_.lock()) lab->setVisible(running_ != 0);
}

void EscortBtnController::setTimeLab(std::shared_ptr<engine::Node> label) {
  auto typed = std::dynamic_pointer_cast<BaseLabel>(label);
  if (label && !typed)
    logError("EscortBtnController: the countdown label is no text label; the countdown is not shown");
  // The label is held weakly, and a null or wrongly typed one clears the old one. Its visibility
  // is set at once, so the label may arrive before or after setBtnEscortType.
  timeLab_ = typed;
  if (typed) typed->setVisible(running_ != 0);
}

void EscortBtnController::updateSelfTime() {
  if (!running_ || !EscortM || !TimeEventM) return;
  const auto duration = EscortM->getSelfEscortT();
  if (!duration) return;
  const int64_t now = TimeEventM->getTimes();
  const int64_t start = TimeEventM->getServTZTimes(EscortM->getSelfStartEsctT());
  // With a duration of 1800, a start at 1000 and now at 1600, 1200 seconds are left. Past the end
  // the result is held at 0.
  int64_t left = *duration - (now - start);
  if (left < 0) left = 0;
  if (left != lastLeft_) {
    // Stored before the label is looked up, so lastTime stays right even when no label is there.
    lastLeft_ = left;
    if (auto lab = timeLab_.lock()) {
      lab->setString(priShopSubTime::getStringTime(left));
      lab->_redraw();
    }
  }
  // Tested outside the change check. Once setBtnEscortType(0) clears running_, later ticks return
  // at the top.
  if (left == 0)
    if (auto s = escortScreenOf(uiC_)) s->onPlayerSelfEscortEnd();
}

void EscortBtnController::onEscortClick() {
  auto s = escortScreenOf(uiC_);
  if (!s) return;
  if (running_) {
    s->showInfoPanel(getLangTxt("你已经开始护送"));
    return;
  }
  // Without EscortM this check is skipped and the grade choice opens.
  if (EscortM && !EscortM->canStartEscort()) {
    escortBuyDialogBox::create(uiC_);
    return;
  }
  btnSound(kBtnOpenSound, s->uiC());
  s->showSel();
}

void EscortBtnController::onExit() { alive_.reset(); }

engine::ui::Widget* EscortBtnController::button(const std::string& name) const {
  auto it = buttons_.find(name);
  // Null for an unknown name and also for a widget that has been destroyed, as the map holds weak
  // handles.
  return it == buttons_.end() ? nullptr : it->second.lock().get();
}

std::string EscortBtnController::timeText() const {
  auto lab = timeLab_.lock();
  return lab ? lab->getString() : std::string();
}

}  // namespace orv::app::escortUi
