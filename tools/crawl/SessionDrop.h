#pragma once
// A connection the world drops while the crawl plays. Once in a run, on the
// first screen the crawl reaches two states deep or more (none over it, not
// the main city), the world closes the client's session without a word, as
// a phone's network going away does, and the crawl does what a player does:
// waits for the reconnect prompt, taps its "Reconnect" as it taps any
// control, and waits for the session to be back.
//
// The client keeps its screens open under the prompt and enters the game
// again on its own once the connection is made (Reconnect.h): the player
// must find the same view, the main city under it, no refusal, and a
// session that answers.
#include <functional>
#include <string>
#include <vector>

#include "crawl/Controls.h"
#include "crawl/ScreenState.h"

namespace orv::crawl {

struct SessionDrop {
  // Asks the world to drop the client's session; false with the reason.
  std::function<bool(std::string& why)> drop;
  // Whether the world holds the client's session whole again (the player
  // entered again, a request answered); asked again and again while the
  // crawl waits, on the machine's clock.
  std::function<bool()> back;
  // Machine seconds the prompt may take to show once the world has closed
  // the connection, and the session to be back after the tap; then client
  // seconds the prompt is given on the client's own clock as well (a client
  // that notices the loss only when its heartbeat goes unanswered).
  double promptSeconds = 10;
  double backSeconds = 30;
  double promptClientSeconds = 30;
};

// Whether the drop comes in `s`, newly reached `depth` states deep.
bool dropsIn(const ScreenState& s, int depth);

// The reconnect prompt's "Reconnect" among `controls`, by what a person
// reads on it; none when it is not shown.
const Control* reconnectControl(const std::vector<Control>& controls);

// Moves the client's connections along on the machine's clock, no client
// time passing, until `done` says yes (true) or `seconds` have gone (false).
bool untilOnMachine(double seconds, const std::function<bool()>& done);

}  // namespace orv::crawl
