/*
 * Puts the program's dialogs behind function hooks, so that the layers below can ask, warn, print
 * or open an address without knowing any widget. InstalaJanelasPadrao registers the functions, and
 * control comes back here when one of those layers calls its hook. The dialogs live on the stack,
 * run modally through exec and leave a plain answer: a button code or a bool.
 */
#include "core/shell/janelaspadrao.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"
#include "core/network/servicos.h"
#include "core/report/destino.h"
#include "core/shell/frmavisoconexaodown.h"
#include "core/shell/frmconexao.h"
#include "core/shell/impressora.h"
#include "core/shell/visualizacao.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace velkor {

namespace {
// Only a question shows the caller's title; the other kinds take theirs from a fixed table. The
// result is a QMessageBox button code, so a question yields Yes or No, not 1 or 0.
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
    // tipo indexes both tables and must lie between 0 and 3; 2 gives "Alerta" with the warning
    // icon.
    QMessageBox box(icones[tipo], titulos[tipo], texto, QMessageBox::Ok, QApplication::activeWindow());
    return box.exec();
}

// True when the document went out: printed or saved from the preview,
// printed through the dialog or on the printer.
bool mostraDocumento(const relatorio::Documento &doc, const relatorio::DestinoImpressao &destino, QWidget *pai)
{
    if (destino.visualizar) {
        relatorio::DlgVisualizacao dlg(doc, pai);
        dlg.defineImpressora(destino.impressora, destino.copias);
        dlg.exec();
        return dlg.emitiu();
    }
    // Tested after the preview branch: an empty document still opens in the preview but goes to no
    // printer.
    if (doc.paginas.empty()) return false;
    if (destino.escolherImpressora) {
        QPrinter impressora(QPrinter::HighResolution);
        QPrintDialog dialogo(&impressora, pai);
        dialogo.setMinMax(1, doc.quantidadePaginas());
        if (dialogo.exec() != QDialog::Accepted) return false;
        relatorio::imprime(doc, impressora);
        return true;
    }
    // Only this direct path takes the copies from destino; with the dialog they are chosen there.
    if (destino.copias <= 0) return false;
    relatorio::imprimeNaImpressora(doc, destino.impressora, destino.copias);
    return true;
}
}  // namespace

void InstalaJanelasPadrao()
{
    DefineExibidorMensagem(mostraCaixa);
    TDm::DefineJanelasPadrao(
        [](const TDm::PedidoConexao &pedido) {
            TFrmConexao dlg(pedido);
            return dlg.exec() == QDialog::Accepted;
        },
        [] {
            TFrmAvisoConexaoDown dlg;
            dlg.exec();
            return dlg.bDesejaReconectar;
        });
    relatorio::DefineSaidaTela(mostraDocumento);
    DefineAbridorUrlPadrao([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

}  // namespace velkor
