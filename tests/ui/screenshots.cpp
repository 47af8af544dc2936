// Not a test: saves a picture of each page of MainWindow, of HelpWindow, of
// emoji and rare CJK characters in the boxes, of the focus marks and of the
// window on a dark desktop, for the README. Run by scripts/screenshots.sh with
//   --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*'
// and the directory in NALVIC_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <vector>

#include "app/handlers.h"
#include "app/operation.h"
#include "desktop_palettes.h"
#include "ui/large_text_box.h"
#include "ui/page_control.h"
#include "ui/program.h"
#include "ui/text_boundary.h"
#include "ui/window_style.h"

namespace nalvic {
namespace {

QString screenshotDir() {
    QString dir = qEnvironmentVariable("NALVIC_SCREENSHOT_DIR", QStringLiteral("docs"));
    QDir().mkpath(dir);
    return dir;
}

void save(QWidget& window, const QString& file) {
    QApplication::processEvents();
    QTest::qWait(200);
    ASSERT_TRUE(window.grab().save(screenshotDir() + u'/' + file));
}

TEST(Screenshots, DISABLED_SaveEveryPageAndTheHelpWindow) {
    // No site answers here: the announcement comes out empty and is filled in
    // below once that fetch has ended.
    Program program(u8"http://127.0.0.1:9");
    program.start();
    QTest::qWait(300);
    MainWindow& window = program.mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto& controls = program.controls();
    const Operation boxes(program.app());
    SpareCodes& spare = spareCodesOf(boxes.scope());
    auto write = [&](ControlName box, const char* utf8) {
        boxes.writeText(box, qStringToGbk(QString::fromUtf8(utf8), spare, LineBreaksIn::ToCrLf));
    };
    write(编辑框_原文本, "Hello HELLO hello 你好世界 😀");
    write(编辑框_被替换文本, "hello");
    write(编辑框_用于替换文本, "Hi");
    window.control<QAbstractButton>(按钮_替换)->click();
    // Ticked after the replacement, to show a ticked box in the scheme.
    window.control<QAbstractButton>(选择框_忽略大小写)->click();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.control<QWidget>(编辑框_被替换文本)->setFocus();
    write(编辑框_插入文本原文本, "第一行\n第二行");
    write(编辑框_前缀, "[");
    write(编辑框_后缀, "]");
    write(编辑框_打乱原文本, "春眠不觉晓，处处闻啼鸟。");
    write(编辑框_备用框1, "备用文本");
    write(透明标签_公告, "欢迎使用Nalvic文本处理工具");
    const char* files[] = {"page1-replace.png", "page2-insert.png", "page3-shuffle.png",
                           "page4-scratch.png"};
    for (int page = 0; page < 4; ++page) {
        window.pages()->showPage(page);
        save(window, QString::fromLatin1(files[page]));
    }

    // Typed or pasted by the user: characters beyond the main CJK font,
    // drawn from the emoji and CJK extension fonts.
    auto paste = [&](ControlName box, const char* utf8) {
        auto* line = window.control<QLineEdit>(box);
        if (line)
            line->setText(QString::fromUtf8(utf8));
        else
            window.control<LargeTextBox>(box)->setPlainText(QString::fromUtf8(utf8));
    };
    paste(编辑框_备用框1, "表情：😀😂👍🎉");
    paste(编辑框_备用框2, "生僻字：𠮷𠀀𪚥𫝀");
    paste(编辑框_备用框7, "😀 笑脸\n𠮷 (U+20BB7)\n𪚥 (U+2A6A5)\n🐉 龍");
    window.pages()->showPage(3);
    save(window, QStringLiteral("characters.png"));

    controls.openWindow(Window::Help);
    ASSERT_NE(controls.helpWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controls.helpWindow()));
    save(*controls.helpWindow(), QStringLiteral("help-window.png"));
}

// One row a colour scheme: each kind of control that takes the focus, first
// without it, then with it.
TEST(Screenshots, DISABLED_SaveTheFocusMarks) {
    Program program(u8"http://127.0.0.1:9");
    program.start();
    MainWindow& window = program.mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const Operation boxes(program.app());
    boxes.writeText(编辑框_原文本, "Hello");
    boxes.writeText(编辑框_备用框1, "abc");
    const ControlName shown[] = {编辑框_原文本, 编辑框_备用框1, 按钮_替换, 选择框_忽略大小写,
                                 单选框_固定词位数};
    constexpr int kGap = 6;
    std::vector<std::vector<QImage>> rows;
    for (int scheme = 1; scheme <= 3; ++scheme) {
        applyStyleScheme(scheme);
        std::vector<QImage>& row = rows.emplace_back();
        for (ControlName name : shown) {
            QWidget* control = window.control(name);
            window.pages()->showPage(name == 单选框_固定词位数 ? 2
                                     : name == 编辑框_备用框1  ? 3
                                                               : 0);
            const QSize size(std::min(control->width(), 90), std::min(control->height(), 36));
            const QRect place(control->mapTo(&window, QPoint(-4, -4)), size + QSize(8, 8));
            for (bool focused : {false, true}) {
                if (focused)
                    control->setFocus();
                else if (QWidget* focus = QApplication::focusWidget())
                    focus->clearFocus();
                QTest::qWait(50);
                row.push_back(window.grab(place).toImage());
            }
        }
    }
    int width = 0;
    int height = kGap;
    for (const auto& row : rows) {
        int rowWidth = kGap;
        int rowHeight = 0;
        for (const QImage& part : row) {
            rowWidth += part.width() + kGap;
            rowHeight = std::max(rowHeight, part.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + kGap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = kGap;
    for (const auto& row : rows) {
        int x = kGap;
        int rowHeight = 0;
        for (const QImage& part : row) {
            painter.drawImage(x, y, part);
            x += part.width() + kGap;
            rowHeight = std::max(rowHeight, part.height());
        }
        y += rowHeight + kGap;
    }
    painter.end();
    // Twice the size, pixel for pixel, so that the frames can be seen.
    ASSERT_TRUE(sheet.scaled(sheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(screenshotDir() + QStringLiteral("/focus.png")));
    qApp->setStyleSheet({});
}

// The window on a dark desktop keeps its light look, every caption in black.
// scripts/screenshots.sh runs this under GNOME's own Adwaita:dark theme; the
// palette that theme hands over is given here too, so that the picture shows
// the same where Qt's GTK theme is not at hand.
TEST(Screenshots, DISABLED_SaveTheWindowOnADarkDesktop) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(testing::kDarkPalettes[0].palette);
    {
        Program program(u8"http://127.0.0.1:9");
        program.start();
        MainWindow& window = program.mainWindow();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const Operation boxes(program.app());
        boxes.writeText(编辑框_原文本, "Hello HELLO hello");
        boxes.writeText(编辑框_被替换文本, "hello");
        boxes.writeText(编辑框_用于替换文本, "Hi");
        window.control<QAbstractButton>(按钮_替换)->setFocus();
        save(window, QStringLiteral("dark-palette.png"));
    }
    QApplication::setPalette(before);
    qApp->setStyleSheet({});
}

}  // namespace
}  // namespace nalvic
