/*
 * Shows a message in a dialog on the running scene and remembers it through weak pointers, leaving
 * ownership to the scene. The public openers only choose a text and meet in openText, which closes
 * earlier prompts before adding its own. create builds the box form instead, which is not put on
 * that list.
 */
#include "app/uitab/common/PromptPanel.h"

#include "app/common/LangM.h"
#include "app/network/CliPrompt.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/ScreenRef.h"
#include "base/Log.h"

namespace orv::app {
namespace {

std::vector<std::weak_ptr<PromptDB>>& openPrompts() {
  static std::vector<std::weak_ptr<PromptDB>> prompts;
  return prompts;
}

}  // namespace

void PromptPanel::open(std::optional<int64_t> errCode, std::function<void()> callback) {
  if (!errCode || *errCode < 1) return;
  auto text = errorPromptText(*errCode);
  if (!text) return;
  openText(*text, std::move(callback));
}

void PromptPanel::openReplyCode(const nlohmann::json& errCode, std::function<void()> callback) {
  auto text = errorPromptText(errCode);
  if (!text) return;
  openText(*text, std::move(callback));
}

void PromptPanel::openUnknownError(std::function<void()> callback) {
  openText(getLangTxt(kUnknownErrorText), std::move(callback));
}

void PromptPanel::openText(const std::string& text, std::function<void()> callback) {
  // Comes before the scene check, so the old prompt goes away even when the new one cannot be
  // shown.
  close();
  engine::Scene* scene = runningScene();
  if (!scene) {
    logError("PromptPanel.open: no running scene for the prompt");
    return;
  }
  auto prompt = PromptDB::create(nullptr, nullptr, maincityOwner(), text);
  scene->addChild(prompt, kDepth);
  prompt->setEvent([callback = std::move(callback)] {
    if (callback) callback();
    close();
  });
  openPrompts().push_back(prompt);
}

void PromptPanel::close() {
  // The list is emptied before any prompt is removed, so a removal that leads back here cannot
  // change the vector being walked.
  auto prompts = std::move(openPrompts());
  openPrompts().clear();
  for (auto& w : prompts)
    if (auto p = w.lock()) p->removeFromParent();
}

std::vector<PromptDBPtr> PromptPanel::last() {
  std::vector<PromptDBPtr> out;
  // Prompts that have already been destroyed are skipped but stay listed until the next close().
  for (auto& w : openPrompts())
    if (auto p = w.lock()) out.push_back(p);
  return out;
}

std::shared_ptr<PromptPanel> PromptPanel::create(const std::string& text, std::function<void()> callback) {
  close();
  auto panel = engine::make<PromptPanel>();
  std::vector<MsgButton> buttons{{getLangTxt("确  定"), [callback = std::move(callback)] {
                                    // close() reaches only the listed prompts; this panel stays
                                    // until its holder removes it.
                                    if (callback) callback();
                                    close();
                                  },
                                  {}}};
  panel->box_ = UIMsg::create(nullptr, std::move(buttons), true);
  panel->addChild(panel->box_);
  panel->box_->setString(text);
  return panel;
}

}  // namespace orv::app
