#pragma once
// "Gerar mensalidade": the member list's manual booklet for one member, from
// a first due date, optionally preceded by the adhesion fee.

#include "core/forms/frmauxpadrao.h"
#include "members/parcelas.h"

#include <optional>

class QLabel;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;

class TFrmGerarParcela : public TFrmAuxPadrao {
    Q_OBJECT
public:
    TFrmGerarParcela(QWidget *owner, qint64 membro);

    QLabel *Label1;
    QLabel *Label8;
    QLabel *lbVlrTaxa;
    TZNEdit *edQtdePcl;
    TData *edBase;
    TZNCombo *cbTxAdesao;
    TZNEdit *edVlrTxAdesao;

    void btGravarClick();
    void edQtdePclExit();
    void edBaseExit();
    void habilitaGerar();

private:
    std::optional<MembroGeracao> m_membro;
};

}  // namespace velkor
