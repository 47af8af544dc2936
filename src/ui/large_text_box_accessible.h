// What assistive tools (a screen reader through AT-SPI) see of a large box:
// an editable multi-line text with its name, its text, the cursor and the
// selection, the places of its characters, and the means to edit it.
// Offsets count the UTF-16 units of the box's text, a "\r\n" as two.
#pragma once

#include <QAccessibleWidget>

namespace nalvic {

class LargeTextBox;

class LargeTextBoxAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit LargeTextBoxAccessible(LargeTextBox* box);

    // Makes every LargeTextBox answer with this interface; once per program.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int index, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int index) override;
    void setSelection(int index, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    LargeTextBox* box() const;
    std::size_t positionOf(int offset) const;
    int offsetOf(std::size_t position) const;
    // The stretch of the given kind that holds `position`, as byte positions.
    std::pair<std::size_t, std::size_t> stretchAt(std::size_t position,
                                                  QAccessible::TextBoundaryType boundary) const;
    QString stretchText(std::pair<std::size_t, std::size_t> stretch, int* startOffset,
                        int* endOffset) const;
};

}  // namespace nalvic
