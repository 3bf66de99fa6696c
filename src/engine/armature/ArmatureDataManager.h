#pragma once
// The registry of loaded animations. An animation file set is X.png (the
// texture), X.plist (its atlas) and X.xml (the description, see
// ArmatureDataParser.h; X.xmlxz may stand in for it). Loading registers every
// armature the description defines by name; Armature::create(name) builds
// from that. Removal drops the data, the atlas frames and the texture;
// armatures already built keep their own share of the data.
//
// Asynchronous loads ride on the texture cache's frame-loop loading: the
// texture is decoded on a later frame, and then the description is read and
// the callback runs, all on the frame loop. A cancelled load never calls back.
// Loads belong to their requesters as texture loads do (LoadOwner.h): one
// whose requester has gone is dropped before anything is read, unless it
// fills the cache, in which case the animation is still registered and only
// the callback is skipped.
//
// One manager serves the current director; when a new director takes over
// (each test makes its own) the manager starts empty again.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/armature/ArmatureData.h"
#include "engine/render/Texture.h"
#include "engine/resources/LoadOwner.h"
#include "engine/resources/TextureCache.h"

namespace orv::engine {

using ArmatureLoadId = uint64_t;

class ArmatureDataManager {
 public:
  static ArmatureDataManager& getInstance();

  // Loads a file set now. False (logged) when the description is missing or
  // malformed; then nothing is registered. A missing texture or atlas only
  // makes the bones draw placeholders. Loading a description again re-adds
  // its atlas and texture but keeps the data read the first time.
  bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                           const std::string& configFilePath);
  // The same with X.png and X.plist beside X.xml.
  bool addArmatureFileInfo(const std::string& configFilePath);

  // Starts a background load for `owner`; `done(ok)` runs on the frame loop
  // once it has finished (ok as for the synchronous load), while the owner lives.
  ArmatureLoadId addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                          const std::string& configFilePath, LoadOwner owner,
                                          std::function<void(bool)> done);
  ArmatureLoadId addArmatureFileInfoAsync(const std::string& configFilePath, LoadOwner owner,
                                          std::function<void(bool)> done);
  void cancelAsync(ArmatureLoadId id);
  void cancelAllAsync();
  bool isLoading(ArmatureLoadId id) const;
  size_t pendingAsyncCount() const;

  // Drops what the file set registered: its armatures, the atlas frames and
  // the texture. Pending loads of the same description are cancelled.
  void removeArmatureFileInfo(const std::string& configFilePath);
  bool isFileLoaded(const std::string& configFilePath) const { return files_.count(configFilePath) > 0; }
  // Loaded, and its atlas's frames still held: the file set draws as it is.
  // A file that is loaded but not ready takes addArmatureFileInfo again,
  // which brings its atlas back without reading the description again.
  bool isFileReady(const std::string& configFilePath) const;

  ArmatureDataPtr getArmatureData(const std::string& name) const;
  std::vector<std::string> getArmatureNames() const;  // sorted

  // Forgets every file and armature and cancels pending loads.
  void clear();

 private:
  struct FileInfo {
    std::string image, plist;
    std::vector<std::string> armatures;
  };
  struct Registered {
    ArmatureDataPtr data;
    std::string file;
  };
  struct Pending {
    AsyncLoadId textureLoad = 0;
    std::string image, plist, config;
    LoadOwner requester;
    std::function<void(bool)> done;
  };
  // Forgets loads the texture cache dropped because their requester went.
  void forgetDroppedLoads();

  void bindToCurrentDirector();
  bool load(const std::string& image, const std::string& plist, const std::string& config, TexturePtr texture);
  void onTextureLoaded(ArmatureLoadId id, uint64_t generation, TexturePtr texture);

  std::map<std::string, FileInfo> files_;
  std::map<std::string, Registered> armatures_;
  std::map<ArmatureLoadId, Pending> pending_;
  ArmatureLoadId nextId_ = 1;
  uint64_t generation_ = 1;  // bumped by clear(): completions from before are ignored
  uint64_t boundTo_ = 0;     // scheduler generation of the director served
  LifeToken life_;
};

}  // namespace orv::engine
