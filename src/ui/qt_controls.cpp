/*
 * Implements MainWindow's control access on Qt widgets. attach() records the window and the
 * program and notes which controls are large boxes. A read returns a function that converts later,
 * on the reading thread. A write converts the engine's text first, on the writing thread, and
 * returns a show step that only touches the widget on the user-interface thread. find() resolves
 * names and yields null until attach() has run. written_ links the write steps to uiTakeText: it
 * holds what the program last put into each single-line box until the user edits it.
 */
#include "ui/qt_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QUrl>

#include "app/handlers.h"
#include "ui/box_mime_data.h"
#include "ui/chunk_conversion.h"
#include "ui/help_window.h"
#include "ui/large_text_box.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/text_boundary.h"
#include "ui/transparent_label.h"
#include "ui/window_style.h"

namespace nalvic {
namespace {

// Empties a single-line box as an edit the user can take back.
void clearUndoably(QLineEdit* line) {
    // Selecting all and deleting is an edit the box records in its undo history, whereas
    // QLineEdit::setText clears that history.
    line->selectAll();
    line->del();
}

}  // namespace

// Each task is queued as a call on context_, so it runs in the event loop of the thread that owns
// context_, after the events already waiting there.
QtEventLoopBridge::QtEventLoopBridge()
    : loopBridge_([this](std::function<void()> task) {
          QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
      }) {}

QtControls::QtControls() : MarshalledControls(loopBridge_) {}

// The bridge closes before the help window goes, so nothing queued is accepted during teardown; a
// help window already deleted on close leaves help_ null, and the delete then does nothing.
QtControls::~QtControls() {
    loopBridge_.close();
    delete help_.data();
}

void QtControls::attach(MainWindow& window, App& app) {
    window_ = &window;
    app_ = &app;
    // The set stores views of each name's utf8 text, not copies; using context_ as the receiver
    // below ends the connection together with these controls.
    for (ControlName name : mainWindowControls)
        if (qobject_cast<LargeTextBox*>(window.control(name))) largeBoxes_.insert(name.utf8);
    // Any change by the user makes the kept text stale.
    QObject::connect(&window, &MainWindow::boxEdited, &context_,
                     [this](QWidget* box) { written_.erase(box); });
}

std::shared_ptr<TextScope> QtControls::newTextScope() { return std::make_shared<QtTextScope>(); }

// Before attach() this returns null, and the callers below treat a null widget as nothing to read
// or change.
QWidget* QtControls::find(ControlName control) const {
    Q_ASSERT_X(isMainWindowControl(control), "QtControls", "not a control of MainWindow");
    return window_ ? window_->control(control) : nullptr;
}

// Chooses the form by widget kind. A large box yields its chunks. A single-line box holding an
// unchanged program write yields that kept text with its breaks as written. Any other single-line
// box yields its current text with breaks turned to CRLF. Any other widget, or none, yields an
// empty text. spare is a pointer into the scope, so the scope must outlive the returned function.
QtControls::TakenText QtControls::uiTakeText(TextScope& scope, ControlName box) {
    SpareCodes* spare = &spareCodesOf(scope);
    QWidget* widget = find(box);
    if (auto* large = qobject_cast<LargeTextBox*>(widget)) {
        // The chunks are shared, not copied: the box may change meanwhile.
        return [text = large->chunks(), spare](std::stop_token closing) {
            // Running out of spare codes comes out as TooManyDistinctCharacters with the same
            // capacity, as qStringToGbk reports it for the other boxes.
            try {
                return chunksToGbk(text, *spare, closing);
            } catch (const SpareCodesExhausted& e) {
                throw TooManyDistinctCharacters(e.capacity());
            }
        };
    }
    if (auto it = written_.find(widget); it != written_.end())
        return [exact = it->second, spare](std::stop_token closing) {
            return qStringToGbk(exact, *spare, LineBreaksIn::Keep, closing);
        };
    auto* line = qobject_cast<QLineEdit*>(widget);
    return [text = line ? line->text() : QString(), spare](std::stop_token closing) {
        return qStringToGbk(text, *spare, LineBreaksIn::ToCrLf, closing);
    };
}

// The slow part, the GBK conversion, happens now on the calling thread and can be cut short by
// closing. The returned step runs later on the user-interface thread, looks the widget up again by
// name, and leaves it alone if it is not of the expected kind.
QtControls::ShowStep QtControls::prepareReplace(TextScope& scope, ControlName control,
                                                std::string_view text, std::stop_token closing) {
    if (largeBoxes_.contains(control.utf8)) {
        // The lambda is mutable so that the chunks are moved into the box, not copied.
        return [this, control, chunks = gbkToChunks(text, spareCodesOf(scope), closing)]() mutable {
            auto* box = qobject_cast<LargeTextBox*>(find(control));
            if (!box) return;
            // Blocking the box's signals means the program's own write emits none of its change
            // signals.
            const QSignalBlocker blocker(box);
            if (chunks.empty())
                box->clearUndoably();
            else
                box->setChunks(std::move(chunks));
        };
    }
    return [this, control,
            shown = gbkToQString(text, spareCodesOf(scope), LineBreaks::Keep, closing)] {
        QWidget* widget = find(control);
        // A label takes the text on one line. A single-line box takes it with the cursor at the
        // start, so its beginning is what shows.
        if (auto* label = qobject_cast<TransparentLabel*>(widget)) {
            label->setOneLineText(shown);
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            const QSignalBlocker blocker(line);
            // An empty text clears undoably and drops the kept entry, so the box reads from the
            // widget again. Any other text is kept so that uiTakeText returns it exactly.
            if (shown.isEmpty()) {
                clearUndoably(line);
                written_.erase(line);
            } else {
                line->setText(shown);
                line->setCursorPosition(0);
                written_[line] = shown;
            }
        }
    };
}

// Before attach() there is no window and the change is dropped.
void QtControls::uiTextChanged(ControlName box) {
    if (window_) window_->dispatch(box, Event::TextChanged);
}

// Only the appended part is converted here. The step adds it to the kept text if there is one,
// else to what the box shows, and keeps the whole. Example: kept "ab" plus "c" shows and keeps
// "abc".
QtControls::ShowStep QtControls::prepareAppend(TextScope& scope, ControlName box,
                                               std::string_view text, std::stop_token closing) {
    if (largeBoxes_.contains(box.utf8)) {
        return [this, box, chunks = gbkToChunks(text, spareCodesOf(scope), closing)] {
            if (auto* large = qobject_cast<LargeTextBox*>(find(box))) {
                const QSignalBlocker blocker(large);
                large->appendChunks(chunks);
            }
        };
    }
    return [this, box, added = gbkToQString(text, spareCodesOf(scope), LineBreaks::Keep, closing)] {
        if (auto* line = qobject_cast<QLineEdit*>(find(box))) {
            const QSignalBlocker blocker(line);
            auto kept = written_.find(line);
            const QString whole = (kept != written_.end() ? kept->second : line->text()) + added;
            line->setText(whole);
            written_[line] = whole;
        }
    };
}

int32_t QtControls::uiReadChecked(ControlName control) {
    QWidget* widget = find(control);
    // A check box's third, undetermined state reads as not ticked.
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->checkState() == Qt::Checked ? 1 : 0;
    // Any other button counts as ticked only while checked; a widget that is no button, or none,
    // reads 0.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button && button->isChecked() ? 1 : 0;
}

// A widget that is not a ProgressBar, or none, is left as it is.
void QtControls::uiSetProgressMaximum(ControlName bar, int32_t value) {
    if (auto* progress = qobject_cast<ProgressBar*>(find(bar))) progress->setLogicalMaximum(value);
}

void QtControls::uiSetProgressPosition(ControlName bar, int32_t value) {
    if (auto* progress = qobject_cast<ProgressBar*>(find(bar))) progress->setLogicalPosition(value);
}

void QtControls::uiSetEnabled(ControlName control, bool enabled) {
    QWidget* widget = find(control);
    if (!widget) return;
    // A focused control that is disabled hands the focus on along the Tab
    // order, where a clear button may be next: a second press of Space would
    // then empty a box. A job disables the button that started it, so its
    // result box takes the focus instead.
    if (!enabled && widget->window()->focusWidget() == widget) window_->focusBoxActedOnBy(control);
    widget->setEnabled(enabled);
}

// Only the two box kinds change; any other widget is left as it is.
void QtControls::uiSetReadOnly(ControlName box, bool readOnly) {
    QWidget* widget = find(box);
    if (auto* large = qobject_cast<LargeTextBox*>(widget)) large->setReadOnly(readOnly);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setReadOnly(readOnly);
}

// Blocks in its own event loop until OK is pressed. The title defaults to 信息：, and plain text
// keeps the message from being read as markup.
void QtControls::showMessage(UiText message, std::optional<UiText> title) {
    QMessageBox box(QMessageBox::NoIcon, fromUiText(title.value_or(u8"信息：")),
                    fromUiText(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // No owner, and no window of the program takes input until it is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// Returns false only when there is no clipboard or no widget. A large box goes out as BoxMimeData,
// which the clipboard then owns; a single-line box goes out as plain text.
bool QtControls::copyToClipboard(ControlName box) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QWidget* widget = find(box);
    if (!clipboard || !widget) return false;
    if (auto* large = qobject_cast<LargeTextBox*>(widget))
        clipboard->setMimeData(new BoxMimeData(large->chunks()));
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        clipboard->setText(line->text());
    return true;
}

// Only the help window opens here. While one exists, a request restores it if minimised and brings
// it to the front. On close it deletes itself, which clears help_, so the next request makes a new
// window and runs onHelpWindowCreated again.
void QtControls::openWindow(Window window) {
    if (window != Window::Help) return;
    if (help_) {
        if (help_->isMinimized()) help_->showNormal();
        help_->raise();
        help_->activateWindow();
        return;
    }
    help_ = new HelpWindow;
    help_->setAttribute(Qt::WA_DeleteOnClose);
    if (app_) onHelpWindowCreated(*app_);
    help_->show();
}

void QtControls::openUrl(UiText url) { QDesktopServices::openUrl(QUrl(fromUiText(url))); }

// Schemes 1 to 3 give a coloured sheet for every window; any other number sets an empty sheet.
void QtControls::applyWindowStyle(int32_t scheme) { applyStyleScheme(scheme); }

}  // namespace nalvic
