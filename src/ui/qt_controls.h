// Control access and platform services on the Qt widgets of MainWindow.
//
// Texts cross the GBK boundary here, through the operation's scope (see
// text_boundary.h and chunk_conversion.h). A large box holds its text with
// the engine's line breaks, so that what a box reads is exactly what was
// written into it, a lone "\r" or "\n" included; the conversions run on the
// reading or writing thread, and the user-interface thread only takes the
// box's chunks or hands it new ones.
//
// The program's own writes never pile up in a box's undo history: writing a
// text starts the history afresh, and only emptying a box is recorded, so
// that the user can take back a clear with Ctrl+Z.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <set>
#include <string_view>

#include "app/app.h"
#include "app/marshalled_controls.h"
#include "app/ui_bridge.h"
#include "ui/help_window.h"

class QWidget;

namespace nalvic {

class MainWindow;

// Owns the bridge that queues hand-overs to the Qt event loop; a base class so
// that it exists before the MarshalledControls that refers to it.
class QtEventLoopBridge {
protected:
    QtEventLoopBridge();
    QObject context_;
    UiBridge loopBridge_;
};

class QtControls : private QtEventLoopBridge, public MarshalledControls {
public:
    // Construct on the user-interface thread, after the QApplication.
    QtControls();
    ~QtControls() override;

    // The window whose controls are addressed, and the program whose handlers
    // run on its events. Before this, control accesses do nothing.
    void attach(MainWindow& window, App& app);
    // Refuses every further hand-over and releases waiting workers.
    void closeBridge() { loopBridge_.close(); }

    HelpWindow* helpWindow() const { return help_; }

    std::shared_ptr<TextScope> newTextScope() override;
    void showMessage(UiText message, std::optional<UiText> title = std::nullopt) override;
    bool copyToClipboard(ControlName box) override;
    void openWindow(Window window) override;
    void openUrl(UiText url) override;
    void applyWindowStyle(int32_t scheme) override;

protected:
    TakenText uiTakeText(TextScope& scope, ControlName box) override;
    ShowStep prepareReplace(TextScope& scope, ControlName control, std::string_view text,
                            std::stop_token closing) override;
    ShowStep prepareAppend(TextScope& scope, ControlName box, std::string_view text,
                           std::stop_token closing) override;
    void uiTextChanged(ControlName box) override;
    int32_t uiReadChecked(ControlName control) override;
    void uiSetProgressMaximum(ControlName bar, int32_t value) override;
    void uiSetProgressPosition(ControlName bar, int32_t value) override;
    void uiSetEnabled(ControlName control, bool enabled) override;
    void uiSetReadOnly(ControlName box, bool readOnly) override;

private:
    QWidget* find(ControlName control) const;
    MainWindow* window_ = nullptr;
    App* app_ = nullptr;
    QPointer<HelpWindow> help_;
    // The names of the large boxes, known before any job runs, so that a
    // writing thread can tell which form to convert a text to.
    std::set<std::string_view> largeBoxes_;
    // The text last written into each single-line box, while the user has
    // not changed it: such a box reads its line breaks as "\r\n", and
    // gives back what was written exactly.
    std::map<const QWidget*, QString> written_;
};

}  // namespace nalvic
