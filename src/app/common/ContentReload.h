#pragma once
// Puts the content of a newly installed update in force between frames: the
// staged table set, the texts, the bitmap fonts, and the purge of unused
// textures and sprite frames and of the held layout clones. Nothing changes
// for readers during the frame that asks for it; the frame loop applies it at
// the start of the next one.
//
// Whatever keeps something a reload replaces (held layout clones, unused
// textures) listens for the reload; listeners run once the new content is in
// force, in the order they were added.
#include <functional>
#include <memory>

namespace orv::app::props {
class TableSet;
}

namespace orv::app {

// Stages a loaded, checked table set and the reload of everything else.
void stageContentReload(std::unique_ptr<props::TableSet> tables);
bool contentReloadStaged();

// Reads the content again as the start-up does, from the update in force
// (tables through the resource lookup, texts, fonts, and through the
// listeners the held layouts and textures), staged like an update's reload.
// `then` runs once it is in force, at the start of the next frame, outside
// whatever asked for it. A table that no longer loads keeps the tables in
// force (logged); the rest is reloaded all the same.
void reloadContent(std::function<void()> then);

// The frame poller: releases the table set retired by the last swap and, when
// a reload is staged, applies it. True when a reload was applied.
bool applyStagedContent();

using ContentReloadListener = std::function<void()>;
// A handle for removeContentReloadListener (never 0).
int addContentReloadListener(ContentReloadListener listener);
void removeContentReloadListener(int handle);

}  // namespace orv::app
