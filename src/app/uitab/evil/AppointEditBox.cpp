#include "app/uitab/evil/AppointEditBox.h"

namespace orv::app::evilUi {

AppointEditBox::AppointEditBox()
    : editBoxLayout(Edit{kEditW, kEditH, ""}, Plate{kBoxW, kBoxH}, Titles{"返 回", "确 定"}) {}

std::shared_ptr<AppointEditBox> AppointEditBox::create() { return engine::make<AppointEditBox>(); }

std::string AppointEditBox::replyText(int, const std::string&) { return {}; }

std::string AppointEditBox::name() { return editBox().getText(); }

}  // namespace orv::app::evilUi
