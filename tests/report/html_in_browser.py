#!/usr/bin/env python3
"""Renders the HTML report of a Japanese pair in headless Chromium and checks
the page the browser built: every row in order with its mark, line numbers
and text, the characters that differ on changed rows highlighted, markup in
the files shown as text and never run, bytes that are not valid CP932 shown
as \\xHH in their own style, and the totals.

  html_in_browser.py REPORT_WRITER [--screenshot PNG]

With --screenshot the rendered page is also saved as a picture. Fails when no
Chromium is installed (scripts/setup.sh installs it).
"""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile


def cp932(text):
    return text.encode("cp932")


# A line with a lead byte that has no trail byte after it, and how the page
# shows it.
BAD_LINE = cp932("不正なバイト: ") + b"\x82" + cp932(" ここ")
BAD_LINE_SHOWN = "不正なバイト: \\x82 ここ"

FILE_A = [
    cp932("第1章 はじめに"),
    cp932("この文書は、二つのファイルを比べた結果の例です。"),
    cp932('<script>document.title = "実行された"</script>'),
    cp932("&amp; は & と書きます"),
    cp932("削除される行"),
    cp932("ｶﾀｶﾅ と 全角カナ"),
    BAD_LINE,
    cp932("終わり"),
]
FILE_B = [
    cp932("第1章 はじめに"),
    cp932("この文書は、二つのファイルを比べた結果の見本です。"),
    cp932('<script>document.title = "実行された"</script>'),
    cp932("&amp; は & と書きます"),
    cp932("ｶﾀｶﾅ と 全角カナ"),
    cp932('追加された行 "引用" \\ <b>太字ではない</b>'),
    BAD_LINE,
    cp932("終わりです"),
]


def shown(line):
    """A line as the page shows it."""
    return BAD_LINE_SHOWN if line == BAD_LINE else line.decode("cp932")


NAME_A, NAME_B = "仕様書_旧.txt", "仕様書_新.txt"

# (mark class, mark symbol, line of A, line of B), in the order of the rows
EXPECTED_ROWS = [
    ("same", "=", 1, 1),
    ("changed", "≠", 2, 2),
    ("same", "=", 3, 3),
    ("same", "=", 4, 4),
    ("only_a", "<", 5, None),
    ("same", "=", 6, 5),
    ("only_b", ">", None, 6),
    ("same", "=", 7, 7),
    ("changed", "≠", 8, 8),
]

# The characters highlighted on each changed row, by row: (those of A, those of B)
EXPECTED_HIGHLIGHTS = {
    2: (["例"], ["見本"]),
    9: ([], ["です"]),
}


class Page(html.parser.HTMLParser):
    """The rows of the report's table, its totals, and every element's tag."""

    def __init__(self):
        super().__init__()
        # [class, [cell texts], [[class, cell index, text] of each span in the cells]]
        self.rows = []
        self.totals = {}
        self.tags = []
        self.title = ""
        self._in_rows_body = False
        self._in_totals = False
        self._cell = None
        self._row_class = None
        self._in_title = False
        self._totals_cells = []
        self._table = None
        self._spans = []  # the spans open in the cell, innermost last

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append(tag)
        if tag == "title":
            self._in_title = True
        if tag == "table" and attrs.get("class") == "totals":
            self._in_totals = True
        if tag == "table":
            self._table = attrs.get("class")
        if tag == "tbody" and self._table == "rows":
            self._in_rows_body = True
        if tag == "tr" and (self._in_rows_body or self._in_totals):
            self._row_class = attrs.get("class")
            if self._in_rows_body:
                self.rows.append([self._row_class, [], []])
            self._totals_cells = []
        if tag in ("td", "th") and (self._in_rows_body or self._in_totals):
            self._cell = ""
        if tag == "span" and self._in_rows_body and self._cell is not None:
            span = [attrs.get("class"), len(self.rows[-1][1]), ""]
            self.rows[-1][2].append(span)
            self._spans.append(span)

    def handle_endtag(self, tag):
        if tag == "span" and self._spans:
            self._spans.pop()
        if tag == "title":
            self._in_title = False
        if tag in ("td", "th") and self._cell is not None:
            if self._in_rows_body:
                self.rows[-1][1].append(self._cell)
            elif self._in_totals:
                self._totals_cells.append(self._cell)
            self._cell = None
        if tag == "tr" and self._in_totals and len(self._totals_cells) == 3:
            self.totals[self._row_class] = self._totals_cells[2]
        if tag == "tbody":
            self._in_rows_body = False
        if tag == "table":
            self._in_totals = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data
        if self._cell is not None:
            self._cell += data
        for span in self._spans:
            span[2] += data


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def run_browser(browser, profile, *args):
    command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--user-data-dir=" + profile, *args]
    return subprocess.run(command, capture_output=True, timeout=120, check=True).stdout


def check(page):
    problems = []
    if page.title != f"比較結果 {NAME_A} と {NAME_B}":
        problems.append(f"title {page.title!r}")
    if "script" in page.tags:
        problems.append("a script element was made from a file's text")
    if len(page.rows) != len(EXPECTED_ROWS):
        problems.append(f"{len(page.rows)} rows, not {len(EXPECTED_ROWS)}")
    for i, ((cls, cells, spans), (want_cls, symbol, line_a, line_b)) in enumerate(
            zip(page.rows, EXPECTED_ROWS), start=1):
        want = [str(line_a or ""), shown(FILE_A[line_a - 1]) if line_a else "", symbol,
                str(line_b or ""), shown(FILE_B[line_b - 1]) if line_b else ""]
        if cls != want_cls or cells != want:
            problems.append(f"row {i}: {cls} {cells}, not {want_cls} {want}")
        texts = [FILE_A[line_a - 1] if line_a else b"", FILE_B[line_b - 1] if line_b else b""]
        bytes_spans = [["x", 1 + 3 * side, "\\x82"]
                       for side, text in enumerate(texts) if text == BAD_LINE]
        if [s for s in spans if s[0] == "x"] != bytes_spans:
            problems.append(f"row {i}: spans of bytes {spans}, not {bytes_spans}")
        highlights = EXPECTED_HIGHLIGHTS.get(i, ([], []))
        want_highlights = [["d", 1 + 3 * side, text]
                           for side in (0, 1) for text in highlights[side]]
        if [s for s in spans if s[0] == "d"] != want_highlights:
            problems.append(f"row {i}: highlights {spans}, not {want_highlights}")
        if any(s[0] not in ("x", "d") for s in spans):
            problems.append(f"row {i}: spans {spans}")
    want_totals = {"same": "5", "changed": "2", "only_a": "1", "only_b": "1"}
    if page.totals != want_totals:
        problems.append(f"totals {page.totals}, not {want_totals}")
    return problems


def main():
    tool = os.path.abspath(sys.argv[1])
    screenshot = sys.argv[sys.argv.index("--screenshot") + 1] if "--screenshot" in sys.argv else None
    browser = chromium()
    if not browser:
        print("no Chromium to render the report (Debian package 'chromium')")
        return 1
    with tempfile.TemporaryDirectory() as folder:
        for name, lines in ((NAME_A, FILE_A), (NAME_B, FILE_B)):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(b"".join(line + b"\r\n" for line in lines))
        report = os.path.join(folder, "report.html")
        status = subprocess.run([tool, "--format", "html", "--output", report, NAME_A, NAME_B],
                                cwd=folder).returncode
        if status != 1:
            print(f"report_writer ended with {status}, not 1 (different)")
            return 1
        url = "file://" + report
        dom = run_browser(browser, os.path.join(folder, "profile"), "--dump-dom", url)
        page = Page()
        page.feed(dom.decode("utf-8"))
        problems = check(page)
        if screenshot:
            run_browser(browser, os.path.join(folder, "profile"), "--hide-scrollbars",
                        "--force-device-scale-factor=1", "--window-size=1000,620",
                        "--screenshot=" + os.path.abspath(screenshot), url)
    for p in problems:
        print(p)
    print("FAILED" if problems else f"the browser shows all {len(EXPECTED_ROWS)} rows as written")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
