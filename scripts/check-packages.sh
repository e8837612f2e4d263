#!/usr/bin/env bash
# Checks that every Debian package whose files the build used is installed by
# install-deps.sh: named in packages.txt or pulled in through a Depends chain of one
# that is. A package that is only here by chance (installed by hand, or as a
# recommendation) would be missing on a fresh machine; the check names it and the
# file that needs it.
#
# Files looked at: headers the compiler read (ninja's dependency log), the CMake
# package folders (*_DIR in CMakeCache.txt) and libraries linked by path.
#
# Usage: check-packages.sh [build dir] [package list]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-${BUILD_DIR:-$ROOT/build}}" && pwd)"
LIST="${2:-$ROOT/scripts/packages.txt}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# Files outside the checkout and the build folder, normalised without following links.
ninja -C "$BUILD" -t deps | sed -n 's/^    \(\/.*\)$/\1/p' > "$TMP/headers"
if [ ! -s "$TMP/headers" ]; then
  echo "check-packages: ninja knows no headers of the build in $BUILD (not built yet?)" >&2
  exit 1
fi
{
  cat "$TMP/headers"
  # A package folder is used through its config file; the folder itself when it has none.
  awk -F'=' '/^[A-Za-z0-9_]+_DIR:PATH=\// && $1 !~ /_INCLUDE_DIR:/ { print $2 }' "$BUILD/CMakeCache.txt" |
    while IFS= read -r dir; do
      [ -d "$dir" ] || continue
      name="$(basename "$dir")"
      found=""
      for f in "$dir/${name}Config.cmake" "$dir/${name,,}-config.cmake"; do
        [ -f "$f" ] && { echo "$f"; found=1; }
      done
      [ -n "$found" ] || echo "$dir"
    done
  grep -E '^ *LINK_LIBRARIES = ' "$BUILD/build.ninja" | tr ' ' '\n' | grep -E '^/.*\.(so|a)(\.[0-9.]+)?$' || true
} | xargs -r -d '\n' realpath -ms -- | sort -u | grep -v -F -e "$ROOT/" -e "$BUILD/" > "$TMP/files" || true

# One dpkg look-up for all files; a file not found under its own name is tried again
# under the other half of the merged /usr (/lib <-> /usr/lib) and then as the file a
# link points to.
owners() {  # reads paths on stdin; prints "path<TAB>owner, owner"
  xargs -r -d '\n' dpkg-query -S 2>/dev/null | grep -v '^diversion by ' |
    sed -n 's/^\(.*\): \(\/.*\)$/\2\t\1/p' || true
}
owners < "$TMP/files" > "$TMP/owned"
cut -f1 "$TMP/owned" | sort -u > "$TMP/found"
comm -23 "$TMP/files" "$TMP/found" > "$TMP/lost"
: > "$TMP/alias"
while IFS= read -r f; do
  case "$f" in
    /usr/lib/*|/usr/bin/*|/usr/sbin/*) printf '%s\t%s\n' "${f#/usr}" "$f" ;;
    /lib/*|/bin/*|/sbin/*) printf '%s\t%s\n' "/usr$f" "$f" ;;
  esac
  real="$(realpath -e "$f" 2>/dev/null || true)"
  [ -n "$real" ] && [ "$real" != "$f" ] && printf '%s\t%s\n' "$real" "$f"
done < "$TMP/lost" | sort -u > "$TMP/alias"
cut -f1 "$TMP/alias" | owners > "$TMP/owned2"
# Map the owners found under an alias back to the file the build used.
awk -F'\t' 'NR==FNR { orig[$1] = orig[$1] ? orig[$1] SUBSEP $2 : $2; next }
            { n = split(orig[$1], o, SUBSEP); for (i = 1; i <= n; i++) print o[i] "\t" $2 }' \
  "$TMP/alias" "$TMP/owned2" >> "$TMP/owned"

# Everything the list installs: the packages and their Depends/Pre-Depends, recursively.
mapfile -t wanted < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$LIST")
{ apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${wanted[@]}" 2>/dev/null || true; } |
  sed -n 's/^<\{0,1\}\([^ <>:]*\).*$/\1/p' | sort -u > "$TMP/closure"
printf '%s\n' "${wanted[@]}" | sort -u | comm -23 - "$TMP/closure" > "$TMP/unknown"
if [ -s "$TMP/unknown" ]; then
  echo "check-packages: apt knows nothing of: $(tr '\n' ' ' < "$TMP/unknown")(run apt-get update?)" >&2
  exit 1
fi

# A file passes when one of its owners is in the closure.
awk -F'\t' -v list="${LIST#"$ROOT"/}" '
  FILENAME == ARGV[1] { ok[$1] = 1; next }
  FILENAME == ARGV[2] { n = split($2, o, ", "); for (i = 1; i <= n; i++) { sub(/:.*/, "", o[i]); own[$1] = own[$1] " " o[i] }; next }
  {
    f = $0
    if (!(f in own)) { nobody[f] = 1; lost++; next }
    n = split(own[f], o, " "); good = 0
    for (i = 1; i <= n; i++) if (o[i] in ok) good = 1
    if (!good && !(o[1] in seen)) { seen[o[1]] = 1; bad = bad sprintf("  %s (needed for %s)\n", o[1], f) }
  }
  END {
    for (f in nobody) printf("check-packages: %s belongs to no Debian package\n", f) > "/dev/stderr"
    if (bad != "") printf("check-packages: these packages are used by the build but not installed through %s:\n%s", list, bad) > "/dev/stderr"
    exit (bad != "" || lost > 0) ? 1 : 0
  }' "$TMP/closure" "$TMP/owned" "$TMP/files"
echo "check-packages: $(wc -l < "$TMP/files") files of the build come from the install list"
