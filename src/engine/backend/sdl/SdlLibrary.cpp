/*
 * Starts SDL, SDL_ttf and SDL_image through one function-local static, built on the first call to
 * ensureSdlLibraries and destroyed at process exit.
 */
#include "engine/backend/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace orv::engine {
namespace {
struct Libraries {
  bool ttf = false;
  Libraries() {
    SDL_Init(0);
    ttf = TTF_Init() == 0;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  }
  ~Libraries() {
    IMG_Quit();
    if (ttf) TTF_Quit();
    SDL_Quit();
  }
};
}  // namespace

bool ensureSdlLibraries() {
  static Libraries libs;
  return libs.ttf;
}

}  // namespace orv::engine
