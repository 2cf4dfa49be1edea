#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fixedStep = false;        // a window's frames step the game 1/30 s, as headless runs do
    std::int64_t frames = -1;      // -1: until quit
    bool untilMainScreen = false;  // stop after the first frame that shows the main screen
    std::string resources;         // the resource root; empty: next to the executable
    std::string dataDir;           // the player's store folder; empty: the platform default
    int windowWidth = 450;
    int windowHeight = 800;
    std::string screenshot;  // a PNG of the last frame goes here; empty: none
    std::string record;      // the session's input is written here; empty: not recorded
    std::string input;       // a recorded or scripted input file to play back
    std::string screen;      // "WxH": the phone screen the game runs on (the window shows it fitted)
    std::string safeArea;    // "x,y,w,h": the safe area inside that screen
    bool autoplay = false;   // the built-in player plays, through the real input
    bool gm = false;         // the developer panel is open from the start
    std::string report;      // a JSON report of the run is written here when it ends; empty: none
    std::string progress;    // a line per change of what the player holds goes here; empty: none
};

// nullopt and a message in `error` for a bad command line.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();
