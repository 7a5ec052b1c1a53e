#!/bin/bash
# Checks the desktop-integration files in this folder with the tools that read
# them, and checks that they agree with each other and with the vesk program.
#
#   bash packaging/check.sh            (or: cmake --build BUILD --target vesk_packaging_check)
#   VESK=/path/to/vesk bash packaging/check.sh
#
# VESK is the vesk program whose verbs and options the manual page and the
# completion must know (default: build/bin/vesk of this checkout, when built).
# Tools: desktop-file-validate (desktop-file-utils), appstreamcli (appstream),
# update-mime-database (shared-mime-info), gio (libglib2.0-bin), xmllint
# (libxml2-utils), groff (groff-base), man (man-db), rsvg-convert
# (librsvg2-bin), dpkg-parsechangelog (dpkg-dev). A missing tool fails the check.
set -u
cd "$(dirname "$0")" || exit 1
here=$PWD
VESK=${VESK:-$here/../build/bin/vesk}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1 || { fail "$1 is not installed (package $2)"; return 1; }; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mime_type=application/x-vesk-book+xml

# --- desktop entry -----------------------------------------------------------
if have desktop-file-validate desktop-file-utils; then
    out=$(desktop-file-validate vesk-library.desktop 2>&1) || fail "desktop-file-validate: $out"
    [[ -n $out ]] && echo "desktop-file-validate: $out"
fi
grep -qx 'Exec=vesk-library %f' vesk-library.desktop || fail "vesk-library.desktop: Exec is not 'vesk-library %f'"
grep -qx 'Icon=vesk-library' vesk-library.desktop || fail "vesk-library.desktop: Icon is not vesk-library"
grep -qx "MimeType=$mime_type;" vesk-library.desktop || fail "vesk-library.desktop: MimeType is not $mime_type"
# The menu category of Debian's islamic-menus, beside the standard ones.
grep -qx 'Categories=Education;Literature;X-Islamic-Software;' vesk-library.desktop ||
    fail "vesk-library.desktop: Categories is not Education;Literature;X-Islamic-Software;"

# --- AppStream -----------------------------------------------------------------
if have appstreamcli appstream; then
    out=$(appstreamcli validate --no-net --no-color vesk-library.metainfo.xml 2>&1)
    echo "$out" | sed 's/^/appstreamcli: /'
    # The screenshot has no web address yet; every other error counts.
    errors=$(echo "$out" | grep '^E:' | grep -v 'web-url-expected file:///usr/share/vesk-library/screenshots/vesk-library.png$')
    [[ -n $errors ]] && fail "appstreamcli: $errors"
fi
grep -q "<launchable type=\"desktop-id\">vesk-library.desktop</launchable>" vesk-library.metainfo.xml ||
    fail "metainfo: the launchable is not vesk-library.desktop"
grep -q "<mediatype>$mime_type</mediatype>" vesk-library.metainfo.xml || fail "metainfo: does not provide $mime_type"

# --- MIME type -------------------------------------------------------------------
if have xmllint libxml2-utils; then
    xmllint --noout vesk-library.xml vesk-library.metainfo.xml vesk-library.svg || fail "xmllint: not well-formed XML"
fi
grep -q "<mime-type type=\"$mime_type\">" vesk-library.xml || fail "vesk-library.xml does not define $mime_type"
grep -q '<glob ' vesk-library.xml && fail "vesk-library.xml claims a file name pattern; book files are plain *.xml"
if have update-mime-database shared-mime-info && have gio libglib2.0-bin; then
    mkdir -p "$tmp/share/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml vesk-library.xml "$tmp/share/mime/packages/"
    update-mime-database "$tmp/share/mime" >/dev/null 2>&1 || fail "update-mime-database rejects vesk-library.xml"
    grep -qxF -e " veskBook $mime_type" -e "veskBook $mime_type" "$tmp/share/mime/XMLnamespaces" || fail "the root element veskBook is not registered"
    # By content (GLib trusts a unique *.xml match over the content, so no ending).
    printf '<?xml version="1.0" encoding="utf-8"?>\n<veskBook>\n  <book guid="g" title="t"/>\n</veskBook>\n' >"$tmp/book"
    printf '<?xml version="1.0"?>\n<veskBook\n  x="1"/>\n' >"$tmp/book2"
    printf '<?xml version="1.0"?>\n<veskLibrary title="t"/>\n' >"$tmp/library"
    type_of() { XDG_DATA_HOME=$tmp/share XDG_DATA_DIRS=$tmp/share gio info -a standard::content-type "$1" 2>/dev/null |
        sed -n 's/^ *standard::content-type: //p'; }
    for f in book book2; do
        got=$(type_of "$tmp/$f")
        [[ $got == "$mime_type" ]] || fail "a veskBook file ($f) is taken for '$got', not $mime_type"
    done
    got=$(type_of "$tmp/library")
    [[ $got == "$mime_type" ]] && fail "a veskLibrary file is taken for a book"
fi

# --- icon ------------------------------------------------------------------------
grep -qE 'xlink:href|<image|<text' vesk-library.svg && fail "vesk-library.svg refers to other files or draws text"
grep -q 'viewBox="0 0 128 128"' vesk-library.svg || fail "vesk-library.svg: the viewBox is not 0 0 128 128"
if have rsvg-convert librsvg2-bin; then
    for size in 16 256; do
        rsvg-convert -w $size -h $size -o "$tmp/icon-$size.png" vesk-library.svg || fail "rsvg-convert cannot draw the icon at $size px"
    done
fi

# --- manual pages ----------------------------------------------------------------------
if have groff groff-base; then
    for page in vesk.1 vesk-library.1; do
        out=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
        [[ -n $out ]] && fail "groff warns about $page: $out"
    done
fi
if have man man-db; then
    for page in vesk.1 vesk-library.1; do
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [[ -n $out ]] && fail "man warns about $page: $out"
    done
fi

# --- changelog -----------------------------------------------------------------------
if have dpkg-parsechangelog dpkg-dev; then
    dpkg-parsechangelog -l changelog >/dev/null || fail "dpkg-parsechangelog rejects changelog"
fi

# --- copyright: every licence named in a Files paragraph has its text -------------------------
awk '
    /^Files:/ { files = 1 }
    /^License:/ {
        name = substr($0, 10)
        if (files) { n = split(name, parts, / and | or /); for (i = 1; i <= n; i++) used[parts[i]] = 1 }
        else defined[name] = 1
    }
    /^$/ { files = 0 }
    END { for (l in used) if (!(l in defined)) { print "copyright: no License paragraph for " l; bad = 1 } exit bad }
' copyright || fail "copyright: a licence without its text"
head -1 copyright | grep -qx 'Upstream-Name: vesk-library' ||
    fail "copyright: the first line does not name the program"
grep -nP '\t' copyright && fail "copyright: tabs"

# --- bash completion ---------------------------------------------------------------------
bash -n vesk.bash-completion || fail "vesk.bash-completion: syntax"
# complete_words WORD...: what the completion offers after the words (the last is the current one).
complete_words() {
    bash -c '
        source "$1"; shift
        COMP_WORDS=(vesk "$@"); COMP_CWORD=$#; COMP_LINE="vesk $*"; COMP_POINT=${#COMP_LINE}
        _vesk vesk "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$here/vesk.bash-completion" "$@" 2>&1
}
expect() { # expect "DESCRIPTION" WANTED... -- WORD...
    local what=$1 wanted=() w
    shift
    while [[ $1 != -- ]]; do wanted+=("$1"); shift; done
    shift
    local got
    got=$(complete_words "$@")
    for w in "${wanted[@]}"; do
        grep -qxF -- "$w" <<<"$got" || fail "completion of 'vesk $*' ($what) lacks '$w'; it offers: $(echo $got)"
    done
}
expect "global options" --data --help --version -- --
expect "verbs" import search catalogue -- ''
expect "catalogue verbs" footnotes item -- catalogue ''
expect "search fields" Title,Footnote -- search --fields Title,F
expect "calendars" 0 2 3 -- date --calendar ''
mkdir -p "$tmp/files/sub.d"
touch "$tmp/files/a.xml" "$tmp/files/b.txt"
got=$(cd "$tmp/files" && complete_words import '')
grep -qx 'a.xml' <<<"$got" && grep -qx 'sub.d' <<<"$got" || fail "import does not offer *.xml files and folders: $(echo $got)"
grep -qx 'b.txt' <<<"$got" && fail "import offers a file that is no XML"
got=$(cd "$tmp/files" && complete_words --data '')
[[ $got == sub.d ]] || fail "--data offers more than folders: $(echo $got)"
got=$(cd "$tmp/files" && complete_words --data sub.d search --l)
[[ $got == --limit ]] || fail "the verb after --data DIR is not found: $(echo $got)"

# --- the program: every verb and option it lists is in the completion and the manual page ------------
if [[ -x $VESK ]]; then
    verbs=$("$VESK" --help | sed -n '/^Verbs:/,$p' | sed -n 's/^  \([a-z]\+\) .*/\1/p')
    [[ -n $verbs ]] || fail "$VESK --help lists no verbs"
    offered=$(complete_words '')
    for verb in $verbs; do
        grep -qx "$verb" <<<"$offered" || fail "the completion does not offer the verb $verb"
        grep -q "^\.SS \"$verb[ \"]" vesk.1 || fail "vesk.1 has no section for the verb $verb"
    done
    # The commands whose options are compared: each verb, and the verbs under
    # it that its --help names (in a Verbs: list or as "vesk VERB WORD" lines).
    commands=$(for verb in $verbs; do
        [[ $verb == help ]] && continue
        echo "$verb"
        help=$("$VESK" "$verb" --help 2>/dev/null)
        sed -n '/^Verbs:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z]\+\)\( .*\)\?$/\1/p' | sed "s/^/$verb /"
        grep -oE "^(Usage: )? *(vesk (\[--data DIR\] )?)?$verb [a-z]+" <<<"$help" | awk -v verb="$verb" '{ print verb " " $NF }'
    done | sort -u)
    # The options each command's --help lists under Options:.
    while read -r -a words; do
        if ((${#words[@]} == 2)); then
            complete_words "${words[0]}" '' | grep -qx -- "${words[1]}" ||
                fail "the completion of 'vesk ${words[0]}' does not offer ${words[1]}"
        fi
        options=$("$VESK" "${words[@]}" --help 2>/dev/null | sed -n '/^Options:/,/^$/p' |
            grep -oE '^ +(-[a-z], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*')
        offered=$(complete_words "${words[@]}" --)
        for option in $options; do
            grep -qx -- "$option" <<<"$offered" || fail "the completion of 'vesk ${words[*]}' lacks $option"
            grep -qF -- "${option//-/\\-}" vesk.1 || fail "vesk.1 does not mention $option (of vesk ${words[*]})"
        done
    done <<<"$commands"
else
    echo "note: no vesk program at $VESK; its verbs and options were not compared (set VESK=...)"
fi

if ((failures)); then
    echo "packaging check: $failures failure(s)"
    exit 1
fi
echo "packaging check: all good"
