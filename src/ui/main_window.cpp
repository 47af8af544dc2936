/*
 * Builds the fixed-size main window: the top band of links, then the tab control and its four
 * pages, each control made by a small factory helper, put at a fixed spot and recorded under its
 * ControlName by place. Once everything exists, nameForAssistiveTools gives boxes and buttons
 * their screen-reader names, and connectBindings wires clicks, label presses and each line or
 * large box's text changes to dispatch, which runs the app's handler. control finds any widget by
 * name. holdsUserText and closeEvent rely on editBoxes_, which connectBindings fills, so the
 * constructor has to call it before the window can be closed.
 */
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "app/announcement.h"
#include "ui/app_icon.h"
#include "ui/close_confirmation.h"
#include "ui/control_relations.h"
#include "ui/large_text_box.h"
#include "ui/link_label.h"
#include "ui/number_key_filter.h"
#include "ui/page_control.h"
#include "ui/progress_bar.h"
#include "ui/text_boundary.h"
#include "ui/transparent_label.h"
#include "ui/window_placement.h"

namespace nalvic {
namespace {

// Page controls are given relative to the whole tab control.
QRect onPage(int x, int y, int w, int h) { return {PageControl::onPage(x, y), QSize(w, h)}; }

// Captions keep their place but may grow to the right to show in full.
void widenToFit(QWidget* widget) {
    // Only ever grows the widget, and only its width. For example, a 100-pixel caption whose size
    // hint is 112 becomes 112 wide, while one whose hint is 90 stays 100.
    const int needed = widget->sizeHint().width();
    if (needed > widget->width()) widget->resize(needed, widget->height());
}

}  // namespace

// Every control goes through here. The object name comes from its ControlName, and controls_ gets
// a string_view key that refers to the name's text without owning it. emplace keeps the first
// widget if a name is placed twice. The widget comes back with its own type, so callers can keep
// setting it up.
template <class W>
W* MainWindow::place(W* widget, ControlName name, QRect geometry) {
    widget->setObjectName(fromControlName(name));
    widget->setGeometry(geometry);
    controls_.emplace(name.utf8, widget);
    return widget;
}

// The order matters: pages are added in tab order, each addPage returns the page the builder
// fills, names need every control to exist, and connectBindings runs last so editBoxes_ is full
// before any close.
MainWindow::MainWindow(App& app) : app_(app) {
    setWindowTitle(QStringLiteral("Nalvic文本处理工具"));
    setWindowFlags(fixedWindowFlags());
    setWindowIcon(appIcon());
    setFixedSize(kClientSize);

    buildTopBand();
    pages_ = place(new PageControl(this), 高级选择夹1, {0, 48, 659, 472});
    buildReplacePage(pages_->addPage(QStringLiteral("  文本替换  "),
                                     QStringLiteral("替换指定文本内容，可多组词同时替换")));
    buildInsertPage(
        pages_->addPage(QStringLiteral("  插入文本  "), QStringLiteral("给指定内容插入前后缀")));
    buildShufflePage(pages_->addPage(QStringLiteral("  打乱重排  "),
                                     QStringLiteral("文本中文字打乱重排|随机抽字组词")));
    buildScratchPage(
        pages_->addPage(QStringLiteral("  备用编辑框  "), QStringLiteral("用于存放临时数据")));
    pages_->showPage(0);
    nameForAssistiveTools();

    closeOnEscape(*this);
    // The window is centred by its outer size (frame and title bar included) rather than by
    // kClientSize.
    centreOnScreen(*this, kOuterSize);
    connectBindings();
}

// Gives nullptr for a name that was never placed; the templated overload also gives nullptr when
// the widget is not of the asked type.
QWidget* MainWindow::control(ControlName name) const {
    auto it = controls_.find(name.utf8);
    return it == controls_.end() ? nullptr : it->second;
}

void MainWindow::dispatch(ControlName control, Event event) { runHandler(app_, control, event); }

// Does nothing when the button acts on no box or when that box was never placed.
void MainWindow::focusBoxActedOnBy(ControlName button) {
    const std::optional<ControlName> box = boxActedOnBy(button);
    if (QWidget* widget = box ? control(*box) : nullptr) widget->setFocus(Qt::OtherFocusReason);
}

// Number boxes are recognised by looking each name up and comparing pointers. Only boxes in
// editBoxes_ are checked, and the first non-empty one ends the search with true.
bool MainWindow::holdsUserText() const {
    const auto isNumberBox = [this](QWidget* box) {
        return std::any_of(numberBoxes.begin(), numberBoxes.end(),
                           [&](ControlName name) { return control(name) == box; });
    };
    for (QWidget* box : editBoxes_) {
        if (isNumberBox(box)) continue;
        if (auto* large = qobject_cast<LargeTextBox*>(box); large && !large->isEmpty()) return true;
        if (auto* line = qobject_cast<QLineEdit*>(box); line && !line->text().isEmpty())
            return true;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the user declines, and closed is then never
    // emitted.
    if (holdsUserText() && !confirmDroppingTexts(this)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    emit closed();
}

namespace {

QPushButton* makeButton(QWidget* parent, UiText caption) {
    auto* button = new QPushButton(fromUiText(caption), parent);
    // No button is a default button: Enter clicks nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The selection shows only while the box has the focus.
void hideInactiveSelection(QWidget* box) {
    // The selection itself stays; only while the box lacks focus is it painted in the box's own
    // base and text colours, so it cannot be seen. LargeTextBox paints with the Inactive group
    // whenever it lacks focus.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    box->setPalette(palette);
}

LargeTextBox* makeLargeBox(QWidget* parent) {
    auto* box = new LargeTextBox(parent);
    hideInactiveSelection(box);
    return box;
}

QLineEdit* makeLineBox(QWidget* parent, UiText text = {}) {
    auto* box = new QLineEdit(fromUiText(text), parent);
    hideInactiveSelection(box);
    // This lifts QLineEdit's default limit of 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    // Putting the cursor at 0 makes a long starting text show its beginning rather than its end.
    box->setCursorPosition(0);
    return box;
}

QLineEdit* makeNumberBox(QWidget* parent, UiText text = {}) {
    QLineEdit* box = makeLineBox(parent, text);
    NumberKeyFilter::install(box);
    return box;
}

QLabel* makeLabel(QWidget* parent, UiText caption) {
    auto* label = new QLabel(fromUiText(caption), parent);
    // Plain text keeps a caption from ever being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TransparentLabel* makeTransparentLabel(QWidget* parent, UiText caption) {
    auto* label = new TransparentLabel(parent);
    label->setText(fromUiText(caption));
    return label;
}

LinkLabel* makeLink(QWidget* parent, UiText caption, const QString& tip) {
    auto* link = new LinkLabel(parent);
    link->setText(fromUiText(caption));
    link->setToolTip(tip);
    return link;
}

template <class Box>
Box* makeOption(QWidget* parent, UiText caption) {
    auto* box = new Box(fromUiText(caption), parent);
    return box;
}

}  // namespace

void MainWindow::buildTopBand() {
    auto* band = place(new QGroupBox(this), 分组框1, {5, 1, 650, 40});

    auto* help = place(makeLink(band, u8"说明", QStringLiteral("打开说明窗口（F1）")), 透明标签8,
                       {25, 12, 33, 20});
    // F1 reaches this link from anywhere in the window through LinkLabel's window-wide shortcut.
    help->setCursor(Qt::WhatsThisCursor);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    widenToFit(help);

    // The tooltip shows the home page address that homePageUrl gives for the app.
    const QString homeTip =
        QStringLiteral("在浏览器中打开软件主页：%1").arg(fromUiText(homePageUrl(app_)));
    auto* home = place(makeLink(band, u8"软件主页", homeTip), 透明标签_网站主页, {150, 12, 50, 20});
    QPalette red = home->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    home->setPalette(red);
    widenToFit(home);

    // This label starts with no text.
    place(makeTransparentLabel(band, u8""), 透明标签_公告, {235, 11, 264, 20});
}

void MainWindow::buildReplacePage(QWidget* page) {
    // From here on, every position is relative to the tab control, through onPage.
    place(makeLargeBox(page), 编辑框_原文本, onPage(8, 48, 640, 152));
    place(makeButton(page, u8"复制"), 按钮_复制原文本, onPage(544, 176, 40, 24));
    place(makeButton(page, u8"清空"), 按钮_清空原文本, onPage(608, 175, 40, 24));
    widenToFit(place(makeLabel(page, u8"欲被替换的字符："), 标签1, onPage(12, 207, 100, 18)));
    widenToFit(place(makeLabel(page, u8"用于替换的字符："), 标签2, onPage(208, 208, 100, 18)));
    place(makeLargeBox(page), 编辑框_被替换文本, onPage(8, 232, 184, 72));
    place(makeButton(page, u8"清空"), 按钮_清空被替换文本, onPage(152, 280, 40, 24));
    place(makeLargeBox(page), 编辑框_用于替换文本, onPage(208, 231, 184, 72));
    place(makeButton(page, u8"清空"), 按钮_清空用于替换文本, onPage(352, 280, 40, 24));
    widenToFit(place(makeOption<QCheckBox>(page, u8"忽略大小写"), 选择框_忽略大小写,
                     onPage(425, 220, 80, 24)));
    place(makeButton(page, u8"替换"), 按钮_替换, onPage(560, 217, 72, 32));
    place(makeButton(page, u8"全部清空"), 按钮_全部清空, onPage(561, 265, 72, 32));
    place(makeLargeBox(page), 编辑框_改后文本, onPage(8, 312, 640, 152));
    place(makeButton(page, u8"复制"), 按钮_复制改后文本, onPage(552, 440, 40, 24));
    place(makeButton(page, u8"清空"), 按钮_清空改后文本, onPage(608, 439, 40, 24));
}

void MainWindow::buildInsertPage(QWidget* page) {
    place(makeLargeBox(page), 编辑框_插入文本原文本, onPage(8, 50, 640, 152));
    place(makeButton(page, u8"复制"), 按钮_复制插入文本原文本, onPage(541, 177, 40, 24));
    place(makeButton(page, u8"清空"), 按钮_清空插入文本原文本, onPage(608, 176, 40, 24));
    widenToFit(place(makeLabel(page, u8"前缀文本："), 标签3, onPage(12, 204, 80, 24)));
    widenToFit(place(makeLabel(page, u8"后缀文本："), 标签4, onPage(216, 208, 80, 18)));
    place(makeLargeBox(page), 编辑框_前缀, onPage(8, 231, 184, 72));
    place(makeButton(page, u8"清空"), 按钮_清空前缀文本, onPage(153, 280, 40, 24));
    place(makeLargeBox(page), 编辑框_后缀, onPage(215, 230, 184, 72));
    place(makeButton(page, u8"清空"), 按钮_清空后缀文本, onPage(360, 278, 40, 24));
    widenToFit(place(makeOption<QCheckBox>(page, u8"多文本添加"), 选择框_多文本,
                     onPage(432, 224, 80, 24)));
    place(makeButton(page, u8"插入文本"), 按钮_插入文本, onPage(568, 216, 72, 32));
    place(makeButton(page, u8"全部清空"), 按钮_插入文本_全部清空, onPage(568, 264, 72, 32));
    place(makeLargeBox(page), 编辑框_插入文本改后文本, onPage(8, 309, 640, 152));
    place(makeButton(page, u8"复制"), 按钮_复制插入文本改后文本, onPage(547, 436, 40, 24));
    place(makeButton(page, u8"清空"), 按钮_清空插入文本改后文本, onPage(610, 435, 40, 24));
}

void MainWindow::buildShufflePage(QWidget* page) {
    place(makeLargeBox(page), 编辑框_打乱原文本, onPage(8, 40, 640, 152));
    place(makeButton(page, u8"清空"), 按钮_清空打乱原文本, onPage(591, 168, 56, 27));
    place(new ProgressBar(page), 进度条_打乱重排, onPage(9, 195, 640, 16));
    place(makeLargeBox(page), 编辑框_打乱重排文本, onPage(8, 216, 288, 211));
    place(makeButton(page, u8"打乱"), 按钮_打乱, onPage(16, 432, 56, 32));
    place(makeButton(page, u8"复制"), 按钮_复制打乱文本, onPage(123, 432, 56, 32));
    place(makeButton(page, u8"清空"), 按钮_清空打乱文本, onPage(232, 432, 56, 32));

    widenToFit(place(makeOption<QRadioButton>(page, u8"随机词位数："), 单选框_随机词位数,
                     onPage(319, 214, 95, 24)));
    place(makeNumberBox(page, u8"1"), 编辑框_最小值, onPage(415, 216, 20, 20));
    place(makeTransparentLabel(page, u8"到"), 透明标签2, onPage(441, 216, 20, 20));
    place(makeNumberBox(page, u8"2"), 编辑框_最大值, onPage(458, 216, 20, 20));
    place(makeTransparentLabel(page, u8"位"), 透明标签3, onPage(482, 215, 20, 20));
    auto* fixed = place(makeOption<QRadioButton>(page, u8"固定词位数："), 单选框_固定词位数,
                        onPage(319, 247, 96, 24));
    // The fixed word count option starts out selected, with the number boxes holding 1, 2 and 2
    // and the output count left empty.
    fixed->setChecked(true);
    widenToFit(fixed);
    place(makeNumberBox(page, u8"2"), 编辑框_固定词个数, onPage(414, 248, 56, 20));
    place(makeTransparentLabel(page, u8"位"), 透明标签7, onPage(478, 247, 24, 20));
    widenToFit(
        place(makeTransparentLabel(page, u8"词个数："), 透明标签4, onPage(338, 278, 40, 20)));
    place(makeNumberBox(page), 编辑框_输出条数, onPage(391, 278, 72, 20));
    place(makeTransparentLabel(page, u8"个"), 透明标签5, onPage(474, 278, 21, 20));
    widenToFit(place(makeOption<QCheckBox>(page, u8"去重"), 选择框_去重, onPage(342, 308, 64, 24)));
    place(makeButton(page, u8"随机组词"), 按钮_随机组词, onPage(354, 344, 112, 32));
    place(makeButton(page, u8"复制"), 按钮_复制随机组词, onPage(342, 392, 56, 32));
    place(makeButton(page, u8"清空"), 按钮_清空随机组词, onPage(422, 392, 56, 32));
    place(makeLargeBox(page), 编辑框_随机组词文本, onPage(505, 216, 144, 248));
}

void MainWindow::buildScratchPage(QWidget* page) {
    struct Scratch {
        QRect box;
        QPoint copy, clear;
    };
    // The first kLineBoxes rows of the table are one-line boxes, set in left and right columns;
    // the other three are large boxes, side by side.
    static constexpr std::size_t kLineBoxes = 6;
    const Scratch scratch[] = {
        {{19, 56, 168, 24}, {195, 55}, {259, 55}},
        {{349, 56, 168, 24}, {525, 56}, {587, 56}},
        {{19, 97, 168, 24}, {195, 95}, {260, 95}},
        {{349, 96, 168, 24}, {526, 96}, {587, 96}},
        {{19, 140, 168, 24}, {196, 136}, {260, 136}},
        {{349, 136, 168, 24}, {526, 136}, {588, 136}},
        {{16, 184, 188, 240}, {24, 432}, {136, 432}},
        {{235, 184, 188, 240}, {243, 432}, {355, 432}},
        {{451, 184, 188, 240}, {456, 432}, {576, 432}},
    };
    // scratchBoxes.size() must not go past the nine rows of scratch; each index also picks the
    // matching copy and clear button names.
    for (std::size_t i = 0; i < scratchBoxes.size(); ++i) {
        const Scratch& s = scratch[i];
        const bool line = i < kLineBoxes;
        QWidget* box = line ? static_cast<QWidget*>(makeLineBox(page)) : makeLargeBox(page);
        place(box, scratchBoxes[i], onPage(s.box.x(), s.box.y(), s.box.width(), s.box.height()));
        // The buttons take their size from the kind of box: 50×24 beside a line box and 60×30
        // under a large one.
        const QSize buttonSize = line ? QSize(50, 24) : QSize(60, 30);
        place(makeButton(page, u8"复制"), scratchCopyButtons[i],
              onPage(s.copy.x(), s.copy.y(), buttonSize.width(), buttonSize.height()));
        place(makeButton(page, u8"清空"), scratchClearButtons[i],
              onPage(s.clear.x(), s.clear.y(), buttonSize.width(), buttonSize.height()));
    }
}

// Names for screen readers. A box goes by its caption (which also becomes
// its buddy) or by what it holds; a copy or clear button by its caption and
// the box it acts on, such as "复制改后文本", while it still shows "复制".
void MainWindow::nameForAssistiveTools() {
    // A caption's full-width colon is dropped, so "前缀文本：" names its box "前缀文本".
    for (const BoxName& entry : boxNames()) {
        QWidget* box = control(entry.box);
        QString name = fromUiText(entry.name);
        if (entry.caption) {
            auto* caption = control<QLabel>(*entry.caption);
            caption->setBuddy(box);
            name = caption->text();
            if (name.endsWith(u'：')) name.chop(1);
        }
        box->setAccessibleName(name);
    }
    // Only buttons whose caption is exactly one of these verbs get the box's name added on, so the
    // clear-all buttons keep their own name and get a description instead. The boxes are named
    // first, so the added name is already set.
    const QStringList boxVerbs = {QStringLiteral("复制"), QStringLiteral("清空")};
    for (ControlName name : mainWindowControls) {
        auto* button = control<QPushButton>(name);
        const std::optional<ControlName> box = boxActedOnBy(name);
        if (button && box && boxVerbs.contains(button->text()))
            button->setAccessibleName(button->text() + control(*box)->accessibleName());
    }
    for (ControlName clearAll : {按钮_全部清空, 按钮_插入文本_全部清空})
        control(clearAll)->setAccessibleDescription(QStringLiteral("清空本页的四个编辑框"));
    control(进度条_打乱重排)->setAccessibleName(QStringLiteral("打乱重排进度"));
}

// The first loop skips TextChanged bindings, because the second loop wires every box's text
// changes whatever the table holds. Only Clicked on a button and LeftButtonDown on a transparent
// label get connected; other pairs are left alone. Each lambda keeps its own copy of the control
// name and event.
void MainWindow::connectBindings() {
    // The bindings live as long as the program, so a pointer to one is stable.
    for (const Binding& binding : mainWindowBindings()) {
        QWidget* widget = control(binding.control);
        if (!widget || binding.event == Event::TextChanged) continue;
        auto run = [this, name = binding.control, event = binding.event] { dispatch(name, event); };
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && binding.event == Event::Clicked)
            connect(button, &QAbstractButton::clicked, this, run);
        else if (auto* label = qobject_cast<TransparentLabel*>(widget);
                 label && binding.event == Event::LeftButtonDown)
            connect(label, &TransparentLabel::leftButtonPressed, this, run);
    }
    // Program writes block the boxes' own signal and run the handler
    // themselves, so this is the user's edits only.
    for (ControlName name : mainWindowControls) {
        // A name with no widget gives nullptr, which fails both casts and is skipped.
        QWidget* box = control(name);
        auto edited = [this, box, name] {
            // boxEdited goes out before the handler runs, so its receivers see the edit first.
            emit boxEdited(box);
            dispatch(name, Event::TextChanged);
        };
        if (auto* line = qobject_cast<QLineEdit*>(box))
            connect(line, &QLineEdit::textChanged, this, edited);
        else if (auto* large = qobject_cast<LargeTextBox*>(box))
            connect(large, &LargeTextBox::textChanged, this, edited);
        else
            continue;
        // editBoxes_ ends up in mainWindowControls order and holds only line and large boxes.
        editBoxes_.push_back(box);
    }
}

}  // namespace nalvic
