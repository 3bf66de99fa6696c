/*
 * Reads a battle fixture from disk and hands it to the battle manager. The two steps are separate:
 * readDevBattle needs no manager, while startDevBattle consumes the fixture and refuses when none
 * runs.
 */
#include "app/host/DevBattle.h"

#include <filesystem>

#include "app/BattleM.h"
#include "app/battle/BattleFiles.h"
#include "app/battle/FieldReader.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {

std::optional<battle::BattleFixture> readDevBattle(const std::string& file, std::string& fault) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // The size is asked before the read, so an oversized file is not loaded just to be refused.
  if (ec || size > battle::kMaxRecordTextBytes) {
    fault = file + ": " + (ec ? "cannot be read" : "over " + std::to_string(battle::kMaxRecordTextBytes) + " bytes");
    return std::nullopt;
  }
  auto text = fs::readFile(file);
  if (!text) {
    fault = file + ": cannot be read";
    return std::nullopt;
  }
  return battle::readBattleFixture(*text, std::filesystem::path(file).filename().string(), fault);
}

bool startDevBattle(battle::BattleFixture fixture, std::string& fault) {
  if (!BattleM) {
    fault = "no battle manager runs";
    return false;
  }
  battle::BattleSetup& setup = fixture.setup;
  BattleM->setSkillTables(setup.skills);
  BattleM->setFieldLayout(setup.field);
  // The seeds are copied into the closure because the fixture is gone once this function returns.
  BattleM->setSeedSource([seeds = setup.seeds] { return seeds; });
  logInfo("dev battle: %zu against %zu units", setup.side1.HeroIf.size(), setup.side2.HeroIf.size());
  BattleM->battle(std::move(setup.side1), std::move(setup.side2), std::move(setup.params));
  return true;
}

}  // namespace orv::app

