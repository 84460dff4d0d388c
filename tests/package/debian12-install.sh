#!/usr/bin/env bash
# Installs build/vorrel_*_amd64.deb on a fresh Debian 12 root and removes it again:
#   tests/package/debian12-install.sh [PACKAGE.deb]
# The root is made by debootstrap (minbase) from the mirror this machine's apt sources name,
# kept as a pristine tarball in /var/cache/vorrel-package/ (named by the mirror, the suite and
# debootstrap's version, so runs reuse it) and unpacked afresh each run. Inside it (chroot, /proc
# mounted) apt installs the package, the installed program plays stage 1 with the bot and draws a
# screen through its desktop module, the menu entry and the icons must be there, and after
# `apt remove` none of the package's files may be.
# Needs root. KEEP=1 leaves the root (mounts included) for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."

package="${1:-$(ls build/vorrel_*_amd64.deb | tail -1)}"
suite=bookworm
cache=/var/cache/vorrel-package
say() { echo "debian12-install: $*"; }
fail() { say "FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"
[ -f "$package" ] || fail "no package $package: run ./dev package first"
if ! command -v debootstrap >/dev/null; then
  say "installing debootstrap"
  flock /tmp/apt.lock apt-get update -q >/dev/null
  flock /tmp/apt.lock env DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null ||
    fail "cannot install debootstrap"
fi

# The first mirror of the machine's sources that serves the suite itself (not -updates or -security).
mirror() {
  local files=(/etc/apt/sources.list.d/*.sources)
  [ -e "${files[0]}" ] && awk -v suite="$suite" 'BEGIN { RS = "" }
    /(^|\n)Types:([^\n]*[ \t])?deb([ \t]|\n|$)/ && $0 ~ "(^|\n)Suites:([^\n]*[ \t])?" suite "([ \t]|\n|$)" {
      if (match($0, /(^|\n)URIs:[ \t]*[^ \t\n]+/)) {
        uri = substr($0, RSTART, RLENGTH); sub(/^\n?URIs:[ \t]*/, "", uri); print uri; exit
      }
    }' "${files[@]}"
  [ -f /etc/apt/sources.list ] &&
    awk -v suite="$suite" '$1 == "deb" && $0 !~ /\[/ && $3 == suite { print $2; exit }' /etc/apt/sources.list
  return 0
}
url="$(mirror | head -1)"
[ -n "$url" ] || fail "no apt source for $suite on this machine"

key="$(printf '%s\n' "$url" "$suite" minbase "$(debootstrap --version)" | sha256sum | cut -c1-16)"
pristine="$cache/$suite-minbase-$key.tar"
mkdir -p "$cache/archives/partial" "$cache/lists/partial"
# One run at a time: the tarball and the downloaded packages are shared.
exec 9>"$cache/lock"
flock 9
if [ ! -f "$pristine" ]; then
  say "making a fresh $suite root from $url (once; kept as $pristine)"
  fresh="$(mktemp -d /var/tmp/vorrel-debootstrap.XXXXXX)"
  debootstrap --variant=minbase "$suite" "$fresh" "$url" >"$fresh.log" 2>&1 ||
    { tail -20 "$fresh.log" >&2; rm -rf "$fresh" "$fresh.log"; fail "debootstrap"; }
  tar -C "$fresh" -cf "$pristine.partial" . && mv "$pristine.partial" "$pristine"
  rm -rf "$fresh" "$fresh.log"
fi

root="$(mktemp -d /var/tmp/vorrel-root.XXXXXX)"
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" || true; done
  # Never remove through a mount that is still there.
  if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; else say "left $root: still mounted" >&2; fi
}
trap cleanup EXIT
trap "exit 130" INT TERM HUP
[ -z "${KEEP:-}" ] || trap - EXIT
tar -C "$root" -xf "$pristine"
chmod 755 "$root"  # apt downloads as the user _apt
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mounted+=("$root/dev/pts")
# Package lists and downloaded packages are kept between runs: a second run fetches only what changed.
for kept in var/cache/apt/archives var/lib/apt/lists; do
  mount --bind "$cache/$(basename "$kept")" "$root/$kept"
  mounted+=("$root/$kept")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$package" "$root/tmp/"
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

say "apt install ./$(basename "$package")"
inside apt-get update -qq
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "/tmp/$(basename "$package")" >"$root/tmp/install.log" 2>&1 || { tail -30 "$root/tmp/install.log" >&2; fail "apt install"; }

say "the installed vorrel plays stage 1 with the bot"
inside sh -c 'command -v vorrel' | grep -qx /usr/bin/vorrel || fail "vorrel is not /usr/bin/vorrel on PATH"
status=0
inside vorrel --headless --scene Stage1 --autoplay --trace - >"$root/tmp/trace" 2>"$root/tmp/stderr" || status=$?
[ "$status" -eq 0 ] || { cat "$root/tmp/stderr" >&2; fail "vorrel exited $status"; }
# traced EVENT FIELD: a trace line of that event holds that field (keys come in any order).
traced() { grep -F -- "$2" "$root/tmp/trace" | grep -qF "\"event\":\"$1\""; }
traced sound '"clip":"power32"' || fail "no clear in the trace"
traced scene '"name":"MenuLayer"' || fail "the stage select did not follow the clear"
! grep -qi 'missing\|cannot\|unknown' "$root/tmp/stderr" || { cat "$root/tmp/stderr" >&2; fail "something was missing"; }

say "the installed vorrel draws a screen through its desktop module"
status=0
inside vorrel --headless --scene HelpLayer --frames 3 --screenshot 2:/tmp/help.png 2>"$root/tmp/stderr" || status=$?
[ "$status" -eq 0 ] || { cat "$root/tmp/stderr" >&2; fail "vorrel --screenshot exited $status"; }
[ -s "$root/tmp/help.png" ] || fail "no screenshot"
[ ! -s "$root/tmp/stderr" ] || { cat "$root/tmp/stderr" >&2; fail "the screenshot run complained"; }

say "the menu entry and its icon"
entry="$root/usr/share/applications/vorrel.desktop"
[ -f "$entry" ] || fail "no $entry"
grep -qx 'Exec=vorrel' "$entry" && grep -qx 'Icon=vorrel' "$entry" && grep -qx 'Type=Application' "$entry" ||
  fail "the menu entry does not start vorrel with its icon"
for icon in 48x48/apps/vorrel.png 256x256/apps/vorrel.png scalable/apps/vorrel.svg; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done

say "apt remove vorrel"
inside dpkg-query -L vorrel >"$root/tmp/files"
[ "$(wc -l <"$root/tmp/files")" -gt 100 ] || fail "dpkg lists too few files of vorrel"
inside env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq vorrel >/dev/null
left=0
while read -r file; do
  # Folders other packages share (/usr, /usr/share/icons/...) stay; anything of vorrel's must go.
  if [ -e "$root$file" ] && { [ ! -d "$root$file" ] || [[ "$file" == */vorrel* ]]; }; then
    say "left behind: $file" >&2
    left=1
  fi
done <"$root/tmp/files"
[ "$left" -eq 0 ] || fail "apt remove left files of vorrel"
say "passed"
