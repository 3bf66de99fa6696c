#pragma once
// A headless client with its core services, a writable folder for fixture
// layouts and files, and controllers that write what happens to them into
// one shared log ("A:enter", "A:resume", ...).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CoreServices.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/GlobalDefine.h"
#include "app/uitab/common/CacheM.h"
#include "app/scenes/SceneResourceOps.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/render/Image.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace orv::app::screens_test {

// Writes its life into a shared log under its tag.
class Probe : public UIController {
 public:
  Probe(std::string tag, std::vector<std::string>* log, std::string cls = "Probe")
      : tag_(std::move(tag)), cls_(std::move(cls)), log_(log) {}
  const char* className() const override { return cls_.c_str(); }
  void onEnter() override {
    note("enter");
    if (onEnterFn) onEnterFn(*this);
  }
  void onExit() override { note("exit"); }
  void onUpdate(double dt) override {
    ++updates;
    lastDt = dt;
    if (onUpdateFn) onUpdateFn(*this);
  }
  void onPause() override { note("pause"); }
  void onResume() override { note("resume"); }
  void playMusic() override { ++musicAsks; }
  std::vector<std::string> getSyncTextures() const override { return textures; }
  std::vector<std::string> getSyncAnimations() const override { return animations; }
  std::vector<std::string> getSyncSounds() const override { return sounds; }
  std::vector<std::string> getSyncAtlas() const override { return atlases; }

  const std::string& tag() const { return tag_; }
  std::vector<std::string> textures, animations, sounds, atlases;
  int updates = 0;
  double lastDt = 0;
  int musicAsks = 0;
  std::function<void(Probe&)> onEnterFn, onUpdateFn;

 private:
  void note(const char* what) {
    if (log_) log_->push_back(tag_ + ":" + what);
  }
  std::string tag_;
  std::string cls_;
  std::vector<std::string>* log_;
};

inline constexpr const char* kScreenLayout = "res/uitab/test/screen.json";

// A layout of `widgets` widgets under one root panel.
inline std::string layoutJson(int widgets = 1) {
  std::string kids;
  for (int i = 1; i < widgets; ++i) {
    if (!kids.empty()) kids += ",";
    kids += R"({"type": "Layout", "name": "w)" + std::to_string(i) +
            R"(", "anchor": [0, 0], "position": [)" + std::to_string(i % 50) + R"(, 0], "size": [10, 10]})";
  }
  return R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0], "size": [1136, 640],
            "backgroundColor": [10, 20, 30], "children": [)" +
         kids + "]}}";
}

class ScreenFixture : public test::EngineFixture {
 protected:
  explicit ScreenFixture(engine::HeadlessOptions options = {}) : test::EngineFixture(options) {
    sessionGlobals().GameUPTime = 0;
    sessionGlobals().CollectgarbageTime = 10;
    sessionGlobals().IsSkipGuideF = false;
    files.write(kScreenLayout, layoutJson());
    services = std::make_unique<CoreServices>(module);
  }
  ~ScreenFixture() override {
    // Every screen leaves the scene while the services it uses still exist.
    scene->removeAllChildren();
    CacheM.uninstall(&cache);
    SceneResourceOps::current() = {};
    services.reset();
  }

  void useCache(size_t heroNum = 4) {
    cache.init(heroNum);
    CacheM.install(&cache);
  }
  std::shared_ptr<Probe> probe(const std::string& tag, const std::string& cls = "Probe") {
    auto p = std::make_shared<Probe>(tag, &log, cls);
    probes[tag] = p;
    return p;
  }
  // A probe made earlier, while its screen (or the test) holds it.
  std::shared_ptr<Probe> P(const std::string& tag) const {
    auto it = probes.find(tag);
    return it == probes.end() ? nullptr : it->second.lock();
  }
  // Opens a probe screen named `uiName` (its tag by default).
  UIControlPtr open(const std::string& tag, const ScreenLayerPtr& parent = nullptr, std::string uiName = "") {
    return ScenesM->addCCSUI(probe(tag), kScreenLayout, uiName.empty() ? tag : uiName, parent);
  }
  // The log lines of one tag, without the tag.
  std::vector<std::string> lifeOf(const std::string& tag) const {
    std::vector<std::string> out;
    for (auto& line : log)
      if (line.rfind(tag + ":", 0) == 0) out.push_back(line.substr(tag.size() + 1));
    return out;
  }
  void writePng(const std::string& rel, int w = 2, int h = 2) {
    engine::Image img(w, h, {200, 100, 50, 255});
    files.write(rel, "");  // makes the folders
    ASSERT_TRUE(engine::writePng(img, files.file(rel)));
  }

  test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  CQzNetModule module;
  std::unique_ptr<CoreServices> services;
  Cache cache;
  std::vector<std::string> log;
  // Held weakly: a screen's wrapper owns its controller.
  std::map<std::string, std::weak_ptr<Probe>> probes;
};

}  // namespace orv::app::screens_test
