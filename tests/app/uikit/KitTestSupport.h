#pragma once
// Helpers of the UI kit's tests: text metrics with round numbers, a headless
// director on the virtual clock with the kit's shared state reset around each
// test, and small lookups into the node tree.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Audio.h"
#include "app/GameDataM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/UiKitState.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/text/TextService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/WorldBox.h"

namespace orv::app::test {

// Code inside orv::app names the shared helpers of orv::test as test::X; where
// this namespace is in sight that name is looked up here, so it takes in
// the shared ones.
using namespace ::orv::test;

// At size 20: "a" (any ASCII but a blank) is 10 wide, " " 5, "你" (anything
// else) 20; a line is `lineFactor` times the size high.
class KitTextService : public engine::FixedMetricsTextService {
 public:
  explicit KitTextService(float lineFactor = 1) : lineFactor_(lineFactor) {}
  float measureWidth(std::string_view text, const std::string&, float size) override {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
      char32_t cp = engine::nextCodePoint(text, i);
      w += cp == U' ' ? size / 4 : (cp < 0x80 ? size / 2 : size);
    }
    return w;
  }
  float lineHeight(const std::string&, float size) override { return size * lineFactor_; }

 private:
  float lineFactor_;
};

class KitFixture : public orv::test::EngineFixture {
 protected:
  explicit KitFixture(engine::HeadlessOptions options = {}, std::string language = "en")
      : orv::test::EngineFixture(options) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = std::move(language);
    cfg_ = std::make_unique<ScopedBuildConfig>(c);
    director->setTextService(std::make_unique<KitTextService>());
    resetUiKitState();
  }
  ~KitFixture() override { resetUiKitState(); }

  // Virtual seconds since the test began.
  double now() const { return runtime.clock.monotonicSeconds(); }
  void useLineFactor(float f) { director->setTextService(std::make_unique<KitTextService>(f)); }
  void useLanguage(const std::string& language) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    cfg_.reset();
    cfg_ = std::make_unique<ScopedBuildConfig>(c);
  }
  // A node's bottom-left corner and size in world space.
  static engine::Rect worldBox(const engine::Node& n) { return orv::test::worldBox(n); }

 private:
  std::unique_ptr<ScopedBuildConfig> cfg_;
};

// The sound service over a recording engine, with sound effects switched on.
class KitSound {
 public:
  KitSound() {
    GameDataM.install(&data_);
    Audio.install(&audio_);
    data_.setState(GAMEDATA_SLOT_PLAYER, 0);
    data_.save("EFF", true);
    calls();
  }
  ~KitSound() {
    Audio.uninstall(&audio_);
    GameDataM.uninstall(&data_);
  }
  // The engine calls since the last look.
  std::vector<std::string> calls() {
    return static_cast<engine::RecordingAudio&>(scoped_.engine()).takeCalls();
  }
  // Whether the calls since the last look played `file`.
  bool played(const std::string& file) {
    for (auto& c : calls())
      if (c.find("playSound " + file) == 0) return true;
    return false;
  }

 private:
  orv::test::ScopedWritableDir files_;
  engine::ScopedAudioEngine scoped_{std::make_shared<engine::RecordingAudio>()};
  GameData data_;
  MyAudio audio_;
};

inline bool near(float a, float b, float eps = 1e-3f) { return std::fabs(a - b) < eps; }

}  // namespace orv::app::test
