#!/usr/bin/env bash
# Checks an installed tree: it holds exactly the program's files, both installed programs
# answer --version with the project's version, the installed netrel-cli reads a graph format
# through the module installed with it, and the desktop entry and the AppStream data name the
# installed program, icon and entry; the Python module, where it is built, imports from the
# installed tree with the project's version and computes.
# Usage: installed_tree.sh PREFIX DESKTOP_ID VERSION LIBDIR GRAPHML_FILE [PYTHON_MODULE]
# PYTHON_MODULE: the module's file below PREFIX; empty or absent where it is not built.
set -euo pipefail
prefix=$1 id=$2 version=$3 libdir=$4 graphml=$5 python_module=${6:-}
source "$(dirname "$0")/checks.sh"

expected=(
    bin/netrel
    bin/netrel-cli
    "$libdir/netrel/netrel-graph-formats.so"
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man1/netrel.1.gz
    share/man/man1/netrel-cli.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
[ -n "$python_module" ] && expected+=("$python_module" "$(dirname "$python_module")/netrel.pyi")

actual=$(cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    fail "the installed tree differs from the expected files (< expected, > installed):"$'\n'"$(
        diff <(echo "$wanted") <(echo "$actual") | grep '^[<>]')"
fi
for program in netrel netrel-cli; do
    [ -x "$prefix/bin/$program" ] || { fail "bin/$program is not executable"; continue; }
    answer=$("$prefix/bin/$program" --version) || fail "installed $program --version failed"
    [ "$answer" = "$program $version" ] ||
        fail "installed $program --version says '$answer', not '$program $version'"
done
# The tree moved elsewhere, as a package unpacks it, still finds its format readers: a copy
# outside the build tree, whose programs could find the module where it was built.
moved=$(mktemp -d)
trap 'rm -rf "$moved"' EXIT
cp -a "$prefix/." "$moved/"
if ! answer=$("$moved/bin/netrel-cli" params "$graphml" 2>&1); then
    fail "the installed netrel-cli, moved, cannot read a GraphML file: $answer"
fi
if [ -n "$python_module" ]; then
    answer=$(cd / && PYTHONPATH="$moved/$(dirname "$python_module")" /usr/bin/python3 -c "
import netrel, networkx as nx
assert netrel.__file__.startswith('$moved'), netrel.__file__
print(netrel.__version__, netrel.reliability(nx.cycle_graph(4), 0, 2, p=0.5))" 2>&1) ||
        fail "the installed Python module, moved, does not import: $answer"
    [ "$answer" = "$version 0.4375" ] || fail "the installed Python module answers '$answer'"
fi
# Without its module the program still runs, and a graph format file is refused with the reason,
# as a file that cannot be read.
rm -r "${moved:?}/$libdir/netrel"
[ "$(printf '0\t1\n1\t0\n' | "$moved/bin/netrel-cli" params)" = $'0\t1\n1\t0\n\n0\t1\n1\t0' ] ||
    fail "netrel-cli without its format module fails on a matrix"
status=0
answer=$("$moved/bin/netrel-cli" params "$graphml" 2>&1) || status=$?
case "$answer" in
*"the readers of graph formats cannot be loaded"*) [ "$status" -eq 2 ] ||
    fail "netrel-cli without its format module exits $status on a GraphML file" ;;
*) fail "netrel-cli without its format module says: $answer" ;;
esac

# A PNG's width and height: the first two big-endian words of its header chunk.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ -f "$png" ] && [ "$(png_size "$png")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$png") pixels"
    fi
done

# The value of key $2 in the desktop entry's file $1.
entry_value() { sed -n "s/^$2=//p" "$1"; }
desktop="$prefix/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
    exec_program=$(entry_value "$desktop" Exec | cut -d' ' -f1)
    [ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', not installed"
    [ "$(entry_value "$desktop" Icon)" = "$id" ] || fail "the desktop entry names another icon"
fi
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream data has another id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream data launches another desktop entry"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the AppStream data has no release $version"
fi

finish "the installed tree holds exactly the ${#expected[@]} files of netrel $version"
