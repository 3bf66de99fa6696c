#pragma once
// The only door to the game server. Sends numbered messages with JSON bodies
// over the native session, keeps one handler per message id, decodes
// replies, keeps the busy spinner up while a request is out, turns a
// non-zero ErrCode into the error sound and prompt before any feature sees
// the reply, and hands the battle band of ids to the local battle engine.
//
// The spinner, the prompt, the sound, the battle engine and the silent
// re-entry belong to other services; they reach this one through Hooks, so
// each can be wired (or faked in tests) on its own.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv {
class CQzNetModule;
class CQzNetSession;
}  // namespace orv

namespace orv::app {

using MsgData = nlohmann::json;
using MsgHandler = std::function<void(int32_t sessionId, uint32_t msgSID, int32_t msgID, MsgData& data)>;

class Network {
 public:
  static constexpr const char* kErrorSound = "res/common/sounds/effect/button/error_code.mp3";
  static constexpr int kDefaultPort = 33001;
  static constexpr int kTestServerPort = 33999;
  static constexpr const char* kDefaultHost = "127.0.0.1";

  // A connection event of the native session as it came: the session, the
  // serial (0), the event id (1 to 7) and the session's short reason text.
  struct ConnectionEvent {
    int32_t sessionId = 0;
    uint32_t msgSID = 0;
    int32_t msgID = 0;
    std::string msg;
  };

  struct Hooks {
    // Busy spinner: shown for a request id (0: none in particular, so no
    // reply closes it), asked to hide for a reply id or, with no id, whatever
    // it was shown for.
    std::function<void(int msgID)> showSpinner;
    std::function<void(std::optional<int> replyID)> hideSpinner;
    // The error prompt for a code, with the registration's callback for its
    // button. No code when the reply's ErrCode could not be read (not a whole
    // number of the int range): the prompt shows the unknown-error text.
    std::function<void(std::optional<int> errCode, std::function<void()> onConfirm)> openErrorPrompt;
    std::function<void(const std::string& file, const MsgOwner* owner)> playSound;
    // The local battle engine: whether it exists, whether the battle runs on
    // the server (real-time duels), its request entry and its command table.
    std::function<bool()> battleExists;
    std::function<bool()> battleIsRealTimeDuel;
    std::function<void(int msgID, MsgData& record)> battleDealReq;
    std::function<void(int msgID, MsgHandler dispatcher)> battleRegisterCommand;
    // The battle band's request to leave a battle (the battle engine's id).
    int exitBattleReqId = 0;
    // Whether the battle screen is open, and the player's id.
    std::function<bool()> playerInBattle;
    std::function<int64_t()> playerId;
    // ErrCode 5: the player no longer exists on the server; re-enter silently.
    std::function<void()> reEnterGS;
    // Connection events 1 to 5 (lost, send time-out, made, error, connect
    // time-out); 6 and 7 are only logged.
    std::function<void(const ConnectionEvent& event)> onConnectionEvent;
  };

  // While true the connection handling shows no reconnect prompt: a notice
  // that ends the session is up, or the player is on the way back to the
  // login screen. Every zone choice clears it.
  bool notPromptDist = false;

  struct LastSendMsg {
    int msgID = 0;
    std::string msg;
    int byNeedTimeoutFlag = 0;
  };

  explicit Network(CQzNetModule& module);
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  Hooks& hooks() { return hooks_; }

  void init();
  // Sends a request. `showSpinner` defaults to on. A request sent with the
  // spinner while the session is down is held for the re-entry (one at a
  // time, the enter-game request never). A battle-band id never goes on the
  // wire as it is: its body (text is read into a record) takes the path of
  // sendBattleMsg, without spinner, and without a battle it is refused with
  // a log line.
  void sendMsg(int msgID, const std::string& body, std::optional<bool> showSpinner = std::nullopt);
  void sendMsg(int msgID, const MsgData& body, std::optional<bool> showSpinner = std::nullopt);
  // A battle-band request: a plain record for the local engine; in a
  // real-time duel it goes to the server inside the relay request
  // {MsgID, Msg}, without spinner. Without a battle it goes nowhere (logged).
  // An id outside the band is sent as it is, like sendMsg.
  void sendBattleMsg(int msgID, MsgData& record, std::optional<bool> showSpinner = std::nullopt);
  // The exit message: empty body, no spinner, no reply.
  void sendExitMsg();

  // One handler per id; the last registration wins, whoever owned the old one.
  void registerMsg(int msgID, MsgHandler handler, MsgOwner* owner, bool takesErrors = false,
                   std::function<void()> promptCallback = nullptr);
  // Removes the handler only when `owner` registered it.
  void unregisterMsg(int msgID, const MsgOwner* owner);
  // A callback run once after the next handler of that id ran.
  void regExtCB(int msgID, std::function<void(MsgData&)> fn);
  // The error sound and prompt that a reply with an ErrCode gets (no code:
  // an unreadable one), for a handler that takes errors yet wants them shown
  // as any other.
  void showReplyError(std::optional<int> errCode, const MsgOwner* owner, std::function<void()> onConfirm = nullptr);

  bool isConnect() const;
  // The session's last message again (the send time-out's resend).
  void sendLastMsg();
  // The session connects again to its last address.
  void reconnect();
  // Closes the session (a disconnect of our own, event 6).
  void disconnect();
  // Closes the session and treats it as a lost connection (event 1): the
  // server sent us away without saying why.
  void dropConnection(const std::string& reason);
  // The game server of a zone: clears the notices' silence, takes the test
  // server instead in test-server mode, and connects unless the session is
  // connected to that address already.
  void setIPAndPort(const std::string& ip, int port);
  // The connection the login screen opens before the player has logged in,
  // to save time later: like setIPAndPort, but its failures and losses are
  // silent (logged only) until a zone is entered (endEarlyConnection), which
  // connects again when the early connection did not last.
  void preconnect(const std::string& ip, int port);
  void endEarlyConnection() { earlyConnection_ = false; }
  bool earlyConnection() const { return earlyConnection_; }
  // Connects to the address given last; nothing (logged) without one.
  void connect2GS();
  // Forgets the game server's address and closes the session. The close is
  // a disconnect of our own (event 6), which asks for no reconnect.
  void forgetGameServer();
  const std::string& ipGS() const { return ipGS_; }
  int portGs() const { return portGs_; }
  const std::optional<LastSendMsg>& lastSendMsg() const { return lastSendMsg_; }
  void clearLastSendMsg() { lastSendMsg_.reset(); }
  // Sends the held request again as it was (id, body, time-out flag; no
  // spinner) and forgets it. False when none is held.
  bool resendHeldRequest();
  // Forgets every extra callback set with regExtCB.
  void clearExtCallbacks() { mapHandlersExt_.clear(); }
  // How many times a connection was opened with its events registered.
  int connectionsOpened() const { return connectionsOpened_; }
  // Requests sent so far, to the game server or to the local battle engine.
  uint64_t requestsSent() const { return requestsSent_; }
  // Of those, the requests sent with the spinner: the player waits for their
  // answers. Refreshes sent in the background (a gift's count, a city's
  // neighbours) are not among them.
  uint64_t waitedRequestsSent() const { return waitedRequestsSent_; }

  // Moves the session along (the frame loop calls this every frame).
  void poll();
  // Waits up to maxSecs of real time while the game server owes an answer
  // (see CQzNetSession::WaitForPeer); a headless frame calls it.
  void waitForPeer(double maxSecs);
  // Whether the game server owes an answer now (a connect in progress, a
  // heartbeat or a request armed with the send time-out).
  bool awaitsPeer() const;
  // Frames sent to and read from the game server on the connection now open.
  uint64_t framesSent() const;
  uint64_t framesRead() const;
  // The connection's own port, 0 when none is open.
  uint16_t localPort() const;
  // Waits up to maxSecs of real time until `count` frames have been read on
  // the connection now open (delivered by the next poll()).
  void waitForFrames(uint64_t count, double maxSecs);
  // Waits up to maxSecs of real time until every frame sent so far is on
  // the socket (see CQzNetSession::WaitForWrites).
  void waitForWrites(double maxSecs);
  bool hasHandler(int msgID) const { return mapHandlers_.count(msgID) != 0; }

  // Delivery of one incoming message (public for the battle engine's notifications).
  void dispatch(int32_t sessionId, uint32_t msgSID, int32_t msgID, MsgData* record, const std::string* body);

 private:
  struct Registration {
    MsgHandler F;
    bool DEF = false;
    const MsgOwner* Tab = nullptr;
    std::weak_ptr<void> ownerAlive;
    bool hasOwner = false;
    std::function<void()> prompt;
  };
  void registerConnectionEvents();
  bool diverted(int msgID) const;
  // A battle-band record to the running battle (or the duel relay); `who`
  // and `refusal` word the line when no battle runs.
  void sendBandRecord(const char* who, const char* refusal, int msgID, MsgData& record);

  void onConnectionEvent(int32_t sessionId, uint32_t serial, int32_t id, const std::string& reason);

  CQzNetModule& module_;
  CQzNetSession* sessionGS_ = nullptr;
  std::string ipGS_ = kDefaultHost;
  bool earlyConnection_ = false;
  int portGs_ = kDefaultPort;
  int ID_ = 0;
  std::map<int, Registration> mapHandlers_;
  std::map<int, std::function<void(MsgData&)>> mapHandlersExt_;
  std::optional<LastSendMsg> lastSendMsg_;
  int connectionsOpened_ = 0;
  uint64_t requestsSent_ = 0;
  uint64_t waitedRequestsSent_ = 0;
  Hooks hooks_;
  LifeToken alive_;
};

inline ServiceRef<Network> NetworkM{"NetworkM"};

#ifdef ORVANE_DEV_TOOLS
// Test-server mode, set by the login screen's hidden tester panel: while the
// flag is set, setIPAndPort connects to this address instead of the zone's.
struct TestZone {
  bool TestZoneFlag = false;
  std::string TestZoneIP;
  int TestZonePort = Network::kTestServerPort;
};
TestZone& testZone();
#endif

}  // namespace orv::app
