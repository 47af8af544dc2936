// The palettes that desktops hand to Qt programs, for the tests and pictures
// of the window on them: a light one, and those of GNOME's Adwaita:dark
// (through Qt's GTK theme) and KDE Plasma's Breeze Dark. DesktopTest starts
// the program on the desktop given as its parameter.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace nalvic::testing {

// `name` is the desktop's own name. `testName` becomes the suffix of each parameterised test's
// name through `desktopName`.
struct DesktopPalette {
    const char* name;
    const char* testName;  // letters only
    QPalette palette;
};

// Both Active and Inactive get the same colours, so focus changes never recolour the window.
// Several roles reuse the six inputs: `AlternateBase` takes `base`; `ButtonText`, `ToolTipText`
// and `PlaceholderText` take `windowText`; `BrightText` and `HighlightedText` take `text`;
// `ToolTipBase` takes `button`.
inline QPalette desktopPalette(const char* window, const char* windowText, const char* base,
                               const char* text, const char* button, const char* highlight) {
    QPalette palette;
    // `QColor` parses a "#rrggbb" string.
    const auto colour = [](const char* hex) { return QColor(QString::fromLatin1(hex)); };
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, colour(window));
        palette.setColor(group, QPalette::WindowText, colour(windowText));
        palette.setColor(group, QPalette::Base, colour(base));
        palette.setColor(group, QPalette::AlternateBase, colour(base));
        palette.setColor(group, QPalette::Text, colour(text));
        palette.setColor(group, QPalette::Button, colour(button));
        palette.setColor(group, QPalette::ButtonText, colour(windowText));
        palette.setColor(group, QPalette::BrightText, colour(text));
        palette.setColor(group, QPalette::Highlight, colour(highlight));
        palette.setColor(group, QPalette::HighlightedText, colour(text));
        palette.setColor(group, QPalette::ToolTipBase, colour(button));
        palette.setColor(group, QPalette::ToolTipText, colour(windowText));
        palette.setColor(group, QPalette::PlaceholderText, colour(windowText));
    }
    // In the Disabled group, `Base` takes the window colour, and every text role takes the same
    // fixed grey in all palettes.
    palette.setColor(QPalette::Disabled, QPalette::Window, colour(window));
    palette.setColor(QPalette::Disabled, QPalette::Base, colour(window));
    palette.setColor(QPalette::Disabled, QPalette::Button, colour(button));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x91, 0x91, 0x91));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x91, 0x91, 0x91));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x91, 0x91, 0x91));
    return palette;
}

// Inline variables give one definition, however many test files include the header.
inline const DesktopPalette kLightPalette = {"light", "Light",
                                             desktopPalette("#efefef", "#000000", "#ffffff",
                                                            "#000000", "#efefef", "#308cc6")};

inline const std::vector<DesktopPalette> kDarkPalettes = {
    {"Adwaita:dark", "Adwaita",
     desktopPalette("#353535", "#eeeeec", "#2d2d2d", "#ffffff", "#373737", "#15539e")},
    {"Breeze Dark", "BreezeDark",
     desktopPalette("#202326", "#fcfcfc", "#141618", "#fcfcfc", "#292c30", "#3daee9")},
};

// Gives parameterised tests readable suffixes such as Light or BreezeDark.
inline std::string desktopName(const ::testing::TestParamInfo<DesktopPalette>& desktop) {
    return desktop.param.testName;
}

class DesktopTest : public WindowTest, public ::testing::WithParamInterface<DesktopPalette> {
protected:
    void SetUp() override {
        // The palette in force before the test is saved here and restored in `TearDown`.
        desktopPalette_ = QApplication::palette();
        // What the desktop's platform theme would have given the program.
        QApplication::setPalette(GetParam().palette);
        WindowTest::SetUp();
    }
    void TearDown() override {
        // The window is torn down first. Any application style sheet is then cleared and the saved
        // palette restored, so the next test starts as this one did.
        WindowTest::TearDown();
        qApp->setStyleSheet({});
        QApplication::setPalette(desktopPalette_);
    }

private:
    QPalette desktopPalette_;
};

}  // namespace nalvic::testing
