#include "ui/window_style.h"

#include <QApplication>

// The tick picture is compiled into this static library; see app_icon.cpp.
static void registerStyleResource() { Q_INIT_RESOURCE(window_style); }

namespace nalvic {
namespace {

struct Scheme {
    const char* light;   // top of a button
    const char* dark;    // bottom of a button
    const char* border;  // frames of buttons, boxes, indicators and group boxes
    const char* hover;
    const char* accent;  // the focused box's frame, ticked and chosen indicators
};

constexpr Scheme kBlue{"#f3f8ff", "#c9dcf5", "#6d8fbf", "#e2efff", "#1f62c4"};
constexpr Scheme kOlive{"#f6f8ea", "#d5dcb2", "#7d8a4e", "#eaf0cf", "#5b6e12"};
constexpr Scheme kSilver{"#fbfbfb", "#d9d9dc", "#8f9095", "#ededf0", "#3f5f86"};

QString sheetFor(const Scheme& s) {
    return QStringLiteral(
               // Every rule that lays a background names the text colour for it
               // too, so that a dark desktop palette cannot put light text on
               // these light fills.
               "QPushButton { border: 1px solid %3; border-radius: 3px; padding: 1px;"
               " color: black;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
               "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %1, stop:1 %4); }"
               "QPushButton:pressed { background: %2; }"
               "QPushButton:disabled { color: #8a8a8a; }"
               // The buttons of message boxes keep the size a dialog's buttons
               // have without the sheet.
               "QDialogButtonBox QPushButton { min-width: 76px; min-height: 19px; }"
               "QLineEdit, nalvic--LargeTextBox, QComboBox, QSpinBox { border: 1px solid %3;"
               " padding: 1px; background: white; color: black; }"
               // The focused control's frame grows to 2 pixels in the accent
               // colour, into the padding, so that nothing inside it moves.
               "QPushButton:focus, QLineEdit:focus, nalvic--LargeTextBox:focus {"
               " border: 2px solid %5; padding: 0px; }"
               // The frame around a focused check box's or radio button's
               // caption takes this colour (see focus_mark_style.h).
               "QCheckBox, QRadioButton { selection-background-color: %5; }"
               "QGroupBox { border: 1px solid %3; border-radius: 3px; margin: 0px; }"
               // Check boxes and radio buttons: a white box or ring framed in
               // the scheme, filled with its accent once ticked or chosen.
               "QCheckBox::indicator, QRadioButton::indicator { width: 11px; height: 11px;"
               " border: 1px solid %3; background: white; }"
               "QRadioButton::indicator { border-radius: 6px; }"
               "QCheckBox::indicator:hover, QRadioButton::indicator:hover { border-color: %5; }"
               "QCheckBox::indicator:checked { border-color: %5; background: %5;"
               " image: url(:/style/check-mark.png); }"
               "QRadioButton::indicator:checked { border-color: %5;"
               " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
               " stop:0 white, stop:0.3 white, stop:0.45 %5, stop:1 %5); }"
               "QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {"
               " border-color: #b4b4b4; background: #f0f0f0; }"
               "QCheckBox::indicator:checked:disabled { background: #b4b4b4; }")
        .arg(QLatin1String(s.light), QLatin1String(s.dark), QLatin1String(s.border),
             QLatin1String(s.hover), QLatin1String(s.accent));
}

}  // namespace

QPalette windowPalette() {
    const QColor buttonFace(239, 239, 239);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QPalette palette(black, buttonFace, white, QColor(159, 159, 159), QColor(184, 184, 184), black,
                     white, white, buttonFace);
    palette.setColor(QPalette::Midlight, QColor(202, 202, 202));
    palette.setColor(QPalette::Shadow, QColor(118, 118, 118));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, white);
    const QColor disabledText(190, 190, 190);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, buttonFace);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 141, 126));
    return palette;
}

QString windowStyleSheet(int32_t scheme) {
    switch (scheme) {
    case 1: return sheetFor(kBlue);
    case 2: return sheetFor(kOlive);
    case 3: return sheetFor(kSilver);
    default: return {};
    }
}

void applyStyleScheme(int32_t scheme) {
    registerStyleResource();
    // An application-wide sheet reaches every window, present and future.
    qApp->setStyleSheet(windowStyleSheet(scheme));
}

}  // namespace nalvic
