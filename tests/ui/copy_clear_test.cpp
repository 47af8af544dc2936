// Every copy and clear button of the window, clicked on the real widgets.
#include <QClipboard>
#include <QProgressBar>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "ui_fixture.h"

namespace nalvic {
namespace {

struct ButtonCase {
    ControlName button;
    std::set<ControlName> emptied;                     // clear buttons
    std::optional<ControlName> copied = std::nullopt;  // copy buttons
};

const std::vector<ButtonCase> kButtons = {
    {按钮_复制原文本, {}, 编辑框_原文本},
    {按钮_清空原文本, {编辑框_原文本}},
    {按钮_清空被替换文本, {编辑框_被替换文本}},
    {按钮_清空用于替换文本, {编辑框_用于替换文本}},
    {按钮_复制改后文本, {}, 编辑框_改后文本},
    {按钮_清空改后文本, {编辑框_改后文本}},
    {按钮_全部清空, {编辑框_原文本, 编辑框_被替换文本, 编辑框_用于替换文本, 编辑框_改后文本}},
    {按钮_复制插入文本原文本, {}, 编辑框_插入文本原文本},
    {按钮_清空插入文本原文本, {编辑框_插入文本原文本}},
    {按钮_清空前缀文本, {编辑框_前缀}},
    {按钮_清空后缀文本, {编辑框_后缀}},
    {按钮_复制插入文本改后文本, {}, 编辑框_插入文本改后文本},
    {按钮_清空插入文本改后文本, {编辑框_插入文本改后文本}},
    {按钮_插入文本_全部清空,
     {编辑框_插入文本原文本, 编辑框_插入文本改后文本, 编辑框_前缀, 编辑框_后缀}},
    {按钮_清空打乱原文本, {编辑框_打乱原文本}},
    {按钮_复制打乱文本, {}, 编辑框_打乱重排文本},
    {按钮_清空打乱文本, {编辑框_打乱重排文本}},
    {按钮_复制随机组词, {}, 编辑框_随机组词文本},
    {按钮_清空随机组词, {编辑框_随机组词文本}},
    {按钮_复制备用框1, {}, 编辑框_备用框1},
    {按钮_清空备用框1, {编辑框_备用框1}},
    {按钮_复制备用框2, {}, 编辑框_备用框2},
    {按钮_清空备用框2, {编辑框_备用框2}},
    {按钮_复制备用框3, {}, 编辑框_备用框3},
    {按钮_清空备用框3, {编辑框_备用框3}},
    {按钮_复制备用框4, {}, 编辑框_备用框4},
    {按钮_清空备用框4, {编辑框_备用框4}},
    {按钮_复制备用框5, {}, 编辑框_备用框5},
    {按钮_清空备用框5, {编辑框_备用框5}},
    {按钮_复制备用框6, {}, 编辑框_备用框6},
    {按钮_清空备用框6, {编辑框_备用框6}},
    {按钮_复制备用框7, {}, 编辑框_备用框7},
    {按钮_清空备用框7, {编辑框_备用框7}},
    {按钮_复制备用框8, {}, 编辑框_备用框8},
    {按钮_清空备用框8, {编辑框_备用框8}},
    {按钮_复制备用框9, {}, 编辑框_备用框9},
    {按钮_清空备用框9, {编辑框_备用框9}},
};

using CopyClearUi = testing::WindowTest;

// The boxes the copy and clear buttons act on: every edit box but the
// number boxes.
std::vector<ControlName> textBoxes() {
    std::vector<ControlName> boxes;
    for (ControlName name : mainWindowControls)
        if (name.utf8.starts_with("编辑框_") &&
            std::find(numberBoxes.begin(), numberBoxes.end(), name) == numberBoxes.end())
            boxes.push_back(name);
    return boxes;
}

TEST_F(CopyClearUi, EveryButtonActsOnExactlyItsBoxes) {
    ASSERT_EQ(kButtons.size(), 37u);
    const std::vector<ControlName> boxes = textBoxes();
    ASSERT_EQ(boxes.size(), 20u);
    auto* bar = find<QProgressBar>(进度条_打乱重排);
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.button.utf8);
        for (ControlName box : boxes) userSets(box, fromControlName(box) + QStringLiteral("\n😀"));
        controls().setProgressMaximum(进度条_打乱重排, 10);
        controls().setProgressPosition(进度条_打乱重排, 7);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        click(c.button);

        for (ControlName box : boxes)
            EXPECT_EQ(shown(box).isEmpty(), c.emptied.contains(box)) << box.utf8;
        const QString expected = c.copied ? fromControlName(*c.copied) + QStringLiteral("\n😀")
                                          : QStringLiteral("before");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        const bool resets = c.emptied.contains(编辑框_打乱重排文本) ||
                            c.emptied.contains(编辑框_随机组词文本);
        EXPECT_EQ(bar->value(), resets ? 0 : 7);
        EXPECT_EQ(bar->maximum(), 10);
    }
}

// A screen reader names each copy and clear button after the box that it
// really copies or empties, such as "清空改后文本".
TEST_F(CopyClearUi, EachButtonIsNamedAfterTheBoxItActsOn) {
    for (const ButtonCase& c : kButtons) {
        if (c.emptied.size() > 1) continue;  // the clear-all buttons
        const ControlName box = c.copied ? *c.copied : *c.emptied.begin();
        auto* button = find<QAbstractButton>(c.button);
        EXPECT_EQ(button->accessibleName(), button->text() + find(box)->accessibleName())
            << c.button.utf8;
    }
}

// A clear is an edit like the user's own: Ctrl+Z in the box brings the text
// back, in large and single-line boxes alike.
TEST_F(CopyClearUi, AClearCanBeTakenBackInTheBox) {
    std::map<ControlName, QString> before;
    for (ControlName box : textBoxes()) {
        userSets(box, fromControlName(box) + QStringLiteral("\n第二行 😀"));
        before[box] = shown(box);
    }
    for (const ButtonCase& c : kButtons) click(c.button);
    for (ControlName box : textBoxes()) {
        SCOPED_TRACE(box.utf8);
        ASSERT_TRUE(shown(box).isEmpty());
        QWidget* widget = find(box);
        showPageOf(widget);
        widget->setFocus();
        QTest::keySequence(widget, QKeySequence::Undo);
        EXPECT_EQ(shown(box), before[box]);
    }
}

}  // namespace
}  // namespace nalvic
