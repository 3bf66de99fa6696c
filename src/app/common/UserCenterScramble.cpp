#include "app/common/UserCenterScramble.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "platform/FileSystem.h"

namespace orv::app {
namespace {

std::string shifted(std::string_view text, int by) {
  std::string out(text);
  for (char& c : out) c = char(uint8_t(uint8_t(c) + by));
  return out;
}

}  // namespace

int parseMyEncodeShift(const std::string& text, const std::string& source) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  auto it = j.is_object() ? j.find("MyEncodeShift") : j.end();
  if (j.is_discarded() || !j.is_object() || it == j.end()) {
    logError("%s: no MyEncodeShift setting; default used", source.c_str());
    return kDefaultMyEncodeShift;
  }
  if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 255) {
    logError("%s: MyEncodeShift must be a whole number from 0 to 255; default used", source.c_str());
    return kDefaultMyEncodeShift;
  }
  return int(it->get<int64_t>());
}

int myEncodeShift() {
  static const int shift = [] {
    auto text = fs::readResource(kScrambleSettingsFile);
    if (!text) {
      logError("%s: not found; default scramble shift used", kScrambleSettingsFile);
      return kDefaultMyEncodeShift;
    }
    return parseMyEncodeShift(*text, kScrambleSettingsFile);
  }();
  return shift;
}

std::string myencode(std::string_view text) { return shifted(text, myEncodeShift()); }

std::string mydecode(std::string_view text) { return shifted(text, 256 - myEncodeShift()); }

nlohmann::json myencodeValue(const nlohmann::json& value) {
  if (!value.is_string()) {
    logError("myencode invalid jsonMsg");
    return value;
  }
  return myencode(value.get_ref<const std::string&>());
}

std::optional<std::string> mydecodeValue(const nlohmann::json& value) {
  if (!value.is_string()) {
    logError("mydecode invalid jsonMsg");
    return std::nullopt;
  }
  return mydecode(value.get_ref<const std::string&>());
}

}  // namespace orv::app
