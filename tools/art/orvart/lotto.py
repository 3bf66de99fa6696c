"""The lotto panel's reel frame: a recessed slot with a gold rim and a
shade at its top and bottom, drawn nine-slice by the digit reels (the
reels' number font is rasterised from the font, not drawn here)."""
from orvart import common as c
from orvart.picture import Picture


def _reel_frame(w=60, h=110):
    defs = (c.linear("rim", [(0, "#fad66e"), (0.5, "#e0a840"), (1, "#a0681e")]) +
            c.linear("slot", [(0, "#000000", 0.6), (0.16, "#1c0a0e", 1), (0.5, "#341216"), (0.84, "#1c0a0e"),
                              (1, "#000000", 0.6)]) +
            c.linear("glass", [(0, "#ffffff", 0), (0.5, "#ffffff", 0.08), (1, "#ffffff", 0)]))
    body = '<path d="%s %s" fill="url(#rim)" fill-rule="evenodd"/>\n' % (c.rounded_d(0, 0, w, h, 10), c.rounded_d(3, 3, w - 6, h - 6, 8))
    body += c.shape(c.rounded_d(3, 3, w - 6, h - 6, 8), "#461418", "none", 0)
    body += c.shape(c.rounded_d(6, 6, w - 12, h - 12, 6), "url(#slot)", "none", 0)
    body += c.shape(c.rounded_d(6, 6, w - 12, h - 12, 6), "url(#glass)", "none", 0)
    body += c.shape(c.rounded_d(0.75, 0.75, w - 1.5, h - 1.5, 9.5), "none", "#6e4210", 1.5)
    return c.document(w, h, body, defs)


def pictures():
    return [Picture("res/common/texture/Button_Small_Close.png", 60, 110, _reel_frame())]
