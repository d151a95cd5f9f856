# shellcheck shell=bash
# The one set-up of a Wine prefix for the program, sourced by every script that runs it under Wine
# (scripts/with-wine.sh for the tests and the benchmarks, scripts/play.sh for playing).
#
#   wine_prefix_use <prefix>  the environment in which every wine command of that prefix runs
#   wine_prefix_prepare [dpi] makes the prefix at its first use, then sets it up, its screen at
#                             that many pixels per inch (96 unless given); sets
#                             wine_prefix_made=1 when it made the prefix now, and
#                             wine_prefix_restart=1 when Wine's server must start again for the
#                             set-up to hold
# Run inside the environment that wine_prefix_use set (a wineserver of the caller's may run).

wine_prefix_use() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # No Mono or Gecko: their installers would ask for a download. No desktop menu entries either.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

wine_prefix_log() { echo "wine-prefix: $*" >&2; }

# The mark says the prefix was made completely.
wine_prefix_make() {
  wine_prefix_made=
  [ -e "$WINEPREFIX/.sotomin-ready" ] && return 0
  wine_prefix_log "creating the Wine prefix $WINEPREFIX (once; takes a while)"
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 </dev/null
  # A crash must end the program, not wait for someone to close Wine's crash dialog.
  wine reg add 'HKCU\Software\Wine\winedbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1 </dev/null
  touch "$WINEPREFIX/.sotomin-ready"
  # shellcheck disable=SC2034  # read by the caller
  wine_prefix_made=1
}

# This Wine does not look for fonts in the folder where fonts-wine installs them, only in the
# prefix's Fonts folder: linked there, its bitmap MS Sans Serif (the program's design font) is
# found. Without it the font falls back to an anti-aliased DejaVu Sans of other widths.
wine_prefix_link_fonts() {
  local fonts=/usr/share/wine/fonts
  if [ ! -d "$fonts" ]; then
    wine_prefix_log "no $fonts: install fonts-wine"
    return 1
  fi
  ln -sf "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Wine loads a bitmap font file of the Fonts folder only when the registry names it, and names
# just the system code page's MS Sans Serif: on a Latin code page the Cyrillic face (sserifer.fon),
# which the program's Russian texts ask for, would be missing, and they would draw in a wider
# fallback font. Named, it is found on every locale, as on a Windows that shows Cyrillic.
wine_prefix_name_cyrillic_font() {
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
    /v 'MS Sans Serif (Cyrillic)' /t REG_SZ /d sserifer.fon /f >/dev/null 2>&1 </dev/null
}

# The screen's pixels per inch, as a display scaled to 125, 150 or 200 % has them, where Wine
# reads them: the system's metrics, its fonts and what the program asks of its windows follow
# (scripts/with-wine.sh's SOTOMIN_WINE_DPI). Wine reads them as its server starts.
wine_prefix_set_dpi() {
  local dpi=$1 mark=$WINEPREFIX/.sotomin-dpi key
  wine_prefix_restart=
  [ "$(cat "$mark" 2>/dev/null)" = "$dpi" ] && return 0
  for key in 'HKCU\Control Panel\Desktop' \
    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 </dev/null ||
      return 1
  done
  echo "$dpi" >"$mark"
  # shellcheck disable=SC2034  # read by the caller
  wine_prefix_restart=1
}

wine_prefix_prepare() {
  wine_prefix_make && wine_prefix_link_fonts && wine_prefix_name_cyrillic_font &&
    wine_prefix_set_dpi "${1:-96}"
}
