// Qt's own texts in the program's windows read Chinese, whatever the locale
// the tests run in.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>

#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::MessageCatcher;
using testing::WindowTest;

using ToolkitTextsTest = WindowTest;

TEST_F(ToolkitTextsTest, MessageBoxButtonReadsConfirm) {
    MessageCatcher messages;
    QStringList buttons;
    // onCaught runs while the box is still open, before the catcher presses its button, so the
    // captions can be read there.
    messages.onCaught = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
    };
    controls().showMessage(u8"消息");
    // Checked right after the call, so the box must have been caught while showMessage ran.
    ASSERT_EQ(messages.caught.size(), 1u);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});
}

// The entries of a box's right-click menu, without separators and shortcuts.
QStringList menuEntries(QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
    return entries;
}

TEST_F(ToolkitTextsTest, EditBoxMenusReadChinese) {
    const QStringList expected = {QStringLiteral("撤销(&U)"), QStringLiteral("重做(&R)"),
                                  QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                  QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                  QStringLiteral("全选")};
    // createStandardContextMenu hands over a new menu that the caller owns, so the unique_ptr
    // deletes it.
    std::unique_ptr<QMenu> lineMenu(find<QLineEdit>(编辑框_最小值)->createStandardContextMenu());
    EXPECT_EQ(menuEntries(*lineMenu), expected);
    // The large box must offer the same entries, in the same order, as a plain line edit.
    std::unique_ptr<QMenu> largeMenu(
        find<LargeTextBox>(编辑框_被替换文本)->createStandardContextMenu());
    EXPECT_EQ(menuEntries(*largeMenu), expected);
}

}  // namespace
}  // namespace nalvic
