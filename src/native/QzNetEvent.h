#pragma once
// Connection events of the game-server session. They reach the packet
// processor like messages, under these ids, with serial 0 and a short reason
// text as body.
#include <cstdint>

namespace orv {

struct QzNetEvent {
  // The established connection was lost: the peer closed it, a read or write
  // failed, or the peer sent a frame that cannot be read.
  static constexpr int32_t Disconnect = 1;
  // A message sent with the time-out flag got no incoming message in time.
  static constexpr int32_t SendTimeout = 2;
  // A connection attempt succeeded.
  static constexpr int32_t Establish = 3;
  // A connection attempt failed (refused, unreachable, unknown host, bad port).
  static constexpr int32_t Error = 4;
  // A connection attempt did not finish within the connect time-out.
  static constexpr int32_t ConnTimeout = 5;
  // The client closed the connection itself (Disconnect()).
  static constexpr int32_t Disconnect2 = 6;
  // A message or event handler failed with an exception; the body names it.
  static constexpr int32_t HandlerError = 7;

  static constexpr bool IsEvent(int32_t id) { return id >= Disconnect && id <= HandlerError; }
};

}  // namespace orv
