# Sourced by the web test and bench scripts: serves build-web/ on a free port
# of 127.0.0.1 until the calling script exits, and sets web_url to the page.
start_web_server() {
  web_server_log=$(mktemp)
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory build-web >"$web_server_log" 2>&1 &
  web_server_pid=$!
  trap 'kill "$web_server_pid" 2>/dev/null; rm -f "$web_server_log"' EXIT
  # Port 0 lets the system pick a free port; the server names it in its first line.
  local port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\).*/\1/p' "$web_server_log")
    [ -n "$port" ] && break
    kill -0 "$web_server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "the web server did not start:" >&2
    cat "$web_server_log" >&2
    return 1
  fi
  web_url="http://127.0.0.1:$port/index.html"
}
