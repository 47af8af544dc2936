/*
 * Shows a window-modal question over `window` and reports whether the user chose the destructive
 * button.
 */
#include "ui/close_confirmation.h"

#include <QMessageBox>
#include <QPushButton>

namespace nalvic {

bool confirmDroppingTexts(QWidget* window) {
    QMessageBox question(QMessageBox::Question, QStringLiteral("提示信息"),
                         QStringLiteral(
                             "编辑框中还有文本。关闭窗口后，这些文本将全部丢失。\n确定要关闭吗？"),
                         QMessageBox::NoButton, window);
    QPushButton* close = question.addButton(QStringLiteral("关闭"), QMessageBox::DestructiveRole);
    QPushButton* keep = question.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Enter and Esc both press 取消, so only a deliberate choice of 关闭 drops the texts.
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.setWindowModality(Qt::WindowModal);
    question.exec();
    return question.clickedButton() == close;
}

}  // namespace nalvic
