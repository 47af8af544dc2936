// The ways a run of the tool ends before its result is whole. Every message
// is meant for the user as it stands, in Chinese like the window, with the
// system's own words for a system error appended.
#pragma once

#include <stdexcept>
#include <string>

namespace nalvic::cli {

// The process's exit status.
enum class ExitStatus : int {
    Success = 0,
    InputError = 1,  // the input, the output or the memory failed the run
    UsageError = 2,  // the command line asks for something the tool does not do
};

class ToolError : public std::runtime_error {
public:
    ToolError(ExitStatus status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    ExitStatus status() const noexcept { return status_; }

private:
    ExitStatus status_;
};

class UsageError : public ToolError {
public:
    explicit UsageError(const std::string& message) : ToolError(ExitStatus::UsageError, message) {}
};

class InputError : public ToolError {
public:
    explicit InputError(const std::string& message) : ToolError(ExitStatus::InputError, message) {}
};

// The reader of the output went away (a closed pipe): the run ends quietly,
// as there is nobody left to tell.
class OutputClosed : public std::exception {};

// Whether a file argument names the standard stream ("-" or none).
inline bool isStandardStream(const std::string& path) { return path.empty() || path == "-"; }

// "'name'" for a file, or the name of a standard stream, for messages.
std::string quoted(const std::string& name);

// The system's text for an error number.
std::string systemMessage(int error);

}  // namespace nalvic::cli
