#include "app/uitab/maincity/shortcut/ShortcutUI.h"

namespace orv::app {

ShortcutUI::ShortcutUI() { setName("ShortcutUI"); }

ShortcutUI::~ShortcutUI() = default;

std::shared_ptr<ShortcutUI> ShortcutUI::create() { return engine::make<ShortcutUI>(); }

void ShortcutUI::toggle(int state) { open_ = state == 1; }
void ShortcutUI::mainRefresh() {}
void ShortcutUI::dailyRefresh() {}
void ShortcutUI::removeListen() {}
void ShortcutUI::tapRow(size_t) {}
void ShortcutUI::build() {}
void ShortcutUI::listen() {}
void ShortcutUI::layOut() {}

}  // namespace orv::app
