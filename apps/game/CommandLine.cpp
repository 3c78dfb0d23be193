/*
 * Turns the program's arguments into the fields of a CommandLine, driven by one table that also
 * produces the help text, so a new option of an existing kind needs a field and a table row.
 * Reading happens in two stages: parse handles what the arguments alone can settle, then check
 * compares the dialog name and level with lists the caller supplies. Both report the first problem
 * as text, and parse stops at the first bad argument, leaving earlier fields already set.
 */
#include "apps/game/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// Each row sets exactly one of the three member pointers, which decides how parse stores the
// option. Rows without a flag must name their value, since parse puts that name into its error
// message.
struct OptionSpec {
    const char* name;
    const char* value;  // nullptr: a switch
    const char* help;
    bool CommandLine::*flag = nullptr;
    std::string CommandLine::*text = nullptr;
    int CommandLine::*number = nullptr;
};

using CL = CommandLine;
const OptionSpec kOptions[] = {
    {"--frames", "N", "run N frames headless (no window, silent), then exit", nullptr, nullptr, &CL::frames},
    {"--log", nullptr, "keep the engine log on; at exit print the loaded and the active scene", &CL::log},
    {"--data-dir", "DIR", "persistent data folder (default: GAME_DATA_DIR or the per-user folder)", nullptr,
     &CL::dataDir},
    {"--assets", "DIR", "extra content folder, searched before the built-in content", nullptr, &CL::assets},
    {"--screenshot", "FILE", "with --frames (offscreen), --window-frames or --replay: save the last frame as PNG",
     nullptr, &CL::screenshot},
    {"--showcase", nullptr, "start the engine showcase scene instead of the game", &CL::showcase},
    {"--dialog", "NAME", "developer preview: open one dialog over a test screen (an unknown NAME lists them)", nullptr,
     &CL::dialog},
    {"--level", "N", "start level N directly (from a fresh data folder unless --data-dir is given)", nullptr, nullptr,
     &CL::level},
    {"--survival", nullptr, "start a survival run directly (from a fresh data folder unless --data-dir is given)",
     &CL::survival},
    {"--bot", nullptr, "with --level: the level bot plays the level until the goal or a find", &CL::bot},
    {"--window-frames", "N", "open the window, draw N frames, then exit (start-up timing)", nullptr, nullptr,
     &CL::windowFrames},
    {"--window-size", "WxH", "the window's size (a phone's shape, e.g. 1080x2400); headless, the screenshot's", nullptr,
     &CL::windowSize},
    {"--notch", "PX", "pretend a notch PX pixels tall at the top (screenshots of the safe area)", nullptr, nullptr,
     &CL::notch},
    {"--texture-memory", nullptr, "at exit print what the textures take: CPU copies and the renderer's uploads",
     &CL::textureMemory},
    {"--replay", "FILE",
     "play a recorded run back (from the data folder's replays) in a window, with --frames N headless", nullptr,
     &CL::replay},
    {"--help", nullptr, "print this list and exit", &CL::help},
};

// Only an exact match counts, so "--frames=5" is unknown while "--frames 5" works.
const OptionSpec* find(const std::string& name) {
    for (const OptionSpec& o : kOptions) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

bool toInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    long n = std::strtol(text.c_str(), &end, 10);
    // A character left at end rejects "12x" and "abc"; the upper limit keeps the cast to int in
    // range. On failure out is untouched.
    if (errno != 0 || !end || *end || n < 0 || n > 1'000'000'000) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

bool CommandLine::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionSpec* spec = find(arg);
        if (!spec) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (spec->flag) {
            this->*spec->flag = true;
            continue;
        }
        if (i + 1 >= argc || !*argv[i + 1]) {
            error = arg + " needs a value (" + spec->value + ")";
            return false;
        }
        // Stepping i here keeps the loop from reading the value as the next option.
        const std::string value = argv[++i];
        if (spec->text) {
            this->*spec->text = value;
            continue;
        }
        int n = 0;
        if (!toInt(value, n)) {
            error = arg + " wants a whole number, not '" + value + "'";
            return false;
        }
        // Level 0 is the default and means no level was asked for, so an explicit 0 is refused.
        if (spec->number == &CL::level && n < 1) {
            error = "--level counts from 1";
            return false;
        }
        this->*spec->number = n;
    }
    // Done after the loop, so the last --window-size wins. "1080x2400" splits at index 4 into 1080
    // and 2400; "1080x" fails on its empty second half.
    if (!windowSize.empty()) {
        const size_t x = windowSize.find('x');
        if (x == std::string::npos || !toInt(windowSize.substr(0, x), windowWidth) ||
            !toInt(windowSize.substr(x + 1), windowHeight) || windowWidth < 1 || windowHeight < 1 ||
            windowWidth > 16384 || windowHeight > 16384) {
            error = "--window-size wants WxH in pixels, as 1080x2400, not '" + windowSize + "'";
            return false;
        }
    }
    // Frames starts at -1, so --frames 0 counts as given, whereas --window-frames 0 does not.
    if (bot && level == 0)
        error = "--bot plays a level: give --level N too";
    else if (!screenshot.empty() && frames < 0 && windowFrames <= 0 && replay.empty())
        error =
            "--screenshot is taken at the end of a run of so many frames or of a replay: give --frames N, "
            "--window-frames N or --replay FILE too";
    else if (showcase + !dialog.empty() + (level > 0) + survival + !replay.empty() > 1) {
        // Each condition adds 0 or 1: --level 3 with --survival makes 2 and is refused. --bot is
        // left out because it accompanies --level.
        error = "--showcase, --dialog, --level, --survival and --replay each start another screen: give one";
    }
    // The caller must pass error in empty, or a good command line also returns false.
    return error.empty();
}

std::string CommandLine::check(const std::vector<std::string>& dialogNames, int levelCount) const {
    if (!dialog.empty()) {
        bool known = false;
        std::string names;
        for (const std::string& n : dialogNames) {
            // The loop runs on after a match because names must be complete for the message.
            known = known || n == dialog;
            names += (names.empty() ? "" : ", ") + n;
        }
        if (!known) return "unknown dialog '" + dialog + "'; the dialogs are: " + names;
    }
    if (level > levelCount) {
        return "--level " + std::to_string(level) + " does not exist; the levels are 1 to " +
               std::to_string(levelCount);
    }
    return {};
}

std::string CommandLine::usage(const char* program) {
    std::string text = std::string("usage: ") + program + " [options]\n";
    for (const OptionSpec& o : kOptions) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads to column 22 so the help texts line up: "  --log" has 7 characters and gets 15
        // spaces. A longer left part still gets one space.
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        text += left + o.help + "\n";
    }
    return text;
}
