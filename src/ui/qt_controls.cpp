#include "ui/qt_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "app/handlers.h"
#include "ui/help_window.h"
#include "ui/large_text_box.h"
#include "ui/main_window.h"
#include "ui/progress_bar.h"
#include "ui/text_boundary.h"
#include "ui/transparent_label.h"
#include "ui/window_style.h"

namespace nalvic {
namespace {

// What the box holds, as Unicode with line breaks as "\n" or U+2029.
QString boxText(const QWidget* widget) {
    if (auto* large = qobject_cast<const LargeTextBox*>(widget)) return large->exactRawText();
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text();
    return {};
}

// The text as a box shows it: "\r\n", a lone "\r" and a lone "\n" each
// break the line once.
QString shownForm(QString exact) {
    if (!exact.contains(u'\r')) return exact;
    exact.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    exact.replace(u'\r', u'\n');
    return exact;
}

// The box's text as it is read: every line break "\r\n".
QString readForm(const QString& boxText) {
    QString read;
    read.reserve(boxText.size() + boxText.size() / 16);
    QChar previous;
    for (const QChar c : boxText) {
        if (c == QChar::ParagraphSeparator || (c == u'\n' && previous != u'\r'))
            read += QStringLiteral("\r\n");
        else
            read += c;
        previous = c;
    }
    return read;
}

// Empties the box as an edit the user can take back.
void clearUndoably(QWidget* widget) {
    if (auto* large = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor all(large->document());
        all.beginEditBlock();  // one step to take back, however many lines
        all.select(QTextCursor::Document);
        all.removeSelectedText();
        all.endEditBlock();
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
        line->del();
    }
}

// Shows the text in place of the box's, starting its undo history afresh.
void showText(QWidget* widget, const QString& text) {
    if (auto* large = qobject_cast<LargeTextBox*>(widget)) {
        large->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
        line->setCursorPosition(0);
    }
}

// Adds the text at the end of a large box without recording it for undo,
// which would keep a copy of every piece.
void appendShown(LargeTextBox* box, const QString& text) {
    QTextDocument* document = box->document();
    document->setUndoRedoEnabled(false);
    box->appendText(text);
    document->setUndoRedoEnabled(true);
}

}  // namespace

QtEventLoopBridge::QtEventLoopBridge()
    : loopBridge_([this](std::function<void()> task) {
          QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
      }) {}

QtControls::QtControls() : MarshalledControls(loopBridge_) {}

QtControls::~QtControls() {
    loopBridge_.close();
    delete help_.data();
}

void QtControls::attach(MainWindow& window, App& app) {
    window_ = &window;
    app_ = &app;
    // Any change by the user makes the kept text stale.
    QObject::connect(&window, &MainWindow::boxEdited, &context_,
                     [this](QWidget* box) { written_.erase(box); });
}

std::shared_ptr<TextScope> QtControls::newTextScope() { return std::make_shared<QtTextScope>(); }

QWidget* QtControls::find(ControlName control) const {
    Q_ASSERT_X(isMainWindowControl(control), "QtControls", "not a control of MainWindow");
    return window_ ? window_->control(control) : nullptr;
}

QtControls::TakenText QtControls::uiTakeText(TextScope& scope, ControlName box) {
    const QWidget* widget = find(box);
    SpareCodes* spare = &spareCodesOf(scope);
    if (auto it = written_.find(widget); it != written_.end())
        return [exact = it->second, spare](std::stop_token closing) {
            return qStringToGbk(exact, *spare, LineBreaksIn::Keep, closing);
        };
    return [raw = boxText(widget), spare](std::stop_token closing) {
        return qStringToGbk(raw, *spare, LineBreaksIn::ToCrLf, closing);
    };
}

QtControls::ShowStep QtControls::prepareReplace(TextScope& scope, ControlName control,
                                                std::string_view text, std::stop_token closing) {
    QString exact = gbkToQString(text, spareCodesOf(scope), LineBreaks::Keep, closing);
    QString shown = shownForm(exact);
    return [this, control, exact = std::move(exact), shown = std::move(shown)]() mutable {
        showInControl(control, std::move(exact), shown);
    };
}

void QtControls::showInControl(ControlName control, QString exact, const QString& shown) {
    QWidget* widget = find(control);
    if (!widget) return;
    if (auto* label = qobject_cast<TransparentLabel*>(widget)) {
        label->setOneLineText(exact);
        return;
    }
    const QSignalBlocker blocker(widget);
    if (exact.isEmpty()) {
        clearUndoably(widget);
        written_.erase(widget);
        return;
    }
    showText(widget, shown);
    written_[widget] = std::move(exact);
}

void QtControls::uiTextChanged(ControlName box) {
    if (window_) window_->dispatch(box, Event::TextChanged);
}

QtControls::ShowStep QtControls::prepareAppend(TextScope& scope, ControlName box,
                                               std::string_view text, std::stop_token closing) {
    QString added = gbkToQString(text, spareCodesOf(scope), LineBreaks::Keep, closing);
    QString shown = shownForm(added);
    return [this, box, added = std::move(added), shown = std::move(shown)] {
        appendToBox(box, added, shown);
    };
}

void QtControls::appendToBox(ControlName box, const QString& added, const QString& shown) {
    QWidget* widget = find(box);
    if (!widget) return;
    auto kept = written_.find(widget);
    if (kept == written_.end()) kept = written_.emplace(widget, readForm(boxText(widget))).first;
    QString& whole = kept->second;
    auto* large = qobject_cast<LargeTextBox*>(widget);
    // A "\r" at the end meeting a "\n" makes one line break of two: show the
    // whole text anew. Otherwise only the new part is added to the box.
    const bool showAnew = !large || (whole.endsWith(u'\r') && added.startsWith(u'\n'));
    whole += added;
    const QSignalBlocker blocker(widget);
    if (showAnew)
        showText(widget, shownForm(whole));
    else
        appendShown(large, shown);
}

int32_t QtControls::uiReadChecked(ControlName control) {
    QWidget* widget = find(control);
    // A check box's third, undetermined state reads as not ticked.
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->checkState() == Qt::Checked ? 1 : 0;
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button && button->isChecked() ? 1 : 0;
}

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

void QtControls::uiSetReadOnly(ControlName box, bool readOnly) {
    QWidget* widget = find(box);
    if (auto* large = qobject_cast<QPlainTextEdit*>(widget)) large->setReadOnly(readOnly);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setReadOnly(readOnly);
}

void QtControls::showMessage(UiText message, std::optional<UiText> title) {
    QMessageBox box(QMessageBox::NoIcon, fromUiText(title.value_or(u8"信息：")),
                    fromUiText(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // No owner, and no window of the program takes input until it is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool QtControls::setClipboardText(TextScope& scope, std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(gbkToQString(text, spareCodesOf(scope), LineBreaks::CrLfToLf));
    return true;
}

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

void QtControls::applyWindowStyle(int32_t scheme) { applyStyleScheme(scheme); }

}  // namespace nalvic
