/*
 * Keeps the player's tasks by line and index, the list of tasks not yet looked at, and the day's
 * liveness points with their boxes, and tells the screens of changes through posted events.
 * Records come in through onInit, the server's change notice and the meal timers; the last two go
 * through setTaskData, which stores a record and posts what changed. Claims are sent with a
 * callback that is kept until the reply is applied. The stamina-meal line is different: its state
 * is worked out from the clock, and timers move it through its windows. onInit has to come first,
 * since it fills the kinds, boxes and new-task list that the other methods read.
 */
#include "app/models/task/TaskM.h"

#include <algorithm>
#include <climits>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/props/taskliveboxprop.h"
#include "base/Log.h"

namespace orv::app {

using namespace luaDefine;

namespace {

void postTaskEvent(std::string_view name, EventData payload) {
  if (ObjNotificationM) ObjNotificationM->postEvent(name, std::move(payload));
}

// A window time of the table as an instant of today's server date.
int64_t todayAt(int64_t stored) {
  auto [h, m, s] = TimeEvent::getPropHMS(stored);
  return TimeEventM ? TimeEventM->getSecTimeByHMS(h, m, s) : 0;
}

nlohmann::json boxRowJson(const props::TaskLiveBoxRow& row) {
  return {{"LiveBoxID", row.LiveBoxID}, {"OpenLvl", row.OpenLvl}, {"NeedLiveness", row.NeedLiveness}};
}

int playerLevel() { return Player ? Player->getLvl() : 1; }

}  // namespace

TaskModel::TaskModel() : SectionModel("TaskM"), life_(std::make_unique<LifeToken>()) {}

// The timer callbacks capture this object, so they are taken off before it goes.
TaskModel::~TaskModel() { clearTimeEventVector(); }

// ---- loading ----

void TaskModel::readLiveness(const nlohmann::json& section, bool& today) {
  ServerFieldReader r("task section");
  // The values are reset before reading, so points and claimed boxes last saved on another day, or
  // without a readable time, count as none. 180 points stamped yesterday are read as 0 with an
  // empty box list.
  today = false;
  liveness_ = 0;
  liveBoxLst_.clear();
  const auto last = r.whole(section, "LstLiveT", INT64_MIN / 2, INT64_MAX / 2);
  if (last.present() && TimeEventM && TimeEventM->isToday(*last.value)) {
    today = true;
    liveness_ = static_cast<int>(r.whole(section, "Liveness", 0, INT32_MAX).valueOr(0));
    if (const nlohmann::json* boxes = r.list(section, "LiveBoxLst", kMaxBoxes))
      for (const auto& id : *boxes) {
        auto box = r.wholeValue(id, "LiveBoxLst entry", 0, INT32_MAX);
        if (box.present()) liveBoxLst_.push_back(static_cast<int>(*box.value));
      }
  }
  r.logFaults();
}

void TaskModel::onInit(const nlohmann::json* section) {
  if (!section) return;  // an init without a section keeps what is held
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json& s = section->is_object() ? *section : kEmpty;
  if (!section->is_object()) logError("TaskM: the task section is not a record; no tasks are loaded");
  bool today = false;
  readLiveness(s, today);
  initLiveOpen();
  info_.emplace();
  ServerFieldReader r("task section");
  const auto count = r.whole(s, "TaskNum", 0, INT32_MAX);
  const nlohmann::json* list = r.list(s, "TaskInfo", kMaxRecords);
  r.logFaults();
  std::vector<TaskData> records;
  if (list) {
    // TaskNum can shorten the list but not reach past it: a count of 3 with 5 records reads 3, and
    // a count of 9 with 5 records reads 5. Without a count the whole list is read.
    const size_t n = count.present() ? std::min<size_t>(static_cast<size_t>(*count.value), list->size()) : list->size();
    for (size_t i = 0; i < n; ++i)
      if (auto d = TaskData::read((*list)[i])) records.push_back(std::move(*d));
  }
  // The first meal record is copied as the server sent it, because the loop below changes the
  // records in place. The timers are later armed from this copy, once it has been placed by the
  // clock itself.
  std::optional<TaskData> meal;
  for (const TaskData& d : records)
    if (d.TLineID == TASK_LINE_VITENC_ID) {
      meal = d;
      break;
    }
  setLivenessInfo(s);
  for (TaskData& d : records) {
    if (d.TLineID == TASK_LINE_VITENC_ID) placeMeal(d);
    addOrUpdate(d, From::Init);
  }
  for (int kind = props::TaskProp::kFirstKind; kind <= props::TaskProp::kLastKind; ++kind) {
    auto refs = props::taskprop().getLineIDByTaskKind(kind);
    kinds_[kind - 1].assign(refs.begin(), refs.end());
  }
  if (meal && info_->count(TASK_LINE_VITENC_ID)) {
    placeMeal(*meal);
    armMealTimers(*meal);
  }
  // This comes last because the stored entries are checked against the records loaded above; run
  // earlier, it would find no tasks and drop every entry.
  loadNewTasks();
}

void TaskModel::onClear() {
  upDataNum_ = 0;
  info_.reset();
  clearTimeEventVector();
  taskClaims_.clear();
  boxClaims_.clear();
  // Replacing the token ends the old one, so claim replies still on their way see an expired life
  // and are ignored. The meal timers were given the same token as their owner.
  life_ = std::make_unique<LifeToken>();
}

// ---- records ----

void TaskModel::addOrUpdate(const TaskData& data, From from) {
  // A record needs its table row, since a task object is built from both; without one it is logged
  // and dropped, and nothing else changes.
  const props::TaskRow* row = props::taskprop().getProp(data.TLineID, data.TIdx);
  if (!row) {
    logError("%s", ("任务 LineID:" + std::to_string(data.TLineID) + " 配置不存在....").c_str());
    return;
  }
  if (!info_) info_.emplace();
  auto& line = (*info_)[data.TLineID];
  if (auto it = line.find(data.TIdx); it != line.end()) {
    // A held task is changed in place, so pointers handed out earlier see the new data. Only a
    // record that was not held can go on to the new-task list below.
    it->second->setData(data);
    return;
  }
  auto task = std::make_shared<taskObj>(data, *row);
  line[data.TIdx] = task;
  // Records of the first load are not news: they post no markers here and are not listed as new.
  if (from == From::Init) return;
  effTest();
  if (task->rawData().TState == TASK_STATE_UNFINISH) {
    if (!newTasks_) newTasks_.emplace();
    newTasks_->push_back({data.TLineID, data.TIdx});
    storeNewTasks();
  }
}

// Applies one changed record and tells the screens. A held task that is already isOk() is kept as
// it is, and the change is dropped with no event. Otherwise the record is stored first, so that
// listeners who read the model during TASK_UPDATA find the new state.
void TaskModel::setTaskData(const TaskData& data, std::string_view setType) {
  if (TaskPtr held = getTaskObjByLineID(data.TLineID, data.TIdx); held && held->isOk()) return;
  addOrUpdate(data, From::Change);
  EventData payload{{"LineID", data.TLineID}, {"Idx", data.TIdx}, {"setType", std::string(setType)}};
  if (auto kind = kindOf(data.TLineID, data.TIdx)) payload["Type"] = *kind;
  // Marks the last record of a notice so that listeners can wait for the whole batch: with
  // upDataNum_ at 3 the events carry false, false, true. A call from a timer starts at 0, goes to
  // -1 and carries true, and the next line brings the counter back to 0.
  payload["isPostSuccess"] = --upDataNum_ <= 0;
  if (upDataNum_ < 0) upDataNum_ = 0;
  postTaskEvent(TASK_UPDATA, std::move(payload));
  // A task whose reward can be claimed no longer counts as new.
  if (data.TState == TASK_STATE_UNGETENC) dropNewTask(data.TLineID, data.TIdx);
  effTest();
}

void TaskModel::rmv(int lineId, int idx) {
  // Without a table there is no end iterator to compare with, so a default one is used and the
  // test below stops at !info_ before touching it.
  auto line = info_ ? info_->find(lineId) : Table::iterator();
  if (!info_ || line == info_->end() || !line->second.count(idx)) {
    logError("%s", ("[TaskM.rmv]\nlineID = " + std::to_string(lineId) + "\nidx = " + std::to_string(idx)).c_str());
    return;
  }
  line->second.erase(idx);
  // An emptied line is removed too, so the presence of a line in the table means that it holds at
  // least one record.
  if (line->second.empty()) info_->erase(line);
  // Records handed out before stay as they were: readers fetch them again.
  Table copy;
  for (const auto& [id, records] : *info_)
    for (const auto& [i, task] : records) copy[id][i] = std::make_shared<taskObj>(*task);
  info_ = std::move(copy);
  EventData payload{{"LineID", lineId}, {"Idx", idx}};
  // The kind can still be found after the erase, because kinds_ is filled from the task table and
  // not from the held records.
  if (auto kind = kindOf(lineId, idx)) payload["pType"] = *kind;
  postTaskEvent(TASK_RMV_ITEM, std::move(payload));
  dropNewTask(lineId, idx);
  effTest();
}

TaskModel::TaskPtr TaskModel::getTaskObjByLineID(int lineId, int idx) const {
  if (!info_) return nullptr;
  auto line = info_->find(lineId);
  if (line == info_->end()) return nullptr;
  auto it = line->second.find(idx);
  return it == line->second.end() ? nullptr : it->second;
}

// Searches the lists that onInit fills, so it gives none before then. List k holds kind k + 1.
std::optional<int> TaskModel::kindOf(int lineId, int idx) const {
  const props::TaskRef ref{lineId, idx};
  for (int k = 0; k < props::TaskProp::kLastKind; ++k)
    if (std::find(kinds_[k].begin(), kinds_[k].end(), ref) != kinds_[k].end()) return k + 1;
  return std::nullopt;
}

bool TaskModel::mealWindowEnded(const taskObj& task) const {
  return task.getLineID() == TASK_LINE_VITENC_ID && task.windowEnded();
}

// Lists the tasks of a kind that a screen may show. Tasks already claimed are left out for each
// kind. Outside the main line, locked tasks and VIP tasks of a player below VIP 1 are left out as
// well. The meal line is judged by its window instead of the lock, so a locked meal can still
// appear until its window ends.
std::vector<TaskModel::TaskPtr> TaskModel::getTaskObjsByKind(int kind) const {
  std::vector<TaskPtr> out;
  if (kind < props::TaskProp::kFirstKind || kind > props::TaskProp::kLastKind) return out;
  const bool mainLine = kind == TASK_MAIN_LINE;
  const int64_t vip = Player ? Player->getVipLvl() : 0;
  for (const props::TaskRef& ref : kinds_[kind - 1]) {
    TaskPtr task = getTaskObjByLineID(ref.LineID, ref.Idx);
    if (!task) continue;
    const int state = task->getState();
    if (state == TASK_STATE_GOTENC) continue;
    if (!mainLine) {
      if (task->getLineID() == TASK_LINE_VITENC_ID) {
        if (mealWindowEnded(*task)) continue;
      } else if (state == TASK_STATE_LOCK) {
        continue;
      }
      if (task->isVip() && vip < 1) continue;
    }
    out.push_back(task);
  }
  std::stable_sort(out.begin(), out.end(), [](const TaskPtr& a, const TaskPtr& b) {
    const bool ca = a->getState() == TASK_STATE_UNGETENC, cb = b->getState() == TASK_STATE_UNGETENC;
    if (ca != cb) return ca;
    return a->getLineID() < b->getLineID();
  });
  return out;
}

// Element 0 belongs to kFirstKind, and kinds without claimable tasks still give a 0, so the
// positions stay fixed.
std::vector<int> TaskModel::getOkCounts() const {
  std::vector<int> out;
  for (int kind = props::TaskProp::kFirstKind; kind <= props::TaskProp::kLastKind; ++kind) {
    int n = 0;
    for (const TaskPtr& task : getTaskObjsByKind(kind)) n += task->isOk() ? 1 : 0;
    out.push_back(n);
  }
  return out;
}

// Works out the three markers afresh from the held state: 1 for a running task, 2 for a task or
// box to claim, 3 for unseen new tasks. The third is posted only once the new-task list exists, so
// it stays silent until that list is loaded or a first new task arrives. Meals whose window has
// ended light nothing.
void TaskModel::effTest() const {
  bool running = false, claimable = false;
  if (info_)
    for (const auto& [line, records] : *info_)
      for (const auto& [idx, task] : records) {
        if (mealWindowEnded(*task)) continue;
        const int state = task->getState();
        running = running || state == TASK_STATE_UNFINISH;
        claimable = claimable || state == TASK_STATE_UNGETENC;
      }
  postTaskEvent(TASK_EFF, EventData{{"effType", 1}, {"isShow", running}});
  postTaskEvent(TASK_EFF, EventData{{"effType", 2}, {"isShow", claimable || checkLiveBoxCanGet() > 0}});
  if (newTasks_) postTaskEvent(TASK_EFF, EventData{{"effType", 3}, {"isShow", !newTasks_->empty()}});
}

// ---- the new-task list ----

void TaskModel::dropNewTask(int lineId, int idx) {
  if (!newTasks_) return;
  const auto before = newTasks_->size();
  std::erase(*newTasks_, props::TaskRef{lineId, idx});
  // Saves only when an entry was really removed, as this runs for many tasks that were not in the
  // list.
  if (newTasks_->size() != before) storeNewTasks();
}

void TaskModel::rmvAllNewTask() {
  if (!newTasks_ || newTasks_->empty()) return;
  newTasks_->clear();
  storeNewTasks();
  postTaskEvent(TASK_EFF, EventData{{"effType", 3}, {"isShow", false}});
}

void TaskModel::storeNewTasks() const {
  if (!GameDataM || !Player || !newTasks_) return;
  nlohmann::json list = nlohmann::json::array();
  for (const props::TaskRef& t : *newTasks_) list.push_back({{"LineID", t.LineID}, {"Idx", t.Idx}});
  // The list belongs to one player, so the player's slot must be selected before saving; if that
  // fails, nothing is written.
  if (GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID())) GameDataM->save(kNewTasksKey, std::move(list));
}

void TaskModel::loadNewTasks() {
  std::vector<props::TaskRef> stored;
  std::optional<nlohmann::json> value;
  if (GameDataM && Player && GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID()))
    value = GameDataM->getDataByKey(kNewTasksKey);
  if (value && !value->is_array()) {
    logError("TaskM: the stored new tasks are not a list; read as none");
  } else if (value) {
    ServerFieldReader r("stored new tasks");
    for (const auto& entry : *value) {
      if (stored.size() >= kMaxRecords) break;
      auto line = r.whole(entry, "LineID", 0, INT32_MAX);
      auto idx = r.whole(entry, "Idx", 0, INT32_MAX);
      if (line.present() && idx.present())
        stored.push_back({static_cast<int>(*line.value), static_cast<int>(*idx.value)});
    }
    r.logFaults();
  }
  // The list is set even when nothing was stored: an empty list lets effTest post its third
  // marker, while an absent one does not.
  newTasks_ = stored;
  if (stored.empty()) return;
  // Tasks that were finished, claimed or removed since the list was saved are no longer new. The
  // trimmed list is written back so that they do not return at the next load.
  std::erase_if(*newTasks_, [this](const props::TaskRef& t) {
    TaskPtr task = getTaskObjByLineID(t.LineID, t.Idx);
    return !task || task->getState() != TASK_STATE_UNFINISH;
  });
  storeNewTasks();
}

// ---- liveness ----

void TaskModel::initLiveOpen() {
  // Builds the boxes again from the points and the claimed list, so both must be read before this.
  // At 60 points, unclaimed boxes needing 50 and 80 become claimable and not claimable; a claimed
  // box is not claimable whatever the points.
  liveLstOpen_.clear();
  const int level = playerLevel();
  for (const props::TaskLiveBoxRow& row : props::taskliveboxprop().rows()) {
    if (row.OpenLvl > level) continue;
    LiveBox box{row.LiveBoxID, false, false};
    box.hasGet = std::find(liveBoxLst_.begin(), liveBoxLst_.end(), row.LiveBoxID) != liveBoxLst_.end();
    box.canGet = !box.hasGet && liveness_ >= row.NeedLiveness;
    liveLstOpen_[row.LiveBoxID] = box;
  }
}

// Moves the open boxes on from their last state and reports whether a box became claimable or
// stopped being so. A claimable box stays that way when the points fall; here only its entry in
// the claimed list ends it.
TaskModel::LiveBoxChange TaskModel::checkLiveBox() {
  LiveBoxChange change;
  for (auto& [id, box] : liveLstOpen_) {
    const props::TaskLiveBoxRow* row = props::taskliveboxprop().getProp(id);
    const bool listed = std::find(liveBoxLst_.begin(), liveBoxLst_.end(), id) != liveBoxLst_.end();
    if (!box.canGet) {
      if (!box.hasGet && row && liveness_ >= row->NeedLiveness) {
        box.canGet = true;
        change.add = true;
      }
    } else if (listed) {
      box.canGet = false;
      change.remove = true;
    }
    box.hasGet = listed;
  }
  return change;
}

int TaskModel::checkLiveBoxCanGet() const {
  int n = 0;
  for (const auto& [id, box] : liveLstOpen_) n += box.canGet ? 1 : 0;
  return n;
}

void TaskModel::checkLiveOpen() {
  const props::TaskLiveBoxRow* row = props::taskliveboxprop().getPropByPlayerLvl(playerLevel());
  // Only the row found for the current level is considered, and a box that is already open is left
  // alone, so repeated calls at one level post nothing more.
  if (!row || liveLstOpen_.count(row->LiveBoxID)) return;
  liveLstOpen_[row->LiveBoxID] = LiveBox{row->LiveBoxID, false, liveness_ >= row->NeedLiveness};
  postTaskEvent(TASK_LIVE_BOX_OPEN, EventData{{"prop", boxRowJson(*row)}});
  postRedLight();
}

void TaskModel::postRedLight() const {
  postTaskEvent(TASK_RED_LIGHT, EventData{{"type", 3}, {"num", dailayOkCount_ + checkLiveBoxCanGet()}});
}

void TaskModel::postLiveRefresh() const { postTaskEvent(TASK_LIVE_REFRESH, EventData{{"liveness", liveness_}}); }

// Takes liveness from a server section and posts every event that depends on it. A section that is
// no record, or an empty one, sets the points to 0 and clears the claimed list. The boxes must
// already be open, because checkLiveBox only updates those in liveLstOpen_.
void TaskModel::setLivenessInfo(const nlohmann::json& section) {
  bool today = false;
  readLiveness(section.is_object() ? section : nlohmann::json::object(), today);
  checkLiveBox();
  postRedLight();
  effTest();
  postLiveRefresh();
}

// Posts nothing itself; the caller sends the marker and refresh events afterwards, as
// onTaskEncReply does.
void TaskModel::setLiveness(int points) {
  liveness_ = std::max(points, 0);
  checkLiveBox();
}

// ---- the stamina-meal line ----

void TaskModel::placeMeal(TaskData& record) const {
  // Places the meal record by the clock, taking the first row that fits, so the rows must be in
  // time order. With windows 12 to 14 and 18 to 20, at 15:00 the first is passed over and the
  // second is set as unfinished. Without a clock the record stays as received.
  if (!TimeEventM) return;
  const int64_t now = TimeEventM->getTimes();
  for (const props::TaskRow* row : props::taskprop().lineRows(TASK_LINE_VITENC_ID)) {
    const int64_t start = todayAt(row->NeedStartTime), end = todayAt(row->NeedEndTime);
    if (now < start) {
      record.TState = TASK_STATE_UNFINISH;
      record.TIdx = row->Idx;
      return;
    }
    if (now < end) {
      const int64_t u = TimeEventM->getServTZTimes(record.TUpdateT);
      // An update from before this window opened says nothing about this meal, so the meal is
      // claimable whatever state came with it.
      if (u < start) {
        record.TState = TASK_STATE_UNGETENC;
        record.TIdx = row->Idx;
        return;
      }
      if (u <= end) {
        // An update made inside the window does count: an unfinished state becomes claimable, and
        // other states, such as a meal already claimed, are kept.
        if (record.TState == TASK_STATE_UNFINISH) record.TState = TASK_STATE_UNGETENC;
        record.TIdx = row->Idx;
        return;
      }
    }
  }
  record.TState = ACTIVITY_STATE_GOTENC;
  record.TIdx = 3;
}

void TaskModel::armMealTimers(const TaskData& placed) {
  if (!TimeEventM) return;
  const auto rows = props::taskprop().lineRows(TASK_LINE_VITENC_ID);
  const std::weak_ptr<void> owner = life_->watch();
  for (size_t i = 0; i < rows.size(); ++i) {
    const props::TaskRow* row = rows[i];
    // The last window is followed by the first: with three rows, i = 2 gives (2 + 1) % 3 = 0.
    const props::TaskRow* next = rows[(i + 1) % rows.size()];
    TaskData open = placed;
    open.TIdx = row->Idx;
    open.TState = TASK_STATE_UNGETENC;
    TaskData following = placed;
    following.TIdx = next->Idx;
    following.TState = TASK_STATE_UNFINISH;
    auto [sh, sm, ss] = TimeEvent::getPropHMS(row->NeedStartTime);
    auto [eh, em, es] = TimeEvent::getPropHMS(row->NeedEndTime);
    // Each window gets two one-time timers, one to make its meal claimable at the start and one to
    // move on at the end. The callbacks hold their own copies of the records, as they run long
    // after this method has returned.
    if (auto id = TimeEventM->addOnceSpeTimeEvent(
            sh, sm, ss, guarded(alive_, [this, open] { setTaskData(open, "notRmv"); }), owner))
      timeEventVector_.push_back(*id);
    const int ended = row->Idx;
    if (auto id = TimeEventM->addOnceSpeTimeEvent(eh, em, es, guarded(alive_, [this, following, ended] {
                                                    // The next meal is stored before the ended one is
                                                    // removed, so with several windows the line does not
                                                    // become empty in between and rmv keeps its entry.
                                                    setTaskData(following, "notRmv");
                                                    rmv(TASK_LINE_VITENC_ID, ended);
                                                  }),
                                                  owner))
      timeEventVector_.push_back(*id);
  }
}

// Drops the pending timers by the ids kept when they were armed. onPassToday calls this before
// arming again, so that a window is not handled twice.
void TaskModel::clearTimeEventVector() {
  if (TimeEventM)
    for (int id : timeEventVector_) TimeEventM->delEvent(id);
  timeEventVector_.clear();
}

void TaskModel::onPassToday() {
  clearTimeEventVector();
  // The new day's meal starts from a fresh record instead of the held one, so yesterday's claim
  // does not carry over; placeMeal then picks the index and state for the present time.
  TaskData meal;
  meal.TLineID = TASK_LINE_VITENC_ID;
  meal.TIdx = 1;
  meal.TState = TASK_STATE_UNFINISH;
  meal.TType = ETT_VitEnc;
  meal.TCond = {{"Ext", 0}};
  placeMeal(meal);
  armMealTimers(meal);
  const auto rows = props::taskprop().lineRows(TASK_LINE_VITENC_ID);
  if (TaskPtr first = getTaskObjByLineID(TASK_LINE_VITENC_ID, 1); first && !rows.empty()) first->setPorp(*rows.front());
  setTaskData(meal, "notRmv");
  // A new day opens every box afresh: none claimed, none reached at 0 points.
  liveness_ = 0;
  liveBoxLst_.clear();
  // The boxes have to be rebuilt and not just checked, because checkLiveBox would leave
  // yesterday's unclaimed boxes claimable at 0 points.
  initLiveOpen();
  setLivenessInfo(nlohmann::json::object());
}

// ---- the exchange with the server ----

void TaskModel::setListenNetWork(MsgOwner* owner) {
  if (!NetworkM || !owner) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_TASK_CHANGE_NTF,
      guarded(alive_,
              [this](int32_t, uint32_t, int32_t, MsgData& body) {
                ServerFieldReader r("task change");
                const auto count = r.whole(body, "TaskNum", 0, INT32_MAX);
                const nlohmann::json* list = r.list(body, "TaskInfo", kMaxRecords);
                r.logFaults();
                if (!list) return;
                // Sets the countdown that setTaskData uses to mark the last record; if TaskNum
                // cannot be read, the length of the list stands in.
                upDataNum_ = static_cast<int>(count.valueOr(static_cast<int64_t>(list->size())));
                for (const auto& record : *list)
                  if (auto d = TaskData::read(record)) setTaskData(*d, "notRmv");
              }),
      owner);
}

bool TaskModel::applyRewards(const nlohmann::json& reply, const char* what) {
  ServerFieldReader r(what);
  const nlohmann::json* enc = r.object(reply, "EncIf");
  const nlohmann::json* list = enc ? r.list(*enc, "EncInfo", kMaxRewards) : nullptr;
  r.logFaults();
  // False means that no reward was handed to the player. Both claim replies go on regardless, so
  // the task or box is still updated when the reward list cannot be read.
  if (!list || !Player) return false;
  for (const auto& record : *list) Player->setEncourage(record);
  return true;
}

// True means that the claim was sent, not that it was granted; onDone runs when a reply naming
// this task has been applied. Claiming the same task again before the reply replaces the earlier
// callback.
bool TaskModel::getTaskEnc(int lineId, int idx, MsgOwner* owner, std::function<void()> onDone) {
  if (!NetworkM || !owner) {
    logError("TaskM: a task claim without an owner is not sent");
    return false;
  }
  TaskPtr task = getTaskObjByLineID(lineId, idx);
  if (!task || !task->isOk()) {
    logError("TaskM: task %d/%d is not claimable; the claim is not sent", lineId, idx);
    return false;
  }
  taskClaims_[{lineId, idx}] = std::move(onDone);
  // Ties the reply to the present load of tasks: onClear replaces the token, and a reply to an
  // earlier claim must not change the records loaded after it.
  const std::weak_ptr<void> life = life_->watch();
  NetworkM->registerMsg(MsgID::msgid_P_GET_TASK_ENC_ACK,
                        guarded(alive_,
                                [this, life](int32_t, uint32_t, int32_t, MsgData& reply) {
                                  if (life.expired()) {
                                    logInfo("TaskM: a task claim reply after the tasks were cleared is ignored");
                                    return;
                                  }
                                  onTaskEncReply(reply);
                                }),
                        owner);
  NetworkM->sendMsg(MsgID::msgid_P_GET_TASK_ENC_REQ, MsgData{{"TLineID", lineId}, {"TIdx", idx}});
  return true;
}

void TaskModel::onTaskEncReply(const nlohmann::json& reply) {
  ServerFieldReader r("task claim reply");
  const auto line = r.whole(reply, "TLineID", 0, INT32_MAX);
  const auto idx = r.whole(reply, "TIdx", 0, INT32_MAX);
  const auto points = r.whole(reply, "Liveness", 0, INT32_MAX);
  r.logFaults();
  // Line and index are the key for both the removal and the callback, so without them nothing can
  // be applied, rewards included.
  if (!line.present() || !idx.present()) {
    logError("TaskM: a task claim reply names no task; ignored");
    return;
  }
  const int lineId = static_cast<int>(*line.value), index = static_cast<int>(*idx.value);
  applyRewards(reply, "task claim rewards");
  rmv(lineId, index);
  // The points are optional: a reply without them leaves the liveness as it is and posts no
  // liveness events.
  if (points.present()) {
    setLiveness(static_cast<int>(*points.value));
    postRedLight();
    effTest();
    postLiveRefresh();
  }
  auto it = taskClaims_.find({lineId, index});
  if (it == taskClaims_.end()) return;
  // The callback is taken out of the map before it runs, so it can claim again without its new
  // entry being erased. It runs last and sees the task gone and the points updated.
  auto done = std::move(it->second);
  taskClaims_.erase(it);
  if (done) done();
}

bool TaskModel::getLiveBox(int boxId, MsgOwner* owner, std::function<void()> onDone) {
  if (!NetworkM || !owner) {
    logError("TaskM: a box claim without an owner is not sent");
    return false;
  }
  auto box = liveLstOpen_.find(boxId);
  // Both closed boxes and open ones that are not claimable stop here, so a box already claimed
  // sends no second request.
  if (box == liveLstOpen_.end() || !box->second.canGet) {
    logError("TaskM: liveness box %d is not claimable; the claim is not sent", boxId);
    return false;
  }
  boxClaims_[boxId] = std::move(onDone);
  const std::weak_ptr<void> life = life_->watch();
  NetworkM->registerMsg(MsgID::msgid_P_GET_LIVEBOX_ACK,
                        guarded(alive_,
                                [this, life](int32_t, uint32_t, int32_t, MsgData& reply) {
                                  if (life.expired()) {
                                    logInfo("TaskM: a box claim reply after the tasks were cleared is ignored");
                                    return;
                                  }
                                  onLiveBoxReply(reply);
                                }),
                        owner);
  NetworkM->sendMsg(MsgID::msgid_P_GET_LIVEBOX_REQ, MsgData{{"LiveBoxID", boxId}});
  return true;
}

void TaskModel::onLiveBoxReply(const nlohmann::json& reply) {
  ServerFieldReader r("box claim reply");
  const nlohmann::json* boxes = r.list(reply, "LiveBoxLst", kMaxBoxes);
  // The reply carries the full list of claimed boxes, which replaces the held one; if it cannot be
  // read, the held list stays.
  if (boxes) {
    liveBoxLst_.clear();
    for (const auto& id : *boxes) {
      auto box = r.wholeValue(id, "LiveBoxLst entry", 0, INT32_MAX);
      if (box.present()) liveBoxLst_.push_back(static_cast<int>(*box.value));
    }
  }
  r.logFaults();
  applyRewards(reply, "box claim rewards");
  checkLiveBox();
  postRedLight();
  effTest();
  postLiveRefresh();
  // The reply is matched to its claims through the claimed list, and a claim whose box is not in
  // it keeps waiting. The callbacks are gathered first and run after the loop, because one that
  // claims another box or changes the list would disturb the iteration.
  std::vector<std::function<void()>> done;
  for (int id : liveBoxLst_)
    if (auto it = boxClaims_.find(id); it != boxClaims_.end()) {
      done.push_back(std::move(it->second));
      boxClaims_.erase(it);
    }
  for (auto& fn : done)
    if (fn) fn();
}

}  // namespace orv::app
