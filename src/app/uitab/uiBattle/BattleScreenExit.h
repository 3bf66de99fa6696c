#pragma once
// How a notice outside the battle screen ends the open battle: whether one
// is open, and closing it. A notice that has reported the battle itself
// (an escape result) closes it without the screen reporting a second time.
namespace orv::app::battleScreenExit {

// A battle screen is open (BATTLEUIC).
bool isOpen();
// Destroys the open battle screen by its name; false when none is open.
// With `reported`, the screen sends no escape result of its own on the way out.
bool close(bool reported = false);

}  // namespace orv::app::battleScreenExit
