// insert: a prefix and a suffix around the whole input, or around every line
// of it, as the window's insertion job makes them.
#include "cli/commands.h"
#include "cli/streamed_matches.h"
#include "codec/gbk_line_breaks.h"

namespace nalvic::cli {
namespace {

// The window's lines are the pieces textSplit cuts at "\r\n", found as the
// replacement finds a text; a final "\r\n" adds no empty line. Here they
// are followed as they come: each stretch between line breaks, which may
// come in parts, opens a line with the prefix; each line break closes one
// with the suffix, an empty line being opened there.
class LineAffixes {
public:
    LineAffixes(const Text& prefix, const Text& suffix, ResultWriter& out)
        : prefix_(prefix), closing_(suffix + "\r\n"), out_(out) {}

    void stretch(std::string_view part) {
        if (part.empty()) return;
        open();
        out_.write(part);
    }
    void lineBreak() {
        open();
        close();
    }
    void end() {
        if (open_) close();
    }

private:
    void open() {
        if (!open_) out_.write(prefix_);
        open_ = true;
    }
    void close() {
        out_.write(closing_);
        open_ = false;
    }

    const Text& prefix_;
    const Text closing_;  // the suffix and the line break after it
    ResultWriter& out_;
    bool open_ = false;
};

// A GBK file's lines are written with the output's line breaks straight
// away, the prefix and suffix converted once: the result then needs no
// conversion, and is what converting the engine's result gives, since no
// "\r\n" is made where two parts meet. The file is copied with each line
// end replaced by the closing of its line and the opening of the next, a
// piece at a time: each piece is checked for GBK's shape as its blocks are
// walked for line ends, and ends after a line feed, which in GBK is always
// a line end (the check refuses one that would be a character's second
// byte).
void insertPerGbkLine(const Text& prefix, const Text& suffix, Run& run) {
    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    const std::string_view file = run.input.view();
    if (file.empty()) return;
    const Text opening = run.boundary.toOutput(prefix);
    const Text closing = run.boundary.toOutput(suffix) + Text(run.boundary.outputLineBreak());
    const Text between = closing + opening;
    run.result.writeAsGiven();
    run.result.write(opening);
    for (std::size_t from = 0; from < file.size();) {
        const std::size_t lineFeed = file.find('\n', std::min(from + kPiece, file.size()));
        const std::size_t to = lineFeed == std::string_view::npos ? file.size() : lineFeed + 1;
        const bool last = to == file.size();
        const std::string_view piece = file.substr(from, to - from);
        bool shapeHolds = false;
        const bool endsWithLine = replaceGbkLineEnds(piece, between, last ? closing : between,
                                                     run.result, &shapeHolds);
        // Only a piece that breaks the shape is looked at again, for the place.
        if (!shapeHolds) run.boundary.checkGbk(file, from, to, 0, run.input.name());
        if (!endsWithLine) run.result.write(closing);
        from = to;
    }
    run.input.release();
}

void insertPerLine(const Text& prefix, const Text& suffix, Run& run) {
    // A mapped GBK file is walked whole; a stream goes a piece at a time.
    if (run.boundary.encoding() == Encoding::Gbk && run.input.mapped())
        return insertPerGbkLine(prefix, suffix, run);
    static constexpr std::string_view kLineBreak = "\r\n";
    LineAffixes lines(prefix, suffix, run.result);
    const auto stretch = [&lines](std::string_view part) { lines.stretch(part); };
    run.streamInput([&](std::string_view text, bool more) {
        return forEachStreamedMatch(
            text, kLineBreak, 1, stretch, [&] { lines.lineBreak(); }, more);
    });
    lines.end();
}

// textConcat(prefix, source, suffix), written part by part.
void insertWhole(const Text& prefix, const Text& suffix, Run& run) {
    run.result.write(prefix);
    run.streamInput([&run](std::string_view text, bool) {
        run.result.write(text);
        return text.size();
    });
    run.result.write(suffix);
}

}  // namespace

void runInsert(const InsertRequest& request, Run& run) {
    const Text prefix = run.boundary.argumentToEngine(request.prefix, "前缀");
    const Text suffix = run.boundary.argumentToEngine(request.suffix, "后缀");
    if (request.perLine)
        insertPerLine(prefix, suffix, run);
    else
        insertWhole(prefix, suffix, run);
}

}  // namespace nalvic::cli
