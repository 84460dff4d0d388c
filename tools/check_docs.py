#!/usr/bin/python3
"""Checks that the documents name files that exist (run from anywhere; exit 1 when one does not).

In README.md, CONTRIBUTING.md and docs/*.md: every link to a file of the repository, and its
#anchor when it has one, and every path written as code outside code blocks (`src/play/Haikei.cpp`,
`engine/io/CurlHttp`, `backend/sdl/`), found from the top, from src/ or from src/engine/; a path
without its extension stands for the files of that name. A path with a placeholder in capitals
(`tests/LAYER/`, `fuzz/corpus/NAME`) or a wildcard is an example, not a file.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DOCUMENTS = ["README.md", "CONTRIBUTING.md", "docs/*.md"]
BASES = [ROOT, ROOT / "src", ROOT / "src" / "engine"]
# Paths that name what a run or a machine makes, not the repository's files.
ELSEWHERE = ("/", "~", "$", "build", "http:", "https:", "DIR/", "share/")
CODE_BLOCK = re.compile(r"^```.*?^```", re.MULTILINE | re.DOTALL)
CODE = re.compile(r"`([^`\n]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
PLACEHOLDER = re.compile(r"\b[A-Z]{2,}\b|[*{]")


def slug(heading):
    """The anchor a heading gets: lower case, punctuation dropped, spaces as hyphens."""
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def anchors(path):
    text = CODE_BLOCK.sub("", path.read_text(encoding="utf-8"))
    return {slug(m.group(1)) for m in re.finditer(r"^#+\s+(.*)$", text, re.MULTILINE)}


def exists(written):
    for base in BASES:
        path = base / written
        if path.exists() or (path.parent.is_dir() and any(path.parent.glob(path.name + ".*"))):
            return True
    return False


def problems(document):
    text = CODE_BLOCK.sub("", document.read_text(encoding="utf-8"))
    for target in LINK.findall(text):
        if target.startswith(("http:", "https:", "mailto:")):
            continue
        file, _, anchor = target.partition("#")
        path = (document.parent / file).resolve() if file else document
        if not path.exists():
            yield f"a link to {file}, which does not exist"
        elif anchor and path.suffix == ".md" and anchor not in anchors(path):
            yield f"a link to {target}, whose heading does not exist"
    for code in CODE.findall(text):
        for word in code.split():
            written = word.rstrip(".,;:")
            if "/" not in written or written.startswith(ELSEWHERE) or not written[0].isalpha():
                continue
            if PLACEHOLDER.search(written) or exists(written):
                continue
            yield f"`{written}`, which does not exist"


def main():
    documents = [d for pattern in DOCUMENTS for d in sorted(ROOT.glob(pattern))]
    found = [f"{d.relative_to(ROOT)}: {problem}" for d in documents for problem in problems(d)]
    print("\n".join(found) if found else "the documents name files that exist")
    if found:
        print(f"{len(found)} name(s) in the documents that the repository does not hold", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
