// The registry list's delete under the re-authentication hook, and the
// registry editors saving only what their user changed.

#include "fixtureregistros.h"

#include "core/base/mensagem.h"
#include "core/database/cfglista.h"
#include "core/database/edicao.h"
#include "core/forms/frmregistros.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/vinculos.h"

#include <QMessageBox>
#include <QSqlQuery>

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

// Each registry editor opened on a stored record; another desk (a connection
// of its own) then saves a change to one field; the editor's user changes
// another field and saves. Both changes stay: the editor writes only the
// field its user changed, never the other desk's back as it loaded it.
TEST_F(Registros, EditorAbertoAntesGravaSoOQueOUsuarioMudou)
{
    struct Caso {
        const char *registro;
        ValoresRegistro novo;  // besides the description
        QString colunaB, textoB;        // the other desk's change
        QString controleA, textoA;      // what the user types
        QString colunaA, gravadoA;      // and how it is stored
        QString gravadoB;               // the other desk's column as stored afterwards
    };
    const Caso casos[] = {
        {"Plano", {{QStringLiteral("pla_valor"), QStringLiteral("10,00")}}, QStringLiteral("pla_valor"),
         QStringLiteral("12,50"), QStringLiteral("edTexto"), QStringLiteral("Carência de 30 dias"),
         QStringLiteral("pla_texto"), QStringLiteral("Carência de 30 dias"), QStringLiteral("12.5")},
        {"Cidade", {{QStringLiteral("cid_uf"), QStringLiteral("PR")}}, QStringLiteral("cid_uf"), QStringLiteral("SC"),
         QStringLiteral("edDescricao"), QStringLiteral("assis"), QStringLiteral("cid_descricao"), QStringLiteral("ASSIS"),
         QStringLiteral("SC")},
        {"Produto", {{QStringLiteral("pro_valor"), QStringLiteral("3,00")}, {QStringLiteral("pro_estoque"), QStringLiteral("4")}},
         QStringLiteral("pro_valor"), QStringLiteral("3,50"), QStringLiteral("edEstoque"), QStringLiteral("9"),
         QStringLiteral("pro_estoque"), QStringLiteral("9"), QStringLiteral("3.5")},
    };
    auto outra = banco().outraConexao();
    for (const Caso &c : casos) {
        const QString nome = QString::fromLatin1(c.registro);
        SCOPED_TRACE(c.registro);
        const DescricaoRegistro &d = Registro(nome);
        ValoresRegistro novo = c.novo;
        novo.insert(d.descricao, QStringLiteral("NOVO"));
        qint64 codigo = 0;
        ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, novo, d.tituloEditor).ok());
        std::unique_ptr<TFrmCadPadrao> editor(EditorRegistro(nome)(nullptr));
        editor->DefineModo(ModoCadastro::Alteracao, codigo);
        editor->show();

        ValoresRegistro b = *LeRegistro(*outra, d, codigo);
        const ValoresRegistro lidosB = b;
        b.insert(c.colunaB, c.textoB);
        qint64 chave = codigo;
        DefineDm(outra.get());
        const Desfecho gravouB = GravaRegistro(*outra, d, ModoCadastro::Alteracao, chave, b, d.tituloEditor, {}, lidosB);
        DefineDm(&dm());
        ASSERT_TRUE(gravouB.ok()) << gravouB.texto.toStdString();

        QWidget *controle = editor->findChild<QWidget *>(c.controleA);
        ASSERT_NE(controle, nullptr);
        MostraTexto(controle, c.textoA);
        editor->btGravar->click();
        ASSERT_TRUE(editor->bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
        const QVariantMap gravado = *CarregaRegistro(dm(), d, codigo);
        EXPECT_EQ(gravado.value(c.colunaA).toString(), c.gravadoA);
        EXPECT_EQ(gravado.value(c.colunaB).toString(), c.gravadoB);
    }
}

// A registry editor open on a record that another desk then deletes, by its
// excluded flag or for good: the save is refused as a deleted record and
// writes nothing, never "saved" into a row no list shows.
TEST_F(Registros, EditorDeRegistroExcluidoPorOutraMesaRecusaAGravacao)
{
    auto outra = banco().outraConexao();
    for (const char *nome : {"Cidade", "Parentesco", "Equipe"}) {
        SCOPED_TRACE(nome);
        const DescricaoRegistro &d = Registro(QString::fromLatin1(nome));
        qint64 codigo = 0;
        ValoresRegistro novo{{d.descricao, QStringLiteral("NOVO")}};
        if (d.tabela == QStringLiteral("cidade")) novo.insert(QStringLiteral("cid_uf"), QStringLiteral("PR"));
        ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Inclusao, codigo, novo, d.tituloEditor).ok());
        std::unique_ptr<TFrmCadPadrao> editor(EditorRegistro(QString::fromLatin1(nome))(nullptr));
        editor->DefineModo(ModoCadastro::Alteracao, codigo);
        editor->show();

        DefineDm(outra.get());
        const Desfecho excluiu = ExcluiRegistro(*outra, d, codigo, QStringLiteral("outra"));
        DefineDm(&dm());
        ASSERT_TRUE(excluiu.ok()) << excluiu.texto.toStdString();

        mensagens.clear();
        MostraTexto(editor->findChild<QWidget *>(QStringLiteral("edDescricao")), QStringLiteral("MUDADO"));
        editor->btGravar->click();
        EXPECT_FALSE(editor->bConfirmou);
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens.back().first, ExcluidoOutraEstacao());
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from %1 where %2 = ? and %3 = 'MUDADO'")
                                       .arg(d.tabela, d.chave, d.descricao),
                                   {codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
}
