"""What a reader test does when readers are not installed: outside CI it
skips (ctest's skip code) and names the packages to install; in CI, where
scripts/install-deps test has installed every one, it fails."""

import os

SKIP = 77


def skip_or_fail(message):
    """Prints why the test cannot run and returns its exit code."""
    if os.environ.get("CI") == "true":
        print(f"FAIL: {message} (CI must have every reader; see scripts/install-deps test)")
        return 1
    print(f"SKIP: {message}")
    return SKIP
