# Sourced first by every script in this folder. A command that fails ends
# the script (set -euo pipefail), and before it does the script says so in
# words: which script, the step it was in, the command, its line and its
# status. A script names its steps as it goes:  step "building the game"
set -Eeuo pipefail
quarvel_script="$(basename "$0")"
quarvel_step="starting"
step() { quarvel_step="$*"; }
# phase "installing Debian packages": a step worth timing, said with the
# seconds since the first script of this run started (CI's log shows where
# its time goes).
export QUARVEL_T0="${QUARVEL_T0:-$(date +%s)}"
phase() { step "$@"; echo "==== $quarvel_script: $* (at $(($(date +%s) - QUARVEL_T0)) s)"; }
# A failure in a subshell (a command substitution, a pipeline's part) is
# told once, by the command of the script's own that it makes fail.
quarvel_failed() {
  local status=$1 command=$2 line=$3 file=$4
  [ "$BASH_SUBSHELL" -eq 0 ] || return 0
  # A function of ours that failed: its call, as the script has it.
  if [[ "$command" == return* ]] && [ -r "$file" ]; then
    command="$(sed -n "${line}{s/^[[:space:]]*//;p}" "$file")"
  fi
  echo "$quarvel_script: FAILED while $quarvel_step:" >&2
  echo "  \`$command\` (line $line of ${file#"${root:-}/"}) ended with status $status" >&2
}
trap 'quarvel_failed $? "$BASH_COMMAND" "$LINENO" "${BASH_SOURCE[0]}"' ERR
