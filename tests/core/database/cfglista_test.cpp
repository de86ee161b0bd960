/*
 * Checks that a screen's list settings last beyond the run that saved them. AbreCfgLista takes up
 * one user's profiles, GravaCfgLista sets one that FiltraCfgLista finds at once, and after
 * AplicaCfgLista a new AbreCfgLista still finds it.
 */
#include "bancoteste.h"

#include "core/database/cfglista.h"
#include "core/base/sessao.h"
#include "core/base/carimbos.h"
#include "core/base/cifra.h"
#include "core/base/extenso.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"

using namespace velkor;
using velkor::teste::ComBanco;

class PerfisDeTela : public ComBanco {};

TEST_F(PerfisDeTela, PerfilSobreviveAoFechamentoEReabertura)
{
    sessao().InfoUsuario.Usr_Codigo = 5;
    AbreCfgLista(5);
    EXPECT_FALSE(FiltraCfgLista(QStringLiteral("FrmCidade")).has_value());

    const QStringList grid = {QStringLiteral("CID_CODIGO;0;1;80"), QStringLiteral("CID_DESCRIÇÃO;1;1;250")};
    // The blanks around the name are dropped and its case ignored: this profile is found as
    // FRMCIDADE and as frmcidade.
    GravaCfgLista(1, 2, 1, 1, 0, grid, QStringLiteral(" FrmCidade "));
    // A profile of zeros with an empty grid is still a profile, found after the reopening.
    GravaCfgLista(0, 0, 0, 0, 1, {}, QStringLiteral("FrmBairro"));
    // Second visit in the same run sees what the first left.
    auto p = FiltraCfgLista(QStringLiteral("FRMCIDADE"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->parametro, 2);

    AplicaCfgLista();
    // Only the second value changes, from 2 to 3, so reading 3 later proves that the edit replaced
    // the first save.
    GravaCfgLista(1, 3, 1, 1, 0, grid, QStringLiteral("FrmCidade"));  // edit an existing row
    AplicaCfgLista();

    AbreCfgLista(5);
    p = FiltraCfgLista(QStringLiteral("frmcidade"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->lista, QStringLiteral("FRMCIDADE"));
    EXPECT_EQ(p->usuario, QStringLiteral("5"));
    EXPECT_EQ(p->filtro, 1);
    EXPECT_EQ(p->parametro, 3);
    EXPECT_EQ(p->detalhe, 1);
    EXPECT_EQ(p->ordem, 1);
    EXPECT_EQ(p->direcao, 0);
    EXPECT_EQ(p->grid, grid);
    EXPECT_TRUE(FiltraCfgLista(QStringLiteral("FrmBairro")).has_value());

    AbreCfgLista(6);  // another user's profiles are apart
    EXPECT_FALSE(FiltraCfgLista(QStringLiteral("FrmCidade")).has_value());
}
