/*
 * Supplies the device id and opens web pages. The id is taken from memory, then from its file,
 * then from fresh random bytes, and the first success is kept in deviceId_ for later calls.
 * Opening a page checks the address before the launcher sees it.
 */
#include "platform/Device.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/SecureRandom.h"

namespace orv::platform {
namespace {

constexpr size_t kDeviceIdBytes = 16;

// Accepts exactly 32 lower-case hex digits, two for each of the 16 bytes; upper case counts as
// damage.
bool isDeviceId(const std::string& s) {
  if (s.size() != kDeviceIdBytes * 2) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Needed because deviceId() stores the id with a line end, which would make it 33 characters long
// and fail isDeviceId().
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

Device::Device(DeviceSettings settings) : settings_(std::move(settings)), launcher_(&spawnProgram) {}

const std::string& Device::deviceId() {
  if (deviceId_) return *deviceId_;
  std::string path = fs::joinPath(fs::writableDir(), settings_.deviceIdFileName);
  if (auto stored = fs::readFile(path)) {
    std::string id = trimmed(*stored);
    if (isDeviceId(id)) return deviceId_.emplace(std::move(id));
    logError("device id file %s is damaged; making a new id", path.c_str());
  }
  auto fresh = secureRandomHex(kDeviceIdBytes);
  if (!fresh) {
    logError("cannot make a device id");
    // The caller gets a reference, so the empty string must outlive the call. deviceId_ stays
    // unset, and the next call tries again.
    static const std::string none;
    return none;
  }
  // A failed write is only logged: the id still serves this run, but the next run will not find
  // it.
  if (!fs::writeFileAtomic(path, *fresh + "\n")) logError("cannot keep the device id in %s", path.c_str());
  return deviceId_.emplace(std::move(*fresh));
}

bool Device::openUrl(const std::string& url) {
  if (!isWebUrl(url)) {
    // Only the scheme is logged: the rest of an address may carry tokens.
    std::string scheme = url.substr(0, std::min<size_t>(url.find(':'), 16));
    logError("openUrl refused an address that is not http or https (scheme \"%s\")", scheme.c_str());
    return false;
  }
  // setLauncher() can install an empty launcher, which must not be called.
  if (!launcher_) return false;
  return launcher_({urlOpenerProgram(), url});
}

}  // namespace orv::platform
