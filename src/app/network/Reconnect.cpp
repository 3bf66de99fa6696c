/*
 * Handles what follows a lost or restored connection. Failures open a box for the player, while a
 * restored connection starts a silent chain once loading is complete: reLogin posts the cached
 * login, its reply brings a new SID, reEnterGS sends that to the game server, and a successful
 * answer resends the held request. In channel builds an expired session detours through
 * reLoginZAR, which puts a new token into the cache and starts the chain again. reEntries_ limits
 * how often the chain may re-enter without success.
 */
#include "app/network/Reconnect.h"

#include "app/GameDataM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/common/ZARConfig.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/models/ModM.h"
#include "app/common/HttpM.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/network/UserCenter.h"
#include "engine/core/Node.h"
#include "base/Log.h"
#include "native/AppExit.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

constexpr const char* kLoginPath = "/login";

void hideSpinner(std::optional<int> id) {
  if (NetworkM && NetworkM->hooks().hideSpinner) NetworkM->hooks().hideSpinner(id);
}

// Without a NetworkM nothing is silenced. OnEstablishGS clears the flag, so the silence ends with
// the next established connection.
bool silenced() { return NetworkM && NetworkM->notPromptDist; }

}  // namespace

Reconnect::Reconnect(std::unique_ptr<ConnectionPrompts> prompts) : prompts_(std::move(prompts)) {}

// Looks up the text itself, so callers pass the raw key, but button labels must arrive already
// looked up. A null result leaves the caller's weak handle expired, so the next event tries to
// open a box again.
std::shared_ptr<engine::Node> Reconnect::showBox(const std::string& text, std::vector<PromptButton> buttons,
                                                 int zOrder) {
  if (!prompts_) {
    logError("NetworkM: nowhere to show \"%s\"", text.c_str());
    return nullptr;
  }
  return prompts_->openBox(getLangTxt(text), std::move(buttons), zOrder);
}

// Cancels the login post still under way and takes down the open boxes. The boxes are held weakly,
// so one that has already closed is simply skipped.
Reconnect::~Reconnect() {
  if (reLoginRequest_ != platform::kNoHttpRequest && HttpM) HttpM->client().cancel(reLoginRequest_);
  for (auto* box : {&reconnectPrompt_, &sendTimeoutBox_, &loginFailBox_})
    if (auto b = box->lock()) b->removeFromParent();
}

nlohmann::json Reconnect::payload(const Network::ConnectionEvent& e) {
  return {{"sessionId", e.sessionId}, {"msgSID", e.msgSID}, {"msgID", e.msgID}, {"msg", e.msg}};
}

void Reconnect::onConnectionEvent(const Network::ConnectionEvent& e) {
  switch (e.msgID) {
    case ESMID_DISCONNECT: OnDisconnectGS(e); break;
    case ESMID_SNDTIMEOUT: OnSndTimeoutGS(e); break;
    case ESMID_ESTABLISH: OnEstablishGS(e); break;
    case ESMID_ERROR: OnErrorGS(e); break;
    case ESMID_CONNTIMEOUT: OnConnTimeoutGS(e); break;
    default: break;
  }
}

void Reconnect::OnDisconnectGS(const Network::ConnectionEvent& e) { PromptReconnectGS(DISCONNECT, "网络连接断开", e); }
void Reconnect::OnErrorGS(const Network::ConnectionEvent& e) { PromptReconnectGS(ERROR, "网络错误", e); }
void Reconnect::OnConnTimeoutGS(const Network::ConnectionEvent& e) { PromptReconnectGS(CONNTIMEOUT, "连接超时", e); }

void Reconnect::PromptReconnectGS(std::string_view eventName, const std::string& text,
                                  const Network::ConnectionEvent& e) {
  // Disconnect, error and connect time-out share one box. While it is open, or while silenced, a
  // further failure is dropped whole: no spinner is hidden and no event is posted.
  if (!reconnectPrompt_.expired() || silenced()) return;
  if (NetworkM && NetworkM->earlyConnection()) {
    // Nobody has logged in yet: entering a zone connects again, and only a
    // failure then is the player's business.
    logInfo("NetworkM: the connection opened before login failed (%s); it is retried when a zone is entered",
            text.c_str());
    return;
  }
  hideSpinner(std::nullopt);
  std::vector<PromptButton> buttons = {
      {getLangTxt(" 重连网络 "), guarded(alive_, [this] {
         // The box closes after this call has run, so its handle is still live here. Without the
         // reset, a failure reported during reconnect() would find the old box and show nothing.
         reconnectPrompt_.reset();
         if (NetworkM) NetworkM->reconnect();
       })},
      {getLangTxt(" 退出游戏 "), [] { myexit(); }},
  };
  reconnectPrompt_ = showBox(text, std::move(buttons), MAXPRIORITY);
  if (ObjNotificationM) ObjNotificationM->postEvent(eventName, payload(e));
}

void Reconnect::OnSndTimeoutGS(const Network::ConnectionEvent& e) {
  hideSpinner(std::nullopt);
  // One box at a time: a second time-out while one is open would otherwise
  // stack boxes that each resend the same request.
  if (sendTimeoutBox_.expired()) {
    std::vector<PromptButton> buttons = {
        {getLangTxt(" 重连发送 "), [] {
           // No id: no reply closes this spinner; it ends on its own time.
           if (!NetworkM) return;
           if (NetworkM->hooks().showSpinner) NetworkM->hooks().showSpinner(0);
           NetworkM->sendLastMsg();
         }},
        {getLangTxt(" 取  消 "), nullptr},
    };
    sendTimeoutBox_ = showBox("发送网络消息超时", std::move(buttons), kSendTimeoutBoxDepth);
  }
  if (ObjNotificationM) ObjNotificationM->postEvent(SNDTIMEOUT, payload(e));
}

void Reconnect::OnEstablishGS(const Network::ConnectionEvent& e) {
  if (NetworkM) NetworkM->notPromptDist = false;
  // A new connection gets the full number of re-entries again, and this must happen before reLogin
  // can lead to reEnterGS.
  reEntries_ = 0;
  reEntriesStopped_ = false;
  if (screenGlobals().LoadComplete) reLogin();
  // The connection can come back without a tap on the prompt, so an open one is taken down here.
  if (auto prompt = reconnectPrompt_.lock()) prompt->removeFromParent();
  reconnectPrompt_.reset();
  if (ObjNotificationM) ObjNotificationM->postEvent(ESTABLISH, payload(e));
}

// ---- the silent re-login ----

void Reconnect::reLogin() {
  const auto& cached = g_loginReqCache().get();
  // With no login cached there is nothing to repeat, and the chain ends quietly.
  if (!cached) return;
  // Leaves one login post under way at most, so that a reply to an older request does not start a
  // second re-entry.
  if (reLoginRequest_ != platform::kNoHttpRequest && HttpM) HttpM->client().cancel(reLoginRequest_);
  reLoginRequest_ = postUserCenter(kLoginPath, cached->toJson(), guarded(alive_, [this](const std::optional<nlohmann::json>& reply) {
                                     onReLoginReply(reply);
                                   }));
}

void Reconnect::onReLoginReply(const std::optional<nlohmann::json>& reply) {
  // This request is finished; clearing its id first keeps a later reLogin or the destructor from
  // cancelling it.
  reLoginRequest_ = platform::kNoHttpRequest;
  if (!reply) return;  // the envelope logged why
  auto code = platform::readInt(*reply, "ErrCode", INT32_MIN, INT32_MAX, "reLogin reply");
  // Here a missing ErrCode is a failure, unlike in the re-entry reply, where it counts as 0.
  if (!code.present()) {
    logError("reLogin: the reply carries no readable ErrCode");
    return;
  }
  if (*code.value != 0) {
    logError("reLogin errcode:%lld", static_cast<long long>(*code.value));
    if (ZARConfig::ZARFlag() && *code.value == kChannelSessionExpired) reLoginZAR();
    return;
  }
  auto sid = platform::readString(*reply, "SID", "reLogin reply");
  if (!sid.present() || sid.value->empty()) {
    logError("reLogin: the reply carries no session ticket");
    return;
  }
  auto& g = sessionGlobals();
  if (!ZARConfig::ZARFlag() && GameDataM) GameDataM->setState(GAMEDATA_SLOT_PLAYER, g.PlayerID);
  // Must be stored before reEnterGS, which reads the ticket from the session globals.
  g.SID = std::move(*sid.value);
  reEnterGS();
}

void Reconnect::reEnterGS() {
  if (!NetworkM) return;
  // The counter goes up with each request sent and returns to 0 on a successful re-entry or a new
  // connection. Once it reaches kMaxReEntries nothing more is sent, the log gets one line, and the
  // spinner waiting for the reply is hidden.
  if (reEntries_ >= kMaxReEntries) {
    if (!reEntriesStopped_) {
      logError("NetworkM: %d re-entries in a row without success; none more until the next connection",
               kMaxReEntries);
      reEntriesStopped_ = true;
    }
    hideSpinner(MsgID::msgid_P_ENTERGS_ACK);
    return;
  }
  ++reEntries_;
  const auto& g = sessionGlobals();
  // The handler is registered before the request goes out, so the reply finds it in place.
  NetworkM->registerMsg(
      MsgID::msgid_P_ENTERGS_ACK,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& data) { onEnterGameReply(data); }),
      this, true);
  NetworkM->sendMsg(MsgID::msgid_P_ENTERGS_REQ,
                    nlohmann::json{{"PlayerID", g.PlayerID}, {"SID", g.SID}, {"UserID", g.UserID.toJson()},
                                   {"ChannelID", g.ChannelID}},
                    false);
}

void Reconnect::onEnterGameReply(const nlohmann::json& data) {
  hideSpinner(MsgID::msgid_P_ENTERGS_ACK);
  if (!data.is_object()) {
    // No code at all is no success: the held request waits for a real one.
    logError("NetworkM: the re-entry reply is not a record");
    return;
  }
  auto code = platform::readInt(data, "ErrCode", INT32_MIN, INT32_MAX, "re-entry reply");
  // An unreadable code proves neither success nor failure, so the handler stays and the held
  // request is not resent.
  if (code.invalid()) return;
  const int64_t errCode = code.valueOr(0);
  if (ZARConfig::ZARFlag() && errCode == kChannelReLogin) reLoginZAR();
  // The order matters: the models take over the fresh data and the clock is set, if the reply has
  // a time in range, before the held request goes out again. On any other code the held request
  // stays where it is.
  if (errCode == 0) {
    reEntries_ = 0;
    if (ModM) ModM->reEnterGsinit(data);
    auto svrTime =
        platform::readInt(data, "SvrTime", TimeEvent::kEarliestServerSecs, TimeEvent::kLatestServerSecs, "re-entry reply");
    if (svrTime.present() && TimeEventM) TimeEventM->syncSevTime(*svrTime.value);
    if (NetworkM) NetworkM->resendHeldRequest();
  }
  // Without an owner this removes nothing: the handler stays for a retry
  // until the login screen registers its own.
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_ENTERGS_ACK, nullptr);
}

// ---- the channel re-login ----

void Reconnect::reLoginZAR() {
  // Fetched again when the button below is tapped, rather than captured, because the tap comes at
  // some later time.
  ChannelPlugin* channel = ZARConfig::channel();
  if (!channel) {
    logError("reLoginZAR: no channel layer");
    return;
  }
  channel->logout();
  channel->setLoginCB(
      guarded(alive_,
              [this](const ChannelLoginRecord& record) {
                // The record is const, so the token is copied to a local string that can be wiped
                // once the cache has its own copy.
                std::string token = record.VerifySID;
                if (token.empty()) {
                  logError("reLoginZAR: the channel's answer carries no VerifySID");
                  return;
                }
                // Must come before reLogin, which posts whatever the cache holds; otherwise the
                // expired token would be sent again.
                g_loginReqCache().setPassword(token);
                wipeSecret(token);
                reLogin();
              }),
      guarded(alive_, [this] {
        // Repeated channel failures share one box. Its first button asks the channel to log in
        // again, and the callbacks set here take the answer.
        if (!loginFailBox_.expired()) return;
        std::vector<PromptButton> buttons = {
            {getLangTxt(" 重新登录 "), [] {
               if (auto* c = ZARConfig::channel()) c->login();
             }},
            {getLangTxt(" 退出游戏 "), [] { myexit(); }},
        };
        loginFailBox_ = showBox("登录失败", std::move(buttons), MAXPRIORITY);
      }));
}

}  // namespace orv::app
