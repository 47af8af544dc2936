#include "ui/window_style.h"

#include <QCheckBox>
#include <QStyleOptionButton>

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
            const QColor frame = pixel(box, {0, box->height() / 2});
            const QColor background = box->parentWidget()->palette().color(QPalette::Window);
            EXPECT_GT(std::abs(frame.lightnessF() - background.lightnessF()), 0.3)
                << frame.name().toStdString() << " on " << background.name().toStdString();
        }
    }
}

// A point of the indicator's fill, off the tick.
QColor tickedIndicatorFill(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                         box);
    return box->grab().toImage().pixelColor(indicator.topLeft() + QPoint(2, 2));
}

TEST_F(WindowStyleTest, TickedCheckBoxTakesTheColourOfEachScheme) {
    auto* box = find<QCheckBox>(选择框_忽略大小写);
    box->setChecked(true);
    applyStyleScheme(0);
    QList<QColor> fills = {tickedIndicatorFill(box)};
    for (int scheme : {1, 2, 3}) {
        applyStyleScheme(scheme);
        const QColor fill = tickedIndicatorFill(box);
        EXPECT_FALSE(fills.contains(fill)) << scheme << ": " << fill.name().toStdString();
        fills << fill;
    }
}

}  // namespace
}  // namespace nalvic
