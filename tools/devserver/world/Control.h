#pragma once
// The control path: a loopback port through which tests and a person make
// the world push a message, move its clock, drop an account's sessions or
// show an account's state. Each connection carries one request line and gets
// one answer line, both JSON:
//
//   {"token": "...", "command": "push", "args": ["12345", "msgid_P_X_NTF", "{...}"]}
//   {"ok": true, "text": "pushed to 1 session(s)"}        ("state" adds "state")
//
// The token is made at start and written only to the ready file (mode 0600),
// so another user of the machine cannot drive the server. A request line is
// bounded and must come within a few seconds.
// A standard header comes before Asio in every file: Asio chooses its
// allocator by the standard library's settings, and every file must see the
// same choice.
#include <cstddef>
#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"

namespace orv::devserver::world {

class World;

class ControlServer {
 public:
  static constexpr std::size_t kMaxRequestBytes = 1u << 20;
  static constexpr std::size_t kMaxOpen = 16;
  static constexpr double kRequestSecs = 5.0;

  ControlServer(asio::io_context& io, World& world, std::string token);
  ~ControlServer();
  // Listens on 127.0.0.1 (an ephemeral port); its port, or nothing with the reason.
  std::optional<uint16_t> listen(std::string& error);
  void stop();
  std::size_t openCount() const { return open_; }

  // The answer to one request line (public for tests of the commands).
  std::string answer(const std::string& line);
  // The answer as it leaves: once what the request made the world send is
  // written, and for "handled" once the world has handled what it waits on.
  void answerLater(const std::string& line, std::function<void(std::string)> send);

 private:
  void startAccept();
  void serve(asio::ip::tcp::socket socket);

  asio::io_context& io_;
  World& world_;
  std::string token_;
  asio::ip::tcp::acceptor acceptor_;
  std::size_t open_ = 0;
  bool stopped_ = false;
  LifeToken alive_;
};

// `orvane-devserver ctl --ready FILE COMMAND ARGS...`: sends one request and
// prints the answer; the process's exit code (0 done, 1 refused, 2 usage).
int runControlClient(const std::vector<std::string>& args);

}  // namespace orv::devserver::world
