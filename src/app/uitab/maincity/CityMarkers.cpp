/*
 * Puts a small marker image on the name plates of city buildings and turns it on or off as events
 * arrive. Each listener gets its answer either from a model, ignoring the payload, or from a flag
 * in the payload, and passes it to show. The image is made the first time its marker has to be on,
 * so the plates must be available by then.
 */
#include "app/uitab/maincity/CityMarkers.h"

#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/common/events/AltarEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/MailEvents.h"
#include "app/common/events/MineEvents.h"
#include "app/common/events/TalentEvents.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/mail/MailM.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app {

// Indexed by Kind, so the rows must stay in the order of its values. Each offset is counted from
// the plate's top right corner.
const std::array<CityMarkers::Placement, CityMarkers::kKinds>& CityMarkers::placements() {
  static const std::array<Placement, kKinds> table{{{"union", {-10, -4}},
                                               {"callingboard", {0, 0}},
                                               {"dixiakuangxue", {-12, -4}},
                                               {"quartermaster", {0, 0}},
                                               {"mailbox", {-10, -4}},
                                               {"instance", {-10, -4}}}};
  return table;
}

void CityMarkers::make(Kind kind) {
  if (kind < 0 || kind >= kKinds || made(kind)) return;
  const Placement& placement = placements()[kind];
  auto plate = plateOf_ ? plateOf_(placement.building) : nullptr;
  // Nothing is stored on this path, so the next request to show the marker tries again.
  if (!plate) {
    logError("MainCity: the building %s has no name plate for its marker", placement.building);
    return;
  }
  auto image = engine::ui::ImageView::create(kImage);
  image->setScale(kScale);
  const engine::Size size = plate->getContentSize();
  // On a plate of 120 x 30 the offset (-10, -4) gives (110, 26).
  image->setPosition(size.width + placement.offset.x, size.height + placement.offset.y);
  image->setVisible(false);
  plate->addChild(image, kZ);
  markers_[kind] = image;
}

void CityMarkers::show(Kind kind, bool on) {
  if (kind < 0 || kind >= kKinds) return;
  // Turning off a marker that was never made creates nothing.
  if (on) make(kind);
  if (auto m = marker(kind)) m->setVisible(on);
}

bool CityMarkers::shown(Kind kind) const {
  auto m = kind >= 0 && kind < kKinds ? marker(kind) : nullptr;
  return m && m->isVisible();
}

// An event whose flag is missing or unreadable leaves the marker as it was; it is not taken as
// off.
void CityMarkers::showFlag(Kind kind, const EventData* payload, const char* key) {
  std::optional<bool> on;
  if (payload && payload->is_object())
    if (auto it = payload->find(key); it != payload->end()) on = platform::boolValue(*it);
  if (!on) {
    logError("MainCity: a marker event without a readable %s is ignored", key);
    return;
  }
  show(kind, *on);
}

void CityMarkers::listen(engine::Node* node, const ListenerKey& key) {
  if (!ObjNotificationM) return;
  // Calling listen again replaces the earlier listeners, so an event isn't handled twice.
  removeListeners();
  // Most of these listeners are added without a key, so the returned handle is what
  // removeListeners needs to find them.
  auto keep = [this](std::string_view event, std::optional<std::string> handle) {
    if (handle) handles_.emplace_back(std::string(event), *handle);
  };
  keep(UNION_CHECK_MARKER, ObjNotificationM->addEventListener(
                               UNION_CHECK_MARKER, guarded(alive_, [this](EventData*) { show(kUnion, unionWantsMarker()); }), key, node));
  keep(ALTAR_CAN_CALL, ObjNotificationM->addEventListener(
                           ALTAR_CAN_CALL, guarded(alive_, [this](EventData* p) { showFlag(kAltar, p, "marker"); }), std::nullopt, node));
  keep(MINE_MARKER_CHECK,
       ObjNotificationM->addEventListener(
           MINE_MARKER_CHECK, guarded(alive_, [this](EventData*) { show(kMine, mineM && mineM->isShowMineMarker()); }), std::nullopt, node));
  keep(TALENT_BAG_DONATE_LIGHT,
       ObjNotificationM->addEventListener(
           TALENT_BAG_DONATE_LIGHT, guarded(alive_, [this](EventData* p) { showFlag(kTalent, p, "isLight"); }), std::nullopt, node));
  keep(MAIL_UNREAD_CHANGE,
       ObjNotificationM->addEventListener(
           MAIL_UNREAD_CHANGE, guarded(alive_, [this](EventData*) { show(kMail, MailM && MailM->getUnreadNum() > 0); }), std::nullopt, node));
  keep(INSTANCE_RED_SHOW,
       ObjNotificationM->addEventListener(
           INSTANCE_RED_SHOW, guarded(alive_, [this](EventData* p) { showFlag(kCampaign, p, "isShow"); }), std::nullopt, node));
}

void CityMarkers::removeListeners() {
  if (ObjNotificationM)
    for (auto& [event, handle] : handles_) ObjNotificationM->removeEventListenerNoToString(event, handle);
  // Cleared even when ObjNotificationM is gone, so no stale handle is used later.
  handles_.clear();
}

// The checks run in order and the first reason found wins. After today's contribution, with no
// challenges left and the flag not 1, an open competition still marks the union for a member who
// hasn't voted, but not for the chairman.
bool CityMarkers::unionWantsMarker() {
  if (!UnionM || UnionM->getPerUnionID() == 0) return false;
  // A last time of 0, or no TimeEventM to ask, counts as not contributed, which turns the marker
  // on.
  const bool contributedToday = TimeEventM && UnionM->getLastConT() != 0 && TimeEventM->isToday(UnionM->getLastConT());
  if (!contributedToday) return true;
  if (UnionM->getTodayLastChlgNums() > 0) return true;
  if (UnionM->getRPFlag() == 1) return true;
  return UnionM->getIsOpenCompete() && !UnionM->getIsChairman() && !UnionM->getIsVoted();
}

}  // namespace orv::app
