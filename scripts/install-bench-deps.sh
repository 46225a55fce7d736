#!/usr/bin/env bash
# Installs the Debian packages scripts/bench.sh compares against and measures
# with: the ledger command-line tool and GNU time.
exec "$(dirname "$0")/install-deps.sh" ledger time
