#pragma once
// The way into the game as a player takes it: on the login screen, the
// account panel's fields typed into and its login button tapped (or the
// quick registration's link and its result's button), then the zone list's
// enter button, and a new player's first naming confirmed; every step is a
// tap through the touch dispatcher at the control's middle.
#include <functional>
#include <string>

#include "crawl/CrawlClient.h"

namespace orv::crawl {

struct Account {
  std::string name;      // the crawl's own name for it ("new", "veteran", "full")
  std::string user;      // empty with quickRegister
  std::string password;
  bool quickRegister = false;
};

// Logs in up to the main city; false with the step that failed. `handedOut`
// receives the account a quick registration handed out (to log in by name
// from then on). `shown`, when given, is told each panel of the way in once
// it has settled, before it is tapped (the crawl checks it as a screen).
bool logIn(CrawlClient& client, const Account& account, std::string& error, Account* handedOut = nullptr,
           const std::function<void(const std::string& panel)>& shown = nullptr);

}  // namespace orv::crawl
