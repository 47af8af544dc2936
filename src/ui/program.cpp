#include "ui/program.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QStringList>

#include "app/announcement.h"
#include "app/handlers.h"
#include "ui/accessible_widgets.h"
#include "ui/app_icon.h"
#include "ui/focus_mark_style.h"
#include "ui/freed_memory.h"
#include "ui/toolkit_texts.h"
#include "ui/window_style.h"
#include "version.h"

namespace nalvic {
namespace {

// WenQuanYi Micro Hei draws the window's Chinese; characters it lacks come
// from the next family that has them: colour emoji, then the CJK extensions
// (HanaMinA holds Extension A, HanaMinB Extensions B to F).
const QStringList kFontFamilies = {QStringLiteral("WenQuanYi Micro Hei"),
                                   QStringLiteral("Noto Color Emoji"), QStringLiteral("HanaMinA"),
                                   QStringLiteral("HanaMinB")};

}  // namespace

void prepareApplication() {
    keepFreedMemoryReturnable();
    // The name gives the windows their class (WM_CLASS), which the desktop
    // entry's StartupWMClass names; the desktop file name ties the windows to
    // that entry and its icon.
    QApplication::setApplicationName(QStringLiteral("nalvic"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QApplication::setDesktopFileName(QStringLiteral("org.nalvic.TextTool"));
    installChineseToolkitTexts();

    // Set once for the application's life, however many programs it runs
    // (the widget tests start many): every window is polished by one style.
    static QPointer<QStyle> style;
    if (!style) {
        style = new FocusMarkStyle;
        QApplication::setStyle(style);
    }
    // The window keeps its light look on a dark desktop too.
    QApplication::setPalette(windowPalette());
    QFont font;
    font.setFamilies(kFontFamilies);
    font.setPixelSize(12);
    QApplication::setFont(font);
    QApplication::setWindowIcon(appIcon());
    QApplication::setQuitOnLastWindowClosed(true);
    installAccessibleWidgets();
}

Program::Program() : Program(defaultSiteAddress()) {}

Program::Program(std::u8string siteAddress) : app_{controls_, jobs_, std::move(siteAddress), {}} {
    prepareApplication();
    window_ = std::make_unique<MainWindow>(app_);
    controls_.attach(*window_, app_);
    // The program goes on while the help window is open, but the jobs end
    // with the main window: nobody could see what they make.
    QObject::connect(window_.get(), &MainWindow::closed, window_.get(), [this] { shutdown(); });
}

Program::~Program() { shutdown(); }

void Program::start() {
    onMainWindowCreated(app_);
    window_->show();
}

int Program::run() {
    start();
    QApplication::exec();
    shutdown();
    return 0;
}

void Program::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    controls_.closeBridge();
    jobs_.shutdown();
    arrayReset(app_.state.charList);
    arrayReset(app_.state.shuffledList);
}

}  // namespace nalvic
