# Sourced by the build scripts after they set $root.
#
# CMake compiles through ccache when it is installed. Paths under the checkout are hashed
# relative to the build folder and the build folder itself not at all, so a clone in another
# folder reuses the objects of this one (the unity batches include their sources by relative
# paths for the same reason).
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# Line tables (-g1, which clang reads as -gline-tables-only) name every frame of a backtrace or
# a sanitizer report and build in less than half the time of full debug information, which no
# script uses; configure a folder of your own with -g to step through the code in a debugger.
# Sanitizer builds take -O1.
release_flags="-O2 -g1 -DNDEBUG"
sanitizer_flags="-O1 -g1 -DNDEBUG"
