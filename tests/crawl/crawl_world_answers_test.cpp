// The crawl's catch-up with its world: once the world has handled the
// frames the client sent, it names the frames it sent back, and the client
// reads them all before its next frame, however late the world's threads
// come to them.
#include <gtest/gtest.h>

#include <string>

#include "CrawlWorld.h"
#include "app/NetworkM.h"

namespace orv::crawl::test {
namespace {

TEST(CrawlWorldAnswers, TheWorldNamesWhatItSentOnceItHasHandledWhatTheClientSent) {
  orv::test::TempDir dir;
  WorldProcess world;
  worldlink::WorldLink link;
  ASSERT_TRUE(startCrawlWorld(dir, world, link));
  const auto veteran = accountNamed("veteran");
  ASSERT_TRUE(veteran);
  std::string why;
  EXPECT_FALSE(link.handled(1, 1, why)) << "no connection comes from that port";
  EXPECT_NE(why.find("no session"), std::string::npos) << why;

  auto in = loggedInClient(dir, world, *veteran);
  ASSERT_TRUE(in);
  CrawlClient& client = *in;
  client.settle();

  // Everything asked so far is answered and read.
  const uint64_t read = app::NetworkM->framesRead();
  auto sent = link.handled(app::NetworkM->localPort(), app::NetworkM->framesSent(), why);
  ASSERT_TRUE(sent) << why;
  EXPECT_EQ(*sent, read);

  // A request sent and not yet answered: the world's count takes its answer
  // in once it has handled it, and the client reads up to it without a frame.
  int answered = 0;
  app::NetworkM->regExtCB(app::MsgID::msgid_P_HEARTBEAT_ACK, [&](app::MsgData&) { ++answered; });
  app::NetworkM->sendMsg(app::MsgID::msgid_P_HEARTBEAT_REQ, std::string(R"({"Ext":0})"), false);
  sent = link.handled(app::NetworkM->localPort(), app::NetworkM->framesSent(), why);
  ASSERT_TRUE(sent) << why;
  EXPECT_GT(*sent, read);
  app::NetworkM->waitForFrames(*sent, 10);
  EXPECT_EQ(app::NetworkM->framesRead(), *sent);
  EXPECT_EQ(answered, 0) << "the wait delivered what it read";
  app::NetworkM->poll();
  EXPECT_EQ(answered, 1) << "the poll after the wait did not deliver the answer";

  // A frame the world never had: it answers at its bound with what it sent.
  const auto bounded = link.handled(app::NetworkM->localPort(), app::NetworkM->framesSent() + 1, why);
  ASSERT_TRUE(bounded) << why;
  EXPECT_EQ(*bounded, *sent);
  client.stop();
  resetClientGlobals();
}

}  // namespace
}  // namespace orv::crawl::test
