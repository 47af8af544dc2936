#pragma once

#include <QIcon>

namespace nalvic {

// The icon that both windows show: the pictures of dist/icons, 16 to 256
// pixels, compiled in from app_icon.qrc.
QIcon appIcon();

}  // namespace nalvic
