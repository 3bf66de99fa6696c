#pragma once
// SDL, SDL_ttf and SDL_image keep process-wide state (error buffers, font
// engine). This starts them once and shuts them down at process exit.
namespace orv::engine {

// Starts SDL's core and the font engine; false when the font engine is unavailable.
bool ensureSdlLibraries();

}  // namespace orv::engine
