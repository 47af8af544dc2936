#include "ui/app_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QSize>

namespace nalvic {
namespace {

// The pictures come from the resource compiled into the library; a lost
// resource would leave the windows without an icon.
TEST(AppIcon, HoldsEveryInstalledSize) {
    const QIcon icon = appIcon();
    const QList<QSize> expected = {{16, 16}, {22, 22}, {24, 24},   {32, 32},
                                   {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(icon.availableSizes(), expected);
    const QImage picture = icon.pixmap(128).toImage();
    ASSERT_EQ(picture.size(), QSize(128, 128));
    // The teal tile fills the middle of the left edge.
    EXPECT_EQ(picture.pixelColor(10, 64).alpha(), 255);
    EXPECT_GT(picture.pixelColor(10, 64).green(), picture.pixelColor(10, 64).red());
}

}  // namespace
}  // namespace nalvic
