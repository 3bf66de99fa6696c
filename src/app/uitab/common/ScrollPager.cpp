#include "app/uitab/common/ScrollPager.h"

namespace orv::app {

using engine::ui::ScrollView;

ScrollPager::~ScrollPager() {
  if (auto list = list_.lock()) list->addEventListener(nullptr);
}

void ScrollPager::start(const std::shared_ptr<engine::ui::ListView>& list, Step step) {
  if (!list) return;
  list_ = list;
  step_ = std::move(step);
  paging_ = true;
  list->addEventListener(guarded(alive_, [this](ScrollView&, ScrollView::EventType type) {
    if (type != ScrollView::EventType::ScrollToBottom || !paging_ || !step_) return;
    if (step_()) finish();
  }));
}

void ScrollPager::stop() {
  // The listener goes for one that does nothing: a scroll mid-event keeps a live callable.
  if (auto list = list_.lock()) list->addEventListener([](ScrollView&, ScrollView::EventType) {});
  paging_ = false;
}

void ScrollPager::finish() {
  if (auto list = list_.lock()) list->setBounceEnabled(true);
  stop();
}

}  // namespace orv::app
