#!/usr/bin/python3
# Prints what a workbook holds, one "key<TAB>value" line each, for the workbook tests:
#   sheets                 the sheet names, joined by "|"
#   SHEET!A1               the cell's kind and value: "s:text", "n:12.5", "d:2026-03-05"
#   SHEET!A1 look          its look: bold italic wrap font=.. size=.. colour=.. align=.. fmt=..
#   SHEET width A          the column's width, when set
#   SHEET filter|freeze|active   the auto-filter's range, the first scrolling cell, the cursor
# Tabs, line ends and backslashes in values are written as \t, \n, \r and \\.
import sys
import openpyxl

def esc(v):
    return str(v).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")

def out(key, value):
    sys.stdout.write(key + "\t" + esc(value) + "\n")

sys.stdout.reconfigure(encoding="utf-8")
# Opened as a stream: a workbook saved under a name such as ".txt" is read as well.
book = openpyxl.load_workbook(open(sys.argv[1], "rb"))
out("sheets", "|".join(book.sheetnames))
for ws in book.worksheets:
    n = ws.title
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            if c.value is None:
                value = ""
            elif c.is_date:
                value = "d:" + c.value.date().isoformat()
            elif isinstance(c.value, str):
                value = "s:" + c.value
            elif isinstance(c.value, bool):
                value = "b:" + str(c.value)
            else:
                value = "n:" + repr(c.value)
            if c.value is not None:
                out(n + "!" + c.coordinate, value)
            look = []
            if c.font.b: look.append("bold")
            if c.font.i: look.append("italic")
            if c.alignment.wrap_text: look.append("wrap")
            if c.font.name and c.font.name != "Calibri": look.append("font=" + c.font.name)
            if c.font.sz and float(c.font.sz) != 11: look.append("size=%g" % float(c.font.sz))
            if c.font.color is not None and c.font.color.rgb and isinstance(c.font.color.rgb, str) \
                    and c.font.color.type == "rgb":
                look.append("colour=" + c.font.color.rgb[-6:])
            if c.alignment.horizontal: look.append("align=" + c.alignment.horizontal)
            if c.alignment.vertical: look.append("valign=" + c.alignment.vertical)
            if c.number_format != "General": look.append("fmt=" + c.number_format)
            if look:
                out(n + "!" + c.coordinate + " look", " ".join(look))
    for key, dim in sorted(ws.column_dimensions.items()):
        if dim.customWidth or dim.width:
            for i in range(dim.min or 0, (dim.max or 0) + 1):
                if i > 0 and dim.width:
                    out(n + " width " + openpyxl.utils.get_column_letter(i), "%g" % dim.width)
    if ws.auto_filter.ref:
        out(n + " filter", ws.auto_filter.ref)
    if ws.freeze_panes:
        out(n + " freeze", ws.freeze_panes)
    out(n + " active", ws.active_cell)
