#!/usr/bin/env python3
"""Compiles each source that a unity batch of a build folder includes on its own.

A batch compiles a couple of dozen files as one text, so a file that uses a name declared only in
a header its batch neighbours include still builds there, and fails in a plain configuration that
compiles the file by itself. Each source is checked with its batch's flags and include folders by
clang -fsyntax-only (errors only; the batches themselves are the build's), with the target's
outside headers precompiled, as many at once as there are cores. The folder must have been built,
for the headers that moc and uic generate.

The first source of each batch is left out (the build compiled it as if alone), and a source that
passed is not checked again while its text, the texts of the headers of this checkout and of the
build folder that it reaches, its flags, its outside headers and the compiler stay the same. The
passes are kept beside the compiler cache ($QDX_COMPILE_ALONE_RECORD, by default
~/.cache/qdx/compile-alone.passed) with the checkout's and the build folder's paths taken out of
what they depend on, so that a fresh clone of the same sources finds them as ccache finds its
objects.

    scripts/compile-alone.py BUILD_FOLDER [-j JOBS] [--compiler clang++] [PATH_PART ...]

Only sources whose path contains one of the PATH_PARTs are checked when any are given. Exits 1,
naming each file that does not compile with its first errors.
"""
import argparse
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor, as_completed

BATCH = re.compile(r"-unity/unity_\d+\.cpp$")
INCLUDE = re.compile(r'^#include "(.+)"$')
QUOTED = re.compile(rb'^\s*#\s*include\s*"([^"]+)"', re.M)


def split_command(entry):
    """The batch's compile flags without the batch, its object, a precompiled header or -Werror
    (only errors count here), and the precompiled header's text file (None when it has none)."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    flags = []
    header = None
    i = 1
    while i < len(args):
        arg = args[i]
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            i += 1
        elif arg == "-include" and args[i + 1].endswith("cmake_pch.hxx"):
            header = args[i + 1]
            i += 1
        elif arg == "-Xclang" and args[i + 1] in ("-include-pch", "-include"):
            if args[i + 3].endswith("cmake_pch.hxx"):
                header = args[i + 3]
            i += 3
        elif arg in ("-c", "-MD", "-MMD", "-Winvalid-pch", "-Werror", entry["file"]) or \
                arg.startswith("-Wno-subobject-linkage"):
            pass
        else:
            flags.append(arg)
        i += 1
    # GCC's flags, read by clang: the PDF417 tables need clang's larger step budget.
    if not any(f.startswith("-fconstexpr-steps") for f in flags):
        flags.append("-fconstexpr-steps=100000000")
    return flags, header


def checks(build, parts):
    """(source, folder, flags, outside headers) for each source of each batch; the outside
    headers are those the target's unity folder lists in outside.hxx (cmake/QdxPrecompile.cmake)."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    for entry in entries:
        batch = entry["file"]
        if not BATCH.search(batch):
            continue
        flags, _ = split_command(entry)
        header = os.path.join(os.path.dirname(batch), "outside.hxx")
        if not os.path.exists(header):
            header = None
        with open(batch) as f:
            first = True
            for line in f:
                m = INCLUDE.match(line.strip())
                if not m:
                    continue
                # The first source of a batch sees nothing of its neighbours: the build itself
                # compiled it as if alone.
                if first:
                    first = False
                    continue
                source = os.path.normpath(os.path.join(os.path.dirname(batch), m.group(1)))
                if parts and not any(p in source for p in parts):
                    continue
                yield source, entry["directory"], flags, header


class Reach:
    """The files of the checkout and of the build folder a source reaches through its quoted
    includes, whatever the conditions around them (a superset is enough for a pass's key)."""

    def __init__(self, roots):
        self.roots = [os.path.realpath(r) + os.sep for r in roots]
        self.direct = {}
        self.texts = {}

    def ours(self, path):
        return any(path.startswith(r) for r in self.roots)

    def text(self, path):
        if path not in self.texts:
            with open(path, "rb") as f:
                self.texts[path] = f.read()
        return self.texts[path]

    def includes(self, path, folders):
        key = (path, folders)
        if key not in self.direct:
            found = []
            for name in QUOTED.findall(self.text(path)):
                name = name.decode()
                for folder in (os.path.dirname(path),) + folders:
                    candidate = os.path.realpath(os.path.join(folder, name))
                    if os.path.isfile(candidate):
                        if self.ours(candidate):
                            found.append(candidate)
                        break
            self.direct[key] = found
        return self.direct[key]

    def files(self, source, folders):
        seen = {source}
        todo = [source]
        while todo:
            for path in self.includes(todo.pop(), folders):
                if path not in seen:
                    seen.add(path)
                    todo.append(path)
        return sorted(seen)


def include_folders(flags, directory):
    folders = []
    for i, flag in enumerate(flags):
        if flag == "-I" and i + 1 < len(flags):
            folders.append(flags[i + 1])
        elif flag.startswith("-I") and len(flag) > 2:
            folders.append(flag[2:])
    return tuple(os.path.realpath(os.path.join(directory, f)) for f in folders)


def pass_key(reach, compiler_id, check, places):
    """What a pass depends on: the compiler, the flags, the outside headers and the texts of the
    files of ours the source reaches, with the build folder's and the checkout's paths (places)
    written as names."""

    def portable(text):
        for path, name in places:
            text = text.replace(path, name)
        return text

    source, directory, flags, header = check
    digest = hashlib.sha256()
    digest.update(compiler_id.encode())
    digest.update(portable("\0".join(flags)).encode())
    if header:
        digest.update(reach.text(header))
    for path in reach.files(os.path.realpath(source), include_folders(flags, directory)):
        digest.update(portable(path).encode() + b"\0")
        digest.update(hashlib.sha256(reach.text(path)).digest())
    return digest.hexdigest()


def precompile(compiler, header, directory, flags):
    """clang's precompiled form of a target's outside headers. clang loads one in milliseconds
    and instantiates its templates once, where GCC spends seconds of every file on them: a file
    checked this way costs about what its own text and our headers cost."""
    pch = header + ".pch"
    if os.path.exists(pch) and os.path.getmtime(pch) > os.path.getmtime(header):
        return header, pch, ""
    done = subprocess.run([compiler] + flags + ["-w", "-x", "c++-header", header,
                                                "-Xclang", "-emit-pch", "-fpch-instantiate-templates",
                                                "-o", pch],
                          cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return header, pch if done.returncode == 0 else None, done.stdout


def run(compiler, pchs, check):
    source, directory, flags, header = check
    command = [compiler] + flags + ["-w", "-fsyntax-only", source]
    if header and pchs.get(header):
        command[1:1] = ["-include-pch", pchs[header]]
    done = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)
    return source, done.returncode, done.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--compiler", default="clang++")
    parser.add_argument("parts", nargs="*")
    options = parser.parse_intermixed_args()
    sys.stdout.reconfigure(line_buffering=True)
    todo = list(checks(options.build, options.parts))
    if not todo:
        # A build that compiles the libraries file by file has compiled each of them alone.
        print(f"sources alone: no unity batch in {options.build}/compile_commands.json"
              f"{' under ' + ', '.join(options.parts) if options.parts else ''}")
        return 0
    compiler_id = subprocess.run([options.compiler, "--version"], stdout=subprocess.PIPE,
                                 text=True).stdout
    checkout = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    reach = Reach([checkout, options.build])
    places = [(os.path.realpath(options.build), "<build>"), (checkout, "<checkout>")]
    todo = [(check, pass_key(reach, compiler_id, check, places)) for check in todo]
    record = os.environ.get("QDX_COMPILE_ALONE_RECORD") or os.path.join(
        os.path.expanduser("~"), ".cache", "qdx", "compile-alone.passed")
    try:
        os.makedirs(os.path.dirname(record), exist_ok=True)
    except OSError:
        # A home the build may not write to keeps the passes in the build folder.
        record = os.path.join(options.build, "compile-alone.passed")
    try:
        with open(record) as f:
            passed = set(f.read().split())
    except FileNotFoundError:
        passed = set()
    unchanged = [key for _, key in todo if key in passed]
    todo = [(check, key) for check, key in todo if key not in passed]
    if not todo:
        print(f"sources alone: each of {len(unchanged)} sources compiles on its own "
              f"(none changed since they passed)")
        return 0
    pchs = {}
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        headers = {c[3]: c for c, _ in todo if c[3]}
        jobs = [pool.submit(precompile, options.compiler, h, c[1], c[2]) for h, c in headers.items()]
        for job in as_completed(jobs):
            header, pch, output = job.result()
            if not pch:
                print(f"sources alone: {header} does not precompile, its files go without:\n{output}")
            pchs[header] = pch
    failed = []
    good = set(unchanged)
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        runs = {pool.submit(run, options.compiler, pchs, check): key for check, key in todo}
        for done in as_completed(runs):
            source, status, output = done.result()
            if status == 0:
                good.add(runs[done])
            else:
                failed.append(source)
                lines = output.splitlines()
                print(f"== {source} does not compile on its own:")
                print("\n".join(lines[:40]))
                if len(lines) > 40:
                    print(f"... ({len(lines) - 40} more lines)")
    # Passes of other checkouts, other folders and older sources stay, since a key says what it
    # depends on, up to a bound that keeps the record small.
    if len(passed) < 50000:
        good |= passed
    fresh = f"{record}.{os.getpid()}"
    with open(fresh, "w") as f:
        f.write("\n".join(sorted(good)) + "\n")
    os.replace(fresh, record)
    total = len(todo) + len(unchanged)
    if failed:
        print(f"sources alone: {len(failed)} of {total} sources do not compile on their own:")
        print("\n".join(sorted(failed)))
        return 1
    print(f"sources alone: each of {total} sources compiles on its own "
          f"({len(todo)} checked, {len(unchanged)} unchanged since they passed)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
