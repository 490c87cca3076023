# Input as a user gives it, for shell tests run in tests/desktop/session.
# Source it; every helper that waits fails the test at the first step that
# did not happen, naming the step.
#
#   fail MESSAGE                 prints "FAIL: MESSAGE", runs on_fail if the
#                                test defined it, exits 1
#   wait_for STEP SECONDS CMD... runs CMD until it succeeds; else fail STEP
#   window_of STEP ARGS...       waits for a visible window that
#                                `xdotool search --onlyvisible ARGS` finds and
#                                prints its id
#   focus STEP ID                gives the window the keyboard focus and waits
#                                until it has it
#   gone STEP ID                 waits until the window is no longer mapped
#   key KEY...                   types keys to the focused window (XTEST)
#   click_at X Y                 moves the pointer there and clicks (XTEST)
#   wm_running                   whether a window manager holds the screen

fail() {
  echo "FAIL: $*"
  if declare -F on_fail >/dev/null; then on_fail; fi
  exit 1
}

wait_for() {
  local step=$1 seconds=$2
  shift 2
  local tries=$((seconds * 20))
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "$step"
}

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

window_of() {
  local step=$1
  shift
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "$step"
}

focused_is() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

focus() {
  local step=$1 id=$2
  if wm_running; then
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
  else
    xdotool windowfocus --sync "$id" >/dev/null 2>&1
  fi
  wait_for "$step" 5 focused_is "$id"
}

is_mapped() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

gone() {
  local step=$1 id=$2
  wait_for "$step" 5 eval "! is_mapped $id"
}

key() {
  xdotool key "$@"
}

click_at() {
  xdotool mousemove "$1" "$2" click 1
}
