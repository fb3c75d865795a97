#!/usr/bin/env bash
# Signs a release's files with the maintainer's keys, when the environment
# names them; without keys it changes nothing and says the files are
# unsigned (an unsigned release stays byte for byte what the build made).
#
#   bash scripts/sign.sh authenticode FILE...   # Windows programs, in place
#   bash scripts/sign.sh sums FILE              # FILE.asc and/or FILE.minisig beside FILE
#
# authenticode (osslsigncode, SHA-256, described as "Quarvel" with the
# project's home page), with either
#   QUARVEL_SIGN_CERT and QUARVEL_SIGN_KEY   the certificate (chain) and its key, PEM files
#   QUARVEL_SIGN_PKCS12                      the certificate and key in one PKCS#12 file
#   QUARVEL_SIGN_PASS                        the key's or the PKCS#12 file's password, if any
#   QUARVEL_SIGN_TIMESTAMP_URL               an RFC 3161 time-stamping server, if any
# sums, with either or both of
#   QUARVEL_GPG_KEY                          a secret key of gpg's keyring (GNUPGHOME): FILE.asc
#   QUARVEL_GPG_PASS                         its passphrase, if gpg should not ask for it
#   QUARVEL_MINISIGN_KEY                     a minisign secret key file: FILE.minisig
#   QUARVEL_MINISIGN_PASS                    its password (else the key must be unencrypted)
#
# Passwords reach the tools through a pipe, never on a command line (where
# any user's `ps` would show them). Signing that was asked for and failed
# ends with a one-line reason and a non-zero status: a release is never left
# unsigned without a word. docs/releasing.md says how to make the keys and
# how a player checks the signatures.
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/fail.sh"

say() { echo "sign.sh: $*"; }
fail() { echo "sign.sh: $*" >&2; exit 1; }
usage() { echo "usage: $0 authenticode FILE... | $0 sums FILE" >&2; exit 2; }

# need COMMAND:PACKAGE...: the tools a signing needs, installed (Debian
# packages) only when there is something to sign and the command is absent.
need() {
  local t packages=()
  for t in "$@"; do
    command -v "${t%%:*}" >/dev/null || packages+=("${t#*:}")
  done
  [ ${#packages[@]} -gt 0 ] || return 0
  . "$root/scripts/packages.sh"
  install_missing "${packages[@]}" >&2 || fail "could not install ${packages[*]} (above), which signing needs"
}

# reason LOG: the tool's own words for why it failed, on one line: its
# first two lines, before OpenSSL's queue of errors (which mostly tells of
# the key formats it tried in turn) and leaving out what gpg says it
# created (its home, on a first run); that queue's last lines if it said
# nothing else.
reason() {
  # (minisign's progress, "Deriving a key ... done", runs round its error.)
  awk '{ gsub(/[ \t]+/, " "); sub(/^Password: ?/, ""); sub(/^Deriving a key[^.]*\.\.\. ?/, "")
         sub(/^ /, ""); sub(/ $/, "") }
       $0 == "" || $0 == "done" || $0 == "Failed" || $0 == last || / created$/ { next }
       /^[0-9A-F]+:error:/ { queue[q++] = $0; next }
       { own[n++] = last = $0 }
       END { if (n > 0) { printf "%s", own[0]; if (n > 1) printf " %s", own[1] }
             else if (q > 0) { if (q > 1) printf "%s ", queue[q - 2]; printf "%s", queue[q - 1] }
             else printf "it said nothing" }' "$1"
}

scratch="$(mktemp -d)"
beside=""
trap 'rm -rf "$scratch" ${beside:+"$beside"}' EXIT

# The password in a file descriptor: a here-string is a pipe or a deleted
# temporary file, neither of which shows in the process list.
with_pass() { "$@" 3<<<"$pass"; }

authenticode() {
  [ $# -gt 0 ] || usage
  local f
  for f in "$@"; do
    [ -f "$f" ] || fail "no such file to sign: $f"
  done
  local cert="${QUARVEL_SIGN_CERT:-}" key="${QUARVEL_SIGN_KEY:-}" p12="${QUARVEL_SIGN_PKCS12:-}"
  if [ -z "$cert$key$p12" ]; then
    say "not signed (no code-signing certificate: set QUARVEL_SIGN_CERT and QUARVEL_SIGN_KEY, or QUARVEL_SIGN_PKCS12): $(printf '%s ' "${@##*/}" | sed 's/ $//')"
    return 0
  fi
  local signer=()
  if [ -n "$p12" ]; then
    [ -z "$cert$key" ] || fail "both QUARVEL_SIGN_PKCS12 and QUARVEL_SIGN_CERT/QUARVEL_SIGN_KEY are set: name one certificate"
    [ -r "$p12" ] || fail "QUARVEL_SIGN_PKCS12 names no readable file: $p12"
    signer=(-pkcs12 "$p12")
  else
    [ -n "$cert" ] || fail "QUARVEL_SIGN_KEY is set but QUARVEL_SIGN_CERT (its certificate) is not"
    [ -n "$key" ] || fail "QUARVEL_SIGN_CERT is set but QUARVEL_SIGN_KEY (its private key) is not"
    [ -r "$cert" ] || fail "QUARVEL_SIGN_CERT names no readable file: $cert"
    [ -r "$key" ] || fail "QUARVEL_SIGN_KEY names no readable file: $key"
    signer=(-certs "$cert" -key "$key")
  fi
  local pass="${QUARVEL_SIGN_PASS:-}" passing=()
  [ -z "${QUARVEL_SIGN_PASS+set}" ] || passing=(-readpass /dev/fd/3)
  local url options=(-h sha256 -n Quarvel)
  url="$(sed -n -E 's/^set\(QUARVEL_HOMEPAGE ([^ )]+)\)$/\1/p' "$root/cmake/install.cmake")"
  [ -z "$url" ] || options+=(-i "$url")
  [ -z "${QUARVEL_SIGN_TIMESTAMP_URL:-}" ] || options+=(-ts "$QUARVEL_SIGN_TIMESTAMP_URL")
  for f in "$@"; do
    [ "$(head -c 2 "$f")" = MZ ] || fail "not a Windows program (no MZ header): $f"
  done
  step "installing osslsigncode"
  need osslsigncode:osslsigncode
  for f in "$@"; do
    step "signing $f"
    # Signed beside the file, then put in its place with the file's own
    # mode: an interrupted signing leaves the unsigned file whole.
    # (osslsigncode writes only a file that is not there yet.)
    beside="$(mktemp -d "$(dirname "$f")/.signing.XXXXXX")"
    local out="$beside/${f##*/}"
    if ! with_pass osslsigncode sign "${signer[@]}" "${passing[@]}" "${options[@]}" -in "$f" -out "$out" \
         </dev/null >"$scratch/log" 2>&1; then
      local why
      why="$(reason "$scratch/log")"
      # OpenSSL's words for a wrong or missing password, said plainly.
      if grep -qE 'mac verify failure|bad decrypt|bad password read|interrupted or cancelled' "$scratch/log"; then
        if [ -n "${QUARVEL_SIGN_PASS+set}" ]; then why="wrong password (QUARVEL_SIGN_PASS) for ${p12:-$key}"
        else why="${p12:-$key} needs a password: set QUARVEL_SIGN_PASS"; fi
      fi
      fail "could not sign $f: $why"
    fi
    chmod --reference="$f" "$out"
    mv -f "$out" "$f"
    rmdir "$beside"
    beside=""
    say "signed $f (Authenticode, SHA-256$([ -z "${QUARVEL_SIGN_TIMESTAMP_URL:-}" ] || echo ", time-stamped"))"
  done
}

sums() {
  [ $# -eq 1 ] || usage
  local f="$1" pass
  [ -f "$f" ] || fail "no such file to sign: $f"
  if [ -z "${QUARVEL_GPG_KEY:-}${QUARVEL_MINISIGN_KEY:-}" ]; then
    say "not signed (no key: set QUARVEL_GPG_KEY or QUARVEL_MINISIGN_KEY): ${f##*/}"
    return 0
  fi
  if [ -n "${QUARVEL_MINISIGN_KEY:-}" ]; then
    [ -r "$QUARVEL_MINISIGN_KEY" ] || fail "QUARVEL_MINISIGN_KEY names no readable file: $QUARVEL_MINISIGN_KEY"
  fi
  local tools=()
  [ -z "${QUARVEL_GPG_KEY:-}" ] || tools+=(gpg:gnupg)
  [ -z "${QUARVEL_MINISIGN_KEY:-}" ] || tools+=(minisign:minisign)
  step "installing ${tools[*]#*:}"
  need "${tools[@]}"
  if [ -n "${QUARVEL_GPG_KEY:-}" ]; then
    step "signing $f with gpg"
    local passing=()
    pass="${QUARVEL_GPG_PASS:-}"
    [ -z "${QUARVEL_GPG_PASS+set}" ] || passing=(--pinentry-mode loopback --passphrase-fd 3)
    rm -f "$f.asc"
    if ! with_pass gpg --batch --yes "${passing[@]}" --armor --detach-sign --local-user "$QUARVEL_GPG_KEY" \
         --output "$f.asc" "$f" </dev/null >"$scratch/log" 2>&1; then
      rm -f "$f.asc"
      fail "gpg could not sign $f with the key $QUARVEL_GPG_KEY: $(reason "$scratch/log")"
    fi
    say "signed $f: ${f##*/}.asc (gpg key $QUARVEL_GPG_KEY)"
  fi
  if [ -n "${QUARVEL_MINISIGN_KEY:-}" ]; then
    step "signing $f with minisign"
    rm -f "$f.minisig"
    # minisign reads the password from its standard input; without one the
    # key must be unencrypted (no prompt waits for a terminal nobody sees).
    local status=0
    if [ -n "${QUARVEL_MINISIGN_PASS+set}" ]; then
      printf '%s\n' "$QUARVEL_MINISIGN_PASS" | minisign -S -s "$QUARVEL_MINISIGN_KEY" -m "$f" -x "$f.minisig" \
        >"$scratch/log" 2>&1 || status=$?
    else
      minisign -S -s "$QUARVEL_MINISIGN_KEY" -m "$f" -x "$f.minisig" </dev/null >"$scratch/log" 2>&1 || status=$?
    fi
    if [ "$status" != 0 ] || [ ! -s "$f.minisig" ]; then
      rm -f "$f.minisig"
      local why
      why="$(reason "$scratch/log")"
      if [ -z "${QUARVEL_MINISIGN_PASS+set}" ] && grep -q 'get_password' "$scratch/log"; then
        why="the key is encrypted: set QUARVEL_MINISIGN_PASS to its password"
      elif grep -q 'Wrong password' "$scratch/log"; then
        why="Wrong password (QUARVEL_MINISIGN_PASS) for that key"
      fi
      fail "minisign could not sign $f with $QUARVEL_MINISIGN_KEY: $why"
    fi
    say "signed $f: ${f##*/}.minisig (minisign key $QUARVEL_MINISIGN_KEY)"
  fi
}

case "${1:-}" in
  authenticode) shift; authenticode "$@" ;;
  sums) shift; sums "$@" ;;
  *) usage ;;
esac
