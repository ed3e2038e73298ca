#!/usr/bin/env bash
# Builds the Debian package from the finished build, unpacks it into a scratch root and
# checks that the installed programs run and find their data there.
#   paket_deb.sh BUILD_DIR WORK_DIR
set -euo pipefail
BUILD="$1"
WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK/home"
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD" && cpack -G DEB -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; fail "cpack"; }
deb="$(ls "$WORK"/cpack/lumadeck_*.deb)"
[ -f "$deb" ] || fail "no package built"
echo "package: $(basename "$deb")"

# Debian's own check of the package: any error fails; what it found is printed and
# stays in the work folder.
rc=0
lintian --fail-on error "$deb" >"$WORK/lintian.log" 2>&1 || rc=$?
cat "$WORK/lintian.log"
[ "$rc" -eq 0 ] || fail "lintian"

# Library dependencies come from the binaries, the fonts and Qt's German texts are named.
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libqt6network6 libsodium fonts-liberation2 fonts-dejavu-core qt6-translations-l10n; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done

root="$WORK/root"
dpkg -x "$deb" "$root"
for f in usr/bin/Lumadeck usr/bin/Lumadeck_Diashow usr/bin/lumadeck-cli usr/bin/lumadeck-stick \
         usr/bin/lumadeck-stick-einrichten \
         usr/share/lumadeck/Daten/Laufschrift.dat usr/share/lumadeck/help/index.html \
         usr/share/applications/de.lumadeck.Lumadeck.desktop \
         usr/share/applications/de.lumadeck.Lumadeck.Diashow.desktop \
         usr/share/metainfo/de.lumadeck.Lumadeck.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/lumadeck.png usr/share/icons/hicolor/256x256/apps/lumadeck.png \
         usr/share/man/man1/lumadeck-cli.1.gz usr/share/man/man1/Lumadeck.1.gz \
         usr/share/man/man1/Lumadeck_Diashow.1.gz usr/share/man/man1/lumadeck-stick.1.gz \
         usr/share/man/man1/lumadeck-stick-einrichten.1.gz usr/share/doc/lumadeck/changelog.gz \
         usr/share/doc/lumadeck/copyright usr/share/bash-completion/completions/lumadeck-cli; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
if [ -f "$BUILD/bin/lumadeck-netscan" ]; then
  [ -x "$root/usr/bin/lumadeck-netscan" ] || fail "lumadeck-netscan not installed"
  [ -f "$root/usr/share/man/man1/lumadeck-netscan.1.gz" ] || fail "no manual page of lumadeck-netscan"
fi
find "$root/usr/share/lumadeck" -name CMakeFiles -o -name '*_autogen' -o -name '*.stamp' | grep -q . \
  && fail "build files in the installed data"
[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/256x256/apps/lumadeck.png")" = 256x256 ] \
  || fail "icon size"

desktop-file-validate "$root/usr/share/applications/de.lumadeck.Lumadeck.desktop"
desktop-file-validate "$root/usr/share/applications/de.lumadeck.Lumadeck.Diashow.desktop"
grep -q '^Categories=Office;' "$root/usr/share/applications/de.lumadeck.Lumadeck.desktop" || fail "menu category"
grep -q '^NoDisplay=true' "$root/usr/share/applications/de.lumadeck.Lumadeck.Diashow.desktop" || fail "player shown in menus"
appstreamcli validate --no-net "$root/usr/share/metainfo/de.lumadeck.Lumadeck.metainfo.xml"
zcat "$root/usr/share/man/man1/lumadeck-cli.1.gz" | grep -q '^\.TH LUMADECK-CLI 1' || fail "manual page"
bash -n "$root/usr/share/bash-completion/completions/lumadeck-cli" || fail "completion script"

# The installed programs: versions, and a sample slide rendered from the installed data
# with a data folder of the user's own (never beside the program).
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
export QT_QPA_PLATFORM=offscreen
programme="Lumadeck Lumadeck_Diashow lumadeck-cli"
[ -x "$root/usr/bin/lumadeck-netscan" ] && programme="$programme lumadeck-netscan"
for p in $programme; do
  v="$("$root/usr/bin/$p" --version)"
  grep -Eq "^$p [0-9]+\.[0-9]+\.[0-9]+$" <<<"$v" || fail "$p --version: $v"
done
beispiel="$(ls "$root"/usr/share/lumadeck/Beispiele/*.ftv | head -n 1)"
"$root/usr/bin/lumadeck-cli" render "$beispiel" "$WORK/satz"
name="$(basename "$beispiel" .ftv)"
for f in "$name.jpg" "Thumbnail/tmb_$name.bmp" "UC3S/$name.bmp"; do
  identify "$WORK/satz/$f" >/dev/null 2>&1 || fail "rendered $f missing or does not decode"
done
# The same slide as the build rendered it.
[ "$(identify -format '%wx%h' "$WORK/satz/$name.jpg")" = "$(identify -format '%wx%h' "$BUILD/share/Beispiele/$name.jpg")" ] \
  || fail "rendered JPEG size"
"$root/usr/bin/lumadeck-cli" dump "$beispiel" | grep -q . || fail "dump of the installed sample"
# The installed main program starts on a display: a fresh user gets the first-start dialog.
unset QT_QPA_PLATFORM
cat >"$WORK/start.sh" <<EOT
#!/usr/bin/env bash
"$root/usr/bin/Lumadeck" & pid=\$!
timeout 60 xdotool search --sync --onlyvisible --name 'BRENNWICK Factory - Lumadeck' >/dev/null; rc=\$?
kill \$pid 2>/dev/null; wait \$pid 2>/dev/null
exit \$rc
EOT
chmod +x "$WORK/start.sh"
xvfb-run -a "$WORK/start.sh" || fail "the installed Lumadeck shows no window"
[ -d "$XDG_DATA_HOME/Lumadeck" ] || fail "the installed Lumadeck does not keep its data in the user's folder"
[ ! -e "$root/usr/bin/Lumadeck.ini" ] || fail "data written beside the installed program"

echo "package ok: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)"
