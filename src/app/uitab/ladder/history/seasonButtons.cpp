#include "app/uitab/ladder/history/seasonButtons.h"

namespace orv::app::ladderHistory {

secondButton::secondButton(topButton& season) : parent_(season) {}
std::shared_ptr<secondButton> secondButton::create(topButton& season) { return engine::make<secondButton>(season); }
void secondButton::setBtnTitle(int group) { section_ = group; }
void secondButton::openEvent() {}
void secondButton::closeEvent() {}
std::string secondButton::title() const { return {}; }

topButton::topButton(listButton& list) : list_(list) {}
std::shared_ptr<topButton> topButton::create(listButton& list) { return engine::make<topButton>(list); }
void topButton::setBtnTitle(int64_t seasonID, int64_t maxID) {
  seasonID_ = seasonID;
  maxID_ = maxID;
}
void topButton::openBtn() {}
void topButton::closeBtn() {}
std::string topButton::title() const { return {}; }

listButton::listButton() = default;
std::shared_ptr<listButton> listButton::create() { return engine::make<listButton>(); }
void listButton::init(int64_t maxSID) { maxSID_ = maxSID; }
topButton* listButton::topBtn(int64_t seasonID) const {
  auto it = topBtn_.find(seasonID);
  return it == topBtn_.end() ? nullptr : it->second.get();
}
topButton* listButton::openSeason() const { return nullptr; }
void listButton::closeOthers(const topButton&) {}
void listButton::relayout() {}

}  // namespace orv::app::ladderHistory
