#!/usr/bin/python3
"""Prints what an .xlsx workbook holds, as openpyxl reads it, as JSON on standard output.

usage: read_xlsx.py FILE [FIRST:LAST ...]

Cells of every sheet (rows FIRST to LAST only, when given) with their values (the formulas'
cached values), formulas, fonts, number formats, fills and borders; column widths; the
selection; the document title; and each pivot table with its cache.
"""
import json
import re
import sys

import openpyxl


def color(c):
    if c is None or c.type != "rgb" or c.rgb in (None, "00000000"):
        return None
    return c.rgb


ESCAPED = re.compile(r"_x([0-9A-Fa-f]{4})_")


def unescape(text):
    """Characters written as _xHHHH_ (as Excel reads them; openpyxl leaves them)."""
    return ESCAPED.sub(lambda m: chr(int(m.group(1), 16)), text)


def cell_info(cell, value_cell):
    info = {"v": value_cell.value}
    if isinstance(info["v"], str):
        info["v"] = unescape(info["v"])
    if isinstance(info["v"], (int, float)) and not isinstance(info["v"], bool):
        info["v"] = float(info["v"])
    elif info["v"] is not None and not isinstance(info["v"], str):
        info["v"] = str(info["v"])
    if cell.data_type == "f":
        info["f"] = cell.value
    font = cell.font
    info["font"] = {"name": font.name, "size": float(font.sz) if font.sz else None,
                    "bold": bool(font.b), "color": color(font.color)}
    info["fmt"] = cell.number_format
    info["fill"] = {"type": cell.fill.fill_type, "color": color(cell.fill.fgColor)}
    info["border"] = {"top": cell.border.top.style, "bottom": cell.border.bottom.style}
    return info


def wanted_rows(ws, spans):
    if not spans:
        return range(1, ws.max_row + 1)
    rows = []
    for span in spans:
        first, last = span.split(":")
        rows.extend(range(int(first), min(int(last), ws.max_row) + 1))
    return rows


def pivot_info(p):
    cache = p.cache
    source = cache.cacheSource.worksheetSource
    fields = []
    for f in cache.cacheFields:
        items = []
        si = f.sharedItems
        if si is not None:
            for it in si._fields:
                kind = it.tagname
                items.append([kind, None if kind == "m" else str(it.v)])
        fields.append({"name": f.name, "items": items})
    return {
        "name": p.name,
        "location": p.location.ref,
        "firstDataCol": p.location.firstDataCol,
        "rowFields": [f.x for f in p.rowFields],
        "colFields": [f.x for f in p.colFields],
        "dataFields": [{"name": d.name, "fld": d.fld, "numFmtId": d.numFmtId,
                        "subtotal": d.subtotal} for d in p.dataFields],
        "axes": [pf.axis for pf in p.pivotFields],
        "rowItems": len(p.rowItems),
        "colItems": len(p.colItems),
        "source": {"ref": source.ref, "sheet": source.sheet},
        "refreshOnLoad": bool(cache.refreshOnLoad),
        "cacheFields": fields,
    }


def main():
    path, spans = sys.argv[1], sys.argv[2:]
    formulas = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    out = {"title": formulas.properties.title, "sheets": []}
    for ws in formulas.worksheets:
        vs = values[ws.title]
        cells = {}
        for r in wanted_rows(ws, spans):
            for c in range(1, ws.max_column + 1):
                cell = ws.cell(row=r, column=c)
                if cell.value is None and cell.style_id == 0:
                    continue
                cells[cell.coordinate] = cell_info(cell, vs.cell(row=r, column=c))
        widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
        out["sheets"].append({
            "name": ws.title,
            "maxRow": ws.max_row,
            "cells": cells,
            "widths": widths,
            "selection": ws.sheet_view.selection[0].sqref,
            "activeCell": ws.sheet_view.selection[0].activeCell,
            "pivots": [pivot_info(p) for p in ws._pivots],
        })
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
