#pragma once
// Settings of the game-server session. The message ids and bodies the session
// sends on its own are settings, so the native layer does not depend on the
// application's message table.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

struct QzNetConfig {
  // Heartbeat request sent on every interval while connected.
  int32_t heartbeatMsgID = 1001;
  std::string heartbeatBody = "{\"Ext\":0}";
  double heartbeatIntervalSecs = 10.0;  // <= 0 turns the heartbeat off
  // The server's answer to a heartbeat. A heartbeat counts as missed when the
  // next one falls due without an answer since it was sent; once
  // heartbeatMissLimit answers in a row are missed (30 s after the first
  // unanswered heartbeat at the 10 s period) the connection is closed as
  // lost (Disconnect), as if the peer had dropped it. <= 0: never.
  int32_t heartbeatAckMsgID = 1002;
  int heartbeatMissLimit = 3;
  // A message sent with the time-out flag raises the send time-out event when
  // no message at all comes in within this time.
  double sendTimeoutSecs = 10.0;
  // Name resolution plus TCP handshake.
  double connectTimeoutSecs = 10.0;
  // Largest length field accepted in either direction (bytes after the length).
  uint32_t maxFrameBytes = 1u << 20;
  // The work of one Poll(), so that a server that never stops sending cannot
  // hold up a frame: at most this many bytes are read from the socket and this
  // many messages and events delivered; the rest waits for the next Poll().
  size_t maxReadBytesPerPoll = 256u * 1024u;
  size_t maxDeliveriesPerPoll = 512;
  // Messages read and not yet delivered. A server that sends faster than the
  // client delivers fills this up; past either bound the connection is closed
  // as lost (Disconnect, with a log line). The byte bound must leave room for
  // a frame of maxFrameBytes.
  size_t maxPendingMessages = 8192;
  size_t maxPendingBytes = 16u * 1024u * 1024u;
};

}  // namespace orv
