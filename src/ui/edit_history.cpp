/*
 * Keeps the undo list as steps_ with done_ marking how many are done; the steps past done_ are the
 * ones redo can bring back. record() drops those redo steps, then either grows the last step
 * (typing or single deletions that run on) or adds a new step, and hands large held texts to
 * background packers. undo() and redo() replay a step's changes on the given ChunkedText and
 * return the selection to restore. Packers compress chunks on their own jthread and post the
 * result to context_, so it replaces the chunks on the user-interface thread only while the
 * HeldText still lives. Each of undo(), redo(), clear() and closeStep() ends merging.
 */
#include "ui/edit_history.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "ui/freed_memory.h"

namespace nalvic {

// Unpacks each packed array with qUncompress into one TextChunk, in order, so the rebuilt text has
// the same chunk boundaries it had before packing.
ChunkedText HeldText::text() const {
    if (const ChunkedText* text = chunks()) return *text;
    std::vector<ChunkedText::Chunk> chunks;
    for (const QByteArray& packed : std::get<std::vector<QByteArray>>(held_)) {
        const QByteArray bytes = qUncompress(packed);
        chunks.push_back(std::make_shared<const TextChunk>(
            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    }
    return ChunkedText::fromChunks(std::move(chunks));
}

EditHistory::EditHistory() = default;

EditHistory::~EditHistory() = default;

void EditHistory::clear() {
    steps_.clear();
    done_ = 0;
    mergeable_ = false;
}

void EditHistory::record(std::vector<Change> changes, Selection before, Selection after,
                         Kind kind) {
    // Dropping the steps past done_ means that recording after an undo throws away what redo could
    // have brought back.
    steps_.resize(done_);
    // Merging needs the last record to have been mergeable, this kind to be Typing or Deleting and
    // exactly one change; merge() checks the positions.
    const bool merged = mergeable_ && kind != Kind::Other && changes.size() == 1 &&
                        merge(changes.front(), after, kind);
    if (!merged) {
        for (const Change& change : changes)
            for (const std::shared_ptr<HeldText>& held : {change.removed, change.inserted})
                if (held->size() >= kPackedFrom) packLater(held);
        steps_.push_back({std::move(changes), before, after, kind});
    }
    done_ = steps_.size();
    // An Other step, such as a paste, ends merging, so typing right after it starts a step of its
    // own.
    mergeable_ = kind != Kind::Other;
}

bool EditHistory::merge(const Change& change, Selection after, Kind kind) {
    if (steps_.empty() || steps_.back().kind != kind || steps_.back().changes.size() != 1)
        return false;
    Step& last = steps_.back();
    Change& previous = last.changes.front();
    if (kind == Kind::Typing) {
        // Typing continues only right behind the last insertion: previous at 10 with 2 bytes
        // inserted accepts a change at 12, but one at 13 starts a new step.
        if (change.removed->size() != 0 || previous.at + previous.inserted->size() != change.at)
            return false;
        ChunkedText inserted = previous.inserted->text();
        inserted.append(change.inserted->text());
        previous.inserted = std::make_shared<HeldText>(std::move(inserted));
    } else {
        if (change.inserted->size() != 0 || previous.inserted->size() != 0) return false;
        ChunkedText removed = previous.removed->text();
        // Example: previous removed 1 byte at 10; Backspace now removes 1 byte at 9, and 9 + 1 ==
        // 10, so the new byte goes in front and the change moves to 9.
        if (change.at + change.removed->size() == previous.at) {  // backward, as Backspace
            removed.insert(0, change.removed->text());
            previous.at = change.at;
        } else if (change.at == previous.at) {  // forward, as Delete
            removed.append(change.removed->text());
        } else {
            return false;
        }
        previous.removed = std::make_shared<HeldText>(std::move(removed));
    }
    // The step keeps the before selection of its first change, so undo puts the cursor back where
    // the run began.
    last.after = after;
    return true;
}

Selection EditHistory::undo(ChunkedText& text) {
    // Callers must check canUndo(); done_ is not checked here.
    const Step& step = steps_[--done_];
    // The changes go back last to first, because each change's position refers to the text as the
    // earlier changes left it.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        text.take(change->at, change->at + change->inserted->size());
        text.insert(change->at, change->removed->text());
    }
    mergeable_ = false;
    return step.before;
}

Selection EditHistory::redo(ChunkedText& text) {
    // Callers must check canRedo().
    const Step& step = steps_[done_++];
    for (const Change& change : step.changes) {
        text.take(change.at, change.at + change.removed->size());
        text.insert(change.at, change.inserted->text());
    }
    mergeable_ = false;
    return step.after;
}

// Packs the chunks on a thread of its own; the packed text takes their
// place on the user-interface thread, if the step still exists.
void EditHistory::packLater(const std::shared_ptr<HeldText>& held) {
    // Finished packers are dropped first; their threads have returned, so destroying them does not
    // wait.
    std::erase_if(packers_, [](const Packer& packer) { return packer.done->load(); });
    const ChunkedText* chunks = held->chunks();
    if (!chunks) return;
    Packer& packer = packers_.emplace_back();
    // The lambda copies the ChunkedText so the thread reads the chunks while the box edits on. It
    // holds the HeldText only weakly, so a dropped step is not kept alive.
    packer.thread = std::jthread([this, text = *chunks, weak = std::weak_ptr(held),
                                  done = packer.done](std::stop_token stop) mutable {
        // The flag is set on every way out, including a stop request.
        const auto finish = qScopeGuard([&done] { done->store(true); });
        std::vector<QByteArray> packed;
        packed.reserve(text.chunks().size());
        for (const ChunkedText::Chunk& chunk : text.chunks()) {
            // Stop is requested when a Packer's jthread is destroyed, as in clear() of packers_ or
            // the history's destruction.
            if (stop.stop_requested()) return;
            // Level 1 is zlib's fastest compression.
            QByteArray bytes = qCompress(reinterpret_cast<const uchar*>(chunk->bytes.data()),
                                         static_cast<qsizetype>(chunk->bytes.size()), 1);
            bytes.squeeze();  // packing leaves room for the unpacked size
            packed.push_back(std::move(bytes));
        }
        // This thread lets go of its share of the chunks before posting, so that they can be freed
        // once the packed text has taken their place.
        text = {};
        QMetaObject::invokeMethod(
            &context_,
            [weak, packed = std::move(packed)]() mutable {
                if (const std::shared_ptr<HeldText> kept = weak.lock()) {
                    kept->pack(std::move(packed));
                    // The chunks the packed text replaced may have been the last holders of their
                    // memory, so it is handed back here.
                    releaseFreedMemory();
                }
            },
            Qt::QueuedConnection);
    });
}

void EditHistory::waitForPacking() {
    // Joined, not destroyed: a jthread's destructor would ask it to stop.
    for (Packer& packer : packers_)
        if (packer.thread.joinable()) packer.thread.join();
    packers_.clear();
    // Joining alone leaves the packed results waiting as queued calls; this runs them now, so
    // every surviving HeldText is packed on return.
    QCoreApplication::sendPostedEvents(&context_);
}

}  // namespace nalvic
