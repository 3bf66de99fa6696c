/*
 * Turns a prompt's text and buttons into a named UIMsg box and hands it back only if it could be
 * put on the running scene.
 */
#include "app/uitab/common/KitConnectionPrompts.h"

#include "app/uitab/common/PanelStandIns.h"
#include "app/uitab/common/UIMsg.h"

namespace orv::app {

std::shared_ptr<engine::Node> KitConnectionPrompts::openBox(const std::string& text, std::vector<PromptButton> buttons,
                                                            int zOrder) {
  std::vector<MsgButton> msgButtons;
  msgButtons.reserve(buttons.size());
  // Labels and callbacks are moved out, which leaves the entries of `buttons` spent.
  for (auto& b : buttons) msgButtons.push_back({std::move(b.label), std::move(b.onTap), {}});
  auto box = UIMsg::create(nullptr, std::move(msgButtons));
  box->setName("connectionBox");
  box->setString(text);
  if (!standin::addToRunningScene(box, zOrder)) return nullptr;
  return box;
}

}  // namespace orv::app
