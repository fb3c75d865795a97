# Sourced by the scripts in this folder.

# install_missing PACKAGE...: installs the Debian packages named that are
# not installed yet (apt-get, through sudo when not root), waiting for
# another install's lock rather than failing, and says in words what went
# wrong when it cannot.
install_missing() {
  local missing=() p sudo_cmd=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Installing these Debian packages needs root, and there is no sudo: run this as root," >&2
      echo "or install them first: apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo_cmd="sudo"
  fi
  local log
  log="$(mktemp)"
  # apt-get update reports an archive it cannot reach as a warning ("W:
  # Failed to fetch") and still succeeds: look for it.
  local updated=0
  $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 update -qq >"$log" 2>&1 && updated=1
  if [ "$updated" = 0 ] || grep -qE '^(W|E): (Failed to fetch|Some index files failed)' "$log"; then
    cat "$log" >&2
    if [ "$updated" = 0 ] && [ -n "$sudo_cmd" ] && grep -q '^sudo:' "$log"; then
      echo "sudo could not run apt-get as root (above): run this as root, or as a user who may use sudo," >&2
      echo "or install the packages first: apt-get install ${missing[*]}" >&2
    elif grep -qE 'Failed to fetch|Could not resolve|Temporary failure' "$log"; then
      echo "Could not reach Debian's package archive (apt-get update above): is the network up, and are" >&2
      echo "the archives in /etc/apt/sources.list(.d) reachable from this machine?" >&2
    else
      echo "apt-get update failed (above)." >&2
    fi
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  # CI installs into a root that is thrown away after the run: there dpkg
  # may skip syncing each file to disk as it unpacks (a third of the
  # install's time); a user's machine keeps dpkg's safe writes.
  local unsafe=()
  [ -n "${CI:-}" ] && unsafe=(-o Dpkg::Options::=--force-unsafe-io)
  if ! DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=900 "${unsafe[@]}" install -y -qq \
         --no-install-recommends "${missing[@]}"; then
    echo "Could not install: ${missing[*]} (apt-get install above)." >&2
    return 1
  fi
}

# The Debian release this machine runs (its codename: bookworm, trixie).
debian_release() { (. /etc/os-release && echo "${VERSION_CODENAME:-unknown}"); }

# wasm_llvm_version: the LLVM version that builds the browser module on this
# release, read from cmake/wasm-llvm.txt (QUARVEL_WASM_LLVM overrides it).
wasm_llvm_version() {
  local table="${root:?}/cmake/wasm-llvm.txt" release version
  if [ -n "${QUARVEL_WASM_LLVM:-}" ]; then echo "$QUARVEL_WASM_LLVM"; return 0; fi
  release="$(debian_release)"
  version="$(awk -v r="$release" '$1 == r { print $2 }' "$table")"
  if [ -z "$version" ]; then
    echo "The browser module's LLVM version is known for these Debian releases:" \
         "$(awk '/^[a-z]/ { printf "%s%s (LLVM %s)", n++ ? ", " : "", $1, $2 }' "$table") in cmake/wasm-llvm.txt;" \
         "this machine is '$release'. Add a line for it there, or set QUARVEL_WASM_LLVM=N for a clang-N" \
         "that has its wasm32 libraries (libc++-N-dev-wasm32)." >&2
    return 1
  fi
  echo "$version"
}

# wasm_packages: the Debian packages of the browser module's toolchain.
wasm_packages() {
  local n
  n="$(wasm_llvm_version)" || return 1
  echo "clang-$n lld-$n llvm-$n wasi-libc libc++-$n-dev-wasm32 libc++abi-$n-dev-wasm32 libclang-rt-$n-dev-wasm32"
}
