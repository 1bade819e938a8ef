#!/usr/bin/env python3
"""A host in Python: stores a style by JSON commands, then prints a bill through IpqReport's slots.

    host.py INSTALLATION style.txt bill.json
"""
import ctypes
import sys
from pathlib import Path

RELEASE = 2
GET_PRINTED_PAGE_COUNT = 18
GET_RESULT = 19
GET_LAST_ERROR_TEXT = 20
INVOKE = 59


def wide(text):
    return (text + "\0").encode("utf-16-le")


class Report:
    """An IpqReport: its first word points to a table of functions that take the object first."""

    def __init__(self, library):
        self._object = ctypes.c_void_p()
        library.CreateReport(ctypes.byref(self._object))

    def call(self, slot, *texts, result=ctypes.c_int32):
        slots = ctypes.cast(self._object, ctypes.POINTER(ctypes.POINTER(ctypes.c_void_p)))[0]
        signature = ctypes.CFUNCTYPE(result, ctypes.c_void_p, *[ctypes.c_char_p] * len(texts))
        return signature(slots[slot])(self._object, *[text.encode("gbk") for text in texts])


def main(installation, style, bill):
    library = ctypes.CDLL(str(installation.resolve() / "libpqcore.so"))
    for line in filter(None, style.read_text("utf-8").splitlines()):
        command, params = line.split(" ", 1)
        library.VorelInvoke(wide(command), wide(params))
    if library.VorelLoadData(wide(bill.read_text("utf-8")), 0) != 0:
        sys.exit("The bill could not be loaded.")

    report = Report(library)
    try:
        report.call(INVOKE, "PrintWithoutDialog", "", result=None)
        if report.call(GET_RESULT) < 0:
            sys.exit(report.call(GET_LAST_ERROR_TEXT, result=ctypes.c_char_p).decode("gbk"))
        print(f"Printed {report.call(GET_PRINTED_PAGE_COUNT)} pages.")
    finally:
        report.call(RELEASE)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*map(Path, sys.argv[1:]))
