#pragma once
// The request handlers of the world, one family a file. A later family adds
// its file here and one line to addAllHandlers.
namespace orv::devserver::world {

class World;

// The day change: the daily counts of the records and the cross-day request;
// the tutorial's record.
void addBaseHandlers(World& world);
// The profile: avatar and nickname.
void addProfileHandlers(World& world);
// The chat: the world channel and the blacklist.
void addChatHandlers(World& world);
// The mailbox: each player's mails, reading and claiming, the pushed mail.
void addMailHandlers(World& world);
// Goods: composing, strengthening worn items, fitting and removing gems.
void addGoodsHandlers(World& world);
// Watching a battle the server runs (live.json).
void addBattleWatchHandlers(World& world);
// Items: selling, stamina packs, experience books, opening boxes (boxes.json).
void addItemHandlers(World& world);

inline void addAllHandlers(World& world) {
  addBaseHandlers(world);
  addProfileHandlers(world);
  addChatHandlers(world);
  addMailHandlers(world);
  addGoodsHandlers(world);
  addBattleWatchHandlers(world);
  addItemHandlers(world);
}

}  // namespace orv::devserver::world
