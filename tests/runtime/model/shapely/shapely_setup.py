"""Shapely for the expectation scripts in this folder: installed from Debian when missing."""

import os
import subprocess
import sys


def shapely_modules():
    """Shapely's geometry and ops modules; installs python3-shapely first when it is missing."""
    try:
        import shapely  # noqa: F401
    except ImportError:
        subprocess.run(["apt-get", "install", "-y", "python3-shapely"], check=True)
        # Debian's package is for Debian's interpreter, which another python3 on PATH may hide.
        if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
            script = os.path.abspath(sys.argv[0])
            os.execv("/usr/bin/python3", ["/usr/bin/python3", script] + sys.argv[1:])
    from shapely import geometry, ops
    return geometry, ops
