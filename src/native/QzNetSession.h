#pragma once
// The game-server session: one TCP connection carrying numbered messages with
// JSON bodies (framing in QzNetFrame.h), with its own heartbeat, send time-out
// and connect time-out.
//
// Single-threaded: nothing happens between Poll() calls. Poll() (once per
// frame) moves the socket along without blocking, checks the timers on
// orv::clock().monotonicSeconds() and then delivers, in arrival order,
// messages and connection events through the packet processor. The work of
// one Poll() is bounded (bytes read, messages delivered; QzNetConfig), and so
// is the queue of messages waiting for delivery: a server that outruns the
// client is disconnected instead of filling memory. Host names are
// resolved with Asio's asynchronous resolver, which runs getaddrinfo on an
// internal helper thread of its own; numeric addresses skip it.
//
// Handlers run inside Poll() and may call any operation here (Disconnect,
// Connect, RegisterCommand...) or destroy the session. Messages still queued
// from a connection that has since been closed or replaced are dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "native/QzNetConfig.h"
#include "native/QzNetEvent.h"
#include "native/QzPacketProcessor.h"

namespace orv {

class CQzNetSession {
 public:
  explicit CQzNetSession(QzNetConfig config = {});
  ~CQzNetSession();
  CQzNetSession(const CQzNetSession&) = delete;
  CQzNetSession& operator=(const CQzNetSession&) = delete;

  CQzPacketProcessor* GetQzPacketProcessor();

  // Opens a connection to ip (numeric or a host name) and port, replacing any
  // current one without an event. Outcome: Establish, Error or ConnTimeout.
  void Connect(const std::string& ip, int port);
  // Connects again to the last address given to Connect (Error when none).
  void Reconnect();
  // Closes the connection or the attempt in progress; raises Disconnect2
  // (never Disconnect). Does nothing when already closed.
  void Disconnect();
  bool IsConnect() const;

  // Frames and sends one message; needTimeout 1 arms the send time-out.
  // Accepted while not connected: the message becomes the last message (for
  // ReSendLastMsg) but nothing goes on the wire and no time-out is armed.
  // Returns whether the message went to the wire.
  bool Send(int32_t msgID, const std::string& body, int needTimeout);
  // Sends the last message given to Send again, with a new serial and the
  // same time-out flag. False when there is none or not connected.
  bool ReSendLastMsg();

  void Poll();

  // Whether a time-out now runs on the peer's answer: a connect in progress,
  // an unanswered heartbeat, or a request armed with the send time-out.
  bool AwaitsPeer() const;
  // Blocks up to maxSecs of real time, while AwaitsPeer(), until the socket
  // brings something (delivered by the next Poll()). A run on a virtual clock
  // calls this so its clock cannot outrun a peer that lives on real time.
  void WaitForPeer(double maxSecs);
  // Frames sent and frames read on the connection now open (0 from each
  // connect): a run on a virtual clock matches them with the peer's counts.
  uint64_t FramesSent() const;
  uint64_t FramesRead() const;
  // The connection's own port (0 when not connected): the peer names it so.
  uint16_t LocalPort() const;
  // Blocks up to maxSecs of real time until `count` frames have been read on
  // this connection (delivered by the next Poll()).
  void WaitForFrames(uint64_t count, double maxSecs);
  // Blocks up to maxSecs of real time until every frame sent so far is
  // written to the socket. A frame sent while another is being written waits
  // in the outbox until the session's I/O runs again; a peer asked about the
  // frames sent would otherwise wait for ones still here.
  void WaitForWrites(double maxSecs);

  // What the last Poll() did and what still waits, for monitoring and tests.
  struct PollStats {
    size_t bytesRead = 0;
    size_t delivered = 0;  // messages and events handed to the processor
    size_t pendingMessages = 0;
    size_t pendingBytes = 0;
  };
  PollStats LastPoll() const;

  int32_t SessionId() const;
  const QzNetConfig& Config() const;
  // Takes effect for the next timers armed and the next frames read.
  void SetConfig(QzNetConfig config);
  // Closes without an event, forgets every registration, queued delivery,
  // the last message and the last address, and restarts serials at 1.
  void Reset(QzNetConfig config);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orv
