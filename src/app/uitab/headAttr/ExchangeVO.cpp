/*
 * Sends a gift code and turns the reply into either a reward list or a text for the player.
 * callToServer registers the handler before it sends; the handler runs read, keeps its result in
 * shown and then calls the callback.
 */
#include "app/uitab/headAttr/ExchangeVO.h"

#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/network/CliPrompt.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

namespace {
constexpr size_t kGiftMaxGranted = 50;
constexpr int64_t kGiftCodeUnknown = 53;  // invalid_param
}  // namespace

bool ExchangeVO::read(const nlohmann::json& reply) {
  answered = true;
  ServerFieldReader r("gift-code answer");
  // A reply that is no object, or has no usable ErrCode, counts as -1: it matches neither success
  // nor an error text, so read returns false.
  const int64_t err = reply.is_object() ? r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX).valueOr(-1) : -1;
  if (err == 0) {
    const nlohmann::json* enc = r.object(reply, "EncLst");
    if (!enc || !r.list(*enc, "EncInfo", kGiftMaxGranted)) {
      r.fault("EncLst", "no list of rewards; nothing is shown");
      r.logFaults();
      return false;
    }
    status.clear();
    data = nlohmann::json{{"EncIf", *enc}};
    return true;
  }
  r.logFaults();
  // The server answers a code it does not hold with its generic refusal;
  // to the player that is a mistyped or spent code, not a bad parameter.
  if (err == kGiftCodeUnknown) {
    status = getLangTxt("兑换码无效或已过期");
    return true;
  }
  auto text = err > 0 ? errorOwnText(err) : std::nullopt;
  if (!text) return false;
  status = *text;
  return true;
}

void ExchangeVO::callToServer(const std::string& code, Callback callback, MsgOwner* owner) {
  if (!NetworkM) return;
  // The handler does not keep this object alive. The caller must hold it until the answer comes,
  // or the callback never runs.
  std::weak_ptr<ExchangeVO> weak = weak_from_this();
  NetworkM->registerMsg(
      MsgID::msgid_P_RCV_CDKEY_ACK,
      [weak, callback](int32_t, uint32_t, int32_t, MsgData& reply) {
        auto me = weak.lock();
        if (!me) return;
        me->shown = me->read(reply);
        if (callback) callback(*me);
      },
      owner, true);
  NetworkM->sendMsg(MsgID::msgid_P_RCV_CDKEY_REQ, MsgData{{"Key", code}});
}

}  // namespace orv::app
