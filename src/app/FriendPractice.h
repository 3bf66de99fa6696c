#pragma once
// A friendly challenge the friend accepted: a local practice battle against
// the friend's side, which reports nothing to the server. Until the line-up
// screen is built it fights the saved practice line-up, else the main one.
namespace orv::app {

// Starts the battle; false (logged) without a friend's side or own heroes.
bool startFriendPractice();

}  // namespace orv::app
