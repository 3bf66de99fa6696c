#pragma once
// The client's models on a headless director (ClientModelsRig) with the full
// enter-game record of tests/data read once: for benchmarks of what the
// models make of a whole player.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"

namespace orv::bench {

struct EnterGameRig : ClientModelsRig {
  explicit EnterGameRig(const std::string& folder) : ClientModelsRig(folder) {
    auto text = fs::readResource("tests/data/entergame_full.json");
    if (auto decoded = text ? CJson::decode(*text) : std::nullopt) record_ = std::move(*decoded);
  }
  // Null when the record cannot be read (the benchmark skips with an error).
  const nlohmann::json* record() const { return record_.is_object() ? &record_ : nullptr; }

 private:
  nlohmann::json record_;
};

}  // namespace orv::bench
