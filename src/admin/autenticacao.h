#pragma once
// Re-authentication before guarded actions: the logged user types his own
// password again, or (cash-desk reversal) any deletion manager authorises.
// Only active staff members that are not deleted are accepted.

#include <QString>

namespace velkor {

class TDm;

struct ResultadoAutenticacao {
    bool autenticado = false;
    QString mensagem;  // shown when not authenticated
    QString nome;      // col_nome of the authoriser
    int codigo = 0;
};

// gerenteExclusao: any deletion manager; otherwise only the logged user.
ResultadoAutenticacao AutenticaColaborador(TDm &dm, const QString &usuario, const QString &senha,
                                           bool gerenteExclusao);

}  // namespace velkor
