#pragma once
// The member list's statements and search conditions. Holders: a whole
// number typed searches the contract number, whatever field is chosen; any
// other text is matched in upper case by the chosen mode. Dependants: the
// name only. A name is searched as it is stored (TextoNome: an apostrophe
// however typed is "´"), for holders and dependants alike. The text is bound
// and "%" and "_" typed match themselves.

#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QDate>
#include <QString>

namespace velkor {

class TDm;

// The holders' statement, ending in its where clause.
extern const QString SqlListaAssociados;
// Rows of the member list read at a time, in the order of pessoa.pes_codigo.
inline constexpr int PaginaListaAssociados = 100;
// The dependants' statement, ending in its where clause; the order comes after the condition.
extern const QString SqlListaDependentes;
extern const QString OrdemListaDependentes;

// " and pessoa.pes_contrato = ?" for a whole number, else the LIKE on Upper(origem).
FiltroSql CondicaoTitular(const QString &origem, int modo, const QString &texto);
FiltroSql CondicaoDependente(int modo, const QString &texto);
// The dependants' list: those whose name the text matches in the mode, every
// one when the text is blank, by name.
Linhas PesquisaDependentes(TDm &dm, int modo, const QString &texto);

// The archive of cancelled members: the statement, ending in its where clause,
// and its condition (cancellation dates, district and city contained, then
// contract or name contained, or the CPF), always ordered by name.
extern const QString SqlAssociadosCancelados;
struct FiltroCancelados {
    QDate de, ate;
    QString bairro, cidade;
    bool porCpf = false;  // the filter combo: "Matricula / Nome" or "CPF"
    QString texto;
};
FiltroSql CondicaoCancelados(const FiltroCancelados &f);
Linhas PesquisaCancelados(TDm &dm, const FiltroCancelados &f);

}  // namespace velkor
