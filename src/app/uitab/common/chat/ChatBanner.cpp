/*
 * Gives the chat service one function that scrolls a line on the running scene and one that takes
 * the strip away. Both reach the strip through a shared weak reference, so it does not outlive its
 * scene on their account.
 */
#include "app/uitab/common/chat/ChatBanner.h"

#include <memory>

#include "app/models/ChatScheduler.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/chat/ScrollFontPanel.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// The banner as it stands; it belongs to the scene it was made on.
std::weak_ptr<ScrollFontPanel>& chatBannerPanel() {
  static std::weak_ptr<ScrollFontPanel> banner;
  return banner;
}

void showChatBanner(const ChatChannelMsg& line) {
  engine::Scene* scene = runningScene();
  if (!scene) {
    logInfo("chat banner: no running scene to scroll a line in");
    return;
  }
  auto banner = chatBannerPanel().lock();
  // A strip still standing on another scene is taken down and a new one made here; on the same
  // scene the strip is reused and keeps its record of the last line shown.
  if (!banner || banner->getParent() != scene) {
    if (banner) banner->removeFromParent();
    banner = ScrollFontPanel::create();
    const engine::Size screen = screenSize();
    banner->setPosition(chatBannerPosition(screen));
    scene->addChild(banner, kFloatingNoticeDepth - 1);
    chatBannerPanel() = banner;
  }
  banner->setSysMsg(line);
}

void removeChatBanner() {
  if (auto banner = chatBannerPanel().lock()) banner->removeFromParent();
  chatBannerPanel().reset();
}

}  // namespace

engine::Vec2 chatBannerPosition(engine::Size screen) {
  return {screen.width - ScrollFontPanel::kWidth - kChatBannerRightGap, kChatBannerBottom};
}

void installChatBanner() { ChatSchedulerModel::setBannerSource(showChatBanner, removeChatBanner); }

}  // namespace orv::app
