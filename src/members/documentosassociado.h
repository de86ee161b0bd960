#pragma once
// The member printouts by number, where each one goes for the logged user
// and the member event it leaves.

#include "core/report/destino.h"

#include <QString>

namespace velkor {

class TDm;

// Document numbers.
namespace impresso {
constexpr int CarneLaser = 1, CarneBoleto = 2, CarneGandrel = 3, Remocao = 4, CarneCorvash = 5, CarneTormix = 7,
              Recibo = 8, ExclusaoDependente = 9, InclusaoDependente = 10, DeclaracaoTransferencia = 11,
              DeclaracaoCancelamento = 12, CarneKirvo = 13, CarneDastem = 14, GuiaConsulta = 15, GuiaConsulta2 = 16;
bool ehCarne(int documento);
// The booklet document of the company's booklet layout (character 1 of its
// parameters, 1 to 7); 0 for none. Layout 7 prints document 14 from every caller.
int DocumentoDoLeiauteCarne(int leiaute);
// The name the printouts' events and their action go by.
inline const QString TelaImpressos = QStringLiteral("TFrmImpAssociado");
}  // namespace impresso

// How a booklet print ended: it went out (printed or saved), the member had
// no open monthly fee to print, the configured number of instalments per
// booklet is zero, or the preview or print dialog was closed without printing.
enum class SaidaCarne { Impresso, SemParcelas, SemQuantidade, NaoImpresso };
// Why a booklet did not come out, in lower case to follow a name; empty when it did.
QString PorQueCarneNaoImpresso(SaidaCarne saida);
// Why the company's booklet layout prints no booklet ("MATRICIAL", or a code
// of no layout).
QString LeiauteSemCarne(int leiaute);
// The company's settings open only in the support's session: the booklet
// refusal says whom to ask and where the layout is chosen.
inline const QString LeiauteCarneEscolhidoPeloSuporte =
    QStringLiteral(".\nO leiaute do carnê é escolhido pelo suporte do sistema, no cadastro da empresa (menu "
                   "Supervisor > Empresa, aba \"2 - Configurações\", \"Carnê\"): peça ao suporte que escolha "
                   "outro.");

// The member event of a printout, in a transaction of its own; a failure is
// undone and let go (the printout goes on).
void GravaEventoImpressao(TDm &dm, qint64 membro, const QString &titulo, const QString &texto,
                          const QString &tela = impresso::TelaImpressos);

// Where a document goes for the logged user: printer, preview and copies.
relatorio::DestinoImpressao DestinoDocumento(int documento);

}  // namespace velkor
