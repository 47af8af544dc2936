// The program's widget style: Fusion, except that a check box or radio button
// with the focus shows it as a 2-pixel frame around its caption, in its
// palette's highlight colour (the window style sets it to the scheme's
// accent). Fusion's own mark there is a faint tint that shows only after a
// key moved the focus.
#pragma once

#include <QProxyStyle>

namespace nalvic {

class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    FocusMarkStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

}  // namespace nalvic
