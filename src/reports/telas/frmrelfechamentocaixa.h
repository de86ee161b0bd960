#pragma once
// "Relatório de fechamento de caixa": one staff member's closed desks of a
// period. Two flags of the user's permission line narrow it: the period
// fixed on today, and his own desks only.

#include "core/forms/frmrelatoriopadrao.h"

class QCheckBox;

namespace velkor {

// Why "Colaborador :" has no one to choose.
inline const QString FechamentoSoDoProprioCaixa =
    QStringLiteral("Seu acesso mostra apenas o fechamento dos seus próprios caixas, e você não é operador de caixa "
                   "(o colaborador precisa de uma conta de caixa no seu cadastro).");
inline const QString FechamentoSemOperadores =
    QStringLiteral("Nenhum colaborador das empresas que você visualiza é operador de caixa.");

class TZNCombo;

class TFrmRelFechamentoCaixa : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmRelFechamentoCaixa(QWidget *owner);

    TZNCombo *cbColaborador;
    QCheckBox *ckDesmembramento;
    QCheckBox *ckCidade;

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
