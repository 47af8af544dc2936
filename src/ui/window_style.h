// The colour schemes laid over the standard controls of every window of the
// program: 1 blue, 2 olive green, 3 silver grey, each with an accent colour
// for the 2-pixel frame of the control with the focus and for ticked check
// boxes and chosen radio buttons. Progress bars, tab heads and labels keep
// their own look. Every fill comes with its text colour, and the palette
// below is light, so that a dark desktop changes none of it.
#pragma once

#include <QPalette>
#include <QString>
#include <cstdint>

namespace nalvic {

// The palette every window keeps, whatever the desktop's: Fusion's light
// one, black text on the grey button face and in white boxes. Every role is
// set, so that nothing of a dark desktop palette shows through; Fusion's own
// standardPalette() gives the desktop's palette where it has one.
QPalette windowPalette();

// The style sheet of a scheme; empty for any other value (no style).
QString windowStyleSheet(int32_t scheme);

// Applies the scheme to every window of the application, those created
// later included; any other value removes it.
void applyStyleScheme(int32_t scheme);

}  // namespace nalvic
