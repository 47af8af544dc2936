// A transparent label that works as a link: the left mouse button going down
// over it follows it, and so do its key and, for assistive tools, its press
// action (see accessible_widgets.h).
#pragma once

#include <QKeySequence>

#include "ui/transparent_label.h"

namespace nalvic {

class LinkLabel : public TransparentLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent) : TransparentLabel(parent) {}

    // A key that follows the link from anywhere in its window.
    void setShortcut(const QKeySequence& key);
    QKeySequence shortcut() const { return shortcut_; }

    // Follows the link as a press of the left mouse button does.
    void press() { emit leftButtonPressed(); }

private:
    QKeySequence shortcut_;
};

}  // namespace nalvic
