/*
 * Keeps the state the harnesses share in function-local statics, each built on first use and kept
 * until exit. beginInput() resets only the input size, the clock and the seed; the director's
 * state and the scratch folder's files carry over between inputs.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "platform/FileSystem.h"

namespace orv::fuzz {
namespace {

struct Runtime {
  VirtualClock clock;
  Random random{1};
  // Declared last, so it is built after the clock and random source it takes and destroyed before
  // them.
  ScopedRuntime scope{clock, random};
};

Runtime& runtime() {
  static Runtime r;
  return r;
}

struct Scratch {
  Scratch() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::perror("orvane fuzz: cannot make a scratch folder");
      std::abort();
    }
    path = tmpl;
    fs::setWritableDir(path);
  }
  // Runs at normal exit; abort() skips static destructors, so a failed check leaves the folder
  // behind.
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

size_t gInputSize = 0;

}  // namespace

size_t maxLogLine() { return kLogLineAllowance + gInputSize; }

void beginInput(size_t size) {
  gInputSize = size;
  static const bool sinkInstalled = [] {
    // Installed once, yet the limit follows the current input: after beginInput(100) it is 4096 +
    // 100 = 4196 bytes.
    setLogSink([](LogLevel, std::string_view line) {
      if (line.size() > maxLogLine()) {
        std::fprintf(stderr, "log line of %zu bytes: %.200s...\n", line.size(), std::string(line).c_str());
        fail(__FILE__, __LINE__, "a log line stays within maxLogLine()");
      }
    });
    return true;
  }();
  (void)sinkInstalled;
  Runtime& r = runtime();
  r.random.seed(1);
  r.clock.setDeviceMillis(1767225600000LL);
  // The first call makes the scratch folder the writable directory before the harness writes
  // files.
  scratchDir();
}

engine::Director& headlessDirector() {
  static const std::unique_ptr<engine::Director> director = [] {
    auto d = std::make_unique<engine::Director>(std::make_unique<engine::HeadlessBackend>());
    d->runWithScene(engine::Scene::create());
    d->stepFrame(1.0 / 32.0);
    return d;
  }();
  return *director;
}

const std::string& scratchDir() {
  static Scratch s;
  return s.path;
}

void fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: fuzz property broken: %s\n", file, line, what);
  std::abort();
}

}  // namespace orv::fuzz
