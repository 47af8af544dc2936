// What one run of the tool is asked to do, as read from its command line.
// Texts are the command line's UTF-8 bytes, unconverted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace nalvic::cli {

enum class Encoding {
    Utf8,  // converted through the lossless boundary
    Gbk,   // the engine's bytes exactly as they are
};

struct Streams {
    std::string input;   // a file, or "" or "-" for standard input
    std::string output;  // a file, or "" or "-" for standard output
    Encoding encoding = Encoding::Utf8;
    bool crlf = false;  // UTF-8 output keeps the engine's "\r\n"
};

struct ReplaceRequest {
    std::string find;
    std::string replacement;
    bool ignoreCase = false;
};

struct InsertRequest {
    std::string prefix;
    std::string suffix;
    bool perLine = false;
};

struct ShuffleRequest {
    std::optional<uint32_t> seed;  // otherwise the generator's first state, as the window's
};

struct WordsRequest {
    int32_t count = 0;
    std::optional<int32_t> length;  // a fixed length; otherwise drawn from min..max
    int32_t min = 0;
    int32_t max = 0;
    bool dedupe = false;
    std::optional<uint32_t> seed;  // otherwise seeded from the system's random source
};

using Request = std::variant<ReplaceRequest, InsertRequest, ShuffleRequest, WordsRequest>;

struct Invocation {
    Request request;
    Streams streams;
};

// A text to print instead of running: the help or the version.
struct PrintOnly {
    std::string text;
};

using CommandLine = std::variant<Invocation, PrintOnly>;

}  // namespace nalvic::cli
