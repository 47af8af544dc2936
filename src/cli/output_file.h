// Where the result goes, and how a file that already holds something takes
// it:
//  - standard output ("-" or no -o), and the names of the process's open
//    streams (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), are
//    written where they stand: nothing there is truncated or replaced;
//  - a FIFO, a device or anything else that is not a regular file is opened
//    and written in place;
//  - a regular file, new or existing, changes only when the result is whole.
//    It is written as a new file beside it that replaces it at finish(), so
//    a failed run leaves it as it was; the new file takes the old one's mode,
//    and its owner and group where the system permits. A symbolic link is
//    followed to its target, even to one that does not exist yet.
//  - an existing file with other hard links, or in a folder that takes no
//    new file, stays the file it is: the result is written to an unnamed
//    temporary file and copied into it at finish().
// A read-only file is refused, as a shell's ">" refuses it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace nalvic::cli {

class OutputFile {
public:
    // `path` "" or "-" writes standard output. Throws InputError when the
    // file cannot be written.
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
    void open(const std::string& path);
    void useStream(int fd);
    void openInPlace(const std::string& target);
    void openBeside(const std::string& target, const struct stat* old);
    void openUnnamed(const std::string& target);
    void copyBack(int from);
    [[noreturn]] void fail(int error) const;
    [[noreturn]] void failInFolder(const std::string& target, int error) const;

    std::string name_;       // for messages
    std::string target_;     // the file that the result replaces or is copied into
    std::string temporary_;  // the new file beside it, while it is one
    int fd_ = -1;
    bool closes_ = false;  // whether finish() closes fd_
    bool owned_ = false;   // whether fd_ was opened here
    bool copiesBack_ = false;
};

}  // namespace nalvic::cli
