/*
 * Carries the tower screen's requests to the session and routes replies back to the stored
 * callbacks. The constructor registers a reply handler and an error-prompt handler for the pairs
 * in kTowerPairs; sendMsg stores a callback under the request id, then sends. A reply enters
 * onReply, which maps it back to its request id and updates the models before or after callBack. A
 * closed error prompt enters onErrorPrompt instead. onExit, also run by the destructor, ends this
 * traffic for good: sendMsg refuses requests afterwards.
 */
#include "app/uitab/climbTower/ClimbTowerNetwork.h"

#include <cstdint>
#include <limits>

#include "app/NetworkM.h"
#include "app/UIControl.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr int64_t kTowerNetMaxCode = 99;
constexpr int64_t kTowerNetMaxVit = 1000000;
constexpr int64_t kTowerNetMaxSeconds = 7 * 86400;
constexpr size_t kTowerNetMaxHeroes = 200;

struct TowerPair {
  // Being references, these read the id at each lookup, so a value assigned after the table is
  // built is still seen.
  const int& request;
  const int& reply;
};

const TowerPair kTowerPairs[] = {
    {MsgID::msgid_P_SECRETAREA_REQ, MsgID::msgid_P_SECRETAREA_ACK},
    {MsgID::msgid_P_SELSECRETAREA_REQ, MsgID::msgid_P_SELSECRETAREA_ACK},
    {MsgID::msgid_P_TOWEROPBOX_REQ, MsgID::msgid_P_TOWEROPBOX_ACK},
    {MsgID::msgid_P_TOWERRESET_REQ, MsgID::msgid_P_TOWERRESET_ACK},
};

bool towerNetSucceeded(const nlohmann::json& reply) {
  // Only an ErrCode present as a whole number and equal to 0 is a success; a reply without one
  // counts as failed.
  ServerFieldReader r("tower reply");
  auto code = r.whole(reply, "ErrCode", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return code.present() && *code.value == 0;
}

// The dwarf party's stamina: the countdown first, then the total (a rise
// shows the usual gain notice).
void towerNetApplyStamina(const nlohmann::json& enc) {
  ServerFieldReader r("dwarf party stamina");
  // The two fields are independent: a record carrying only one of them still updates that one.
  auto total = r.whole(enc, "CurValue", 0, kTowerNetMaxVit);
  auto countdown = r.whole(enc, "Param2", 0, kTowerNetMaxSeconds);
  r.logFaults();
  if (!Player) return;
  if (countdown.present()) Player->setVitRefrCD(*countdown.value);
  if (total.present()) Player->setVit(*total.value);
}

}  // namespace

ClimbTowerNetwork::ClimbTowerNetwork(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) { registerReplies(); }

ClimbTowerNetwork::~ClimbTowerNetwork() { onExit(); }

int ClimbTowerNetwork::requestOf(int replyId) {
  // Checked before the search, since a pair whose reply id is itself 0 would otherwise match.
  if (replyId == 0) return 0;
  for (const TowerPair& p : kTowerPairs)
    if (p.reply == replyId) return p.request;
  return 0;
}

void ClimbTowerNetwork::registerReplies() {
  auto screen = uiC_.lock();
  if (!NetworkM || !screen) {
    logError("ClimbTowerNetwork: no session or no screen, the tower's replies are not registered");
    return;
  }
  for (const TowerPair& p : kTowerPairs) {
    const int replyId = p.reply;
    // The lambdas capture a raw this, so both are tied to alive_, which onExit resets. The screen
    // pointer is the owner key that onExit must pass again to unregister.
    NetworkM->registerMsg(
        replyId,
        guarded(alive_, [this, replyId](int32_t, uint32_t, int32_t, MsgData& data) { onReply(replyId, data); }),
        screen.get(), false, guarded(alive_, [this, replyId] { onErrorPrompt(replyId); }));
  }
}

void ClimbTowerNetwork::sendMsg(TowerRequest request) {
  bool known = false;
  for (const TowerPair& p : kTowerPairs) known = known || (request.id != 0 && p.request == request.id);
  if (!known) {
    logError("ClimbTowerNetwork: %d is not a tower request, nothing sent", request.id);
    return;
  }
  // onExit has already emptied the map and returns early on a second call, so a callback stored
  // now would keep its captures until this object is destroyed.
  if (exited_) {
    logError("ClimbTowerNetwork: request %d after the screen exited, nothing sent", request.id);
    return;
  }
  // Stored before the send, so that a reply handled during the send already finds its callback.
  callBackArr_[request.id] = Stored{std::move(request.callBack), request.callBackOnError};
  if (NetworkM) NetworkM->sendMsg(request.id, request.args, true);
  else logError("ClimbTowerNetwork: no session for request %d", request.id);
}

void ClimbTowerNetwork::onExit() {
  if (exited_) return;
  // Set before the teardown, so a nested call, or the destructor's after an explicit exit, returns
  // at once.
  exited_ = true;
  callBackArr_.clear();
  alive_.reset();
  if (auto screen = uiC_.lock(); screen && NetworkM)
    for (const TowerPair& p : kTowerPairs) NetworkM->unregisterMsg(p.reply, screen.get());
}

// The entry stays in the map after the call, so a further reply of that id runs the same callback
// again, and hasCallBack remains true until onExit.
void ClimbTowerNetwork::callBack(int requestId, const nlohmann::json& reply) {
  auto it = callBackArr_.find(requestId);
  if (it == callBackArr_.end() || !it->second.fn) return;
  auto fn = it->second.fn;  // the callback may send the same id again
  fn(reply);
}

void ClimbTowerNetwork::onReply(int replyId, const nlohmann::json& reply) {
  const int requestId = requestOf(replyId);
  // These updates come before the callback so that it reads the new stamina or hero values from
  // the models.
  if (replyId == MsgID::msgid_P_SELSECRETAREA_ACK && towerNetSucceeded(reply)) {
    ServerFieldReader r("area choice reply");
    auto code = r.whole(reply, "SelSAType", 1, kTowerNetMaxCode);
    const nlohmann::json* sa = r.object(reply, "SAIf");
    r.logFaults();
    // Without a usable SelSAType the kind is none and neither branch below applies, but the
    // callback still runs.
    const int kind = code.present() ? towerKindOf(static_cast<int>(*code.value)) : kTowerKindNone;
    if (sa && kind == kTowerKindDwarves) {
      ServerFieldReader er("dwarf party reply");
      if (const nlohmann::json* enc = er.object(*sa, "Enc")) towerNetApplyStamina(*enc);
      er.logFaults();
    } else if (sa && kind == kTowerKindCamp && sa->contains("HeroIf")) {
      ServerFieldReader hr("abandoned camp reply");
      const nlohmann::json* list = hr.list(*sa, "HeroIf", kTowerNetMaxHeroes);
      hr.logFaults();
      if (list && ClimbTowerM) ClimbTowerM->setHeroInfoByChange(readTowerHpMpList(list, "abandoned camp HeroIf"));
    }
  }
  callBack(requestId, reply);
  // The callback may have ended the screen, and this object with it; from here on only the
  // arguments and globals are used, no member.
  if (replyId == MsgID::msgid_P_TOWEROPBOX_ACK && towerNetSucceeded(reply) && reply.contains("CurGold")) {
    ServerFieldReader r("box reply");
    auto gold = r.whole(reply, "CurGold", 0, std::numeric_limits<int64_t>::max());
    r.logFaults();
    if (gold.present() && Player) Player->setGold(*gold.value);
  }
}

void ClimbTowerNetwork::onErrorPrompt(int replyId) {
  const int requestId = requestOf(replyId);
  auto it = callBackArr_.find(requestId);
  if (it == callBackArr_.end() || !it->second.onError) return;
  callBack(requestId, nlohmann::json::object());
}

}  // namespace orv::app
