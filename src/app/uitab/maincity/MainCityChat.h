#pragma once
// What each entry of the main city starts for the chat, the blacklist and
// the union: the blacklist load, the chat service's restart and its poll on
// the ticker's period, the union's first request half a second later, the
// impeachment-vote check every second for as long as the city lives, and
// the warehouse's change notice.
#include <memory>
#include <string>

#include "app/MsgOwner.h"
#include "app/uitab/common/chat/ScrollFontPanel.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class MainCityChat {
 public:
  static constexpr double kUnionRequestDelay = 0.5;
  static constexpr double kVoteCheckSecs = 1.0;

  // `owner` (the city's wrapper) owns the registrations.
  explicit MainCityChat(std::weak_ptr<MsgOwner> owner);
  ~MainCityChat();
  MainCityChat(const MainCityChat&) = delete;
  MainCityChat& operator=(const MainCityChat&) = delete;

  void start();
  // Only the chat's part of start(): the service starts over and polls on
  // the ticker's period, once right away (the city's services take the
  // blacklist, the union and the warehouse).
  void startChat();
  void stop();
  // Puts the city's marquee on `parent` (the city's layout) above the
  // city's middle, runs the welcome line through it once, and has the chat
  // service run its system lines through it.
  void mountMarquee(engine::Node& parent);
  static constexpr const char* kWelcome = "欢迎来到奥凡城，愿你的英雄战无不胜";
  static std::string welcomeLine();
  ScrollFontPanel* scrollFontPanel() const { return marquee_.get(); }
  static constexpr int kMarqueeZ = 100;

 private:
  std::weak_ptr<MsgOwner> owner_;
  std::shared_ptr<ScrollFontPanel> marquee_;
  engine::TimerId voteTimer_ = 0;
  engine::TimerId unionTimer_ = 0;
  uint64_t timerGeneration_ = 0;
  LifeToken alive_;
};

}  // namespace orv::app
