// orvane-crawl: plays the client the way a person does against the local
// game world and reports what a person would see wrong (see README.md).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "crawl/CommandLine.h"
#include "crawl/CrawlRun.h"
#include "crawl/Summary.h"
#include "platform/FileSystem.h"


int main(int argc, char** argv) {
  using namespace orv::crawl;
  std::set_terminate([] {
    std::fprintf(stderr, "crawl: crash: an exception escaped; the taps that led to it are in journal.txt\n");
    std::abort();
  });
  RunOptions o;
  const std::string usage = crawlUsage();
  const char* kUsage = usage.c_str();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--summarize") {
    std::string text;
    const bool ok = summarize(std::vector<std::string>(args.begin() + 1, args.end()), text);
    std::fputs(text.c_str(), ok ? stdout : stderr);
    if (!ok) std::fputc('\n', stderr);
    return ok ? 0 : 2;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto number = [&](int lo, int hi) -> std::optional<int> {
      auto v = value();
      return v ? wholeArgument(*v, lo, hi) : std::nullopt;
    };
    std::optional<std::string> v;
    std::optional<int> n;
    bool RunOptions::*onOff = nullptr;
    for (const auto& sw : onOffSwitches())
      if (a == sw.name) onOff = sw.member;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--back-key") {
      // "on" or "off" after it; alone it means on.
      const bool said = i + 1 < args.size() && (args[i + 1] == "on" || args[i + 1] == "off");
      o.backKey = !said || args[++i] == "on";
    } else if (a == "--day-start") {
      o.dayStart = true;
    } else if (onOff && (v = value()) && (*v == "on" || *v == "off")) {
      o.*onOff = *v == "on";
    } else if (a == "--echo") {
      o.echoLog = true;
    } else if (a == "--account" && (v = value())) {
      o.account = *v;
    } else if (a == "--lang" && (v = value()) && (*v == "en" || *v == "cn")) {
      o.language = *v;
    } else if (a == "--out" && (v = value())) {
      o.outDir = *v;
    } else if (a == "--ready" && (v = value())) {
      o.readyFile = *v;
    } else if (a == "--server" && (v = value())) {
      o.serverProgram = *v;
    } else if (a == "--fixtures" && (v = value())) {
      o.fixtures = *v;
    } else if (a == "--taps" && (n = number(1, 1000000))) {
      o.budget.totalTaps = *n;
    } else if (a == "--taps-per-state" && (n = number(1, 10000))) {
      o.budget.tapsPerState = *n;
    } else if (a == "--depth" && (n = number(1, 100))) {
      o.budget.maxDepth = *n;
    } else if (a == "--seconds" && (n = number(1, 86400))) {
      o.budget.machineSeconds = *n;
    } else if (a == "--gate" && (v = value())) {
      o.gated.clear();
      size_t from = 0;
      while (from <= v->size()) {
        const size_t comma = v->find(',', from);
        const std::string name = v->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!name.empty()) {
          auto k = kindFromName(name);
          if (!k) {
            std::fprintf(stderr, "orvane-crawl: no violation kind %s\n%s", name.c_str(), kUsage);
            return 2;
          }
          o.gated.insert(*k);
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    } else {
      std::fprintf(stderr, "orvane-crawl: %s is not understood\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (o.outDir.empty()) o.outDir = "build/crawl/" + o.account + "-" + o.language;
  if (o.serverProgram.empty()) o.serverProgram = besideThisProgram("orvane-devserver");
  if (o.fixtures.empty()) o.fixtures = orv::fs::joinPath(orv::fs::resourceRoot(), "tools/devserver/fixtures");
  CrawlReport report;
  const int rc = runCrawl(o, report);
  if (rc == 2) return rc;
  std::printf("crawl %s-%s: %zu states (%zu tabs or pages in them), %d taps, %d battles in %.0f s\n", o.account.c_str(),
              o.language.c_str(), report.states.size(), report.tabCount(), report.taps, report.battles, report.machineSeconds);
  // A run its time cut short saw less than the same commit sees elsewhere.
  if (!report.finished) std::printf("  stopped early: %s\n", report.stopReason.c_str());
  // Every kind fails the run by default; a notice only for an entry that the
  // README does not list among those left out on purpose.
  for (ViolationKind k : kAllViolationKinds) {
    std::printf("  %-17s %zu%s", kindName(k), report.count(k), o.gated.count(k) ? "  (gated)" : "");
    if (report.failing(k) != report.count(k))
      std::printf("  (%zu listed in the README, failing no run)", report.count(k) - report.failing(k));
    std::printf("\n");
  }
  for (const auto& v : report.violations)
    if (v.kind == ViolationKind::Notice) std::printf("  notice: %s\n", v.detail.c_str());
  std::printf("  coverage: %zu of %zu router entries reached by taps\n", report.routerEntriesReached(),
              report.routerEntryCount());
  std::printf("  report: %s/report.md\n", o.outDir.c_str());
  return rc;
}
