/*
 * Gives Qt an accessibility factory. A LinkLabel gets an interface with the link role, a linked
 * state and one press action, and MainWindow and HelpWindow get the window role. For any other
 * class name the factory returns null, so Qt's own choice stands.
 */
#include "ui/accessible_widgets.h"

#include <QAccessibleWidget>

#include "ui/help_window.h"
#include "ui/link_label.h"
#include "ui/main_window.h"

namespace nalvic {
namespace {

class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        // With no accessible name set, the link's visible text names it.
        if (kind == QAccessible::Name && link()->accessibleName().isEmpty()) return link()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) link()->press();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        // Only the press action has a key, and only when the link has a shortcut, given in the
        // platform's native wording.
        if (action != pressAction() || link()->shortcut().isEmpty()) return {};
        return {link()->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    // This interface is made only for a LinkLabel, so the cast holds.
    LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

bool isClass(const QString& className, const QMetaObject& type) {
    return className == QLatin1String(type.className());
}

QAccessibleInterface* accessibleWidget(const QString& className, QObject* object) {
    if (isClass(className, LinkLabel::staticMetaObject))
        return new AccessibleLink(static_cast<LinkLabel*>(object));
    if (isClass(className, MainWindow::staticMetaObject) ||
        isClass(className, HelpWindow::staticMetaObject))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void installAccessibleWidgets() { QAccessible::installFactory(accessibleWidget); }

}  // namespace nalvic
