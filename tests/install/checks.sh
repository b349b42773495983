# What the checks of the installed program share, sourced by each: every failure is reported
# and counted, and the check ends with its verdict.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the check: status 1 after any failure, otherwise the line "PASS: $1".
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "PASS: $1"
}
