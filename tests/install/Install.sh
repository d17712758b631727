#!/bin/bash
# Installs the build into a prefix of its own, for the tests of the installed program.
# usage: Install.sh BUILD PREFIX
set -eu
rm -rf "$2"
cmake --install "$1" --prefix "$2" >/dev/null
