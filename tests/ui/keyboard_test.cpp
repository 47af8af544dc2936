// The window without a mouse: turning the pages, opening the help window and
// where the focus goes when a job starts.
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "ui/help_window.h"
#include "ui_fixture.h"

namespace nalvic {
namespace {

using KeyboardTest = testing::WindowTest;

// The page keys work from every kind of control, and from a window whose
// focus is nowhere; the page that comes up has its first box focused.
TEST_F(KeyboardTest, PageKeysTurnThePagesFromAnywhere) {
    const struct {
        std::optional<ControlName> from;  // none: no control has the focus
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
        ControlName focused;
    } steps[] = {
        {编辑框_原文本, Qt::Key_Tab, Qt::ControlModifier, 1, 编辑框_插入文本原文本},
        {按钮_插入文本, Qt::Key_PageDown, Qt::ControlModifier, 2, 编辑框_打乱原文本},
        {编辑框_输出条数, Qt::Key_Tab, Qt::ControlModifier, 3, 编辑框_备用框1},
        {编辑框_备用框1, Qt::Key_PageDown, Qt::ControlModifier, 0, 编辑框_原文本},
        {选择框_忽略大小写, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 3,
         编辑框_备用框1},
        {编辑框_备用框9, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2,
         编辑框_打乱原文本},
        {单选框_固定词位数, Qt::Key_PageUp, Qt::ControlModifier, 1, 编辑框_插入文本原文本},
        {std::nullopt, Qt::Key_PageUp, Qt::ControlModifier, 0, 编辑框_原文本},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.focused.utf8);
        QWidget* target = &window();
        if (step.from) {
            target = find(*step.from);
            ASSERT_TRUE(target->isVisible());
            target->setFocus();
        } else if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        QTest::keyClick(target, step.key, step.modifiers);
        EXPECT_EQ(window().pages()->currentPage(), step.page);
        EXPECT_EQ(QApplication::focusWidget(), find(step.focused));
    }
}

// Tab goes round the boxes, buttons and options of the page shown, and
// passes by its labels, the links and the page heads.
TEST_F(KeyboardTest, TabStaysOnThePageAndPassesLabelsBy) {
    for (int page : {0, 2}) {
        window().pages()->showPage(page);
        QWidget* first = window().pages()->page(page)->findChild<QWidget*>(
            fromControlName(page == 0 ? 编辑框_原文本 : 编辑框_打乱原文本));
        first->setFocus();
        std::set<QWidget*> visited;
        for (int i = 0; i < 40; ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->parentWidget(), window().pages()->page(page))
                << focus->objectName().toStdString();
            EXPECT_FALSE(qobject_cast<QLabel*>(focus) || qobject_cast<QTabBar*>(focus));
            visited.insert(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Page 1: four boxes, eight buttons, one check box; page 3: seven
        // boxes, seven buttons, a check box and the chosen radio button.
        EXPECT_EQ(visited.size(), page == 0 ? 13u : 16u);
    }
}

TEST_F(KeyboardTest, F1OpensTheHelpWindowFromAnyControl) {
    for (ControlName from : {编辑框_原文本, 按钮_打乱, 编辑框_备用框2}) {
        SCOPED_TRACE(from.utf8);
        QWidget* control = find(from);
        showPageOf(control);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        HelpWindow* help = controls().helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        help->close();
        QTRY_COMPARE(controls().helpWindow(), nullptr);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
}

// A job disables the button that started it. The focus then goes to the
// job's result box, not along the Tab order to a clear button: pressing
// Space twice must not empty a box.
TEST_F(KeyboardTest, FocusGoesToTheResultBoxWhenAJobStarts) {
    const struct {
        ControlName button;
        ControlName result;
        std::vector<std::pair<ControlName, Text>> filled;
    } jobs[] = {
        {按钮_插入文本,
         编辑框_插入文本改后文本,
         {{编辑框_插入文本原文本, "abc"}, {编辑框_前缀, "["}, {编辑框_后缀, "]"}}},
        {按钮_打乱, 编辑框_打乱重排文本, {{编辑框_打乱原文本, "abcdef"}}},
        {按钮_随机组词,
         编辑框_随机组词文本,
         {{编辑框_打乱原文本, "abcdef"}, {编辑框_输出条数, "3"}}},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.button.utf8);
        for (const auto& [box, text] : job.filled) write(box, text);
        QWidget* button = find(job.button);
        showPageOf(button);
        button->setFocus();

        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), find(job.result));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(button->isEnabled());

        EXPECT_EQ(QApplication::focusWidget(), find(job.result));
        for (const auto& [box, text] : job.filled) EXPECT_EQ(read(box), text) << box.utf8;
        EXPECT_FALSE(read(job.result).empty());
    }
}

}  // namespace
}  // namespace nalvic
