/*
 * Fills a loaded layout with tabs, task rows and liveness boxes, and keeps them in step with the
 * task manager. Entering finds the widgets, subscribes to the task events and then selects the
 * first kind, in that order, because selecting fills what the earlier steps found. A row keeps a
 * snapshot of its task as text and an action, while its tap handlers carry just the line and index
 * and look the row up again. Claims go out through the task manager, and the rows change when its
 * events come back.
 */
#include "app/uitab/task/UITaskController.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/Player.h"
#include "app/props/taskliveboxprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/encourage/encTask.h"
#include "app/uitab/task/gotoDefine.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using namespace luaDefine;

namespace {

// The tabs stand in a column inside the window, left of the list and under
// the title band: outside it they would stand on the city behind.
constexpr float kColumnX = 20, kTitleBand = 60, kTabW = 115, kTabH = 46, kTabGap = 16;
constexpr const char* kTabNormal = "res/common/texture/button/tab_btn_1.png";
constexpr const char* kTabPressed = "res/common/texture/button/tab_btn_2.png";
constexpr const char* kRowBtn = "res/common/texture/button/btn_1.png";
constexpr const char* kRowBtnPressed = "res/common/texture/button/btn_2.png";
constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
constexpr float kIconSide = 40;
constexpr int kPopupDepth = 50;
const Color3B kTitleColor{255, 228, 160}, kTargetColor{220, 220, 220}, kClosedColor{230, 80, 60};
const char* const kKindNames[UITaskController::kKinds] = {"主线", "历练", "每日", "养成", "特权"};

// The line and index of a task event's payload.
std::optional<std::pair<int, int>> eventTask(const EventData* p) {
  // The type is tested first because lookups by key need a JSON object; onChanged relies on this
  // test when it reads further fields. A missing or non-integer LineID or Idx gives nullopt, and
  // the event is ignored.
  if (!p || !p->is_object()) return std::nullopt;
  auto line = p->find("LineID"), idx = p->find("Idx");
  if (line == p->end() || idx == p->end() || !line->is_number_integer() || !idx->is_number_integer())
    return std::nullopt;
  return std::make_pair(line->get<int>(), idx->get<int>());
}

std::vector<Mailbox::RewardEntry> rewardEntries(const taskObj& task) {
  std::vector<Mailbox::RewardEntry> out;
  for (const TaskEncSum& sum : task.getEncoursDirVector()) {
    Mailbox::RewardEntry e;
    e.key = sum.key;
    e.value = sum.value;
    for (const TaskGoods& g : sum.goods) e.items.push_back({g.id, g.num});
    // A reward with neither a positive value nor goods would be a blank entry in the pop-up, so it
    // is left out.
    if (e.value > 0 || !e.items.empty()) out.push_back(std::move(e));
  }
  return out;
}

std::shared_ptr<ui::Text> taskLabel(const std::string& text, float size, Color3B color) {
  LabelParams lp;
  lp.text = text;
  lp.size = size;
  lp.color = color;
  auto t = MyLabel::create(lp);
  t->setAnchorPoint({0, 0.5f});
  return t;
}

}  // namespace

// Callbacks hold this weak pointer because the controller itself holds the buttons they sit in,
// and a strong one would close a cycle that keeps both alive. The controller must already be owned
// by a shared_ptr, so this can't be called from a constructor.
std::weak_ptr<UITaskController> UITaskController::weakSelf() {
  return std::static_pointer_cast<UITaskController>(shared_from_this());
}

void UITaskController::onEnter() {
  if (!TaskM) return;
  exited_ = false;
  newTasksSeen_ = false;
  TaskM->setUpCount(0);
  if (Audio) Audio->playSound(std::string(kSoundDir) + "panel_1_open.mp3", this);
  initWidget();
  listen();
  selectKind(1);
}

void UITaskController::onExit() {
  // Must name the same events and key as listen(), or a handler stays registered. The flag skips
  // the removal when listen() returned early.
  if (listening_ && ObjNotificationM)
    for (std::string_view e : {TASK_UPDATA, TASK_RMV_ITEM, TASK_RED_LIGHT, TASK_LIVE_REFRESH, TASK_LIVE_BOX_OPEN})
      ObjNotificationM->removeEventListener(e, ListenerKey(kListenerKey));
  listening_ = false;
  postExit();
}

// Both closeScreen and onExit lead here; the flag lets the first post TASK_EXIT and turns the
// second into nothing. onEnter resets it.
void UITaskController::postExit() {
  if (exited_) return;
  exited_ = true;
  if (ObjNotificationM) ObjNotificationM->postEvent(TASK_EXIT, EventData());
}

void UITaskController::initWidget() {
  auto* root = uiWidget();
  if (!root) return;
  auto* panel = root->seekByName("Panel");
  // These raw pointers belong to the layout tree, not to the controller. The panel and the list
  // are required; the live widgets may be absent, so their users test for null.
  list_ = root->seekByNameAs<ui::ListView>("ListView_Task");
  livePanel_ = root->seekByNameAs<ui::Widget>("Panel_Live");
  liveBar_ = root->seekByNameAs<ui::LoadingBar>("LoadingBar_Live");
  liveText_ = root->seekByNameAs<ui::Text>("Text_Live");
  if (!panel || !list_) {
    logError("UITaskController: the task layout lacks its panel or list");
    return;
  }
  auto self = weakSelf();
  // y grows upward, so the column starts 6 below the title band and each tab steps down by 62. In
  // a panel 500 high, top is 434 and the first two centres lie at 411 and 349.
  const float top = panel->getContentSize().height - kTitleBand - 6;
  for (int k = 1; k <= kKinds; ++k) {
    auto btn = ui::Button::create(kTabNormal, kTabPressed);
    btn->setScale9Enabled(true);
    btn->setContentSize({kTabW, kTabH});
    btn->setAnchorPoint({0.5f, 0.5f});
    btn->setPosition(kColumnX + kTabW / 2, top - kTabH / 2 - (k - 1) * (kTabH + kTabGap));
    LabelParams lp;
    lp.text = getLangTxt(kKindNames[k - 1]);
    lp.size = 24;
    auto title = MyLabel::newOutline(lp);
    title->setPosition(kTabW / 2, kTabH / 2);
    btn->addChild(title);
    btn->addClickEventListener([self, k](ui::Widget&) {
      if (auto me = self.lock()) me->selectKind(k);
    });
    panel->addChild(btn, 5);
    auto marker = ui::ImageView::create(kMarker);
    marker->setScale(0.7f);
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setPosition(kTabW - 6, kTabH - 6);
    marker->setVisible(false);
    btn->addChild(marker, 2);
    tabs_[k - 1] = btn;
    markers_[k - 1] = marker;
  }
  // The arrow stands at the chosen tab's right end, inside the panel.
  arrow_ = ui::ImageView::create(kArrow);
  arrow_->setAnchorPoint({0, 0.5f});
  panel->addChild(arrow_, 6);
  if (auto* top = root->seekByName("Panel_Top")) {
    LabelParams lp;
    lp.text = getLangTxt(kTitle);
    lp.size = 30;
    lp.color = Color3B{192, 196, 243};
    title_ = MyLabel::newOutline(lp);
    title_->setPosition(top->getContentSize().width / 2, top->getContentSize().height / 2);
    top->addChild(title_);
  }
  // Taken before fitListToLiveBand first changes the heights. Each later fit starts from these
  // values, so switching tabs back and forth can't add up.
  listH_ = list_->getContentSize().height;
  if (auto* center = list_->getParent()) listPanelH_ = center->getContentSize().height;
  // A kind without a task to show says so over its empty list.
  const Size listSize = list_->getContentSize();
  empty_ = ui::Text::create(getLangTxt(kEmptyText), "", kEmptySize);
  empty_->setAnchorPoint({0.5f, 0.5f});
  empty_->setPosition(list_->getPositionX() + listSize.width / 2, list_->getPositionY() + listSize.height / 2);
  empty_->setFitWidth(listSize.width - 40);
  empty_->setVisible(false);
  if (auto* center = list_->getParent()) center->addChild(empty_, 5);
  closeBtn_ = ui::Button::create("res/common/texture/button/close_btn.png", "res/common/texture/button/close_btn_2.png");
  closeBtn_->setAnchorPoint({0.5f, 0.5f});  // centred on the panel's corner
  closeBtn_->setPosition(panel->getContentSize().width, panel->getContentSize().height);
  closeBtn_->addClickEventListener([self](ui::Widget&) {
    if (auto me = self.lock()) me->closeScreen();
  });
  panel->addChild(closeBtn_, 6);
}

void UITaskController::listen() {
  if (!ObjNotificationM || !uiWidget()) return;
  auto self = weakSelf();
  // The reference capture is used only while this function runs; the handler that gets stored
  // copies self and fn, so it can outlive the call. Once the controller has gone it does nothing.
  auto on = [&](std::string_view name, std::function<void(UITaskController&, EventData*)> fn) {
    ObjNotificationM->addEventListener(
        name,
        [self, fn](EventData* p) {
          if (auto me = self.lock()) fn(*me, p);
        },
        ListenerKey(kListenerKey), uiWidget());
  };
  on(TASK_UPDATA, [](UITaskController& me, EventData* p) { me.onChanged(p); });
  on(TASK_RMV_ITEM, [](UITaskController& me, EventData* p) { me.onRemoved(p); });
  on(TASK_RED_LIGHT, [](UITaskController& me, EventData*) { me.refreshMarkers(); });
  on(TASK_LIVE_REFRESH, [](UITaskController& me, EventData*) { me.refreshLive(); });
  on(TASK_LIVE_BOX_OPEN, [](UITaskController& me, EventData*) {
    // On another tab the boxes are left alone, since selectKind rebuilds them when the daily tab
    // is chosen.
    if (me.kind_ == kDailyKind) me.buildLiveBar();
  });
  listening_ = true;
}

// ---- tabs and rows ----

void UITaskController::selectKind(int kind) {
  if (!kindOk(kind) || !TaskM) return;
  // kind_ is 0 until the first selection, so opening the screen doesn't add the tab sound to the
  // panel's own.
  if (kind_ != 0 && kind != kind_ && Audio) Audio->playSound(std::string(kSoundDir) + "tab_change.mp3", this);
  kind_ = kind;
  // The chosen tab shows pressed and takes no tap; the arrow points from it.
  // (Turning a widget's touch off lets go of its press, so the press comes after.)
  for (int k = 1; k <= kKinds; ++k)
    if (auto& tab = tabs_[k - 1]) {
      tab->setTouchEnabled(k != kind);
      tab->setHighlighted(k == kind);
    }
  if (arrow_ && tabs_[kind - 1]) arrow_->setPosition(tabs_[kind - 1]->getPositionX() + kTabW / 2, tabs_[kind - 1]->getPositionY());
  buildRows();
  if (livePanel_) livePanel_->setVisible(kind == kDailyKind);
  fitListToLiveBand(kind == kDailyKind);
  if (kind == kDailyKind) buildLiveBar();
  refreshMarkers();
  // The tasks that came while the player played have been shown now.
  if (!newTasksSeen_) {
    newTasksSeen_ = true;
    TaskM->rmvAllNewTask();
  }
}

void UITaskController::buildRows() {
  if (!list_ || !TaskM) return;
  // List items and rows_ are emptied and filled together, so one index means the same task in
  // both; onRemoved depends on that.
  list_->removeAllItems();
  rows_.clear();
  for (const TaskModel::TaskPtr& task : TaskM->getTaskObjsByKind(kind_)) {
    Row row = makeRow(task);
    // The list takes the widget before the row is moved, because the move leaves row.widget null.
    list_->pushBackCustomItem(row.widget);
    rows_.push_back(std::move(row));
  }
  list_->refreshView();
  if (empty_) empty_->setVisible(rows_.empty());
}

UITaskController::RowView UITaskController::viewOf(TaskModel::TaskPtr task) const {
  RowView v;
  v.title = task->getTitle();
  v.target = task->getTargetDesc();
  // The count is capped at its goal, so 7 of 5 reads 5/5. When isPer is false the text stays empty
  // and makeRow adds no progress label.
  if (task->isPer())
    v.progress = std::to_string(std::min<int64_t>(task->getPerCount(), task->getMaxCount())) + "/" +
                 std::to_string(task->getMaxCount());
  for (const TaskEncSum& sum : task->getEncoursDirVector()) {
    // An item reward becomes one record for each of its goods; another key becomes one record with
    // its value, or none at 0 or less. A reward with two goods plus one worth 100 gives three
    // icons.
    if (sum.key == ERK_Item) {
      for (const TaskGoods& g : sum.goods) v.rewards.push_back({ERK_Item, g.num, g.id, std::nullopt});
    } else if (sum.value > 0) {
      v.rewards.push_back({sum.key, sum.value, 0, std::nullopt});
    }
  }
  const TaskCloseReason closed = task->getCloseBecause();
  // The first match wins: a done task can be claimed even if a closing reason is set, and the
  // level reason hides the stage reason. A task that matches nothing keeps RowAction::None, and
  // its row shows neither button nor closed text.
  if (task->isOk()) {
    v.action = RowAction::Claim;
    v.button = getLangTxt("领取");
  } else if (closed.isLvl) {
    v.action = RowAction::Closed;
    v.closed = getLangTxt("战队等级") + std::to_string(task->getPorp().NeedPlayerLvl) + getLangTxt("级") +
               getLangTxt("开放");
  } else if (closed.isIns) {
    v.action = RowAction::Closed;
    v.closed = getLangTxt("通关前置关卡后开放");
  } else if (task->getGotoEvent()) {
    v.action = RowAction::GoTo;
    v.button = getLangTxt("前往");
  }
  return v;
}

UITaskController::Row UITaskController::makeRow(TaskModel::TaskPtr task) {
  Row row;
  row.lineId = task->getLineID();
  row.idx = task->getIndex();
  row.view = viewOf(task);
  auto w = ui::Layout::create();
  w->setContentSize({kRowW, kRowH});
  auto plate = ui::ImageView::create(kRowPlate);
  plate->setScale9Enabled(true);
  plate->setContentSize({kRowW, kRowH});
  plate->setAnchorPoint({0, 0});
  w->addChild(plate, 0);
  auto title = taskLabel(row.view.title, 22, kTitleColor);
  title->setPosition(20, kRowH - 22);
  w->addChild(title, 1);
  auto target = taskLabel(row.view.target, 17, kTargetColor);
  target->setPosition(20, kRowH - 47);
  w->addChild(target, 1);
  if (!row.view.progress.empty()) {
    auto progress = taskLabel(row.view.progress, 18, kTargetColor);
    progress->setName("progress");
    progress->setPosition(360, kRowH - 22);
    w->addChild(progress, 1);
  }
  float x = 20;
  for (const EncRecord& r : row.view.rewards) {
    auto icon = EncImg::create(r, true);
    const float side = icon->getContentSize().width;
    // Brings icons of differing sizes to 40 wide: one 80 wide gets scale 0.5. A width of 0 keeps
    // scale 1 and avoids the division.
    icon->setScale(side > 0 ? kIconSide / side : 1);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(x, 5);
    w->addChild(icon, 1);
    x += kIconSide + 12;
  }
  auto self = weakSelf();
  const int line = row.lineId, idx = row.idx;
  if (row.view.action == RowAction::Claim || row.view.action == RowAction::GoTo) {
    auto btn = ui::Button::create(kRowBtn, kRowBtnPressed);
    btn->setScale9Enabled(true);
    btn->setContentSize({120, 50});
    btn->setAnchorPoint({0.5f, 0.5f});
    // Centre 550 and width 120 put the button's right end at 610, where a closed line also ends
    // (630 - 20).
    btn->setPosition(kRowW - 80, kRowH / 2);
    btn->setTitleText(row.view.button);
    btn->setName("action");
    btn->addClickEventListener([self, line, idx](ui::Widget&) {
      if (auto me = self.lock()) me->tapRowButton(line, idx);
    });
    w->addChild(btn, 2);
  } else if (row.view.action == RowAction::Closed) {
    // Set by its right end at the row's margin and narrowed to the button
    // column when longer: a centred English line ran past the row's end.
    auto closed = taskLabel(row.view.closed, 17, kClosedColor);
    closed->setName("closed");
    closed->setAnchorPoint({1, 0.5f});
    closed->setPosition(kRowW - kRowMargin, kRowH / 2);
    closed->setFitWidth(kClosedW);
    w->addChild(closed, 2);
  }
  w->setTouchEnabled(true);
  w->addClickEventListener([self, line, idx](ui::Widget&) {
    if (auto me = self.lock()) me->tapRow(line, idx);
  });
  row.widget = w;
  return row;
}

std::vector<std::pair<int, int>> UITaskController::rowTasks() const {
  std::vector<std::pair<int, int>> out;
  for (const Row& r : rows_) out.emplace_back(r.lineId, r.idx);
  return out;
}

std::optional<UITaskController::RowView> UITaskController::rowView(int lineId, int idx) const {
  for (const Row& r : rows_)
    if (r.lineId == lineId && r.idx == idx) return r.view;
  return std::nullopt;
}

void UITaskController::refreshMarkers() {
  if (!TaskM) return;
  // Entry k - 1 counts the done tasks of kind k. The loop also stops at the end of this list, so a
  // shorter one leaves the remaining markers as they were.
  const std::vector<int> ok = TaskM->getOkCounts();
  for (int k = 1; k <= kKinds && k <= static_cast<int>(ok.size()); ++k) {
    bool show = ok[k - 1] > 0;
    // A liveness box ready to claim lights the daily tab even with no task done. The count handed
    // to setDailyOkCount below leaves boxes out.
    if (k == kDailyKind) show = show || TaskM->checkLiveBoxCanGet() > 0;
    if (markers_[k - 1]) markers_[k - 1]->setVisible(show);
  }
  if (ok.size() >= static_cast<size_t>(kDailyKind)) TaskM->setDailyOkCount(ok[kDailyKind - 1]);
}

bool UITaskController::markerShown(int kind) const {
  return kindOk(kind) && markers_[kind - 1] && markers_[kind - 1]->isVisible();
}

void UITaskController::onChanged(const EventData* payload) {
  auto task = eventTask(payload);
  if (!task) return;
  // A payload without isPostSuccess counts as true and rebuilds the shown kind. With false, a task
  // that already has a row keeps it unchanged, and one without a row causes a rebuild. Other kinds
  // touch only the markers.
  const bool last = payload->value("isPostSuccess", true);
  const bool mine = payload->contains("Type") && (*payload)["Type"] == kind_;
  if (mine && last) buildRows();
  else if (mine && !rowView(task->first, task->second)) buildRows();
  refreshMarkers();
}

void UITaskController::onRemoved(const EventData* payload) {
  auto task = eventTask(payload);
  if (!task) return;
  auto it = std::find_if(rows_.begin(), rows_.end(),
                         [&](const Row& r) { return r.lineId == task->first && r.idx == task->second; });
  if (it != rows_.end() && list_) {
    // The index is worked out before the erase, which invalidates the iterator, and both
    // containers then lose the same place. A task of a kind not shown has no row and skips this.
    const size_t at = static_cast<size_t>(it - rows_.begin());
    list_->removeItem(at);
    rows_.erase(it);
    list_->refreshView();
  }
  refreshMarkers();
}

// ---- the player's taps ----

void UITaskController::tapRowButton(int lineId, int idx) {
  auto view = rowView(lineId, idx);
  if (!view) return;
  if (view->action == RowAction::Claim) claim(lineId, idx);
  else if (view->action == RowAction::GoTo) runGoto(lineId, idx);
}

void UITaskController::claim(int lineId, int idx) {
  if (!TaskM) return;
  if (Audio) Audio->playSound(std::string(kSoundDir) + "bd_box_close.mp3", this);
  // This only asks for the reward. No row is changed here; that waits for TASK_UPDATA or
  // TASK_RMV_ITEM.
  TaskM->getTaskEnc(lineId, idx, uiC());
}

void UITaskController::runGoto(int lineId, int idx) {
  TaskModel::TaskPtr task = TaskM ? TaskM->getTaskObjByLineID(lineId, idx) : nullptr;
  if (task) gotoDefine::run(*task, uiC());
}

void UITaskController::tapRow(int lineId, int idx) {
  TaskModel::TaskPtr task = TaskM ? TaskM->getTaskObjByLineID(lineId, idx) : nullptr;
  auto view = rowView(lineId, idx);
  if (!task || !view) return;
  // The type follows the row's stored action, so row and pop-up offer the same step. Closed rows
  // and rows without an action get kBack and no button event.
  const int type = view->action == RowAction::Claim ? encBase::kClaim
                   : view->action == RowAction::GoTo ? encBase::kGoTo
                                                     : encBase::kBack;
  auto popup = encTask::create(type);
  popup->setTitle(task->getTitle());
  popup->setCondition(task->getTargetDesc(), task->isPer(), task->getPerCount(), task->getMaxCount());
  popup->setEncourage(rewardEntries(*task));
  auto self = weakSelf();
  if (type == encBase::kClaim)
    popup->setBtnEvent([self, lineId, idx] {
      if (auto me = self.lock()) me->claim(lineId, idx);
    });
  else if (type == encBase::kGoTo)
    popup->setBtnEvent([self, lineId, idx] {
      if (auto me = self.lock()) me->runGoto(lineId, idx);
    });
  showPopup(popup);
}

void UITaskController::showPopup(const std::shared_ptr<encTask>& popup) {
  auto* root = uiWidget();
  if (!root) return;
  root->addChild(popup, kPopupDepth);
  popup->setVisible(true);
  popup_ = popup;
}

void UITaskController::closeScreen() {
  if (Audio) Audio->playSound(std::string(kSoundDir) + "panel_close.mp3", this);
  // Posted before the screen is destroyed, so a later onExit finds the flag set and stays quiet.
  // Nothing of this object is used after destroyCCSUI, which may end its life.
  postExit();
  if (auto* wrapper = uiC(); wrapper && ScenesM) ScenesM->destroyCCSUI(wrapper->getRealName());
}

// ---- the liveness bar ----

void UITaskController::buildLiveBar() {
  // The parent widget holds the boxes too, so clearing the vector alone would leave the old ones
  // on screen beside the new.
  for (auto& b : boxes_) b->removeFromParent();
  boxes_.clear();
  if (!liveBar_ || !TaskM) return;
  int top = 0;
  // The highest requirement in the whole table stands for the bar's full length, not just the
  // highest among the listed boxes. refreshLive uses the same measure, so the fill reaches a box
  // exactly when its points are reached.
  for (const props::TaskLiveBoxRow& row : props::taskliveboxprop().rows()) top = std::max(top, row.NeedLiveness);
  const float barW = liveBar_->getContentSize().width;
  auto self = weakSelf();
  for (const auto& [id, state] : TaskM->getLiveBoxLstOpen()) {
    const props::TaskLiveBoxRow* row = props::taskliveboxprop().getProp(id);
    if (!row) continue;
    auto box = taskLiveBox::create([self](taskLiveBox& b) {
      if (auto me = self.lock()) me->tapBox(b.boxID());
    });
    box->setBoxID(id);
    box->pos = static_cast<float>(row->NeedLiveness);
    box->setAnchorPoint({0.5f, 0.5f});
    // Measured from the bar's left end, which lies half its width left of its position. On a bar
    // 400 wide with a top of 120, a box needing 30 stands 100 along.
    box->setPosition(liveBar_->getPositionX() - barW / 2 + (top > 0 ? barW * box->pos / top : 0),
                     liveBar_->getPositionY() + taskLiveBox::kSize / 2);
    liveBar_->getParent()->addChild(box, 3);
    boxes_.push_back(box);
  }
  refreshLive();
}

void UITaskController::refreshLive() {
  if (!TaskM) return;
  int top = 0;
  for (const props::TaskLiveBoxRow& row : props::taskliveboxprop().rows()) top = std::max(top, row.NeedLiveness);
  const int points = TaskM->getLiveness();
  // 60 points of 120 fill half the bar, and points beyond the top stay at 100. An empty table
  // gives 0 instead of a division by zero.
  if (liveBar_) liveBar_->setPercent(top > 0 ? std::min(100.0f, 100.0f * static_cast<float>(points) / top) : 0);
  if (liveText_) liveText_->setString(getLangTxt("活跃度：") + std::to_string(points));
  const auto& open = TaskM->getLiveBoxLstOpen();
  for (auto& box : boxes_) {
    auto it = open.find(box->boxID());
    if (it == open.end()) continue;
    box->showBox(it->second.hasGet ? taskLiveBox::kOpened : taskLiveBox::kClosed);
    // The effect has to be cleared as well as shown, because boxes live on between refreshes and a
    // claimed one would keep its effect.
    if (it->second.canGet) box->showEffect();
    else box->clearEffect();
  }
  refreshMarkers();
}

void UITaskController::fitListToLiveBand(bool barShown) {
  auto* center = list_ ? list_->getParent() : nullptr;
  if (!center || !livePanel_) return;
  // The band runs from the list panel's top, at its layout height, up to the live panel's top.
  // With the live panel at 400 and 60 high, and the list panel at 100 and 300 high, it is 460 -
  // 400 = 60. A live panel ending lower gives a negative band, which counts as 0.
  const float band = livePanel_->getPositionY() + livePanel_->getContentSize().height -
                     (center->getPositionY() + listPanelH_);
  const float extra = barShown ? 0 : std::max(0.0f, band);
  center->setContentSize({center->getContentSize().width, listPanelH_ + extra});
  list_->setContentSize({list_->getContentSize().width, listH_ + extra});
  // The line is centred on the list, so it has to move whenever the list's height changes.
  if (empty_)
    empty_->setPosition(list_->getPositionX() + list_->getContentSize().width / 2,
                        list_->getPositionY() + list_->getContentSize().height / 2);
}

bool UITaskController::liveBarShown() const { return livePanel_ && livePanel_->isVisible(); }

std::string UITaskController::liveText() const { return liveText_ ? liveText_->getString() : std::string(); }

float UITaskController::livePercent() const { return liveBar_ ? liveBar_->getPercent() : 0; }

taskLiveBox* UITaskController::box(int boxId) const {
  for (const auto& b : boxes_)
    if (b->boxID() == boxId) return b.get();
  return nullptr;
}

void UITaskController::tapBox(int boxId) {
  if (!TaskM) return;
  const auto& open = TaskM->getLiveBoxLstOpen();
  auto it = open.find(boxId);
  if (it == open.end()) return;
  if (it->second.canGet) {
    TaskM->getLiveBox(boxId, uiC());
    return;
  }
  // A box not yet reached, or claimed, shows what it holds.
  const props::TaskLiveBoxRow* row = props::taskliveboxprop().getProp(boxId);
  if (!row) return;
  auto popup = encTask::create(encBase::kBack);
  popup->setTitle(getLangTxt("活跃宝箱"));
  popup->setCondition(getLangTxt("活跃度达到") + std::to_string(row->NeedLiveness), true, TaskM->getLiveness(),
                      row->NeedLiveness);
  std::vector<Mailbox::RewardEntry> rewards;
  for (const props::TaskEncEntry& e : row->BoxEnc) {
    Mailbox::RewardEntry r;
    r.key = e.ID;
    // For an item, Param2 is the goods' id and Param1 the number; for any other key Param1 is the
    // value itself.
    if (e.ID == ERK_Item) r.items.push_back({e.Param2, e.Param1});
    else r.value = e.Param1;
    rewards.push_back(std::move(r));
  }
  popup->setEncourage(rewards);
  showPopup(popup);
}

}  // namespace orv::app
