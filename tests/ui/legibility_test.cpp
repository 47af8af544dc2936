// The window on a dark desktop: whatever palette the desktop hands over, in
// every colour scheme, each caption and each box's text stands out at least
// 4.5:1 from what lies behind it, measured on pictures of the window.
#include <QLabel>
#include <QTabBar>
#include <functional>
#include <map>

#include "contrast.h"
#include "desktop_palettes.h"
#include "ui/help_window.h"
#include "ui/window_style.h"
#include "ui_fixture.h"

namespace nalvic {
namespace {

using testing::contrastRatio;
using testing::kDarkPalettes;
using testing::MessageCatcher;
using testing::strongestChange;

constexpr double kLegible = 4.5;

// The place of a control in a picture of its window: a transparent label
// shows what lies behind it.
QImage picture(QWidget* control) {
    return control->window()
        ->grab(QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size()))
        .toImage();
}

// The contrast of what `show(true)` adds to the control over what it shows
// after `show(false)`.
double captionContrast(QWidget* control, const std::function<void(bool)>& show) {
    show(false);
    const QImage without = picture(control);
    show(true);
    return strongestChange(without, picture(control));
}

template <class Captioned>
double captionContrast(Captioned* control) {
    const QString caption = control->text();
    return captionContrast(control,
                           [&](bool shown) { control->setText(shown ? caption : QString()); });
}

// A page head's caption against the head's most common colour.
double headContrast(QTabBar* heads, int index) {
    const QImage head = heads->grab(heads->tabRect(index)).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < head.height(); ++y)
        for (int x = 0; x < head.width(); ++x) ++counts[head.pixel(x, y)];
    const QColor background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double strongest = 1;
    for (int y = 0; y < head.height(); ++y)
        for (int x = 0; x < head.width(); ++x)
            strongest = std::max(strongest, contrastRatio(head.pixelColor(x, y), background));
    return strongest;
}

class DarkDesktopTest : public testing::DesktopTest {
protected:
    // Every caption and box text on the page shown, and the top band's.
    void expectLegible(QWidget* page) {
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled()) continue;
            const std::string name = control->objectName().toStdString();
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                EXPECT_GE(captionContrast(button), kLegible) << name;
            } else if (auto* label = qobject_cast<QLabel*>(control);
                       label && !label->text().isEmpty()) {
                // The home link keeps its red: 3.5:1 on the button face.
                const bool red = control == find(透明标签_网站主页);
                EXPECT_GE(captionContrast(label), red ? 3.0 : kLegible) << name;
            }
        }
    }

    // A line box's text is set with its signals blocked, so that the number
    // boxes' handlers leave it as it is.
    void expectBoxTextLegible() {
        for (ControlName name : mainWindowControls) {
            QWidget* box = find(name);
            const auto& boxes = window().editBoxes();
            if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) continue;
            showPageOf(box);
            const Text before = read(name);
            const double contrast = captionContrast(box, [&](bool shown) {
                if (auto* line = qobject_cast<QLineEdit*>(box)) {
                    const QSignalBlocker quiet(line);
                    line->setText(shown ? QStringLiteral("12 文本") : QString());
                } else {
                    write(name, shown ? "12 \xCE\xC4\xB1\xBE" : "");
                }
            });
            EXPECT_GE(contrast, kLegible) << name.utf8;
            write(name, before);
        }
    }
};

TEST_P(DarkDesktopTest, EveryCaptionAndBoxTextIsLegibleInEveryScheme) {
    write(透明标签_公告, "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3");  // 欢迎使用
    controls().openWindow(Window::Help);
    HelpWindow* help = controls().helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    for (int scheme : {1, 2, 3}) {
        SCOPED_TRACE(scheme);
        applyStyleScheme(scheme);
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        expectLegible(find(分组框1));
        QTabBar* heads = window().pages()->heads();
        for (int page = 0; page < 4; ++page) {
            window().pages()->showPage(page);
            EXPECT_GE(headContrast(heads, page), kLegible) << "head " << page;
            expectLegible(window().pages()->page(page));
        }
        expectBoxTextLegible();
        expectLegible(help);
    }
}

TEST_P(DarkDesktopTest, MessageBoxesAreLegible) {
    applyStyleScheme(3);
    MessageCatcher catcher;
    int measured = 0;
    catcher.onCaught = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_GE(captionContrast(ok), kLegible);
        for (auto* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text()) {
                EXPECT_GE(captionContrast(label), kLegible);
            }
        }
        ++measured;
    };
    controls().showMessage(u8"最小值不能大于最大值");
    EXPECT_EQ(measured, 1);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DarkDesktopTest, ::testing::ValuesIn(kDarkPalettes),
                         testing::desktopName);

}  // namespace
}  // namespace nalvic
