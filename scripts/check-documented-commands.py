#!/usr/bin/env python3
"""Runs every command that the README and docs/ tell a reader to type.

Each command is found in the Markdown (an inline code span or a line of a code block that starts
with `soramine`, `soramine-synth`, `soramine-packer` or `make` and has arguments) and must have an
entry in COMMANDS below, which says how it is run here: the words a reader replaces (FILE, NAME,
SECONDS, ...) filled in, and the files it must leave behind. Every command runs in a scratch folder
of its own, with HOME and XDG_DATA_HOME inside it, so nothing touches a real save folder. The
command-line synopsis of the README must match `soramine --help`. `make` targets are checked with
a dry run (`make -n`): running them would install packages and rebuild the tree that runs this.

Exit status 0 when every documented command ran as documented.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

PROGRAMS = ("soramine", "soramine-synth", "soramine-packer", "make")

# A scene of one camera, for the packer's documented use.
STILL_SCENE = '{"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]}]}\n'

# Documented command -> how to run it here.
#   run:     the command with the reader's words filled in ({src} is the source tree)
#   makes:   files it must have written, relative to its scratch folder
#   prepare: files to write into the scratch folder first
#   then:    a follow-up the documentation asks for, run the same way
COMMANDS = {
    "make play": {"dry": "play"},
    "make test": {"dry": "test"},
    "make bench": {"dry": "bench"},
    "make fuzz": {"dry": "fuzz"},
    "make format": {"dry": "format"},
    "make format-check": {"dry": "format-check"},
    "make web": {"dry": "web"},
    "soramine --headless --scene Stage1 --screenshot FILE --at SECONDS": {
        "run": "soramine --headless --scene Stage1 --screenshot shot.png --at 2",
        "makes": ["shot.png"],
    },
    "soramine --headless --scene NAME --screenshot /tmp/x.png --at 3 --quit-after 3": {
        "run": "soramine --headless --scene Stage1 --screenshot x.png --at 3 --quit-after 3",
        "makes": ["x.png"],
    },
    "soramine --headless --scene S --screenshot x.png --at 0 --quit-after 0": {
        "run": "soramine --headless --scene TitleScene --screenshot x.png --at 0 --quit-after 0",
        "makes": ["x.png"],
    },
    "soramine --walkthrough FILE": {
        "prepare": {"w.txt": "until scene TitleScene 10\nexpect setting CREATETABLE YES\n"},
        "run": "soramine --walkthrough w.txt",
    },
    "soramine-packer --data DIR --out PACKDIR": {
        "prepare": {"still/scenes/Still.json": STILL_SCENE},
        "run": "soramine-packer --data still --out pack",
        "makes": ["pack/myresources"],
        "then": {
            "run": "soramine --data pack --headless --scene Still --screenshot still.png --at 0",
            "makes": ["still.png"],
        },
    },
    "soramine-synth --prune --effects-ogg --out DIR data/sounds": {
        "run": "soramine-synth --prune --effects-ogg --out ogg {src}/data/sounds",
        "makes": ["ogg/se"],
    },
    "soramine-synth --stats --pictures /tmp/pictures --out /tmp/wav data/sounds": {
        "run": "soramine-synth --stats --pictures pictures --out wav {src}/data/sounds",
        "makes": ["wav", "pictures"],
    },
}

SPAN = re.compile(r"`([^`\n]+)`")


def documented_commands(source):
    """(command, where) for every command in README.md and docs/*.md."""
    files = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    commands = []
    for path in files:
        fenced = False
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            where = f"{path.relative_to(source)}:{number}"
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            candidates = [line.split(" #")[0].strip()] if fenced else SPAN.findall(line)
            for text in candidates:
                words = text.split()
                if len(words) < 2 or words[0] not in PROGRAMS:
                    continue
                if fenced and "[" in text:
                    continue  # the synopsis, checked against --help below
                commands.append((text, where))
    return commands


def run(command, folder, env, source):
    text = command["run"].format(src=source)
    result = subprocess.run(text, shell=True, cwd=folder, env=env, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        return f"exit {result.returncode}: {(result.stderr or result.stdout).strip()[-500:]}"
    for made in command.get("makes", []):
        if not (folder / made).exists():
            return f"wrote no {made}"
    if "then" in command:
        return run(command["then"], folder, env, source)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, type=Path, help="the source tree")
    parser.add_argument("--bin", action="append", default=[], help="a folder of the built programs")
    args = parser.parse_args()
    source = args.source.resolve()

    commands = documented_commands(source)
    failures = []
    seen = set()
    scratch = Path(tempfile.mkdtemp(prefix="soramine-doc-commands-"))
    env = dict(os.environ)
    env["PATH"] = os.pathsep.join([str(Path(b).resolve()) for b in args.bin] + [env.get("PATH", "")])
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    try:
        for index, (text, where) in enumerate(commands):
            if text in seen:
                continue
            seen.add(text)
            entry = COMMANDS.get(text)
            if entry is None:
                failures.append(f"{where}: no way to run `{text}` here: add it to COMMANDS in {Path(__file__).name}")
                continue
            folder = scratch / str(index)
            folder.mkdir()
            run_env = dict(env, HOME=str(folder / "home"), XDG_DATA_HOME=str(folder / "home" / "data"))
            if "dry" in entry:
                result = subprocess.run(["make", "-n", "-C", str(source), entry["dry"]], env=run_env,
                                        capture_output=True, text=True)
                why = None if result.returncode == 0 else f"make -n: {result.stderr.strip()}"
            else:
                for name, content in entry.get("prepare", {}).items():
                    (folder / name).parent.mkdir(parents=True, exist_ok=True)
                    (folder / name).write_text(content, encoding="utf-8")
                why = run(entry, folder, run_env, source)
            print(("ok      " if why is None else "FAILED  ") + f"{text}   ({where})")
            if why is not None:
                failures.append(f"{where}: `{text}`: {why}")
        for text in COMMANDS:
            if text not in seen:
                failures.append(f"`{text}` is no longer documented: remove it from COMMANDS")

        # The README's synopsis is the program's own.
        usage = subprocess.run(["soramine", "--help"], env=env, capture_output=True, text=True).stdout
        usage = " ".join(usage.split("\n\n")[0].removeprefix("usage: ").split())
        block = re.search(r"```\n(soramine \[.*?)```", (source / "README.md").read_text(encoding="utf-8"), re.S)
        documented = " ".join(block.group(1).split()) if block else ""
        if documented != usage:
            failures.append("README.md: the command-line synopsis is not that of `soramine --help`:\n"
                            f"  README: {documented}\n  --help: {usage}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(seen)} documented commands, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
