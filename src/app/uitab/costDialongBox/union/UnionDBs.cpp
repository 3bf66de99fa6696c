/*
 * Builds the union's confirmation dialogs. Each create makes an empty dialog through unionDialog,
 * writes its question from coloured runs and spaced lines, and calls virtualInit once the text is
 * complete. Names and prices go in as runs of their own so that they stand out from the body
 * colour. The factories send nothing and check nothing: the decision runs through the callback set
 * on the dialog. Only the promotion dialog has behaviour after creation, a once-a-second countdown
 * that drives its OK button.
 */
#include "app/uitab/costDialongBox/union/UnionDBs.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/LuaDefine.h"
#include "engine/actions/Actions.h"

namespace orv::app {

namespace unionDB {

// Splits the seconds into hours, minutes and seconds without padding. 3724 gives 1, 62 % 60 = 2
// and 4, so "1:2:4"; 60 gives "1:0"; 0 gives "0".
std::string lockTitle(int64_t t) {
  const int64_t hours = t / 3600, minutes = (t / 60) % 60, seconds = t % 60;
  std::string out;
  if (hours != 0) out += std::to_string(hours) + ":";
  // Zero minutes are still written once there are hours; otherwise 3605 would read "1:5" instead
  // of "1:0:5".
  if (minutes != 0 || hours != 0) out += std::to_string(minutes) + ":";
  return out + std::to_string(seconds);
}

}  // namespace unionDB

namespace {

// T needs ConfirmDB's inherited constructor taking the two callbacks and the screen. The result
// has no text and is not initialised yet, so the caller must still add its runs and call
// virtualInit.
template <class T>
std::shared_ptr<T> unionDialog(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC) {
  return engine::make<T>(std::move(openFn), std::move(closeFn), std::move(uiC));
}

// Starts a new line in the body colour at the union dialogs' common gap; a later addRun continues
// that same line.
void unionLine(ConfirmDB& d, const std::string& s) { d.addLine(s, dbColor::kBody, unionDB::kLineGap); }

}  // namespace

std::shared_ptr<UnionAgreeJoinAppDB> UnionAgreeJoinAppDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                                 std::weak_ptr<UIControl> uiC, const std::string& name) {
  auto d = unionDialog<UnionAgreeJoinAppDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("是否确认") + " ", dbColor::kBody);
  d->addRun(name, dbColor::kGreen);
  unionLine(*d, getLangTxt("加入公会") + langMarks("？"));
  d->virtualInit();
  return d;
}

// joinType is the rule in force now, not the one being switched to. With JOIN_UNION_NO_CONDITION
// the text warns that joining will need an application; with any other value, that it no longer
// will.
std::shared_ptr<UnionChangeJoinAppTypeDB> UnionChangeJoinAppTypeDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                                           std::weak_ptr<UIControl> uiC, int joinType) {
  auto d = unionDialog<UnionChangeJoinAppTypeDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt(joinType == luaDefine::JOIN_UNION_NO_CONDITION ? "关闭后加入公会需要申请"
                                                                      : "开启后加入公会无需申请"),
            dbColor::kBody);
  unionLine(*d, getLangTxt("是否继续？"));
  d->virtualInit();
  return d;
}

std::shared_ptr<UnionChangeLogoDB> UnionChangeLogoDB::create(int64_t costNum, UnionDBFn openFn, UnionDBFn closeFn,
                                                             std::weak_ptr<UIControl> uiC) {
  auto d = unionDialog<UnionChangeLogoDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  // Kept so that the caller can read the price back through costNum(); the text below is made from
  // the argument.
  d->costNum_ = costNum;
  d->addRun(getLangTxt("替换公会LOGO图标"), dbColor::kBody);
  // The price line is built from three pieces because the number has its own colour: the label
  // opens the line, then the amount and the unit follow on it.
  unionLine(*d, getLangTxt("需要消耗") + " ");
  d->addRun(std::to_string(costNum), unionDB::kWhite, true);
  d->addRun(" " + getLangTxt("团队活跃度"), dbColor::kBody);
  unionLine(*d, getLangTxt("确定继续吗") + langMarks("？"));
  d->virtualInit();
  return d;
}

std::shared_ptr<UnionClearJoinAppDB> UnionClearJoinAppDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                                 std::weak_ptr<UIControl> uiC) {
  auto d = unionDialog<UnionClearJoinAppDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("是否清空公会申请列表") + langMarks("？"), dbColor::kBody);
  d->virtualInit();
  return d;
}

// The name is set in green between two body runs, and the closing run adds a plea to choose
// carefully in brackets.
std::shared_ptr<UnionDemiseDB> UnionDemiseDB::create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC,
                                                     const std::string& name) {
  auto d = unionDialog<UnionDemiseDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("是否确认将会长禅让给") + " ", dbColor::kBody);
  d->addRun(name, dbColor::kGreen);
  d->addRun(langMarks("？（") + getLangTxt("请慎重选择") + langMarks("）"), dbColor::kBody);
  d->virtualInit();
  return d;
}

std::shared_ptr<UnionDisUnionDB> UnionDisUnionDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                         std::weak_ptr<UIControl> uiC) {
  auto d = unionDialog<UnionDisUnionDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("确定要解散公会吗") + langMarks("？"), dbColor::kBody);
  d->virtualInit();
  return d;
}

std::shared_ptr<UnionKickoutDB> UnionKickoutDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                       std::weak_ptr<UIControl> uiC, const std::string& name) {
  auto d = unionDialog<UnionKickoutDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("是否确认将") + " ", dbColor::kBody);
  d->addRun(name, dbColor::kGreen);
  d->addRun(" " + getLangTxt("踢出公会") + langMarks("？"), dbColor::kBody);
  d->virtualInit();
  return d;
}

// Chapter and price are only written into the text; the dialog keeps neither, so the callback must
// know them itself.
std::shared_ptr<UnionOpenChapterCostDB> UnionOpenChapterCostDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                                       std::weak_ptr<UIControl> uiC, int64_t chapter,
                                                                       int64_t price) {
  auto d = unionDialog<UnionOpenChapterCostDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("开启第") + std::to_string(chapter) + getLangTxt("章"), dbColor::kBody);
  unionLine(*d, getLangTxt("需要消耗") + " ");
  d->addRun(std::to_string(price), unionDB::kWhite, true);
  d->addRun(" " + getLangTxt("团队活跃度"), dbColor::kBody);
  unionLine(*d, getLangTxt("是否继续？"));
  d->virtualInit();
  return d;
}

// job is the member's present post: a vice chairman gets the dismissal wording, any other job the
// promotion wording. freezingTime is the lock on OK in seconds.
std::shared_ptr<UnionProOrDeDB> UnionProOrDeDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                       std::weak_ptr<UIControl> uiC, int job, const std::string& name,
                                                       int64_t freezingTime) {
  auto d = unionDialog<UnionProOrDeDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  const bool vice = job == luaDefine::UNION_JOB_VICE_CHAIRMAN;
  d->addRun(getLangTxt(vice ? "是否解除" : "是否提升") + " ", dbColor::kBody);
  d->addRun(name, dbColor::kGreen);
  d->addRun(" " + getLangTxt(vice ? "副会长职务" : "为副会长") + langMarks("？"), dbColor::kBody);
  d->virtualInit();
  // Comes after virtualInit because the lock works on the OK button and does nothing when there is
  // none.
  d->startLock(freezingTime);
  return d;
}

// Zero or negative seconds leave OK as virtualInit made it. Otherwise OK loses touch and takes the
// locked texture before the countdown starts.
void UnionProOrDeDB::startLock(int64_t seconds) {
  freezingTime_ = seconds;
  NineEnabledButton* ok = sBtn();
  if (freezingTime_ <= 0 || !ok) return;
  ok->setTouchEnabled(false);
  ok->loadTextureNormal(unionDB::kLockedButton);
  // The action belongs to the button: it stops when the dialog goes.
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The tick holds the dialog weakly. The dialog's button owns the action, so a strong pointer
  // here would form a cycle and keep the dialog alive.
  auto tick = [self] {
    if (auto d = std::static_pointer_cast<UnionProOrDeDB>(self.lock())) d->setSureTitleLoop();
  };
  ok->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create(tick))));
  // The first tick runs at once, as the repeating action waits a second before its own. A lock of
  // 3 shows 2 now, 1 after one second, and frees OK after two. The action must already be running
  // here: a lock of 1 reaches 0 in this very call, which then has to stop it.
  setSureTitleLoop();
}

// Counts down first, then shows the result, so the title is the time left after this tick. While
// time remains nothing else changes; at 0 the title, texture and touch are all restored together.
void UnionProOrDeDB::setSureTitleLoop() {
  NineEnabledButton* ok = sBtn();
  if (!ok) return;
  --freezingTime_;
  ok->getOutlineTitle().setString(unionDB::lockTitle(freezingTime_));
  if (freezingTime_ > 0) return;
  // Ends the endless repeat, which would otherwise keep counting below zero. It stops every action
  // on the button, so another animation run on it would end here too.
  ok->stopAllActions();
  ok->getOutlineTitle().setString(getLangTxt("确 定"));
  ok->loadTextureNormal(unionDB::kOpenButton);
  ok->setTouchEnabled(true);
}

std::shared_ptr<UnionQuitUnionDB> UnionQuitUnionDB::create(UnionDBFn openFn, UnionDBFn closeFn,
                                                           std::weak_ptr<UIControl> uiC) {
  auto d = unionDialog<UnionQuitUnionDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("确定要退出公会吗") + langMarks("？"), dbColor::kBody);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
