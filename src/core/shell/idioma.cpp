/*
 * Puts the process and then the toolkit on Brazilian Portuguese: first the environment variables,
 * later the default locale and a translator hung on the application.
 */
#include "core/shell/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velkor {

void PreparaIdiomaDoSistema()
{
    // LC_ALL would hide the two categories: its value becomes the fallback of
    // the others instead.
    if (const QByteArray todas = qgetenv("LC_ALL"); !todas.isEmpty()) {
        qputenv("LANG", todas);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "pt_BR.UTF-8");
    qputenv("LC_NUMERIC", "pt_BR.UTF-8");
}

bool CarregaTraducaoToolkit(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The application is the parent because installTranslator() takes no ownership: the translator
    // has to stay alive while its texts are in use.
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
