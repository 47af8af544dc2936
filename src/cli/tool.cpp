#include "cli/tool.h"

#include <libintl.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/help_text.h"
#include "cli/output_file.h"
#include "cli/tool_error.h"

namespace nalvic::cli {
namespace {

void tell(std::string_view message) {
    std::fprintf(stderr, "nalvic-text: %.*s\n", static_cast<int>(message.size()), message.data());
}

void print(const PrintOnly& text) {
    OutputFile out("");
    out.write(text.text);
}

void run(const Invocation& invocation) {
    // Opened first: a result that cannot be written is told before any work.
    OutputFile out(invocation.streams.output);
    TextBoundary boundary(invocation.streams.encoding, invocation.streams.crlf);
    InputBytes input(invocation.streams.input);
    ResultWriter result(boundary, out);
    Run context{input, boundary, result};
    std::visit(
        [&](const auto& request) {
            using Request = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Request, ReplaceRequest>) runReplace(request, context);
            if constexpr (std::is_same_v<Request, InsertRequest>) runInsert(request, context);
            if constexpr (std::is_same_v<Request, ShuffleRequest>) runShuffle(request, context);
            if constexpr (std::is_same_v<Request, WordsRequest>) runWords(request, context);
        },
        invocation.request);
    // A file that changed while it was read fails the run before the
    // output is made the result.
    input.release();
    result.finish();
    out.finish();
}

}  // namespace

int runTool(std::span<char* const> arguments) {
    // A reader that goes away is seen as a failed write (EPIPE), not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // The system's error texts in the user's language, in UTF-8 like the
    // tool's own whatever the locale's character set. The tool's own byte
    // handling asks nothing of the locale.
    std::setlocale(LC_ALL, "");
    ::bind_textdomain_codeset("libc", "UTF-8");
    try {
        const CommandLine commandLine = parseCommandLine(arguments);
        if (const auto* text = std::get_if<PrintOnly>(&commandLine))
            print(*text);
        else
            run(std::get<Invocation>(commandLine));
        return static_cast<int>(ExitStatus::Success);
    } catch (const OutputClosed&) {
        return static_cast<int>(ExitStatus::Success);
    } catch (const UsageError& e) {
        tell(e.what());
        const std::string_view hint = helpHint(helpLanguage());
        std::fprintf(stderr, "%.*s\n", static_cast<int>(hint.size()), hint.data());
        return static_cast<int>(e.status());
    } catch (const ToolError& e) {
        tell(e.what());
        return static_cast<int>(e.status());
    } catch (const std::bad_alloc&) {
        tell("内存不足，无法处理这么大的文本");
    } catch (const std::length_error&) {
        tell("文本太大，超出了能处理的长度");
    } catch (const std::exception& e) {
        tell(e.what());
    }
    return static_cast<int>(ExitStatus::InputError);
}

}  // namespace nalvic::cli
