#include "app/uitab/rankList/sky/skyShare.h"

#include <cstdio>

namespace orv::app {

std::string skyShareText(int64_t score, int64_t total) {
  if (total <= 0 || score < 0 || score > kSkyShareMaxScore || total > kSkyShareMaxScore) return "0.00%";
  // Hundredths of a percent, rounded half up: score * 10000 / total.
  // Both figures are at most 2^40, so 2 * score * 10000 stays below 2^55.
  const int64_t hundredths = (2 * score * 10000 + total) / (2 * total);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld%%", static_cast<long long>(hundredths / 100),
                static_cast<long long>(hundredths % 100));
  return text;
}

}  // namespace orv::app
