/*
 * Passes drawn text lines to one installed probe, naming the outermost live DrawnTextOwner instead
 * of the label when there is one.
 */
#include "engine/probe/DrawProbe.h"

#include <utility>

#include "engine/render/Renderer.h"

namespace orv::engine {
namespace {
DrawProbe* g_probe = nullptr;
const Node* g_owner = nullptr;
}  // namespace

DrawProbe* setDrawProbe(DrawProbe* probe) { return std::exchange(g_probe, probe); }
DrawProbe* drawProbe() { return g_probe; }

void reportTextLine(const Renderer& r, const Node& label, std::string_view line, const Rect& worldBox,
                    const std::optional<Rect>& worldInk) {
  if (!g_probe || r.isOffscreen() || line.empty()) return;
  std::optional<Rect> clip;
  // Only the innermost clip, the top of the stack, is passed on.
  if (!r.clipStack().empty()) clip = r.clipStack().back();
  g_probe->textLine(g_owner ? *g_owner : label, line, worldBox, clip, worldInk);
}

DrawnTextOwner::DrawnTextOwner(const Node& owner) : previous_(g_owner) {
  // The outermost owner wins: a rich text inside a rich text is one label.
  if (!g_owner) g_owner = &owner;
}

// Owners must end in reverse order of creation; an inner one restores the same outer owner.
DrawnTextOwner::~DrawnTextOwner() { g_owner = previous_; }

}  // namespace orv::engine
