/*
 * Gives a link label a window-wide key that follows the link just as a left-button press does.
 */
#include "ui/link_label.h"

#include <QShortcut>

namespace nalvic {

void LinkLabel::setShortcut(const QKeySequence& key) {
    shortcut_ = key;
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &LinkLabel::press);
}

}  // namespace nalvic
