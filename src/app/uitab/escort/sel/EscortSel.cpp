#include "app/uitab/escort/sel/EscortSel.h"

#include "app/uitab/escort/sel/EscortKindInfo.h"

namespace orv::app::escortUi {

EscortSel::EscortSel(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortSel::~EscortSel() = default;
std::shared_ptr<EscortSel> EscortSel::create(std::weak_ptr<UIControl> uiC) {
  return std::make_shared<EscortSel>(std::move(uiC));
}
void EscortSel::show() { shown_ = true; }
void EscortSel::hide() { shown_ = false; }
void EscortSel::setEscortGrade() {}
void EscortSel::setRefleshTimes() {}
void EscortSel::showKindInfo(int) {}
void EscortSel::onExit() { panel_ = nullptr; }
std::string EscortSel::gradeText() const { return {}; }
std::string EscortSel::timeText() const { return {}; }
std::string EscortSel::awardText() const { return {}; }
std::string EscortSel::refreshText() const { return {}; }

}  // namespace orv::app::escortUi
