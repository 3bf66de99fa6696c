/*
 * Builds a plate with a title and the stage's link text, and makes the whole plate one touch
 * target. A campaign event leads to refresh, which looks the stage up again, keeps it in stage_
 * and rewrites the label. A finished touch hands that kept stage to goToMainLineStage. Callbacks
 * hold the plate weakly, and listenKey_ records whether it is registered.
 */
#include "app/uitab/maincity/shortcut/TaskMainLineUI.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/maincity/shortcut/LinkLabel.h"

namespace orv::app {

using namespace engine;

namespace {

const Color3B kMainLineTitleColor{255, 190, 30};
const Color3B kMainLineStageColor{0, 255, 0};

// Numbered keys keep two plates apart, so that removing one's listener does not remove the
// other's.
std::string mainLineKey() {
  static uint64_t n = 0;
  return "TaskMainLineUI#" + std::to_string(++n);
}

}  // namespace

TaskMainLineUI::TaskMainLineUI() { setName("TaskMainLineUI"); }

TaskMainLineUI::~TaskMainLineUI() { removeListen(); }

std::shared_ptr<TaskMainLineUI> TaskMainLineUI::create() {
  auto entry = make<TaskMainLineUI>();
  // build and listen need the shared owner that already exists here, because they take
  // weak_from_this.
  entry->build();
  entry->listen();
  entry->refresh();
  return entry;
}

std::shared_ptr<TaskMainLineUI> TaskMainLineUI::mountOn(Node& layer, float screenHeight, int zOrder) {
  auto entry = create();
  entry->setPosition(kCityX, screenHeight - kCityBelowTop);
  layer.addChild(entry, zOrder);
  return entry;
}

void TaskMainLineUI::build() {
  // The picture twice at the same place: one alone is too faint over the city.
  Size size;
  for (int i = 0; i < 2; ++i) {
    auto plate = ui::ImageView::create(kPlate);
    plate->setAnchorPoint({0, 0});
    plate->setPosition(0, 0);
    addChild(plate);
    size = plate->getContentSize();
  }
  setContentSize(size);
  setAnchorPoint({0, 0.5f});
  title_ = MyLabel::create(getLangTxt("主线") + ": ", kTitleSize, kMainLineTitleColor);
  title_->setAnchorPoint({0, 0.5f});
  title_->setPosition(kTitleX, size.height / 2);
  addChild(title_, 1);
  stageLabel_ = linkLabel::create(kStageSize, kMainLineStageColor);
  stageLabel_->setAnchorPoint({0, 0.5f});
  // The position is set before the fit width, which is computed from it. On a plate 300 wide with
  // a title of 60, the link starts at 70 and may take 300 - 70 - 10 = 220; the floor of 1 keeps
  // the limit positive on a narrow plate.
  stageLabel_->setPosition(kTitleX + title_->getContentSize().width, size.height / 2);
  // A long stage name stays on the plate, drawn smaller.
  stageLabel_->setFitWidth(std::max(1.0f, size.width - stageLabel_->getPositionX() - kTitleX));
  addChild(stageLabel_, 1);
  setTouchEnabled(true);
  std::weak_ptr<Node> weak = weak_from_this();
  addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<TaskMainLineUI>(weak.lock())) me->onClick();
  });
}

void TaskMainLineUI::listen() {
  // A key already set means the plate is registered, so a second call adds no second listener.
  if (!ObjNotificationM || listenKey_) return;
  listenKey_ = mainLineKey();
  std::weak_ptr<Node> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      INSTANCE_UPDATA,
      [weak](EventData*) {
        if (auto me = std::static_pointer_cast<TaskMainLineUI>(weak.lock())) me->refresh();
      },
      ListenerKey(*listenKey_));
}

void TaskMainLineUI::removeListen() {
  if (listenKey_ && ObjNotificationM) ObjNotificationM->removeEventListener(INSTANCE_UPDATA, ListenerKey(*listenKey_));
  // With the key gone, a repeated call, such as the destructor's after the owner's, does nothing.
  listenKey_.reset();
}

void TaskMainLineUI::refresh() {
  stage_ = findMainLineStage();
  if (!stage_) {
    gone_ = true;
  } else if (stageLabel_) {
    linkLabel::set(*stageLabel_, stage_->name, kMainLineStageColor);
  }
  // Once every stage is cleared none comes back; the plate stays hidden.
  setVisible(!gone_);
  setTouchEnabled(!gone_);
}

void TaskMainLineUI::onClick() {
  // Also guards direct calls, which do not pass through the touch switch that refresh turns off.
  if (stage_ && !gone_) goToMainLineStage(*stage_);
}

}  // namespace orv::app
