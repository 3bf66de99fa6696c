/*
 * Speaks to a world's control port on the loopback address, one JSON line out and one JSON line
 * back on a fresh connection. open must succeed first, since it sets the port and token that
 * command uses; clockToMillis, handled and stateOf are built on command and read the fields of its
 * answer. Of these only clockToMillis changes the object: it keeps how far the clock has moved, so
 * that each request carries just the difference.
 */
#include "worldlink/WorldLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/FileSystem.h"

namespace orv::worldlink {
namespace {

// A control command answers at once; a world that takes longer is stuck.
constexpr int kAnswerSeconds = 10;
// The world's state of a player runs to a few hundred kilobytes.
constexpr size_t kMaxAnswerBytes = 64u << 20;

// Closes the descriptor on each way out of command, so the early returns need no cleanup.
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool WorldLink::open(const std::string& readyFile, std::string& error) {
  auto text = fs::readFile(readyFile);
  if (!text) {
    error = "no ready file at " + readyFile;
    return false;
  }
  std::istringstream in(*text);
  std::string port;
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "ORVANE_CONTROL_PORT") port = value;
    if (key == "ORVANE_CONTROL_TOKEN") token_ = value;
  }
  char* end = nullptr;
  const long p = std::strtol(port.c_str(), &end, 10);
  // strtol stops at the first character it can't use, so "80x" leaves end on the x and is refused;
  // an empty text needs its own check. port_ is set only after this, so when a first open fails it
  // stays 0 and command refuses to connect.
  if (port.empty() || *end != '\0' || p < 1 || p > 65535 || token_.empty()) {
    error = "the ready file " + readyFile + " names no control port and token";
    return false;
  }
  port_ = static_cast<uint16_t>(p);
  return true;
}

std::optional<nlohmann::json> WorldLink::command(const std::string& name, const std::vector<std::string>& args,
                                                 std::string& error) const {
  if (port_ == 0) {
    error = "no world to command";
    return std::nullopt;
  }
  Socket s;
  s.fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s.fd < 0) {
    error = "no socket for the control port";
    return std::nullopt;
  }
  // The limit holds for each send or recv, not for the exchange as a whole.
  timeval limit{kAnswerSeconds, 0};
  ::setsockopt(s.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(s.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port_);
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s.fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
    error = "the control port " + std::to_string(port_) + " does not answer";
    return std::nullopt;
  }
  nlohmann::json request = {{"token", token_}, {"command", name}, {"args", args}};
  // dump escapes a line break inside a text, so the one added here is the only one and marks the
  // end of the request.
  const std::string line = request.dump() + "\n";
  for (size_t sent = 0; sent < line.size();) {
    const ssize_t n = ::send(s.fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      error = "the control port took no command";
      return std::nullopt;
    }
    sent += static_cast<size_t>(n);
  }
  std::string answer;
  char buf[65536];
  while (answer.find('\n') == std::string::npos) {
    const ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
    // 0 means the world closed before ending its line, and a negative count an error or the time
    // limit.
    if (n <= 0 || answer.size() + static_cast<size_t>(n) > kMaxAnswerBytes) {
      error = "the world gave no answer to " + name;
      return std::nullopt;
    }
    answer.append(buf, static_cast<size_t>(n));
  }
  // Without exceptions a text that fails to parse becomes a discarded value, which is_object
  // refuses.
  auto j = nlohmann::json::parse(answer.substr(0, answer.find('\n')), nullptr, false);
  if (!j.is_object() || !j.contains("ok")) {
    error = "the world's answer to " + name + " does not read";
    return std::nullopt;
  }
  return j;
}

bool WorldLink::clockToMillis(int64_t millisIn, std::string& error) {
  if (millisIn <= moved_) return true;
  // With 1500 already moved, a target of 3500 sends "+2s" and one of 3750 sends "+2250ms".
  const int64_t step = millisIn - moved_;
  // Whole seconds as whole seconds: the world writes down and says those.
  const std::string text = step % 1000 == 0 ? std::to_string(step / 1000) + "s" : std::to_string(step) + "ms";
  auto a = command("clock", {"+" + text}, error);
  if (!a) return false;
  if ((*a)["ok"] != true) {
    error = "the world's clock did not move: " + a->value("text", std::string());
    return false;
  }
  // Recorded only after the world agreed, so a refused move can be asked again with the same
  // target. nextDueMs counts from the new moment, hence the sum below.
  moved_ = millisIn;
  nextTimer_.reset();
  if (auto next = a->find("nextDueMs"); next != a->end() && next->is_number_integer() && next->get<int64_t>() >= 0)
    nextTimer_ = moved_ + next->get<int64_t>();
  return true;
}

std::optional<uint64_t> WorldLink::handled(uint16_t port, uint64_t framesIn, std::string& error) const {
  auto a = command("handled", {std::to_string(port), std::to_string(framesIn)}, error);
  if (!a) return std::nullopt;
  const auto sent = a->find("sent");
  // The parser stores a whole number without a minus sign as unsigned, so a negative count is
  // refused here.
  if ((*a)["ok"] != true || sent == a->end() || !sent->is_number_unsigned()) {
    error = a->value("text", std::string("the world's answer names no frames sent"));
    return std::nullopt;
  }
  return sent->get<uint64_t>();
}

std::optional<nlohmann::json> WorldLink::stateOf(const std::string& account, std::string& error) const {
  auto a = command("state", {account}, error);
  if (!a) return std::nullopt;
  if ((*a)["ok"] != true || !a->contains("state") || !(*a)["state"].is_object()) {
    error = a->value("text", std::string("the world holds no player of account ") + account);
    return std::nullopt;
  }
  return (*a)["state"];
}

}  // namespace orv::worldlink
