#pragma once
// The banner: a marquee over whatever screen is open that scrolls the lines
// concerning the player while the main city's ticker is out of sight. The
// chat service asks for it through the source installed here; it is made on
// the running scene when first needed and goes when the service removes it.
namespace orv::app {

void installChatBanner();

}  // namespace orv::app
