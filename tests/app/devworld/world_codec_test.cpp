// The world's own framing against the client's session over loopback, both
// ways: frames the client sends arrive whole in the world's reader however
// the bytes are cut, and frames the world writes reach the client's
// handlers whole when the world sends them a byte at a time or many in one
// write. The reader judges a length field before it keeps any body.
#include <gtest/gtest.h>

#include <asio.hpp>

#include "native/QzNetModule.h"
#include "support/ScriptedTcpPeer.h"
#include "support/VirtualRuntime.h"
#include "world/FrameCodec.h"

namespace orv::devserver::world {
namespace {

using asio::ip::tcp;

struct Seen {
  int32_t msgID;
  uint32_t serial;
  std::string body;
};

// A loopback listener whose one accepted socket the test reads and writes
// with the world's codec.
class CodecPeer : public ::testing::Test {
 protected:
  CodecPeer() : acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)), socket(io) {
    for (int32_t id : {2001, 2002, 2003, 1008}) {
      net.GetNetSession()->GetQzPacketProcessor()->RegisterCommand(
          id, 0, [this](int32_t, uint32_t serial, int32_t msgID, const std::string& body) {
            seen.push_back({msgID, serial, body});
          });
    }
    net.GetNetSession()->GetQzPacketProcessor()->RegisterCommand(
        QzNetEvent::Establish, 0, [this](int32_t, uint32_t, int32_t, const std::string&) { established = true; });
    acceptor.async_accept(socket, [this](const asio::error_code& ec) { accepted = !ec; });
    net.Connect("127.0.0.1", acceptor.local_endpoint().port());
    EXPECT_TRUE(until([&] { return accepted && established; }));
  }
  void pump() {
    net.Poll();
    io.poll();
    io.restart();
  }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [this] { pump(); }); }
  // Reads what the socket has into the world's reader.
  void drain() {
    asio::error_code ec;
    while (socket.available(ec) > 0 && !ec) {
      char buf[4096];
      const std::size_t n = socket.read_some(asio::buffer(buf), ec);
      reader.feed(buf, n);
    }
  }
  void write(std::string_view bytes) { asio::write(socket, asio::buffer(bytes.data(), bytes.size())); }

  orv::test::VirtualRuntime rt;
  asio::io_context io;
  tcp::acceptor acceptor;
  tcp::socket socket;
  bool accepted = false, established = false;
  CQzNetModule net;
  FrameReader reader{1u << 20};
  std::vector<Seen> seen;
};

TEST_F(CodecPeer, TheClientsFramesReadWholeHoweverTheyAreCut) {
  CQzNetSession& session = *net.GetNetSession();
  ASSERT_TRUE(session.Send(1007, "{\"MID\":3}", 0));
  ASSERT_TRUE(session.Send(1009, "", 0));
  ASSERT_TRUE(session.Send(1011, std::string(70000, 'q'), 0));
  std::vector<WireFrame> got;
  ASSERT_TRUE(until([&] {
    drain();
    WireFrame f;
    while (reader.next(f) == FrameReader::Result::Frame) got.push_back(f);
    return got.size() == 3;
  }));
  EXPECT_EQ(got[0].msgId, 1007);
  EXPECT_EQ(got[0].body, "{\"MID\":3}");
  EXPECT_EQ(got[1].body, "");
  EXPECT_EQ(got[2].body.size(), 70000u);
  EXPECT_EQ(got[0].serial, 1u);
  EXPECT_EQ(got[1].serial, 2u);
  EXPECT_EQ(got[2].serial, 3u);

  // The same bytes fed one at a time, and all three at once.
  const std::string all = encodeFrame(1007, 1, "{\"MID\":3}") + encodeFrame(1009, 2, "") +
                          encodeFrame(1011, 3, std::string(70000, 'q'));
  for (bool byteByByte : {true, false}) {
    SCOPED_TRACE(byteByByte ? "byte by byte" : "merged");
    FrameReader r(1u << 20);
    std::vector<WireFrame> frames;
    WireFrame f;
    if (byteByByte) {
      for (char c : all) {
        r.feed(&c, 1);
        while (r.next(f) == FrameReader::Result::Frame) frames.push_back(f);
      }
    } else {
      r.feed(all.data(), all.size());
      while (r.next(f) == FrameReader::Result::Frame) frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(frames[i].msgId, got[i].msgId);
      EXPECT_EQ(frames[i].serial, got[i].serial);
      EXPECT_EQ(frames[i].body, got[i].body);
    }
    EXPECT_EQ(r.buffered(), 0u);
  }
}

TEST_F(CodecPeer, TheWorldsFramesReachTheClientWholeSplitOrMerged) {
  const std::string a = encodeFrame(2001, 1, "{\"A\":1}");
  const std::string b = encodeFrame(2002, 2, "");
  const std::string c = encodeFrame(2003, 3, std::string(5000, 'z'));
  const std::string all = a + b + c;
  for (bool byteByByte : {true, false}) {
    SCOPED_TRACE(byteByByte ? "byte by byte" : "merged");
    seen.clear();
    if (byteByByte) {
      for (std::size_t i = 0; i < a.size() + b.size(); ++i) {
        write(all.substr(i, 1));
        pump();
      }
      write(all.substr(a.size() + b.size()));
    } else {
      write(all);
    }
    ASSERT_TRUE(until([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[0].msgID, 2001);
    EXPECT_EQ(seen[0].body, "{\"A\":1}");
    EXPECT_EQ(seen[1].msgID, 2002);
    EXPECT_EQ(seen[1].body, "");
    EXPECT_EQ(seen[2].serial, 3u);
    EXPECT_EQ(seen[2].body, std::string(5000, 'z'));
    EXPECT_TRUE(net.GetNetSession()->IsConnect());
  }
}

TEST(FrameReader, ALengthFieldIsJudgedBeforeAnyBodyIsKept) {
  struct Case {
    const char* what;
    std::string bytes;
    FrameReader::Result result;
  };
  const uint32_t cap = 64;
  const std::string atCap = encodeFrame(1007, 1, std::string(cap - 8, 'y'));
  for (const Case& c : {Case{"at the cap", atCap, FrameReader::Result::Frame},
                        Case{"one past the cap", encodeFrame(1007, 1, std::string(cap - 7, 'y')),
                             FrameReader::Result::TooLong},
                        Case{"4 GiB announced", orv::test::peerFrameHeader(0xffffffffu, 1007, 1),
                             FrameReader::Result::TooLong},
                        Case{"below the header", orv::test::peerFrameHeader(7, 1007, 1), FrameReader::Result::TooShort},
                        Case{"zero", orv::test::peerFrameHeader(0, 1007, 1), FrameReader::Result::TooShort},
                        Case{"only the length so far", atCap.substr(0, 4), FrameReader::Result::NeedMore}}) {
    SCOPED_TRACE(c.what);
    FrameReader r(cap);
    // The header alone decides: no body byte has to come first.
    r.feed(c.bytes.data(), std::min<std::size_t>(c.bytes.size(), c.result == FrameReader::Result::Frame ? c.bytes.size() : 12));
    WireFrame f;
    EXPECT_EQ(r.next(f), c.result);
    if (c.result == FrameReader::Result::TooLong || c.result == FrameReader::Result::TooShort) {
      EXPECT_EQ(r.buffered(), 0u);
      // It stays failed: nothing after a bad length starts a frame.
      r.feed(atCap.data(), atCap.size());
      EXPECT_EQ(r.next(f), c.result);
    }
  }
}

}  // namespace
}  // namespace orv::devserver::world
