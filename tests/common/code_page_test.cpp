#include <windows.h>

#include <gtest/gtest.h>

// Every test program runs under a non-UTF-8 ANSI code page (see
// scripts/wine-run.sh), so that a stray use of it shows up as a failure.
TEST(Environment, AnsiCodePageIsNotUtf8) { EXPECT_NE(GetACP(), 65001u); }
