#pragma once
// The red markers on six of the city's buildings (union, altar, mine,
// talent, mail, campaign). Each is the shared marker picture on the
// building's name plate, at the plate's top-right corner moved by its own
// offset; it is made once, on first need, and from then on only shown or
// hidden. A building without a plate gets no marker (logged once).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ObjNotificationM.h"
#include "base/LifeToken.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace orv::app {

class CityMarkers {
 public:
  enum Kind { kUnion = 0, kAltar, kMine, kTalent, kMail, kCampaign, kKinds };
  static constexpr const char* kImage = "res/common/texture/decorate/marker_2.png";
  static constexpr float kScale = 0.7f;
  static constexpr int kZ = 999;

  struct Placement {
    const char* building;
    engine::Vec2 offset;
  };
  static const std::array<Placement, kKinds>& placements();

  // The name plate of a building by name, or none.
  using PlateOf = std::function<std::shared_ptr<engine::Node>(const std::string& building)>;
  explicit CityMarkers(PlateOf plateOf) : plateOf_(std::move(plateOf)) {}
  ~CityMarkers() { removeListeners(); }
  CityMarkers(const CityMarkers&) = delete;
  CityMarkers& operator=(const CityMarkers&) = delete;

  // Makes the marker hidden when it does not exist yet.
  void make(Kind kind);
  // Shows or hides it; a hidden marker that does not exist is not made.
  void show(Kind kind, bool on);
  bool made(Kind kind) const { return !markers_[kind].expired(); }
  bool shown(Kind kind) const;
  std::shared_ptr<engine::Node> marker(Kind kind) const { return markers_[kind].lock(); }

  // Follows the markers' bus events for as long as `node` is on the scene:
  // UNION_CHECK_MARKER (under `key`), ALTAR_CAN_CALL {marker},
  // MINE_MARKER_CHECK, TALENT_BAG_DONATE_LIGHT {isLight},
  // MAIL_UNREAD_CHANGE and INSTANCE_RED_SHOW {isShow}. An event whose flag
  // is missing or no boolean changes nothing (logged). The markers must
  // outlive the node or be dropped with removeListeners().
  void listen(engine::Node* node, const ListenerKey& key);
  void removeListeners();

  // Whether the union's building wants its marker: the player is in a union
  // and has not contributed today, has union-chapter challenges left today,
  // holds the union's report flag, or may still vote in an open impeachment.
  static bool unionWantsMarker();

 private:
  void showFlag(Kind kind, const EventData* payload, const char* key);

  PlateOf plateOf_;
  std::array<std::weak_ptr<engine::Node>, kKinds> markers_;
  std::vector<std::pair<std::string, std::string>> handles_;
  LifeToken alive_;
};

}  // namespace orv::app
