#!/usr/bin/env bash
# The login road headless: starts the development server on a copy of its
# fixtures (with a password of this run), runs the client with the automatic
# login against it, stops the server by its PID, and checks that the client
# reached the main city and that no log line carries the password.
# Usage: login_road_headless.sh CLIENT DEVSERVER FIXTURES WORKDIR
set -uo pipefail
client=$1 server=$2 fixtures=$3 work=$4
rm -rf "$work" && mkdir -p "$work/fixtures" "$work/writable" || exit 1
cp "$fixtures"/*.json "$work/fixtures/" || exit 1
# This run's one account replaces the shipped ones, and with them their own records.
rm -f "$work/fixtures"/entergame.*.json
password="road-$RANDOM$RANDOM"
cat > "$work/fixtures/accounts.json" <<JSON
{"accounts": [{"UserName": "12345", "Password": "$password", "UserID": 501,
  "Players": [{"ZoneID": 4, "Nickname": "Aster", "Lvl": 30, "MTime": 1767100000}],
  "PlayerIDs": {"4": 9001}}]}
JSON
"$server" --fixtures "$work/fixtures" --ready "$work/ready" --state "$work/state" >"$work/server.log" 2>&1 &
pid=$!
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
for _ in $(seq 1 100); do
  [[ -s $work/ready ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -s $work/ready ]]; then
  echo "the development server did not get ready:"; cat "$work/server.log"; stop; exit 1
fi
set -a; . "$work/ready"; set +a
ORVANE_AUTO_LOGIN="12345:$password" ORVANE_QUIT_IN_MAIN_CITY=1 ORVANE_WRITABLE_DIR="$work/writable" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$client" --headless --frames 200000 >"$work/client.log" 2>&1
rc=$?
stop
fail() { echo "$1"; echo "--- client"; cat "$work/client.log"; echo "--- server"; cat "$work/server.log"; exit 1; }
[[ $rc -eq 0 ]] || fail "the client ended with $rc"
grep -q "login road: the main city is open" "$work/client.log" || fail "the client did not reach the main city"
grep -q "enter game -> ErrCode 0" "$work/server.log" || fail "the server did not let the player in"
if grep -q -- "$password" "$work/client.log" "$work/server.log"; then fail "a log carries the password"; fi
if grep -qE "AddressSanitizer|runtime error" "$work/client.log"; then fail "the run was not clean"; fi
echo "login road: main city reached"
