#include "cli/result_writer.h"

#include <algorithm>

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

void ResultWriter::writeLong(std::string_view gbk) {
    while (!gbk.empty()) {
        const std::size_t taken = std::min(gbk.size(), kPiece);
        pending_.append(gbk.substr(0, taken));
        gbk.remove_prefix(taken);
        flushIfFull();
    }
}

void ResultWriter::finish() {
    handOver(true);
    stopConverting(false);
    if (failure_) std::rethrow_exception(failure_);
}

void ResultWriter::handOver(bool last) {
    if (pending_.empty() || (!last && pending_.size() < kLeastPiece)) return;
    const std::size_t end = last || boundary_.keepsBytes()
                                ? pending_.size()
                                : conversionPieceEnd(pending_, pending_.size() - 1);
    Text piece;
    {
        const std::lock_guard lock(mutex_);
        if (!emptied_.empty()) {
            piece.swap(emptied_.back());
            emptied_.pop_back();
        }
    }
    // The piece keeps pending_'s buffer; what is kept back moves to the other.
    piece.assign(std::string_view(pending_).substr(end));
    piece.swap(pending_);
    piece.resize(end);
    queue(std::move(piece));
}

void ResultWriter::queue(Text piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queued_.size() < kMostQueued || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    queued_.push_back(std::move(piece));
    changed_.notify_all();
    if (!converter_.joinable()) converter_ = std::thread([this] { convertQueued(); });
}

void ResultWriter::convertQueued() {
    for (;;) {
        Text piece;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queued_.empty() || closing_; });
            if (queued_.empty() || dropping_) return;
            piece = std::move(queued_.front());
            queued_.pop_front();
            changed_.notify_all();
        }
        try {
            convertAndWrite(piece);
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            changed_.notify_all();
            return;
        }
        piece.clear();
        const std::lock_guard lock(mutex_);
        emptied_.push_back(std::move(piece));
    }
}

// A queued piece ends where a cut is safe, so it converts on its own; it is
// converted a megabyte at a time.
void ResultWriter::convertAndWrite(std::string_view gbk) {
    if (boundary_.keepsBytes()) {
        out_.write(gbk);
        return;
    }
    while (!gbk.empty()) {
        const std::size_t end = gbk.size() > kPiece ? conversionPieceEnd(gbk, kPiece) : gbk.size();
        const std::string_view piece = gbk.substr(0, end);
        const std::size_t room = boundary_.outputRoom(piece.size());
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
