/*
 * Keeps a table of reminders and turns the switched-on ones into local notifications. The
 * constructor fills the table, and the setters change entries in place. run hands each entry that
 * is on to schedule, which works out the first delay and queues one notification per cycle. stop
 * rebuilds the same keys from the table to delete them, so no list of scheduled notifications is
 * kept.
 */
#include "app/MesPushM.h"

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "base/Log.h"
#include "native/LocalNtf.h"
#include "native/SaturatingInt.h"

namespace orv::app {
namespace {

MesPush::Entry timed(const char* id, const std::string& title, const std::string& content, int h, int cycles,
                     bool on) {
  MesPush::Entry e;
  e.id = id;
  e.title = title;
  e.content = content;
  e.hour = h;
  e.min = 0;
  e.sec = 0;
  e.cycleTimes = cycles;
  e.on = on;
  return e;
}

// Leaves hour unset, which is what sends schedule to the entry's first-time source instead of the
// clock.
MesPush::Entry whenFull(const char* id, const std::string& title, const std::string& content, bool on) {
  MesPush::Entry e;
  e.id = id;
  e.title = title;
  e.content = content;
  e.cycleTimes = 1;
  e.on = on;
  return e;
}

}  // namespace

MesPush::MesPush() {
  const std::string shopTitle = getLangTxt("天天清仓大甩卖");
  const std::string shopText = getLangTxt("每天都要换好几批货（T w T),敢不敢来看看") + getLangTxt("？");
  entries_ = {
      timed("VIT_AM", getLangTxt("中午要吃肉"), getLangTxt("我在天上人间会所订了大餐，请在一个小时内赶到"), 12, 3, true),
      timed("VIT_PM", getLangTxt("晚餐需吃肉"), getLangTxt("我在海鲜大排档点了一桌烤羊腿，请在半个小时内赶到"), 18, 3,
            true),
      timed("SHOP_AM", getLangTxt("夜宵也吃肉"), getLangTxt("我在素食餐厅已经买了单，请在一个小时内赶到"), 21, 3, true),
      whenFull("VIT_FULL", getLangTxt("体力满了快用掉"),
               getLangTxt("休息到体力都满了，不去存起来或用掉是不是很浪费") + getLangTxt("？"), true),
      whenFull("SKILL_FULL", getLangTxt("技能点满啦"),
               getLangTxt("技能点恢复满咯，快上线来看看哪位英雄想要") + getLangTxt("？"), false),
      timed("SHOP_1", shopTitle, shopText, 9, 3, false),
      timed("SHOP_2", shopTitle, shopText, 12, 3, false),
      timed("SHOP_3", shopTitle, shopText, 18, 3, false),
      timed("SHOP_4", shopTitle, shopText, 21, 3, false),
  };
}

std::string MesPush::keyOf(const std::string& id, int n) { return "key_" + id + "_" + std::to_string(n); }

bool MesPush::desktop() const {
  return (platform_ ? platform_() : platform::currentPlatform()) == platform::TargetPlatform::Windows;
}

void MesPush::setMesOn(const std::string& id, bool on) {
  // The settings screen's shop switch stands for all four shop entries.
  const bool shops = id == kShopSwitch;
  // SHOP_AM shares the prefix but is a meal reminder, so the shop switch must pass it by; it
  // answers only to its own id.
  for (auto& e : entries_)
    if (e.id == id || (shops && e.id.rfind("SHOP_", 0) == 0 && e.id != "SHOP_AM")) e.on = on;
}

// A source given to an entry with an hour is stored but not consulted.
void MesPush::setFirstTimeSource(const std::string& id, FirstTimeSource source) {
  for (auto& e : entries_)
    if (e.id == id) e.getFirstTimeFunc = source;
}

void MesPush::run() {
  if (desktop() || isRunning_) return;
  // Stays set even if no entry could be scheduled; only stop allows another run.
  isRunning_ = true;
  for (const auto& e : entries_)
    if (e.on) schedule(e);
}

void MesPush::schedule(const Entry& e) {
  int64_t first = 0;
  // Tests that an hour is present, not its value, so midnight (0) would still count as a time of
  // day.
  if (e.hour) {
    if (!TimeEventM) return;
    const int64_t d = satSub(TimeEventM->getSecTimeByHMS(*e.hour, e.min.value_or(0), e.sec.value_or(0)),
                             TimeEventM->getTimes());
    // The time has passed, or is now: tomorrow.
    first = d > 0 ? d : kCycleSec + d;
  } else {
    std::optional<int64_t> t = e.getFirstTimeFunc ? e.getFirstTimeFunc() : std::nullopt;
    if (!t || *t <= 0) {
      logInfo("mes.canPush = false");
      return;
    }
    first = *t;
  }
  for (int n = 1; n <= e.cycleTimes; ++n) {
    const int64_t delay = satAdd(first, satMul(n - 1, e.cycleSec));
    const std::string key = keyOf(e.id, n);
    AddLocalNtf(e.title, e.content, static_cast<double>(delay), key, 0);
    logInfo("push reminder %s in %lld s", key.c_str(), static_cast<long long>(delay));
  }
}

void MesPush::stop() {
  if (desktop()) return;
  // Ignores the on flag, since setMesOn may have switched an entry off after run scheduled it.
  for (const auto& e : entries_)
    for (int n = 1; n <= e.cycleTimes; ++n) DelLocalNtf(keyOf(e.id, n));
  isRunning_ = false;
}

}  // namespace orv::app
