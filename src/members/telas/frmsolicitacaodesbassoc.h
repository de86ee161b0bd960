#pragma once
// "Solicitações de desbloqueio de associado": the requests of the user's
// company still waiting; marked rows (double click or Space) are released.

#include "members/situacaocontrato.h"

#include "core/shell/dialogopadrao.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace velkor {

class TFrmSolicitacaodesbAssoc : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmSolicitacaodesbAssoc(QWidget *owner);

    QTableWidget *sgSolicitacoes;
    QLabel *lbTotal;
    QPushButton *btLiberar, *btSair;

    void marca(int linha);
    bool marcada(int linha) const;

public slots:
    void btLiberarClick();

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    QList<SolicitacaoDesbloqueio> m_solicitacoes;
};

}  // namespace velkor
