#pragma once
// "Transferência entre conta corrente" (money from one account to another)
// and "Transferência de cheques" (today's cheques of the desk to a bank).

#include "core/forms/frmauxpadrao.h"
#include "finance/lancamentoconta.h"

class QLabel;
class QLineEdit;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmTransfMovContaCorrente : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmTransfMovContaCorrente(QWidget *owner, qint64 codBcx, const TZNCombo *conta, int origem);

    bool bConfirmou = false;
    TZNCombo *cbOrigem, *cbDestino;
    TData *edEmissao, *edVencimento, *edConciliacao;
    TZNEdit *edValor, *edDocto;
    QLineEdit *edHistorico;

private:
    void btGravarClick();
    int m_origem;
};

class TFrmTransfChequeContaCorrente : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmTransfChequeContaCorrente(QWidget *owner, int tipo, qint64 ctaOrigemDeb, const QString &descCta);

    bool bConfirmou = false;
    TZNCombo *cbDestino;
    TZNStg *sgCheques;
    QLabel *lbTotal;

    // Space or a double-click on a row; every row for "&Todos"/"&Nenhuma".
    void alterna(int linha);
    void marcaTodos(bool marca);

private:
    void atualiza();
    void btOkClick();

    int m_tipo;
    qint64 m_origem;
    QString m_descCta;
    std::vector<financeiro::ChequeTransferivel> m_cheques;
    std::vector<bool> m_marcados;
};

}  // namespace velkor
