#pragma once
// The right side of the activity screen: at most one panel at a time, in
// the layout's "Panel_main", each built on a fresh copy of the hidden
// template "Panel_content" by the panel class the type table names for the
// activity's type. A panel leaves through its onExit before it is removed.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "app/uitab/activity/content/base/ActivityContentBase.h"

namespace orv::app::activityUi {

class ActivityMenuItem;
class UIActivityController;

class ActivityContentMain {
 public:
  static constexpr const char* kMainName = "Panel_main";
  static constexpr const char* kTemplateName = "Panel_content";

  // Looks up "Panel_main" and "Panel_content" and hides the template.
  explicit ActivityContentMain(UIActivityController& controller);
  ~ActivityContentMain();
  ActivityContentMain(const ActivityContentMain&) = delete;
  ActivityContentMain& operator=(const ActivityContentMain&) = delete;

  // Replaces the panel by the one of the entry's activity. A type with no
  // registered panel (nor the common one) leaves the side empty.
  void onSelectedOneActivity(ActivityMenuItem& entry);
  void doSetCurSeconds(int64_t seconds);
  void doUpdateMarker(const nlohmann::json& payload);
  void removeContent();
  // A new copy of the template; null without one.
  engine::ui::WidgetPtr getContentUi() const;
  ActivityContentBase* getCurContent() const { return content_.get(); }
  engine::ui::Widget* mainUi() const { return mainUi_.lock().get(); }
  void onExit();

 private:
  UIActivityController& fromClass_;
  std::weak_ptr<engine::ui::Widget> mainUi_, contentUi_;
  ActivityContentPtr content_;
};

}  // namespace orv::app::activityUi
