#pragma once
// Every clock the client reads goes through this interface so that tests can
// run on a virtual clock and check each timed rule exactly.
#include <cstdint>

namespace orv {

class Clock {
 public:
  virtual ~Clock() = default;
  // Wall-clock (device) time in seconds since the Unix epoch.
  virtual double deviceSeconds() const = 0;
  // Wall-clock time in milliseconds since the Unix epoch.
  virtual int64_t deviceMillis() const = 0;
  // Processor time used by the client, in seconds.
  virtual double processSeconds() const = 0;
  // A steady clock for frame timing; its origin is arbitrary.
  virtual double monotonicSeconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  double deviceSeconds() const override;
  int64_t deviceMillis() const override;
  double processSeconds() const override;
  double monotonicSeconds() const override;
};

// A clock that moves only when told. advance() moves every reading by the same
// amount; advanceProcess() moves the process clock alone (a stalled client
// burns wall time without processor time, and the other way round).
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t startEpochMillis = 1767225600000LL);  // 2026-01-01 00:00 UTC
  double deviceSeconds() const override { return static_cast<double>(wallMs_) / 1000.0; }
  int64_t deviceMillis() const override { return wallMs_; }
  double processSeconds() const override { return process_; }
  double monotonicSeconds() const override { return mono_; }

  void advance(double seconds);
  void advanceProcess(double seconds) { process_ += seconds; }
  void setDeviceMillis(int64_t ms) { wallMs_ = ms; }

 private:
  int64_t wallMs_;
  double wallFrac_ = 0;  // sub-millisecond remainder, so many small steps add up exactly
  double process_ = 0;
  double mono_ = 0;
};

}  // namespace orv
