#include "core/dm.h"
#include "core/firebird.h"
#include "core/instalacao.h"
#include "core/mensagem.h"
#include "core/sessao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    using namespace velkor;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS"));
    QApplication::setApplicationName(QStringLiteral("Velko"));
    QApplication::setApplicationVersion(QStringLiteral(VELKOR_VERSAO));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    firebird::defineEsperaBloqueio(Instalacao::EsperaBloqueio());

    TDm dm;
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Dados/VELKOR.FDB"));
    if (QFileInfo::exists(local)) {
        try {
            dm.ConectaBanco(local, QStringLiteral("SYSDBA"), Instalacao::SenhaAdministradorLocal());
        } catch (const ErroBanco &e) {
            Mensagem(QStringLiteral("Não foi possível abrir o banco de dados local:\n%1").arg(e.mensagem()), MsgErro);
            return 1;
        }
    }

    QMainWindow janela;
    janela.setWindowTitle(constantes::TituloSistema);
    janela.statusBar()->addWidget(new QLabel(dm.database()));
    janela.statusBar()->addPermanentWidget(new QLabel(QStringLiteral(VELKOR_VERSAO)));
    janela.resize(1024, 700);
    janela.show();
    return app.exec();
}
