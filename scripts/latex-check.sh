#!/usr/bin/env bash
# Typesets the LaTeX export of the worked examples of both machines with
# pdflatex, to see that the documents the tool writes compile. Not part of CI:
# it installs texlive-latex-base (through scripts/deps.sh) on first use.
#   scripts/latex-check.sh [build dir]      default: build/dev
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/dev}"
tool="$build/bin/tesmarin"
[ -x "$tool" ] || { echo "latex-check: build the tool first ($tool is missing)" >&2; exit 2; }
"$root/scripts/deps.sh" texlive-latex-base

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for example in varnel_explain moskar_explain; do
    args=()
    [ "$example" = moskar_explain ] && args=(--sim moskar)
    for chart_only in "" --chart-only; do
        name="$example${chart_only:+_chart_only}"
        "$tool" run "${args[@]}" --format latex $chart_only \
            "$root/tests/golden/$example/input.mmp" > "$work/$name.tex"
        if (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex" \
                > "$name.out" 2>&1); then
            echo "ok      $name.pdf ($(stat -c %s "$work/$name.pdf") bytes)"
        else
            echo "FAILED  $name.tex:" >&2
            grep -A3 '^!' "$work/$name.out" >&2 || tail -20 "$work/$name.out" >&2
            status=1
        fi
    done
done
exit $status
