/*
 * Runs MyAudio over an engine that records calls, and checks which calls result from a player's
 * music and effect switches. The switches live in GameData, where one settings file is selected at
 * a time and other features select their own files in the same object. A typical test sets the
 * switches, empties the record, acts, and then reads the record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Audio.h"
#include "app/GameDataM.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

bool contains(const std::vector<std::string>& calls, const std::string& prefix) {
  // rfind with position 0 can match only at the start, so callers may leave out the arguments
  // recorded after the part they name.
  for (auto& c : calls)
    if (c.rfind(prefix, 0) == 0) return true;
  return false;
}

// The sound service over the recording engine, with the player's switches in
// a per-player settings file of a temporary writable folder.
class SoundService : public ::testing::Test {
 protected:
  SoundService() {
    GameDataM.install(&data);
    // The id is read through this callback, so a test can change playerId after construction and
    // the service follows.
    audio.setPlayerIdSource([this] { return playerId; });
  }
  // The destructor body runs before the members are destroyed, so GameDataM lets go of data while
  // it still exists.
  ~SoundService() override { GameDataM.uninstall(&data); }
  void setSwitch(const char* key, bool on) {
    // This leaves the player's file selected, so a test that needs another file current must call
    // setState after setSwitch.
    data.setState(GAMEDATA_SLOT_PLAYER, playerId);
    data.save(key, on);
  }
  // Taking the calls also empties the record; a bare calls() discards what the setup produced.
  std::vector<std::string> calls() { return engine().takeCalls(); }
  // The cast holds because scoped is built below with a RecordingAudio.
  engine::RecordingAudio& engine() { return static_cast<engine::RecordingAudio&>(scoped.engine()); }

  // Declared first, so the temporary folder is set up before data and audio and is removed after
  // them.
  test::ScopedWritableDir files;
  engine::ScopedAudioEngine scoped{std::make_shared<engine::RecordingAudio>()};
  GameData data;
  MyAudio audio;
  int64_t playerId = 7;
  int screen = 0;  // its address is the screen key
};

TEST_F(SoundService, MusicOffStopsTheMusicButRemembersTheRequest) {
  setSwitch("MUSIC", false);
  calls();
  audio.playMusic("res/common/sounds/bg/mainCity_1.mp3", &screen, true, nullptr, 0.2);
  EXPECT_TRUE(contains(calls(), "stopMusic"));
  ASSERT_NE(audio.rememberedMusic(&screen), nullptr);
  EXPECT_DOUBLE_EQ(audio.rememberedMusic(&screen)->volume, 0.2);
  setSwitch("MUSIC", true);
  // Plays the request remembered under this screen's key, although it was made while music was
  // off. A null key or one without a request gives false.
  EXPECT_TRUE(audio.playTabMusic(&screen));
  auto c = calls();
  EXPECT_TRUE(contains(c, "playMusic res/common/sounds/bg/mainCity_1.mp3"));
  EXPECT_FALSE(audio.playTabMusic(nullptr));
  int other = 0;
  EXPECT_FALSE(audio.playTabMusic(&other));
}

TEST_F(SoundService, EffectsFollowThePlayersSwitchWhicheverFileIsSelected) {
  setSwitch("EFF", false);
  data.setState(GAMEDATA_SLOT_COMMON);  // another feature selected its own file
  EXPECT_FALSE(audio.playSound("res/x.mp3", &screen));
  setSwitch("EFF", true);
  data.setState(GAMEDATA_SLOT_PRIVATE_CHAT, playerId);
  calls();
  audio.playSound("res/x.mp3", &screen);
  EXPECT_TRUE(contains(calls(), "playSound res/x.mp3"));
}

// A feature that selected its own file, played a sound and then saved must
// write into its own file: reading the switches leaves the selection alone.
TEST_F(SoundService, ReadingTheSwitchesLeavesTheSelectedFileCurrent) {
  struct Case {
    const char* name;
    int slot;
    std::function<void(MyAudio&, const void*)> play;
  } cases[] = {
      {"sound, private chat", GAMEDATA_SLOT_PRIVATE_CHAT,
       [](MyAudio& a, const void* o) { a.playSound("res/x.mp3", o); }},
      {"sound, chat record", GAMEDATA_SLOT_CHAT_RECORD,
       [](MyAudio& a, const void* o) { a.playSound("res/x.mp3", o); }},
      {"named effect, chat record", GAMEDATA_SLOT_CHAT_RECORD,
       [](MyAudio& a, const void* o) { a.playEffByKey("bubble", o); }},
      {"resume, common settings", GAMEDATA_SLOT_COMMON, [](MyAudio& a, const void*) { a.resumeMusicAndSound(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setSwitch("EFF", true);
    setSwitch("MUSIC", true);
    ASSERT_TRUE(data.setState(c.slot, playerId));
    const std::string chatFile = data.currentFileName();
    calls();
    c.play(audio, &screen);
    EXPECT_FALSE(calls().empty());  // the switches were read and honoured
    EXPECT_EQ(data.currentFileName(), chatFile);
    // Saves into whichever file is selected now. Had reading the switches moved the selection, the
    // value would land in the player's settings and the peek below would find it.
    ASSERT_TRUE(data.save("LAST_MSG", c.name));

    // The write is in the feature's file, not in the player's settings.
    EXPECT_EQ(data.peekDataByKey(GAMEDATA_SLOT_PLAYER, playerId, "LAST_MSG"), std::nullopt);
    data.setState(c.slot, playerId);
    EXPECT_EQ(data.getDataByKey("LAST_MSG"), nlohmann::json(c.name));
  }
}

TEST_F(SoundService, SwitchesOfAPlayerWithoutAFileAreItsDefaultsAndNoFileIsMade) {
  // No switch is saved for this id, so it has no settings file and the defaults apply.
  playerId = 88;
  data.setState(GAMEDATA_SLOT_CHAT_RECORD, playerId);
  calls();
  EXPECT_TRUE(audio.playSound("res/x.mp3", &screen));  // effects are on by default
  EXPECT_TRUE(contains(calls(), "playSound res/x.mp3"));
  EXPECT_FALSE(fs::isFile(fs::joinPath(fs::writableDir(), "88GameData.txt")));
  EXPECT_EQ(data.currentFileName(), "88chatRecord.txt");
}

TEST_F(SoundService, NamedEffectsMapToTheirFiles) {
  setSwitch("EFF", true);
  calls();
  // The key's spelling is part of the table and differs from the file name it leads to, so it must
  // be written exactly like this.
  audio.playEffByKey("panel_2_colse", &screen);
  EXPECT_TRUE(contains(calls(), "playSound res/common/sounds/effect/button/panel_3_close.mp3"));
  test::LogCapture logs;
  // For this key a path is built from the key itself; as no such file exists, both the path and
  // the key are logged and the call fails.
  EXPECT_FALSE(audio.playEffByKey("panel_9", &screen));
  EXPECT_TRUE(logs.contains("res/common/sounds/effect/button/panel_9.mp3 Not found!"));
  EXPECT_TRUE(logs.contains("path == nil,key = panel_9"));
}

TEST_F(SoundService, ResumeHonoursEachSwitch) {
  struct Case {
    bool music, eff;
  };
  // Each switch governs only its own call: with music off and effects on, resumeAllSounds must
  // appear without resumeMusic.
  for (auto c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    setSwitch("MUSIC", c.music);
    setSwitch("EFF", c.eff);
    calls();
    audio.resumeMusicAndSound();
    auto got = calls();
    EXPECT_EQ(contains(got, "resumeMusic"), c.music);
    EXPECT_EQ(contains(got, "resumeAllSounds"), c.eff);
  }
}

TEST_F(SoundService, BeforeAnyPlayerTheSettingsOfPlayerZeroAreUsed) {
  // No setState is called in this test, yet the current file afterwards has to be the one named
  // after id 0.
  playerId = 0;
  audio.playMusic("a.mp3", nullptr, false);
  EXPECT_EQ(data.currentFileName(), "0GameData.txt");
}

}  // namespace
}  // namespace orv::app
