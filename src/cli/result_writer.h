// Writes the engine's GBK result out in the run's encoding, converting a
// piece of about a megabyte at a time, so that the output never needs a
// converted copy of the whole result.
//
// The result may be handed over in parts of any size: a piece is cut only
// where the bytes before it convert the same whatever follows (a character
// is whole, "\r\n" is not split), so the output is what the whole result
// would give in one conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/output_file.h"
#include "cli/text_boundary.h"
#include "text/text.h"

namespace nalvic::cli {

class ResultWriter {
public:
    ResultWriter(TextBoundary& boundary, OutputFile& out) : boundary_(boundary), out_(out) {}

    // Adds to the result.
    void write(std::string_view gbk);
    // The end of the result so far, which callers may extend in place (the
    // engine's append functions write here); flushIfFull() then sends it on.
    Text& tail() { return pending_; }
    void flushIfFull() {
        if (pending_.size() >= kPiece) flush(false);
    }
    // Writes the rest of the result.
    void finish();

    static constexpr std::size_t kPiece = std::size_t{1} << 20;

private:
    void flush(bool last);
    // Converts and writes `gbk` piece by piece; returns how many bytes at its
    // end it kept back since what follows may belong with them (none when
    // `last`).
    std::size_t emit(std::string_view gbk, bool last);
    void emitPiece(std::string_view piece);

    TextBoundary& boundary_;
    OutputFile& out_;
    Text pending_;
    std::string converted_;
};

}  // namespace nalvic::cli
