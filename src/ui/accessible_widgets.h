// How the program's own widgets show themselves to assistive tools (screen
// readers read them through Qt's accessibility interfaces, on Linux over
// AT-SPI): MainWindow and HelpWindow as windows named by their titles, where
// Qt would take a plain QWidget for a filler; a LinkLabel as a link with a
// press action, where Qt would take it for static text.
#pragma once

namespace nalvic {

// Installs the interfaces; once is enough, more is harmless.
void installAccessibleWidgets();

}  // namespace nalvic
