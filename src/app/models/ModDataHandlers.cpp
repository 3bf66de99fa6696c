/*
 * Routes each record of a module-data notice to the handler registered for its building id. The
 * constructor registers the built-in handlers, and dispatch checks the notice, decodes each
 * record's text and calls the handler. A bad record is skipped by itself, so the ones after it are
 * still delivered.
 */
#include "app/models/ModDataHandlers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/ServerFields.h"
#include "app/models/altar/AltarM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/cost/CostM.h"
#include "app/models/mail/MailM.h"
#include "app/models/mine/MineM.h"
#include "app/models/talentM.h"
#include "app/models/vip/VipM.h"
#include "base/Log.h"
#include "platform/CJson.h"

namespace orv::app {

ModDataHandlers::ModDataHandlers() {
  set(COMMON_OPEN, [](const nlohmann::json& record) {
    // The model pointers are tested when a record arrives, not at registration, so the handlers
    // can be registered before the models exist.
    if (!CostM) return;
    CostM->clear();
    CostM->init(record);
  });
  set(VIP_OPEN, [](const nlohmann::json& record) {
    if (vipM) vipM->init(record);
  });
  set(TALENT_OPEN, [](const nlohmann::json& record) {
    if (!talentM) return;
    talentM->clear();
    talentM->init(record);
    // The server raises talents by sending their record again; an open talent
    // screen redraws from it.
    if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(TALENT_UP_SKILL, EventData::object());
  });
  set(EMAIL_OPEN, [](const nlohmann::json& record) {
    if (MailM) MailM->onModData(record);
  });
  set(ALART_OPEN, [](const nlohmann::json& record) {
    if (altarM) altarM->init(record);
  });
  set(OSTREL_OPEN, [](const nlohmann::json& record) {
    if (ClimbTowerM) ClimbTowerM->init(record);
  });
  set(MINE_OPEN, [](const nlohmann::json& record) {
    if (!mineM) return;
    mineM->clear();
    mineM->init(record);
  });
}

// The caller gets a copy, so a later set for the same id does not change a handler already
// fetched.
ModDataHandlers::Handler ModDataHandlers::getBuildEvent(int buildId) const {
  auto it = handlers_.find(buildId);
  if (it == handlers_.end()) return [](const nlohmann::json&) {};
  return it->second;
}

void ModDataHandlers::set(int buildId, Handler handler) { handlers_[buildId] = std::move(handler); }

void ModDataHandlers::dispatch(const nlohmann::json& notice) const {
  if (!notice.is_object()) {
    logError("module data: a notice that is no record is ignored");
    return;
  }
  ServerFieldReader r("module data notice");
  // An absent Num counts as 0, and then no record is dispatched even if ModIf holds some.
  const int64_t num = r.whole(notice, "Num", 0, static_cast<int64_t>(kMaxRecords)).valueOr(0);
  const nlohmann::json* list = r.list(notice, "ModIf", kMaxRecords);
  r.logFaults();
  if (!list) return;
  // The smaller of the announced and the actual count wins: Num 5 with three entries handles
  // three, Num 2 with three entries handles the first two.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(num), list->size());
  for (std::size_t i = 0; i < n; ++i) {
    const nlohmann::json& e = (*list)[i];
    if (!e.is_object()) {
      logError("module data: record %zu is no record; ignored", i + 1);
      continue;
    }
    ServerFieldReader er("module data record");
    // The INT32_MAX bound lets the id be narrowed to the map's int key without loss.
    auto build = er.whole(e, "BuildID", 0, INT32_MAX).value;
    if (!build) {
      er.logFaults();
      logError("module data: record %zu has no readable BuildID; ignored", i + 1);
      continue;
    }
    // The handler is looked up before the text is decoded, so a record nobody takes costs no JSON
    // parsing.
    auto it = handlers_.find(static_cast<int>(*build));
    if (it == handlers_.end()) {
      logInfo("module data: building %lld has no model here; its record is ignored", static_cast<long long>(*build));
      continue;
    }
    auto text = e.find("ModData");
    // This starts as JSON null and is filled only by a successful decode, so text that is missing,
    // not a string, over kMaxTextBytes or undecodable ends in the same is_object check below.
    nlohmann::json record;
    if (text != e.end() && text->is_string() && text->get_ref<const std::string&>().size() <= kMaxTextBytes)
      if (auto decoded = CJson::decode(text->get_ref<const std::string&>())) record = std::move(*decoded);
    if (!record.is_object()) {
      logError("module data: the record of building %lld is no JSON record; its model keeps what it had",
               static_cast<long long>(*build));
      continue;
    }
    it->second(record);
  }
}

ModDataHandlers& modDataHandlers() {
  // Built on the first call and shared from then on, so a handler set through this reference
  // applies to every later dispatch on it.
  static ModDataHandlers handlers;
  return handlers;
}

}  // namespace orv::app
