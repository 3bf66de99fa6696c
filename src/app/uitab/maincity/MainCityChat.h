#pragma once
// The main city's part of the chat: each entry restarts the chat service
// and its poll on the ticker's period, and the city's marquee shows the
// welcome line and the system lines. (The blacklist, the union's loads and
// the warehouse notice are the city's services'.)
#include <memory>
#include <string>

#include "app/uitab/common/chat/ScrollFontPanel.h"

namespace orv::app {

class MainCityChat {
 public:
  MainCityChat() = default;
  ~MainCityChat();
  MainCityChat(const MainCityChat&) = delete;
  MainCityChat& operator=(const MainCityChat&) = delete;

  // The service starts over and polls on the ticker's period, once right away.
  void startChat();
  // Drops the hooks the city installed in the chat service.
  void stop();
  // Puts the city's marquee on `parent` (the city's layout) under the
  // resource bar, runs the welcome line through it once, and has the chat
  // service run its system lines through it.
  void mountMarquee(engine::Node& parent);
  static constexpr const char* kWelcome = "欢迎来到奥凡城，愿你的英雄战无不胜";
  static std::string welcomeLine();
  ScrollFontPanel* scrollFontPanel() const { return marquee_.get(); }
  static constexpr int kMarqueeZ = 100;
  // The marquee's left edge and its top's distance from the screen's top.
  static constexpr float kMarqueeLeft = 142, kMarqueeTopGap = 78;

 private:
  std::shared_ptr<ScrollFontPanel> marquee_;
};

}  // namespace orv::app
