#pragma once
// The first draws of a software-drawn frame that repeat the last frame's
// are not drawn again: the surface they left is kept as a picture and put
// back. A screen that stands still (the city with its background layers, a
// battle's field) repeats them frame after frame, and putting back a
// picture costs one copy of the surface instead of blending its layers.
//
// The kept picture is the surface after the first N draws of a frame that
// began from the same clear colour on a surface of the same shape; a later
// frame whose first N draws are the same (DrawRecord.h) left exactly those
// pixels, so it starts from the picture. Its draws are held while they
// repeat; should one differ before the N-th, the held ones are drawn after
// all. A picture is kept only where the draws it stands for would change
// more pixels than a copy of the surface moves.
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/DrawRecord.h"

namespace orv::engine {

class RepeatedDraws {
 public:
  // Drawing worth fewer surfaces' pixels than this is drawn again.
  static constexpr float kWorthSurfaces = 2;

  // What the frames are drawn into.
  class Canvas {
   public:
    // Draws a held draw now, as it was asked (its clip included).
    virtual void replay(const DrawRecord& draw, const Texture* texture) = 0;
    // The surface's pixels out and back in; false when they cannot be reached.
    virtual bool copyOut(std::vector<uint32_t>& pixels) = 0;
    virtual bool copyIn(const std::vector<uint32_t>& pixels) = 0;

   protected:
    ~Canvas() = default;
  };

  // What a kept picture is valid for.
  struct Shape {
    int width = 0, height = 0;
    float scale = 1, offsetX = 0, offsetY = 0;
    Color4B clear;
    bool operator==(const Shape&) const = default;
  };

  // A frame begins; `on` is false where frames are not kept (a window's
  // renderer, SDL drawing everything).
  void beginFrame(bool on, const Shape& shape);
  // The frame's next draw; true when it is held rather than drawn now.
  bool hold(DrawRecord draw, const Texture* texture, Canvas& canvas);
  // Something that is not a recorded draw is about to change the surface
  // (a missing picture's name): the frame stops repeating here.
  void interrupt(Canvas& canvas);
  void endFrame(Canvas& canvas);

  // Draws of the last frame that the kept picture stood for.
  size_t servedDraws() const { return served_; }

 private:
  // The frame's draws stop repeating the last frame's at `at`.
  void stopAt(size_t at, Canvas& canvas);

  bool on_ = false;
  Shape shape_;
  std::vector<DrawRecord> last_, now_;
  std::vector<const Texture*> nowTextures_;  // this frame's, for drawing held draws
  std::vector<uint32_t> kept_;               // the surface after the first keptAt_ draws of last_
  size_t keptAt_ = 0;
  bool repeating_ = false;  // every draw of this frame so far repeats last_
  bool restored_ = false;   // the kept picture was put back this frame
  float pixels_ = 0;        // what the repeating draws so far may change
  size_t restoredFor_ = 0;  // draws the picture put back this frame stood for
  size_t served_ = 0;
};

}  // namespace orv::engine
