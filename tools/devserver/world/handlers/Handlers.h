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
// The server-unique achievements (achieve.json): the list and the broadcast.
void addAchieveHandlers(World& world);
// Sweeping campaign instances cleared with three stars.
void addSweepHandlers(World& world);
// The stamina counted on the server's clock before every request and entry.
void addStaminaHandlers(World& world);
// The team level: a record kept with experience past its levels' needs is
// raised at the entry.
void addLevelHandlers(World& world);
// The campaign: a stage's fight with its drops, the chapter star boxes.
void addCampaignHandlers(World& world);

// The monthly sign-in.
void addSignHandlers(World& world);
// The online-time gift: its data and its lottery draw.
void addOnlineBagHandlers(World& world);
// The tasks: claims, liveness boxes, the day change of liveness and meals.
void addTaskHandlers(World& world);
// Items: selling, stamina packs, experience books, opening boxes (boxes.json).
void addItemHandlers(World& world);
// Hero growth: star-up, quality-up and level-up by potions.
void addHeroGrowthHandlers(World& world);
// Recruiting a hero from its shards.
void addHeroRecruitHandlers(World& world);
// The ends of battles: the PvE reports, the half-PvP result, the series
// results and the post-battle messages.
void addBattleEndHandlers(World& world);
// The saved line-ups.
void addLineupHandlers(World& world);
// The climb tower's run: the offer, the choice, the fight's start and
// report, the floor box and the sweep, the daily reset.
void addTowerHandlers(World& world);
// The start of the battles the server starts (pvpstart.json): the sides and
// the duel's loading progress.
void addBattleStartHandlers(World& world);
// The activities (activities.json): the table by version, the threshold
// claims and the progress of the enter-game record.
void addActivityHandlers(World& world);
// The money tree: shakes, its boxes, the day's reset and other players' shakes.
void addMoneyTreeHandlers(World& world);
// The hero screen's one-key dressing and strengthening, and the skill points.
void addOneKeyHandlers(World& world);
// The skill tab: the battle skill's choice and skill raises.
void addHeroSkillHandlers(World& world);
// The mines: invitations, defence records and their energy, buying energy.
void addMineHandlers(World& world);
// The chat's system broadcasts, started by the control command "syschat".
void addChatBroadcastHandlers(World& world);
// The escort: the roads' caravans, an owner's info, the grade, the start,
// the robbery log and the purchases of runs and robberies.
void addEscortHandlers(World& world);
// The demon invasion: the list, help requests, the named helper, bought
// help battles, and the invasions handed out at an entry.
void addEvilHandlers(World& world);

// The mystery shop: the guard query, buying, refreshing, the break-down of
// soul stones, the dividend, the challenge and the guard fights with their
// records, the guard team, and the control path's changes.
void addMysteryShopHandlers(World& world);
// The private messages: list, fetch, send, pushes and their receipts, with
// the chat fixture's scripted peer.
void addPrivateChatHandlers(World& world);
// The daily purchases (stamina, skill points, talent and elite resets) and
// the control path's recharge and module-data notices.
void addCostHandlers(World& world);
// Gift codes of the fixture (cdkeys.json), each once per player.
void addCdkeyHandlers(World& world);

// The player card: public profiles, and in a tools world the mute and
// sensitive-word requests.
void addPlayerInfoHandlers(World& world);

// The friends (friends.json): the friend list, requests and their answers,
// stamina gifts and collections, search, recommendations and the friendly
// challenge, with pushes to the players concerned.
void addFriendHandlers(World& world);

// A hero's equipment: putting on, taking off with its refund, replacing.
void addEquipmentHandlers(World& world);

// Artifacts and awakening: refining and breaking down artifacts, resonance
// grids and the star ceiling, awakening, and the refined attributes' rolls.
void addArtifactHandlers(World& world);

// The ranked arena (arena.json): the open answer, the exchange of the
// opponents offered, bought challenges, the cleared cool-down, the
// leaderboard and the challenge log; each player's own ladder.
void addArenaHandlers(World& world);

// The city wall: the other players whose figures walk in the main city,
// one swapped at each refresh (friends.json "cityPlayers", "cityBench").
void addCityWallHandlers(World& world);

// The main city's timed pushes after each entry (citypushes.json): an
// invitation, a module record, an achievement, a union warehouse change.
void addCityPushHandlers(World& world);

// The free duels (ladder.json): the opening, the opponents' sync and
// refresh, the matching setting, invitations both ways with the fixture
// players' answers, the board, the duel log and the relayed battle
// requests; the duels themselves run on the server.
void addLadderHandlers(World& world);

// The peerless and sky arenas (series.json): their requests, the series of
// best of three fights the server runs and serves fight by fight, and the
// series a fixture peer starts against the player's defence.
void addSeriesArenaHandlers(World& world);

// The leaderboards: power, best hero, unions, recharge, seals, chapter
// damage, world boss and guard earnings, from a seeded row generator.
void addBoardHandlers(World& world);
// The world boss's record (battleend.json "worldBoss", a fixed ranking).
void addWorldBossHandlers(World& world);
// The summoning altar (altardraws.json): the soul hero, the coin, diamond
// and soul summons with their free summons, prices and pity runs.
void addAltarHandlers(World& world);

inline void addAllHandlers(World& world) {
  addBaseHandlers(world);
  addStaminaHandlers(world);
  addLevelHandlers(world);
  addProfileHandlers(world);
  addChatHandlers(world);
  addMailHandlers(world);
  addGoodsHandlers(world);
  addBattleWatchHandlers(world);
  addAchieveHandlers(world);
  addSweepHandlers(world);
  addCampaignHandlers(world);
  addSignHandlers(world);
  addOnlineBagHandlers(world);
  addTaskHandlers(world);
  addItemHandlers(world);
  addHeroGrowthHandlers(world);
  addHeroRecruitHandlers(world);
  addBattleEndHandlers(world);
  addLineupHandlers(world);
  addTowerHandlers(world);
  addBattleStartHandlers(world);
  addActivityHandlers(world);
  addMoneyTreeHandlers(world);
  addOneKeyHandlers(world);
  addHeroSkillHandlers(world);
  addMineHandlers(world);
  addChatBroadcastHandlers(world);
  addEscortHandlers(world);
  addEvilHandlers(world);
  addMysteryShopHandlers(world);
  addPrivateChatHandlers(world);
  addCostHandlers(world);
  addPlayerInfoHandlers(world);
  addCdkeyHandlers(world);
  addFriendHandlers(world);
  addEquipmentHandlers(world);
  addArtifactHandlers(world);
  addArenaHandlers(world);
  addCityWallHandlers(world);
  addCityPushHandlers(world);
  addLadderHandlers(world);
  addSeriesArenaHandlers(world);
  addBoardHandlers(world);
  addWorldBossHandlers(world);
  addAltarHandlers(world);
}

}  // namespace orv::devserver::world
