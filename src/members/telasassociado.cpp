#include "members/telasassociado.h"

#include "core/base/sessao.h"
#include "core/forms/consultaf2.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/inicio.h"
#include "members/buscasassociado.h"
#include "members/dmassociado.h"
#include "members/frmcadassociado.h"

#include <QToolButton>

namespace velkor {

namespace {
ConfiguracaoLista listaAssociados()
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmAssociado");
    c.titulo = QStringLiteral("Associado");
    c.sql = QStringLiteral(
        "select p.pes_codigo, p.pes_contrato, p.pes_nome, p.pes_cpfcnpj, p.pes_fone, "
        "trim(case p.pes_situacao when 0 then 'CANCELADO' when 1 then 'ATIVO' when 2 then 'BLOQUEADO' "
        "when 3 then 'BLOQ. FUNE' when 4 then 'BLOQ. FARM' end) pes_situacaodesc "
        "from pessoa p where p.pes_natureza = 1 and coalesce(p.pes_excluido,0) = 0");
    c.campos = {
        Campo(QStringLiteral("PES_CONTRATO"), QStringLiteral("Contrato"), 1),
        Campo(QStringLiteral("PES_NOME"), QStringLiteral("Nome"), 2),
        Campo(QStringLiteral("PES_CPFCNPJ"), QStringLiteral("CPF/CNPJ"), 2),
        Campo(QStringLiteral("PES_FONE"), QStringLiteral("Fone"), 0),
        Campo(QStringLiteral("PES_SITUACAODESC"), QStringLiteral("Situação"), 0),
        Campo(QStringLiteral("PES_CODIGO"), QStringLiteral("Código"), 1),
    };
    c.chave = QStringLiteral("PES_CODIGO");
    c.permissao = 2002;
    c.editor = Fabrica<TFrmCadAssociado>();
    return c;
}
}  // namespace

TFrmAssociado::TFrmAssociado(QWidget *owner) : TFrmPadrao(owner, listaAssociados())
{
    // contracts are cancelled, never deleted, from the contract-state screens
    tbexcluir->setVisible(false);
}

void TFrmAssociado::dbResultadoDblClick()
{
    if (modoSelecao() && linhas() > 0) {
        sessao().CodigoSelecionado = BuscaContratoAssociado(codigoAtual());
        accept();
        return;
    }
    TFrmPadrao::dbResultadoDblClick();
}

void RegistraTelasAssociado()
{
    RegistraModuloDados([] { return std::make_unique<TDmAssociado>(); });
    RegistraTela(QStringLiteral("TFrmAssociado"), [](QWidget *dono, const QVariant &) -> QDialog * {
        auto *f = new TFrmAssociado(dono);
        PreparaFormulario(f, 0, 0, 0);
        return f;
    });
    RegistraConsultaF2(8, [](QWidget *owner) -> QDialog * { return new TFrmAssociado(owner); });
}

}  // namespace velkor
