#!/usr/bin/env python3
"""Reads JSON reports back with Python's own parser and restores every line.

For pairs whose lines hold bytes that are not valid in their encoding (CP932
files, UTF-8 files), the report of each pair must be strict UTF-8 JSON with LF
line ends, and every row's text must give back the bytes of its line in the
input file exactly: from the bytes field where there is one, else from the
text in the report's line encoding. Every line of both files must be shown by
some row, and the summary must count the rows' marks.

  json_read_back.py REPORT_WRITER
"""
import base64
import json
import os
import subprocess
import sys
import tempfile

# No rule changes a line: empty lines stay, blanks and tabs stay, whole files;
# the encoding is named, as files this broken are not recognised.
SETTINGS = ("[OPTION]\r\nCHK_OPT=1\r\nIN_CODE={code}\r\n[OUTPUT]\r\nRET_CODE=0\r\n"
            "TAB_CODE=0\r\n[CONFIG]\r\nSPC_CHK=0\r\n")
IN_CODES = {"cp932": 1, "utf-8": 2}


def cp932(text):
    return text.encode("cp932")


PAIRS = {
    # CP932: lead bytes with no trail byte, a lead byte at a line's end, a
    # NEC-selected IBM code (kept as it is in the file: loading brings it to
    # its IBM code, which the row then carries)
    "cp932": (
        [cp932("比較の結果") + b"\xed\x40", cp932("行") + b"\x82 \x83", b"abc\x82", cp932("同じ行"),
         b"", cp932("<b>&amp;</b> \"\\\" \t"), cp932("ｶﾀｶﾅ") + b"\x81"],
        [cp932("比較の結果") + b"\xfa\x5c", cp932("行") + b"\x82 \x84", cp932("同じ行"), b"",
         cp932("<b>&amp;</b> \"\\\" \t"), cp932("追加"), cp932("ｶﾀｶﾅ") + b"\x81"],
    ),
    # UTF-8: stray bytes, a cut sequence, an encoded surrogate, U+2028, a
    # control character, combining marks
    "utf-8": (
        ["日本語".encode(), b"caf\xc3", b"\xff\xfe x", "e\u0301\u2028".encode(),
         b"\xed\xa0\x80 surrogate", b"ctl \x01\x7f"],
        ["日本語".encode(), b"caf\xc3\xa9", b"\xff\xfe y", "e\u0301\u2028".encode(),
         b"\xed\xa0\x80 surrogate", "新しい行".encode(), b"ctl \x01\x7f"],
    ),
}


def restored(row, side, line_encoding):
    field = "bytes_" + side
    if field in row:
        return base64.b64decode(row[field], validate=True)
    return row["text_" + side].encode(line_encoding)


def check_pair(tool, folder, name, lines_a, lines_b):
    problems = []
    path_a = os.path.join(folder, name + "-a.txt")
    path_b = os.path.join(folder, name + "-b.txt")
    for path, lines in ((path_a, lines_a), (path_b, lines_b)):
        with open(path, "wb") as f:
            f.write(b"".join(line + b"\r\n" for line in lines))
    settings = os.path.join(folder, "settings.ini")
    with open(settings, "w", newline="") as f:
        f.write(SETTINGS.format(code=IN_CODES[name]))
    out = os.path.join(folder, name + ".json")
    status = subprocess.run([tool, "--settings", settings, "--format", "json", "--output", out,
                             path_a, path_b]).returncode
    if status != 1:
        return [f"{name}: report_writer ended with {status}, not 1 (different)"]

    with open(out, "rb") as f:
        raw = f.read()
    if b"\r" in raw:
        problems.append(f"{name}: the report holds a CR")
    text = raw.decode("utf-8")  # strict: no stray byte, no encoded surrogate

    def no_constant(value):
        raise ValueError("not JSON: " + value)

    report = json.loads(text, parse_constant=no_constant)
    encoding = {"CP932": "cp932", "UTF-8": "utf-8"}[report["line_encoding"]]
    if encoding != name:
        problems.append(f"{name}: the lines are {encoding}")
    seen = {"a": set(), "b": set()}
    counts = {"same": 0, "changed": 0, "only_a": 0, "only_b": 0}
    for row in report["rows"]:
        counts[row["mark"]] += 1
        for side, lines in (("a", lines_a), ("b", lines_b)):
            number = row["line_" + side]
            got = restored(row, side, encoding)
            if number is None:
                if got != b"":
                    problems.append(f"{name}: row {row['row']} shows {got!r} for no line of {side}")
                continue
            seen[side].add(number)
            want = lines[number - 1]
            if name == "cp932":
                want = want.replace(b"\xed\x40", b"\xfa\x5c")
            if got != want:
                problems.append(f"{name}: row {row['row']} gives {got!r} for line {number} "
                                f"of {side}, which is {want!r}")
    for side, lines in (("a", lines_a), ("b", lines_b)):
        if seen[side] != set(range(1, len(lines) + 1)):
            problems.append(f"{name}: rows show lines {sorted(seen[side])} of {side}")
    summary = report["summary"]
    for mark, count in counts.items():
        if summary[mark] != count:
            problems.append(f"{name}: summary counts {summary[mark]} {mark}, rows {count}")
    if summary["files_same"]:
        problems.append(f"{name}: summary says the files are the same")
    return problems


def main():
    tool = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for name, (lines_a, lines_b) in PAIRS.items():
            problems += check_pair(tool, folder, name, lines_a, lines_b)
    for p in problems:
        print(p)
    print("FAILED" if problems else "every line restored")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
