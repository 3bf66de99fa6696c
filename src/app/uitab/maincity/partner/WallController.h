#pragma once
// The figures that walk on the city's near layer: the player's own avatar
// and the players the game server picks, each a model (WallActorVO) and a
// view (PartnerView) that share the near layer's depth order with its
// buildings.
//
// The wall asks the server for its players when it is made
// (msgid_P_GET_CITY_PLAYERIF_REQ {PlayerID, Type 0}) and every 600 s after
// (Type 1), both without the spinner, and moves every figure one step per
// frame: the entry walk, walking about inside the walk mask, rests, show
// acts and emotes. A reply hands a figure whose player left to a newcomer
// where it stands. A tap on the own figure speaks an advisor hint; on
// another player's it opens that player's card.
//
// The wall is a node on the near layer; its frame step, refresh timer, bus
// listeners and reply handler live from its entry to its exit and never
// reach it after. Every draw comes from the wall's own random sequence.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/maincity/partner/CityPlayers.h"
#include "app/uitab/maincity/partner/CityTouch.h"
#include "app/uitab/maincity/partner/IrregularArea.h"
#include "app/uitab/maincity/partner/PartnerView.h"
#include "app/uitab/maincity/partner/WallActorVO.h"
#include "base/LifeToken.h"
#include "base/Random.h"
#include "engine/core/Node.h"

namespace orv::app {

class UIControl;
struct PlayerInfoParams;

// What the city gives the wall.
struct WallHooks {
  // Every touch phase that starts on a figure, for the city's scroll.
  std::function<void(const CityTouch&)> onPartnerTouch;
  // A random advisor hint in the build's language.
  std::function<std::string()> randomHint;
  // A new, hidden speech bubble for a figure.
  std::function<PartnerBubble()> makeBubble;
  // Opens another player's card; the card, so that the wall can close it
  // once the player is blacklisted from it. PanelShowPlayerInfo when unset.
  std::function<std::shared_ptr<engine::Node>(const PlayerInfoParams&)> openPlayerInfo;
  // Whether a box of the screen meets a building's caption; a figure does
  // not stop to rest with its name there. Nothing meets one when unset.
  std::function<bool(const engine::Rect&)> meetsCaption;
};

class WallController : public engine::Node {
 public:
  static constexpr double kOwnStartX = -340, kOwnStartY = 75, kOwnTargetX = 150;
  static constexpr double kOtherStartX = 2300, kOtherStartY = 144;
  static constexpr int64_t kOtherMinX = 951, kOtherMaxX = 1900;
  // A mask with no walkable target gives up after this many draws.
  static constexpr int kEntryDraws = 50;
  static constexpr double kEntryFallbackX = 1400;
  static constexpr double kLeftBound = -200;
  static constexpr int kTapRest = 300, kStopRest = 50;
  static constexpr int kStopChance = 200, kEmoteChance = 50, kEmoteFrames = 180;
  static constexpr double kRefreshSecs = 600;
  static constexpr int kDelayAddShowStep = 100;
  static constexpr int kCardAlpha = 190;
  static constexpr const char* kListenerKey = "wall";

  struct Figure {
    std::shared_ptr<WallActorVO> actor;
    std::shared_ptr<PartnerView> view;
    double x = 0, y = 0;
  };

  // Builds the wall on `container` (the near layer), sends the first request
  // and starts the frame step once it is added to the container. `screen`
  // (the city's wrapper) owns the reply's registration; `seed` starts the
  // wall's own random sequence.
  static std::shared_ptr<WallController> create(const std::shared_ptr<engine::Node>& container,
                                                std::weak_ptr<UIControl> screen, WallHooks hooks, uint32_t seed,
                                                IrregularArea mask = IrregularArea::load());
  const char* typeName() const override { return "WallController"; }
  ~WallController() override;

  void onEnter() override;
  void onExit() override;

  // One frame of every figure.
  void step();
  // The tap on a figure.
  void changeState(WallActorVO& actor);
  // The server's list of city players.
  void onReply(const nlohmann::json& reply);
  // One request (Type 0 first, 1 for the refresh).
  void request(int type);
  // Puts a figure at a point of the near layer, with its depth and scale.
  void moveFigure(std::size_t slot, double x, double y);
  // Whether the figure's name stands clear of every building's caption.
  bool nameClear(std::size_t slot) const;

  // ---- state ----
  // Slot 0 is the own figure; the others follow friendLst.
  const std::vector<Figure>& figures() const { return figures_; }
  const std::vector<CityPlayer>& friendLst() const { return friendLst_; }
  int delayAddShowNum() const { return delayAddShowNum_; }
  const std::vector<bool>& hitted() const { return hitted_; }
  const IrregularArea& mask() const { return mask_; }
  Random& random() { return *random_; }
  std::optional<int> refreshTimer() const { return refreshTimer_; }

 private:
  Figure makeFigure(const std::string& nickname, int mid, int64_t ownerId, int star);
  void place(Figure& f, double x, double y);
  void pickDirection(Figure& f);
  void walk(Figure& f);
  void contact(std::size_t slot);
  double drawEntryX();
  int64_t between(int64_t lo, int64_t hi) { return lo + random_->below(hi - lo + 1); }
  Figure* figureOf(const WallActorVO& actor);
  void wireFigure(Figure& f);
  void onPlayerUpdate(const nlohmann::json* payload);
  void onHeroStar();
  void stopListening();
  int ownStar(int mid) const;

  std::weak_ptr<engine::Node> container_;
  std::weak_ptr<UIControl> screen_;
  WallHooks hooks_;
  std::shared_ptr<Random> random_;
  IrregularArea mask_;
  std::vector<Figure> figures_;
  std::vector<CityPlayer> friendLst_;
  std::vector<bool> hitted_;
  int delayAddShowNum_ = 1;
  std::optional<int> refreshTimer_;
  std::optional<std::string> playerListener_, starListener_;
  bool listening_ = false;
  LifeToken life_;
};

}  // namespace orv::app
