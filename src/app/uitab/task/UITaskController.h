#pragma once
// The task screen: the five task kinds as tabs, each with a marker while one
// of its tasks is done; the selected kind's tasks as rows (claimable first),
// each with its title, target, progress, rewards and its button: claim for a
// done task, go to for one with a way there, or why it is still closed. A
// row's tap opens the task's reward pop-up. The daily tab adds the day's
// liveness bar with its boxes.
//
// The screen owns no task: it asks the task manager for the lists, sends the
// claims through it and rebuilds from its events. Closing it posts TASK_EXIT,
// which stops the task screens' timers.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/models/task/TaskM.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/task/taskLiveBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

class encTask;

class UITaskController : public UIController {
 public:
  static constexpr const char* kListenerKey = "UITaskController";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kRowPlate = "res/common/texture/background/bg_43.png";
  static constexpr int kKinds = 5;
  static constexpr int kDailyKind = 3;
  static constexpr float kRowW = 630, kRowH = 104;
  // A locked task's line: its right margin in the row and its widest.
  static constexpr float kRowMargin = 20, kClosedW = 220;
  static constexpr const char* kArrow = "res/common/texture/button/chex_box_arrow.png";
  static constexpr const char* kTitle = "任 务";
  static constexpr const char* kEmptyText = "这里暂时没有任务，升级或通关后会有新任务";
  static constexpr float kEmptySize = 24;

  // What a row's button does.
  enum class RowAction { Claim, GoTo, Closed, None };

  const char* className() const override { return "uiTaskController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // ---- steps (the widgets' and the bus's) ----
  void selectKind(int kind);
  void tapRowButton(int lineId, int idx);
  void tapRow(int lineId, int idx);
  void tapBox(int boxId);
  void closeScreen();

  // ---- what the screen shows ----
  int selectedKind() const { return kind_; }
  bool markerShown(int kind) const;
  // The listed tasks, top to bottom, as (line, index).
  std::vector<std::pair<int, int>> rowTasks() const;
  struct RowView {
    std::string title, target, progress, button, closed;
    RowAction action = RowAction::None;
    std::vector<EncRecord> rewards;  // in display order; goods one by one
  };
  std::optional<RowView> rowView(int lineId, int idx) const;
  bool liveBarShown() const;
  std::string liveText() const;
  float livePercent() const;
  const std::vector<std::shared_ptr<taskLiveBox>>& boxes() const { return boxes_; }
  taskLiveBox* box(int boxId) const;
  engine::ui::Button* tabButton(int kind) const { return kindOk(kind) ? tabs_[kind - 1].get() : nullptr; }
  engine::ui::Button* closeButton() const { return closeBtn_.get(); }
  engine::ui::Text* titleLabel() const { return title_.get(); }
  // The line an empty list shows.
  engine::ui::Text* emptyLine() const { return empty_.get(); }
  engine::ui::ImageView* tabArrow() const { return arrow_.get(); }
  // The pop-up opened last, while it lives.
  encTask* popup() const { return popup_.lock().get(); }

 private:
  struct Row {
    int lineId = 0, idx = 0;
    std::shared_ptr<engine::ui::Widget> widget;
    RowView view;
  };
  static bool kindOk(int kind) { return kind >= 1 && kind <= kKinds; }
  std::weak_ptr<UITaskController> weakSelf();
  void initWidget();
  void listen();
  void buildRows();
  Row makeRow(TaskModel::TaskPtr task);
  RowView viewOf(TaskModel::TaskPtr task) const;
  void refreshMarkers();
  void buildLiveBar();
  // The list takes the live bar's band too while the bar is hidden, so no
  // empty band stands under the title.
  void fitListToLiveBand(bool barShown);
  void refreshLive();
  void onChanged(const EventData* payload);
  void onRemoved(const EventData* payload);
  void showPopup(const std::shared_ptr<encTask>& popup);
  void runGoto(int lineId, int idx);
  void claim(int lineId, int idx);
  void postExit();

  int kind_ = 0;
  std::vector<Row> rows_;
  std::array<std::shared_ptr<engine::ui::Button>, kKinds> tabs_;
  std::array<std::shared_ptr<engine::ui::ImageView>, kKinds> markers_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
  std::shared_ptr<engine::ui::ImageView> arrow_;
  std::shared_ptr<engine::ui::Text> title_, empty_;
  engine::ui::ListView* list_ = nullptr;
  engine::ui::Widget* livePanel_ = nullptr;
  float listPanelH_ = 0, listH_ = 0;  // as the layout draws them, beside the bar
  engine::ui::LoadingBar* liveBar_ = nullptr;
  engine::ui::Text* liveText_ = nullptr;
  std::vector<std::shared_ptr<taskLiveBox>> boxes_;
  std::weak_ptr<encTask> popup_;
  bool listening_ = false;
  bool exited_ = false;
  bool newTasksSeen_ = false;
};

}  // namespace orv::app
