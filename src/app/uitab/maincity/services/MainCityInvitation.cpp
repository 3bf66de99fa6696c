/*
 * Takes a pushed duel invitation from its arrival to the acknowledgement of its answer. start()
 * registers the two handlers; onInvite stores the body in waiting_, and showWhenInFront turns it
 * into a dialog once inFront() holds, either at once or from a repeating timer. The dialog's
 * buttons end in answer(), which sends the reply and queues a flag in pending_. refuseAtOnce
 * queues one too, so onAnswerAck can tell from the oldest flag whether the dialog is concerned.
 * After an accept the loading layer opens for the opponent that showDialog stored in ladderM.
 */
#include "app/uitab/maincity/services/MainCityInvitation.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/ladder/ladderM.h"
#include "app/network/MsgID.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/common/KitScene.h"
#include "app/ScenesM.h"
#include "app/uitab/freePK/freepkLoading.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/maincity/services/CityFront.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {
namespace {
// More answers out than this means acknowledgements are not coming; the
// oldest are forgotten.
constexpr std::size_t kMaxAnswersOut = 16;
#ifdef ORVANE_DEV_TOOLS
// A tester's second client (ORVANE_AUTO_ACCEPT_DUELS=1) accepts every duel
// invitation a moment after its dialog opens, as its player would tap
// "接受", so that two clients on one machine duel without a second hand.
constexpr double kAutoAcceptSecs = 1.0;
bool autoAcceptDuels() {
  // Read once, on the first call: the log line appears at most one time, and a later change of the
  // environment has no effect.
  static const bool on = [] {
    const char* v = std::getenv("ORVANE_AUTO_ACCEPT_DUELS");
    const bool set = v && std::string(v) == "1";
    if (set) logInfo("duel invitation: every invitation is accepted by itself");
    return set;
  }();
  return on;
}
#endif
// The city whose handlers a closing screen gives back (one thread; cleared
// when that city's service goes).
MainCityInvitation* lastStarted = nullptr;
}  // namespace

void restoreCityInvitations() {
  if (lastStarted) lastStarted->start();
}

MainCityInvitation::MainCityInvitation(std::weak_ptr<UIControl> city) : city_(std::move(city)) {}

MainCityInvitation::~MainCityInvitation() {
  // Another city may have started since; its pointer must survive the end of this one.
  if (lastStarted == this) lastStarted = nullptr;
  close();
}

// Without a living city or NetworkM it returns before lastStarted changes. Calling it again only
// registers the handlers anew: a waiting invitation, an open dialog and pending_ stay as they are.
void MainCityInvitation::start() {
  auto city = city_.lock();
  if (!city || !NetworkM) return;
  lastStarted = this;
  NetworkM->registerMsg(MsgID::msgid_P_BT_INVT_NTF,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& body) { onInvite(body); }),
                        city.get());
  // onAnswerAck must also see replies with a nonzero ErrCode, since each reply uses up one entry
  // of pending_.
  NetworkM->registerMsg(MsgID::msgid_P_PROC_INVT_ACK,
                        guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& body) { onAnswerAck(body); }),
                        city.get(), true);
}

// The handle is weak, so a dialog that has been destroyed counts as closed without having to
// report it.
bool MainCityInvitation::dialogOpen() const { return !dialog_.expired(); }

namespace {

// The inviter an invitation names; nothing (the faults logged) without one.
std::optional<int64_t> inviterOf(const nlohmann::json& body) {
  ServerFieldReader r("duel invitation");
  // Each level is looked up only if the one above was found, so a gap anywhere ends in an empty
  // field and not in a null dereference.
  const nlohmann::json* chal = body.is_object() ? r.object(body, "ChalIf") : nullptr;
  const nlohmann::json* player = chal ? r.object(*chal, "PlayerIf") : nullptr;
  const nlohmann::json* base = player ? r.object(*player, "BaseIf") : nullptr;
  auto id = base ? r.whole(*base, "PlayerID", 1, int64_t{1} << 53) : Field<int64_t>{};
  r.logFaults();
  if (!id.present()) return std::nullopt;
  return *id.value;
}

}  // namespace

void MainCityInvitation::onInvite(const nlohmann::json& body) {
  // Tested before anything is stored: a second body would replace the opponent in ladderM and the
  // inviter whom the open dialog answers.
  if (dialogOpen() || waiting()) {
    refuseAtOnce(body);
    return;
  }
  const std::optional<int64_t> id = inviterOf(body);
  if (!id) {
    logError("duel invitation: no inviter named (ChalIf.PlayerIf.BaseIf.PlayerID); ignored");
    return;
  }
  if (Player && *id == Player->getID()) {
    logError("duel invitation: it names the player himself; ignored");
    return;
  }
  // Both are set before the first try, because showWhenInFront reads waiting_ and clears the pair
  // when it shows the dialog.
  waiting_ = body;
  waitingInviter_ = id;
  if (showWhenInFront()) return;
  logInfo("duel invitation: player %lld's waits until the city is in front", static_cast<long long>(*id));
  auto* s = engine::Scheduler::current();
  if (!s) return;
  // Repeats until showWhenInFront has shown or dropped the invitation; that method stops the timer
  // itself.
  waitTimer_ = s->schedule(guarded(alive_, [this](float) { showWhenInFront(); }), kWaitCheckSecs);
  waitTimerGeneration_ = s->generation();
}

void MainCityInvitation::refuseAtOnce(const nlohmann::json& body) {
  const std::optional<int64_t> id = inviterOf(body);
  if (!id) {
    logError("duel invitation: no inviter named (ChalIf.PlayerIf.BaseIf.PlayerID); ignored");
    return;
  }
  // Refusing the player himself, or the inviter the dialog answers, would
  // answer for that dialog.
  if ((Player && *id == Player->getID()) || *id == inviter_ || *id == waitingInviter_) {
    logError("duel invitation: it names the player himself or the taken invitation's inviter; ignored");
    return;
  }
  logInfo("duel invitation: player %lld refused at once, another invitation is taken", static_cast<long long>(*id));
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_PROC_INVT_REQ, MsgData{{"IsAcpt", 0}, {"ChalID", *id}}, false);
  // False marks an answer sent without a dialog. If the open dialog answers next, the queue is
  // false, true: the first acknowledgement removes the false and leaves the dialog open, the
  // second closes it.
  pending_.push_back(false);
  if (pending_.size() > kMaxAnswersOut) pending_.pop_front();
}

bool MainCityInvitation::showWhenInFront() {
  if (!waiting_) {
    stopWaiting();
    return true;
  }
  if (!inFront()) return false;
  // The waiting state and the timer are cleared before the dialog is built. If showDialog then
  // gives up, for want of a scene or an opponent, the invitation is dropped and not tried again.
  const nlohmann::json body = std::move(*waiting_);
  waiting_.reset();
  waitingInviter_.reset();
  stopWaiting();
  showDialog(body);
  return true;
}

bool MainCityInvitation::inFront() const {
  if (auto city = city_.lock(); city && screenInFront(*city)) return true;
  // The free-duel hall is where a player waits for duels.
  if (!ScenesM) return false;
  for (const std::string& real : ScenesM->realNamesOf(uiFreePK::kName))
    if (auto hall = ScenesM->screenOf(real); hall && screenInFront(*hall)) return true;
  return false;
}

void MainCityInvitation::stopWaiting() {
  if (!waitTimer_) return;
  // Only on the scheduler the timer was made on; one that has gone took it along.
  if (auto* s = engine::Scheduler::current(); s && s->generation() == waitTimerGeneration_) s->unschedule(waitTimer_);
  // Zeroed even when the scheduler has changed, as the old id means nothing on the new one.
  waitTimer_ = 0;
}

void MainCityInvitation::showDialog(const nlohmann::json& body) {
  engine::Scene* scene = runningScene();
  if (!scene) {
    logError("duel invitation: no scene to show it on; ignored");
    return;
  }
  // This must come before the card is built: it stores the opponent that getEnemyObj() returns
  // below and again in openLoading.
  if (!ladderM || !ladderM->setEnemyObj(body)) {
    logError("duel invitation: ignored, it names no inviter or the player himself");
    return;
  }
  const LadderPlayerData& enemy = ladderM->getEnemyObj()->getData();
  // On a const json, operator[] needs the key to exist; onInvite stored this body only after
  // inviterOf had found ChalIf in it.
  challenge_ = body["ChalIf"];
  inviter_ = enemy.id;
  answer_.reset();
  auto dialog = UIImageMsg::create();
  dialog->callBcakAccept(guarded(alive_, [this] { accept(); }));
  dialog->callBcakRefuse(guarded(alive_, [this] { refuse(); }));
  scene->addChild(dialog, kDialogZ);
  dialog->initBeFight(InviterCard{enemy.id, enemy.mid, enemy.lvl, enemy.nickname, std::nullopt});
  dialog_ = dialog;
  logInfo("duel invitation: player %lld's shown", static_cast<long long>(enemy.id));
#ifdef ORVANE_DEV_TOOLS
  // The dialog may have closed by the time this fires; answer() then sends nothing.
  if (auto* s = autoAcceptDuels() ? engine::Scheduler::current() : nullptr)
    s->scheduleOnce(guarded(alive_, [this](float) { accept(); }), kAutoAcceptSecs);
#endif
}

void MainCityInvitation::accept() {
  if (Audio) Audio->playSound(kAcceptSound, this);
  answer(1);
}

void MainCityInvitation::refuse() {
  if (Audio) Audio->playSound(kRefuseSound, this);
  answer(0);
}

void MainCityInvitation::answer(int isAccept) {
  // A late call with no dialog open sends nothing and, just as important, adds no entry to
  // pending_ that no acknowledgement would match.
  if (!dialogOpen() || !inviter_) return;
  // Kept until the acknowledgement comes, where the value 1 decides that the loading layer opens.
  answer_ = isAccept;
  if (NetworkM)
    NetworkM->sendMsg(MsgID::msgid_P_PROC_INVT_REQ, MsgData{{"IsAcpt", isAccept}, {"ChalID", *inviter_}}, true);
  pending_.push_back(true);
  if (pending_.size() > kMaxAnswersOut) pending_.pop_front();
}

void MainCityInvitation::onAnswerAck(const nlohmann::json& body) {
  if (pending_.empty()) {
    logInfo("duel invitation: an answer's acknowledgement with no answer out; ignored");
    return;
  }
  // The entry is taken off before the body is read, so even a malformed reply uses up its place
  // and the later ones stay matched.
  const bool fromDialog = pending_.front();
  pending_.pop_front();
  if (!fromDialog) return;
  ServerFieldReader r("duel invitation answer");
  const auto code = body.is_object() ? r.whole(body, "ErrCode", INT32_MIN, INT32_MAX) : Field<int64_t>{};
  r.logFaults();
  const bool accepted = answer_ == 1;
  auto dialog = dialog_.lock();
  if (dialog) dialog->closeSelf();
  dialog_.reset();
  inviter_.reset();
  // A missing or unreadable ErrCode counts as 0, which is success. A nonzero result means the
  // field was present, so code.value can be dereferenced.
  if (code.valueOr(0) != 0) {
    if (NetworkM) NetworkM->showReplyError(static_cast<int>(*code.value), city_.lock().get());
    return;
  }
  if (accepted) openLoading();
}

void MainCityInvitation::openLoading() {
  // The dialog and inviter_ are already gone here, so the opponent comes from the record in
  // ladderM.
  if (!ladderM || !ladderM->getEnemyObj()) return;
  engine::Scene* scene = runningScene();
  if (!scene) return;
  const ladderPlayer& enemy = *ladderM->getEnemyObj();
  freepkLoading::open(*scene, city_.lock(), FreePkTarget::against(enemy, Player ? Player->getID() : 0));
}

// Also drops an invitation that still waits, and sends the server nothing for it. pending_ is
// kept, because answers already sent can still be acknowledged.
void MainCityInvitation::close() {
  stopWaiting();
  waiting_.reset();
  waitingInviter_.reset();
  if (auto dialog = dialog_.lock()) dialog->closeSelf();
  dialog_.reset();
  inviter_.reset();
}

}  // namespace orv::app
