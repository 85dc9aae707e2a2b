/*
 * Turns the text of an environment variable into fault rules and applies them to numbered writes.
 * A writer takes its number from beginWrite and passes it to at for each stage it reaches. There
 * the variable is read and parsed afresh, so no rules are kept between calls. The only shared
 * state is two atomics, the write counter and the flag that limits the warning to one.
 */
#include "platform/storage/write_fault.hpp"

#include <signal.h>

#include <atomic>
#include <charconv>
#include <cstdlib>

#include "platform/os/app_identity.hpp"
#include "platform/storage/log.hpp"

namespace engine {

namespace {

std::atomic<int> writesSoFar{0};
std::atomic<bool> warnedOfMalformed{false};

std::optional<WriteFault::Stage> stageNamed(std::string_view name) {
    using Stage = WriteFault::Stage;
    if (name == "created") {
        return Stage::Created;
    }
    if (name == "written") {
        return Stage::Written;
    }
    if (name == "flushed") {
        return Stage::Flushed;
    }
    if (name == "renamed") {
        return Stage::Renamed;
    }
    return std::nullopt;
}

std::optional<WriteFault::Action> actionNamed(std::string_view name) {
    using Action = WriteFault::Action;
    if (name == "stop") {
        return Action::Stop;
    }
    if (name == "kill") {
        return Action::Kill;
    }
    if (name == "fail") {
        return Action::Fail;
    }
    return std::nullopt;
}

// The whole text has to be one number: "3x" stops early at x, and an overflowing value sets ec. A
// written "0" is refused because 0 is what "*" becomes inside a Rule.
std::optional<int> writeNumber(std::string_view text) {
    if (text == "*") {
        return 0;
    }
    int number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number < 1) {
        return std::nullopt;
    }
    return number;
}

std::optional<WriteFault::Rule> parseRule(std::string_view text) {
    const std::size_t first = text.find(':');
    // Without a first colon the second search is skipped, since npos + 1 would wrap to 0 and start
    // again from the beginning.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<int> write = writeNumber(text.substr(0, first));
    // In "3:flushed:stop" the colons are at 1 and 9, so the stage is the 9 - 1 - 1 = 7 characters
    // from index 2. A third colon would stay in the action's text and match no action.
    std::optional<WriteFault::Stage> stage = stageNamed(text.substr(first + 1, second - first - 1));
    std::optional<WriteFault::Action> action = actionNamed(text.substr(second + 1));
    if (!write || !stage || !action) {
        return std::nullopt;
    }
    // Once renamed the write has happened; failing it then would report a save that was made.
    if (*stage == WriteFault::Stage::Renamed && *action == WriteFault::Action::Fail) {
        return std::nullopt;
    }
    return WriteFault::Rule{*write, *stage, *action};
}

}  // namespace

std::string WriteFault::variable() {
    return AppIdentity::environmentVariable("TEST_WRITE_FAULT");
}

// An empty text gives an empty list, which differs from the nullopt of a malformed one. One bad
// rule rejects the whole list, and so does a trailing comma, because the empty piece after it is
// parsed as a rule.
std::optional<std::vector<WriteFault::Rule>> WriteFault::parse(std::string_view text) {
    std::vector<Rule> rules;
    if (text.empty()) {
        return rules;
    }
    for (;;) {
        const std::size_t comma = text.find(',');
        std::optional<Rule> rule = parseRule(text.substr(0, comma));
        if (!rule) {
            return std::nullopt;
        }
        rules.push_back(*rule);
        if (comma == std::string_view::npos) {
            return rules;
        }
        text.remove_prefix(comma + 1);
    }
}

int WriteFault::beginWrite() {
    return ++writesSoFar;
}

bool WriteFault::at(int write, Stage stage) {
    const char* value = std::getenv(variable().c_str());
    if (value == nullptr || *value == '\0') {
        return false;
    }
    std::optional<std::vector<Rule>> rules = parse(value);
    if (!rules) {
        // exchange returns the old value, so even with several threads only one of them logs until
        // the next reset.
        if (!warnedOfMalformed.exchange(true)) {
            Log::warning(variable() + " is not <write>:<stage>:<action>[,...]; ignored");
        }
        return false;
    }
    // The failure is noted rather than returned at once, so that a later stop or kill rule for the
    // same write and stage still runs.
    bool fail = false;
    for (const Rule& rule : *rules) {
        if ((rule.write != 0 && rule.write != write) || rule.stage != stage) {
            continue;
        }
        switch (rule.action) {
            // A process that is continued after the stop carries on from here with the remaining
            // rules.
            case Action::Stop:
                ::raise(SIGSTOP);
                break;
            case Action::Kill:
                ::raise(SIGKILL);
                break;
            case Action::Fail:
                fail = true;
                break;
        }
    }
    return fail;
}

void WriteFault::reset() {
    writesSoFar = 0;
    warnedOfMalformed = false;
}

}  // namespace engine
