# Sourced by the scripts that pack something: exports SOURCE_DATE_EPOCH, the
# time every file of every archive carries, so that the same commit packs to
# the same bytes at any time. It is the commit's time: from git in a clone,
# from data/source-date-epoch in a source tarball (git archive writes the
# commit's time into it, see .gitattributes). A SOURCE_DATE_EPOCH already
# set is kept (a distribution's build sets its own).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  # (A clone's own top, not a clone around an unpacked tarball.)
  if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null || true)" = "$(cd "$root" && pwd -P)" ]; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
  elif grep -qxE '[0-9]+' "$root/data/source-date-epoch" 2>/dev/null; then
    SOURCE_DATE_EPOCH="$(cat "$root/data/source-date-epoch")"
  else
    echo "$quarvel_script: no commit time: not a git clone, and data/source-date-epoch holds no time" >&2
    echo "  (set SOURCE_DATE_EPOCH to the seconds since 1970 the files should carry)" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH
