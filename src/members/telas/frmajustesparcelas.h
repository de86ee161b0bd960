/*
 * These dialogs derive from TFrmAuxPadrao and split their state in two: public widgets that hold
 * the input, and private keys fixed by the constructor that say which member or title is affected.
 * The btGravarClick methods join both when calling a rule. The widgets are created in the
 * constructors, so the pointers have no value before that.
 */
#pragma once
// The dialogs that change a member's open titles: waiver, one instalment's
// value, the due day, the rescheduling of collection dates, and the
// re-pricing of a plan's monthly fees. Each gathers its input and calls its
// rule (ajustesparcelas.h).

#include "core/forms/frmauxpadrao.h"
#include "members/ajustesparcelas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmAbonarParcelas : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmAbonarParcelas(QWidget *owner, const QString &nome, qint64 membro);

    TZNStg *stMensalidade;
    QLabel *Label12;
    QPushButton *btTodas;
    QPushButton *btNenhuma;
    // Stays false when the dialog is left or the waiver is refused.
    bool bconfirmou = false;

    void alterna(int linha);
    void marcaTodas(bool marca);
    void btGravarClick();

private:
    // Must run after any change to the marks, as it also enables or disables btGravar.
    void atualizaTotal();
    qint64 m_membro;
    // Parallel to the grid rows, index by index.
    QList<TituloAbono> m_titulos;
};

class TFrmTrocaValorMensalidade : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmTrocaValorMensalidade(QWidget *owner, const Money &atual, qint64 membro, int parcela, qint64 serie);

    QLineEdit *edValorAtual;
    TZNEdit *edNewValor;
    void btGravarClick();

private:
    // The value at opening, not read again before saving.
    Money m_atual;
    qint64 m_membro, m_serie;
    int m_parcela;
};

class TFrmTrocaDiaCobranca : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmTrocaDiaCobranca(QWidget *owner, int dia, const QString &nome, qint64 membro);

    QLineEdit *meVctoAtual;
    QLineEdit *meNovoVencimento;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    void btGravarClick();

private:
    qint64 m_membro;
};

class TFrmReagendamentoPeriodo : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmReagendamentoPeriodo(QWidget *owner, int dia, const QString &nome, qint64 membro);

    QLabel *Label1;
    TData *edFinal;
    TData *edNova;
    void btGravarClick();

private:
    qint64 m_membro;
};

class TFrmAtVlrMensalidade : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmAtVlrMensalidade(QWidget *owner);

    TZNCombo *cbPlano;
    TZNCombo *cbTpMensalidade;
    QProgressBar *pbProg;
    QLabel *lbandamento;
    void btGravarClick();

private:
    // Parallel to the items of cbPlano.
    QList<PlanoReajuste> m_planos;
};

}  // namespace velkor
