#pragma once
// The way every screen opens another player's card. The card itself lives
// with the chat screens; the shell installs it here, so a list row of the
// kit can open it without knowing it. Until a card is installed (tests of
// the kit alone) the opening only asks the server for the player's data.
// Nothing happens without a player id.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class UIControl;

struct PlayerInfoParams {
  PlayerInfoParams() = default;
  PlayerInfoParams(int64_t playerId, int alpha) : PlayerID(playerId), bgAlpha(alpha) {}

  int64_t PlayerID = 0;
  int bgAlpha = 0;
  engine::Color3B bgColor{0, 0, 0};
  // Put into the word-list tool when it opens.
  std::optional<std::string> Msg;
  // The opening context {type, ...}: "private_chat", "freind", "evil",
  // "DmgRankLst", "WBDmgRankLst".
  std::optional<nlohmann::json> fromTarData;
  // When set (and alive) the card becomes its child instead of getting a
  // layer of its own on the running scene.
  std::weak_ptr<engine::Node> parUI;
  bool panelCanTouch = false;
  std::function<void()> closeCallBack;
  // The opening screen: owner of the blacklist request's reply.
  std::weak_ptr<UIControl> uiC;
  // Called with the player's BaseIf once the server accepted the blacklisting.
  std::function<void(const nlohmann::json& baseIf)> moveToBlackFunc;
};

class PanelShowPlayerInfo {
 public:
  using Opener = std::function<std::shared_ptr<engine::Node>(const PlayerInfoParams&)>;
  // True when the card opened (or, without a card, the request went out).
  static bool open(const PlayerInfoParams& params);
  // As open; the card itself, or nothing when no card opened (without a
  // card installed the request still goes out).
  static std::shared_ptr<engine::Node> openCard(const PlayerInfoParams& params);
  // The last opening (tests and the kit's rows read it).
  static std::optional<PlayerInfoParams>& lastOpened();
  // The card the shell installs; an empty function takes it away.
  static void setOpener(Opener opener);
};

}  // namespace orv::app
