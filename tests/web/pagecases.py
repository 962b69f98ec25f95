"""The shared cases (printed by printcases.cpp), read by conftest.py before
the page tests are collected, so that their rows can be parametrized."""

CASES = {}


class Failed(AssertionError):
    """A row's check that did not hold."""
