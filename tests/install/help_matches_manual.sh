#!/usr/bin/env bash
# Checks that a program's --help and its manual page tell the same:
#   - the manual's SYNOPSIS lines are the help's usage lines;
#   - the commands of the help's "Commands:" list are the entries of the manual's COMMANDS
#     section, and the options of its "Options:" list those of the OPTIONS section;
#   - every option that the program's sources spell out ("--name" in a string literal) is in
#     the help, so that an option the parser learns cannot stay undocumented.
# The help lists its entries two spaces in, the entry's name (or names, "-h, --help") first.
# Usage: help_matches_manual.sh PROGRAM MANUAL_PAGE SOURCE_DIR
set -euo pipefail

program=$1 page=$2 sources=$3
source "$(dirname "$0")/checks.sh"

help=$("$program" --help)
# Wide enough that no line of the manual wraps; plain ASCII, no hyphenation.
manual=$(MANWIDTH=1000 man -E ascii -l "$page" 2>/dev/null | col -bx)

# The lines of the help's usage, "Usage:" and the indentation removed.
help_usage() {
    awk '/^Usage:/ { on = 1; sub(/^Usage: */, "") } on && /^$/ { exit } on { sub(/^ +/, ""); print }' \
        <<<"$help"
}

# The names of the entries under the help's heading $1 (a regular expression).
help_entries() {
    awk -v heading="^($1):\$" '
        $0 ~ heading { on = 1; next }
        on && !/^  / { on = 0 }
        on && /^  [^ ]/ { print }' <<<"$help" | entry_names
}

# The lines of the manual's section $1.
manual_section() {
    awk -v section="$1" '
        /^[A-Z]/ { on = ($0 == section); next }
        on' <<<"$manual"
}

# The names of the tagged entries of the manual's section $1: the lines set 7 columns in.
manual_entries() {
    manual_section "$1" | awk '/^       [^ ]/' | entry_names
}

manual_synopsis() {
    manual_section SYNOPSIS | sed -e 's/^ *//' -e '/^$/d'
}

# An entry line's name: an option's names ("-h, --help" and "-h,--help" give both), or a
# command's word.
entry_names() {
    awk '{
        if ($1 !~ /^-/) { print $1; next }
        line = $0
        gsub(/,/, " ", line)
        n = split(line, field, " ")
        for (i = 1; i <= n && field[i] ~ /^-/; i++) print field[i]
    }' | sort -u
}

# The options spelled out in string literals of the program's sources.
source_options() {
    find "$sources" -name '*.cpp' -o -name '*.h' | xargs cat |
        grep -oE '"([^"\\]|\\.)*"' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u
}

# Reports the lines of $2 missing from $3 and those of $3 missing from $2, $1 naming the kind.
compare() {
    local kind=$1 from_help=$2 from_manual=$3 line
    [ -n "$from_help" ] || fail "the help lists no $kind"
    while IFS= read -r line; do
        [ -n "$line" ] && fail "$kind '$line' is in the help but not in the manual"
    done < <(comm -23 <(sort -u <<<"$from_help") <(sort -u <<<"$from_manual"))
    while IFS= read -r line; do
        [ -n "$line" ] && fail "$kind '$line' is in the manual but not in the help"
    done < <(comm -13 <(sort -u <<<"$from_help") <(sort -u <<<"$from_manual"))
}

[ -n "$manual" ] || fail "the manual page $page renders to nothing"
[ "$(help_usage)" = "$(manual_synopsis)" ] ||
    fail "the SYNOPSIS differs from the usage lines:"$'\n'"$(diff <(help_usage) <(manual_synopsis))"
compare option "$(help_entries Options)" "$(manual_entries OPTIONS)"
if [ -n "$(help_entries 'Commands|Subcommands')$(manual_entries COMMANDS)" ]; then
    compare command "$(help_entries 'Commands|Subcommands')" "$(manual_entries COMMANDS)"
fi
while IFS= read -r option; do
    [ -n "$option" ] || continue
    grep -qE -- "(^|[ ,\[])$option([] ,]|$)" <<<"$help" ||
        fail "the sources know the option '$option', the help does not"
done < <(source_options)

[ "$failures" -eq 0 ] || echo "$failures difference(s) between '$program --help' and $page" >&2
finish "'$(basename "$program") --help' and $(basename "$page") agree"
