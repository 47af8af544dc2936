/*
 * Keeps the one-line form of an outside text in line_. It redraws it, elided to the label's width,
 * after setOneLineText, a resize, or a font or style change, since any of these can change what
 * fits. Until setOneLineText is called, the label acts as a plain QLabel.
 */
#include "ui/transparent_label.h"

#include <QMouseEvent>
#include <QRegularExpression>

namespace nalvic {

TransparentLabel::TransparentLabel(QWidget* parent) : QLabel(parent) {
    // Texts such as the announcement come from outside: never interpret them.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TransparentLabel::setOneLineText(const QString& text, Qt::Alignment fitting) {
    QString whole = text;
    while (!whole.isEmpty() && whole.back().isSpace()) whole.chop(1);
    // Example: "a\r\n\nb \n" loses its trailing break and space, shows as "a b", and has the
    // tooltip "a\n\nb".
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    line_ = QString(whole).replace(lineBreaks, QStringLiteral(" "));
    fitting_ = fitting;
    oneLine_ = true;
    setToolTip(whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    showLine();
}

void TransparentLabel::showLine() {
    const QString shown = fontMetrics().elidedText(line_, Qt::ElideRight, contentsRect().width());
    // The given alignment applies only while the whole text fits; an elided text is pinned left so
    // its start stays visible.
    setAlignment((shown == line_ ? fitting_ : Qt::AlignLeft) | Qt::AlignVCenter);
    setText(shown);
}

void TransparentLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftButtonPressed();
    QLabel::mousePressEvent(event);
}

void TransparentLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (oneLine_) showLine();
}

void TransparentLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (oneLine_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        showLine();
}

}  // namespace nalvic
