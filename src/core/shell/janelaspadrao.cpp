#include "core/shell/janelaspadrao.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/network/servicos.h"
#include "core/shell/frmavisoconexaodown.h"
#include "core/shell/frmconexao.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

namespace velkor {

namespace {
int mostraCaixa(const QString &texto, int tipo, const QString &titulo)
{
    if (tipo == MsgPergunta) {
        QMessageBox box(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::No);
        return box.exec();
    }
    static const QString titulos[] = {QString(), QStringLiteral("Informação"), QStringLiteral("Alerta"),
                                      QStringLiteral("Erro")};
    static const QMessageBox::Icon icones[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Warning,
                                               QMessageBox::Critical};
    QMessageBox box(icones[tipo], titulos[tipo], texto, QMessageBox::Ok, QApplication::activeWindow());
    return box.exec();
}
}  // namespace

void InstalaJanelasPadrao()
{
    DefineExibidorMensagem(mostraCaixa);
    TDm::DefineJanelasPadrao(
        [] {
            TFrmConexao dlg;
            dlg.exec();
        },
        [] {
            TFrmAvisoConexaoDown dlg;
            dlg.exec();
            return dlg.bDesejaReconectar;
        });
    DefineAbridorUrlPadrao([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

}  // namespace velkor
