#!/usr/bin/python3
"""Reads the interaction workbook back with openpyxl, as a spreadsheet would.

  read_workbook.py run CLI PROJECT WORKDIR
      runs `CLI interaction` on PROJECT (at two train positions, to keep it
      short) with --xlsx and --json, and compares the workbook with the JSON:
      sheet names, header rows, numbers stored as numbers, rail stresses,
      governing cases, support forces and checks, a check not met in red.
  read_workbook.py cells WORKBOOK EXPECTED.json
      compares the cells EXPECTED.json lists ({"sheets": [...], "cells":
      [{"sheet", "row", "col", "number" | "text", "red"?}]}, rows and columns
      from 1) with the workbook.

Exit status 0 when all agree, 1 with the differences on stderr, 77 when
openpyxl is not installed (scripts/install-deps installs python3-openpyxl).
"""
import json
import math
import os
import subprocess
import sys

try:
    import openpyxl
except ImportError:
    print("openpyxl is not installed (python3-openpyxl): the workbook is not read back")
    sys.exit(77)

RED_FILL = "FFC7CE"
failures = []


def fail(text):
    failures.append(text)


def same_number(cell, expected, where):
    """A number cell holding the value to far beyond the printed digit."""
    value = cell.value
    if cell.data_type != "n" or isinstance(value, bool) or not isinstance(value, (int, float)):
        fail(f"{where}: {value!r} is not a number")
        return
    if not math.isclose(value, expected, rel_tol=1e-13, abs_tol=1e-12):
        fail(f"{where}: {value!r}, expected {expected!r}")
    elif f"{value:.3f}" != f"{expected:.3f}":
        fail(f"{where}: prints {value:.3f}, expected {expected:.3f}")


def is_red(cell):
    fill = cell.fill
    return fill is not None and fill.fill_type == "solid" and str(fill.fgColor.rgb).endswith(RED_FILL)


def header(ws, row):
    return [c.value for c in ws[row] if c.value is not None]


ENVELOPE_HEADER = ["x(m)", "梁", "温度 σ(MPa)", "温度 F(kN)"] + [
    f"{p}{suffix}"
    for p in ("组合最大", "组合最小", "列车最大", "列车最小")
    for suffix in (" σ(MPa)", " F(kN)", "控制工况")
]
SUPPORT_HEADER = ["季节", "作用", "墩台", "x(m)", "最大(kN)", "最大控制工况", "最小(kN)", "最小控制工况"]
CHECK_HEADER = ["检算项目", "计算值", "限值", "单位", "利用率", "结论", "位置"]


def check_envelopes(wb, results, area_cm2):
    for season, name in (("summer", "夏季包络"), ("winter", "冬季包络")):
        ws = wb[name]
        if header(ws, 2) != ENVELOPE_HEADER:
            fail(f"{name} header: {header(ws, 2)}")
        s = results[season]
        seats = results["seats_x_m"]
        if ws.max_row != len(seats) + 2:
            fail(f"{name}: {ws.max_row - 2} seat rows, the JSON has {len(seats)}")
        for i in sorted({0, len(seats) // 2, len(seats) - 1}):
            row = ws[i + 3]
            where = f"{name} seat {i}"
            same_number(row[0], seats[i], where + " x")
            same_number(row[2], s["temperature"]["rail_stress_MPa"][i], where + " 温度 σ")
            # The force is the stress times the area of all rails (cm² -> kN/MPa: /10).
            same_number(row[3], s["temperature"]["rail_stress_MPa"][i] * area_cm2 / 10, where + " 温度 F")
            for col, env, key, gov in ((4, "combined", "rail_stress_max_MPa", "governing_max"),
                                       (7, "combined", "rail_stress_min_MPa", "governing_min"),
                                       (10, "train", "rail_stress_max_MPa", "governing_max"),
                                       (13, "train", "rail_stress_min_MPa", "governing_min")):
                same_number(row[col], s[env][key][i], f"{where} {env} {key}")
                if row[col + 2].value != s[env][gov][i]:
                    fail(f"{where} {env} {gov}: {row[col + 2].value!r} != {s[env][gov][i]!r}")
        # Every cell of the numeric columns holds a number, not its text.
        for col in (1, 3, 4, 5, 6, 8, 9, 11, 12, 14, 15):
            for (cell,) in ws.iter_rows(min_row=3, min_col=col, max_col=col):
                if cell.data_type != "n":
                    fail(f"{name} {cell.coordinate}: {cell.value!r} stored as {cell.data_type}")
                    break


def check_supports(wb, results):
    ws = wb["墩台力"]
    if header(ws, 2) != SUPPORT_HEADER:
        fail(f"墩台力 header: {header(ws, 2)}")
    rows = {(r[0].value, r[1].value, r[2].value): r for r in ws.iter_rows(min_row=3)}
    for season, label in (("summer", "夏季"), ("winter", "冬季")):
        for s in results[season]["supports"]:
            for action, mx, mn in (("组合", "combined_max_kN", "combined_min_kN"),
                                   ("列车", "train_max_kN", "train_min_kN"),
                                   ("温度", "temperature_kN", "temperature_kN")):
                row = rows.get((label, action, s["name"]))
                if row is None:
                    fail(f"墩台力: no row {label} {action} {s['name']}")
                    continue
                same_number(row[3], s["x_m"], f"墩台力 {label} {action} {s['name']} x")
                same_number(row[4], s[mx], f"墩台力 {label} {action} {s['name']} max")
                same_number(row[6], s[mn], f"墩台力 {label} {action} {s['name']} min")


def check_checks(wb, results):
    ws = wb["检算"]
    if header(ws, 1) != CHECK_HEADER:
        fail(f"检算 header: {header(ws, 1)}")
    if all(c["met"] for c in results["checks"]):
        fail("the project meets every check: no red cell to look for")
    for k, c in enumerate(results["checks"]):
        row = ws[k + 2]
        if row[0].value != c["name"]:
            fail(f"检算 row {k + 2}: {row[0].value!r} != {c['name']!r}")
        same_number(row[1], c["value"], f"检算 {c['name']} value")
        same_number(row[2], c["limit"], f"检算 {c['name']} limit")
        same_number(row[4], c["utilisation"], f"检算 {c['name']} utilisation")
        if row[5].value != ("满足" if c["met"] else "不满足"):
            fail(f"检算 {c['name']}: {row[5].value!r}")
        if is_red(row[1]) == c["met"]:
            fail(f"检算 {c['name']}: met={c['met']} but red={is_red(row[1])}")
        if any(is_red(cell) for cell in row[2:]):
            fail(f"检算 {c['name']}: a cell other than the value is red")


def run_mode(cli, project_path, workdir):
    with open(project_path, encoding="utf-8") as f:
        project = json.load(f)
    project.setdefault("analysis", {})["positions"] = [6, 20]
    os.makedirs(workdir, exist_ok=True)
    short = f"{workdir}/project.json"
    with open(short, "w", encoding="utf-8") as f:
        json.dump(project, f, ensure_ascii=False)
    book, out = f"{workdir}/results.xlsx", f"{workdir}/results.json"
    status = subprocess.run([cli, "interaction", short, "--xlsx", book, "--json", out],
                            stdout=subprocess.DEVNULL).returncode
    if status not in (0, 1):
        fail(f"the command line ended with status {status}")
        return
    with open(out, encoding="utf-8") as f:
        results = json.load(f)
    wb = openpyxl.load_workbook(book)
    # Each season's envelopes, then the actions alone that ran, in their order.
    def alone(season):
        return [season + g for g in ("伸缩", "挠曲", "制动", "牵引") if season + g in wb.sheetnames]

    expected = (["输入", "夏季包络"] + alone("夏季") + ["冬季包络"] + alone("冬季") +
                ["墩台力", "断轨", "检算"])
    if wb.sheetnames != expected:
        fail(f"sheets {wb.sheetnames}, expected {expected}")
        return
    inputs = {r[4].value: r for r in wb["输入"].iter_rows(min_row=4) if len(r) > 4}
    area = project.get("rail", {}).get("area_cm2", 153.4)
    same_number(inputs["area_cm2"][2], area, "输入 area_cm2")
    check_envelopes(wb, results, area)
    check_supports(wb, results)
    check_checks(wb, results)
    ws = wb["断轨"]
    same_number(ws["B3"], results["rail_break"]["gap_mm"], "断轨 断缝")
    same_number(ws["B4"], results["rail_break"]["x_m"], "断轨 x")


def cells_mode(book, expected_path):
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    wb = openpyxl.load_workbook(book)
    if "sheets" in expected and wb.sheetnames != expected["sheets"]:
        fail(f"sheets {wb.sheetnames}, expected {expected['sheets']}")
    for e in expected["cells"]:
        if e["sheet"] not in wb.sheetnames:
            fail(f"no sheet {e['sheet']}")
            continue
        cell = wb[e["sheet"]].cell(row=e["row"], column=e["col"])
        where = f"{e['sheet']} {cell.coordinate}"
        if "number" in e:
            same_number(cell, e["number"], where)
        elif cell.value != e["text"]:
            fail(f"{where}: {cell.value!r}, expected {e['text']!r}")
        if "red" in e and is_red(cell) != e["red"]:
            fail(f"{where}: red={is_red(cell)}, expected {e['red']}")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "run":
        run_mode(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "cells":
        cells_mode(*sys.argv[2:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for text in failures:
        print(text, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
