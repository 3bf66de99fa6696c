/*
 * Keeps the record of the last sweep button clicked and turns each accepted sweep reply into model
 * updates, an event and a result screen. start() hooks the reply and listenButtons() the two
 * button events, and all three handlers run through guarded(alive_, ...). The stored record joins
 * the two paths: clicks and updates write it, and onReply() hands it to the result screen.
 * onReply() writes the models before it posts SWEEP_SUCCESS, so listeners find the new counts
 * there.
 */
#include "app/uitab/maincity/MainCitySweep.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/instance/InsM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/sweep/SweepUicStake.h"
#include "app/uitab/sweep/UISweepController.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// A sweep reply's reward blocks: one a sweep, ten at most.
constexpr size_t kMaxSweepBlocks = 10;

// The record as the sweep screen posted it (the bus adds the event's name).
nlohmann::json withoutEventName(nlohmann::json record) {
  // The parameter is a copy, so the bus's own payload keeps its name. Callers check is_object()
  // first, because erasing a key from a JSON array or number throws.
  record.erase("name");
  return record;
}

}  // namespace

MainCitySweep::MainCitySweep(std::weak_ptr<UIControl> city) : city_(std::move(city)) {}

MainCitySweep::~MainCitySweep() {
  if (listening_ && ObjNotificationM) {
    ObjNotificationM->removeEventListener(kClickEvent, ListenerKey(kClickKey));
    ObjNotificationM->removeEventListener(kUpdateEvent, ListenerKey(kUpdateKey));
  }
}

void MainCitySweep::start() {
  auto city = city_.lock();
  if (!city || !NetworkM) return;
  NetworkM->registerMsg(MsgID::msgid_P_ONHOOK_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReply(reply); }),
                        city.get());
}

void MainCitySweep::listenButtons() {
  // A second call adds nothing. Without a bus the flag stays false, so a later call can still
  // register.
  if (listening_ || !ObjNotificationM) return;
  listening_ = true;
  ObjNotificationM->addEventListener(kClickEvent, guarded(alive_, [this](EventData* record) { onButtonClick(record); }),
                                     ListenerKey(kClickKey));
  ObjNotificationM->addEventListener(
      kUpdateEvent, guarded(alive_, [this](EventData* record) { onButtonUpdate(record); }), ListenerKey(kUpdateKey));
}

void MainCitySweep::onButtonClick(const nlohmann::json* record) {
  // A stored record must have a target, since onButtonUpdate() compares against it.
  if (!record || !record->is_object() || !record->contains("target")) {
    logError("sweep button: a click without a target is ignored");
    return;
  }
  buttonInfo_ = withoutEventName(*record);
}

void MainCitySweep::onButtonUpdate(const nlohmann::json* record) {
  if (!buttonInfo_ || !record || !record->is_object()) return;
  auto target = record->find("target");
  // After a click on target 5, an update for target 6 stops here and the record for 5 stays.
  if (target == record->end() || *target != (*buttonInfo_)["target"]) return;
  buttonInfo_ = withoutEventName(*record);
  if (auto open = UISweepController::current().lock()) open->setSweepButtonInfo(*buttonInfo_);
}

void MainCitySweep::onReply(const nlohmann::json& reply) {
  if (!reply.is_object()) return;
  ServerFieldReader r("sweep reply");
  auto err = r.whole(reply, "ErrCode", 0, INT32_MAX);
  if (err.valueOr(0) != 0) return;
  const int64_t insType = r.whole(reply, "InsType", 0, INT32_MAX).valueOr(INS_TYPE_NOR);
  auto cards = r.whole(reply, "CurOhINum", 0, INT32_MAX);
  auto gold = r.whole(reply, "CurGold", 0, INT64_MAX / 2);
  const nlohmann::json* insIf = r.object(reply, "InsIf");
  // The stage swept: the campaign record's ID, else the stage chosen to fight.
  std::optional<int64_t> insId;
  // In a campaign reply InsIf's ID wins: with ID 12 there and InsID 15, the stage is 12. Other
  // types ignore both and take the stage from InsM.
  if (insType == INS_TYPE_NOR) {
    if (insIf) insId = r.whole(*insIf, "ID", 1, ELITE_END_ID).value;
    if (!insId) insId = r.whole(reply, "InsID", 1, ELITE_END_ID).value;
  } else if (InsM) {
    if (auto instp = InsM->getInstp()) insId = instp->first;
  }
  r.logFaults();
  // Replies refused by their error code are not counted.
  ++replies_;
  if (insIf && InsM) {
    if (insType != INS_TYPE_NOR) {
      if (auto instp = InsM->getInstp()) InsM->setSpeInsData(instp->first, *insIf);
    } else if (insId && *insId > ELITE_BASE_ID) {
      InsM->setEliteData(*insIf, 1);
    }
  }
  // A count the reply lacks leaves the held amount as it is instead of setting it to zero.
  if (cards.present() && BagM) BagM->setGoodsNumByID(SWEEP_CARD_ID, *cards.value, false);
  if (gold.present() && Player) Player->setGold(*gold.value);
  // The stamina the sweeps took and what they paid, one reward block a
  // sweep, as a won fight's answer carries them.
  if (Player) {
    ServerFieldReader paid("sweep reply");
    if (const nlohmann::json* vit = paid.object(reply, "VitIf")) {
      auto cur = paid.whole(*vit, "CurVit", 0, INT32_MAX);
      auto cd = paid.whole(*vit, "RefrCD", 0, INT32_MAX);
      if (cur.present()) Player->setVit(*cur.value, false);
      if (cd.present()) Player->setVitRefrCD(*cd.value);
    }
    if (const nlohmann::json* blocks = paid.list(reply, "PassLvlIf", kMaxSweepBlocks)) Player->setInsEncourage(*blocks);
    paid.logFaults();
  }
  // Campaign IDs are read from 1 up, so insID 0 tells listeners that no stage was found.
  if (ObjNotificationM) ObjNotificationM->postEvent(SWEEP_SUCCESS, EventData{{"insID", insId.value_or(0)}});
  auto top = SWEEP_UIC_STAKE().getTopUIC();
  if (!top) top = city_.lock();
  UISweepController::show(reply, top, buttonInfo_ ? &*buttonInfo_ : nullptr);
}

}  // namespace orv::app
