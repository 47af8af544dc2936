// Shared helpers of the widget tests: a program with its MainWindow shown,
// texts put into boxes the way a user would, and a catcher that records and
// closes every message box.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "app/operation.h"
#include "control_name_output.h"
#include "ui/large_text_box.h"
#include "ui/page_control.h"
#include "ui/program.h"
#include "ui/text_boundary.h"

namespace nalvic::testing {

struct CaughtMessage {
    QString title;
    QString text;
    int buttons;
    bool hasIcon;
    bool applicationModal;
};

// Polls for a modal QMessageBox, records it and presses its OK button, or
// the button `answer` picks.
class MessageCatcher {
public:
    MessageCatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            caught.push_back({box->windowTitle(), box->text(),
                              static_cast<int>(box->buttons().size()),
                              box->icon() != QMessageBox::NoIcon,
                              box->windowModality() == Qt::ApplicationModal});
            if (onCaught) onCaught();
            QAbstractButton* pressed = answer ? answer(box) : box->button(QMessageBox::Ok);
            if (pressed) pressed->click();
        });
        timer_.start();
    }
    std::vector<CaughtMessage> caught;
    std::function<void()> onCaught;
    std::function<QAbstractButton*(QMessageBox*)> answer;

    // Picks the button with this caption.
    static std::function<QAbstractButton*(QMessageBox*)> pressing(const QString& caption) {
        return [caption](QMessageBox* box) -> QAbstractButton* {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == caption) return button;
            return nullptr;
        };
    }

private:
    QTimer timer_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<Program>(u8"http://127.0.0.1:9");
        window().show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    void TearDown() override {
        operation.reset();
        program.reset();
    }

    MainWindow& window() { return program->mainWindow(); }
    // A box's text, and writes into boxes, through one operation of the
    // test's own, as a handler would make them.
    Text read(ControlName box) { return op().readText(box); }
    void write(ControlName control, std::string_view text) { op().writeText(control, text); }
    void append(ControlName box, std::string_view text) { op().appendText(box, text); }
    Operation& op() {
        if (!operation) operation.emplace(app());
        return *operation;
    }
    QtControls& controls() { return program->controls(); }
    App& app() { return program->app(); }

    template <class T = QWidget>
    T* find(ControlName name) {
        auto* widget = window().control<T>(name);
        EXPECT_NE(widget, nullptr) << name.utf8;
        return widget;
    }
    // What the user sees in a box, as text: each line break as "\n".
    QString shown(ControlName box) {
        if (auto* large = window().control<LargeTextBox>(box))
            return large->exactText().replace(u'\r', u'\n');
        return find<QLineEdit>(box)->text();
    }
    // Puts a text into a box as the user does (pasting, say): the box's own
    // change signal fires.
    void userSets(ControlName box, const QString& text) {
        if (auto* large = window().control<LargeTextBox>(box))
            large->setPlainText(text);
        else
            find<QLineEdit>(box)->setText(text);
    }
    void click(ControlName button) { find<QAbstractButton>(button)->click(); }
    // Shows the page a control is on.
    void showPageOf(QWidget* control) {
        for (int page = 0; page < 4; ++page)
            if (window().pages()->page(page) == control->parentWidget())
                window().pages()->showPage(page);
    }

    std::unique_ptr<Program> program;
    std::optional<Operation> operation;
};

}  // namespace nalvic::testing
