"""Prints what xlrd finds in an .xls file, as lines of a key and its value, for xls.h."""

import io
import struct
import sys

import xlrd

ROWS_WITH_FORMATS = 40
LARGEST_RECORD = 8224


def cell_text(book, cell):
    if cell.ctype == xlrd.XL_CELL_DATE:
        return "@" + xlrd.xldate_as_datetime(cell.value, book.datemode).date().isoformat()
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return "#" + repr(cell.value).removesuffix(".0")
    return cell.value.replace("\r", "\\r").replace("\n", "\\n")


def format_text(book, xf):
    """As in "宋体 10 bold center =0.00 L1 T2#ff0000": only what differs from a plain cell."""

    def color(index):
        rgb = book.colour_map[index]
        return "" if rgb == (0, 0, 0) else "#%02x%02x%02x" % rgb

    font, align, border = book.font_list[xf.font_index], xf.alignment, xf.border
    number = book.format_map[xf.format_key].format_str
    words = [
        font.name,
        font.height // 20,
        color(font.colour_index),
        font.weight == 700 and "bold",
        font.italic and "italic",
        font.underline_type and "underline",
        font.struck_out and "struck",
        ["", "left", "center", "right"][align.hor_align],
        ["top", "middle", ""][align.vert_align],
        align.text_wrapped and "wrap",
        number != "General" and "=" + number,
    ]
    for side in "left", "top", "right", "bottom", "diag":
        style = getattr(border, side + "_line_style")
        if style:
            words.append(f"{side[0].upper()}{style}{color(getattr(border, side + '_colour_index'))}")
    words += [border.diag_down and "down", border.diag_up and "up"]
    if xf.background.fill_pattern:
        words.append("fill" + color(xf.background.pattern_colour_index))
    return " ".join(str(word) for word in words if word)


def page_setups(content):
    """For each sheet its margins, paper and orientation, which xlrd itself passes over."""
    stream = xlrd.compdoc.CompDoc(content).get_named_stream("Workbook")
    sections = []
    position = 0
    while position < len(stream):
        kind, size = struct.unpack_from("<HH", stream, position)
        assert size <= LARGEST_RECORD
        position += 4
        if kind == 0x809:
            sections.append([])
        elif 0x26 <= kind <= 0x29:
            sections[-1].append("LRTB"[kind - 0x26] + "%g" % struct.unpack_from("<d", stream, position))
        elif kind == 0xA1:
            paper, options = struct.unpack_from("<H8xH", stream, position)
            sections[-1].append(f"paper{paper} " + ("portrait" if options & 2 else "landscape"))
        position += size
    return sections[1:]


def describe(book, sheet, page):
    print("sheet", sheet.name)
    for row in range(sheet.nrows):
        cells = sheet.row(row)
        print("row", "|".join(cell_text(book, cell) for cell in cells).rstrip("|"))
        for column, cell in enumerate(cells if row < ROWS_WITH_FORMATS else []):
            if cell.ctype != xlrd.XL_CELL_EMPTY:
                print(xlrd.cellname(row, column), format_text(book, book.xf_list[cell.xf_index]))
    print("merges", " ".join(f"{xlrd.cellname(top, left)}:{xlrd.cellname(bottom - 1, right - 1)}"
                             for top, bottom, left, right in sheet.merged_cells))
    print("widths", " ".join(str(column.width) for column in sheet.colinfo_map.values()))
    print("defaultWidth", sheet.defcolwidth)
    print("heights", " ".join(str(row.height) for row in sheet.rowinfo_map.values() if row.height_mismatch))
    print("breaks", " ".join(str(row) for row, _, _ in sheet.horizontal_page_breaks))
    print("page", " ".join(page))


def main(name):
    sys.stdout = open(1, "w", encoding="utf-8")
    with open(name, "rb") as file:
        content = file.read()
    complaints = io.StringIO()
    book = xlrd.open_workbook(file_contents=content, formatting_info=True, logfile=complaints)
    if complaints.getvalue():
        sys.exit(complaints.getvalue())
    for sheet, page in zip(book.sheets(), page_setups(content), strict=True):
        describe(book, sheet, page)


main(sys.argv[1])
