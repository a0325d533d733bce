/*
 * Parses the command line, then either prints the parser's text and exits with its code or runs
 * the game's main loop.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "main/QuorvaneGame.h"
#include "platform/app/AppOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qv::AppOptionsResult parsed = qv::ParseAppOptions(args);
    if (parsed.Exit) {
        std::fputs(parsed.Output.c_str(), parsed.ExitCode == 0 ? stdout : stderr);
        return parsed.ExitCode;
    }
    qv::QuorvaneGame game;
    return qv::RunApp(parsed.Options, game);
}
