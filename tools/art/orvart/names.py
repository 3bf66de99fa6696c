"""Every resource the client can ask for, and which of them the tree does
not ship.

Two sources of names: the literal paths written in the client's code and
in the layouts, and the paths the loaders build from table rows. Each rule
below names the loader it follows, so that a change there is easy to carry
over here."""
import os
import re

from orvart.picture import ROOT, table
from orvart.source_scan import call_args, pair_sources, value

LITERAL = re.compile(r'"(res/[A-Za-z0-9_./-]+\.(?:png|jpg|plist|xml|fnt|mp3|ogg|wav|ttf|json|csb))"')
COMMENT = ("//", "/*", "* ")
HERO_CHIP = (30001, 32000)      # src/app/common/IdRanges.h
OTHER_CHIP = (32001, 38000)
NO_ARM_BUFF = {25, 26, 35, 36, 65, 66, 70}   # src/app/uitab/uiBattle/BattleDefines.cpp
FLY_TYPES = (1, 74)
MAX_UNIT_ID = 99999
SCREEN_EFFECTS = [
    ("res/common/animations/effect/head_change_icon/", "tab_2", "UIHeadAttrController"),
    ("res/uitab/uiAwaken/animations/", "juexingtx", "AwakenHeroPanel"),
    ("res/common/animations/effect/summon_hero/", "tab_3", "summonHero"),
    ("res/common/animations/effect/summon_hero/", "tab_3_2", "summonHero"),
    ("res/common/animations/effect/hero_upgrade/", "tab_17", "useGoods, SettleTeamList"),
    ("res/common/animations/effect/hero_eatExp/", "tab_22", "useGoods"),
    ("res/common/animations/effect/heroPanel/", "tab_48", "imgHero::setCanCall"),
    ("res/common/animations/effect/altar_call/", "tab_7", "callArm"),
    ("res/uitab/uiShop/animations/", "tab_56", "discountShopItem"),
    ("res/uitab/uiHeroCard/animations/", "gongxihuode", "heroCardResult"),
    ("res/common/animations/battle/", "tab_18", "SuccessEffectUI's plate and stars"),
    ("res/common/animations/battle/", "tab_19", "FailureEffectUI's plate"),
    ("res/common/animations/battle/", "tab_20", "TimeoutEffectUI's plate"),
]
# Code tables that name their pictures without the folder, which a constant
# of the class's header gives and the loader puts in front at run time:
# (header, constant, table's source, loader). Every bare "name.png" quoted in
# the source is one row's picture.
FOLDER_TABLES = [
    ("src/app/uitab/battleSettlement/pieces/SettleJumpList.h", "kIconDir",
     "src/app/uitab/battleSettlement/pieces/SettleJumpList.cpp", "a lost battle's tile (SettleJumpList)"),
]
BARE_PICTURE = re.compile(r'"([A-Za-z0-9_.-]+\.(?:png|jpg))"')
GUIDE_STEP_LISTS = ("OutGuideLst", "OutGuideLst_EN", "InnerGuideLst", "InnerGuideLst_EN")
MAX_NPC_ID = 9999               # src/app/guide/GuideStepLook.h: a larger id shows no portrait
BATTLE_FONTS = ["RedNum", "OrangeNum", "PurpleNum", "GreenNum", "YellowNum", "BattleMyChar", "BattleEnemyChar"]


def _code_lines(full):
    """A source file's lines that are not comments (a path in a comment is
    an example, not a request)."""
    with open(full, encoding="utf-8", errors="replace") as fh:
        return [l for l in fh.read().split("\n") if not l.lstrip().startswith(COMMENT)]


def _literals():
    """Quoted "res/..." paths in src/ and in the layouts under res/uitab."""
    out = {}
    scan = [("src", (".cpp", ".h")), (os.path.join("res", "uitab"), (".json",))]
    for top, exts in scan:
        for base, _, files in os.walk(os.path.join(ROOT, top)):
            for n in sorted(files):
                if not n.endswith(exts):
                    continue
                full = os.path.join(base, n)
                for m in LITERAL.finditer("\n".join(_code_lines(full))):
                    out.setdefault(m.group(1), "literal " + os.path.relpath(full, ROOT))
    return out


def folder_tables(root=ROOT, tables=None):
    """The pictures of the code tables in FOLDER_TABLES: the header's folder
    constant before each bare picture name of the table's source. A table
    whose constant or pictures are not found any more stops the check, so
    that a renamed constant cannot drop its pictures silently."""
    out = {}
    for header, const, source, loader in FOLDER_TABLES if tables is None else tables:
        folder = re.search(r'\b%s\s*=\s*"(res/[A-Za-z0-9_./-]*/)"' % re.escape(const),
                           "\n".join(_code_lines(os.path.join(root, header))))
        if not folder:
            raise RuntimeError("names: %s has no folder constant %s (FOLDER_TABLES)" % (header, const))
        pictures = BARE_PICTURE.findall("\n".join(_code_lines(os.path.join(root, source))))
        if not pictures:
            raise RuntimeError("names: %s names no picture (FOLDER_TABLES)" % source)
        for n in pictures:
            out.setdefault(folder.group(1) + n, "%s, %s + name" % (loader, const))
    return out


def npc_heads(guide_rows):
    """The guide's speakers' portraits by the NPCID of every step of either
    language (GuideStepDisplay::createNpcMsg: kNpcHeadDir + NPCID + ".png";
    0 shows none)."""
    out = {}
    for r in guide_rows:
        for lst in GUIDE_STEP_LISTS:
            for step in r.get(lst) or []:
                npc = step.get("NPCID") if isinstance(step, dict) else None
                if isinstance(npc, int) and not isinstance(npc, bool) and 0 < npc <= MAX_NPC_ID:
                    out.setdefault("res/common/texture/head/npc/%d.png" % npc,
                                   "guide speaker by NPCID (GuideStepDisplay::createNpcMsg), guide %s" % r.get("ID"))
    return out


def _armature(base):
    """An armature loads its atlas, frame list and bones together
    (addArmatureFileInfo(base.png, base.plist, base.xml))."""
    return [base + ".xml", base + ".png", base + ".plist"]


ARMATURE_LOAD = re.compile(r"\bMyArm::(?:newArm|create)\(")


def armature_loads(src=os.path.join(ROOT, "src")):
    """The armatures the code loads by a name and a folder it always has
    (MyArm::newArm(name, dir) and MyArm::create(name, dir) load dir + name),
    literals or constants of the file pair and the headers of its folder it
    includes: a name and folder kept as two constants never form a quoted
    path of their own."""
    out = {}
    for stem, text, constants in pair_sources(src):
        for m in ARMATURE_LOAD.finditer(text):
            args = call_args(text, m.end())
            if len(args) < 2:
                continue
            arm, folder = value(args[0], constants), value(args[1], constants)
            if not arm or not folder or not folder.startswith("res/") or not folder.endswith("/"):
                continue
            for p in _armature(folder + arm):
                out.setdefault(p, "armature load (%s)" % os.path.relpath(stem, src))
    return out


def _ints(v):
    if isinstance(v, bool):
        return []
    if isinstance(v, int):
        return [v]
    if isinstance(v, (list, tuple)):
        return [i for x in v for i in _ints(x)]
    return []


def _tabled():
    out = {}

    def name(path, why):
        out.setdefault(path, why)

    # The awakening overlay the hero screens hang on a figure from six stars
    # on (herobBones::setAwakenArm, heroAni: kAwakenDir + kAwaken).
    for path in _armature("res/common/animations/awaken/awaken"):
        name(path, "awakening overlay (herobBones, heroAni)")

    heroes = table("heroprop")
    units = [r["ID"] for r in heroes]
    forms = [r for r in table("callerprop")]
    monsters = table("monsterprop")
    models = sorted({r["ModelID"] for r in monsters if isinstance(r["ModelID"], int)} |
                    {r["ModelID"] for r in forms if isinstance(r["ModelID"], int)} | set(units))
    # Hero.getIconPath / ActorUI::iconPathOf: heroes and forms below 10000, monsters above.
    for uid in units + [r["ID"] for r in forms]:
        name("res/common/icons/hero/%d.png" % uid, "hero icon (Hero::getIconPath)")
    for m in models:
        if m >= 10000:
            name("res/common/icons/monster/%d.png" % m, "monster icon (Hero::getIconPath)")
    # The altar's card front (cardItem) and the experience list (heroBoard).
    for uid in units:
        name("res/common/icons/hero/%d.jpg" % uid, "hero card (cardItem)")
    # Battle heads and record heads by model id (UIBHHeadView, playerPanel).
    for m in models:
        if 1 <= m <= MAX_UNIT_ID:
            name("res/common/texture/head/actor/%d.png" % m, "head by model id (UIBHHeadView)")
            for p in _armature("res/common/animations/hero/act_%d" % m):
                name(p, "figure by model id (UIBResLists)")
    # Skill icons by hero and skill index (HeroDetailParts, skillView).
    for r in table("skillprop"):
        if isinstance(r["HeroID"], int) and isinstance(r["SkillIdx"], int):
            name("res/common/icons/skill/%d_%d.png" % (r["HeroID"], r["SkillIdx"]), "skill icon (skillView)")
    # Projectiles by fly type and status marks by status id (UIBResLists::addSkill).
    for r in table("skilldataprop"):
        fly = r.get("FlyType")
        if isinstance(fly, int) and FLY_TYPES[0] <= fly <= FLY_TYPES[1]:
            for p in _armature("res/uitab/uiBattle/animations/fly/fly_%d" % fly):
                name(p, "projectile by fly type (UIBResLists)")
        for col in ("BuffParam1", "BuffParam2", "BuffParam3", "MyBuffParam1", "MyBuffParam2", "AppearBuffParam"):
            v = r.get(col)
            buff = v.get("buffID") if isinstance(v, dict) else None
            if isinstance(buff, int) and 0 < buff < 100 and buff not in NO_ARM_BUFF:
                for p in _armature("res/uitab/uiBattle/animations/buff/buff_%d" % buff):
                    name(p, "status mark by status id (UIBResLists)")
    # Hit effects by hit-effect code (UIBFieldObj::hitEffect, preloaded 1 to 15).
    for n in range(1, 16):
        for p in _armature("res/uitab/uiBattle/animations/hit/hit_%d" % n):
            name(p, "hit effect by code (UIBResLists)")
    # ... and by the skill row's hit kind (UIBHView::hitEffect, UIBFieldObj::hitEffect).
    for r in table("skilldataprop"):
        het = r.get("HitEType")
        if isinstance(het, int) and not isinstance(het, bool) and het > 0:
            for p in _armature("res/uitab/uiBattle/animations/hit/hit_%d" % het):
                name(p, "hit effect by the skill's hit kind (UIBHView::hitEffect)")
    # Screen effects whose folder and name are two constants joined at run
    # time (MyArm::create(name, dir) loads dir + name), each with its loader.
    for folder, arm, loader in SCREEN_EFFECTS:
        for p in _armature(folder + arm):
            name(p, "screen effect (%s)" % loader)
    # The battle's floating numbers and words by font name (UIBHView::floatText,
    # UIBFieldObj::hpChangeTip: kFontDir + font + ".fnt").
    for font in BATTLE_FONTS:
        for ext in (".fnt", ".png"):
            name("res/common/fonts/" + font + ext, "battle float font (UIBHView)")
    # Battle backgrounds by the instance's BG list (UIBattleController).
    for r in table("instanceprop"):
        for bg in _ints(r.get("BG")):
            name("res/uitab/uiBattle/textures/bg/%d.png" % bg, "battle background (UIBattleController)")
    # Goods pictures (uiBaseGoodsIcon::picturePathOf) and their frames (frameNumberOf).
    show = {r["ID"]: r["ShowID"] for r in table("GetNormalGoodsShowID")}
    chips = {r["ChipID"]: r["DestID"] for r in table("chipcompprop")}
    chip_hero = {r["ClipItemID"]: r["ID"] for r in heroes}
    for r in table("goodsprop"):
        gid = r["ID"]
        colour = r["Color"] if isinstance(r["Color"], int) else 0
        if HERO_CHIP[0] <= gid <= HERO_CHIP[1]:
            name("res/common/texture/head/actor/%d.png" % chip_hero.get(gid, 0), "hero shard picture (picturePathOf)")
            name("res/common/texture/color/goods/%d.png" % (colour + 10), "hero shard frame (frameNumberOf)")
        elif OTHER_CHIP[0] <= gid <= OTHER_CHIP[1]:
            name("res/common/texture/head/goods/%d.png" % chips.get(gid, 0), "shard picture (picturePathOf)")
            name("res/common/texture/head/goods/%d.jpg" % chips.get(gid, 0), "shard picture (Goods::getIconPath)")
            name("res/common/texture/color/goods/%d.png" % (colour + 100), "shard frame (frameNumberOf)")
        else:
            name("res/common/texture/head/goods/%d.png" % show.get(gid, gid), "goods picture (picturePathOf)")
            name("res/common/texture/head/goods/%d.jpg" % show.get(gid, gid), "goods picture (Goods::getIconPath)")
            name("res/common/texture/color/goods/%d.png" % colour, "goods frame (frameNumberOf)")
    # Equipment: the slot's own picture by sub kind when empty (EquipUI).
    for r in table("equipprop"):
        if isinstance(r.get("SubKind"), int):
            name("res/common/icons/item_subKind/%d.png" % r["SubKind"], "empty equipment slot (EquipUI)")
    # Gems by id (GemLinkButton).
    for r in table("gemprop"):
        name("res/common/texture/head/goods/%d.png" % r["ID"], "gem picture (GemLinkButton)")
    # Hero frames by colour band (HeroDetailParts, UIBHHeadView) and the
    # real-star backgrounds by tier (imgHero).
    for r in table("herocolorprop"):
        if isinstance(r["Color"], int):
            name("res/common/texture/color/hero/%d.png" % r["Color"], "hero colour frame (HeroDetailParts)")
            name("res/common/icons/color/%d.png" % r["Color"], "hero icon frame (Hero::getIconFramePath)")
    for r in heroes:
        if isinstance(r.get("RealStar"), int):
            name("res/common/texture/color/hero/%d_1.png" % r["RealStar"], "real-star background (imgHero)")
    # The versus layer's cards by hero id below kFirstNonHeroId (heroCard::initCard)
    # and its fixed pieces per side (playerLayout, myLoadingBar, basePvpLoading::initBg).
    for uid in units:
        if uid < 1000:
            name("res/uitab/pvpLoading/card/%d.png" % uid, "versus card (heroCard)")
    for side in ("yellow", "blue"):
        for part in ("player/%s_wing", "player/%s_front", "player/%s_name_bg", "loading/%s_bg", "loading/%s",
                     "card/%s"):
            name("res/uitab/pvpLoading/" + part % side + ".png", "versus side piece (pvpLoadingParts)")
    for part in ("bottom", "blue_boom", "vs"):
        name("res/uitab/pvpLoading/other/%s.png" % part, "versus backdrop (basePvpLoading::initBg)")
    # Talent icons by talent id (TalentIconSmall::picturePath).
    for r in table("talentskillprop"):
        name("res/common/icons/talent/%d.png" % r["ID"], "talent icon (TalentIconSmall)")
    # Goods-source row icons by the table's Img (ProvenanceActions).
    for r in table("GoodsProvenanceProp"):
        if isinstance(r.get("Img"), str) and r["Img"]:
            name("res/common/texture/head/open/" + r["Img"], "goods-source icon (ProvenanceActions)")
    # Union logos by IconID, and 0 for a union without one (unionLogoPath).
    for i in [0] + [r["IconID"] for r in table("unioniconprop")]:
        name("res/common/texture/union/logo/%d.png" % i, "union logo (unionLogoPath)")
    # The loading screen's pictures 1 to kPictureCount (UILoadingController).
    for n in range(1, 9):
        name("res/common/texture/loading/%d.png" % n, "loading picture (UILoadingController)")
    # Framed resource icons (ResIconPictures), career badges by career (useGoods),
    # the chart's rings by type (Chart), empty equipment shapes by kind
    # (OneKeyPreview) and the battle-ready plates by bgNumberOf (1 to 5).
    for n in ("coin", "coin_2", "gold", "gold_2", "vit", "vit_2", "EXP_2", "TqMedal", "TqMedal_2", "FWMedal",
              "FWMedal_2", "SunMoney", "SunMoney_2", "ladder_coin", "ladder_coin_2", "heroclip_coin",
              "heroclip_coin_2", "energy", "zhanhun", "zhanhun_2", "wushuang", "wushuang_2", "sky", "sky_2"):
        name("res/common/texture/%s.png" % n, "resource icon, bare or framed (ResIconPictures::kRows)")
    for career in sorted({r["CareerID"] for r in heroes if isinstance(r.get("CareerID"), int)}):
        name("res/common/texture/career_%d.png" % career, "career badge by the hero's career (useGoods)")
        name("res/common/texture/career_%d_bg.png" % career, "career badge ground (useGoods)")
    for n in (1, 2):
        name("res/common/texture/decorate/circle_%d.png" % n, "chart ring by type (Chart)")
    for n in (1, 2, 3):
        name("res/common/texture/decorate/equip_shape_%d.png" % n, "empty equipment shape (OneKeyPreview)")
    for n in range(1, 6):
        name("res/uitab/uiSpeIns/textures/bg_%d.png" % n, "battle-ready plate (bgNumberOf)")
    # Resources sold as goods by their ResInfoProp id (discountShopItem).
    for r in table("ResInfoProp"):
        if isinstance(r["ID"], int) and r["ID"] > 0:
            name("res/common/texture/head/goods/%d.png" % r["ID"], "resource as goods (discountShopItem)")
    # The battle-ready host by instance kind (UIBattleReadyControllerNew::addInsImg).
    for n in ("1", "10001"):
        name("res/common/texture/bighero/%s.png" % n, "battle-ready host (addInsImg)")
    for path, why in (list(npc_heads(table("guideprop")).items()) + list(folder_tables().items()) +
                      list(armature_loads().items())):
        name(path, why)
    # The pictures the cache warms at start, named without their folder (Cache::prewarmedTextures).
    for n in ("10", "101", "102", "103", "20", "21", "30", "31", "32", "40", "41", "42", "43", "44", "50"):
        name("res/common/texture/color/name/%s.png" % n, "warmed name plate (Cache::prewarmedTextures)")
    for n in ("career_1", "career_1_bg", "career_2", "career_2_bg", "career_3", "career_3_bg", "progress_viplv",
              "button/chex_box_arrow", "groove", "gem", "decorate/power_word", "decorate/equip_word", "division",
              "head/hero_lvl_bg", "background/bg_25", "button/add_1", "button/add_2", "decorate/superscript_2",
              "GuideStencil_2"):
        name("res/common/texture/%s.png" % n, "warmed picture (Cache::prewarmedTextures)")
    return out


# Named in the code and never read by this client, each for its reason. The
# router's entries whose screen the client does not build show their notice
# instead of loading the layout (the README lists them); the update manifest
# is made by a release's packaging from the files it ships, and without it
# an update fetches every file.
NOT_READ = {
    "res/uitab/uiUnion/uiUnion.json": "router entry without a screen (the union)",
    "res/uitab/uiReBorn/reBorn.json": "router entry without a screen (reborn)",
    "res/uitab/uiClanWar/uiClanWar.json": "router entry without a screen (the clan war)",
    "res/config/fileMD5.json": "update manifest, made by packaging",
}


def all_names():
    named = {p: why for p, why in _literals().items() if p not in NOT_READ}
    for path, why in _tabled().items():
        named.setdefault(path, why)
    return named


def shipped(path):
    return os.path.isfile(os.path.join(ROOT, path))
