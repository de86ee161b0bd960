// The list buttons follow the permission positions once the staff
// subsystem's hooks are in place.
#include "bancoteste.h"
#include "../../core/forms/listateste.h"

#include "admin/telas/ganchosadmin.h"
#include "admin/permissao.h"
#include "core/base/sessao.h"
#include "core/database/cfglista.h"
#include "core/forms/ganchosformularios.h"

#include <QToolButton>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::TFrmPessoaTeste;

namespace {
// Fixture for list-form tests that opens the list settings for user 3 and starts with no form
// hooks installed, so a test sees only the hooks it installs itself.
class ListaPadrao : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        // The hooks are one shared object that outlives a test, so they are emptied here and again
        // in TearDown; otherwise one test's hooks would act in the next.
        ganchosFormularios() = GanchosFormularios{};
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        AbreCfgLista(3);
    }
    void TearDown() override
    {
        ganchosFormularios() = GanchosFormularios{};
        ComBanco::TearDown();
    }
};
}  // namespace

TEST_F(ListaPadrao, BotoesPelasPosicoesDaPermissao)
{
    InstalaGanchosAdmin();
    struct Caso {
        const char *linha;
        bool incluir, alterar, leitura, excluir, imprimir, aux;
    };
    // Position 1 is access; positions 2 to 7 are incluir, alterar, leitura, excluir, imprimir and
    // aux. In 1101011 the zeros at 3 and 5 turn off alterar and excluir.
    for (const Caso &c : {Caso{"1101011", true, false, true, false, true, true},
                          Caso{"1011100", false, true, true, true, false, false},
                          // Without access the list is a lookup: no action at all.
                          Caso{"0111111", false, false, false, false, false, false}}) {
        // The row must be set before the form is built; the remaining positions up to 30 are
        // filled with 1.
        sessao().TabelaPermissao[4] = QString::fromLatin1(c.linha).leftJustified(30, u'1');
        TFrmPessoaTeste f(nullptr, 1004);
        // Building the form must leave the row as set, or the checks below would test other
        // permissions.
        EXPECT_EQ(sessao().TabelaPermissao[4].left(7), QString::fromLatin1(c.linha));
        EXPECT_EQ(f.btIncluir->isEnabled(), c.incluir) << c.linha;
        EXPECT_EQ(f.btAlterar->isEnabled(), c.alterar) << c.linha;
        EXPECT_EQ(f.btLeitura->isEnabled(), c.leitura) << c.linha;
        EXPECT_EQ(f.tbexcluir->isEnabled(), c.excluir) << c.linha;
        EXPECT_EQ(f.btImprimir->isEnabled(), c.imprimir) << c.linha;
        EXPECT_EQ(f.btAux1->isEnabled(), c.aux) << c.linha;
    }
    // The row left by the last case still denies access, so only SessaoSuporte can enable the
    // buttons below.
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
    TFrmPessoaTeste colaboradorSuporte(nullptr, 1004);
    EXPECT_FALSE(colaboradorSuporte.btIncluir->isEnabled()) << "o nome não é a sessão de suporte";
    sessao().SessaoSuporte = true;
    TFrmPessoaTeste suporte(nullptr, 1004);
    EXPECT_TRUE(suporte.btIncluir->isEnabled());
    EXPECT_TRUE(suporte.tbexcluir->isEnabled());
}
