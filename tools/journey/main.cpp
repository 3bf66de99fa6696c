// orvane-journey: a new player's first hour, played against a fresh local
// game world in one language, from the quick registration to the first
// arena fight (see README.md).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "crawl/CommandLine.h"
#include "crawl/MachineClock.h"
#include "journey/Journey.h"
#include "platform/FileSystem.h"

namespace {

// Printed to stdout for --help and to stderr after a refused argument. The defaults named here are
// plain text, so a default changed in the code must be changed here as well.
const char* kUsage =
    "usage: orvane-journey [options]\n"
    "  --lang en|cn        the build's language (default en)\n"
    "  --out DIR           the report's folder (default build/journey/<lang>)\n"
    "  --server PATH       the development server program (default: beside this one)\n"
    "  --fixtures DIR      its fixtures (default tools/devserver/fixtures)\n"
    "  --restarts N,M      the client is quit and started again after N and M stages won (default 3,7)\n"
    "  --stages N          stages fought before it gives up on the arena (default 40)\n"
    "  --seconds N         machine seconds before it is cut short, a safety net (default 1500)\n"
    "  --echo              the client's log on the console too\n";

}  // namespace

// Returns 0 after --help, 2 for arguments it refuses, and otherwise whatever runJourney returns.
int main(int argc, char** argv) {
  using namespace orv::journey;
  std::set_terminate([] {
    std::fprintf(stderr, "journey: crash: an exception escaped; the taps that led to it are in client-N/journal.txt\n");
    std::abort();
  });
  JourneyOptions o;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so the loop's own step then passes
    // over it; nullopt when the option comes last. The name is compared first in each condition,
    // so only the option that matched uses up a value.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    std::optional<std::string> v;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--echo") {
      o.echoLog = true;
    } else if (a == "--lang" && (v = value()) && (*v == "en" || *v == "cn")) {
      o.language = *v;
    } else if (a == "--out" && (v = value())) {
      o.outDir = *v;
    } else if (a == "--server" && (v = value())) {
      o.serverProgram = *v;
    } else if (a == "--fixtures" && (v = value())) {
      o.fixtures = *v;
    } else if (a == "--stages" && (v = value()) && orv::crawl::wholeArgument(*v, 0, 1000)) {
      // The condition has already parsed this value with the same bounds, so the result can be
      // dereferenced without another check.
      o.maxStages = *orv::crawl::wholeArgument(*v, 0, 1000);
    } else if (a == "--seconds" && (v = value()) && orv::crawl::wholeArgument(*v, 1, 86400)) {
      o.machineSeconds = *orv::crawl::wholeArgument(*v, 1, 86400);
    } else if (a == "--restarts" && (v = value())) {
      // A list given by the player replaces the default restarts instead of adding to them.
      o.restartsAfterStages.clear();
      size_t from = 0;
      // "3,7" gives "3" with from at 0, then "7" with from at 2, where no comma is left and the
      // loop ends. The bound includes size() so that the empty piece after a trailing comma is
      // checked too; substr allows that position.
      while (from <= v->size()) {
        const size_t comma = v->find(',', from);
        auto n = orv::crawl::wholeArgument(v->substr(from, comma == std::string::npos ? std::string::npos : comma - from), 0, 1000);
        if (!n) {
          std::fprintf(stderr, "orvane-journey: --restarts takes stage counts, not %s\n%s", v->c_str(), kUsage);
          return 2;
        }
        o.restartsAfterStages.push_back(*n);
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    } else {
      // Also reached when a known option has no value or a refused one. The reference a still
      // names the option although i may have moved on, so "--lang fr" reports --lang.
      std::fprintf(stderr, "orvane-journey: %s is not understood\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Filled in only after all arguments are read, so the folder follows --lang wherever it stands:
  // "--lang cn" alone gives build/journey/cn.
  if (o.outDir.empty()) o.outDir = "build/journey/" + o.language;
  if (o.serverProgram.empty()) o.serverProgram = orv::crawl::besideThisProgram("orvane-devserver");
  if (o.fixtures.empty()) o.fixtures = orv::fs::joinPath(orv::fs::resourceRoot(), "tools/devserver/fixtures");
  const double started = orv::crawl::machineSeconds();
  JourneyReport report;
  const int rc = runJourney(o, report);
  const double took = orv::crawl::machineSeconds() - started;
  // With 2 the summary is skipped; any other code still prints it and is passed on at the end.
  if (rc == 2) return rc;
  std::printf("journey %s: %zu stages, %zu restarts, arena %s, %lld s of the player's time in %.0f s\n",
              o.language.c_str(), report.stages.size(), report.restarts.size(),
              report.arenaFight.empty() ? "not fought" : report.arenaFight.c_str(),
              static_cast<long long>(report.clientSeconds), took);
  for (const auto& s : report.stages)
    std::printf("  stage %-6s %-4s level %d\n", s.stage.c_str(), s.won ? "won" : "lost", s.client.level);
  for (const auto& f : report.features)
    std::printf("  %s opened at level %d (%s)\n", f.name.c_str(), f.levelThen, f.openedAfter.c_str());
  for (const auto& f : report.faults) std::printf("  %s %s: %s\n", faultName(f.kind), f.when.c_str(), f.detail.c_str());
  for (const auto& v : report.crawl.violations)
    std::printf("  %s on %s: %s\n", orv::crawl::kindName(v.kind), v.screen.c_str(), v.detail.c_str());
  std::printf("  report: %s/report.md\n", o.outDir.c_str());
  return rc;
}
