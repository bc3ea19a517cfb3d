#pragma once

// Runs another program from a test and waits for it.

#include <string>
#include <vector>

// Runs `words` (the program, then its arguments) by a plain fork and exec:
// ThreadSanitizer follows those, not the vfork that QProcess may use, after
// which it reports races that are none. `input` goes to its standard input
// and, when `output` is given, its standard output comes back there (the
// input is written whole first, so the two must not both be large); its
// standard error goes nowhere. True when it exits with 0.
bool RunProgram(std::vector<std::string> words, const std::string &input = {},
                std::string *output = nullptr);
