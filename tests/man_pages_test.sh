#!/usr/bin/env bash
# man_pages_test.sh GROFF PAGE...: each manual page formats with every warning groff has turned on, and none.
set -euo pipefail
groff=$1
shift
for page in "$@"; do
  warnings=$("$groff" -man -ww -z "$page" 2>&1) || { echo "$page: groff failed: $warnings" >&2; exit 1; }
  [[ -z $warnings ]] || { echo "$page: $warnings" >&2; exit 1; }
done
echo "man_pages_test: $# pages, no warning"
