// The resource update's work on the frame loop. Targets: diffing a
// 5,000-file list against 5,000 records, parse included, at most 20 ms;
// reloading the whole table set at most 30 ms.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "app/common/UpdateFileList.h"
#include "app/props/core/TableSet.h"
#include "platform/Md5.h"

namespace {

using namespace orv::app;

void BM_DiffFileListAgainstRecords(benchmark::State& state) {
  constexpr int kFiles = 5000;
  nlohmann::json files = nlohmann::json::array();
  nlohmann::json records = nlohmann::json::object();
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "f" + std::to_string(i) + ".png";
    const std::string md5 = orv::platform::md5Hex(name);
    files.push_back({{"Path", "res/ui/icons"}, {"File", name}, {"MD5", md5}, {"FileSize", 4096}});
    // Every other file is installed with the same digest.
    records["res/ui/icons/" + name] = i % 2 ? md5 : orv::platform::md5Hex(name + "old");
  }
  const std::string listText = nlohmann::json{{"totalSize", kFiles * 4096}, {"fileLst", files}}.dump();
  const std::string recordsText = nlohmann::json{{"files", records}}.dump();
  for (auto _ : state) {
    auto list = parseUpdateFileList(listText);
    auto installed = parseDigestRecords(recordsText, "bench");
    if (!list.list || !installed) std::abort();
    benchmark::DoNotOptimize(markInstalledFiles(*list.list, *installed, {}, "res/config/fileMD5.json"));
  }
}
BENCHMARK(BM_DiffFileListAgainstRecords)->Unit(benchmark::kMillisecond);

void BM_ReloadTableSet(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<orv::app::props::LoadError> faults;
    auto set = orv::app::props::buildTableSet(orv::app::props::TableSource{}, faults);
    if (!set) std::abort();
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_ReloadTableSet)->Unit(benchmark::kMillisecond);

}  // namespace
