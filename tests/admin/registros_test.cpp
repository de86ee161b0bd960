#include "bancoteste.h"
#include "core/base/mensagem.h"

#include "admin/registros.h"
#include "core/base/sessao.h"

#include <QMessageBox>
#include <QSqlQuery>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {

class Registros : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
        respostaPergunta = BotaoSim;
    }

    qint64 conta(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q = dm().executa(sql, valores);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 logs() { return conta(QStringLiteral("select count(*) from logsql")); }
    QString ultimoLog(const QString &coluna)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select first 1 %1 from logsql order by log_codigo desc").arg(coluna));
        if (!q.next()) return {};
        const QVariant v = q.value(0);
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &m : mensagens) t << m.first;
        return t;
    }
};

struct Caso {
    TipoRegistro tipo;
    ValoresRegistro valores;  // besides the description
    QString colunaConferida;  // a further column read back after the include
    QString esperado;
};

}  // namespace

TEST_F(Registros, IncluiAlteraEExcluiCadaRegistroComSuaAuditoria)
{
    const std::vector<Caso> casos = {
        {TipoRegistro::Bairro, {}, {}, {}},
        {TipoRegistro::Equipe, {}, {}, {}},
        {TipoRegistro::Plano,
         {{QStringLiteral("pla_valor"), QStringLiteral("1.234,56")}, {QStringLiteral("pla_texto"), QStringLiteral("Texto livre")}},
         QStringLiteral("pla_valor"), QStringLiteral("1234.56")},
        {TipoRegistro::Produto,
         {{QStringLiteral("pro_valor"), QStringLiteral("10,5")}, {QStringLiteral("pro_emprestimo"), QStringLiteral("1")}},
         QStringLiteral("pro_emprestimo"), QStringLiteral("1")},
        {TipoRegistro::Regiao, {}, {}, {}},
        {TipoRegistro::Setor, {}, {}, {}},
        {TipoRegistro::Parentesco, {}, QStringLiteral("prt_idadelimite"), QStringLiteral("0")},
        {TipoRegistro::MotivoCancelamento, {}, {}, {}},
        {TipoRegistro::Ramal, {{QStringLiteral("ram_ramal"), QStringLiteral("r 21")}}, QStringLiteral("ram_ramal"),
         QStringLiteral("R 21")},
    };
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'ASSIS', 'SP')"));
    const QList<CidadeRegiao> cidades{{1, QStringLiteral("ASSIS")}};

    for (const auto &c : casos) {
        const DescricaoRegistro &d = Registro(c.tipo);
        SCOPED_TRACE(d.tabela.toStdString());
        ValoresRegistro v = c.valores;
        v[d.descricao] = QStringLiteral(" novo d'item ");
        const qint64 antes = logs();
        const int porGravacao = d.auditaGravacao ? 1 : 0;

        qint64 codigo = 0;
        ASSERT_TRUE(GravaRegistro(dm(), d, 1, codigo, v, d.tituloEditor, &cidades));
        ASSERT_GT(codigo, 0);
        auto lido = CarregaRegistro(dm(), d, codigo);
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->value(d.descricao).toString(), QStringLiteral("NOVO D´ITEM"));
        if (!c.colunaConferida.isEmpty()) {
            EXPECT_EQ(lido->value(c.colunaConferida).toString(), c.esperado);
        }
        EXPECT_EQ(logs(), antes + porGravacao);
        if (porGravacao) {
            EXPECT_EQ(ultimoLog(QStringLiteral("log_acao")), QStringLiteral("I"));
            EXPECT_EQ(ultimoLog(QStringLiteral("log_tela")), d.tituloEditor);
        }

        v[d.descricao] = QStringLiteral("alterado");
        ASSERT_TRUE(GravaRegistro(dm(), d, 2, codigo, v, d.tituloEditor, &cidades));
        EXPECT_EQ(CarregaRegistro(dm(), d, codigo)->value(d.descricao).toString(), QStringLiteral("ALTERADO"));
        EXPECT_EQ(logs(), antes + 2 * porGravacao);

        EXPECT_EQ(ExcluiRegistro(dm(), d, codigo, d.tituloLista), ResultadoExclusao::Excluido);
        EXPECT_EQ(textos().last(), QStringLiteral("Exclusão efetuada com sucesso"));
        EXPECT_EQ(mensagens.at(mensagens.size() - 2).first, d.perguntaExclusao);
        EXPECT_EQ(logs(), antes + 2 * porGravacao + 1) << "every delete is audited";
        EXPECT_EQ(ultimoLog(QStringLiteral("log_tela")), d.tituloLista);
        const auto depois = CarregaRegistro(dm(), d, codigo);
        if (d.exclusaoLogica) {
            ASSERT_TRUE(depois) << "soft delete keeps the row";
            EXPECT_EQ(depois->value(d.colunaExcluido).toInt(), 1);
            EXPECT_TRUE(depois->value(d.colunaDataExclusao).toDateTime().isValid());
            EXPECT_EQ(depois->value(d.colunaUsuarioExclusao).toString(), QStringLiteral("7 - ANA"));
            EXPECT_EQ(ultimoLog(QStringLiteral("log_acao")), QStringLiteral("U"));
            EXPECT_EQ(conta(QStringLiteral("select count(*) from %1 where %2 = ? and %3")
                                .arg(d.tabela, d.chave, CondicaoListaRegistro(d)),
                            {codigo}),
                      0)
                << "the list leaves it out";
        } else {
            EXPECT_FALSE(depois) << "real delete";
            EXPECT_EQ(ultimoLog(QStringLiteral("log_acao")), QStringLiteral("D"));
        }
        mensagens.clear();
    }
}

TEST_F(Registros, CamposObrigatoriosRecusamSemGravarNada)
{
    const DescricaoRegistro &plano = Registro(TipoRegistro::Plano);
    qint64 codigo = 0;
    EXPECT_FALSE(GravaRegistro(dm(), plano, 1, codigo, {}, plano.tituloEditor));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Descrição]\n[Valor]")));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from plano")), 0);

    const DescricaoRegistro &regiao = Registro(TipoRegistro::Regiao);
    EXPECT_FALSE(GravaRegistro(dm(), regiao, 1, codigo, {{regiao.descricao, QStringLiteral("NORTE")}}, regiao.tituloEditor,
                               nullptr));
    EXPECT_TRUE(mensagens.back().first.contains(RegiaoSemCidade));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from regiao")), 0);
}

TEST_F(Registros, RegiaoRegravaSuasCidadesNaOrdemDaLista)
{
    for (int i = 1; i <= 3; ++i)
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'PR')"),
                     {i, QStringLiteral("CIDADE %1").arg(i)});
    QList<CidadeRegiao> lista;
    EXPECT_EQ(IncluiCidadeLista(lista, 0, {}), QStringLiteral("Selecione uma cidade para incluir."));
    EXPECT_TRUE(IncluiCidadeLista(lista, 3, QStringLiteral("CIDADE 3")).isEmpty());
    EXPECT_TRUE(IncluiCidadeLista(lista, 1, QStringLiteral("CIDADE 1")).isEmpty());
    EXPECT_EQ(IncluiCidadeLista(lista, 3, QStringLiteral("CIDADE 3")), QStringLiteral("Essa cidade já esta em sua lista."));
    ASSERT_EQ(lista.size(), 2);

    const DescricaoRegistro &d = Registro(TipoRegistro::Regiao);
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, 1, codigo, {{d.descricao, QStringLiteral("SUL")}}, d.tituloEditor, &lista));
    auto lidas = CarregaCidadesRegiao(dm(), codigo);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].codigo, 3);
    EXPECT_EQ(lidas[1].codigo, 1);

    lista = {{2, QStringLiteral("CIDADE 2")}, {3, QStringLiteral("CIDADE 3")}, {1, QStringLiteral("CIDADE 1")}};
    ASSERT_TRUE(GravaRegistro(dm(), d, 2, codigo, {{d.descricao, QStringLiteral("SUL")}}, d.tituloEditor, &lista));
    EXPECT_EQ(conta(QStringLiteral("select rci_codigo from regiaocidade where reg_codigo = ? and cid_codigo = 2"), {codigo}), 1);
    EXPECT_EQ(conta(QStringLiteral("select rci_codigo from regiaocidade where reg_codigo = ? and cid_codigo = 1"), {codigo}), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_sql containing 'regiaocidade'")), 0)
        << "the city list is not audited";
}

TEST_F(Registros, ProdutoGuardaOTipoSoNaInclusaoEAListaSeparaOsTipos)
{
    const DescricaoRegistro &d = Registro(TipoRegistro::Produto);
    qint64 emprestado = 0, funeral = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, 1, emprestado,
                              {{d.descricao, QStringLiteral("CADEIRA DE RODAS")}, {QStringLiteral("pro_valor"), QStringLiteral("0")},
                               {QStringLiteral("pro_emprestimo"), QStringLiteral("1")}},
                              d.tituloEditor));
    ASSERT_TRUE(GravaRegistro(dm(), d, 1, funeral,
                              {{d.descricao, QStringLiteral("URNA")}, {QStringLiteral("pro_valor"), QStringLiteral("900")}},
                              d.tituloEditor));
    // Altered from the funeral menu: the loan flag stays.
    ASSERT_TRUE(GravaRegistro(dm(), d, 2, emprestado,
                              {{d.descricao, QStringLiteral("CADEIRA")}, {QStringLiteral("pro_valor"), QStringLiteral("1")},
                               {QStringLiteral("pro_emprestimo"), QStringLiteral("0")}},
                              d.tituloEditor));
    EXPECT_EQ(CarregaRegistro(dm(), d, emprestado)->value(QStringLiteral("pro_emprestimo")).toInt(), 1);
    EXPECT_EQ(CarregaRegistro(dm(), d, emprestado)->value(QStringLiteral("pro_natureza")).toInt(), 0);

    const auto lista = [&](int tipo) {
        return conta(QStringLiteral("select max(pro_codigo) from produto where ") + CondicaoListaRegistro(d, tipo));
    };
    EXPECT_EQ(lista(1), emprestado);
    EXPECT_EQ(lista(0), funeral);
    EXPECT_EQ(LinhaPermissaoProduto(1), 1132);
    EXPECT_EQ(LinhaPermissaoProduto(0), 1089);
}

TEST_F(Registros, RamalNumeradoPeloGeradorDosBairros)
{
    const DescricaoRegistro &bairro = Registro(TipoRegistro::Bairro);
    const DescricaoRegistro &ramal = Registro(TipoRegistro::Ramal);
    qint64 b = 0, r = 0;
    ASSERT_TRUE(GravaRegistro(dm(), bairro, 1, b, {{bairro.descricao, QStringLiteral("CENTRO")}}, bairro.tituloEditor));
    ASSERT_TRUE(GravaRegistro(dm(), ramal, 1, r,
                              {{ramal.descricao, QStringLiteral("RECEPÇÃO")}, {QStringLiteral("ram_ramal"), QStringLiteral("201")}},
                              ramal.tituloEditor));
    EXPECT_EQ(r, b + 1);
}

TEST_F(Registros, ExclusaoRealDeRegistroEmUsoERecusadaComOQueOUsa)
{
    const DescricaoRegistro &equipe = Registro(TipoRegistro::Equipe);
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), equipe, 1, codigo, {{equipe.descricao, QStringLiteral("VENDAS")}}, equipe.tituloEditor));
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, equ_codigo) values (1, 'BETO', ?)"), {codigo});
    const qint64 antes = logs();

    EXPECT_EQ(ExcluiRegistro(dm(), equipe, codigo, equipe.tituloLista), ResultadoExclusao::EmUso);
    EXPECT_EQ(textos().last(), QStringLiteral("Essa equipe não pode ser excluída, pois está em uso em: colaboradores (1)."));
    EXPECT_TRUE(CarregaRegistro(dm(), equipe, codigo));
    EXPECT_EQ(logs(), antes);

    dm().executa(QStringLiteral("update colaborador set equ_codigo = null"));
    EXPECT_EQ(ExcluiRegistro(dm(), equipe, codigo, equipe.tituloLista), ResultadoExclusao::Excluido);
    EXPECT_FALSE(CarregaRegistro(dm(), equipe, codigo));
}

TEST_F(Registros, ProdutoUsadoNumItemDeFuneralNaoEExcluido)
{
    // The funeral module's item table, as that module lays it out.
    if (conta(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'FUNERALITENS'")) == 0) {
        dm().executa(QStringLiteral("create table funeralitens (ful_codigo integer, fit_codigo integer, pro_codigo integer)"));
        dm().ConfirmaTransacao();
    }
    const DescricaoRegistro &d = Registro(TipoRegistro::Produto);
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, 1, codigo,
                              {{d.descricao, QStringLiteral("URNA")}, {QStringLiteral("pro_valor"), QStringLiteral("900")}},
                              d.tituloEditor));
    dm().executa(QStringLiteral("insert into funeralitens (ful_codigo, fit_codigo, pro_codigo) values (1, 1, ?)"), {codigo});
    EXPECT_EQ(ExcluiRegistro(dm(), d, codigo, d.tituloLista), ResultadoExclusao::EmUso);
    EXPECT_EQ(textos().last(), QStringLiteral("Esse produto não pode ser excluído, pois está em uso em: itens de funerais (1)."));
    EXPECT_TRUE(CarregaRegistro(dm(), d, codigo));
}

TEST_F(Registros, RespostaNaoOuSegundaSenhaRecusadaNaoExclui)
{
    const DescricaoRegistro &d = Registro(TipoRegistro::Parentesco);
    qint64 codigo = 0;
    ASSERT_TRUE(GravaRegistro(dm(), d, 1, codigo, {{d.descricao, QStringLiteral("FILHO")}}, d.tituloEditor));
    respostaPergunta = QMessageBox::No;
    EXPECT_EQ(ExcluiRegistro(dm(), d, codigo, d.tituloLista), ResultadoExclusao::Desistiu);
    respostaPergunta = BotaoSim;
    int pedidos = 0;
    EXPECT_EQ(ExcluiRegistro(dm(), d, codigo, d.tituloLista, [&] { return ++pedidos, false; }), ResultadoExclusao::Desistiu);
    EXPECT_EQ(pedidos, 1) << "kinship asks the password again after its question";
    EXPECT_EQ(CarregaRegistro(dm(), d, codigo)->value(d.colunaExcluido).toInt(), 0);
    EXPECT_EQ(logs(), 0);
}

TEST_F(Registros, AbaDeDescontoDoPlano)
{
    EXPECT_TRUE(MostraAbaDesconto(QStringLiteral("00000000001000000")));
    EXPECT_FALSE(MostraAbaDesconto(QStringLiteral("00000000000100000")));
    EXPECT_FALSE(MostraAbaDesconto(QStringLiteral("0000")));
}

TEST_F(Registros, GravacaoQueFalhaDesfazTudoERegistraOErro)
{
    errosEsperados = true;
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'ASSIS', 'SP')"));
    const DescricaoRegistro &d = Registro(TipoRegistro::Regiao);
    // The second city does not exist: the region's insert must not survive it.
    const QList<CidadeRegiao> cidades{{1, QStringLiteral("ASSIS")}, {99, QStringLiteral("NENHUMA")}};
    qint64 codigo = 0;
    EXPECT_FALSE(GravaRegistro(dm(), d, 1, codigo, {{d.descricao, QStringLiteral("OESTE")}}, d.tituloEditor, &cidades));
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(textos().last(), QStringLiteral("Erro ao concluir essa operação"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from regiao")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from regiaocidade")), 0);
    EXPECT_EQ(logs(), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("FrmCadRegiao")));
}

TEST_F(Registros, BuscaDeRamaisPelaDescricao)
{
    const DescricaoRegistro &d = Registro(TipoRegistro::Ramal);
    for (const auto &[descricao, numero] : {std::pair{QStringLiteral("RECEPÇÃO"), QStringLiteral("201")},
                                           std::pair{QStringLiteral("FINANCEIRO"), QStringLiteral("305")},
                                           std::pair{QStringLiteral("ATENDIMENTO RECEPÇÃO 2"), QStringLiteral("202")}}) {
        qint64 codigo = 0;
        ASSERT_TRUE(GravaRegistro(dm(), d, 1, codigo, {{d.descricao, descricao}, {QStringLiteral("ram_ramal"), numero}},
                                  d.tituloEditor));
    }
    const auto achados = BuscaRamais(dm(), QStringLiteral("RECEP"));
    ASSERT_EQ(achados.size(), 2);
    EXPECT_EQ(achados[0].descricao, QStringLiteral("ATENDIMENTO RECEPÇÃO 2"));
    EXPECT_EQ(achados[1].ramal, QStringLiteral("201"));
    EXPECT_EQ(BuscaRamais(dm(), QString()).size(), 3);
    EXPECT_TRUE(BuscaRamais(dm(), QStringLiteral("X'Y")).isEmpty());
}
