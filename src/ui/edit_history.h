// The undo and redo history of a large box.
//
// A step holds the changes one action made (typing a run of characters,
// a paste, a clear, a move by drag and drop) and where the cursor and the
// selection stood before and after it. The text a change took out or put in
// is kept as shared chunks, so that recording even the clear of a large box
// copies nothing. A large text of a step is then packed (zlib) in the
// background, in place of the chunks: once the text has left the box (a
// paste cleared, say), its chunks go, and the box gives its memory back
// while every step can still be taken back.
#pragma once

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "ui/chunked_text.h"

namespace nalvic {

struct Selection {
    std::size_t cursor = 0;
    std::size_t anchor = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// A text a step took out: as chunks, or packed.
class HeldText {
public:
    explicit HeldText(ChunkedText text) : held_(std::move(text)) {}
    std::size_t size() const { return size_; }
    ChunkedText text() const;
    const ChunkedText* chunks() const { return std::get_if<ChunkedText>(&held_); }
    void pack(std::vector<QByteArray> packed) { held_ = std::move(packed); }

private:
    std::variant<ChunkedText, std::vector<QByteArray>> held_;
    std::size_t size_ = std::get<ChunkedText>(held_).size();
};

// A change took `removed` out at `at` and put `inserted` there. Both are
// held as the history's own, so that a text that left the box (a paste
// later cleared) is packed too.
struct Change {
    Change(std::size_t place, ChunkedText out, ChunkedText in)
        : at(place),
          removed(std::make_shared<HeldText>(std::move(out))),
          inserted(std::make_shared<HeldText>(std::move(in))) {}

    std::size_t at = 0;
    std::shared_ptr<HeldText> removed;
    std::shared_ptr<HeldText> inserted;
};

class EditHistory {
public:
    // Texts a step takes out from this size on are packed.
    static constexpr std::size_t kPackedFrom = std::size_t{1} << 20;

    EditHistory();
    ~EditHistory();
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Records a step. Typing continues the last step when it goes on right
    // behind it, and so does deleting character by character.
    enum class Kind { Typing, Deleting, Other };
    void record(std::vector<Change> changes, Selection before, Selection after, Kind kind);
    // The next step starts a new undo step, whatever it is.
    void closeStep() { mergeable_ = false; }
    void clear();

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Takes back the last step in `text` (or does the next one again); gives
    // the selection to restore.
    Selection undo(ChunkedText& text);
    Selection redo(ChunkedText& text);

    // Waits until every text being packed has taken its chunks' place; for tests.
    void waitForPacking();

private:
    struct Step {
        std::vector<Change> changes;
        Selection before;
        Selection after;
        Kind kind = Kind::Other;
    };
    bool merge(const Change& change, Selection after, Kind kind);
    void packLater(const std::shared_ptr<HeldText>& held);

    std::vector<Step> steps_;
    std::size_t done_ = 0;
    bool mergeable_ = false;
    QObject context_;  // receives the packed texts on the user-interface thread
    struct Packer {
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
        std::jthread thread;
    };
    std::vector<Packer> packers_;
};

}  // namespace nalvic
