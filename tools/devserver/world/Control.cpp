/*
 * Answers one-line JSON requests on a loopback port, one request to a connection, and holds the
 * command-line client that sends them. A request goes from serve to answerLater, which either
 * waits for the world to handle a count of frames or lets answer run the command at once and holds
 * its line back until the world has sent what it caused. Every request must carry the token before
 * its command is looked at. Connections are counted in open_, raised in serve and lowered when the
 * exchange ends, and callbacks that come after the server is gone do not touch it.
 */
#include "world/Control.h"

#include <charconv>
#include <cstdio>

#include "platform/CJson.h"
#include "platform/JsonParser.h"
#include "world/ReadyFile.h"
#include "world/Say.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

using asio::ip::tcp;
using nlohmann::json;

// Looks at every byte even after a difference, so the time taken does not tell how much of a guess
// was right; only a wrong length returns early.
bool sameToken(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// The dump has no indentation and escapes line breaks inside texts, so the newline added here is
// the only one and marks the end of the answer. Bytes that are no valid UTF-8 are replaced, where
// the default handler would throw.
std::string answerLine(bool ok, const std::string& text, const json* state = nullptr) {
  json out = {{"ok", ok}, {"text", text}};
  if (state) out["state"] = *state;
  return out.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// One control connection: a line in within the time limit, a line out.
struct ControlSession : std::enable_shared_from_this<ControlSession> {
  ControlSession(asio::io_context& io, tcp::socket s) : socket(std::move(s)), timer(io) {}
  tcp::socket socket;
  asio::steady_timer timer;
  // A request that fills this buffer without a newline ends the read with an error, and the
  // connection closes unanswered.
  asio::streambuf in{ControlServer::kMaxRequestBytes};
  // Kept in the session because the asynchronous write only refers to these bytes until it
  // completes.
  std::string out;
};

}  // namespace

ControlServer::ControlServer(asio::io_context& io, World& world, std::string token)
    : io_(io), world_(world), token_(std::move(token)), acceptor_(io) {}

ControlServer::~ControlServer() { stop(); }

// Port 0 lets the system choose a free port, and the chosen one is returned for the caller to
// publish. After a failed step the later ones are skipped, so the error names the first fault.
std::optional<uint16_t> ControlServer::listen(std::string& error) {
  asio::error_code ec;
  acceptor_.open(tcp::v4(), ec);
  if (!ec) acceptor_.bind(tcp::endpoint(asio::ip::address_v4::loopback(), 0), ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "the control port cannot be opened: " + ec.message();
    return std::nullopt;
  }
  startAccept();
  return acceptor_.local_endpoint(ec).port();
}

void ControlServer::stop() {
  // Set before the acceptor closes, so that an accept completing afterwards does not start
  // another.
  stopped_ = true;
  asio::error_code ec;
  acceptor_.close(ec);
}

// One accept is pending at a time and its handler starts the next. A failed accept, or a
// connection over the limit, costs only itself; an aborted one ends the chain.
void ControlServer::startAccept() {
  acceptor_.async_accept(guarded(alive_, [this](const asio::error_code& ec, tcp::socket s) {
    if (stopped_ || ec == asio::error::operation_aborted) return;
    if (!ec) {
      if (open_ >= kMaxOpen) {
        asio::error_code ignored;
        s.close(ignored);
      } else {
        serve(std::move(s));
      }
    }
    startAccept();
  }));
}

void ControlServer::serve(tcp::socket socket) {
  ++open_;
  auto session = std::make_shared<ControlSession>(io_, std::move(socket));
  // Must run exactly once for each session, or open_ drifts and the limit on connections with it.
  // It captures the server but checks the watch first, since a write can finish after the server
  // is gone.
  auto done = [this, w = alive_.watch()](ControlSession& s) {
    asio::error_code ec;
    s.timer.cancel();
    s.socket.close(ec);
    if (!w.expired()) --open_;
  };
  session->timer.expires_after(std::chrono::milliseconds(static_cast<int>(kRequestSecs * 1000)));
  // The limit covers the whole exchange, not just the reading. Closing the socket makes the
  // pending read or write fail, and that failure leads to done; a cancelled timer arrives here
  // with an error and does nothing.
  session->timer.async_wait([session](const asio::error_code& ec) {
    if (ec) return;
    asio::error_code ignored;
    session->socket.close(ignored);
  });
  asio::async_read_until(
      session->socket, session->in, '\n',
      [this, session, done, w = alive_.watch()](const asio::error_code& ec, std::size_t n) {
        if (w.expired()) return;
        if (ec) {
          done(*session);
          return;
        }
        // n counts up to and including the newline; the buffer may hold more bytes after it, and
        // those are ignored.
        std::string line(asio::buffers_begin(session->in.data()), asio::buffers_begin(session->in.data()) + n);
        answerLater(line, guarded(alive_, [session, done](std::string out) {
          session->out = std::move(out);
          asio::async_write(session->socket, asio::buffer(session->out),
                            [session, done](const asio::error_code&, std::size_t) { done(*session); });
        }));
      });
}

// May call send before returning or much later, so the caller must keep its session alive through
// the callback. A "handled" request with a wrong token or the wrong arguments fails the test below
// and goes to answer, which words the refusal.
void ControlServer::answerLater(const std::string& line, std::function<void(std::string)> send) {
  // "handled PORT FRAMES": answered once the world has handled that many
  // frames of the connection from that peer port, with the frames it sent it.
  const JsonParseResult parsed = parseJsonText(line, CJson::kMaxDepth);
  const json* r = parsed.value && parsed.value->is_object() ? &*parsed.value : nullptr;
  // Without a record these are empty iterators that must not be compared; the test of r comes
  // first in the condition for that reason.
  const auto token = r ? r->find("token") : json::const_iterator();
  const auto command = r ? r->find("command") : json::const_iterator();
  const auto args = r ? r->find("args") : json::const_iterator();
  if (r && token != r->end() && token->is_string() && sameToken(token->get<std::string>(), token_) &&
      command != r->end() && *command == "handled" && args != r->end() && args->is_array() && args->size() == 2 &&
      (*args)[0].is_string() && (*args)[1].is_string()) {
    uint64_t frames = 0;
    uint16_t port = 0;
    const std::string p = (*args)[0].get<std::string>(), n = (*args)[1].get<std::string>();
    // The whole text must be the number: "80x" stops before its end and 70000 does not fit the
    // 16-bit port, so both are refused.
    auto [pEnd, pEc] = std::from_chars(p.data(), p.data() + p.size(), port);
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
    if (pEc != std::errc() || pEnd != p.data() + p.size() || port == 0 || ec != std::errc() ||
        end != n.data() + n.size())
      return send(answerLine(false, "handled PORT FRAMES: a port and a count of frames, not " + p + " " + n));
    world_.whenHandled(port, frames, [send](std::optional<uint64_t> sent) {
      if (!sent) return send(answerLine(false, "no session of that port is open"));
      json out = {{"ok", true}, {"text", "handled"}, {"sent", *sent}};
      send(out.dump() + "\n");
    });
    return;
  }
  std::string out = answer(line);
  // What the request made the world send (a clock move's pushes) is
  // written out before the answer: the one who asked reads it first.
  world_.whenSent([send, out = std::move(out)] { send(out); });
}

// The checks run from the record to the token to the command, so a caller without the token learns
// nothing about commands. A built-in command matches by name and argument count together; with
// another count it falls through to the registered commands and then to the list at the end.
std::string ControlServer::answer(const std::string& line) {
  const JsonParseResult parsed = parseJsonText(line, CJson::kMaxDepth);
  if (!parsed.value || !parsed.value->is_object()) return answerLine(false, "the request is no JSON record");
  const json& r = *parsed.value;
  const auto token = r.find("token");
  if (token == r.end() || !token->is_string() || !sameToken(token->get<std::string>(), token_)) {
    say("a control request without the right token was refused");
    return answerLine(false, "the token does not match the ready file's");
  }
  const auto command = r.find("command");
  const auto argsIt = r.find("args");
  if (command == r.end() || !command->is_string() || argsIt == r.end() || !argsIt->is_array())
    return answerLine(false, "the request names no command and arguments");
  std::vector<std::string> args;
  for (const json& a : *argsIt) {
    if (!a.is_string()) return answerLine(false, "every argument must be a text");
    args.push_back(a.get<std::string>());
  }
  const std::string cmd = command->get<std::string>();
  if (cmd == "push" && args.size() == 3) {
    auto id = world_.messages().idOf(args[1]);
    if (!id) return answerLine(false, "the message table has no " + args[1]);
    const JsonParseResult body = parseJsonText(args[2], CJson::kMaxDepth);
    if (!body.value || !body.value->is_object()) return answerLine(false, "the body is no JSON record");
    // The count is of the sessions reached, and reaching none is reported as a failure, although
    // the request itself was well formed.
    const std::size_t n = world_.push(args[0], *id, *body.value);
    if (n == 0) return answerLine(false, "account " + args[0] + " has no session in the game");
    return answerLine(true, "pushed " + args[1] + " to " + std::to_string(n) + " session(s) of account " + args[0]);
  }
  if (cmd == "clock" && args.size() == 1) {
    auto step = parseClockStep(args[0]);
    if (!step) return answerLine(false, "a clock step reads +1d, -2h, +30m, 45s, midnight-90s or reset, not " + args[0]);
    std::string error;
    if (!world_.moveClock(*step, error)) return answerLine(false, "the clock offset was not kept: " + error);
    const ServerClock& c = world_.clock();
    // Built by hand because answerLine has no place for nextDueMs, which is left out when no timer
    // is due.
    json out = {{"ok", true},
                {"text", "server time " + c.describe(c.nowSecs()) + " (offset " + std::to_string(c.offsetSecs()) + " s)"}};
    // A held clock's next timer: the one who moves the clock knows how far
    // it may go before the world has something to do.
    if (auto next = world_.timers().nextDueMillis()) out["nextDueMs"] = *next;
    return out.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
  }
  if (cmd == "kick" && args.size() == 1) {
    const std::size_t n = world_.kick(args[0]);
    if (n == 0) return answerLine(false, "account " + args[0] + " has no session in the game");
    return answerLine(true, "dropped " + std::to_string(n) + " session(s) of account " + args[0]);
  }
  if (cmd == "state" && args.size() == 1) {
    const json state = world_.stateOf(args[0]);
    if (state.empty()) return answerLine(false, "account " + args[0] + " has no player in the state");
    return answerLine(true, "", &state);
  }
  // Looked up last, so a registered command cannot take over a built-in form such as "kick" with
  // one argument. It fills the text for success and failure alike.
  if (const ControlCommand* family = world_.command(cmd)) {
    std::string text;
    const bool done = (*family)(args, text);
    return answerLine(done, text);
  }
  return answerLine(false, "commands: push ACCOUNT NAME JSON | clock STEP | kick ACCOUNT | state ACCOUNT | mail ACCOUNT | citypushes ACCOUNT [INDEX] | handled PORT FRAMES");
}

// Returns 0 when the server answered ok, 1 when the ready file, the connection or the command
// failed, and 2 for wrong usage.
int runControlClient(const std::vector<std::string>& args) {
  const char* usage =
      "usage: orvane-devserver ctl --ready FILE push ACCOUNT NAME JSON | clock +1d | kick ACCOUNT | state ACCOUNT | mail ACCOUNT | citypushes ACCOUNT [INDEX] | handled PORT FRAMES\n";
  if (args.size() < 3 || args[0] != "--ready") {
    std::fputs(usage, stderr);
    return 2;
  }
  std::string error;
  auto ready = readReadyFile(args[1], error);
  if (!ready) {
    std::fprintf(stderr, "orvane-devserver ctl: %s\n", error.c_str());
    return 1;
  }
  const std::string port = (*ready)["ORVANE_CONTROL_PORT"], token = (*ready)["ORVANE_CONTROL_TOKEN"];
  char* end = nullptr;
  const long p = std::strtol(port.c_str(), &end, 10);
  if (port.empty() || *end != '\0' || p < 1 || p > 65535 || token.empty()) {
    std::fprintf(stderr, "orvane-devserver ctl: %s names no control port and token\n", args[1].c_str());
    return 1;
  }
  // Arguments go as texts even when they look like numbers, since answer refuses anything else:
  // "clock +1d" becomes command "clock" with args ["+1d"].
  json request = {{"token", token}, {"command", args[2]}, {"args", json::array()}};
  for (std::size_t i = 3; i < args.size(); ++i) request["args"].push_back(args[i]);
  const std::string line = request.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";

  asio::io_context io;
  tcp::socket socket(io);
  asio::streambuf in(64u << 20);
  std::string answer;
  bool finished = false;
  // The handlers capture locals by reference, which holds because they run only inside run_for
  // below, while this frame is alive.
  socket.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<uint16_t>(p)),
                       [&](const asio::error_code& ec) {
                         if (ec) {
                           answer = "the control port " + port + " does not answer: " + ec.message();
                           return;
                         }
                         asio::async_write(socket, asio::buffer(line), [&](const asio::error_code& ec2, std::size_t) {
                           if (ec2) return;
                           asio::async_read_until(socket, in, '\n', [&](const asio::error_code& ec3, std::size_t n) {
                             if (ec3) return;
                             answer.assign(asio::buffers_begin(in.data()), asio::buffers_begin(in.data()) + n);
                             finished = true;
                           });
                         });
                       });
  // Returns as soon as no work is left, so a refused connection does not wait out the 10 s. Only
  // finished tells a complete answer, as answer may hold a connection error instead.
  io.run_for(std::chrono::seconds(10));
  if (!finished) {
    std::fprintf(stderr, "orvane-devserver ctl: %s\n", answer.empty() ? "no answer within 10 s" : answer.c_str());
    return 1;
  }
  const JsonParseResult parsed = parseJsonText(answer, CJson::kMaxDepth);
  if (!parsed.value || !parsed.value->is_object() || !parsed.value->contains("ok")) {
    std::fputs("orvane-devserver ctl: the answer does not read\n", stderr);
    return 1;
  }
  const json& a = *parsed.value;
  const bool ok = a["ok"] == true;
  const std::string text = a.contains("text") && a["text"].is_string() ? a["text"].get<std::string>() : "";
  // A state is printed in place of the text, indented for reading. Otherwise success goes to
  // stdout and failure to stderr; fields such as sent and nextDueMs are not printed.
  if (ok && a.contains("state")) std::printf("%s\n", a["state"].dump(1).c_str());
  else if (!text.empty()) std::fprintf(ok ? stdout : stderr, ok ? "%s\n" : "orvane-devserver ctl: %s\n", text.c_str());
  return ok ? 0 : 1;
}

}  // namespace orv::devserver::world
