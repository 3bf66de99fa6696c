#include "app/uitab/mine/mineAwardBox.h"

namespace orv::app::mineUi {

std::shared_ptr<mineAwardBox> mineAwardBox::create(nlohmann::json, std::weak_ptr<UIControl> uiC) {
  auto box = engine::make<mineAwardBox>();
  box->uiC_ = std::move(uiC);
  return box;
}
void mineAwardBox::doInit() {}
void mineAwardBox::confirm() {}
std::vector<std::string> mineAwardBox::rowTexts() const { return rowTexts_; }

}  // namespace orv::app::mineUi
