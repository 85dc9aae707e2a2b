// A fault put into the whole-file writes on purpose, for the tests that kill
// the program in the middle of a save. It is set by the environment variable
// "<NAME>_TEST_WRITE_FAULT" (after the app's name) as a comma-separated list
// of "<write>:<stage>:<action>":
//
//   <write>   which write of this process, counted from 1, or "*" for every one
//   <stage>   created  (the temporary file exists, empty)
//             written  (the text is in it, not yet flushed to the disk)
//             flushed  (flushed and closed, not yet renamed over the file)
//             renamed  (the file is replaced, its folder not yet flushed)
//   <action>  stop  (the process stops itself, SIGSTOP, for a test to kill it)
//             kill  (the process kills itself, SIGKILL)
//             fail  (the next step fails as on a full disk; not after renamed)
//
// "3:flushed:stop" stops the process in its third write, between the flush
// and the rename. Without the variable nothing is ever injected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WriteFault {
  public:
    enum class Stage { Created, Written, Flushed, Renamed };
    enum class Action { Stop, Kill, Fail };

    struct Rule {
        int write = 0;  // 0 for every write
        Stage stage = Stage::Created;
        Action action = Action::Stop;
    };

    // "<NAME>_TEST_WRITE_FAULT".
    static std::string variable();
    // The rules of a value of the variable; none when it is malformed.
    static std::optional<std::vector<Rule>> parse(std::string_view text);

    // Counts a new write of this process and returns its number (from 1).
    static int beginWrite();
    // Applies the variable's rules to write `write` at `stage`: stops or
    // kills the process there, or returns true when the step is to fail.
    static bool at(int write, Stage stage);

    // The writes are counted from 0 again (tests).
    static void reset();
};

}  // namespace engine
