#!/bin/sh
# Writes MDB_2000, the empty database that "CreateDatabase" copies: a SQLite file of one page
# with no table in it.
set -e
cd "$(dirname "$0")"
rm -f MDB_2000
sqlite3 MDB_2000 "PRAGMA page_size=4096; CREATE TABLE t(x); DROP TABLE t; VACUUM;"
