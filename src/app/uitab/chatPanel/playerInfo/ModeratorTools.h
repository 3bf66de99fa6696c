#pragma once
// The player card's two hidden moderator tools, in tools builds only: 21
// quick presses on the head plate open a box that mutes or unmutes the shown
// player in chat; 21 on the power line open an editor of the server's
// sensitive-word list. Both let the touch on to what lies under them. A pause of one second starts the count again.
// While a count runs, a line on the card says how many presses are left, so
// a tester's tap is never met with silence; it goes with the count.
//
// The mute box sends only for one of two access phrases of the local
// settings file (never in the repository, never logged), compared in
// constant time; without them it logs "moderator tools not configured" once
// and sends nothing. The typed entry is never logged. The server alone
// decides whether the account may mute or edit the list.
//
// Without ORVANE_DEV_TOOLS nothing is armed and nothing can send the mute or
// word-list requests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::engine {
class Node;
namespace ui {
class Text;
}
}

namespace orv::app {

class PlayerInfoCard;

#ifdef ORVANE_DEV_TOOLS

class InternalUpdataTestEditBox;

class ModeratorTools : public std::enable_shared_from_this<ModeratorTools> {
 public:
  static constexpr int kPressLimit = 20;  // the press after the 20th opens
  static constexpr double kResetSecs = 1;
  static constexpr double kMessageHoldSecs = 2, kMessageFadeSecs = 0.5;
  static constexpr int kTopZ = 10000;
  static constexpr float kPressesX = 480, kPressesY = 270;
  static constexpr const char* kMutePressesTxt = "禁言工具：还需按%d次";
  static constexpr const char* kWordsPressesTxt = "敏感词工具：还需按%d次";
  enum class Tool { Mute, Words };

  explicit ModeratorTools(PlayerInfoCard& card) : card_(&card) {}
  // Arms both triggers on the card.
  static std::shared_ptr<ModeratorTools> arm(PlayerInfoCard& card);

  // One press of a trigger (touch began).
  void press(Tool tool);
  int presses(Tool tool) const { return tool == Tool::Mute ? muteNum_ : wordNum_; }
  // The send step of each tool's box.
  void sendMute(const std::string& entry);
  void sendWords(const std::string& entry);
  // The box open now, if any.
  InternalUpdataTestEditBox* openBox() const;
  std::optional<Tool> openTool() const { return openTool_; }
  // The tool message showing now.
  std::optional<std::string> message() const;
  // The line of presses left, while a count runs.
  std::optional<std::string> pressesLine() const;
  void showMessage(const std::string& text);

 private:
  void openBoxFor(Tool tool);
  void scheduleReset(Tool tool);
  void showPressesLeft(Tool tool);
  void dropPressesLine();
  // A white line on the card's root, above its tools (none without a root).
  std::shared_ptr<engine::ui::Text> cardLine(const std::string& text, engine::Vec2 at, const char* name);

  PlayerInfoCard* card_;
  int muteNum_ = 0, wordNum_ = 0;
  uint64_t muteGen_ = 0, wordGen_ = 0;
  std::weak_ptr<InternalUpdataTestEditBox> box_;
  std::optional<Tool> openTool_;
  std::weak_ptr<engine::Node> message_;
  std::weak_ptr<engine::Node> pressesLine_;
};

#else

// Nothing in a player build.
class ModeratorTools {
 public:
  static std::shared_ptr<ModeratorTools> arm(PlayerInfoCard&) { return nullptr; }
};

#endif

}  // namespace orv::app
