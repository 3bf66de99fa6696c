#pragma once
// Settings of the game-server session. The message ids and bodies the session
// sends on its own are settings, so the native layer does not depend on the
// application's message table.
#include <cstdint>
#include <string>

namespace orv {

struct QzNetConfig {
  // Heartbeat request sent on every interval while connected.
  int32_t heartbeatMsgID = 1001;
  std::string heartbeatBody = "{\"Ext\":0}";
  double heartbeatIntervalSecs = 10.0;  // <= 0 turns the heartbeat off
  // A message sent with the time-out flag raises the send time-out event when
  // no message at all comes in within this time.
  double sendTimeoutSecs = 10.0;
  // Name resolution plus TCP handshake.
  double connectTimeoutSecs = 10.0;
  // Largest length field accepted in either direction (bytes after the length).
  uint32_t maxFrameBytes = 1u << 20;
};

}  // namespace orv
