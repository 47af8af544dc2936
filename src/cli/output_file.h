// Where the result goes: standard output, or a file that changes only when
// the result is whole. A regular file (new or existing) is written as a new
// file beside it, which replaces it at finish(); a run that fails leaves it
// as it was. Devices, pipes and the like are written directly.
#pragma once

#include <string>
#include <string_view>

namespace nalvic::cli {

class OutputFile {
public:
    // `path` "" or "-" writes standard output. Throws InputError when the
    // file cannot be created.
    explicit OutputFile(const std::string& path);
    // Removes the new file unless finish() made it the result.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws InputError when the bytes cannot be written, OutputClosed when
    // nobody reads them any more.
    void write(std::string_view bytes);
    // Makes what was written the result, and closes the output (standard
    // output too): nothing is written after it.
    void finish();

private:
    void openDirect(const std::string& path);
    void openBeside(const std::string& target);
    [[noreturn]] void fail(int error) const;

    std::string name_;       // for messages
    std::string target_;     // the file that the new one replaces
    std::string temporary_;  // the new file, while it is one
    int fd_ = -1;
    bool owned_ = false;
};

}  // namespace nalvic::cli
