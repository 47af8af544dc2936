// Qt's own texts (message box buttons, the edit boxes' context menu) in
// Chinese, whatever the user's locale: the whole program speaks Chinese.
#pragma once

namespace nalvic {

// Loads Qt's Chinese catalogue (qtbase_zh_CN, from Qt's translations
// directory) and the program's corrections of it. Idempotent.
void installChineseToolkitTexts();

}  // namespace nalvic
