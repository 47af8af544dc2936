// One operation of the program: a handler's run, or a whole background job.
// It reaches the window's controls through the program's ControlAccess, and
// reads and writes every box text through one TextScope of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/app.h"

namespace nalvic {

class Operation {
public:
    explicit Operation(App& app) : app_(app), scope_(app.controls.newTextScope()) {}

    App& app() const { return app_; }
    AppState& state() const { return app_.state; }
    ControlAccess& controls() const { return app_.controls; }
    TextScope& scope() const { return *scope_; }

    Text readText(ControlName box) const { return controls().readText(*scope_, box); }
    // A box's text read as a number (textToInt).
    int32_t readNumber(ControlName box) const { return textToInt(readText(box)); }
    void writeText(ControlName control, std::string_view text) const {
        controls().writeText(*scope_, control, text);
    }
    void appendText(ControlName box, std::string_view text) const {
        controls().appendText(*scope_, box, text);
    }

private:
    App& app_;
    std::shared_ptr<TextScope> scope_;
};

}  // namespace nalvic
