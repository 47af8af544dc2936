/*
 * Gathers the result in a pending buffer on the caller's thread and hands it on in pieces of about
 * a megabyte, each cut at a safe point. A second thread, started at the first hand-over, converts
 * and writes those pieces in order. Both threads share a bounded queue, a pool of emptied buffers
 * and the first failure, all under one mutex. finish() must come last, since it writes the tail
 * and rethrows a failure; destruction drops whatever is still queued.
 */
#include "cli/result_writer.h"

#include <algorithm>
#include <utility>

#include "codec/gbk_conversion.h"

namespace nalvic::cli {
namespace {

// Less than this is kept back rather than sent on, unless it is the end.
constexpr std::size_t kLeastPiece = 4096;
// Pieces that may wait for the writing thread: enough to keep it busy,
// few enough to hold little memory.
constexpr std::size_t kMostQueued = 4;

}  // namespace

ResultWriter::~ResultWriter() { stopConverting(true); }

// Feeds the text in slices of at most kPiece, so that each goes through write()'s copying path:
// 2.5 MiB becomes 1 MiB, 1 MiB and 0.5 MiB.
void ResultWriter::writeLong(std::string_view gbk) {
    while (!gbk.empty()) {
        const std::size_t taken = std::min(gbk.size(), kPiece);
        write(gbk.substr(0, taken));
        gbk.remove_prefix(taken);
    }
}

void ResultWriter::lengthenPending(std::size_t more) {
    const std::size_t size = pending_.bytes.size();
    // The buffer at least doubles and is never below 1,179,648 bytes (kPiece plus an eighth), so
    // an empty buffer asked for 10 bytes gets that whole size at once.
    pending_.bytes.resize(std::max({pending_.size + more, 2 * size, kPiece + kPiece / 8}));
}

void ResultWriter::finish() {
    handOver(true);
    // Not dropping: the thread writes every queued piece before it returns.
    stopConverting(false);
    if (failure_) std::rethrow_exception(failure_);
}

void ResultWriter::handOver(bool last) {
    if (pending_.size == 0 || (!last && pending_.size < kLeastPiece)) return;
    const std::string_view made(pending_.bytes.data(), pending_.size);
    const std::size_t end = last ? made.size() : conversionPieceEnd(made, made.size() - 1);
    Piece next;
    {
        const std::lock_guard lock(mutex_);
        // A buffer that the thread has emptied is reused, so the kept tail rarely needs a new
        // allocation.
        if (!emptied_.empty()) {
            next.bytes.swap(emptied_.back());
            emptied_.pop_back();
        }
    }
    // What is kept back begins the next piece.
    const std::string_view kept = made.substr(end);
    if (next.bytes.size() < kept.size()) next.bytes.resize(kept.size());
    std::ranges::copy(kept, next.bytes.begin());
    next.size = kept.size();
    pending_.size = end;
    queue(std::exchange(pending_, std::move(next)));
}

void ResultWriter::queue(Piece piece) {
    std::unique_lock lock(mutex_);
    // Blocks the caller while kMostQueued pieces wait. A failure on the thread also ends the wait,
    // so the error reaches the caller here and not only at finish().
    changed_.wait(lock, [&] { return queued_.size() < kMostQueued || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    queued_.push_back(std::move(piece));
    changed_.notify_all();
    if (!converter_.joinable()) converter_ = std::thread([this] { convertQueued(); });
}

void ResultWriter::convertQueued() {
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queued_.empty() || closing_; });
            // An empty queue here means closing; when dropping, any pieces still queued are left
            // unwritten.
            if (queued_.empty() || dropping_) return;
            piece = std::move(queued_.front());
            queued_.pop_front();
            changed_.notify_all();
        }
        try {
            convertAndWrite(std::string_view(piece.bytes.data(), piece.size));
        } catch (...) {
            const std::lock_guard lock(mutex_);
            // The thread stops at its first failure, so it writes no later piece.
            failure_ = std::current_exception();
            changed_.notify_all();
            return;
        }
        const std::lock_guard lock(mutex_);
        emptied_.push_back(std::move(piece.bytes));
    }
}

// A queued piece ends where a cut is safe, so it converts on its own; it is
// converted a megabyte at a time.
void ResultWriter::convertAndWrite(std::string_view gbk) {
    if (asGiven_ || boundary_.keepsResultBytes()) {
        out_.write(gbk);
        return;
    }
    while (!gbk.empty()) {
        const std::size_t end = gbk.size() > kPiece ? conversionPieceEnd(gbk, kPiece) : gbk.size();
        const std::string_view piece = gbk.substr(0, end);
        const std::size_t room = boundary_.outputRoom(piece.size());
        // The buffer only grows, and to at least the room for a full kPiece, so later pieces up to
        // that size reuse it.
        if (convertedRoom_ < room) {
            convertedRoom_ = std::max(room, boundary_.outputRoom(kPiece));
            converted_ = std::make_unique_for_overwrite<char[]>(convertedRoom_);
        }
        out_.write(std::string_view(converted_.get(), boundary_.toOutput(piece, converted_.get())));
        gbk.remove_prefix(end);
    }
}

void ResultWriter::stopConverting(bool drop) {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        dropping_ = drop;
        changed_.notify_all();
    }
    if (converter_.joinable()) converter_.join();
}

}  // namespace nalvic::cli
