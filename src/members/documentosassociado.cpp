/*
 * Maps numbered member printouts to a printer, preview and copy count, and supplies the texts and
 * history events around them. The company's layout code becomes a document number,
 * DestinoDocumento turns that number into a destination using the logged user's settings, and a
 * SaidaCarne result becomes the wording shown afterwards. The event is written in its own
 * transaction, so its failure does not stop the printout.
 */
#include "members/documentosassociado.h"

#include "core/base/sessao.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"

namespace velkor {

namespace impresso {
bool ehCarne(int d)
{
    // Holds the same seven constants as the table in DocumentoDoLeiauteCarne; a booklet missing
    // here would get the letters' destination in DestinoDocumento.
    return d == CarneLaser || d == CarneBoleto || d == CarneGandrel || d == CarneCorvash || d == CarneTormix ||
           d == CarneKirvo || d == CarneDastem;
}

int DocumentoDoLeiauteCarne(int leiaute)
{
    // Position is layout minus one, and the numbers differ: layout 4 reads index 3, CarneCorvash,
    // which is document 5.
    static const int documentos[] = {CarneLaser, CarneBoleto, CarneGandrel, CarneCorvash, CarneTormix, CarneKirvo,
                                     CarneDastem};
    return leiaute >= 1 && leiaute <= 7 ? documentos[leiaute - 1] : 0;
}
}  // namespace impresso

QString PorQueCarneNaoImpresso(SaidaCarne saida)
{
    switch (saida) {
    case SaidaCarne::SemParcelas: return QStringLiteral("o associado não possui mensalidades em aberto.");
    case SaidaCarne::SemQuantidade:
        return QStringLiteral("a quantidade de parcelas por carnê não está configurada.");
    case SaidaCarne::NaoImpresso:
        return QStringLiteral("o carnê não foi impresso nem salvo (a visualização ou a impressão foi cancelada).");
    case SaidaCarne::Impresso: break;
    }
    return {};
}

QString LeiauteSemCarne(int leiaute)
{
    // Neither text ends with a full stop, because LeiauteCarneEscolhidoPeloSuporte starts with
    // one.
    return leiaute == 0 ? QStringLiteral("O leiaute de carnê da empresa é 0 (MATRICIAL), que não imprime carnês")
                        : QStringLiteral("O leiaute de carnê da empresa (") + QString::number(leiaute) +
                              QStringLiteral(") não imprime carnês");
}

void GravaEventoImpressao(TDm &dm, qint64 membro, const QString &titulo, const QString &texto, const QString &tela)
{
    try {
        Transacao t(dm);
        // The event's title column holds 100 characters: a longer title would lose the whole event.
        GravaEventoPessoa(QString::number(membro), tela, titulo.left(100), false, QStringLiteral("1"), texto);
        // An exception before this line leaves the transaction unconfirmed.
        t.confirma();
    } catch (const std::exception &) {
        // History only: the printout goes on.
    }
}

relatorio::DestinoImpressao DestinoDocumento(int documento)
{
    using namespace impresso;
    const TInfoUsuario &u = sessao().InfoUsuario;
    relatorio::DestinoImpressao d;
    if (ehCarne(documento)) {
        d.impressora = u.Usr_impCarne;
        // CarneKirvo and CarneDastem open in preview whatever the user's setting; the other
        // booklets follow it.
        d.visualizar = documento == CarneKirvo || documento == CarneDastem || u.Usr_PreviewCarne != 0;
    } else if (documento == Remocao || documento == GuiaConsulta || documento == GuiaConsulta2) {
        d.impressora = u.Usr_MiniImpressora;
        d.visualizar = u.Usr_PreviewRemRecAut == 1;
        d.copias = documento == Remocao ? 2 : 1;
    } else if (documento == Recibo) {
        d.impressora = u.Usr_MiniImpressora;
        d.copias = sessao().InfoEmp.Emp_qtdeViaRecibo;
    } else {
        d.visualizar = true;  // letters and declarations: the current printer, from the preview
    }
    return d;
}

}  // namespace velkor
