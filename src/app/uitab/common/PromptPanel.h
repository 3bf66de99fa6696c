#pragma once
// The error prompt: the text of a server error code in a one-button dialog on
// the running scene (added at depth 101, then in front of everything there
// but the floating notice bars, as every dialog); the caller's function runs
// when the player confirms. At most
// one is open: a new one closes the old, whose function then never runs.
//
// Constructing one directly is the message-box form: a layout holding a
// one-button message box that the caller places and removes itself.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/prompt/PromptDB.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class PromptPanel : public engine::ui::Layout {
 public:
  static constexpr int kDepth = 101;

  // Nothing for an absent code or one below 1.
  static void open(std::optional<int64_t> errCode = std::nullopt, std::function<void()> callback = nullptr);
  // A code as it came in a reply: nothing when it is not a number or is below 1.
  static void openReplyCode(const nlohmann::json& errCode, std::function<void()> callback = nullptr);
  // The unknown-error text, for a code that came but could not be read.
  static void openUnknownError(std::function<void()> callback = nullptr);
  // Removes every prompt that open left open.
  static void close();
  // The prompts open now, oldest first.
  static std::vector<PromptDBPtr> last();
  static void reset() { close(); }

  // The message-box form: closes the open prompts first; its button runs
  // `callback`, then close().
  PromptPanel() = default;
  static std::shared_ptr<PromptPanel> create(const std::string& text, std::function<void()> callback = nullptr);
  const char* typeName() const override { return "PromptPanel"; }
  UIMsg* box() const { return box_.get(); }

 private:
  static void openText(const std::string& text, std::function<void()> callback);
  std::shared_ptr<UIMsg> box_;
};

}  // namespace orv::app
