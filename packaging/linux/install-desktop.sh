#!/bin/sh
# Puts Mergefall in the desktop's application menu for the current user: the icon, and the launcher with
# Exec pointing at this checkout's ./play (which builds the game if needed and starts it on the title).
#   packaging/linux/install-desktop.sh            install
#   packaging/linux/install-desktop.sh --remove   take it out again
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
launcher="$data/applications/mergefall.desktop"
icon="$data/icons/hicolor/scalable/apps/mergefall.svg"

if [ "${1:-}" = "--remove" ]; then
    rm -f "$launcher" "$icon"
    echo "removed $launcher and $icon"
    exit 0
fi
mkdir -p "$(dirname "$launcher")" "$(dirname "$icon")"
cp "$here/mergefall.svg" "$icon"
# The path is quoted as the desktop entry format asks, so a checkout under a folder with spaces still starts.
sed "s|^Exec=.*|Exec=\"$root/play\"|" "$here/mergefall.desktop" > "$launcher"
command -v update-desktop-database >/dev/null && update-desktop-database "$data/applications" 2>/dev/null || true
echo "installed $launcher and $icon"
