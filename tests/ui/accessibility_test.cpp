// The window as a screen reader reads it, through Qt's accessibility
// interfaces (the same ones the AT-SPI bridge hands to Orca).
#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <set>

#include "app/announcement.h"
#include "ui/help_window.h"
#include "ui/link_label.h"
#include "ui_fixture.h"

namespace nalvic {
namespace {

using AccessibilityTest = testing::WindowTest;

// Wraps `QAccessible::queryAccessibleInterface` so that every lookup checks for a null interface
// with `EXPECT_NE`. That check records a failure but lets the test carry on.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr);
    return interface;
}

// The accessible Name text of an object, compared in these tests with the exact string a screen
// reader should speak.
QString nameOf(QObject* object) { return accessible(object)->text(QAccessible::Name); }

TEST_F(AccessibilityTest, EveryEditBoxHasANameOfItsOwnOnItsPage) {
    // Names are grouped by the box's parent widget, so the same name may appear under two parents
    // but not twice under one.
    std::map<QWidget*, std::set<QString>> namesOnPage;
    for (QWidget* box : window().editBoxes()) {
        SCOPED_TRACE(box->objectName().toStdString());
        QAccessibleInterface* interface = accessible(box);
        EXPECT_EQ(interface->role(), QAccessible::EditableText);
        const QString name = interface->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty());
        // `insert(...).second` is false when the name is already in that parent's set, which fails
        // the check and prints the repeated name.
        EXPECT_TRUE(namesOnPage[box->parentWidget()].insert(name).second) << name.toStdString();
    }
    // The edit boxes sit under exactly four distinct parent widgets.
    EXPECT_EQ(namesOnPage.size(), 4u);

    // A box with a caption beside it is named by it and labelled by it.
    const std::pair<ControlName, ControlName> captioned[] = {
        {编辑框_被替换文本, 标签1}, {编辑框_用于替换文本, 标签2}, {编辑框_前缀, 标签3},
        {编辑框_后缀, 标签4},       {编辑框_输出条数, 透明标签4},
    };
    // For each captioned box, the name plus the full-width colon "：" must equal the caption, so a
    // name X has the caption "X：". The box must also have exactly one Label relation, and that
    // relation's name must be the caption.
    for (const auto& [box, caption] : captioned) {
        SCOPED_TRACE(box.utf8);
        const QString captionText = find<QLabel>(caption)->text();
        EXPECT_EQ(nameOf(find(box)) + u'：', captionText);
        const auto labels = accessible(find(box))->relations(QAccessible::Label);
        // `ASSERT` rather than `EXPECT`, so that `labels[0]` below is never read from an empty
        // list.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), captionText);
    }
    // Boxes with no caption widget, whose accessible name is checked directly against a fixed
    // string.
    const std::pair<ControlName, const char*> named[] = {
        {编辑框_原文本, "原文本"},         {编辑框_插入文本改后文本, "改后文本"},
        {编辑框_随机组词文本, "组词结果"}, {编辑框_最大值, "最大词位数"},
        {编辑框_备用框9, "备用框 9"},
    };
    for (const auto& [box, name] : named) EXPECT_EQ(nameOf(find(box)), QString::fromUtf8(name));
}

TEST_F(AccessibilityTest, NoTwoButtonsOnAPageShareNameAndDescription) {
    // Each of pages 0 to 3 is checked separately. Two buttons on one page may share a name only if
    // their descriptions differ, because the set holds (name, description) pairs.
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        std::set<std::pair<QString, QString>> seen;
        // `findChildren` searches recursively, so buttons nested below the page's direct children
        // are included.
        for (auto* button : window().pages()->page(page)->findChildren<QAbstractButton*>()) {
            QAccessibleInterface* interface = accessible(button);
            const auto said = std::pair(interface->text(QAccessible::Name),
                                        interface->text(QAccessible::Description));
            EXPECT_FALSE(said.first.isEmpty()) << button->objectName().toStdString();
            EXPECT_TRUE(seen.insert(said).second) << said.first.toStdString();
        }
    }
    // The caption shown stays the short one.
    EXPECT_EQ(find<QAbstractButton>(按钮_复制改后文本)->text(), QStringLiteral("复制"));
    // The accessible name adds the box the button acts on to the short visible caption.
    EXPECT_EQ(nameOf(find(按钮_复制改后文本)), QStringLiteral("复制改后文本"));
    EXPECT_EQ(nameOf(find(按钮_清空被替换文本)), QStringLiteral("清空欲被替换的字符"));
    EXPECT_EQ(nameOf(find(按钮_清空备用框4)), QStringLiteral("清空备用框 4"));
}

TEST_F(AccessibilityTest, RolesAndNamesOfTheOtherControls) {
    // Each case pairs an object with the role and the exact name its accessible interface must
    // report.
    const struct {
        QObject* object;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {&window(), QAccessible::Window, QStringLiteral("Nalvic文本处理工具")},
        {find(透明标签8), QAccessible::Link, QStringLiteral("说明")},
        {find(透明标签_网站主页), QAccessible::Link, QStringLiteral("软件主页")},
        {find(进度条_打乱重排), QAccessible::ProgressBar, QStringLiteral("打乱重排进度")},
        {find(按钮_替换), QAccessible::Button, QStringLiteral("替换")},
        {find(选择框_去重), QAccessible::CheckBox, QStringLiteral("去重")},
        {find(单选框_固定词位数), QAccessible::RadioButton, QStringLiteral("固定词位数：")},
        {find(标签1), QAccessible::StaticText, QStringLiteral("欲被替换的字符：")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(accessible(c.object)->role(), c.role);
        EXPECT_EQ(nameOf(c.object), c.name);
    }

    // The help window is opened through the same control layer, then checked as a window of its
    // own. Its name, 说明, is the same as that of the link 透明标签8.
    controls().openWindow(Window::Help);
    HelpWindow* help = controls().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(accessible(help)->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(help), QStringLiteral("说明"));
}

// Both links can be followed by an assistive tool, say where they lead, and
// take no focus of their own: the Tab key passes labels by.
TEST_F(AccessibilityTest, LinksHaveAPressActionAndATip) {
    // The same checks run for the help link and the home-page link. Each must have exactly one
    // action, a press, and a non-empty description.
    for (ControlName name : {透明标签8, 透明标签_网站主页}) {
        SCOPED_TRACE(name.utf8);
        auto* link = find<LinkLabel>(name);
        QAccessibleActionInterface* actions = accessible(link)->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_FALSE(accessible(link)->text(QAccessible::Description).isEmpty());
        EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
        // No browser is started from a test: the home link's handler is cut off.
        if (name == 透明标签_网站主页) QObject::disconnect(link, nullptr, &window(), nullptr);
        // An accessible press action must emit `leftButtonPressed` exactly once.
        QSignalSpy pressed(link, &TransparentLabel::leftButtonPressed);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(pressed.count(), 1);
    }
    // The help link keeps its connection, so its press above has left a help window open.
    EXPECT_NE(controls().helpWindow(), nullptr);
    // The home link's tooltip contains the home page address, as converted to UI text.
    EXPECT_TRUE(find(透明标签_网站主页)->toolTip().contains(fromUiText(homePageUrl(app()))));
    // F1 is the key binding that the help link advertises for its press action.
    QAccessibleActionInterface* help = accessible(find(透明标签8))->actionInterface();
    EXPECT_EQ(help->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QStringLiteral("F1")});
}

// The stored texts break lines inside words; what a screen reader reads has
// no breaks, and a numbered item starts after a space.
TEST_F(AccessibilityTest, HelpParagraphsAreNamedWithoutTheirLineBreaks) {
    controls().openWindow(Window::Help);
    HelpWindow* help = controls().helpWindow();
    ASSERT_NE(help, nullptr);
    const std::pair<ControlName, const char*> paragraphs[] = {
        {help::透明标签1, "Nalvic文本处理工具由多个功能模块集合而成。"},
        {help::透明标签2,
         "文本替换功能：可对原文本中指定文本内容进行替换，默认为区分大小写，若不需区分，"
         "可将忽略大小写功能勾选。"},
        {help::透明标签3,
         "插入文本功能：可对原文本添加前后缀文本。若开启多文本添加功能，则视每一次换行为一个文本，"
         "点击插入文本按钮后，会在每个文本前后插入内容。"},
        {help::透明标签4,
         "打乱重排功能：其中有两个小功能 1.打乱：将原文本文字内容打乱后随机生成为新文本； "
         "2.随机组词：将原文本文字内容打乱后随机抽取文字组成指定长度的词语，词语长度可选固定长度，"
         "例：固定长度为2，则词语长度为2个汉字字符长度。也可选随机长度，长度设定为一个区间，"
         "例：2到4位，则词语在生成中随机生成2位，3位或4位词。"},
    };
    for (const auto& [name, reading] : paragraphs) {
        // Each paragraph label is found by object name among the help window's children.
        auto* label = help->findChild<QLabel*>(fromControlName(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(nameOf(label), QString::fromUtf8(reading)) << name;
        // Every paragraph but the first also keeps a line break in its shown text. This makes the
        // name check above a real test that the breaks are removed.
        EXPECT_TRUE(label->text().contains(u'\n') || name == help::透明标签1);
    }
}

}  // namespace
}  // namespace nalvic
