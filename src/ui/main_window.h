// The program's main window: the top band of links and the tab control with
// its four pages. Every control carries its name as object name; handlers are
// connected from the bindings table.
#pragma once

#include <QWidget>
#include <map>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/bindings.h"

namespace nalvic {

class PageControl;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{660, 521};
    // The outer size the window is centred by: client area, a 3-pixel frame
    // and a 22-pixel title bar.
    static constexpr QSize kOuterSize{666, 549};

    explicit MainWindow(App& app);

    // The control with this name, or nullptr.
    QWidget* control(ControlName name) const;
    template <class T>
    T* control(ControlName name) const {
        return qobject_cast<T*>(control(name));
    }
    // Every edit box of the window.
    const std::vector<QWidget*>& editBoxes() const { return editBoxes_; }
    PageControl* pages() const { return pages_; }

    // Runs the handler bound to the control's event, if there is one.
    void dispatch(ControlName control, Event event);
    // Puts the focus on the box the button acts on (see control_relations.h),
    // if it acts on one.
    void focusBoxActedOnBy(ControlName button);
    // Whether a box the user may have filled holds text: any edit box but
    // the number boxes.
    bool holdsUserText() const;

signals:
    // The user changed the box's text; sent before its handler runs.
    void boxEdited(QWidget* box);
    // The window has closed: its jobs have nowhere left to show a result,
    // even if the help window stays open.
    void closed();

protected:
    // Asks before a close would drop the texts of the boxes.
    void closeEvent(QCloseEvent* event) override;

private:
    template <class W>
    W* place(W* widget, ControlName name, QRect geometry);
    void buildTopBand();
    void buildReplacePage(QWidget* page);
    void buildInsertPage(QWidget* page);
    void buildShufflePage(QWidget* page);
    void buildScratchPage(QWidget* page);
    void nameForAssistiveTools();
    void connectBindings();

    App& app_;
    PageControl* pages_ = nullptr;
    std::map<std::string_view, QWidget*> controls_;
    std::vector<QWidget*> editBoxes_;
};

}  // namespace nalvic
