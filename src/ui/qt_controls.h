// Control access and platform services on the Qt widgets of MainWindow.
//
// Texts cross the GBK boundary here, through the operation's scope (see
// text_boundary.h). A large box shows an engine "\r\n" as a line break and
// reads a line break as "\r\n". Because a box cannot show a lone "\r" or
// "\n" as such, the exact text last written into a box is kept and read
// back for as long as the user has not changed it.
//
// The program's own writes never pile up in a box's undo history: writing a
// text starts the history afresh, and only emptying a box is recorded, so
// that the user can take back a clear with Ctrl+Z.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <unordered_map>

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
    bool setClipboardText(TextScope& scope, std::string_view text) override;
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
    // The user-interface thread's part of a write and of an append. `shown`
    // is the text as the box shows it (see the .cpp).
    void showInControl(ControlName control, QString exact, const QString& shown);
    void appendToBox(ControlName box, const QString& added, const QString& shown);

    MainWindow* window_ = nullptr;
    App* app_ = nullptr;
    QPointer<HelpWindow> help_;
    // The exact text last written into each box, while its content is unchanged.
    std::unordered_map<const QWidget*, QString> written_;
};

}  // namespace nalvic
