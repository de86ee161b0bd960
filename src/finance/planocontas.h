#pragma once
// The chart of accounts (planoconta): numbers typed through the mask
// "9.99.99.9999" whose digits give the level (1, 3, 5 or 9 digits); only an
// account of nine digits takes entries (a posting account), every other one
// groups. A user with rows in colaboradorplanoconta sees and uses only those
// accounts. The chart's printout is laid out here too.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"
#include "core/base/money.h"
#include "core/database/edicao.h"
#include "core/database/registros.h"
#include "core/database/rotinasbanco.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace velkor {

class TDm;

namespace relatorio {
class Relatorio;
}

inline const QString MascaraPlanoConta = QStringLiteral("9.99.99.9999");

struct PlanoConta {
    qint64 codigo = 0;
    QString conta;      // as typed through the mask, trimmed; an untouched mask keeps its dots
    QString descricao;  // upper case
    QString natureza;   // "C", "D" or empty
    Money meta;
    Lido<PlanoConta> lido;  // as CarregaPlanoConta read it
};

// Level 1 to 4 of an account number by its digits (1, 3, 5, 9); 0 for any other count.
int NivelPlanoConta(const QString &conta);
// A posting account: exactly nine digits.
bool PlanoContaAnalitico(const QString &conta);
// What the masked edit shows, as stored: trimmed, dots and inner blanks kept.
QString NumeroPlanoContaDigitado(const QString &textoMascara);

std::optional<PlanoConta> CarregaPlanoConta(TDm &dm, qint64 codigo);
// The editor's save: the description is mandatory; one transaction; no
// audit row. Include takes the code from gen_planoconta; an alter writes
// only the fields that differ from `lido` (without it, from what is stored),
// refused whole when another desk changed one of them. On success `p` is the
// account as stored.
Desfecho GravaPlanoConta(TDm &dm, ModoCadastro modo, PlanoConta &p);

// The list's statement and the condition that keeps a restricted user to
// his accounts (none for an unrestricted one).
QString ConsultaPlanosConta();
FiltroSql FiltroPlanosContaUsuario();

// What still uses an account: titles, movements, staff records, allowed
// lists and the configuration's accounts.
const std::vector<Referencia> &ReferenciasPlanoConta();
// Once the user confirmed: refused while in use, else a real delete with its
// logsql row under the list's caption.
Desfecho ExcluiPlanoConta(TDm &dm, qint64 codigo, const QString &tela);

// The chart printout of the listed rows (code, number, description).
std::unique_ptr<relatorio::Relatorio> RelatorioPlanoConta(const std::vector<QVariantList> &linhas);

}  // namespace velkor
