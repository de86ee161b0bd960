#pragma once
// A member's printouts: payment booklets in seven layouts, the removal voucher,
// the fee receipt, the dependant letters, the transfer and cancellation
// declarations and the consultation guide, each family in a file of its own.
// Here they are printed by number, each to the printer, preview and copies of
// the logged user, through the one output path, leaving the member's event.
// The action "TFrmImpAssociado" that reaches them by name is the screens'
// (members/telas/telasimpressos.h).

#include "core/base/desfecho.h"
#include "members/carneassociado.h"
#include "members/cartasassociado.h"
#include "members/documentosassociado.h"
#include "members/guiaconsulta.h"
#include "members/reciboassociado.h"
#include "members/valeremocao.h"

#include <QString>

class QWidget;

namespace velkor {

class TDm;

// Prints (or previews) one document. `chave` is the member, or the removal,
// settlement or requisition of documents 4, 8, 15 and 16; `dependente` the
// dependant of letters 9 and 10; `motivo` the reason of declaration 12. A
// document with nothing to print does nothing, but a booklet that did not come
// out is refused with the reason. Refused, with the text to show, when the
// voucher or the guide could not go out or the company has no guide layout;
// other failures to print raise ErroRelatorio.
// The guide asked for while the company has no guide layout: nothing is
// printed or recorded. The company's settings open only in the support's
// session, so it says whom to ask and where he chooses the layout.
inline const QString GuiaNaoConfigurada =
    QStringLiteral("Impresso não configurado: a guia de consulta não foi impressa.\nO modelo da guia é escolhido "
                   "pelo suporte do sistema, no cadastro da empresa (menu Supervisor > Empresa, aba \"2 - "
                   "Configurações\", \"Guia de consulta\"): peça ao suporte que o configure.");

Desfecho ImprimeImpressoAssociado(TDm &dm, qint64 chave, int documento, int dependente = 0,
                                  const QString &motivo = {}, QWidget *pai = nullptr);

// The member's booklet in one of the booklet documents, its event written
// first; failures to print raise ErroRelatorio.
SaidaCarne ImprimeCarneAssociado(TDm &dm, qint64 membro, int documento, QWidget *pai = nullptr);

// The same in its construction, its refusal shown in a box; never shown itself.
class TFrmImpAssociado {
public:
    TFrmImpAssociado(QWidget *pformulario, qint64 pCodAssociado, int pImpresso, int pDependente = 0,
                     const QString &pAux = {});
};

}  // namespace velkor
