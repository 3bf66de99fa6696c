#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/host/ClientHost.h"
#include "native/QzNetModule.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = orv::app::parseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "orvane: %s\n%s", error.c_str(), orv::app::commandLineUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(orv::app::commandLineUsage(), stdout);
    return 0;
  }
  return orv::app::runClient(*options, [](orv::engine::Director& director) -> std::shared_ptr<void> {
    std::vector<std::string> faults;
    return orv::app::ClientApp::start(director, orv::CQzNetModule::Instance(), faults);
  });
}
