#include "app/uitab/maincity/MainCityChat.h"

#include "app/common/LangM.h"
#include "app/models/ChatScheduler.h"
#include "app/uitab/chatPanel/sysChat/NoticeSysChat.h"
#include "app/uitab/common/KitScene.h"

namespace orv::app {

MainCityChat::~MainCityChat() { stop(); }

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
  // Under the resource bar, between the head card and the activity icons:
  // lower, it ran over the icons' captions and the entry buttons.
  marquee_->setPosition(kMarqueeLeft, screen.height - kMarqueeTopGap - ScrollFontPanel::kHeight);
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
}

}  // namespace orv::app
