/*
 * Gives back the resources a controller listed and, as a separate step, purges the shared caches.
 * For sounds and skeletal data a hook set in SceneResourceOps takes the place of the audio or
 * engine call.
 */
#include "app/ScreenResources.h"

#include "app/Audio.h"
#include "app/UIControl.h"
#include "app/scenes/SceneResourceOps.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace orv::app {

void unloadScreenSounds(const UIController& controller) {
  auto& ops = SceneResourceOps::current();
  // The hook wins over Audio; with neither present the sound is skipped. Unloading goes by file,
  // the second half of the pair.
  for (auto& [path, file] : controller.soundLst) {
    if (ops.unloadSound) ops.unloadSound(file);
    else if (Audio) Audio->unloadSound(file);
  }
}

void releaseScreenResources(const UIController& controller) {
  // Sprite frames have no hook and always go straight to the engine's cache.
  for (auto& plist : controller.atlasPlistLst) engine::spriteFrameCache().removeSpriteFramesFromFile(plist);
  auto& ops = SceneResourceOps::current();
  for (auto& xml : controller.aniXmlLst) {
    if (ops.removeArmature) ops.removeArmature(xml);
    else engine::ArmatureDataManager::getInstance().removeArmatureFileInfo(xml);
  }
  unloadScreenSounds(controller);
}

void purgeUnusedTextures() {
  // Frames first: a frame nobody uses still holds its atlas texture.
  engine::spriteFrameCache().removeUnusedSpriteFrames();
  // Runs second so that textures let go with the frames above can be dropped in the same call.
  engine::textureCache().removeUnusedTextures();
}

}  // namespace orv::app
