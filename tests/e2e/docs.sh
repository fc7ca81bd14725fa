#!/bin/sh
# The manuals stay true: the component table of docs/content.md is what --list-components prints
# (the campaign table is checked by check_levels.sh, which plays the campaign anyway), and every
# link between README.md, CONTRIBUTING.md and docs/ leads to a file and, with a #part, to a heading
# there.
TEST=docs
. "$(dirname "$0")/lib/common.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

python3 "$ROOT/scripts/docs_tables.py" --check --only components --bin "$BIN" --content "$CONTENT" ||
    fail "docs/content.md's component table is out of date: run scripts/docs_tables.py and commit it"

python3 - "$ROOT" <<'PY' || fail "a link in the manuals leads nowhere"
import glob, os, re, sys

root = sys.argv[1]
pages = [os.path.join(root, "README.md"), os.path.join(root, "CONTRIBUTING.md")] + sorted(
    glob.glob(os.path.join(root, "docs", "*.md")))


def anchors(path):
    """The #parts a page's headings get: lower case, punctuation dropped, spaces as hyphens."""
    text = re.sub(r"```.*?```", "", open(path).read(), flags=re.S)
    return {re.sub(r"[^\w\- ]", "", h.strip().lower()).replace(" ", "-")
            for h in re.findall(r"^#+ (.*)$", text, flags=re.M)}


broken = []
for page in pages:
    text = re.sub(r"```.*?```", "", open(page).read(), flags=re.S)
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target):
            continue
        file, _, part = target.partition("#")
        dest = os.path.normpath(os.path.join(os.path.dirname(page), file)) if file else page
        where = os.path.relpath(page, root)
        if not os.path.exists(dest):
            broken.append(f"{where}: {target}: no such file")
        elif part and dest.endswith(".md") and part not in anchors(dest):
            broken.append(f"{where}: {target}: no heading '{part}' in {os.path.relpath(dest, root)}")
if broken:
    sys.exit("\n".join(broken))
print(f"links of {len(pages)} pages lead somewhere")
PY
echo "PASS $TEST"
