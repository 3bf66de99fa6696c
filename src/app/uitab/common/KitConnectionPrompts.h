#pragma once
// The connection side's boxes as the kit's modal message box (UIMsg), named
// "connectionBox", on the running scene.
#include "app/network/ConnectionPrompts.h"

namespace orv::app {

class KitConnectionPrompts : public ConnectionPrompts {
 public:
  std::shared_ptr<engine::Node> openBox(const std::string& text, std::vector<PromptButton> buttons,
                                        int zOrder) override;
};

}  // namespace orv::app
