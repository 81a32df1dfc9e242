#!/bin/sh
# A test a build cannot run: says why, and reports itself skipped to CTest.
echo "skipped: $*"
exit 77
