// Local key/value files from any bytes: the settings file store, and
// GameDataM reading each slot's file (the account list from the secure
// store). The first byte picks the slot, the rest is the file as found on
// disk. Typed reads agree with the stored value; whatever a selection
// loaded, a save writes, and selecting the file again reads back the same
// table plus the saved key.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "app/GameDataM.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueFile.h"
#include "platform/SecureStore.h"

namespace {

using nlohmann::json;
constexpr size_t kMaxInput = 256 * 1024;

void typedReads(const orv::platform::KeyValueFile& f) {
  for (const auto& [key, value] : f.values().items()) {
    if (auto i = f.getInt(key)) FUZZ_CHECK(value.is_number() && value.get<double>() == static_cast<double>(*i));
    if (auto d = f.getDouble(key)) FUZZ_CHECK(value.is_number());
    if (auto s = f.getString(key)) FUZZ_CHECK(value.is_string() && *s == value.get_ref<const std::string&>());
    if (auto b = f.getBool(key)) FUZZ_CHECK(value.is_boolean());
    FUZZ_CHECK(f.get(key) == value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  namespace fs = orv::fs;
  using namespace orv::app;
  orv::fuzz::ByteReader in(data, size);
  static const int kSlots[] = {GAMEDATA_SLOT_ACCOUNTS, GAMEDATA_SLOT_PLAYER, GAMEDATA_SLOT_PRIVATE_CHAT,
                               GAMEDATA_SLOT_COMMON, GAMEDATA_SLOT_CHAT_RECORD};
  const int slot = kSlots[in.u8() % std::size(kSlots)];
  const std::string content(in.rest());
  const int64_t player = 10234;

  // Every input starts from an empty folder and an empty secure store.
  const std::string dir = fs::joinPath(orv::fuzz::scratchDir(), "kv");
  fs::removeAll(dir);
  FUZZ_CHECK(fs::makeDirectories(dir));
  fs::setWritableDir(dir);
  orv::platform::SecureStore store(fs::joinPath(dir, "store.bin"), fs::joinPath(orv::fuzz::scratchDir(), "store.key"));
  GameData game(store);

  const std::string name = *gameDataFileName(slot, player);
  if (slot == GAMEDATA_SLOT_ACCOUNTS) {
    FUZZ_CHECK(store.put(name, content));
  } else {
    FUZZ_CHECK(fs::writeFileAtomic(fs::joinPath(dir, name), content));
    orv::platform::KeyValueFile file(fs::joinPath(dir, name));
    const auto result = file.load();
    FUZZ_CHECK(result != orv::platform::KeyValueFile::LoadResult::Missing);
    FUZZ_CHECK(file.values().is_object());
    typedReads(file);
  }

  FUZZ_CHECK(game.setState(slot, player));
  for (const char* key : {"music", "EFF", "PLAYER_ID", "WeixinQQToken", "WEIXINQQRFTOKEN", "userName"})
    (void)game.getDataByKey(key);
  json expected;
  if (slot == GAMEDATA_SLOT_ACCOUNTS) {
    const auto accounts = game.accounts();
    AccountRecord record{"fuzzer", "secret", 3};
    game.saveIDNode(record);
    FUZZ_CHECK(!game.accounts().empty() && game.accounts().front().userName == "fuzzer");
    if (!accounts.empty()) game.delIDNode(accounts.back().userName);
    expected = game.getIDNode();
  } else {
    FUZZ_CHECK(game.data().is_object());
    FUZZ_CHECK(game.save("FuzzKey", json::array({1, "two", nullptr})));
    expected = game.data();
  }
  FUZZ_CHECK(game.setState(slot, player));
  FUZZ_CHECK(game.getIDNode() == expected);
  fs::setWritableDir(orv::fuzz::scratchDir());
  return 0;
}
