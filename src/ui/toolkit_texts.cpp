#include "ui/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <string_view>

namespace nalvic {
namespace {

// Qt's catalogue names the undo command 撤消; the program writes 撤销, the
// mainland standard form, in the menus of both kinds of edit box.
class WordingCorrections : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        const std::string_view box = context ? context : "";
        const bool editBoxMenu = box == "QLineEdit" || box == "QWidgetTextControl";
        if (editBoxMenu && std::string_view(sourceText) == "&Undo")
            return QStringLiteral("撤销(&U)");
        return {};
    }
};

const QString kCatalogueName = QStringLiteral("nalvic.qtbase_zh_CN");
const QString kCorrectionsName = QStringLiteral("nalvic.corrections");

}  // namespace

void installChineseToolkitTexts() {
    auto* app = QCoreApplication::instance();
    if (app->findChild<QTranslator*>(kCatalogueName, Qt::FindDirectChildrenOnly)) return;

    auto* catalogue = new QTranslator(app);
    catalogue->setObjectName(kCatalogueName);
    // Without the catalogue (qt6-translations-l10n) Qt's texts stay English.
    if (catalogue->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);

    // Installed last, so asked first.
    auto* corrections = new WordingCorrections(app);
    corrections->setObjectName(kCorrectionsName);
    QCoreApplication::installTranslator(corrections);
}

}  // namespace nalvic
