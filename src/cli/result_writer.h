// Writes the engine's GBK result out in the run's encoding, a piece of about
// a megabyte at a time, so that the output never needs a converted copy of
// the whole result.
//
// The result may be handed over in parts of any size: a piece is cut only
// where the bytes before it convert the same whatever follows (a character
// is whole, "\r\n" is not split), so the output is what the whole result
// would give in one conversion. The pieces are converted and written on a
// thread of their own while the run goes on making the next, so that the
// copy into the output overlaps the work.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/output_file.h"
#include "cli/text_boundary.h"
#include "text/text.h"

namespace nalvic::cli {

class ResultWriter {
public:
    ResultWriter(TextBoundary& boundary, OutputFile& out) : boundary_(boundary), out_(out) {}
    // Stops the converting thread; what it had not written yet is dropped.
    ~ResultWriter();
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // Adds to the result. A short text is copied straight into the piece
    // being made, without a call into the string library: the parts of
    // lines and words come here millions of times.
    void write(std::string_view gbk) {
        if (gbk.empty()) return;
        if (gbk.size() > kPiece) return writeLong(gbk);
        char* to = room(gbk.size());
        std::memcpy(to, gbk.data(), gbk.size());
        keep(to + gbk.size());
    }
    // Where `size` more bytes of the result may be written, to be kept with
    // keep(): a run that makes its result in place asks for room first.
    char* room(std::size_t size) {
        if (pending_.bytes.size() - pending_.size < size) lengthenPending(size);
        return pending_.bytes.data() + pending_.size;
    }
    // Adds what was written from room() on up to `end` to the result.
    void keep(const char* end) {
        pending_.size = static_cast<std::size_t>(end - pending_.bytes.data());
        if (pending_.size >= kPiece) handOver(false);
    }
    // From now on the result is given as the output wants it: it is written
    // without conversion. Called before anything is written.
    void writeAsGiven() { asGiven_ = true; }
    // Writes the rest of the result and waits until all of it is written.
    // Throws what writing it threw (InputError, OutputClosed).
    void finish();

    static constexpr std::size_t kPiece = std::size_t{1} << 20;

private:
    // A piece of the result: the first `size` bytes of `bytes`. A buffer
    // keeps its length from piece to piece, so that it is cleared only once.
    struct Piece {
        Text bytes;
        std::size_t size = 0;
    };

    void writeLong(std::string_view gbk);
    // Lengthens pending_'s buffer to hold `more` bytes past its piece.
    void lengthenPending(std::size_t more);
    // Sends pending_ on, but for the end that may belong with what follows
    // (nothing is kept back when `last`).
    void handOver(bool last);
    void queue(Piece piece);
    void convertQueued();
    void convertAndWrite(std::string_view gbk);
    void stopConverting(bool drop);

    TextBoundary& boundary_;
    OutputFile& out_;
    bool asGiven_ = false;  // set before the converting thread starts
    Piece pending_;

    // The converting thread and the pieces waiting for it.
    std::thread converter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> queued_;
    std::vector<Text> emptied_;  // buffers to use again
    bool closing_ = false;
    bool dropping_ = false;
    std::exception_ptr failure_;
    // The converting thread's own buffer, left uncleared: only the part
    // that conversions write to is ever touched.
    std::unique_ptr<char[]> converted_;
    std::size_t convertedRoom_ = 0;
};

}  // namespace nalvic::cli
