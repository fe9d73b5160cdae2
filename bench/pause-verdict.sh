# Sourced by the window benchmarks.
#   pause_verdict NAME MILLISECONDS...
# Prints "NAME: longest-main-thread-pause-ms=X target<=16 ok|MISS" with X the longest of the
# pauses given (one per run), and fails (status 3) when it is longer than a frame.
pause_verdict() {
  local name="$1"; shift
  local longest
  longest=$(printf '%s\n' "$@" | sort -g | tail -1)
  if awk -v p="$longest" 'BEGIN { exit !(p <= 16) }'; then
    echo "$name: longest-main-thread-pause-ms=$longest target<=16 ok"
  else
    echo "$name: longest-main-thread-pause-ms=$longest target<=16 MISS"
    return 3
  fi
}
