#include "app/uitab/freePK/freePKBoard.h"

#include "app/uitab/common/button/PanelBackButton.h"

namespace orv::app {

freePKBoard::freePKBoard(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
freePKBoard::~freePKBoard() = default;
void freePKBoard::panelAction(bool open) { open_ = open; }
void freePKBoard::buildBoard(const char*, const char*, const char*, const char*) {}
void freePKBoard::buildPlain(const char*, const char*, const char*) {}

}  // namespace orv::app
