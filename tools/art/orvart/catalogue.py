"""The catalogue: every picture and text file of every family, in a fixed
order. It sits above the families (they never import it), so the layers
stay one way: common and the shape kits, then picture, then the families,
then this and the pipeline."""
from orvart.picture import Picture, Text

_CATALOGUE = []


def _families():
    # Imported when asked for, in this order, as the families were always loaded.
    from orvart import figures, heroes, items, kit, monsters, skills
    from orvart import buttons, frames, marks, plates, scenes
    from orvart import (chpt_select, chpt_select_pages, climb_tower, climb_tower_panels, evil, mine,
                        rank_list, spe_ins, world_boss, wushuang)
    from orvart import activity, altar, awaken, maincity_view, maincity_walk, city_widgets, common_plates
    from orvart import discount_shop, hero_equip, fund, guide, hero_card, lineup, lotto, menu_bar
    from orvart import moneytree, on_line_gift, private_shop, quiz, resonate, star_up, open_func_panel
    from orvart import awaken_aura, goods_source, pvp_loading, resource_goods, talent_icons, union_logos
    from orvart import battle_grounds, kit_extras, loading_screens, battle_ready_new
    from orvart import altar_fx, battle_titles, hero_fx, mine_fx, climb_tower_fx, artifact_fx, world_boss_figures
    from orvart import (arena, arena_fx, battle, battle_fx, battle_marks, equip_fx, escort, field_fx,
                        kit_marks, kit_plates, ladder, ladder_fx)
    return (heroes, monsters, kit, items, skills, figures, plates, frames, marks, buttons, scenes,
            rank_list, wushuang, world_boss, evil, spe_ins, chpt_select, chpt_select_pages, climb_tower, climb_tower_panels,
            mine, common_plates, activity, altar, awaken, maincity_view, maincity_walk, city_widgets, discount_shop,
            hero_equip, fund, guide, hero_card, lineup, lotto, menu_bar, moneytree, on_line_gift, private_shop, quiz,
            resonate, open_func_panel, kit_plates, kit_marks, arena, arena_fx, battle, battle_fx, battle_marks,
            equip_fx, escort, field_fx, ladder, ladder_fx, star_up, awaken_aura,
            pvp_loading, talent_icons, goods_source, union_logos, resource_goods,
            loading_screens, battle_grounds, kit_extras, battle_ready_new, hero_fx, altar_fx, battle_titles, mine_fx,
            climb_tower_fx, artifact_fx, world_boss_figures)


def _everything():
    """Pictures and texts of every family, once per run (a family's work is
    the same every time it is asked)."""
    if not _CATALOGUE:
        seen = {}
        for family in _families():
            outputs = list(family.pictures()) + list(getattr(family, "texts", lambda: [])())
            for p in outputs:
                if p.path in seen:
                    raise RuntimeError("%s is written by both %s and %s" % (p.path, seen[p.path], family.__name__))
                seen[p.path] = family.__name__
                _CATALOGUE.append(p)
    return _CATALOGUE


def catalogue():
    """Every picture of every family, in a fixed order; a path drawn twice
    is a fault of the families and stops the build."""
    return [p for p in _everything() if isinstance(p, Picture)]


def texts():
    """Every text file of every family (an atlas's frames, an armature)."""
    return [t for t in _everything() if isinstance(t, Text)]
