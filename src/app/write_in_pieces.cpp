#include "app/write_in_pieces.h"

#include <algorithm>

namespace nalvic {
namespace {

// How much of `text` goes into the next hand-over: whole lines within the
// limits, but at least one line, however long. A piece ends right after a
// line feed that is a character of its own, so it never splits a two-byte
// character nor a "\r\n".
std::size_t pieceLength(std::string_view text) {
    std::size_t end = 0;
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        i = std::min(text.size(), i + (static_cast<unsigned char>(c) >= 0x80 ? 2 : 1));
        if (end != 0 && i > maxBytesPerHandOver) return end;
        if (c == '\r' || c == '\n') ++breaks;
        if (c == '\n') {
            end = i;
            if (breaks >= maxLineBreaksPerHandOver) return end;
        }
    }
    return text.size();
}

}  // namespace

void writeInPieces(const Operation& operation, ControlName box, std::string_view text,
                   std::stop_token stop) {
    std::size_t length = pieceLength(text);
    operation.writeText(box, text.substr(0, length));
    for (text.remove_prefix(length); !text.empty(); text.remove_prefix(length)) {
        if (stop.stop_requested()) return;
        length = pieceLength(text);
        operation.appendText(box, text.substr(0, length));
    }
}

}  // namespace nalvic
