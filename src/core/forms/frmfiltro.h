#pragma once
// "Filtro personalizado": the member list's extra condition composed from
// lists (field, condition, content, operator). On OK the condition goes to
// the session's FiltroAdicional; Esc leaves it untouched.

#include "core/forms/filtro.h"

#include "core/shell/dialogopadrao.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class TFrmFiltro : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmFiltro(QWidget *owner);

    bool bConfirmou = false;
    const ConstrutorFiltro &filtro() const { return m_filtro; }

    QListWidget *LbCampo;
    QListWidget *LbCondicao;
    QLineEdit *EdConteudo;
    QListWidget *LbOperador;
    QPlainTextEdit *MmMostra;
    QPushButton *btGravar;
    QPushButton *btLimpar;
    QPushButton *btSair;

public slots:
    void LbCampoDblClick();
    void LbCondicaoDblClick();
    void EdConteudoEnter();
    void LbOperadorDblClick();
    void LbOperadorEnter();
    void btGravarClick();
    void btLimparClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void mostra();
    ConstrutorFiltro m_filtro;
};

}  // namespace velkor
