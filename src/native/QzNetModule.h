#pragma once
// The native network module: owner of the one game-server session. The
// application uses the process-wide Instance() and calls Poll() once per
// frame; tests build modules of their own (or Reset() the process one).
#include <string>

#include "native/QzNetConfig.h"
#include "native/QzNetSession.h"

namespace orv {

class CQzNetModule {
 public:
  static CQzNetModule& Instance();

  explicit CQzNetModule(QzNetConfig config = {}) : session_(std::move(config)) {}
  CQzNetModule(const CQzNetModule&) = delete;
  CQzNetModule& operator=(const CQzNetModule&) = delete;

  // Never null; the same object for the module's whole life, Reset included.
  CQzNetSession* GetNetSession() { return &session_; }
  void Connect(const std::string& ip, int port) { session_.Connect(ip, port); }
  // Moves the session along and delivers what arrived (once per frame).
  void Poll() { session_.Poll(); }
  // Back to a fresh state without an event (see CQzNetSession::Reset).
  void Reset(QzNetConfig config = {}) { session_.Reset(std::move(config)); }

 private:
  CQzNetSession session_;
};

}  // namespace orv
