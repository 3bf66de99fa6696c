#include "app/uitab/arena/arenaRecordScreen.h"

namespace orv::app {

arenaRecordScreen::arenaRecordScreen() = default;
arenaRecordScreen::~arenaRecordScreen() = default;

void arenaRecordScreen::init(PvpPanelOwner&) {}
void arenaRecordScreen::sendMsg() {}
void arenaRecordScreen::resMsg(const nlohmann::json&) {}
void arenaRecordScreen::_initRecord(const std::vector<nlohmann::json>&) {}
void arenaRecordScreen::_insertRecord(const std::vector<nlohmann::json>&) {}
void arenaRecordScreen::setRdData(const std::vector<nlohmann::json>&) {}
void arenaRecordScreen::rebuild(const std::vector<nlohmann::json>&) {}
std::shared_ptr<arenaRecord> arenaRecordScreen::addRowOnTop() { return nullptr; }

}  // namespace orv::app
