// The running program: the background jobs, the control access, the program
// state and MainWindow, created in that order on the user-interface thread
// after the QApplication.
#pragma once

#include <memory>
#include <string>

#include "app/app.h"
#include "app/job_runner.h"
#include "ui/main_window.h"
#include "ui/qt_controls.h"

namespace nalvic {

class Program {
public:
    explicit Program(std::u8string siteAddress);
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the window's created-handler, then shows it.
    void start();
    // start(), the event loop until the last window has closed, shutdown().
    // Returns the exit code, 0.
    int run();
    // Stops serving hand-overs (releasing workers that wait for one), waits
    // for the stages and releases the character lists. Idempotent; done as
    // soon as MainWindow closes, while the help window may stay open.
    void shutdown();

    MainWindow& mainWindow() { return *window_; }
    QtControls& controls() { return controls_; }
    App& app() { return app_; }

private:
    JobRunner jobs_;
    QtControls controls_;
    App app_;
    std::unique_ptr<MainWindow> window_;
    bool shutDown_ = false;
};

// Application-wide set-up: the name, version and desktop entry of the
// program, Qt's texts in Chinese, the Fusion style with its light palette,
// the fonts, the icon and what assistive tools are told of its widgets.
void prepareApplication();

}  // namespace nalvic
