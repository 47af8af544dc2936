#include "cli/result_writer.h"

#include <algorithm>

#include "codec/gbk_conversion.h"

namespace nalvic::cli {
namespace {

// Less than this is kept back rather than converted, unless it is the end.
constexpr std::size_t kLeastPiece = 4096;

}  // namespace

void ResultWriter::write(std::string_view gbk) {
    flushIfFull();  // what callers added to tail() themselves
    while (!gbk.empty()) {
        // A long stretch is converted where it lies, without a copy.
        if (pending_.empty() && gbk.size() > kPiece) {
            const std::size_t kept = emit(gbk, false);
            pending_.assign(gbk.substr(gbk.size() - kept));
            return;
        }
        const std::size_t taken = std::min(gbk.size(), 2 * kPiece - pending_.size());
        pending_.append(gbk.substr(0, taken));
        gbk.remove_prefix(taken);
        flushIfFull();
    }
}

void ResultWriter::finish() { flush(true); }

void ResultWriter::flush(bool last) {
    const std::size_t kept = emit(pending_, last);
    pending_.erase(0, pending_.size() - kept);
}

std::size_t ResultWriter::emit(std::string_view gbk, bool last) {
    if (boundary_.keepsBytes()) {
        out_.write(gbk);
        return 0;
    }
    while (!gbk.empty()) {
        std::size_t end = gbk.size();
        if (gbk.size() > kPiece) {
            end = conversionPieceEnd(gbk, kPiece);
        } else if (!last) {
            if (gbk.size() < kLeastPiece) break;
            end = conversionPieceEnd(gbk, gbk.size() - 1);
        }
        emitPiece(gbk.substr(0, end));
        gbk.remove_prefix(end);
    }
    return gbk.size();
}

void ResultWriter::emitPiece(std::string_view piece) {
    const std::size_t room = boundary_.outputRoom(piece.size());
    if (converted_.size() < room) converted_.resize(std::max(room, boundary_.outputRoom(kPiece)));
    const std::size_t size = boundary_.toOutput(piece, converted_.data());
    out_.write(std::string_view(converted_.data(), size));
}

}  // namespace nalvic::cli
