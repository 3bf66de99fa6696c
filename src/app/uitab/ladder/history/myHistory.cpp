#include "app/uitab/ladder/history/myHistory.h"

#include <nlohmann/json.hpp>

#include "app/uitab/ladder/history/ladderHistoryScreen.h"

namespace orv::app::ladderHistory {

std::optional<std::vector<OwnSeason>> readOwnSeasons(const nlohmann::json&) { return std::nullopt; }
std::string ownSeasonLine(const OwnSeason&) { return "—"; }

eachSeason::eachSeason() = default;
std::shared_ptr<eachSeason> eachSeason::create() { return engine::make<eachSeason>(); }
void eachSeason::init() {}
void eachSeason::setEachData(const OwnSeason& entry) { seasonID_ = entry.seasonID; }
std::string eachSeason::seasonText() const { return {}; }

myHistory::myHistory() = default;
myHistory::~myHistory() = default;
void myHistory::init(ladderHistoryScreen& parent) { parent_ = &parent; }
void myHistory::sendMsg() {}
void myHistory::onReply(const nlohmann::json&) {}
std::vector<eachSeason*> myHistory::rows() const { return {}; }

}  // namespace orv::app::ladderHistory
