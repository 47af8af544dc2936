#include <gtest/gtest.h>

#include "app/handlers.h"
#include "app_fixture.h"

namespace nalvic {
namespace {

using HelpLink = testing::AppFixture;

TEST_F(HelpLink, PressingItOpensTheHelpWindow) {
    ui.press(透明标签8);
    EXPECT_EQ(ui.openedWindows(), std::vector<Window>{Window::Help});
}

}  // namespace
}  // namespace nalvic
