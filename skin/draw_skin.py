#!/usr/bin/python3
"""Draws every picture of the default skin into this folder.

The pictures are committed; run this again after changing it:
    skin/draw_skin.py
Shapes are drawn four times larger and scaled down, for smooth edges.
The numbers in face.xml depend on the sizes drawn here (see the comments
there): the background is 840 x 580 with an 80-pixel toolbar strip.
"""
import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
SCALE = 4

# One palette for the whole skin: a deep green brand colour and calm neutrals.
BRAND = (43, 144, 104)
BRAND_DARK = (20, 82, 59)
BRAND_LIGHT = (61, 184, 135)
PAGE_TOP = (247, 250, 248)
PAGE_BOTTOM = (236, 243, 239)
TRAY = (228, 238, 232)
LINE = (211, 226, 218)
CARD_BORDER = (214, 228, 220)
CARD_CHECKED = (237, 249, 242)
WHITE = (255, 255, 255)
KIND_COLOURS = {
    "all": ((52, 170, 122), (32, 120, 86)),
    "photo": ((247, 160, 76), (226, 110, 44)),
    "media": ((160, 118, 232), (112, 72, 196)),
    "document": ((84, 148, 236), (46, 104, 200)),
}

BG_SIZE = (840, 580)
TOOLBAR_HEIGHT = 80
TRAY_TOP = 506  # the pages' white areas end 426 pixels below the toolbar
CARD_SIZE = (176, 204)
BIG_BUTTON_SIZE = (48, 44)
TOOL_ICON_SIZE = 40


def canvas(size):
    return Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE), (0, 0, 0, 0))


def finish(image, size):
    return image.resize(size, Image.LANCZOS)


def s(value):
    """A length in final pixels, on the enlarged canvas."""
    return int(round(value * SCALE))


def box(x0, y0, x1, y1):
    return [s(x0), s(y0), s(x1), s(y1)]


def gradient(size, top, bottom, horizontal=False):
    """A linear gradient as an RGBA picture."""
    width, height = size
    steps = width if horizontal else height
    strip = Image.new("RGBA", (steps, 1) if horizontal else (1, steps))
    for i in range(steps):
        t = i / max(steps - 1, 1)
        colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)) + (255,)
        strip.putpixel((i, 0) if horizontal else (0, i), colour)
    return strip.resize(size, Image.BILINEAR)


def paint(image, shape_mask, fill):
    """Pours a colour or a picture through a mask onto the image."""
    if isinstance(fill, tuple):
        layer = Image.new("RGBA", image.size, fill if len(fill) == 4 else fill + (255,))
    else:
        layer = fill
    alpha = ImageChops.multiply(layer.getchannel("A"), shape_mask)
    layer = layer.copy()
    layer.putalpha(alpha)
    image.alpha_composite(layer)


def mask_of(size, draw_shape):
    mask = Image.new("L", size, 0)
    draw_shape(ImageDraw.Draw(mask))
    return mask


def rounded_mask(size, rect, radius):
    return mask_of(size, lambda d: d.rounded_rectangle(rect, radius=radius, fill=255))


def shadow(image, shape_mask, offset, blur, opacity):
    shade = shape_mask.filter(ImageFilter.GaussianBlur(s(blur)))
    shade = ImageChops.offset(shade, 0, s(offset))
    shade = shade.point(lambda v: v * opacity // 255)
    paint(image, shade, (16, 48, 36, 255))


def save(picture, entry):
    path = os.path.join(HERE, entry)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    picture.save(path, optimize=True)


# ----- glyphs: white shapes drawn into a square of side `size` at (x, y) -----

def glyph_grid(draw, x, y, size, colour):
    cell = size * 0.42
    gap = size - 2 * cell
    for row in range(2):
        for col in range(2):
            x0 = x + col * (cell + gap)
            y0 = y + row * (cell + gap)
            draw.rounded_rectangle(box(x0, y0, x0 + cell, y0 + cell), radius=s(cell * 0.25),
                                   fill=colour)


def glyph_photo(draw, x, y, size, colour, inner):
    height = size * 0.78
    top = y + (size - height) / 2
    draw.rounded_rectangle(box(x, top, x + size, top + height), radius=s(size * 0.12), fill=colour)
    pad = size * 0.1
    ix0, iy0, ix1, iy1 = x + pad, top + pad, x + size - pad, top + height - pad
    draw.rounded_rectangle(box(ix0, iy0, ix1, iy1), radius=s(size * 0.06), fill=inner)
    w = ix1 - ix0
    h = iy1 - iy0
    draw.polygon([(s(ix0), s(iy1)), (s(ix0 + w * 0.38), s(iy0 + h * 0.38)),
                  (s(ix0 + w * 0.68), s(iy1))], fill=colour)
    draw.polygon([(s(ix0 + w * 0.45), s(iy1)), (s(ix0 + w * 0.72), s(iy0 + h * 0.55)),
                  (s(ix1), s(iy1 - h * 0.05)), (s(ix1), s(iy1))], fill=colour)
    r = w * 0.1
    cx, cy = ix0 + w * 0.78, iy0 + h * 0.27
    draw.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=colour)


def glyph_media(draw, x, y, size, colour, inner):
    height = size * 0.8
    top = y + (size - height) / 2
    draw.rounded_rectangle(box(x, top, x + size, top + height), radius=s(size * 0.12), fill=colour)
    hole = size * 0.07
    for i in range(5):
        hx = x + size * 0.1 + i * size * 0.19
        for hy in (top + size * 0.06, top + height - size * 0.06 - hole):
            draw.rounded_rectangle(box(hx, hy, hx + hole * 1.3, hy + hole), radius=s(hole * 0.3),
                                   fill=inner)
    cx, cy = x + size / 2, top + height / 2
    t = size * 0.2
    draw.polygon([(s(cx - t * 0.75), s(cy - t)), (s(cx - t * 0.75), s(cy + t)),
                  (s(cx + t * 1.0), s(cy))], fill=inner)


def glyph_document(draw, x, y, size, colour, inner):
    width = size * 0.74
    left = x + (size - width) / 2
    fold = width * 0.3
    draw.polygon([(s(left), s(y)), (s(left + width - fold), s(y)), (s(left + width), s(y + fold)),
                  (s(left + width), s(y + size)), (s(left), s(y + size))], fill=colour)
    draw.polygon([(s(left + width - fold), s(y)), (s(left + width - fold), s(y + fold)),
                  (s(left + width), s(y + fold))], fill=inner)
    for i in range(4):
        ly = y + size * 0.38 + i * size * 0.14
        lx1 = left + width * (0.82 if i < 3 else 0.55)
        draw.rounded_rectangle(box(left + width * 0.18, ly, lx1, ly + size * 0.06),
                               radius=s(size * 0.03), fill=inner)


def glyph_tick(draw, cx, cy, size, colour, width):
    points = [(cx - size * 0.45, cy), (cx - size * 0.12, cy + size * 0.32),
              (cx + size * 0.48, cy - size * 0.34)]
    draw.line([(s(px), s(py)) for px, py in points], fill=colour, width=s(width), joint="curve")


# ----- pictures -----

def draw_background():
    width, height = BG_SIZE
    image = canvas(BG_SIZE)
    full = (image.size[0], image.size[1])
    toolbar = mask_of(full, lambda d: d.rectangle(box(0, 0, width, TOOLBAR_HEIGHT), fill=255))
    paint(image, toolbar, gradient(full, BRAND_DARK, BRAND, horizontal=True))
    # Soft rings at the right end of the strip, behind the toolbar buttons.
    rings = Image.new("L", full, 0)
    ring_draw = ImageDraw.Draw(rings)
    for i, radius in enumerate((150, 205, 260, 315)):
        cx, cy = width - 40, -60
        ring_draw.ellipse(box(cx - radius, cy - radius, cx + radius, cy + radius),
                          outline=22 - i * 4, width=s(26))
    paint(image, ImageChops.multiply(rings, toolbar), (255, 255, 255, 255))
    highlight = mask_of(full, lambda d: d.rectangle(
        box(0, TOOLBAR_HEIGHT - 1, width, TOOLBAR_HEIGHT), fill=255))
    paint(image, highlight, (12, 60, 43, 255))

    page = mask_of(full, lambda d: d.rectangle(box(0, TOOLBAR_HEIGHT, width, height), fill=255))
    paint(image, page, gradient(full, PAGE_TOP, PAGE_BOTTOM))
    tray = mask_of(full, lambda d: d.rectangle(box(0, TRAY_TOP, width, height), fill=255))
    paint(image, tray, gradient(full, TRAY, PAGE_BOTTOM))
    divider = mask_of(full, lambda d: d.rectangle(box(0, TRAY_TOP, width, TRAY_TOP + 1), fill=255))
    paint(image, divider, LINE)
    # A faint wave across the page, under the type cards.
    wave = Image.new("L", full, 0)
    wave_draw = ImageDraw.Draw(wave)
    for band, opacity in ((0, 18), (26, 12)):
        points = []
        for px in range(0, width + 1, 4):
            py = 420 + band + 26 * math.sin(px / width * math.pi * 2.2 + band / 20)
            points.append((s(px), s(py)))
        points += [(s(width), s(TRAY_TOP)), (0, s(TRAY_TOP))]
        wave_draw.polygon(points, fill=opacity)
    paint(image, wave, BRAND)
    return finish(image, BG_SIZE).convert("RGB")


def draw_big_button(top, bottom, border):
    size = BIG_BUTTON_SIZE
    image = canvas(size)
    body = rounded_mask(image.size, box(0.5, 0.5, size[0] - 0.5, size[1] - 2.5), s(20.5))
    shadow(image, body, 1.2, 0.8, 70)
    paint(image, body, gradient(image.size, top, bottom))
    outline = mask_of(image.size, lambda d: d.rounded_rectangle(
        box(0.5, 0.5, size[0] - 0.5, size[1] - 2.5), radius=s(20.5), outline=255, width=s(1)))
    paint(image, outline, border)
    shine = mask_of(image.size, lambda d: d.rounded_rectangle(
        box(2, 1.5, size[0] - 2, size[1] * 0.5), radius=s(18), fill=38))
    paint(image, shine, WHITE)
    return finish(image, size)


def draw_card(kind, checked):
    size = CARD_SIZE
    image = canvas(size)
    card_box = box(3, 2, size[0] - 3, size[1] - 5)
    card = rounded_mask(image.size, card_box, s(16))
    shadow(image, card, 2, 3, 110 if checked else 60)
    paint(image, card, CARD_CHECKED if checked else WHITE)
    edge = mask_of(image.size, lambda d: d.rounded_rectangle(
        card_box, radius=s(16), outline=255, width=s(2.5 if checked else 1)))
    paint(image, edge, BRAND if checked else CARD_BORDER)

    light, deep = KIND_COLOURS[kind]
    cx, cy, radius = size[0] / 2, 80, 50
    disc = mask_of(image.size, lambda d: d.ellipse(
        box(cx - radius, cy - radius, cx + radius, cy + radius), fill=255))
    shadow(image, disc, 2, 2.5, 70)
    paint(image, disc, gradient(image.size, light, deep))
    glyphs = Image.new("RGBA", image.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(glyphs)
    side = 46
    gx, gy = cx - side / 2, cy - side / 2
    if kind == "all":
        glyph_grid(draw, gx + 2, gy + 2, side - 4, WHITE)
    elif kind == "photo":
        glyph_photo(draw, gx, gy, side, WHITE, deep)
    elif kind == "media":
        glyph_media(draw, gx, gy, side, WHITE, deep)
    else:
        glyph_document(draw, gx, gy, side, WHITE, deep)
    image.alpha_composite(glyphs)

    # The check mark badge in the top right corner; an empty ring while unchecked.
    bx, by, br = size[0] - 26, 24, 12
    badge = mask_of(image.size, lambda d: d.ellipse(box(bx - br, by - br, bx + br, by + br),
                                                    fill=255))
    if checked:
        paint(image, badge, BRAND)
        tick = Image.new("RGBA", image.size, (0, 0, 0, 0))
        glyph_tick(ImageDraw.Draw(tick), bx, by + 1, 12, WHITE, 2.6)
        image.alpha_composite(tick)
    else:
        ring = mask_of(image.size, lambda d: d.ellipse(
            box(bx - br, by - br, bx + br, by + br), outline=255, width=s(2)))
        paint(image, ring, (196, 214, 205))
    # A thin rule above the caption band, which starts 164 pixels down.
    rule = mask_of(image.size, lambda d: d.rectangle(box(28, 152, size[0] - 28, 153), fill=255))
    paint(image, rule, BRAND if checked else (230, 238, 234))
    return finish(image, size)


def draw_tool_icon(kind, state):
    side = TOOL_ICON_SIZE
    image = canvas((side, side))
    plate = rounded_mask(image.size, box(1, 1, side - 1, side - 1), s(9))
    if state == "current":
        paint(image, plate, (255, 255, 255, 46))
    elif state == "pressed":
        paint(image, plate, (0, 30, 20, 70))
    drop = 1 if state == "pressed" else 0
    glyph = Image.new("RGBA", image.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(glyph)
    colour = (255, 255, 255, 245)
    line = s(2.6)
    if kind == "home":
        roof = [(9, 20 + drop), (20, 10 + drop), (31, 20 + drop)]
        draw.line([(s(px), s(py)) for px, py in roof], fill=colour, width=line, joint="curve")
        draw.rounded_rectangle(box(12.5, 18 + drop, 27.5, 31 + drop), radius=s(2),
                               outline=colour, width=line)
        draw.rounded_rectangle(box(18, 23.5 + drop, 22, 31 + drop), radius=s(1), fill=colour)
    else:
        cx, cy = side / 2, side / 2 + drop
        draw.ellipse(box(cx - 11.5, cy - 11.5, cx + 11.5, cy + 11.5), outline=colour, width=line)
        draw.arc(box(cx - 4.6, cy - 8, cx + 4.6, cy + 1.2), start=190, end=80, fill=colour,
                 width=s(2.4))
        draw.line([(s(cx + 0.4), s(cy + 0.8)), (s(cx), s(cy + 3.2))], fill=colour, width=s(2.4))
        draw.ellipse(box(cx - 1.6, cy + 5, cx + 1.6, cy + 8.2), fill=colour)
    image.alpha_composite(glyph)
    return finish(image, (side, side))


def draw_application_icon():
    side = 256
    image = canvas((side, side))
    tile = rounded_mask(image.size, box(8, 8, side - 8, side - 8), s(56))
    shadow(image, tile, 4, 6, 90)
    paint(image, tile, gradient(image.size, BRAND_LIGHT, BRAND_DARK))
    gloss = mask_of(image.size, lambda d: d.ellipse(box(-80, -150, side + 40, 120), fill=36))
    paint(image, ImageChops.multiply(gloss, tile), WHITE)
    glyph = Image.new("RGBA", image.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(glyph)
    cx, cy, radius = 128, 132, 78
    # A circular "bring back" arrow around a photo.
    draw.arc(box(cx - radius, cy - radius, cx + radius, cy + radius), start=-35, end=235,
             fill=WHITE, width=s(17))
    tip_angle = math.radians(-35)
    tx, ty = cx + radius * math.cos(tip_angle), cy + radius * math.sin(tip_angle)
    draw.polygon([(s(tx - 30), s(ty - 12)), (s(tx + 22), s(ty - 28)), (s(tx + 12), s(ty + 26))],
                 fill=WHITE)
    glyph_photo(draw, cx - 44, cy - 42, 88, WHITE, BRAND)
    image.alpha_composite(glyph)
    return finish(image, (side, side))


def draw_disk():
    side = 48
    image = canvas((side, side))
    body = rounded_mask(image.size, box(4, 12, 44, 38), s(6))
    shadow(image, body, 1.5, 1.5, 90)
    paint(image, body, gradient(image.size, (104, 132, 121), (60, 84, 75)))
    face = rounded_mask(image.size, box(6, 14, 42, 27), s(4))
    paint(image, face, gradient(image.size, (154, 180, 169), (116, 144, 133)))
    slots = mask_of(image.size, lambda d: [d.rounded_rectangle(
        box(9 + i * 4, 31, 11 + i * 4, 35), radius=s(1), fill=255) for i in range(5)])
    paint(image, slots, (40, 58, 51))
    led = mask_of(image.size, lambda d: d.ellipse(box(35, 31, 39, 35), fill=255))
    paint(image, led, BRAND_LIGHT)
    return finish(image, (side, side))


def draw_usb():
    side = 32
    image = canvas((side, side))
    plug = rounded_mask(image.size, box(11, 2, 21, 12), s(1.5))
    paint(image, plug, gradient(image.size, (206, 214, 210), (150, 162, 156)))
    holes = mask_of(image.size, lambda d: [d.rectangle(box(x0, 5, x0 + 2, 7), fill=255)
                                           for x0 in (13, 17)])
    paint(image, holes, (90, 102, 96))
    body = rounded_mask(image.size, box(8, 11, 24, 30), s(4))
    paint(image, body, gradient(image.size, BRAND_LIGHT, BRAND_DARK))
    mark = mask_of(image.size, lambda d: d.ellipse(box(14, 19, 18, 23), fill=255))
    paint(image, mark, (255, 255, 255, 200))
    return finish(image, (side, side))


def draw_search():
    side = 32
    image = canvas((side, side))
    glyph = Image.new("RGBA", image.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(glyph)
    draw.line([(s(19), s(19)), (s(28), s(28))], fill=BRAND_DARK + (255,), width=s(5))
    draw.ellipse(box(3, 3, 22, 22), fill=(222, 244, 233, 255), outline=BRAND + (255,),
                 width=s(3.2))
    image.alpha_composite(glyph)
    return finish(image, (side, side))


def draw_folder():
    side = 20
    image = canvas((side, side))
    back = mask_of(image.size, lambda d: d.rounded_rectangle(box(1, 3, 9, 8), radius=s(1.5),
                                                             fill=255))
    paint(image, back, (214, 150, 40))
    rear = rounded_mask(image.size, box(1, 5, 19, 17), s(2))
    paint(image, rear, (226, 164, 52))
    front = rounded_mask(image.size, box(1, 7.5, 19, 17), s(2))
    paint(image, front, gradient(image.size, (252, 208, 102), (240, 176, 64)))
    return finish(image, (side, side))


def draw_file():
    side = 20
    image = canvas((side, side))
    outline_colour = (136, 156, 148, 255)
    page = [(s(4), s(1.5)), (s(12.5), s(1.5)), (s(16.5), s(5.5)), (s(16.5), s(18.5)),
            (s(4), s(18.5))]
    draw = ImageDraw.Draw(image)
    draw.polygon(page, fill=WHITE + (255,), outline=outline_colour, width=s(1))
    draw.polygon([(s(12.5), s(1.5)), (s(12.5), s(5.5)), (s(16.5), s(5.5))],
                 fill=(214, 226, 220, 255), outline=outline_colour, width=s(1))
    for i in range(3):
        y = 9 + i * 3
        draw.rounded_rectangle(box(6.5, y, 14 if i < 2 else 11, y + 1.2), radius=s(0.5),
                               fill=BRAND + (255,))
    return finish(image, (side, side))


def main():
    save(draw_application_icon(), "application/application.png")
    save(draw_background(), "image/base/bg.png")
    save(draw_big_button(BRAND_LIGHT, BRAND, (33, 122, 88)), "image/base/big-normal.png")
    save(draw_big_button((78, 204, 152), (50, 164, 118), (40, 138, 100)),
         "image/base/big-current.png")
    save(draw_big_button((32, 118, 85), (24, 96, 68), (18, 80, 57)), "image/base/big-pressed.png")
    save(draw_disk(), "image/base/disk.png")
    save(draw_usb(), "image/base/usb.png")
    save(draw_search(), "image/base/search.png")
    save(draw_folder(), "image/base/folder-20.png")
    save(draw_file(), "image/base/file-20.png")
    for kind in KIND_COLOURS:
        save(draw_card(kind, False), "image/content/%s-normal.png" % kind)
        save(draw_card(kind, True), "image/content/%s-pressed.png" % kind)
    for kind in ("home", "help"):
        for state in ("normal", "current", "pressed"):
            save(draw_tool_icon(kind, state), "image/toolbar/%s-%s.png" % (kind, state))


if __name__ == "__main__":
    main()
