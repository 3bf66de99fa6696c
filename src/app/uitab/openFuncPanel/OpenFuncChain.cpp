/*
 * Makes one popup per record and links them through numbered events, so that closing one opens the
 * next. show() builds the popups, gives each a callback, registers one listener for the chain and
 * starts the first popup. The callbacks and the listener share a list of weak pointers and the
 * chain's own listener key. announceInstance() picks and sorts the unlock table's rows, then
 * passes them to show().
 */
#include "app/uitab/openFuncPanel/OpenFuncChain.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/events/AppEvents.h"
#include "platform/JsonFields.h"

namespace orv::app::openFuncChain {

namespace {
// The count goes up once per chain, so the keys run openFuncChain_1, openFuncChain_2 and so on,
// and are not reused while the program runs.
int& openFuncChainCount() {
  static int n = 0;
  return n;
}
}  // namespace

openFuncPanel::Desc unlockRecord(const props::BuildOpenRow& row) {
  std::string title = props::languageIsEnglish() ? row.Name.en + " Unlocked" : "解锁 " + row.Name.cn;
  return {std::move(title), row.Dsc.pick(), row.IconID, row.BuildID};
}

std::vector<std::shared_ptr<openFuncPanel>> show(const std::vector<openFuncPanel::Desc>& records,
                                                 std::string_view event,
                                                 const std::function<bool(const std::shared_ptr<openFuncPanel>&)>& add) {
  std::vector<std::shared_ptr<openFuncPanel>> chain;
  for (const auto& record : records) {
    auto panel = openFuncPanel::create();
    panel->setDesc(record);
    // A popup that `add` refuses is dropped here and takes no number, so the numbers of the
    // accepted ones stay without gaps.
    if (add && add(panel)) chain.push_back(panel);
  }
  if (chain.empty()) return chain;
  const std::string eventName(event);
  const std::string chainKey = "openFuncChain_" + std::to_string(++openFuncChainCount());
  // The pointers are weak because each popup stores a callback that holds this list; strong ones
  // would keep the popups alive through themselves.
  auto panels = std::make_shared<std::vector<std::weak_ptr<openFuncPanel>>>();
  for (auto& p : chain) panels->push_back(p);
  // k counts from 1, like the posted number. With three popups, the first callback posts 2, the
  // second posts 3, and the third finds k equal to the size and removes the listener.
  for (size_t k = 1; k <= chain.size(); ++k) {
    chain[k - 1]->setCallBack([eventName, chainKey, panels, k] {
      if (auto p = (*panels)[k - 1].lock()) p->removeFromParent();
      if (!ObjNotificationM) return;
      if (k < panels->size()) {
        EventData next = {{"num", k + 1}};
        ObjNotificationM->postEvent(eventName, &next, ListenerKey(chainKey));
      } else if (panels->size() > 1) {
        ObjNotificationM->removeEventListener(eventName, ListenerKey(chainKey));
      }
    });
  }
  if (chain.size() > 1 && ObjNotificationM) {
    ObjNotificationM->addEventListener(
        eventName,
        [panels](EventData* p) {
          // The bounds keep *num - 1 inside the list, so a missing number or one past the chain's
          // end moves nothing.
          auto num = p ? platform::intValue(p->value("num", nlohmann::json()), 1, static_cast<int64_t>(panels->size()))
                       : std::nullopt;
          if (!num) return;
          if (auto panel = (*panels)[static_cast<size_t>(*num - 1)].lock()) panel->actionScale();
        },
        ListenerKey(chainKey));
  }
  chain.front()->actionScale();
  return chain;
}

std::vector<std::shared_ptr<openFuncPanel>> announceInstance(
    int iid, const std::function<bool(const std::shared_ptr<openFuncPanel>&)>& add) {
  auto span = props::buildopenprop().rows();
  std::vector<props::BuildOpenRow> rows;
  for (const auto& row : span)
    if (iid != 0 && row.IID == iid) rows.push_back(row);
  // Rows of equal level and index keep their table order. As an example, (level 10, index 2), (5,
  // 9), (10, 1) becomes (5, 9), (10, 1), (10, 2).
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.OpenLevel != b.OpenLevel ? a.OpenLevel < b.OpenLevel : a.EqualLvlIdx < b.EqualLvlIdx;
  });
  std::vector<openFuncPanel::Desc> records;
  for (const auto& row : rows) records.push_back(unlockRecord(row));
  return show(records, NEXT_FUNC_CHOP, add);
}

}  // namespace orv::app::openFuncChain
