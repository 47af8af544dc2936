// Asking before a close drops the texts of the boxes.
#pragma once

class QWidget;

namespace nalvic {

// A modal question: close and drop the texts, or keep the window. Cancel,
// Esc and the question's own close box keep it; true only for 关闭.
bool confirmDroppingTexts(QWidget* window);

}  // namespace nalvic
