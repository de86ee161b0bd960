#pragma once
// A cheque's history (the settlements behind it and its events) and the
// returned-cheque window, both opened from the cheque portfolio.

#include "core/forms/frmauxpadrao.h"
#include "finance/carteiracheques.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class TData;
class TZNEdit;
class TZNStg;

class TFrmHistoricoCheque : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmHistoricoCheque(QWidget *pformulario, qint64 pCodCaixa, const QString &pBanco, const QString &pAgenca,
                        const QString &pConta, const QString &pCheque);

    QLineEdit *edBanco, *edAgencia, *edConta, *edCheque;
    TZNStg *stOrigem, *stEventos;
    QPlainTextEdit *mmObs;

private:
    Linhas m_eventos;
};

// The returned-cheque window: a cheque found by bank, agency, number and
// account; "Gravar" records its return ("DEVOLVER"). The final return finds
// a returned cheque but records nothing.
class TFrmDevolucaoCheque : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmDevolucaoCheque(QWidget *owner);

    bool bConfirmou = false;  // a return was recorded

    QLineEdit *edBanco, *edAgencia, *edNumero, *edConta, *edEmitente, *edAssociado, *edValor, *edEmissao, *edAlinea;
    TData *edVencimento, *edDevolucao;
    QComboBox *cbAcao;
    QPushButton *btBuscar;

    const std::optional<financeiro::ChequeDevolvido> &cheque() const { return m_cheque; }

public slots:
    void btBuscarClick();
    void btGravarClick();

private:
    std::optional<financeiro::ChequeDevolvido> m_cheque;
};

}  // namespace velkor
