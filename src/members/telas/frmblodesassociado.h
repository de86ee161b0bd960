#pragma once
// Block or unblock of one member with the reason typed (GravaBloqueio).
// "OK" is enabled while the reason holds text; F5 clicks it, Esc leaves.

#include "core/shell/dialogopadrao.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class TFrmBloDesAssociado : public TDialogoPadrao {
    Q_OBJECT
public:
    // pAcao: 1 unblock, 2 block. phistorico is the member's observation (not used).
    TFrmBloDesAssociado(QWidget *pformulario, int pAcao, qint64 pCodAssoc, const QString &pNomeAssoc,
                        const QString &phistorico = {});

    bool sConfirmou = false;
    QLabel *lbTitulo;
    QPlainTextEdit *edObservacao;
    QPushButton *btOk, *btSair;

public slots:
    void btOkClick();

private:
    int m_acao;
    qint64 m_codigo;
};

}  // namespace velkor
