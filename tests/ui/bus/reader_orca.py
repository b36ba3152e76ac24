#!/usr/bin/python3
"""Orca, the screen reader, for the bus test.

Usage: reader_orca.py LOG PREFERENCES

Runs the installed Orca on the session it is started in, with its debug
output in LOG (each utterance is a line "SPEECH OUTPUT: '...'": Orca looks
for no synthesizer and speaks to its log alone) and its preferences in the
folder PREFERENCES (fresh: Orca's defaults, nothing of the user's).

Orca's own launcher names its process "orca" and refuses to start while the
same user runs another process of that name: this one keeps the name it was
started under, so it neither meets nor stops another Orca of the machine. It
ends with the process that started it.
"""
import ctypes
import signal
import sys

log, preferences = sys.argv[1], sys.argv[2]

# PR_SET_PDEATHSIG: a test that dies leaves no reader behind.
ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL, 0, 0, 0)

from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
# A line at a time: the test reads the file as Orca writes it.
debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

from orca import orca, settings  # noqa: E402

# No synthesizer to look for: Orca speaks to its log alone, at once.
settings.speechFactoryModules = []
manager = orca.getSettingsManager()
manager.activate(preferences, {"speechServerFactory": "none"})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
