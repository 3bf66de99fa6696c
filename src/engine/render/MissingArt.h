#pragma once
// How a picture that is not shipped is drawn: a neutral skin of our own,
// chosen by what the picture is for (a panel, a button, a text field, a bar
// and its track,
// a tab, an icon frame in its quality colour, a portrait, a divider). One
// palette, rounded frames, drawn as filled quads so it looks the same on
// every backend. The picture's file name is never shown to a player; tester
// builds show it on request (ORVANE_SHOW_MISSING_ART=1).
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace orv::engine {

class Renderer;
struct Quad;

enum class SkinKind : uint8_t {
  Auto,  // by the picture's name
  Plain,
  Panel,
  Button,
  TextField,
  Bar,
  Track,  // the empty groove a bar fills
  Tab,
  IconFrame,
  Portrait,
  Divider,
};

// The kind a picture's file or frame name suggests (Plain when nothing does).
SkinKind skinKindForName(const std::string& name);

// The frame colour of an icon frame named after a quality ("white", "green",
// ... or a digit 1 to 6); grey when the name gives none.
Color4B qualityColourForName(const std::string& name);

// Draws the skin of a missing picture over `q`; `kind` Auto picks it by name.
// A portrait under a tint other than white is filled with that colour (the
// hero's own, set by the widget that shows it); `grey` draws every colour as
// its grey, as a grey-shaded picture would be.
void drawMissingSkin(Renderer& r, const Quad& q, SkinKind kind, const std::string& name, uint8_t opacity,
                     Color3B tint = {255, 255, 255}, bool grey = false);

// Whether missing pictures also carry their file names (tester builds only,
// and only with ORVANE_SHOW_MISSING_ART=1; read once).
bool showMissingArtNames();

}  // namespace orv::engine
