#include "core/shell/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velkor {

bool CarregaTraducaoToolkit(QCoreApplication &app)
{
    auto *traducao = new QTranslator(&app);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    return true;
}

}  // namespace velkor
