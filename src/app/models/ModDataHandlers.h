#pragma once
// The module-data notice: when a feature opens during play the server pushes
// its model record ({Num, ModIf [{BuildID, ModData}]}, each ModData a JSON
// text), and each record goes to the handler of its building id. The
// consumption module (COMMON_OPEN) restarts the purchase counters with it,
// the VIP module (VIP_OPEN) replaces the recharge record, the talents
// (TALENT_OPEN) and the mines (MINE_OPEN) start again from it, the mailbox
// (EMAIL_OPEN) takes its MailLst, the altar (ALART_OPEN) and the climb tower
// (OSTREL_OPEN) are set up from it; features add their own handlers. A record without a handler, or whose text is no JSON record,
// is logged and left alone.
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>

namespace orv::app {

class ModDataHandlers {
 public:
  using Handler = std::function<void(const nlohmann::json& record)>;
  static constexpr std::size_t kMaxRecords = 64;
  static constexpr std::size_t kMaxTextBytes = 1 << 20;

  // The handlers of the models every build has (purchase counters, VIP).
  ModDataHandlers();
  // Replaces the handler of a building id.
  void set(int buildId, Handler handler);
  bool has(int buildId) const { return handlers_.count(buildId) != 0; }
  // The handler of a building id; one that does nothing for an id without one.
  Handler getBuildEvent(int buildId) const;
  // Hands every readable record of the notice, in order, to its handler.
  void dispatch(const nlohmann::json& notice) const;

 private:
  std::map<int, Handler> handlers_;
};

// The handlers in force (one set for the game; tests may add to it).
ModDataHandlers& modDataHandlers();

}  // namespace orv::app
