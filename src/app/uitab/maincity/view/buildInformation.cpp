#include "app/uitab/maincity/view/buildInformation.h"

namespace orv::app {

const std::vector<BuildInfo>& buildInformation() {
  static const std::vector<BuildInfo> list;
  return list;
}

const BuildInfo* findBuildInfo(std::string_view) { return nullptr; }

void resetBuildInformation() {}

}  // namespace orv::app
