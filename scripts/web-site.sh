#!/usr/bin/env bash
# Puts the browser build's site together: the page, the program, the packs, the font, the
# walkthroughs, a files.json that says what the page loads when, and every file also as NAME.gz.
#
#   scripts/web-site.sh PROGRAM_DIR PACK_DIR FONT SITE
set -euo pipefail
cd "$(dirname "$0")/.."
program="$1" packs="$2" font="$3" site="$4"
rm -rf "$site"
mkdir -p "$site/data" "$site/fonts" "$site/walkthroughs"
cp platform/web/index.html platform/web/page.js "$site/"
cp "$program/soramine.js" "$program/soramine.wasm" "$site/"
cp "$packs/myresources" "$packs/se" "$packs/bgm" "$site/data/"
cp "$font" "$site/fonts/soramine-jp.otf"
cp tests/walkthroughs/*.txt "$site/walkthroughs/"
# The title's music comes first; the rest of the music pack after the title is up.
/usr/bin/python3 - "$site/data" <<'PY'
import json, os, pathlib, shutil, sqlite3, sys
data = pathlib.Path(sys.argv[1])
title = "kalvet_title"
def split(name, keep):
    shutil.copyfile(data / "bgm", data / name)
    db = sqlite3.connect(data / name)
    db.execute("DELETE FROM sqlar WHERE NOT (%s)" % keep, (title,))
    db.commit()
    db.execute("VACUUM")
    db.close()
split("bgm-title", "name = ?")
split("bgm-rest", "name <> ?")
site = data.parent
walks = sorted(p.name for p in (site / "walkthroughs").iterdir())
manifest = {
    "first": [{"from": "data/myresources", "to": "/data/myresources"},
              {"from": "data/se", "to": "/data/se"},
              {"from": "fonts/soramine-jp.otf", "to": "/fonts/soramine-jp.otf"}],
    # The player's first download holds the title music alone; a walkthrough takes the whole pack.
    "player": [{"from": "data/bgm-title", "to": "/data/bgm"}],
    "walkthrough": [{"from": "data/bgm", "to": "/data/bgm"}] +
                   [{"from": "walkthroughs/" + w, "to": "/walkthroughs/" + w} for w in walks],
    "late": [{"from": "data/bgm-rest", "to": "/data/bgm-rest"}],
}
(site / "files.json").write_text(json.dumps(manifest, indent=1) + "\n")
PY
find "$site" -type f ! -name '*.gz' -exec gzip -9 -k -n -f {} +
