#!/usr/bin/env bash
# Builds the table tool against the system's ICU and writes the region and
# generated-name tables into assets/Data/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="$(mktemp -d)/make_data_tables"
c++ -std=c++20 -O1 -Wall -Wextra -Werror "$root/scripts/tables/make_data_tables.cpp" -o "$tool" \
  $(pkg-config --cflags --libs icu-uc icu-i18n)
"$tool" "$root/assets/Data"
rm -rf "$(dirname "$tool")"
