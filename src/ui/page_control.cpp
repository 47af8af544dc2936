#include "ui/page_control.h"

#include <QFrame>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>

namespace nalvic {
namespace {

// How far the heads reach down over the top edge of the page: the style
// draws the selected head over that edge and leaves it showing under the
// others, so that the selected head and its page read as one.
int headOverlap(const QWidget* heads) {
    return heads->style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, heads);
}

// Heads as high as the strip plus the overlap, whatever their font.
class PageHeads : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setHeight(PageControl::kHeadHeight + headOverlap(this));
        return size;
    }
};

}  // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent), heads_(new PageHeads(this)), pages_(new QStackedWidget(this)) {
    QFont headFont = font();
    headFont.setPixelSize(14);
    headFont.setWeight(QFont::Normal);
    heads_->setFont(headFont);
    heads_->setFocusPolicy(Qt::NoFocus);
    heads_->setDrawBase(false);
    heads_->setExpanding(false);
    pages_->setFrameShape(QFrame::NoFrame);
    connect(heads_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    addPageKeys();
}

// The keys a QTabWidget offers, as shortcuts of the whole window: they work
// wherever the focus is, in the top band too, and whatever the focused
// control does with keys it does not know.
void PageControl::addPageKeys() {
    const std::pair<QList<QKeySequence>, int> keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1},
    };
    for (const auto& [sequences, step] : keys) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(sequences);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { turnPage(step); });
    }
}

QWidget* PageControl::addPage(const QString& head, const QString& hint) {
    // The page draws the pane's frame itself, so that its children are
    // placed from its very corner.
    auto* page = new QFrame;
    page->setFrameShape(QFrame::StyledPanel);
    // A screen reader names the page as the focus enters it.
    page->setAccessibleName(head.trimmed());
    pages_->addWidget(page);
    const int index = heads_->addTab(head);
    heads_->setTabToolTip(index, hint);
    return page;
}

void PageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    heads_->setGeometry(0, 0, width(), kHeadHeight + headOverlap(heads_));
    pages_->setGeometry(0, kHeadHeight, width(), height() - kHeadHeight);
    heads_->raise();
}

QWidget* PageControl::page(int index) const { return pages_->widget(index); }
void PageControl::showPage(int index) { heads_->setCurrentIndex(index); }
int PageControl::currentPage() const { return heads_->currentIndex(); }

void PageControl::turnPage(int step) {
    const int count = heads_->count();
    if (count == 0) return;
    const int index = ((currentPage() + step) % count + count) % count;
    showPage(index);
    focusFirstControl(page(index));
}

void PageControl::focusFirstControl(QWidget* page) {
    // The focus chain runs through the window's controls in the order they
    // were made, and each page's are made after it.
    for (QWidget* next = page->nextInFocusChain(); next != page; next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(page) &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace nalvic
