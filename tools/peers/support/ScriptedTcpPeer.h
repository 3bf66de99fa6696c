#pragma once
// A scripted game server on 127.0.0.1 for session tests: a real listening
// socket on an ephemeral port, driven by poll() from the test's own thread.
// It speaks the session framing with its own small codec, so a framing fault
// in the client is not mirrored here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::test {

struct PeerFrame {
  int32_t msgID = 0;
  uint32_t serial = 0;
  std::string body;
};

// One frame in wire form (length, id, serial, body; big-endian).
std::string encodePeerFrame(int32_t msgID, uint32_t serial, std::string_view body);
// A bare frame header: lets tests write any length field.
std::string peerFrameHeader(uint32_t length, int32_t msgID, uint32_t serial);

class ScriptedTcpPeer {
 public:
  // Listens on 127.0.0.1 at `port` (0: an ephemeral one); throws when the
  // port cannot be had.
  explicit ScriptedTcpPeer(uint16_t port = 0);
  ~ScriptedTcpPeer();
  ScriptedTcpPeer(const ScriptedTcpPeer&) = delete;
  ScriptedTcpPeer& operator=(const ScriptedTcpPeer&) = delete;

  uint16_t port() const;
  // Accepts, reads and decodes whatever is ready; never blocks.
  void poll();

  // A client connection is open (accepted and not closed by either side).
  bool hasClient() const;
  int acceptedCount() const;
  // Every frame received, across connections, in order.
  const std::vector<PeerFrame>& frames() const;
  void clearFrames();
  // Called for each frame as it is decoded (an echo or a scripted reply).
  std::function<void(ScriptedTcpPeer&, const PeerFrame&)> onFrame;

  // Writes to the current client (blocking; tests send little).
  void sendRaw(std::string_view bytes);
  void sendFrame(int32_t msgID, uint32_t serial, std::string_view body);
  // Closes the current client connection from the server side.
  void closeClient();

  // ---- scripted by message name ----
  // Names and ids come from the client's shipped res/network/msgid.json, read
  // here by the peer's own reader (so a fault in the client's table shows).
  // The id of a name; throws std::invalid_argument for a name the file lacks.
  static int32_t idOf(const std::string& name);
  // Each later frame of `request` is answered with `reply` and `body`, after
  // `delaySecs` on the runtime clock (0: at once, from the same poll).
  void answer(const std::string& request, const std::string& reply, std::string body, double delaySecs = 0);
  // Each later frame of `request` gets no answer at all.
  void drop(const std::string& request);
  // Each later frame of `request` is answered by closing the connection.
  void closeOn(const std::string& request);
  // Forgets the script of `request`.
  void unscript(const std::string& request);
  // A message the server sends on its own.
  void push(const std::string& name, std::string_view body);
  // The frames received with this name's id, in order.
  std::vector<PeerFrame> framesNamed(const std::string& name) const;
  // Answers waiting for their delay.
  size_t pendingReplies() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A listener whose accept queue is full and never drained: a connect to it
// hangs in the handshake, which is how a silent server looks to the client.
class StalledListener {
 public:
  StalledListener();
  ~StalledListener();
  uint16_t port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
uint16_t closedLoopbackPort();

// Runs `step` until `done` holds or `limitSecs` of real time pass.
bool pollUntil(const std::function<bool()>& done, const std::function<void()>& step, double limitSecs = 5.0);

}  // namespace orv::test
