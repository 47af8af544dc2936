/*
 * Tests the main window through the WindowTest fixture: its fixed, centred frame, the four tab
 * pages and where controls sit on them, their start-up state, keyboard handling, the confirmation
 * before closing, the announcement line and the start and run of the whole program. Most tests
 * reach a control by its name through find, shown, read, write and userSets, so they check what a
 * user sees rather than internal state. The last two tests build their own Program without the
 * fixture and drive start, run and shutdown themselves.
 */
#include "ui/main_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>

#include "ui/page_control.h"
#include "ui/transparent_label.h"
#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::MessageCatcher;
using testing::WindowTest;

TEST_F(WindowTest, IsAFixedCentredWindowWithoutMaximise) {
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Nalvic文本处理工具"));
    EXPECT_EQ(window().size(), QSize(660, 521));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The expected position centres a 666 by 549 rectangle on the primary screen; on a 1920 by
    // 1080 screen that is (627, 265), with integer division dropping the half pixel.
    EXPECT_EQ(window().pos(), QPoint((screen.width() - 666) / 2, (screen.height() - 549) / 2));
    EXPECT_TRUE(window().windowIcon().availableSizes().contains(QSize(128, 128)));
}

TEST_F(WindowTest, FourPagesWithTheirHintsAndTheFirstShowing) {
    QTabBar* heads = window().pages()->heads();
    const QString captions[] = {QStringLiteral("  文本替换  "), QStringLiteral("  插入文本  "),
                                QStringLiteral("  打乱重排  "), QStringLiteral("  备用编辑框  ")};
    const QString hints[] = {QStringLiteral("替换指定文本内容，可多组词同时替换"),
                             QStringLiteral("给指定内容插入前后缀"),
                             QStringLiteral("文本中文字打乱重排|随机抽字组词"),
                             QStringLiteral("用于存放临时数据")};
    ASSERT_EQ(heads->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(heads->tabText(i), captions[i]);
        EXPECT_EQ(heads->tabToolTip(i), hints[i]);
    }
    EXPECT_EQ(window().pages()->currentPage(), 0);
    EXPECT_TRUE(find(编辑框_原文本)->isVisible());
    EXPECT_FALSE(find(编辑框_打乱原文本)->isVisible());
    // Clicking at the centre of the third tab head goes through the tab bar's own mouse handling
    // rather than calling showPage.
    QTest::mouseClick(heads, Qt::LeftButton, {}, heads->tabRect(2).center());
    EXPECT_TRUE(find(编辑框_打乱原文本)->isVisible());
    EXPECT_FALSE(find(编辑框_原文本)->isVisible());
}

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem) {
    struct Placed {
        ControlName name;
        QRect inWindow;  // page controls: tab control at 0, 48
    };
    const Placed placed[] = {
        {分组框1, {5, 1, 650, 40}},
        {透明标签_公告, {5 + 235, 1 + 11, 264, 20}},
        {高级选择夹1, {0, 48, 659, 472}},
        {编辑框_原文本, {8, 48 + 48, 640, 152}},
        {按钮_清空原文本, {608, 48 + 175, 40, 24}},
        {按钮_替换, {560, 48 + 217, 72, 32}},
        {编辑框_插入文本改后文本, {8, 48 + 309, 640, 152}},
        {进度条_打乱重排, {9, 48 + 195, 640, 16}},
        {编辑框_最大值, {458, 48 + 216, 20, 20}},
        {编辑框_随机组词文本, {505, 48 + 216, 144, 248}},
        {编辑框_备用框6, {349, 48 + 136, 168, 24}},
        {按钮_清空备用框9, {576, 48 + 432, 60, 30}},
    };
    for (const auto& p : placed) {
        QWidget* widget = find(p.name);
        ASSERT_NE(widget, nullptr);
        // mapTo gives the widget's top-left corner in window coordinates, so a control on a page
        // is compared with the tab control's offset included, e.g. 编辑框_原文本 at 8, 96.
        EXPECT_EQ(QRect(widget->mapTo(&window(), QPoint(0, 0)), widget->size()), p.inWindow)
            << p.name;
    }
}

TEST_F(WindowTest, ControlsHaveTheirKindAndStartUpState) {
    for (const Binding& binding : mainWindowBindings()) {
        QWidget* widget = find(binding.control);
        ASSERT_NE(widget, nullptr);
        // The kind of each bound control is judged by its name prefix: every 按钮_ binding must be a
        // push button and every 选择框_ binding an unchecked check box.
        if (binding.control.utf8.starts_with("按钮_")) {
            EXPECT_TRUE(qobject_cast<QPushButton*>(widget));
        }
        if (binding.control.utf8.starts_with("选择框_")) {
            ASSERT_TRUE(qobject_cast<QCheckBox*>(widget));
            EXPECT_FALSE(qobject_cast<QCheckBox*>(widget)->isChecked());
        }
    }
    EXPECT_TRUE(find<QRadioButton>(单选框_固定词位数)->isChecked());
    EXPECT_FALSE(find<QRadioButton>(单选框_随机词位数)->isChecked());
    EXPECT_EQ(shown(编辑框_最小值), QStringLiteral("1"));
    EXPECT_EQ(shown(编辑框_最大值), QStringLiteral("2"));
    EXPECT_EQ(shown(编辑框_固定词个数), QStringLiteral("2"));
    EXPECT_EQ(shown(编辑框_输出条数), QStringLiteral(""));
    auto* bar = find<QProgressBar>(进度条_打乱重排);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(find<QGroupBox>(分组框1)->title(), QStringLiteral(""));
    EXPECT_EQ(find<QLabel>(透明标签8)->text(), QStringLiteral("说明"));
    EXPECT_EQ(find<QLabel>(透明标签8)->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(find<QLabel>(透明标签_网站主页)->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    // These three large boxes never scroll sideways and always show a vertical scroll bar.
    for (ControlName large : {编辑框_原文本, 编辑框_随机组词文本, 编辑框_备用框7}) {
        auto* box = find<LargeTextBox>(large);
        EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_TRUE(qobject_cast<QLineEdit*>(find(编辑框_备用框1)));
}

TEST_F(WindowTest, CopyAndClearButtonsLieAboveTheirBox) {
    window().pages()->showPage(0);
    QWidget* box = find(编辑框_原文本);
    QWidget* clear = find(按钮_清空原文本);
    const QPoint corner = clear->mapTo(box->parentWidget(), clear->rect().center());
    // childAt returns the topmost widget at that point, so this holds only while the clear button
    // is stacked above the box it overlaps.
    EXPECT_EQ(box->parentWidget()->childAt(corner), clear);
}

TEST_F(WindowTest, CaptionsFitTheirControls) {
    for (QWidget* widget : window().findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A button passes when the pixel width of its caption fits its own width; labels are
            // checked by their size hint, and empty labels are skipped.
            const int text = button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_LE(text, button->width()) << button->objectName().toStdString();
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            EXPECT_LE(label->sizeHint().width(), label->width())
                << label->objectName().toStdString();
        }
    }
}

TEST_F(WindowTest, NumberBoxesDiscardTypedLettersButTakePastes) {
    window().pages()->showPage(2);
    auto* count = find<QLineEdit>(编辑框_输出条数);
    count->setFocus();
    // Letters and the dot are dropped as they are typed, while the minus sign and digits in "-12"
    // are kept.
    QTest::keyClicks(count, QStringLiteral("a.x"));
    EXPECT_EQ(count->text(), QStringLiteral(""));
    QTest::keyClicks(count, QStringLiteral("-12"));
    EXPECT_EQ(count->text(), QStringLiteral("-12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    count->selectAll();
    // A paste goes past the typing filter and replaces the selection with "abc" as it stands.
    count->paste();
    EXPECT_EQ(count->text(), QStringLiteral("abc"));
    auto* scratch = find<QLineEdit>(编辑框_备用框1);
    // 编辑框_备用框1 takes any typed text, unlike the number boxes.
    QTest::keyClicks(scratch, QStringLiteral("a.x"));
    EXPECT_EQ(scratch->text(), QStringLiteral("a.x"));
}

TEST_F(WindowTest, EnterClicksNothingAndStartsALineInALargeBox) {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // A spy on every push button's clicked signal shows that no Enter press below reaches any
    // button.
    for (auto* button : window().findChildren<QPushButton*>())
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    auto* count = find<QLineEdit>(编辑框_固定词个数);
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    auto* replace = find<QPushButton>(按钮_替换);
    replace->setFocus();
    // Enter on a focused push button must not click it either.
    QTest::keyClick(replace, Qt::Key_Return);
    for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);

    auto* source = find<LargeTextBox>(编辑框_原文本);
    source->setPlainText(QStringLiteral("ab"));
    source->setSelection(1, 1);
    QTest::keyClick(source, Qt::Key_Return);
    // Enter starts a new line inside the large box, and read reports that break as CR LF.
    EXPECT_EQ(read(编辑框_原文本), "a\r\nb");
}

// With every box empty (the number boxes do not count), Esc closes at once.
TEST_F(WindowTest, EscapeClosesTheWindowFromAnyBox) {
    MessageCatcher questions;
    for (ControlName box : {编辑框_原文本, 编辑框_备用框1, 编辑框_最小值}) {
        SCOPED_TRACE(box);
        // The window is shown and activated again each round, since the previous Esc hid it.
        window().show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        QWidget* focus = find(box);
        // showPageOf brings the box's tab page forward so that the box can take focus.
        showPageOf(focus);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(window().isVisible());
    }
    EXPECT_TRUE(questions.caught.empty());
}

// With text in any box, Esc and the close button first ask; cancelling
// keeps the window and every text.
TEST_F(WindowTest, ClosingWithTextInABoxAsksFirst) {
    for (ControlName box : {编辑框_备用框5, 编辑框_随机组词文本, 编辑框_前缀}) {
        SCOPED_TRACE(box);
        // A main window that has closed is done with, its jobs stopped: each
        // box is tried in a program of its own.
        operation.reset();
        program = std::make_unique<Program>(u8"http://127.0.0.1:9");
        userSets(box, QStringLiteral("不要丢失 😀"));
        QWidget* focus = find(box);
        const auto pressEscape = [&] {
            window().show();
            window().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
            showPageOf(focus);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
        };

        MessageCatcher questions;
        // Answering with the cancel button must keep the window open and the typed text, emoji
        // included.
        questions.answer = MessageCatcher::pressing(QStringLiteral("取消"));
        pressEscape();
        ASSERT_EQ(questions.caught.size(), 1u);
        EXPECT_EQ(questions.caught[0].title, QStringLiteral("提示信息"));
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(shown(box), QStringLiteral("不要丢失 😀"));

        // A close request goes through the same question as Esc, which makes the second caught
        // message.
        window().close();  // the close button
        EXPECT_EQ(questions.caught.size(), 2u);
        EXPECT_TRUE(window().isVisible());

        // With the close button answered, the window closes after its third question.
        questions.answer = MessageCatcher::pressing(QStringLiteral("关闭"));
        pressEscape();
        EXPECT_EQ(questions.caught.size(), 3u);
        EXPECT_FALSE(window().isVisible());
    }
}

TEST_F(WindowTest, AnnouncementLineShowsPlainTextOnly) {
    auto* line = find<QLabel>(透明标签_公告);
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    // With a plain-text format the markup is shown literally, not rendered.
    write(透明标签_公告, "<b>x</b><img src=y>");
    EXPECT_EQ(line->text(), QStringLiteral("<b>x</b><img src=y>"));
    EXPECT_EQ(line->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// The announcement keeps to its one line: no clipped half-lines, and a
// long text shows its beginning; the tooltip holds the whole text.
TEST_F(WindowTest, AnnouncementShowsOneLineFromItsBeginning) {
    auto* line = find<QLabel>(透明标签_公告);
    write(透明标签_公告, "first\r\nsecond\n\nthird \r\n\r\n");
    // Each line break, CR LF or LF, and each run of empty lines becomes one space, and trailing
    // whitespace and breaks are dropped.
    EXPECT_EQ(line->text(), QStringLiteral("first second third"));
    // The tooltip keeps the lines with LF breaks and the empty line, but not the trailing breaks.
    EXPECT_EQ(line->toolTip(), QStringLiteral("first\nsecond\n\nthird"));
    EXPECT_EQ(line->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    Text longText = "BEGIN";
    for (int i = 0; i < 60; ++i) longText += " \xD6\xD0\xCE\xC4 word";
    write(透明标签_公告, longText);
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("BEGIN"))) << line->text().toStdString();
    // U+2026 is the ellipsis marking where the long text was cut.
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026)));
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width());
    // A text too long for the line is aligned left, so its beginning stays in view.
    EXPECT_EQ(line->alignment() & Qt::AlignLeft, Qt::AlignLeft);
    // The expected count is 5 characters for BEGIN plus 8 for each of the 60 repeated pieces, 485
    // in all.
    EXPECT_EQ(line->toolTip().size(), 5 + 60 * 8);
}

TEST_F(WindowTest, LinksReactToTheButtonGoingDown) {
    auto* help = find<TransparentLabel>(透明标签8);
    QTest::mousePress(help, Qt::LeftButton);
    // The help window exists right after the press, before any release.
    EXPECT_NE(controls().helpWindow(), nullptr);
    QTest::mouseRelease(help, Qt::LeftButton);
}

TEST(ProgramStart, CreatedHandlerStylesAndSetsTheFlagsBeforeShowing) {
    Program program(u8"http://127.0.0.1:9");
    // The flag is cleared first, so its value of 1 afterwards shows that start sets it.
    program.app().state.caseSensitive = 0;
    program.start();
    EXPECT_TRUE(program.mainWindow().isVisible());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(program.app().state.multiLineMode, 0);
    EXPECT_EQ(program.app().state.caseSensitive, 1);
    EXPECT_EQ(program.app().state.dedupeWords, 0);
    program.shutdown();
    // The style sheet belongs to the application and would otherwise carry over to later tests.
    qApp->setStyleSheet({});
}

// Closing the main window stops its jobs at once, while the help window
// keeps the program running.
TEST(ProgramRun, EndsWhenTheLastWindowClosesAndReleasesAWaitingJob) {
    Program program(u8"http://127.0.0.1:9");
    std::atomic<int> writes = 0;
    std::atomic<bool> jobEnded = false;
    // A job that keeps handing work to the user-interface thread until told
    // to stop: shutdown must release it rather than wait for it for ever.
    program.app().jobs.startJob([&](std::stop_token stop) {
        // The Operation is built inside the job, so each writeText is asked for from the worker
        // thread.
        const Operation boxes(program.app());
        while (!stop.stop_requested()) {
            boxes.writeText(编辑框_备用框1, "x");
            ++writes;
        }
        jobEnded = true;
    });
    // The box holds text by then: the window asks before it closes.
    MessageCatcher questions;
    questions.answer = MessageCatcher::pressing(QStringLiteral("关闭"));
    bool helpOpenAfterMainClosed = false;
    bool jobEndedWhileHelpOpen = false;
    bool timedOut = false;
    // A zero timer fires once run has started the event loop: the help window opens first, then
    // the main window is asked to close.
    QTimer::singleShot(0, [&] {
        program.controls().openWindow(Window::Help);
        program.mainWindow().close();
    });
    // After 100 ms the help window must still be open while the job has already ended, showing
    // that closing the main window stopped its jobs without ending the program.
    QTimer::singleShot(100, [&] {
        HelpWindow* help = program.controls().helpWindow();
        helpOpenAfterMainClosed = help && help->isVisible();
        jobEndedWhileHelpOpen = jobEnded && helpOpenAfterMainClosed;
        if (help) help->close();
    });
    // The five-second timer ends the event loop if shutdown hangs, so the test fails through
    // timedOut instead of waiting for ever.
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QApplication::quit();
    });
    // run returns 0 once the help window, the last window left, has closed.
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(helpOpenAfterMainClosed);
    EXPECT_TRUE(jobEndedWhileHelpOpen);
    EXPECT_FALSE(timedOut);
    EXPECT_GT(writes, 0);
    qApp->setStyleSheet({});
}

}  // namespace
}  // namespace nalvic
