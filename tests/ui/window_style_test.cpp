/*
 * Checks what applyStyleScheme draws. Focused edit boxes get a frame whose lightness stands apart
 * from the window colour. A ticked check box gets a different fill in each scheme. Every control
 * that takes the focus gets a 3:1 frame on light and dark desktop palettes. Message box buttons
 * keep their unstyled size. WindowStyleTest saves the application style sheet after the fixture
 * starts and restores it before the program is torn down, so one test's scheme does not carry into
 * the next.
 */
#include "ui/window_style.h"

#include <QCheckBox>
#include <QStyleOptionButton>
#include <optional>

#include "contrast.h"
#include "desktop_palettes.h"
#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::WindowTest;

class WindowStyleTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        sheetBefore_ = qApp->styleSheet();
    }
    void TearDown() override {
        qApp->setStyleSheet(sheetBefore_);
        WindowTest::TearDown();
    }

    static QColor pixel(QWidget* widget, QPoint at) {
        // The grab renders the whole widget, so the point is in the widget's own coordinates.
        return widget->grab().toImage().pixelColor(at);
    }

private:
    QString sheetBefore_;
};

TEST_F(WindowStyleTest, FocusedEditBoxFrameStandsOutInEveryScheme) {
    for (int scheme : {1, 2, 3}) {
        SCOPED_TRACE(scheme);
        applyStyleScheme(scheme);
        for (ControlName name : {编辑框_原文本, 编辑框_最小值}) {
            SCOPED_TRACE(name);
            QWidget* box = find(name);
            box->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
            // The pixel at x = 0 and half the height lies on the left edge of the box's frame.
            const QColor frame = pixel(box, {0, box->height() / 2});
            const QColor background = box->parentWidget()->palette().color(QPalette::Window);
            // Lightness runs from 0 to 1, so the frame must differ by more than 0.3 from the
            // parent's Window colour.
            EXPECT_GT(std::abs(frame.lightnessF() - background.lightnessF()), 0.3)
                << frame.name().toStdString() << " on " << background.name().toStdString();
        }
    }
}

// A point of the indicator's fill, off the tick.
QColor tickedIndicatorFill(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    // The style gives the indicator's rectangle in the box's own coordinates, matching those of
    // the grabbed image.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                         box);
    return box->grab().toImage().pixelColor(indicator.topLeft() + QPoint(2, 2));
}

TEST_F(WindowStyleTest, TickedCheckBoxTakesTheColourOfEachScheme) {
    auto* box = find<QCheckBox>(选择框_忽略大小写);
    box->setChecked(true);
    // Scheme 0 gives the baseline fill. Each later scheme must differ from every fill seen so far,
    // so all four fills end up distinct.
    applyStyleScheme(0);
    QList<QColor> fills = {tickedIndicatorFill(box)};
    for (int scheme : {1, 2, 3}) {
        applyStyleScheme(scheme);
        const QColor fill = tickedIndicatorFill(box);
        EXPECT_FALSE(fills.contains(fill)) << scheme << ": " << fill.name().toStdString();
        fills << fill;
    }
}

// A control's place in its window with a margin of what surrounds it.
QImage surroundings(QWidget* control) {
    constexpr int kMargin = 3;
    // mapTo gives the control's top-left corner in window coordinates. The 3-pixel margin makes
    // the image 6 pixels wider and taller than the control.
    const QRect place(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    return control->window()->grab(place.adjusted(-kMargin, -kMargin, kMargin, kMargin)).toImage();
}

using FocusMarkTest = testing::DesktopTest;

// Taking the focus draws a frame: the pixels that change by 3:1 or more run
// round the place they cover (all but rounded corners and the buttons that
// lie over a box's corner), and each stands 3:1 apart from the colour around
// the control, whatever the desktop's palette.
TEST_P(FocusMarkTest, EveryControlThatTakesTheFocusShowsAFrameOfThreeToOne) {
    const ControlName focusable[] = {编辑框_原文本,    编辑框_备用框1,   编辑框_最小值,
                                     按钮_替换,        按钮_复制备用框1, 选择框_忽略大小写,
                                     单选框_固定词位数};
    for (int scheme : {1, 2, 3}) {
        applyStyleScheme(scheme);
        for (ControlName name : focusable) {
            SCOPED_TRACE(::testing::Message() << "scheme " << scheme << ", " << name);
            QWidget* control = find(name);
            showPageOf(control);
            // The focus is cleared first, so the before image shows no mark.
            if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
            const QImage before = surroundings(control);
            control->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
            const QImage after = surroundings(control);

            // The top-left pixel lies in the margin outside the control, so it stands for the
            // surrounding colour.
            const QColor around = before.pixelColor(0, 0);
            QRect marked;
            int strong = 0;
            std::optional<QColor> lostInSurroundings;
            for (int y = 0; y < after.height(); ++y) {
                for (int x = 0; x < after.width(); ++x) {
                    const QColor mark = after.pixelColor(x, y);
                    if (testing::contrastRatio(mark, before.pixelColor(x, y)) < 3) continue;
                    ++strong;
                    // marked grows to the bounding box of every pixel that changed strongly.
                    marked |= QRect(x, y, 1, 1);
                    if (testing::contrastRatio(mark, around) < 3) lostInSurroundings = mark;
                }
            }
            EXPECT_FALSE(lostInSurroundings)
                << lostInSurroundings.value_or(QColor()).name().toStdString() << " by "
                << around.name().toStdString();
            EXPECT_GE(marked.width(), 8);
            EXPECT_GE(marked.height(), 8);
            // A one-pixel ring round a w×h box holds 2(w+h)−4 pixels. For a 40×20 box that is 116,
            // so at least 104.4 strong pixels are needed. The 10% slack covers rounded corners and
            // overlapping buttons.
            EXPECT_GE(strong, 0.9 * (2 * (marked.width() + marked.height()) - 4));
        }
    }
}

// Runs the focus test once per palette: light and two dark. desktopName names each run.
INSTANTIATE_TEST_SUITE_P(Desktops, FocusMarkTest,
                         ::testing::Values(testing::kLightPalette, testing::kDarkPalettes[0],
                                           testing::kDarkPalettes[1]),
                         testing::desktopName);

// The window's buttons are drawn tight, but a message box's keep the size
// they have without the style.
TEST_F(WindowStyleTest, MessageBoxButtonsKeepTheirNormalSize) {
    std::vector<QSize> sizes;
    testing::MessageCatcher catcher;
    catcher.onCaught = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        sizes.push_back(box->button(QMessageBox::Ok)->size());
    };
    // Scheme 0 gives the unstyled size, which scheme 3's message box is compared against.
    for (int scheme : {0, 3}) {
        applyStyleScheme(scheme);
        controls().showMessage(u8"提示");
    }
    ASSERT_EQ(sizes.size(), 2u);
    // A difference of up to 2 pixels in each dimension is allowed.
    EXPECT_NEAR(sizes[1].width(), sizes[0].width(), 2);
    EXPECT_NEAR(sizes[1].height(), sizes[0].height(), 2);
}

}  // namespace
}  // namespace nalvic
