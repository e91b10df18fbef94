#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format says, and names the
# ones that are not.
#
#   scripts/check-format.sh          # check this checkout
#   scripts/check-format.sh --fix    # lay the files out in place
set -euo pipefail
cd "$(dirname "$0")/.."
FIX=0
[ "${1:-}" = --fix ] && FIX=1
command -v clang-format > /dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }

mapfile -d '' files < <(find src server tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "$FIX" = 1 ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" > /dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
    printf 'not laid out as .clang-format says (scripts/check-format.sh --fix mends them):\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files laid out as .clang-format says"
