#include "app/uitab/privateShop/KeyList.h"

namespace orv::app::priShop {

KeyList::KeyList(engine::ui::Widget*, std::function<void(int)> callback) : callback_(std::move(callback)) {}
KeyList::~KeyList() = default;
void KeyList::select(int) {}
engine::ui::Button* KeyList::button(int) const { return nullptr; }
std::string KeyList::labelOf(int) { return {}; }

}  // namespace orv::app::priShop
