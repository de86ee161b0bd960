#pragma once
// A small member list on the list base, with an editor that only says it saved.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

namespace velkor::teste {

class TFrmCadPessoaTeste : public TFrmCadPadrao {
public:
    explicit TFrmCadPessoaTeste(QWidget *owner) : TFrmCadPadrao(owner)
    {
        setWindowTitle(QStringLiteral("Cadastro de pessoa"));
    }
    static inline int modoVisto = 0;
    static inline qint64 chaveVista = 0;

    void btGravarClick() override
    {
        bConfirmou = true;
        accept();
    }

protected:
    void FormShow() override
    {
        TFrmCadPadrao::FormShow();
        modoVisto = sAcao;
        chaveVista = sCodigo;
    }
};

class TFrmPessoaTeste : public TFrmPadrao {
public:
    explicit TFrmPessoaTeste(QWidget *owner, int tagPermissao = 0) : TFrmPadrao(owner)
    {
        setObjectName(QStringLiteral("FrmPessoaTeste"));
        setWindowTitle(QStringLiteral("Pessoa"));
        sSqlQAux = QStringLiteral("select pes_codigo, pes_nome, pes_cpfcnpj from pessoa where pes_natureza = 1");
        Campos = {Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
                  Campo(QStringLiteral("PES_NOME"), QStringLiteral("Nome"), 2),
                  Campo(QStringLiteral("PES_CPFCNPJ"), QStringLiteral("CPF"), 2)};
        SVarConsulta = QStringLiteral("PES_CODIGO");
        sTagPermissao = tagPermissao;
        SAcaoClasse = Fabrica<TFrmCadPessoaTeste>();
        Inicializa();
    }
    int excluidos = 0;

protected:
    void Excluir() override { ++excluidos; }
};

}  // namespace velkor::teste
