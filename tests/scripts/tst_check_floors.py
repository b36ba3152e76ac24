#!/usr/bin/env python3
"""scripts/check-floors names every marked line of a planted source tree, and
nothing else."""

import os
import re
import subprocess
import sys

check, src = sys.argv[1], sys.argv[2]

expected = set()
for folder, _, files in os.walk(src):
    for name in files:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            expected |= {(path, n) for n, line in enumerate(f, 1) if line.rstrip().endswith("// finds")}

result = subprocess.run([sys.executable, check, src], capture_output=True, text=True)
named = {(m.group(1), int(m.group(2))) for m in re.finditer(r"^(.+?):(\d+): .+ includes .+$", result.stdout, re.M)}

failures = []
if result.returncode != 1:
    failures.append(f"exit status {result.returncode}, expected 1")
if named != expected:
    failures.append(f"missed {sorted(expected - named)}, extra {sorted(named - expected)}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
