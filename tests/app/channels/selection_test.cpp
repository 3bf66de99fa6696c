// The choice of the channel plug-in: the platform, the package table and the
// three build flags, with faulty tables and entries falling back on the flags.
#include <gtest/gtest.h>

#include "app/common/ZARConfig.h"
#include "app/tools/DeviceBridge.h"
#include "support/LogCapture.h"
#include "app/channels/ChannelFixture.h"

namespace orv::app::channel_test {
namespace {

using platform::TargetPlatform;

// Pins the order in which ZARConfig::choose weighs its inputs, then the plug-in state that a
// started client leaves in ZARConfig. The two plain tests hand choose their own table text and
// compare only its result and its log lines. The fixture test goes through start, which fills
// static state that outlives a client, so that state has to be dropped before a second start can
// choose again.
constexpr const char* kTable = R"({"com.orvane.tamblo.gp":"app.ZAR.ZARTamblo","com.quarn.drevane":"app.ZAR.ZARDrevane",
  "com.orvane.odd":"app.ZAR.ZARNoSuch","com.orvane.num":7})";

TEST(ChannelSelection, ThePlatformTheTableAndTheFlagsPickThePlugin) {
  struct Case {
    const char* label;
    TargetPlatform platform;
    std::optional<std::string> package;
    bool store, tamblo, qsdk;
    std::optional<std::string> expected;
  };
  const std::optional<std::string> none;
  // The rows run from the strongest rule to the weakest: a desktop gets none whatever else is set,
  // then comes the table entry, then the quarn package or the qsdk flag, then store, then tamblo,
  // then Logic. For example, com.quarn.wexo has no table entry and both store and tamblo set, yet
  // gives Pelk, so the package rule stands above those two flags.
  const Case cases[] = {
      {"desktop", TargetPlatform::Windows, "com.orvane.tamblo.gp", true, true, true, none},
      {"table, no flags", TargetPlatform::Android, "com.orvane.tamblo.gp", false, false, false, zar_module::Tamblo},
      {"table over every flag", TargetPlatform::IPhone, "com.orvane.tamblo.gp", true, true, true, zar_module::Tamblo},
      {"table over the quarn rule", TargetPlatform::Android, "com.quarn.drevane", false, false, true,
       zar_module::Drevane},
      {"quarn package", TargetPlatform::Android, "com.quarn.wexo", true, true, false, zar_module::Pelk},
      {"UseQSDK", TargetPlatform::IPad, "com.orvane.plain", true, false, true, zar_module::Pelk},
      {"store over Tamblo", TargetPlatform::IPhone, "com.orvane.plain", true, true, false, zar_module::Surno},
      {"Tamblo", TargetPlatform::Android, "com.orvane.plain", false, true, false, zar_module::Tamblo},
      {"anything else", TargetPlatform::Android, "com.orvane.plain", false, false, false, zar_module::Logic},
      {"no package", TargetPlatform::Android, none, false, false, false, zar_module::Logic},
      {"an unknown plug-in name", TargetPlatform::Android, "com.orvane.odd", false, true, false, zar_module::Tamblo},
      {"a name that is no text", TargetPlatform::Android, "com.orvane.num", false, false, false, zar_module::Logic},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ChannelSelectionInputs in{c.platform, c.package, c.store, c.tamblo, c.qsdk};
    // An entry that is unknown or no text counts as no entry: com.orvane.odd ends at Tamblo
    // through its flag, and com.orvane.num, with no flag set, at Logic.
    EXPECT_EQ(ZARConfig::choose(in, kTable), c.expected);
  }
}

TEST(ChannelSelection, AFaultyTableIsLoggedAndTheFlagsDecide) {
  // The oversized table is well-formed JSON, eight bytes of wrapping around kMaxChannelTableBytes
  // letters, so only its size can get it refused.
  struct Case {
    const char* label;
    std::string table;
    const char* logged;
  } cases[] = {
      {"not JSON", "{oops", "not a JSON object"},
      {"a list", "[]", "not a JSON object"},
      {"too large", "{\"a\":\"" + std::string(kMaxChannelTableBytes, 'x') + "\"}", "more than the package table"},
      {"unknown name", R"({"com.orvane.odd":"app.ZAR.ZARNoSuch"})", "names no plug-in of this build"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture for each row, so a line logged by an earlier row cannot satisfy this one.
    orv::test::LogCapture logs;
    // Only the last flag, qsdk, is set, so Pelk can come only from the fallback to the flags.
    ChannelSelectionInputs in{TargetPlatform::Android, "com.orvane.odd", false, false, true};
    EXPECT_EQ(ZARConfig::choose(in, c.table), std::optional<std::string>(zar_module::Pelk));
    EXPECT_TRUE(logs.contains(c.logged));
  }
}

class ChannelLayer : public ChannelClient {};

TEST_F(ChannelLayer, TheShippedTableAndThePhoneChooseThePluginOnce) {
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::IPhone, "com.orvane.drevane"));
  EXPECT_TRUE(ZARConfig::ZARFlag());
  EXPECT_EQ(ZARConfig::ZARPluginName(), zar_module::Drevane);
  ChannelPlugin* chosen = ZARConfig::channel();
  // Windows would choose no plug-in, so an unchanged pointer proves that load did not choose
  // again.
  DeviceBridgeM->setPlatform(TargetPlatform::Windows);
  ZARConfig::load();  // later loads keep the plug-in
  EXPECT_EQ(ZARConfig::channel(), chosen);

  client.reset();
  // Without this the second start would keep the plug-in of the first, as the load above did.
  ZARConfig::install(nullptr);
  ASSERT_NO_FATAL_FAILURE(start(TargetPlatform::Windows, "com.orvane.drevane"));
  EXPECT_FALSE(ZARConfig::ZARFlag());
  EXPECT_EQ(ZARConfig::channel(), nullptr);
  EXPECT_EQ(ZARConfig::ZARPluginName(), "");
}

}  // namespace
}  // namespace orv::app::channel_test
