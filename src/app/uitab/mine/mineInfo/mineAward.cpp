#include "app/uitab/mine/mineInfo/mineAward.h"

#include "app/UIControl.h"

namespace orv::app::mineUi {

mineAward::mineAward(std::weak_ptr<UIControl> uiC, const nlohmann::json&) : uiC_(std::move(uiC)) {}
std::shared_ptr<mineAward> mineAward::create(engine::ui::Widget*, const nlohmann::json& data,
                                             std::weak_ptr<UIControl> uiC) {
  return engine::make<mineAward>(std::move(uiC), data);
}
void mineAward::setArrowVisible(bool) {}
void mineAward::onBoxTap() {}
void mineAward::build(engine::ui::Widget*) {}

}  // namespace orv::app::mineUi
