#pragma once
// What a benchmark of the whole client sets up around it: a scratch writable
// folder (removed afterwards), the recording audio engine and a quiet log, so
// that a start-up reads no earlier run's files, plays nothing and writes no
// line while it is timed.
#include <filesystem>
#include <memory>
#include <string>

#include "QuietLog.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "platform/FileSystem.h"

namespace orv::bench {

class ClientBenchRig {
 public:
  explicit ClientBenchRig(const std::string& folderName)
      : dir_(std::filesystem::temp_directory_path() / folderName) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    fs::setWritableDir(dir_.string());
  }
  ~ClientBenchRig() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ClientBenchRig(const ClientBenchRig&) = delete;
  ClientBenchRig& operator=(const ClientBenchRig&) = delete;

 private:
  QuietLog quiet_;
  std::filesystem::path dir_;
  engine::ScopedAudioEngine audio_{std::make_shared<engine::RecordingAudio>()};
};

}  // namespace orv::bench
