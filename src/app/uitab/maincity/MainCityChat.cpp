#include "app/uitab/maincity/MainCityChat.h"

#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"
#include "app/network/MsgID.h"
#include "app/uitab/chatPanel/sysChat/NoticeSysChat.h"
#include "app/uitab/common/KitScene.h"
#include "base/Log.h"

namespace orv::app {

MainCityChat::MainCityChat(std::weak_ptr<MsgOwner> owner) : owner_(std::move(owner)) {}

MainCityChat::~MainCityChat() { stop(); }

void MainCityChat::start() {
  stop();
  auto owner = owner_.lock();
  if (BlackLstM && owner) BlackLstM->callToServerForAll(nullptr, owner.get());
  startChat();
  if (NetworkM && owner)
    NetworkM->registerMsg(
        MsgID::msgid_P_UGOODS_CHANGE_NTF,
        [](int32_t, uint32_t, int32_t, MsgData& body) {
          // An error body may still carry the goods the change touched.
          const auto list = body.is_object() ? body.find("GoodsLst") : body.end();
          if (!body.is_object() || list == body.end()) {
            logError("MainCity: a union warehouse notice without GoodsLst is ignored");
            return;
          }
          if (UnionGoodM) UnionGoodM->updateGoodLst(*list);
        },
        owner.get(), true);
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

void MainCityChat::startChat() {
  if (!ChatScheduler) return;
  // A server notice to be shown as a popup opens over whatever screen runs.
  ChatScheduler->sysHooks().showNotice = [](const std::string& text, std::function<void()> closed) {
    auto notice = NoticeSysChat::create(text);
    notice->setOnClosed(std::move(closed));
    return notice->showOnRunningScene();
  };
  ChatScheduler->doInit();
  ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatMenu);
  ChatScheduler->onLoop();
}

std::string MainCityChat::welcomeLine() { return getLangTxt(kWelcome) + getLangTxt("！！"); }

void MainCityChat::mountMarquee(engine::Node& parent) {
  if (marquee_) marquee_->removeFromParent();
  marquee_ = ScrollFontPanel::create();
  const engine::Size screen = screenSize();
  marquee_->setPosition(screen.width / 2 - ScrollFontPanel::kWidth / 2 + 35, screen.height / 2 + 155);
  marquee_->setLab(welcomeLine());
  parent.addChild(marquee_, kMarqueeZ);
  if (!ChatScheduler) return;
  std::weak_ptr<ScrollFontPanel> weak = marquee_;
  ChatScheduler->hooks().showScrollFontPanel = [weak](const ChatChannelMsg& line) {
    if (auto m = weak.lock()) m->setSysMsg(line);
  };
}

void MainCityChat::stop() {
  if (ChatScheduler && (marquee_ || ChatScheduler->sysHooks().showNotice)) {
    ChatScheduler->hooks().showScrollFontPanel = nullptr;
    ChatScheduler->sysHooks().showNotice = nullptr;
  }
  auto* s = engine::Scheduler::current();
  const bool same = s && s->generation() == timerGeneration_;
  for (engine::TimerId* t : {&voteTimer_, &unionTimer_}) {
    if (*t && same) s->unschedule(*t);
    *t = 0;
  }
}

}  // namespace orv::app
