/*
 * Turns the router's loosely typed JSON arguments into screen controllers. Each function reads its
 * arguments through readyArg, checks ranges and looks the stage up, and returns null after logging
 * if a step fails. Controllers are therefore constructed only for stages that the models or tables
 * know.
 */
#include "app/uitab/battleReadyNew/readyScreenEntries.h"

#include <optional>

#include "app/models/evil/EvilM.h"
#include "app/uitab/battleReadyNew/UIEvilBattleReadyController.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "app/uitab/battleReadyNew/UIUnionInsBattleReady.h"
#include "app/models/union/UnionM.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// A list that is too short, a value that is not a list and an entry such as 3.0 or "3" give
// nullopt, so callers handle one kind of failure and get() is not reached with a wrong type.
std::optional<int64_t> readyArg(const nlohmann::json& a, size_t i) {
  if (!a.is_array() || a.size() <= i || !a[i].is_number_integer()) return std::nullopt;
  return a[i].get<int64_t>();
}

}  // namespace

UIControllerPtr evilBattleReadyScreen(const nlohmann::json& a) {
  const auto id = readyArg(a, 0), sid = readyArg(a, 1), tri = readyArg(a, 2);
  // The discoverer is tested before it is dereferenced; a missing one or an absent EvilM leaves
  // inv null, which the check below rejects.
  const EvilInIf* inv = tri && EvilM ? EvilM->getEvilsByID(*tri) : nullptr;
  if (!id || !sid || !inv || *id <= 0 || *id > 999999 || *sid < 0 || *sid > 99) {
    logError("UIEvilBattleReadyController: no such invasion stage");
    return nullptr;
  }
  return std::make_shared<UIEvilBattleReadyController>(static_cast<int>(*id), static_cast<int>(*sid), *inv);
}

UIControllerPtr speInsBattleReadyScreen(const nlohmann::json& a) {
  const auto line = readyArg(a, 0), level = readyArg(a, 1);
  // The order matters: presence, then range, then the table lookup, so the casts to int see values
  // of 1 to 6 and 1 to 10.
  if (!line || !level || *line < 1 || *line > 6 || *level < 1 || *level > 10 ||
      !SPEINSPROP().getSptinsProp(static_cast<int>(*line), static_cast<int>(*level))) {
    logError("UISpeInsBattleReadyControllerNew: no such special instance");
    return nullptr;
  }
  return std::make_shared<UISpeInsBattleReadyControllerNew>(static_cast<int>(*line), static_cast<int>(*level));
}

UIControllerPtr unionInsBattleReadyScreen(const nlohmann::json& a) {
  const auto chapter = readyArg(a, 0), instance = readyArg(a, 1);
  const UnionModel* c = UnionM ? &UnionM.get() : nullptr;
  if (!chapter || !instance || !c || *chapter <= 0 || *chapter > 9999 || *instance <= 0 || *instance > 999999 ||
      !c->getChapterInsData(*chapter) || !c->getChapterOneInsData(*chapter, *instance)) {
    logError("UIUnionInsBattleReady: no such union instance");
    return nullptr;
  }
  const int ch = static_cast<int>(*chapter), ins = static_cast<int>(*instance);
  // The status is read once here and handed over as a value computed at opening time.
  return std::make_shared<UIUnionInsBattleReady>(ch, ins, c->getCurChapterCurInsStatus(ch, ins));
}

}  // namespace orv::app
