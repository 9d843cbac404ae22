#!/usr/bin/env bash
# The browser's font: the part of Noto Sans CJK JP (Debian's fonts-noto-cjk) that holds every
# character of data/ and of the sources, plus ASCII, so the site carries a few hundred KB instead
# of a 16 MB collection. Fails, naming them, when characters the game shows are not in the font.
#
#   scripts/web-font.sh OUT.otf
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: $0 OUT.otf}"
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
[ -f "$font" ] || { echo "web-font: $font is missing (install fonts-noto-cjk)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
text="$(mktemp)"
trap 'rm -f "$text"' EXIT
# Debian's python, which has fontTools (a python of the user's own may not).
/usr/bin/python3 - "$text" "$font" <<'PY'
import pathlib, sys
from fontTools.ttLib import TTFont

text_file, font_file = sys.argv[1], sys.argv[2]
roots = [pathlib.Path("data")] + [pathlib.Path(d) for d in (
    "app", "core", "engine", "flow", "minigames", "platform", "progress", "scenario", "services",
    "stages", "ui", "audio")]
binary = {".png", ".ogg", ".wav", ".ttf", ".otf", ".ttc"}
chars = {chr(c) for c in range(0x20, 0x7F)}
for root in roots:
    for path in sorted(root.rglob("*")):
        if not path.is_file() or path.suffix.lower() in binary:
            continue
        try:
            chars.update(path.read_text(encoding="utf-8"))
        except UnicodeDecodeError:
            continue
wanted = sorted(c for c in chars if ord(c) >= 0x20 and c not in "\u200b\ufeff")
cmap = TTFont(font_file, fontNumber=0).getBestCmap()
missing = [c for c in wanted if ord(c) >= 0x80 and ord(c) not in cmap]
# Characters outside the font would show as empty boxes in the browser only: say which.
if missing:
    sys.stderr.write("web-font: not in Noto Sans CJK JP: " +
                     " ".join("U+%04X(%s)" % (ord(c), c) for c in missing) + "\n")
    sys.exit(1)
pathlib.Path(text_file).write_text("".join(wanted), encoding="utf-8")
print("web-font: %d characters" % len(wanted), file=sys.stderr)
PY
# No layout tables: the text is drawn without shaping, so GSUB and GPOS would be half the download.
/usr/bin/python3 -m fontTools.subset "$font" --font-number=0 --text-file="$text" --output-file="$out.tmp" \
  --layout-features='' --name-IDs='*' --notdef-outline --no-hinting
mv "$out.tmp" "$out"
echo "web-font: $(stat -c %s "$out") bytes in $out" >&2
