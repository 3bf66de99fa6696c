#include "app/uitab/escort/times/EscortTimes.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/times/escortBuyDialogBox.h"
#include "app/uitab/escort/times/robBuyDialogBox.h"
#include "engine/ui/ImageView.h"

namespace orv::app::escortUi {

namespace {

constexpr const char* kTimesAddIcon = "res/common/texture/button/add_1.png";
constexpr float kTimesAddInset = 30;
constexpr float kTimesFont = 20;
// The English lines are longer than the plates are wide at the Chinese size.
constexpr float kTimesEnFont = 18;

// "<label>: <n>次". No padding after it: trailing spaces took the room the
// line shrinks into and pushed the centred count off the plate's middle.
std::string timesLine(const char* label, int64_t n) {
  return getLangTxt(label) + ": " + std::to_string(n) + getLangTxt("次");
}

}  // namespace

EscortTimes::EscortTimes(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortTimes::~EscortTimes() = default;

std::shared_ptr<EscortTimes> EscortTimes::create(std::weak_ptr<UIControl> uiC) {
  auto t = std::make_shared<EscortTimes>(std::move(uiC));
  t->build();
  t->refresh();
  return t;
}

void EscortTimes::build() {
  auto screen = escortScreenOf(uiC_);
  engine::ui::Widget* root = screen ? screen->layoutRoot() : nullptr;
  if (!root) {
    logError("EscortTimes: no escort layout; the counts are left out");
    return;
  }
  LayoutParts parts(*root);
  auto titled = [this](engine::ui::Widget* title, std::shared_ptr<BaseLabel>& lab, bool rob) {
    if (!title) return;
    const engine::Size s = title->getContentSize();
    lab = BaseLabel::create();
    lab->setFontSize(buildLanguageIs("en") ? kTimesEnFont : kTimesFont);
    lab->setColor({255, 255, 255});
    lab->setAnchorPoint({0.5f, 0.5f});
    lab->setPosition((s.width - kTimesAddInset) / 2, s.height / 2);
    title->addChild(lab, 2);
    auto add = engine::ui::ImageView::create(kTimesAddIcon);
    add->setAnchorPoint({0.5f, 0.5f});
    add->setPosition(s.width - kTimesAddInset, s.height / 2);
    title->addChild(add, 2);
    // The count stays left of the plus on the plate: a longer line (the
    // English one) is drawn smaller.
    const float addWidth = add->getContentSize().width;
    lab->setFitWidth(std::max(1.0f, s.width - kTimesAddInset - addWidth - 4));
    title->setTouchEnabled(true);
    std::weak_ptr<UIControl> uiC = uiC_;
    // Holds the screen weakly: a box opens only while the screen lives.
    title->addTouchEventListener([uiC, rob](engine::ui::Widget&, engine::ui::TouchEventType t) {
      if (t != engine::ui::TouchEventType::Ended || uiC.expired()) return;
      if (rob) robBuyDialogBox::create(uiC);
      else escortBuyDialogBox::create(uiC);
    });
  };
  titled(parts.find(kEscortTitle), escortLab_, false);
  titled(parts.find(kRobTitle), robLab_, true);
  parts.report("EscortTimes");
}

void EscortTimes::refresh() {
  if (!EscortM) return;
  // No floor at 0: a count beyond the day's allowance shows as it is.
  if (escortLab_) escortLab_->setString(timesLine("可护送", EscortM->getEscortsLeft()));
  if (robLab_) robLab_->setString(timesLine("可打劫", EscortM->getRobsLeft()));
}

void EscortTimes::onExit() {}

std::string EscortTimes::escortText() const { return escortLab_ ? escortLab_->getString() : std::string(); }
std::string EscortTimes::robText() const { return robLab_ ? robLab_->getString() : std::string(); }

}  // namespace orv::app::escortUi
