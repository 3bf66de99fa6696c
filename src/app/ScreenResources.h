#pragma once
// What a screen releases of the resources it listed, and the purge of
// textures and sprite frames that nothing uses any more.
namespace orv::app {

class UIController;

// Unloads every sound of the controller's soundLst.
void unloadScreenSounds(const UIController& controller);
// Removes the sprite frames of its atlases, the data of its skeletal
// animations and unloads its sounds.
void releaseScreenResources(const UIController& controller);
// Drops every cached sprite frame, then every cached texture, that nothing uses.
void purgeUnusedTextures();

}  // namespace orv::app
