// orvane-battle: runs a battle fixture headless with the battle engine alone
// and prints one JSON line {"ret","star","result","frames","btime","hash","ms"}
// ("result" is the name of "ret", such as "BWIN").
//   orvane-battle FIXTURE [--record FILE]   run, and write the battle record
//   orvane-battle --replay FILE             play a record back; exit 1 when
//                                           a frame's hash differs
// Bad input (a file that does not read, or a field of the wrong kind) exits
// 2 with one line naming the file and the field.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BattleRunner.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "platform/FileSystem.h"

namespace {

using namespace orv::app::battle;

constexpr const char* kUsage = "usage: orvane-battle FIXTURE [--record FILE] | orvane-battle --replay FILE";

int refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

// The file's text, refusing anything but a regular file of bounded size
// before reading it.
std::optional<std::string> readInput(const std::string& path, std::string& fault) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    fault = path + ": not a readable file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxRecordTextBytes) {
    fault = path + ": larger than " + std::to_string(kMaxRecordTextBytes >> 20) + " MB";
    return std::nullopt;
  }
  auto text = orv::fs::readFile(path);
  if (!text) fault = path + ": not a readable file";
  return text;
}

const char* resultName(int ret) {
  switch (ret) {
    case BWIN: return "BWIN";
    case BLOSE: return "BLOSE";
    case BWIN_ESCAPE: return "BWIN_ESCAPE";
    case BLOSE_ESCAPE: return "BLOSE_ESCAPE";
    case BLOSE_TIMEOUT: return "BLOSE_TIMEOUT";
    case BLOSE_TERMINAL: return "BLOSE_TERMINAL";
    default: return "none";  // the battle did not end
  }
}

void printResult(const BattleRunResult& r, double ms) {
  nlohmann::ordered_json line = {{"ret", r.exit.ret},       {"star", r.exit.star},
                                 {"result", resultName(r.exit.ret)}, {"frames", r.frames},
                                 {"btime", r.btime},        {"hash", hashText(r.hash)},
                                 {"ms", static_cast<double>(static_cast<int64_t>(ms * 1000)) / 1000}};
  std::printf("%s\n", line.dump().c_str());
}

int runMain(const std::vector<std::string>& args) {
  std::string fixturePath, recordPath, replayPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--record" || a == "--replay") && i + 1 < args.size()) {
      (a == "--record" ? recordPath : replayPath) = args[++i];
    } else if (!a.empty() && a[0] != '-' && fixturePath.empty()) {
      fixturePath = a;
    } else {
      return refuse(kUsage);
    }
  }
  if (replayPath.empty() == fixturePath.empty() || (!replayPath.empty() && !recordPath.empty())) return refuse(kUsage);

  // The engine's own log lines go to the error stream: the result is the
  // only line on the output.
  // A unit record the battle refuses at entry is reported once, as the
  // refusal line naming the file.
  std::string entryFault;
  orv::setLogSink([&entryFault](orv::LogLevel level, std::string_view line) {
    if (level == orv::LogLevel::Error && line.rfind("enterBattle:", 0) == 0 && entryFault.empty()) {
      entryFault = std::string(line);
      return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", level == orv::LogLevel::Error ? "ERROR" : "INFO",
                 static_cast<int>(line.size()), line.data());
  });

  orv::SystemClock clock;
  BSBattle battle;
  BattleRunner runner(battle);
  std::string fault;

  if (!replayPath.empty()) {
    auto text = readInput(replayPath, fault);
    if (!text) return refuse(fault);
    auto record = readBattleRecord(*text, replayPath, fault);
    if (!record) return refuse(fault);
    const double start = clock.monotonicSeconds();
    BattleReplayResult r = runner.replay(*record);
    printResult(r.run, (clock.monotonicSeconds() - start) * 1000);
    if (r.firstMismatch) {
      std::fprintf(stderr, "%s: replay differs at frame %llu: %s\n", replayPath.c_str(),
                   static_cast<unsigned long long>(*r.firstMismatch), r.problem.c_str());
      return 1;
    }
    return 0;
  }

  auto text = readInput(fixturePath, fault);
  if (!text) return refuse(fault);
  auto fixture = readBattleFixture(*text, fixturePath, fault);
  if (!fixture) return refuse(fault);
  FixedStepSource fixed(fixture->fixedStep.value_or(BattleLogicFrameInteval));
  MonotonicStepSource monotonic(clock);
  StepSource& steps = fixture->fixedStep ? static_cast<StepSource&>(fixed) : monotonic;
  BattleReplayRecord record;
  const double start = clock.monotonicSeconds();
  BattleRunResult r = runner.run(*fixture, steps, recordPath.empty() ? nullptr : &record);
  const double ms = (clock.monotonicSeconds() - start) * 1000;
  if (!r.entered) return refuse(fixturePath + ": " + (entryFault.empty() ? "the battle refused its records" : entryFault));
  if (!recordPath.empty()) {
    // The writer's own log line would be a second line about one fault.
    orv::LogSink engineLog = orv::setLogSink([](orv::LogLevel, std::string_view) {});
    const bool written = orv::fs::writeFileAtomic(recordPath, writeBattleRecord(record));
    orv::setLogSink(std::move(engineLog));
    if (!written) return refuse(recordPath + ": the record could not be written");
  }
  printResult(r, ms);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return runMain(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    return refuse(std::string("orvane-battle: ") + e.what());
  } catch (...) {
    return refuse("orvane-battle: stopped by an unknown fault");
  }
}
