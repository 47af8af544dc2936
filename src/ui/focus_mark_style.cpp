#include "ui/focus_mark_style.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOption>

namespace nalvic {
namespace {

constexpr int kFrameWidth = 2;

// Where the caption of a check box or radio button is drawn, with a little
// room around it. Taken from the widget's own style (a style sheet's, when
// one is set) rather than from the rectangle it asks to be framed, which a
// style sheet makes the whole radio button, indicator included.
QRect captionFrame(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QRect contents = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
    const QRect text = button.style()->itemTextRect(button.fontMetrics(), contents,
                                                    Qt::AlignLeft | Qt::AlignVCenter,
                                                    button.isEnabled(), button.text());
    return text.adjusted(-3, -2, 3, 2).intersected(button.rect());
}

}  // namespace

FocusMarkStyle::FocusMarkStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const bool optionBox = qobject_cast<const QCheckBox*>(widget) ||
                           qobject_cast<const QRadioButton*>(widget);
    if (element != PE_FrameFocusRect || !optionBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The pen is centred on the rectangle's edge: half of it inside, half out.
    constexpr qreal kHalf = kFrameWidth / 2.0;
    const QRectF frame = QRectF(captionFrame(*static_cast<const QAbstractButton*>(widget)))
                             .adjusted(kHalf, kHalf, -kHalf, -kHalf);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), kFrameWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->restore();
}

}  // namespace nalvic
