#pragma once
// One caravan on an escort road: the grade's moving animation with the
// owner's name over it, placed at a slot of its road and gliding to the
// road's end so that it arrives exactly at the caravan's arrival time. Each
// (re)computation of the motion makes one straight move; nothing runs per
// frame. A tap on the picture or the name opens the caravan's target panel.
//
// The move, the staggered animation load and the arrival hold the item's
// LifeToken, so none of them reaches an item that was taken off its road.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/escort/playerList/roadPaths.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"

namespace orv::app {
class MyArm;
}

namespace orv::app::escortUi {

// A caravan record as the roads use it, with the record as received (the
// target panel and the rob target take it whole).
struct RoadCaravan {
  int64_t PlayerID = 0;
  std::string Nickname;
  int EscortKind = 1;      // grade 1 to 5
  int64_t StartEsctT = 0;  // server epoch seconds
  int64_t EscortT = 0;     // travel seconds; 0 or below means arrived
  nlohmann::json record;
};

// Reads a caravan record; nothing (logged) without a usable PlayerID, with a
// grade outside 1 to 5, or with a StartEsctT or EscortT that is not a whole
// number.
std::optional<RoadCaravan> readRoadCaravan(const nlohmann::json& record);

class EscortPlayerListItem : public engine::ui::Layout {
 public:
  static constexpr const char* kGuideNode = "Escort_PlayerItem_click";
  static constexpr const char* kAnimDir = "res/uitab/uiEscort/animations/";
  static constexpr const char* kOwnPlate = "res/common/texture/background/bg_name_3.png";
  static constexpr float kNameSize = 20, kNameOutline = 1.5f;
  static constexpr float kNameY = 90, kLegendNameY = 105, kLegendDrop = 20;
  static constexpr float kPlatePadW = 16, kPlatePadH = 8;
  // The width the grades' wagons and horses are drawn at scale 1 (the
  // legendary one's team and crown the widest), wider than the body that
  // takes a touch: the horse's head and the wheels stand out of it.
  static constexpr float kWagonW = 130, kLegendWagonW = 175;
  static float wagonWidth(int grade);
  // The player's own caravan waits at the road's end until the screen's own
  // countdown, which runs on the same clock, ends its escort.
  static constexpr int64_t kOwnWaitSecs = 5;
  // A lifted name stands one name room (its touch area's height) higher per
  // tier, gliding there in this time.
  static constexpr double kTierGlideSecs = 0.2;
  static constexpr const char* kMoveKey = "escortCaravanMove";
  static constexpr const char* kLoadKey = "escortCaravanLoad";

  struct Params {
    int roadIdx = 1;              // 1 (the legend road, top) to 4
    int slotIdx = 1;              // 1 to the road's slot count
    std::optional<float> startX;  // none: the caravan's time position
    float roadWidth = 0;          // the move's end x
    float scale = 1;              // the road's caravan scale
    RoadCaravan caravan;
    std::weak_ptr<UIControl> uiC;  // the escort screen's wrapper
    bool guide = false;            // the tutorial's target
    bool own = false;              // the player's own caravan
    // Names stacked apart step down over the wagons instead of up: the top
    // road has the screen's header lines right over its names.
    bool namesStepDown = false;
    // Called once when the caravan reaches the road's end (or has already).
    std::function<void(int64_t playerId)> onArrive;
    // Called on a tap (the roads pass it to the screen's target panel).
    std::function<void(const nlohmann::json& record)> onTap;
  };

  // Half the width of the room a name takes (its plate and touch area).
  static float nameRoomHalfWidth(const std::string& nickname);
  // The way along the road of a caravan placed at `startX` (none: its time
  // position) now.
  static RoadPath pathFrom(const RoadCaravan& c, std::optional<float> startX, float roadWidth, bool own, int64_t now);

  explicit EscortPlayerListItem(Params p);
  static std::shared_ptr<EscortPlayerListItem> create(Params p);
  const char* typeName() const override { return "EscortPlayerListItem"; }

  // Starts the motion (placement time = now on the server clock).
  void doInit();
  // Re-computes the motion from the server clock now.
  void updatePlayerMove();
  // Stops the motion and takes the picture off the road.
  void doRemove();

  // The name's tier among its road's names (0: at its own height; each tier
  // a name room higher, or lower on a road whose names step down).
  void setNameTier(int tier);
  int nameTier() const { return tier_; }
  // Half the width of the name's room (the plate, and the touch area that
  // every name has) and the caravan's speed along the road now.
  float nameHalfWidth() const;
  float moveSpeed() const { return moving() ? speed_ : 0.0f; }
  // Seconds until the running move ends (none running: never).
  double moveLeft() const;

  int64_t getPlayerID() const { return p_.caravan.PlayerID; }
  int getRoadIdx() const { return p_.roadIdx; }
  int getRoadPosIdx() const { return p_.slotIdx; }
  float getItemX() const { return getPositionX(); }
  // Its way along the road from its placement (read at `now`).
  RoadPath path(int64_t now) const;

  // ---- read by tests ----
  const RoadCaravan& caravan() const { return p_.caravan; }
  bool isOwn() const { return p_.own; }
  bool isGuide() const { return p_.guide; }
  bool arrived() const { return arrived_; }
  bool moving() const;
  float startX() const { return startX_; }
  int64_t startTime() const { return startTime_; }
  int64_t endTime() const { return endTime_; }
  // Seconds of the running move (0 when none runs).
  double moveSeconds() const { return moveSecs_; }
  MyArm* picture() const { return arm_.get(); }
  engine::ui::Widget* touchArea() const { return touch_.get(); }
  engine::Node* nameLabel() const { return name_.get(); }
  engine::Node* namePlate() const { return plate_.get(); }
  // Simulates the release of a tap on the caravan.
  void tap();

 private:
  void build();
  void loadPicture();
  void arrive();

  Params p_;
  float startX_ = 0;
  int64_t startTime_ = 0, endTime_ = 0;
  double moveSecs_ = 0;
  float speed_ = 0;
  float nameY_ = 0;
  int tier_ = 0;
  bool arrived_ = false;
  bool removed_ = false;
  std::shared_ptr<MyArm> arm_;
  std::shared_ptr<engine::Node> name_, plate_;
  std::shared_ptr<engine::ui::Widget> touch_;
  LifeToken life_;
};

}  // namespace orv::app::escortUi
