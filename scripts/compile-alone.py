#!/usr/bin/env python3
"""Compiles each source that a unity batch of a build folder includes on its own.

A batch compiles a couple of dozen files as one text, so a file that uses a name declared only in
a header its batch neighbours include still builds there, and fails in a plain configuration that
compiles the file by itself, or in its own batch once files come or go and it moves to a batch's
front. The libraries' batches and the test programs' alike: each source is checked with its
batch's flags and include folders by clang -fsyntax-only (errors only; the batches themselves are
the build's), with the target's outside headers precompiled, as many at once as there are cores.
Targets whose outside headers and flags agree but for their include folders and macros of our
own share one precompiled header, kept in BUILD_FOLDER/compile-alone/ under a name made of what
it holds; files of a target that start with the same header of ours, three or more, take that
one precompiled on top. The folder must have been built, for the headers that moc and uic
generate.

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
import time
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


def header_flags(flags):
    """The flags a target's outside headers are precompiled with: without its include folders
    and the macros of our own (QDX_...), which no outside header reads, so that targets whose
    outside headers and other flags agree share one precompiled header. clang takes it for a file
    that adds folders and macros; a macro that differs or is missing on the file's command line
    would refuse it."""
    kept = []
    skip = False
    for flag in flags:
        if skip:
            skip = False
        elif flag == "-I":
            skip = True
        elif not flag.startswith("-I") and not flag.startswith("-DQDX_"):
            kept.append(flag)
    return kept


def shared_header(build, compiler_id, header, flags):
    """Where the precompiled header of this outside headers' text and these flags goes, and the
    flags it is made with: one per distinct pair, in the build folder."""
    pch_flags = header_flags(flags)
    with open(header, "rb") as f:
        text = f.read()
    digest = hashlib.sha256(compiler_id.encode() + b"\0" + text + b"\0" +
                            "\0".join(pch_flags).encode()).hexdigest()[:20]
    return os.path.join(os.path.realpath(build), "compile-alone", digest), text, pch_flags


def precompile(compiler, base, text, directory, flags, chain=None):
    """clang's precompiled form of a target's outside headers. clang loads one in milliseconds
    and instantiates its templates once, where GCC spends seconds of every file on them: a file
    checked this way costs about what its own text and our headers cost. Its name says what it
    was made of, so one made before serves as it is. With CHAIN, the precompiled outside headers
    it goes on from."""
    pch = base + ".pch"
    if os.path.exists(pch):
        return base, pch, ""
    os.makedirs(os.path.dirname(base), exist_ok=True)
    # Written aside and then put in place, since another check of the folder may be reading them;
    # a header there already holds this text and stays as it is, its time included, which the
    # precompiled header records.
    header = base + ".hxx"
    if not os.path.exists(header):
        with open(f"{header}.{os.getpid()}", "wb") as f:
            f.write(text)
        os.replace(f"{header}.{os.getpid()}", header)
    made = f"{pch}.{os.getpid()}"
    command = [compiler] + flags + ["-w", "-x", "c++-header", header, "-Xclang", "-emit-pch",
                                    "-fpch-instantiate-templates", "-o", made]
    if chain:
        # Without the times of our headers, which a checkout or a switch of branches sets anew:
        # the name says which texts it holds.
        command[1:1] = ["-include-pch", chain, "-Xclang", "-fno-pch-timestamp"]
    done = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True)
    if done.returncode != 0:
        if os.path.exists(made):
            os.remove(made)
        return base, None, done.stdout
    os.replace(made, pch)
    return base, pch, ""


LEADING = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def leading_header(reach, source, folders):
    """The header of ours a source includes before anything else it says, None when it starts
    otherwise."""
    comment = False
    for line in reach.text(source).decode(errors="replace").splitlines():
        line = line.strip()
        if comment:
            comment = "*/" not in line
            continue
        if not line or line.startswith("//"):
            continue
        if line.startswith("/*"):
            comment = "*/" not in line
            continue
        m = LEADING.fullmatch(line)
        if not m:
            return None
        for folder in (os.path.dirname(source),) + folders:
            candidate = os.path.realpath(os.path.join(folder, m.group(1)))
            if os.path.isfile(candidate):
                return candidate if reach.ours(candidate) else None
        return None
    return None


def leading_base(build, reach, outside_pch, check, first):
    """Where the precompiled header of FIRST after the outside headers of OUTSIDE_PCH goes: named
    after those, the flags and the texts of ours it reaches."""
    _, directory, flags, _ = check
    stat = os.stat(outside_pch)
    digest = hashlib.sha256()
    digest.update(f"{outside_pch}\0{stat.st_size}\0{stat.st_mtime_ns}\0{directory}\0".encode())
    digest.update("\0".join(flags).encode())
    for path in reach.files(first, include_folders(flags, directory)):
        digest.update(path.encode() + b"\0")
        digest.update(hashlib.sha256(reach.text(path)).digest())
    return os.path.join(os.path.realpath(build), "compile-alone", "lead-" + digest.hexdigest()[:20])


def forget_leading(build, days=2):
    """Removes the precompiled first headers no check took for DAYS: each edit of a header makes
    new ones for the files that start with it."""
    folder = os.path.join(os.path.realpath(build), "compile-alone")
    if not os.path.isdir(folder):
        return
    bound = time.time() - days * 86400
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if name.startswith("lead-") and name.endswith(".pch"):
            try:
                if os.path.getmtime(path) < bound:
                    os.remove(path)
                    os.remove(path[:-len(".pch")] + ".hxx")
            except FileNotFoundError:
                pass


def run(compiler, pch, check):
    source, directory, flags, _ = check
    command = [compiler] + flags + ["-w", "-fsyntax-only", source]
    if pch:
        command[1:1] = ["-include-pch", pch]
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
    # The precompiled headers the checks take, each made once.
    shared = {}
    bases = []
    for (_, directory, flags, header), _ in todo:
        base = None
        if header:
            key = (header, tuple(flags))
            if key not in shared:
                shared[key] = (shared_header(options.build, compiler_id, header, flags) +
                               (directory,))
            base = shared[key][0]
        bases.append(base)
    made = {base: (text, directory, pch_flags)
            for base, text, pch_flags, directory in shared.values()}
    pchs = {}
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        jobs = [pool.submit(precompile, options.compiler, base, text, directory, pch_flags)
                for base, (text, directory, pch_flags) in made.items()]
        for job in as_completed(jobs):
            base, pch, output = job.result()
            if not pch:
                print(f"sources alone: {base}.hxx does not precompile, its files go without:\n"
                      f"{output}")
            pchs[base] = pch
    # Most test files of a program start with the same fixture's header, which costs them more
    # than their own text: a file then takes it precompiled after the outside headers, as it would
    # read it first anyway. Nothing of what it leaves out comes in, so it fails as it would alone.
    leading = {}
    for i, (check, _) in enumerate(todo):
        source, directory, flags, _ = check
        if not pchs.get(bases[i]):
            continue
        first = leading_header(reach, os.path.realpath(source), include_folders(flags, directory))
        if first:
            leading.setdefault((bases[i], tuple(flags), directory, first), []).append(i)
    chosen = [pchs.get(base) for base in bases]
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        jobs = {}
        for (base, flags, directory, first), members in leading.items():
            # Made for fewer files, one costs about what it saves.
            if len(members) < 3:
                continue
            lead = leading_base(options.build, reach, pchs[base], todo[members[0]][0], first)
            text = f'#include "{first}"\n'.encode()
            jobs[pool.submit(precompile, options.compiler, lead, text, directory, list(flags),
                             pchs[base])] = members
        for job in as_completed(jobs):
            # One that does not build leaves its files the outside headers alone: they then say
            # what their first header lacks.
            _, pch, _ = job.result()
            if pch:
                os.utime(pch)
                for i in jobs[job]:
                    chosen[i] = pch
    forget_leading(options.build)
    failed = []
    good = set(unchanged)
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        runs = {pool.submit(run, options.compiler, pch, check): key
                for (check, key), pch in zip(todo, chosen)}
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
