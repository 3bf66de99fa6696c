#include "app/uitab/maincity/shortcut/TaskMainLineUI.h"

namespace orv::app {

TaskMainLineUI::TaskMainLineUI() { setName("TaskMainLineUI"); }

TaskMainLineUI::~TaskMainLineUI() = default;

std::shared_ptr<TaskMainLineUI> TaskMainLineUI::create() { return engine::make<TaskMainLineUI>(); }

std::shared_ptr<TaskMainLineUI> TaskMainLineUI::mountOn(engine::Node& layer, float screenHeight, int zOrder) {
  auto entry = create();
  entry->setPosition(kCityX, screenHeight - kCityBelowTop);
  layer.addChild(entry, zOrder);
  return entry;
}

void TaskMainLineUI::refresh() { setVisible(!gone_); }
void TaskMainLineUI::removeListen() { listenKey_.reset(); }
void TaskMainLineUI::onClick() {}
void TaskMainLineUI::build() {}
void TaskMainLineUI::listen() {}

}  // namespace orv::app
