/*
 * Routes a document number to the routine that loads its data, builds the report, records the
 * event and sends it to the output. ImprimeImpressoAssociado does the routing and sums up the
 * result in a Desfecho; TFrmImpAssociado wraps it and shows the refusal text. The order of event
 * and output matters: removal, letter and booklet record before emitting, the guide only after it
 * went out.
 */
#include "members/impressoassociado.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"

namespace velkor {

namespace {

using relatorio::EmiteDocumento;

const QString ErroImpressaoMiniImpressora =
    QStringLiteral("Erro ao imprimir remoção, verifique se a impressora está instalada corretamente.");


// The try covers loading and the event as well as the output, so a std::exception from any of
// these steps becomes the same refusal. A null report counts as done, and leaves no event.
Desfecho imprimeRemocao(TDm &dm, qint64 remocao, QWidget *pai)
{
    try {
        const Linhas l = CarregaRemocao(dm, remocao);
        auto r = RelatorioRemocao(l);
        if (!r) return Desfecho::feito();
        GravaEventoImpressao(dm, l.valor(0, QStringLiteral("PES_CODIGO")).toLongLong(),
                             QStringLiteral("IMPRESSÃO DE REMOÇÃO Nº ") + QString::number(remocao),
                             l.valor(0, QStringLiteral("PES_NOME")).toString());
        EmiteDocumento(r->gera(), DestinoDocumento(impresso::Remocao), pai);
    } catch (const std::exception &) {
        return Desfecho::recusado(ErroImpressaoMiniImpressora);
    }
    return Desfecho::feito();
}

// There is no try here, so a failure in loading, recording or printing reaches the caller. The
// event title is built from the same arguments as the letter.
Desfecho imprimeCarta(TDm &dm, qint64 membro, int documento, int dependente, const QString &motivo, QWidget *pai)
{
    auto r = RelatorioCarta(dm, documento, membro, dependente, motivo);
    if (!r) return Desfecho::feito();
    GravaEventoImpressao(dm, membro, TituloEventoCarta(dm, documento, membro, dependente, motivo),
                         QString::number(membro));
    EmiteDocumento(r->gera(), DestinoDocumento(documento), pai);
    return Desfecho::feito();
}

// An unknown requisition ends quietly before the layout is looked at. Layout 0 is refused with a
// text, whereas any other number RelatorioGuia does not know, such as 3, ends as done with nothing
// printed.
Desfecho imprimeGuia(TDm &dm, qint64 requisicao, int documento, QWidget *pai)
{
    const auto g = CarregaGuia(dm, requisicao);
    if (!g) return Desfecho::feito();
    const int modelo = sessao().InfoEmp.Emp_ModGuiaConsulta;
    if (modelo == 0) return Desfecho::recusado(GuiaNaoConfigurada);
    auto r = RelatorioGuia(*g, modelo);
    if (!r) return Desfecho::feito();
    bool saiu = false;
    try {
        saiu = EmiteDocumento(r->gera(), DestinoDocumento(documento), pai);
    } catch (const std::exception &) {
        return Desfecho::recusado(ErroImpressaoMiniImpressora);
    }
    // The member's history tells of a guide only once it went out; the event
    // goes through the writer's own transaction: a failure there reaches the caller.
    if (saiu)
        GravaEventoPessoa(QString::number(g->pesCodigo), impresso::TelaImpressos,
                          QStringLiteral("IMPRESSÃO DE GUIA DE CONSULTA Nº ") + QString::number(g->numero), true,
                          QStringLiteral("1"), g->paciente);
    return Desfecho::feito();
}

}  // namespace

SaidaCarne ImprimeCarneAssociado(TDm &dm, qint64 membro, int documento, QWidget *pai)
{
    // All its blocks of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    const TInfoCfg &cfg = sessao().InfoCfg;
    // Checked before the query, so a quantity of zero or less gets its own answer instead of
    // looking like a member without instalments.
    if (cfg.Cfg_QtdePclImpCarne <= 0) return SaidaCarne::SemQuantidade;
    const Linhas l = CarregaCarne(dm, membro, cfg.Cfg_QtdePclImpCarne, cfg.Cfg_tpOrdemCarne != 0);
    if (l.vazio()) return SaidaCarne::SemParcelas;
    GravaEventoImpressao(dm, membro, QStringLiteral("IMPRESSÃO DE CARNÊ"), l.valor(0, QStringLiteral("PES_NOME")).toString());
    return EmiteDocumento(RelatorioCarne(documento, l)->gera(), DestinoDocumento(documento), pai) ? SaidaCarne::Impresso
                                                                                                 : SaidaCarne::NaoImpresso;
}

Desfecho ImprimeImpressoAssociado(TDm &dm, qint64 chave, int documento, int dependente, const QString &motivo,
                                  QWidget *pai)
{
    // All its blocks of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    using namespace impresso;
    if (ehCarne(documento)) {
        const SaidaCarne saida = ImprimeCarneAssociado(dm, chave, documento, pai);
        if (saida == SaidaCarne::Impresso) return Desfecho::feito();
        return Desfecho::recusado(QStringLiteral("Carnê não impresso: ") + PorQueCarneNaoImpresso(saida),
                                  MsgInformacao);
    }
    if (documento == Remocao) return imprimeRemocao(dm, chave, pai);
    if (documento == Recibo) {
        ImprimeRecibo(dm, chave, pai);  // the caller that needs to know calls it itself
        return Desfecho::feito();
    }
    // A range test: any number between these two constants takes the letter route unless an
    // earlier test caught it, so mind this when numbering a new document.
    if (documento >= ExclusaoDependente && documento <= DeclaracaoCancelamento)
        return imprimeCarta(dm, chave, documento, dependente, motivo, pai);
    if (documento == GuiaConsulta || documento == GuiaConsulta2) return imprimeGuia(dm, chave, documento, pai);
    // Unknown document numbers do nothing and raise no message.
    return Desfecho::feito();
}

// All the work happens during construction. An empty text means there is nothing to tell;
// exceptions are not caught here.
TFrmImpAssociado::TFrmImpAssociado(QWidget *pformulario, qint64 pCodAssociado, int pImpresso, int pDependente,
                                   const QString &pAux)
{
    const Desfecho d = ImprimeImpressoAssociado(Dm(), pCodAssociado, pImpresso, pDependente, pAux, pformulario);
    if (!d.texto.isEmpty()) Mensagem(d.texto, d.caixa);
}

}  // namespace velkor
