#pragma once
// The connection side of the game-server session: what the connection
// events do (the reconnect prompt, the send time-out box, the connection
// made), and the recovery when the connection comes back while the player
// is in the game: a silent user-centre login with the cached request, the
// re-entry into the game server, and the resend of the one request that was
// held while the session was down.
//
// Two guards keep a bad server from looping the client: a send time-out
// opens at most one box at a time (a later one only posts its event), and
// at most kMaxReEntries re-entries follow each other without a successful
// enter-game reply; then one log line, and nothing more until the next
// connection is made.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/NetworkM.h"
#include "app/network/ConnectionPrompts.h"
#include "base/LifeToken.h"
#include "platform/HttpTypes.h"

namespace orv::app {

// It owns its re-entry handler for its own life, which is the client's.
class Reconnect : public MsgOwner {
 public:
  static constexpr int kMaxReEntries = 3;
  // User-centre codes: the channel session must be renewed.
  static constexpr int kChannelSessionExpired = 287;
  // Enter-game code: the channel session must be renewed.
  static constexpr int kChannelReLogin = 294;
  static constexpr int kSendTimeoutBoxDepth = 10;

  // The boxes go through `prompts`; without any, each is only logged.
  explicit Reconnect(std::unique_ptr<ConnectionPrompts> prompts = nullptr);
  ~Reconnect() override;
  void registerMsg(int) override {}
  Reconnect(const Reconnect&) = delete;
  Reconnect& operator=(const Reconnect&) = delete;

  // The session's connection events 1 to 5.
  void onConnectionEvent(const Network::ConnectionEvent& event);

  void OnDisconnectGS(const Network::ConnectionEvent& event);
  void OnSndTimeoutGS(const Network::ConnectionEvent& event);
  void OnEstablishGS(const Network::ConnectionEvent& event);
  void OnErrorGS(const Network::ConnectionEvent& event);
  void OnConnTimeoutGS(const Network::ConnectionEvent& event);
  // The reconnect prompt with `text`, then the event `eventName` on the bus.
  void PromptReconnectGS(std::string_view eventName, const std::string& text, const Network::ConnectionEvent& event);

  // The silent user-centre login with the cached request, then reEnterGS.
  void reLogin();
  // Re-enters the game server and, on success, resends the held request.
  void reEnterGS();
  // The channel account logs in again through the channel plug-in.
  void reLoginZAR();

  // What is on the screen now (none when nothing is).
  engine::Node* reconnectPromptPanel() const { return reconnectPrompt_.lock().get(); }
  engine::Node* sendTimeoutBox() const { return sendTimeoutBox_.lock().get(); }
  engine::Node* loginFailBox() const { return loginFailBox_.lock().get(); }
  int reEntriesInARow() const { return reEntries_; }

 private:
  void onEnterGameReply(const nlohmann::json& data);
  void onReLoginReply(const std::optional<nlohmann::json>& reply);
  static nlohmann::json payload(const Network::ConnectionEvent& event);
  std::shared_ptr<engine::Node> showBox(const std::string& text, std::vector<PromptButton> buttons, int zOrder);

  std::unique_ptr<ConnectionPrompts> prompts_;
  std::weak_ptr<engine::Node> reconnectPrompt_;
  std::weak_ptr<engine::Node> sendTimeoutBox_;
  std::weak_ptr<engine::Node> loginFailBox_;
  int reEntries_ = 0;
  bool reEntriesStopped_ = false;
  platform::HttpHandle reLoginRequest_ = platform::kNoHttpRequest;
  LifeToken alive_;
};

}  // namespace orv::app
