// The AMB and CID tables: exam codes typed and never repeated, exam groups
// whose exams are replaced and deleted with them, the CID prefix search and
// each doctor's frequent marks, and the columns every doctor gets.

#include "duasmesas.h"
#include "fixturetabelasexames.h"
#include "textoscolados.h"

#include "clinic/agrupamentoamb.h"
#include "clinic/colunasmedico.h"
#include "clinic/exames.h"
#include "clinic/frequenciamedicos.h"
#include "clinic/medicamentos.h"
#include "clinic/tabelaamb.h"
#include "clinic/tabelacid.h"
#include "admin/cadastros.h"
#include "core/database/edicao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velkor::teste {
namespace {

class TabelasExames : public FixtureTabelasExames {
protected:
    void SetUp() override
    {
        FixtureTabelasExames::SetUp();
        RegistraRegistro(DescricaoAgrupamentoAmb());
    }

    static QStringList codigos(const QList<ItemFrequente> &itens)
    {
        QStringList r;
        for (const auto &i : itens) r << i.codigo;
        return r;
    }

    Desfecho gravaGrupo(ModoCadastro modo, qint64 &grupo, const QString &nome, const QList<qint64> &exames)
    {
        return GravaRegistro(dm(), Registro(QStringLiteral("AgrupamentoAMB")), modo, grupo,
                             {{QStringLiteral("egr_descricao"), nome}}, QStringLiteral("Agrupamento AMB"),
                             ExamesDoAgrupamento(exames));
    }

    int links(qint64 grupo)
    {
        return umValor(QStringLiteral("select count(*) from ambagrupada where egr_codigo = ?"), {grupo}).toInt();
    }
};

TEST_F(TabelasExames, CodigoAmbEhUmNumeroInteiroQueNaoSeRepete)
{
    ASSERT_TRUE(GravaAmb(dm(), ModoCadastro::Inclusao, {QStringLiteral(" 200 "), QStringLiteral("ureia")}).ok());
    EXPECT_EQ(umValor(QStringLiteral("select amb_descricao from amb where amb_codigo = 200")).toString(),
              QStringLiteral("UREIA"));
    EXPECT_TRUE(AmbCadastrado(dm(), QStringLiteral("200")));
    EXPECT_FALSE(AmbCadastrado(dm(), QStringLiteral("201")));

    // The same code again is refused and the first name kept.
    const Desfecho repetido = GravaAmb(dm(), ModoCadastro::Inclusao, {QStringLiteral("200"), QStringLiteral("OUTRO")});
    EXPECT_TRUE(repetido.recusou());
    EXPECT_EQ(repetido.texto, AmbRepetido);
    EXPECT_EQ(umValor(QStringLiteral("select amb_descricao from amb where amb_codigo = 200")).toString(),
              QStringLiteral("UREIA"));

    // A code that is no whole number above 0 never reaches the table.
    for (const char *codigo : {"12a", "0", "-3", "1.5", "1,5", "99999999999", "1 or 1=1"}) {
        const Desfecho d = GravaAmb(dm(), ModoCadastro::Inclusao, {QString::fromLatin1(codigo), QStringLiteral("X")});
        EXPECT_EQ(d.texto, AmbCodigoInvalido) << codigo;
        EXPECT_FALSE(AmbCadastrado(dm(), QString::fromLatin1(codigo))) << codigo;
    }
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from amb")).toInt(), 4);

    const Desfecho vazio = GravaAmb(dm(), ModoCadastro::Inclusao, {QString(), QStringLiteral("  ")});
    EXPECT_TRUE(vazio.recusou());
    EXPECT_TRUE(vazio.texto.contains(QStringLiteral("[Código]")));
    EXPECT_TRUE(vazio.texto.contains(QStringLiteral("[Descrição]")));

    // Altering changes the name of the code.
    ASSERT_TRUE(GravaAmb(dm(), ModoCadastro::Alteracao, {QStringLiteral("200"), QStringLiteral("ureia sérica")}).ok());
    const auto lido = CarregaAmb(dm(), 200);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->descricao, QStringLiteral("UREIA SÉRICA"));
    EXPECT_FALSE(CarregaAmb(dm(), 999));
}

TEST_F(TabelasExames, PesquisaDoCidPeloInicioDoNomeComPorcentoESublinhadoComoDigitados)
{
    const struct {
        const char *texto;
        QStringList esperados;
    } casos[] = {
        {"", {"Z991", "Z992", "X02", "X01", "A00", "A01"}},
        {"col", {"A00"}},  // case and accents aside
        {"FEBRES", {"A01"}},
        {"TIFÓIDE", {}},   // a prefix, not anywhere in the name
        {"100%", {"Z991"}},
        {"100", {"Z991", "Z992"}},
        {"A_B", {"X01"}},
        {"A%", {}},
        {"SEM", {}},  // rows without a code are never listed
    };
    for (const auto &c : casos)
        EXPECT_EQ(codigos(PesquisaCid(dm(), QString::fromUtf8(c.texto), false, 0)), c.esperados) << c.texto;
}

// The three lists that follow what is typed (the disease, the exam, the
// medicine): a text pasted into them finds what it names, and whatever else
// is pasted (a chat message, a page, a line break) finds nothing, never an error.
TEST_F(TabelasExames, PesquisasAoDigitarComTextosColadosNaoAchamNadaSemErro)
{
    dm().executa(QStringLiteral("insert into medicamento (mto_codigo, mto_nome) values (901, 'DIPIRONA 500MG')"));
    using Pesquisa = std::function<qsizetype(const QString &)>;
    const Pesquisa cid = [&](const QString &t) { return PesquisaCid(dm(), t, false, 0).size(); };
    const Pesquisa amb = [&](const QString &t) { return PesquisaExamesAmb(dm(), t, false, 0).size(); };
    const Pesquisa medicamento = [&](const QString &t) { return PesquisaMedicamentos(dm(), t).size(); };
    EXPECT_EQ(cid(QStringLiteral("  febres tifóide ")), 1);
    EXPECT_EQ(amb(QStringLiteral("Hemograma\u00A0completo")), 1);
    EXPECT_EQ(medicamento(QStringLiteral("dipirona 500")), 1);
    for (const TextoColado &c : TextosColados()) {
        SCOPED_TRACE(c.nome);
        for (const Pesquisa &pesquisa : {cid, amb, medicamento}) {
            qsizetype achados = -1;
            EXPECT_NO_THROW(achados = pesquisa(c.texto));
            EXPECT_EQ(achados, 0);
        }
    }
}

TEST_F(TabelasExames, MarcasDeFrequenteDeCadaMedicoEUmaMarcaNulaContaComoZero)
{
    // The first click of a doctor without columns adds them and marks.
    ASSERT_TRUE(AlternaFrequenteCid(dm(), QStringLiteral("A01"), DraHelena).ok());
    ASSERT_TRUE(AlternaFrequenteAmb(dm(), 102, DraHelena).ok());
    EXPECT_EQ(umValor(QStringLiteral("select cid_freq21 from cid where cid_codigo = 'A01'")).toInt(), 1);
    EXPECT_EQ(umValor(QStringLiteral("select amb_freq21 from amb where amb_codigo = 102")).toInt(), 1);

    // Another doctor's columns exist, still null: his first click marks too.
    ASSERT_TRUE(CriaColunasMedico(dm(), {ColunaFrequenteCid(), ColunaFrequenteAmb()}, DrPaulo).ok());
    ASSERT_TRUE(umValor(QStringLiteral("select cid_freq22 from cid where cid_codigo = 'A00'")).isNull());
    ASSERT_TRUE(AlternaFrequenteCid(dm(), QStringLiteral("A00"), DrPaulo).ok());
    ASSERT_TRUE(AlternaFrequenteAmb(dm(), 102, DrPaulo).ok());
    EXPECT_EQ(umValor(QStringLiteral("select cid_freq22 from cid where cid_codigo = 'A00'")).toInt(), 1);

    // Each doctor lists his own.
    EXPECT_EQ(codigos(PesquisaCid(dm(), {}, true, DraHelena)), QStringList{QStringLiteral("A01")});
    EXPECT_EQ(codigos(PesquisaCid(dm(), {}, true, DrPaulo)), QStringList{QStringLiteral("A00")});
    const auto todos = PesquisaCid(dm(), QStringLiteral("FEBRES"), false, DrPaulo);
    ASSERT_EQ(todos.size(), 1);
    EXPECT_FALSE(todos[0].frequente);

    // A second click unmarks, for him alone.
    ASSERT_TRUE(AlternaFrequenteAmb(dm(), 102, DrPaulo).ok());
    EXPECT_EQ(umValor(QStringLiteral("select amb_freq22 from amb where amb_codigo = 102")).toInt(), 0);
    EXPECT_EQ(umValor(QStringLiteral("select amb_freq21 from amb where amb_codigo = 102")).toInt(), 1);

    // A code no longer there, or a session without a staff member: the box, nothing written.
    const Desfecho sumiu = AlternaFrequenteCid(dm(), QStringLiteral("B99"), DraHelena);
    EXPECT_EQ(sumiu.texto, ErroFrequenteCid);
    EXPECT_FALSE(AlternaFrequenteAmb(dm(), 102, 0).ok());
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(TabelasExames, AgrupamentoGravaSoLinhasComExameETrocaOsExamesATodaGravacao)
{
    qint64 grupo = 0;
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Inclusao, grupo, QStringLiteral("check-up"), {101, 0, 103}).ok());
    ASSERT_GT(grupo, 0);
    EXPECT_EQ(umValor(QStringLiteral("select egr_descricao from exameagrupamento where egr_codigo = ?"), {grupo})
                  .toString(),
              QStringLiteral("CHECK-UP"));
    const auto exames = ExamesAgrupamento(dm(), grupo);
    ASSERT_EQ(exames.size(), 2);
    EXPECT_EQ(exames[0].descricao, QStringLiteral("HEMOGRAMA COMPLETO"));  // by name
    EXPECT_EQ(exames[1].codigo, 103);

    // Altered: the list replaces the old one; an empty list (one empty row) leaves none.
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Alteracao, grupo, QStringLiteral("CHECK-UP"), {102}).ok());
    EXPECT_EQ(ExamesAgrupamento(dm(), grupo).value(0).codigo, 102);
    EXPECT_EQ(links(grupo), 1);
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Alteracao, grupo, QStringLiteral("CHECK-UP"), {0}).ok());
    EXPECT_EQ(links(grupo), 0);
    qint64 semExames = 0;
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Inclusao, semExames, QStringLiteral("VAZIO"), {0}).ok());
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from ambagrupada")).toInt(), 0);

    // An exam that is not in the table undoes the whole save.
    errosEsperados = true;
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Alteracao, grupo, QStringLiteral("CHECK-UP"), {101}).ok());
    const Desfecho invalido = gravaGrupo(ModoCadastro::Alteracao, grupo, QStringLiteral("OUTRO"), {102, 555});
    EXPECT_TRUE(invalido.falhou());
    EXPECT_EQ(ExamesAgrupamento(dm(), grupo).value(0).codigo, 101);
    EXPECT_EQ(links(grupo), 1);
    EXPECT_EQ(umValor(QStringLiteral("select egr_descricao from exameagrupamento where egr_codigo = ?"), {grupo})
                  .toString(),
              QStringLiteral("CHECK-UP"));
    EXPECT_FALSE(logErro().isEmpty());

    qint64 semNome = 0;
    EXPECT_TRUE(gravaGrupo(ModoCadastro::Inclusao, semNome, QString(), {101}).texto.contains(QStringLiteral("[Descrição]")));
    EXPECT_EQ(semNome, 0);
}

TEST_F(TabelasExames, ExcluirUmAgrupamentoLevaSeusExamesEOCodigoNaoVolta)
{
    const QString tela = QStringLiteral("Agrupamento AMB");
    qint64 grupo = 0;
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Inclusao, grupo, QStringLiteral("ROTINA"), {101, 102}).ok());
    const Desfecho d = ExcluiRegistro(dm(), Registro(QStringLiteral("AgrupamentoAMB")), grupo, tela);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, ExclusaoEfetuada);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from exameagrupamento")).toInt(), 0);
    EXPECT_EQ(links(grupo), 0);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from logsql where log_tela = ?"), {tela}).toInt(), 1);

    qint64 novo = 0;
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Inclusao, novo, QStringLiteral("ROTINA"), {101}).ok());
    EXPECT_GT(novo, grupo);
    EXPECT_EQ(links(novo), 1);
}

TEST_F(TabelasExames, ColunasDeFrequenciaDosMedicosDuasVezesNaoAcrescentaNada)
{
    const int antes = colunasFrequencia();
    const Desfecho primeira = CriaFrequenciaMedicos(dm());
    ASSERT_TRUE(primeira.ok()) << primeira.texto.toStdString();
    EXPECT_EQ(primeira.texto, FrequenciaCriada);
    // Dra. Helena, Dr. Paulo and the deleted doctor; not the collector.
    EXPECT_EQ(colunasFrequencia(), antes + 6);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relation_fields where rdb$field_name = 'AMB_FREQ24'"))
                  .toInt(),
              1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from rdb$relation_fields where rdb$field_name = 'CID_FREQ23'"))
                  .toInt(),
              0);
    EXPECT_EQ(CriaFrequenciaMedicos(dm()).texto, FrequenciaCriada);
    EXPECT_EQ(colunasFrequencia(), antes + 6);
}

TEST_F(TabelasExames, ColunasDeFrequenciaInformamOErroEmVezDoSucesso)
{
    errosEsperados = true;
    dm().executaComando(QStringLiteral("drop table cid"));
    const Desfecho d = CriaFrequenciaMedicos(dm());
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(ErroCriacaoColunas));
    EXPECT_NE(d.texto, FrequenciaCriada);
    EXPECT_FALSE(logErro().isEmpty());
}

TEST_F(TabelasExames, OCodigoDoCidNaoEhACidadeDeMesmoNomeDeColuna)
{
    // cid.cid_codigo (a disease, text) shares its name with the city key:
    // deleting a city does not count diseases, nor fail on a long city code.
    RegistraDescricoesCadastros();
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (123456, 'LONGE', 'SP')"));
    dm().executa(QStringLiteral("insert into cid (cid_codigo, cid_descricao) values ('7', 'SETE')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (7, 'PERTO', 'SP')"));
    for (const qint64 cidade : {123456, 7}) {
        const Desfecho d = ExcluiRegistro(dm(), Registro(QStringLiteral("Cidade")), cidade, QStringLiteral("Cidade"));
        EXPECT_TRUE(d.ok()) << cidade << " " << d.texto.toStdString();
    }
}

}  // namespace
// A group opened on two desks: B adds an exam and saves; A, loaded before,
// takes another out and renames the group. Both changes stay.
TEST_F(TabelasExames, AgrupamentoDeDuasMesasGuardaOQueCadaUmaMudou)
{
    const DescricaoRegistro &d = Registro(QStringLiteral("AgrupamentoAMB"));
    qint64 grupo = 0;
    ASSERT_TRUE(gravaGrupo(ModoCadastro::Inclusao, grupo, QStringLiteral("CHECK-UP"), {101, 102}).ok());
    const ValoresRegistro lidos = *LeRegistro(dm(), d, grupo);
    const QList<qint64> examesLidos{101, 102};

    auto outra = banco().outraConexao();
    DefineDm(outra.get());
    qint64 chave = grupo;
    const Desfecho b = GravaRegistro(*outra, d, ModoCadastro::Alteracao, chave, lidos, QStringLiteral("Agrupamento AMB"),
                                     ExamesDoAgrupamento({101, 102, 103}, examesLidos), lidos);
    DefineDm(&dm());
    ASSERT_TRUE(b.ok()) << b.texto.toStdString();

    ValoresRegistro a = lidos;
    a.insert(d.descricao, QStringLiteral("CHECK-UP ANUAL"));
    ASSERT_TRUE(GravaRegistro(dm(), d, ModoCadastro::Alteracao, chave, a, QStringLiteral("Agrupamento AMB"),
                              ExamesDoAgrupamento({102}, examesLidos), lidos)
                    .ok());
    QList<qint64> exames;
    for (const ExameAgrupado &e : ExamesAgrupamento(dm(), grupo)) exames << e.codigo;
    std::sort(exames.begin(), exames.end());
    EXPECT_EQ(exames, (QList<qint64>{102, 103}));
    EXPECT_EQ(umValor(QStringLiteral("select egr_descricao from exameagrupamento where egr_codigo = ?"), {grupo})
                  .toString(),
              QStringLiteral("CHECK-UP ANUAL"));
}

// Two desks on an AMB exam and on a medicine: A writes only what it changed,
// each while B left it as A loaded it; the same field changed by both
// refuses A's save, naming it.
TEST_F(TabelasExames, ExameEMedicamentoDeDuasMesasGravamSoOQueCadaUmaMudou)
{
    auto outra = banco().outraConexao();
    ASSERT_TRUE(GravaAmb(dm(), ModoCadastro::Inclusao, {QStringLiteral("300"), QStringLiteral("GLICOSE")}).ok());
    const RegraDoRegistro<DadosAmb> amb{[](TDm &banco) { return CarregaAmb(banco, 300); },
                                        [](TDm &banco, DadosAmb &a) { return GravaAmb(banco, ModoCadastro::Alteracao, a); }};
    const CasoDuasMesas<DadosAmb> casosAmb[] = {
        {"B mudou o nome, A não mexeu", [](DadosAmb &a) { a.descricao = QStringLiteral("GLICEMIA"); },
         [](DadosAmb &) {}, {}, [](const DadosAmb &a) { EXPECT_EQ(a.descricao, QStringLiteral("GLICEMIA")); }},
        {"B e A mudaram o nome", [](DadosAmb &a) { a.descricao = QStringLiteral("GLICEMIA DE JEJUM"); },
         [](DadosAmb &a) { a.descricao = QStringLiteral("GLICOSE SÉRICA"); },
         AlteradoOutraEstacao(QStringLiteral("\"Descrição\"")),
         [](const DadosAmb &a) { EXPECT_EQ(a.descricao, QStringLiteral("GLICEMIA DE JEJUM")); }},
    };
    for (const auto &caso : casosAmb) DuasMesas(dm(), *outra, amb, caso);

    constexpr int Medico = 1;
    ASSERT_TRUE(CriaColunasMedico(dm(), ColunasPosologia(), Medico).ok());
    Medicamento novo = NovoMedicamento(QStringLiteral("dipirona"));
    ASSERT_TRUE(GravaMedicamento(dm(), ModoCadastro::Inclusao, novo, Medico, QStringLiteral("Medicamento")).ok());
    const qint64 codigo = novo.codigo;
    const RegraDoRegistro<Medicamento> medicamento{
        [codigo](TDm &banco) { return LeMedicamento(banco, codigo, Medico); },
        [](TDm &banco, Medicamento &m) {
            return GravaMedicamento(banco, ModoCadastro::Alteracao, m, Medico, QStringLiteral("Medicamento"));
        }};
    const CasoDuasMesas<Medicamento> casosMedicamento[] = {
        {"B mudou a via, A uma posologia", [](Medicamento &m) { m.uso = 1; },
         [](Medicamento &m) { m.posologias[0] = QStringLiteral("1 comprimido de 8 em 8 horas"); }, {},
         [](const Medicamento &m) {
             EXPECT_EQ(m.uso, 1);
             EXPECT_EQ(m.posologias[0], QStringLiteral("1 COMPRIMIDO DE 8 EM 8 HORAS"));
         }},
        {"B e A mudaram o nome", [](Medicamento &m) { m.nome = QStringLiteral("DIPIRONA SÓDICA"); },
         [](Medicamento &m) { m.nome = QStringLiteral("NOVALGINA"); },
         AlteradoOutraEstacao(QStringLiteral("\"%1\"").arg(RotuloDescricaoMedicamento)),
         [](const Medicamento &m) { EXPECT_EQ(m.nome, QStringLiteral("DIPIRONA SÓDICA")); }},
    };
    for (const auto &caso : casosMedicamento) DuasMesas(dm(), *outra, medicamento, caso);
}

}  // namespace velkor::teste
