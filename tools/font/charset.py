"""Writes the characters the game's font keeps, one U+XXXX a line, for pyftsubset.
With --latin, only the Latin ones: the web page's first font, enough for every text of the game's
own, while the whole font streams in behind the first screen.

Display names come from the cross-promotion list and may be Japanese, so the font keeps
Latin (ASCII, Latin-1, general punctuation, currency signs), kana, full-width forms, the symbols of
JIS X 0208 and its level-1 kanji (rows 16-47: the 2,965 in everyday use, which cover
nearly every name). Level 2 (rows 48-84, 3,390 rare kanji) would more than double the
file (1.8 MB to 3.9 MB; gzipped 1.33 to 2.85 MB) and break both the 5 MB the program and its
data may take and the 3 MB the web page may transfer.
"""
import sys

LATIN = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x20A0, 0x20CF)]
KANA = [(0x3000, 0x303F), (0x3040, 0x309F), (0x30A0, 0x30FF), (0x31F0, 0x31FF)]
FULL_WIDTH = [(0xFF00, 0xFFEF)]
JIS_SYMBOL_ROWS = range(1, 16)
JIS_LEVEL_1_ROWS = range(16, 48)


def jis_rows(rows):
    """The characters of these JIS X 0208 rows, read through their EUC-JP bytes."""
    found = set()
    for row in rows:
        for cell in range(1, 95):
            try:
                found.add(ord(bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp")))
            except UnicodeDecodeError:
                pass  # an unassigned cell
    return found


def ranges(blocks):
    kept = set()
    for first, last in blocks:
        kept.update(range(first, last + 1))
    return kept


def characters():
    return ranges(LATIN + KANA + FULL_WIDTH) | jis_rows(JIS_SYMBOL_ROWS) | jis_rows(JIS_LEVEL_1_ROWS)


if __name__ == "__main__":
    latin = sys.argv[1] == "--latin"
    kept = ranges(LATIN) if latin else characters()
    with open(sys.argv[-1], "w", encoding="ascii") as out:
        out.writelines("U+%04X\n" % c for c in sorted(kept))
