/*
 * Turns the program's arguments into AppOptions, driven by one table of options. parse() walks the
 * arguments from left to right, finds each one's row, settles where its value comes from and lets
 * the row's apply function check and store it. The first error ends the walk and is returned as
 * one line in the result. helpText() prints the same table, so a row added there is both parsed
 * and listed.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <functional>
#include <string_view>

#include "app/app_icon.hpp"
#include "scenes/build_list.hpp"

namespace velmora {

namespace {

// A billion still fits a 32-bit int; at 60 frames a second it is about 193 days.
constexpr int kMaxFrames = 1'000'000'000;

// The whole text has to be the number: "12x" stops short of the end, and "", " 5", "+5" and values
// too large for an int fail as well. "-5" does parse and is left to the caller's range check.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// `value` is the placeholder shown in the help and also tells parse() whether the option takes a
// value. For a switch, apply is handed an empty string. An empty return means success.
struct Option {
    const char* name;
    const char* value;  // null for a switch
    const char* help;
    std::function<std::string(AppOptions&, const std::string&)> apply;  // returns an error
};

// Both bounds are allowed. `out` is written only on success, so a refused number leaves it as it
// was. "--icon-size 8" gives "--icon-size expects a side from 16 to 2048 pixels, got '8'".
std::string numberIn(const char* name, const std::string& text, int lo, int hi, const char* what,
                     int& out) {
    std::optional<int> n = wholeNumber(text);
    if (!n || *n < lo || *n > hi) {
        return std::string(name) + " expects " + what + ", got '" + text + "'";
    }
    out = *n;
    return {};
}

const std::vector<Option>& options() {
    // Built on the first call and kept until exit, so the pointers findOption() returns stay
    // valid. The order of the rows is their order in the help.
    static const std::vector<Option> all = {
        {"--help", nullptr, "show these options and exit",
         [](AppOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "show the version and exit",
         [](AppOptions& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window or sound (fixed 1/60 s frames)",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) {
             // Read into a local first, so the option is set only once the number is accepted.
             int n = 0;
             std::string err =
                 numberIn("--frames", v, 1, kMaxFrames, "a whole number of frames, at least 1", n);
             if (err.empty()) {
                 o.frames = n;
             }
             return err;
         }},
        {"--level", "N", "start in level N (1 to 20)",
         [](AppOptions& o, const std::string& v) {
             int n = 0;
             std::string err = numberIn("--level", v, 1, kLevelCount, "a level from 1 to 20", n);
             if (err.empty()) {
                 o.level = n;
             }
             return err;
         }},
        {"--data-dir", "DIR", "keep saves and the log in DIR",
         [](AppOptions& o, const std::string& v) {
             o.dataDir = v;
             // An empty value can get this far, from "--data-dir=" or an empty quoted argument,
             // since parse() checks only that a value was given. The file options below test for
             // it in the same way.
             return v.empty() ? std::string("--data-dir needs a directory") : std::string();
         }},
        {"--tv", nullptr, "run in TV mode (remote-control navigation)",
         [](AppOptions& o, const std::string&) {
             o.tv = true;
             return std::string();
         }},
        {"--fullscreen", nullptr, "start in fullscreen",
         [](AppOptions& o, const std::string&) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--windowed", nullptr, "start in a window (the default)",
         [](AppOptions& o, const std::string&) {
             // Shares its field with --fullscreen, so the later of the two on the line wins.
             o.fullscreen = false;
             return std::string();
         }},
        {"--screenshot", "FILE", "write frame N (see --frames, default 1) to FILE as PNG and exit",
         [](AppOptions& o, const std::string& v) {
             o.screenshot = v;
             return v.empty() ? std::string("--screenshot needs a file name") : std::string();
         }},
        {"--icon", "FILE", "write the game's icon (see --icon-size) to FILE as PNG and exit",
         [](AppOptions& o, const std::string& v) {
             o.icon = v;
             return v.empty() ? std::string("--icon needs a file name") : std::string();
         }},
        {"--icon-size", "PX", "the icon's side in pixels (16 to 2048, default 512)",
         [](AppOptions& o, const std::string& v) {
             return numberIn("--icon-size", v, AppIcon::kSmallestSize, AppIcon::kLargestSize,
                             "a side from 16 to 2048 pixels", o.iconSize);
         }},
        {"--record", "FILE",
         "record the run's inputs to FILE, saved when the run is won or lost (and at quit)",
         [](AppOptions& o, const std::string& v) {
             o.record = v;
             return v.empty() ? std::string("--record needs a file name") : std::string();
         }},
        {"--replay", "FILE",
         "play the inputs recorded in FILE instead of the keyboard (headless: print the outcome)",
         [](AppOptions& o, const std::string& v) {
             o.replay = v;
             return v.empty() ? std::string("--replay needs a file name") : std::string();
         }},
        {"--verbose", nullptr, "show every log line on stderr, not only warnings and errors",
         [](AppOptions& o, const std::string&) {
             o.verbose = true;
             return std::string();
         }},
    };
    return all;
}

// Names match in full; a shortened one such as "--head" finds nothing.
const Option* findOption(std::string_view name) {
    for (const Option& o : options()) {
        if (name == o.name) {
            return &o;
        }
    }
    return nullptr;
}

}  // namespace

// Expects the arguments without the program's name. After an error, the options read before it are
// still set in the result. --help does not end the walk, so a bad argument after it is still an
// error.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "-h") {
            arg = "--help";
        }
        // "--level=3" is the same as "--level 3".
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--record=a=b" is the option --record with the value "a=b".
        // The value is copied out before the name is cut short.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const Option* opt = findOption(arg);
        if (opt == nullptr) {
            r.error = arg.starts_with("-") ? "unknown option '" + arg + "'"
                                           : "unexpected argument '" + arg + "'";
            return r;
        }
        std::string value;
        if (opt->value != nullptr) {
            // The next argument is refused as a value if it starts with "--", so "--frames
            // --headless" reports a missing value instead of swallowing the switch. "--frames -5"
            // does pass and fails the range check. A value that begins with two dashes has to be
            // joined on with '='.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                // Moves the index on, or the value would be read again as an argument of its own.
                value = args[++i];
            } else {
                r.error =
                    std::string(opt->name) + " needs a value: " + opt->name + " " + opt->value;
                return r;
            }
        } else if (inlineValue) {
            // Also reached by "--tv=", where the inline value is present but empty.
            r.error = std::string(opt->name) + " takes no value";
            return r;
        }
        r.error = opt->apply(r.options, value);
        if (!r.error.empty()) {
            return r;
        }
    }
    return r;
}

CommandLine::Result CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parse(args);
}

std::string CommandLine::helpText() {
    std::string text =
        "Velmora Run: a side-scrolling runner. Jump, slide and collect candies through twenty "
        "levels.\n\n"
        "Usage: velmora [options]\n\nOptions:\n";
    for (const Option& o : options()) {
        std::string left =
            std::string("  ") + o.name + (o.value != nullptr ? std::string(" ") + o.value : "");
        // Pads the left column to 22 characters, or to two spaces past a longer entry: "
        // --screenshot FILE" is 19 characters and gets three spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + o.help + "\n";
    }
    // From here on the text is fixed, not built from the table, so a change to the exit codes,
    // keys or folders has to be made here by hand.
    text +=
        "\nEnvironment: VELMORA_DATA_DIR does what --data-dir does, VELMORA_TV=1 what --tv does,\n"
        "VELMORA_VERBOSE=1 what --verbose does.\n"
        "Saves go to --data-dir, else VELMORA_DATA_DIR, else $XDG_DATA_HOME/velmora, else\n"
        "$HOME/.local/share/velmora (XDG_DATA_HOME and HOME count only as absolute paths).\n"
        "When none names a folder, the game says so once and runs without saving (exit code 4).\n"
        "Keys: arrows or WASD move and jump/slide, Enter or Space select, Escape or Backspace go "
        "back,\n"
        "F11 or Alt+Enter switch fullscreen, P on the level grid practises the highlighted level.\n"
        "\nA headless replay (velmora --headless --replay FILE) runs until the run is won or "
        "lost,\n"
        "or a few seconds past the recorded inputs, and prints one line such as\n"
        "  result: won level 3 candies 112 creatures 4 stars 3 frames 4521\n"
        "(\"lost\" or \"unfinished\" otherwise), then \"progress not saved: <why>\" if a save "
        "failed.\n"
        "A level whose map is missing or refused plays a course laid out in code, and the line\n"
        "says so: \"level 3 (built-in course: map refused)\".\n"
        "In a window (velmora --replay FILE) the replay plays as recorded, and when its inputs\n"
        "run out the keyboard, the mouse and the controller are yours again.\n"
        "\nOnly one copy of the game saves into a data folder at a time. A second copy started\n"
        "on the same folder says so in one line and plays on without saving.\n"
        "Quit in the two seconds between a win and its panel, and the run is still added\n"
        "to your totals first.\n"
        "Warnings and errors go to stderr; the log file in the data folder keeps every line.\n"
        "\nExit codes:\n"
        "  0  done (a replay: the run was won)\n"
        "  1  the game could not run, or a file it was asked to write (the recording, a\n"
        "     screenshot, an icon) could not be written\n"
        "  2  bad arguments (a --record, --screenshot or --icon path that is no regular file\n"
        "     among them), or a replay that cannot be played or judged (its level's map is\n"
        "     missing or refused)\n"
        "  3  a replay whose run was lost or did not finish\n"
        "  4  progress could not be saved (full disk, a folder that cannot be written, another\n"
        "     copy of the game on the folder, a lock that cannot be taken, no data folder);\n"
        "     the result line still says how the run went\n";
    return text;
}

}  // namespace velmora
