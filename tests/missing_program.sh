# Sourced by the script tests. missing_program MESSAGE...: ends a test that
# lacks a program it needs, after saying what went unchecked. The test is
# skipped (status 77), or fails where the build tree requires every program:
# ctest sets SBPAGE_REQUIRE_TOOLS in each script test's environment from the
# cache option of that name.
missing_program() {
  printf '%s\n' "$@"
  if [ "${SBPAGE_REQUIRE_TOOLS-}" = 1 ]; then
    echo "this tree requires every program (SBPAGE_REQUIRE_TOOLS)"
    exit 1
  fi
  exit 77
}
