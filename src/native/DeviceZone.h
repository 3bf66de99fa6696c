#pragma once
// The device's time zone: its standard offset from UTC and whether daylight
// saving is in force. Read from the system once; tests install their own.
#include <cstdint>

namespace orv {

struct DeviceZone {
  int64_t standardOffsetSeconds = 0;  // east of UTC; 5:30 is 19800
  bool daylightSaving = false;
  // The shift that turns UTC epoch seconds into local wall-clock seconds.
  int64_t localShiftSeconds() const { return standardOffsetSeconds + (daylightSaving ? 3600 : 0); }
};

// The zone in force: the system's, unless a test installed one.
DeviceZone deviceZone();

class ScopedDeviceZone {
 public:
  explicit ScopedDeviceZone(DeviceZone zone);
  ~ScopedDeviceZone();
  ScopedDeviceZone(const ScopedDeviceZone&) = delete;
  ScopedDeviceZone& operator=(const ScopedDeviceZone&) = delete;

 private:
  bool hadPrevious_;
  DeviceZone previous_;
};

}  // namespace orv
