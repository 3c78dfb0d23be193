#pragma once
// The game's command line: what each option means, reading it, and the
// checks that need the game's content (the dialog names, the level count).
#include <string>
#include <vector>

struct CommandLine {
    int frames = -1;  // headless when >= 0
    bool log = false;
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    bool showcase = false;
    std::string dialog;
    int level = 0;  // 0: the game as it starts normally
    bool survival = false;
    bool bot = false;
    int windowFrames = 0;                   // > 0: a window that closes after this many frames
    std::string windowSize;                 // "WxH": the window's size in screen points
    int windowWidth = 0, windowHeight = 0;  // from windowSize
    int notch = 0;                          // > 0: a simulated notch this many pixels tall
    bool textureMemory = false;
    std::string replay;  // a recorded run to play back
    bool help = false;

    // False with `error` set when an option is unknown, lacks its value or
    // has a value of the wrong form.
    bool parse(int argc, char** argv, std::string& error);
    // What parse cannot judge alone; empty when all is well.
    std::string check(const std::vector<std::string>& dialogNames, int levelCount) const;
    // One line per option.
    static std::string usage(const char* program);
};
