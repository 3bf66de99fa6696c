#include "app/uitab/maincity/MainCityChat.h"

#include "app/NetworkM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {

MainCityChat::MainCityChat(std::weak_ptr<MsgOwner> owner) : owner_(std::move(owner)) {}

MainCityChat::~MainCityChat() { stop(); }

void MainCityChat::start() {
  stop();
  auto owner = owner_.lock();
  if (BlackLstM && owner) BlackLstM->callToServerForAll(nullptr, owner.get());
  if (ChatScheduler) {
    ChatScheduler->doInit();
    ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatMenu);
    ChatScheduler->onLoop();
  }
  if (NetworkM && owner)
    NetworkM->registerMsg(
        MsgID::msgid_P_UGOODS_CHANGE_NTF,
        [](int32_t, uint32_t, int32_t, MsgData&) {
          logInfo("MainCity: the union warehouse changed; the warehouse model is not built yet");
        },
        owner.get());
  auto* s = engine::Scheduler::current();
  if (!s) return;
  timerGeneration_ = s->generation();
  unionTimer_ = s->scheduleOnce(guarded(alive_,
                                        [this](float) {
                                          unionTimer_ = 0;
                                          if (UnionM) UnionM->onFirstReq();
                                        }),
                                kUnionRequestDelay);
  voteTimer_ = s->schedule(guarded(alive_,
                                   [](float) {
                                     if (UnionM) UnionM->checkIsOpenVote();
                                   }),
                           kVoteCheckSecs);
}

void MainCityChat::stop() {
  auto* s = engine::Scheduler::current();
  const bool same = s && s->generation() == timerGeneration_;
  for (engine::TimerId* t : {&voteTimer_, &unionTimer_}) {
    if (*t && same) s->unschedule(*t);
    *t = 0;
  }
}

}  // namespace orv::app
