// Runs the real nalvic-text, as a script would: arguments, standard input,
// and what comes back.
#pragma once

#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace nalvic::testing {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the program did not exit
    std::string out;
    std::string err;
};

// Runs nalvic-text with `arguments` (UTF-8 on its command line) and `input`
// on its standard input. `inChild` runs in the child before the program
// starts (limits, for instance).
ToolRun runTool(const QStringList& arguments, const std::string& input = {},
                const std::function<void()>& inChild = {});

// The same with `environment` ("NAME=value", taking precedence over the
// test's own variables).
ToolRun runToolIn(std::vector<std::string> environment, const QStringList& arguments,
                  const std::string& input = {}, const std::function<void()>& inChild = {});

// The same through /bin/bash -c, for what an argument list cannot give: pipes
// between programs, arguments that are not UTF-8. The script finds the
// program in "$TOOL".
ToolRun runShell(const std::string& script);

// A folder of its own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // The names of the files in the folder.
    QStringList files() const;

private:
    std::string folder_;
};

}  // namespace nalvic::testing
