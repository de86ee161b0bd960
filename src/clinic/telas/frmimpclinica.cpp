/*
 * Builds a clinic document from stored or passed data and sends it straight to the preview or a
 * printer. Both constructors and `ImprimeAtestado` hand `emite` a function that builds the layout,
 * so the building runs inside its try block and under its one moment of reading. The prescription
 * and exam paths read their record first and stop if it isn't found. The outcome ends up in
 * `emitiu`, or in the return value for the certificate.
 */
#include "clinic/telas/frmimpclinica.h"

#include "clinic/impressoclinica.h"
#include "clinic/linhadata.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/report/destino.h"

#include <QDateTime>

#include <exception>

namespace velkor {

namespace {

AssinaturaImpressa medicoLogado()
{
    return {sessao().InfoUsuario.Usr_nomeCompleto, sessao().InfoUsuario.Usr_crm};
}

QString localDataDeHoje()
{
    return LinhaLocalData(sessao().InfoEmp.Emp_CidadeUF, QDate::currentDate());
}

bool emite(QWidget *owner, const std::function<relatorio::Documento()> &gera, const SaidaDocumentoClinico &saida)
{
    // All its blocks of one moment (LeituraDeUmMomento).
    const auto momento = LeituraDeUmMomento::DoPrograma();
    // `gera()` is called in here, not by the caller, so an error while building the document shows
    // a message and gives false just like one while printing.
    try {
        return relatorio::EmiteDocumento(gera(), DestinoDocumentoClinico(saida.tela, saida.impressora, saida.copias),
                                         owner);
    } catch (const std::exception &e) {
        Mensagem(QString::fromUtf8(e.what()), MsgErro);
        return false;
    }
}

}  // namespace

TFrmImpClinica::TFrmImpClinica(QWidget *owner, const QString &paciente, const SaidaDocumentoClinico &saida,
                               qint64 exame, qint64 prescricao, DocumentoImpresso documento)
{
    if (documento == DocumentoImpresso::Prescricao) {
        const PrescricaoImpressa lida = LePrescricaoImpressa(Dm(), prescricao);
        // A missing record shows no message; `emitiu` just keeps its initial false.
        if (!lida.achada) return;
        // Capturing by reference holds because `emite` calls the function before it returns.
        emitiu = emite(
            owner, [&] { return ImpressoPrescricao(lida, paciente, QDateTime::currentDateTime()).gera(); }, saida);
        return;
    }
    const SolicitacaoImpressa lida = LeSolicitacaoImpressa(Dm(), exame);
    if (!lida.achada) return;
    // One copy: the request is not printed in copies.
    SaidaDocumentoClinico uma = saida;
    // Set on a copy, as `saida` is const; preview and printer still follow the caller.
    uma.copias = 1;
    emitiu = emite(owner, [&] { return LayoutSolicitacaoExame(lida, paciente, medicoLogado())->gera(); }, uma);
}

TFrmImpClinica::TFrmImpClinica(QWidget *owner, const QString &texto, const QString &paciente, const QString &para,
                               const SaidaDocumentoClinico &saida)
{
    emitiu = emite(
        owner, [&] { return LayoutEncaminhamento(texto, paciente, para, medicoLogado(), localDataDeHoje())->gera(); },
        saida);
}

bool ImprimeAtestado(QWidget *owner, const QString &paragrafo, const QStringList &blocoCid,
                     const SaidaDocumentoClinico &saida)
{
    return emite(
        owner, [&] { return LayoutAtestado(paragrafo, blocoCid, medicoLogado(), localDataDeHoje())->gera(); }, saida);
}

}  // namespace velkor
