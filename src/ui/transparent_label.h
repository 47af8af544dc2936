// A label that draws only its plain text over whatever lies behind it and
// reports a press of the left mouse button (not its release).
#pragma once

#include <QLabel>

namespace nalvic {

class TransparentLabel : public QLabel {
    Q_OBJECT
public:
    explicit TransparentLabel(QWidget* parent);

    // Shows a text that comes from outside on the label's one line: trailing
    // line breaks and spaces dropped, each run of inner line breaks shown as
    // one space. A text that fits is aligned as `fitting`; a longer one starts
    // at its beginning and ends in "…". The tooltip holds the whole text.
    void setOneLineText(const QString& text, Qt::Alignment fitting = Qt::AlignHCenter);

signals:
    void leftButtonPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showLine();

    QString line_;
    Qt::Alignment fitting_ = Qt::AlignLeft;
    bool oneLine_ = false;
};

}  // namespace nalvic
