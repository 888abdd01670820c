#!/usr/bin/python3
"""Renders every skin picture and the main background onto one PNG.

    tools/contact_sheet.py [SKIN] [-o contact_sheet.png]

SKIN is the folder of skin pictures (default: skin/ of this repository) or a
built theme archive such as build/Themes/default.zip. The sheet shows the
background with the toolbar, type cards and a word button placed as
face.xml says, then every picture at its own size on a checkerboard (so
transparency shows), named and measured.
"""
import argparse
import io
import os
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_FILES = ("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
BOLD_FONT_FILES = ("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
MARGIN = 24
CELL_GAP = 18
SHEET_WIDTH = 1180


def font(size, bold=False):
    for path in BOLD_FONT_FILES if bold else FONT_FILES:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def points_to_pixels(points):
    return int(round(points * 96 / 72))


def load_pictures(source):
    """Entry name -> picture, from a folder or a ZIP archive."""
    pictures = {}
    if zipfile.is_zipfile(source):
        with zipfile.ZipFile(source) as archive:
            for name in archive.namelist():
                if name.endswith(".png"):
                    pictures[name] = Image.open(io.BytesIO(archive.read(name))).convert("RGBA")
        return pictures
    for folder, _, files in os.walk(source):
        for file_name in files:
            if not file_name.endswith(".png"):
                continue
            path = os.path.join(folder, file_name)
            name = os.path.relpath(path, source).replace(os.sep, "/")
            pictures[name] = Image.open(path).convert("RGBA")
    return pictures


def load_face(path):
    """Skin key -> (x, y, width, fourth field), read as the program reads it."""
    records = {}

    def walk(element, parent_key):
        key = parent_key + "/" + element.tag
        if element.attrib:
            record = [0, 0, 0, 0]
            for name, value in element.attrib.items():
                index = {"x": 0, "y": 1, "width": 2}.get(name, 3)
                record[index] = leading_int(value)
            records[key] = tuple(record)
        for child in element:
            walk(child, key)

    walk(ElementTree.parse(path).getroot(), "")
    return records


def leading_int(text):
    text = text.strip()
    sign = -1 if text.startswith("-") else 1
    digits = ""
    for character in text.lstrip("+-"):
        if not character.isdigit():
            break
        digits += character
    return sign * int(digits) if digits else 0


def colour(records, key):
    x, y, width, _ = records.get(key, (0, 0, 0, 0))
    return (x & 255, y & 255, width & 255)


def word_button(picture, crop, label_width):
    """Left cap, centre repeated under the label, right cap, as the program builds it."""
    x, _, width, _ = crop
    height = picture.height
    left = picture.crop((0, 0, x, height))
    centre = picture.crop((x, 0, x + width, height))
    right = picture.crop((x + width, 0, picture.width, height))
    button = Image.new("RGBA", (x + label_width + right.width, height), (0, 0, 0, 0))
    button.paste(left, (0, 0))
    for offset in range(0, label_width, max(width, 1)):
        button.paste(centre, (x + offset, 0))
    button.paste(right, (x + label_width, 0))
    return button


def compose_window(pictures, records):
    """The main background with the toolbar and the type page placed from face.xml."""
    window = pictures["image/base/bg.png"].copy()
    draw = ImageDraw.Draw(window)
    toolbar_height = records["/face/toolwindow"][3]
    logo = pictures["application/application.png"].resize((48, 48), Image.LANCZOS)
    lx, ly, _, _ = records["/face/toolwindow/logo"]
    window.alpha_composite(logo, (lx, ly))
    tx, ty, _, _ = records["/face/toolwindow/titletext"]
    title_font = font(points_to_pixels(records["/face/toolwindow/titlefont"][3]), bold=True)
    draw.text((tx, ty), "Tarnwick Relumo for Mac", font=title_font,
              fill=colour(records, "/face/toolwindow/textcolour"))
    bx, by, _, gap = records["/face/toolwindow/home-button"]
    caption_font = font(points_to_pixels(records["/face/toolwindow/home-button/textsize"][3]))
    for kind, caption in (("home", "Home"), ("help", "Help")):
        icon = pictures["image/toolbar/%s-normal.png" % kind]
        caption_width = int(draw.textlength(caption, font=caption_font))
        width = max(icon.width, caption_width)
        window.alpha_composite(icon, (bx + (width - icon.width) // 2, by))
        draw.text((bx + (width - caption_width) // 2, by + icon.height + gap), caption,
                  font=caption_font,
                  fill=colour(records, "/face/toolwindow/home-button/textcolour"))
        bx += width

    page_top = toolbar_height
    tip = "To get started,please check Recovery Options below."
    tip_font = font(points_to_pixels(records["/face/type-window/tiptext/font"][3]))
    tip_width = draw.textlength(tip, font=tip_font)
    draw.text(((window.width - tip_width) // 2, page_top + records["/face/type-window/tiptext/rect"][1]),
              tip, font=tip_font, fill=colour(records, "/face/type-window/tiptext/colour"))
    card_y = page_top + records["/face/type-window/check-button"][1]
    type_font = font(points_to_pixels(records["/face/type-window/type-text/font"][3]), bold=True)
    x = 34
    for kind, caption in (("all", "All"), ("photo", "Photo"), ("media", "Media"),
                          ("document", "Document")):
        card = pictures["image/content/%s-%s.png" % (kind, "pressed" if kind == "all" else "normal")]
        window.alpha_composite(card, (x, card_y))
        caption_width = draw.textlength(caption, font=type_font)
        draw.text((x + max((card.width - caption_width) // 2, 0), card_y + 164), caption,
                  font=type_font, fill=colour(records, "/face/type-window/check-button/textcolour"))
        x += 22 + card.width

    crop = records["/face/base-button/big-button-crop"]
    button_font = font(points_to_pixels(crop[3]), bold=True)
    label_width = int(draw.textlength("Next", font=button_font))
    normal = pictures["image/base/big-normal.png"]
    button = word_button(normal, crop, label_width)
    button_y = window.height - 10 - normal.height
    window.alpha_composite(button, (30, button_y))
    draw.text((30 + crop[0], button_y + crop[1]), "Next", font=button_font,
              fill=colour(records, "/face/base-button/big-button-crop/textcolour"))
    return window


def checkerboard(size, light, dark, square=8):
    board = Image.new("RGBA", size, light)
    draw = ImageDraw.Draw(board)
    for y in range(0, size[1], square):
        for x in range(0, size[0], square):
            if (x // square + y // square) % 2:
                draw.rectangle([x, y, x + square - 1, y + square - 1], fill=dark)
    return board


def backdrop(name, size):
    """Light pictures (the toolbar's) are shown on a dark board, the others on a light one."""
    if name.startswith("image/toolbar/"):
        return checkerboard(size, (30, 100, 72, 255), (24, 84, 60, 255))
    return checkerboard(size, (255, 255, 255, 255), (226, 226, 226, 255))


def layout_cells(pictures, label_font):
    """Places each picture but the background in rows; returns cells and the height used."""
    cells = []
    x, y, row_height = MARGIN, 0, 0
    for name in sorted(pictures):
        if name == "image/base/bg.png":
            continue
        picture = pictures[name]
        shown = picture if max(picture.size) <= 220 else picture.resize(
            (picture.width * 160 // max(picture.size), picture.height * 160 // max(picture.size)),
            Image.LANCZOS)
        caption = "%s  %dx%d" % (name, picture.width, picture.height)
        width = max(shown.width + 8, int(label_font.getlength(caption)) + 4)
        height = shown.height + 8 + 34
        if x + width > SHEET_WIDTH - MARGIN:
            x, y, row_height = MARGIN, y + row_height + CELL_GAP, 0
        cells.append((name, shown, caption, x, y))
        x += width + CELL_GAP
        row_height = max(row_height, height)
    return cells, y + row_height


def render(pictures, records):
    heading_font = font(18, bold=True)
    label_font = font(12)
    window = compose_window(pictures, records)
    background = pictures["image/base/bg.png"]
    cells, cells_height = layout_cells(pictures, label_font)
    top_height = max(window.height, background.height)
    height = MARGIN + 28 + top_height + MARGIN + 28 + cells_height + MARGIN
    width = max(SHEET_WIDTH, MARGIN * 3 + window.width + background.width)
    sheet = Image.new("RGBA", (width, height), (250, 250, 250, 255))
    draw = ImageDraw.Draw(sheet)
    draw.text((MARGIN, MARGIN), "Main window as face.xml places the type page", font=heading_font,
              fill=(30, 30, 30))
    sheet.alpha_composite(window, (MARGIN, MARGIN + 28))
    draw.text((MARGIN * 2 + window.width, MARGIN), "image/base/bg.png  %dx%d" % background.size,
              font=heading_font, fill=(30, 30, 30))
    sheet.alpha_composite(background.convert("RGBA"), (MARGIN * 2 + window.width, MARGIN + 28))
    cells_top = MARGIN + 28 + top_height + MARGIN
    draw.text((MARGIN, cells_top), "Every picture of the theme", font=heading_font,
              fill=(30, 30, 30))
    cells_top += 28
    for name, shown, caption, x, y in cells:
        frame = backdrop(name, (shown.width + 8, shown.height + 8))
        frame.alpha_composite(shown, (4, 4))
        sheet.alpha_composite(frame, (x, cells_top + y))
        draw.rectangle([x, cells_top + y, x + frame.width - 1, cells_top + y + frame.height - 1],
                       outline=(200, 200, 200))
        draw.text((x, cells_top + y + frame.height + 4), caption, font=label_font,
                  fill=(60, 60, 60))
    return sheet.convert("RGB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("skin", nargs="?", default=os.path.join(ROOT, "skin"),
                        help="folder of skin pictures or a theme archive")
    parser.add_argument("--face", default=os.path.join(ROOT, "skin", "face.xml"),
                        help="skin description")
    parser.add_argument("-o", "--output", default="contact_sheet.png", help="PNG to write")
    arguments = parser.parse_args()
    pictures = load_pictures(arguments.skin)
    if "image/base/bg.png" not in pictures:
        sys.exit("no image/base/bg.png in %s" % arguments.skin)
    render(pictures, load_face(arguments.face)).save(arguments.output)
    print("wrote %s with %d pictures" % (arguments.output, len(pictures)))


if __name__ == "__main__":
    main()
