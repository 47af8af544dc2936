#include "ui/app_icon.h"

#include <QString>

// The resource is compiled into a static library, whose pieces the linker
// keeps only when something names them; Q_INIT_RESOURCE names it. It must
// stand outside any namespace.
static void registerIconResource() { Q_INIT_RESOURCE(app_icon); }

namespace nalvic {
namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QIcon loadIcon() {
    registerIconResource();
    QIcon icon;
    for (int size : kSizes)
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

QIcon appIcon() {
    static const QIcon icon = loadIcon();
    return icon;
}

}  // namespace nalvic
