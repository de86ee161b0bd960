// The registry list's delete under the re-authentication hook.

#include "fixtureregistros.h"

#include "core/base/mensagem.h"
#include "core/database/cfglista.h"
#include "core/forms/frmregistros.h"
#include "core/forms/ganchosformularios.h"

#include <QMessageBox>

using namespace velkor;
using velkor::teste::Registros;

TEST_F(Registros, RespostaNaoOuSegundaSenhaRecusadaNaoExclui)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("Parentesco"));
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, {{d.descricao, QStringLiteral("FILHO")}}, d.tituloEditor)
                    .ok());
    int pedidos = 0;
    ganchosFormularios().Reautentica = [&pedidos](QWidget *) { return ++pedidos == 1; };  // only the first succeeds
    AbreCfgLista(7);
    TFrmListaRegistro lista(nullptr, d, EditorRegistro(QStringLiteral("Parentesco")));
    lista.Pesquisa();
    ASSERT_TRUE(lista.localiza(codigo));
    respostaPergunta = QMessageBox::No;
    lista.tbexcluirClick();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(textos().last(), d.perguntaExclusao);
    pedidos = 0;
    respostaPergunta = BotaoSim;
    ASSERT_TRUE(lista.localiza(codigo));
    lista.tbexcluirClick();
    EXPECT_EQ(pedidos, 2) << "kinship asks the password again after its question";
    EXPECT_EQ(CarregaRegistro(dm(), d, codigo)->value(d.colunaExcluido).toInt(), 0);
    EXPECT_EQ(logs(), 0);
    ganchosFormularios() = GanchosFormularios{};
}
