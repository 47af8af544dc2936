#include "tool_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nalvic::testing {
namespace {

ToolRun finish(QProcess& process) {
    ToolRun run;
    if (!process.waitForFinished(120'000)) {
        ADD_FAILURE() << "the program did not end";
        process.kill();
        process.waitForFinished();
    }
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    return run;
}

}  // namespace

ToolRun runTool(const QStringList& arguments, const std::string& input,
                const std::function<void()>& inChild) {
    QProcess process;
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(NALVIC_TEXT_PROGRAM, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << NALVIC_TEXT_PROGRAM;
        return {};
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    return finish(process);
}

ToolRun runShell(const std::string& script) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TOOL", NALVIC_TEXT_PROGRAM);
    process.setProcessEnvironment(environment);
    process.start("/bin/bash", {"-c", QString::fromStdString(script)});
    process.closeWriteChannel();
    return finish(process);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/nalvic-text-test-XXXXXX";
    folder_ = ::mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder() { QDir(QString::fromStdString(folder_)).removeRecursively(); }

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

QStringList ScratchFolder::files() const {
    return QDir(QString::fromStdString(folder_)).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace nalvic::testing
