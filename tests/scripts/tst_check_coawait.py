#!/usr/bin/env python3
"""scripts/check-coawait names every marked line of a planted source and
passes the same calls written with named locals."""

import re
import subprocess
import sys

check, folder = sys.argv[1], sys.argv[2]


def run(name):
    return subprocess.run([sys.executable, check, f"{folder}/{name}"], capture_output=True, text=True)


with open(f"{folder}/forbidden.cpp", encoding="utf-8") as f:
    expected = {(n, m.group(1)) for n, line in enumerate(f, 1) if (m := re.search(r"// finds: (.+)$", line))}

bad = run("forbidden.cpp")
named = {(int(m.group(1)), m.group(2)) for m in re.finditer(r"forbidden\.cpp:(\d+): (.+?) in a statement", bad.stdout)}
good = run("allowed.cpp")

failures = []
if bad.returncode != 1:
    failures.append(f"forbidden.cpp: exit status {bad.returncode}, expected 1")
if named != expected:
    failures.append(f"forbidden.cpp: missed {sorted(expected - named)}, extra {sorted(named - expected)}")
if good.returncode != 0 or good.stdout:
    failures.append(f"allowed.cpp: exit status {good.returncode}:\n{good.stdout}{good.stderr}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
