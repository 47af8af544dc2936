/*
 * Tests open the help window by pressing the main window's 透明标签8 control, then read it through
 * controls().helpWindow(). They check its title, fixed size and missing maximize button. A second
 * press must bring back the same window instead of making another, and Escape must destroy it so
 * that the next press builds a fresh, centred one. The last test checks that its four labels hold
 * the expected paragraphs in 14-pixel type and that opening it sets the application style sheet.
 */
#include "ui/help_window.h"

#include <QLabel>
#include <QScreen>

#include "ui_fixture.h"

namespace nalvic {
namespace {

using HelpWindowTest = testing::WindowTest;

// Counts visible top-level HelpWindow widgets: the bool adds 1 only when the cast succeeds and the
// widget is shown, so a hidden leftover window is not counted.
int helpWindows() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<HelpWindow*>(w) && w->isVisible();
    return count;
}

// Only a press is sent, with no release; the tests expect that alone to open or raise the help
// window.
void pressHelpLink(MainWindow& window) {
    QTest::mousePress(window.control(透明标签8), Qt::LeftButton);
}

TEST_F(HelpWindowTest, OpensOnceAndComesBackWhenPressedAgain) {
    pressHelpLink(window());
    HelpWindow* help = controls().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("说明"));
    EXPECT_EQ(help->size(), QSize(458, 367));
    EXPECT_FALSE(help->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Minimising first lets the next press show that the existing window is restored and reused
    // rather than a second one being made.
    help->showMinimized();
    pressHelpLink(window());
    EXPECT_EQ(controls().helpWindow(), help);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_EQ(helpWindows(), 1);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(HelpWindowTest, ClosedByEscapeAndCreatedAnewCentred) {
    pressHelpLink(window());
    // QPointer is needed because the window is deleted when closed; isNull can then be polled,
    // where a raw pointer would dangle.
    QPointer<HelpWindow> help = controls().helpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // Moving the window off-centre first means a centred position after the next press can only
    // come from a newly built window.
    help->move(3, 4);
    QTest::keyClick(help, Qt::Key_Escape);
    QTRY_VERIFY(help.isNull());  // destroyed when closed
    EXPECT_TRUE(window().isVisible());

    pressHelpLink(window());
    ASSERT_NE(controls().helpWindow(), nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(controls().helpWindow()->pos(),
              QPoint((screen.width() - 464) / 2, (screen.height() - 392) / 2));
}

TEST_F(HelpWindowTest, ShowsTheFourParagraphsAndStylesEveryWindow) {
    // The style sheet is emptied first so the non-empty check proves that opening the help window
    // set it; it is emptied again at the end so later tests start without it.
    qApp->setStyleSheet({});
    pressHelpLink(window());
    HelpWindow* help = controls().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    const std::pair<ControlName, QString> paragraphs[] = {
        {help::透明标签1, QStringLiteral("Nalvic文本处理工具由多个功能模块集合而成。")},
        {help::透明标签2,
         QStringLiteral("文本替换功能：可对原文本中指定文本内容进行替换，默认为区分大小\n\n"
                        "写，若不需区分，可将忽略大小写功能勾选。")},
        {help::透明标签3,
         QStringLiteral(
             "插入文本功能：可对原文本添加前后缀文本。若开启多文本添加功能，\n\n"
             "则视每一次换行为一个文本，点击插入文本按钮后，会在每个文本前\n\n后插入内容。")},
        {help::透明标签4,
         QStringLiteral(
             "打乱重排功能：其中有两个小功能\n\n1.打乱：将原文本文字内容打乱后随机生成为新文本；\n\n"
             "2.随机组词：将原文本文字内容打乱后随机抽取文字组成指定长度的词\n\n"
             "语，词语长度可选固定长度，例：固定长度为2，则词语长度为2个汉字\n\n"
             "字符长度。也可选随机长度，长度设定为一个区间，例：2到4位，则词\n\n"
             "语在生成中随机生成2位，3位或4位词。")},
    };
    // Each label is found by object name and must hold its exact paragraph in 14-pixel type;
    // splitting on '\n' also checks the empty lines between the paragraph's lines.
    for (const auto& [name, text] : paragraphs) {
        auto* label = help->findChild<QLabel*>(fromControlName(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
        EXPECT_EQ(label->font().pixelSize(), 14);
        // Every stored line fits the label's width without breaking.
        for (const QString& line : text.split(u'\n'))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width()) << name;
    }
    qApp->setStyleSheet({});
}

}  // namespace
}  // namespace nalvic
