#pragma once
// The daily cash desk's screens: "Abertura de caixa", "Fechamento de caixa"
// (and its preview), "Conferência de cédulas e moedas", "Reabertura de
// caixa" and "Fechamento de caixa de outros usuários".

#include "core/base/money.h"
#include "core/forms/frmauxpadrao.h"
#include "finance/caixadiario.h"

#include <array>

class QLabel;
class QPushButton;

namespace velkor {

class TCampoConsulta;
class TData;
class TZNEdit;

class TFrmAberturaCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmAberturaCaixa(QWidget *owner);
    QLabel *lbData, *lbHora, *lbSaldo, *lbUsuario;

public slots:
    void btGravarClick();

private:
    QString m_hora;
};

class TFrmFechamentoCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    // pTptela "F" closes; anything else ("P") is the preview.
    TFrmFechamentoCaixa(QWidget *pformulario, const QString &pTptela, int pCodCaixa);

    QLabel *lbData, *lbHrAbertura, *lbHrFechamento, *lbCDin, *lbCChe, *lbCCar, *lbDeb, *lbMensalidade, *lbComissao,
        *lbSaldo, *lbusuario;
    QPushButton *btContagem;
    const financeiro::TotaisCaixa &totais() const { return m_totais; }

public slots:
    void btGravarClick();
    void btContagemClick();

private:
    int m_caixa;
    bool m_fechamento;
    financeiro::TotaisCaixa m_totais;
};

class TFrmConfCedulaMoeda : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmConfCedulaMoeda(QWidget *owner);
    std::array<TZNEdit *, 12> edQuantidades{};
    QLabel *lbTotal;
    QPushButton *btSair;

public slots:
    void Soma();
};

class TFrmReaberturaCaixa : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmReaberturaCaixa(QWidget *owner);
    TCampoConsulta *edColaborador;
    TData *edData;

public slots:
    void btGravarClick();
};

class TFrmFechaCxRetroativo : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmFechaCxRetroativo(QWidget *owner);
    TCampoConsulta *edUsuario;
    TData *edData;

public slots:
    void btGravarClick();
};

}  // namespace velkor
