// The medical guide's registries and doctors: the doctor list's rows, a
// doctor saved and changed with his lists, two desks saving one doctor,
// empty grid rows, a failed save, and deletes refused while something still
// names the row.

#include "duasmesas.h"
#include "fixtureguia.h"

#include "core/database/edicao.h"
#include "core/database/linhas.h"
#include "core/database/registros.h"
#include "partners/guiamedico.h"
#include "partners/medicos.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velkor::teste {
namespace {

using Guia = FixtureGuia;

// ANA's three specialities and two clinics pair up into 3 x 2 = 6 rows, and the doctor with no
// links still gets one row, so the list has to keep doctors whose joins find nothing. That gives
// the seven expected here.
TEST_F(Guia, ListaDeMedicosTemUmaLinhaPorClinicaEEspecialidade)
{
    medico(QStringLiteral("ANA"), {Cardiologia, Pediatria, Dermatologia}, {ClinicaCentro, ClinicaNorte});
    medico(QStringLiteral("SEM VINCULOS"), {}, {});
    const Linhas todas = LeLinhas(dm(), ConsultaMedicos());
    EXPECT_EQ(todas.tamanho(), 7) << "six for the doctor of two clinics and three specialities, one for the other";
    // "Esp/Cidade": a speciality followed by a city.
    const Linhas achadas = LeLinhas(dm(), ConsultaMedicos() + QStringLiteral(" and med_filtro like ?"),
                                    {QStringLiteral("PEDIATRIA LONDRINA%")});
    // Of ANA's six pairs only Pediatria with the north clinic matches the filter. The assert also
    // stops the test before values[0] is read from an empty result.
    ASSERT_EQ(achadas.tamanho(), 1);
    EXPECT_EQ(achadas.valores[0].value(achadas.coluna(QStringLiteral("CLI_NOME"))).toString(),
              QStringLiteral("CLINICA NORTE"));
}

// Takes one doctor through insert, read, change and read again. GravaMedico puts the new code into
// m, and the later steps all find the doctor by it.
TEST_F(Guia, MedicoGravadoRelidoEAlterado)
{
    DadosMedico m;
    m.nome = QStringLiteral("joão d'avila");
    m.crm = QStringLiteral("5555");
    m.rqe = QStringLiteral("77");
    m.vlrPlano = Money::fromInt(80);
    // In the Brazilian form the dot groups thousands and the comma starts the cents, so this is
    // 1250.50. The cents show whether the value survives the trip to the database and back.
    m.vlrParticular = *Money::fromBr(QStringLiteral("1.250,50"));
    m.dtAtualizacao = QDate(2026, 3, 1);
    m.obs = QStringLiteral("ATENDE SÁBADOS");
    // Given with Pediatria first, while the check after the save expects Cardiologia first. The
    // helper's order is therefore not the order in which the links were entered.
    m.especialidades = {Pediatria, Cardiologia};
    m.clinicas = {ClinicaNorte};
    ASSERT_TRUE(GravaMedico(dm(), ModoCadastro::Inclusao, m).ok());
    ASSERT_GT(m.codigo, 0);

    const auto lido = CarregaMedico(dm(), m.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, QStringLiteral("JOÃO D´AVILA")) << "upper case, the apostrophe as stored data keeps it";
    EXPECT_EQ(lido->vlrParticular, *Money::fromBr(QStringLiteral("1.250,50")));
    EXPECT_EQ(lido->dtAtualizacao, QDate(2026, 3, 1));
    // Neither situacao nor divulgar was set above, so these two checks fix what a new doctor gets
    // by default: 1 in both.
    EXPECT_EQ(lido->situacao, 1);
    EXPECT_EQ(lido->divulgar, 1);
    EXPECT_EQ(especialidadesDe(m.codigo), (QList<qint64>{Cardiologia, Pediatria}));

    // The change starts from the record as read, so the fields left alone are saved with their
    // stored values and not with the defaults of an empty DadosMedico.
    DadosMedico alterado = *lido;
    alterado.especialidades = {Dermatologia};
    alterado.clinicas = {ClinicaCentro, ClinicaNorte};
    alterado.situacao = 0;
    ASSERT_TRUE(GravaMedico(dm(), ModoCadastro::Alteracao, alterado).ok());
    EXPECT_EQ(especialidadesDe(m.codigo), (QList<qint64>{Dermatologia})) << "the list replaced as a whole";
    // The clinics grow from one to two while both old specialities give way to a new one, so a
    // single save covers adding links as well as removing them.
    EXPECT_EQ(clinicasDe(m.codigo), (QList<qint64>{ClinicaCentro, ClinicaNorte}));
    EXPECT_EQ(CarregaMedico(dm(), m.codigo)->situacao, 0);
}

// A grid keeps an empty first row for an empty list: it is no link.
// Two desks on a doctor: A writes only the fields and links it changed,
// each while B left it as A loaded it; a field both changed refuses A's
// save, naming it, and writes nothing.
TEST_F(Guia, MedicoDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    const qint64 codigo = medico(QStringLiteral("DR. PAULO"), {Pediatria}, {ClinicaNorte, ClinicaCentro});
    // The two callbacks are how DuasMesas reaches a doctor: the first loads him by the captured
    // code, the second saves whatever record it is handed. The code is captured by value, so the
    // rule does not depend on the local variable.
    const RegraDoRegistro<DadosMedico> regra{[codigo](TDm &banco) { return CarregaMedico(banco, codigo); },
                                             [](TDm &banco, DadosMedico &m) {
                                                 return GravaMedico(banco, ModoCadastro::Alteracao, m);
                                             }};
    // Each case holds its title, B's change, A's change, the refusal expected for A (empty when
    // A's save must pass) and a check of the doctor as he ends up.
    const CasoDuasMesas<DadosMedico> casos[] = {
        {"B mudou o valor e incluiu uma especialidade, A o fone e retirou uma clínica",
         [](DadosMedico &m) {
             m.vlrPlano = Money::fromInt(90);
             m.especialidades << Dermatologia;
         },
         [](DadosMedico &m) {
             m.celular = QStringLiteral("(44) 99999-0000");
             m.clinicas.removeAll(ClinicaNorte);
         },
         {},
         [](const DadosMedico &m) {
             EXPECT_EQ(m.vlrPlano, Money::fromInt(90));
             EXPECT_EQ(m.celular, QStringLiteral("(44) 99999-0000"));
             // The order of the links is not under test, so a copy is sorted before the
             // comparison; m is const and cannot be sorted in place.
             QList<qint64> especialidades = m.especialidades;
             std::sort(especialidades.begin(), especialidades.end());
             EXPECT_EQ(especialidades, (QList<qint64>{Pediatria, Dermatologia}));
             EXPECT_EQ(m.clinicas, (QList<qint64>{ClinicaCentro}));
         }},
        {"B e A mudaram o valor do plano", [](DadosMedico &m) { m.vlrPlano = Money::fromInt(90); },
         [](DadosMedico &m) {
             m.vlrPlano = Money::fromInt(85);
             m.celular = QStringLiteral("(44) 99999-0000");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Vlr.Plano\"")),
         [](const DadosMedico &m) {
             // B's 90 stays and A's 85 is dropped. The phone, which B never touched, must be
             // dropped with it, because a refused save is refused whole.
             EXPECT_EQ(m.vlrPlano, Money::fromInt(90));
             EXPECT_TRUE(m.celular.isEmpty()) << "nothing of the refused save";
         }},
    };
    auto outra = banco().outraConexao();
    for (const auto &caso : casos) {
        // Each case from the doctor as created.
        DadosMedico inicial = *CarregaMedico(dm(), codigo);
        // Only the fields that the cases touch are put back. Without this the first case would
        // leave the value at 90, and B's change to 90 in the second case would change nothing, so
        // no conflict would arise.
        inicial.vlrPlano = Money();
        inicial.celular.clear();
        inicial.especialidades = {Pediatria};
        inicial.clinicas = {ClinicaNorte, ClinicaCentro};
        ASSERT_TRUE(GravaMedico(dm(), ModoCadastro::Alteracao, inicial).ok());
        DuasMesas(dm(), *outra, regra, caso);
    }
}

// A code of 0 is dropped and a repeated code is stored once: {Pediatria, 0, Pediatria} ends as the
// single link {Pediatria}. The clinic list {0} ends with no link at all.
TEST_F(Guia, LinhaVaziaDaGradeNaoEVinculo)
{
    struct Caso {
        QList<qint64> grade;
        QList<qint64> gravados;
    };
    const Caso casos[] = {{{0}, {}}, {{0, Pediatria}, {Pediatria}}, {{Pediatria, 0, Pediatria}, {Pediatria}}};
    for (const Caso &c : casos) {
        // A new record for each case, so that the code filled in by one insert is not carried into
        // the next.
        DadosMedico m;
        m.nome = QStringLiteral("CASO");
        m.especialidades = c.grade;
        m.clinicas = {0};
        const Desfecho d = GravaMedico(dm(), ModoCadastro::Inclusao, m);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(especialidadesDe(m.codigo), c.gravados);
        EXPECT_TRUE(clinicasDe(m.codigo).isEmpty());
    }
}

// The save is a single unit: one bad link undoes the new name and the good link as well. Pediatria
// is valid and stands before 999, so a save that stopped halfway could leave it behind.
TEST_F(Guia, FalhaNaGravacaoMantemMedicoEVinculosAntigos)
{
    const qint64 codigo = medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    DadosMedico m = *CarregaMedico(dm(), codigo);
    m.nome = QStringLiteral("OUTRO NOME");
    m.especialidades = {Pediatria, 999};  // no such speciality
    errosEsperados = true;
    EXPECT_FALSE(GravaMedico(dm(), ModoCadastro::Alteracao, m).ok());
    // Read again from the database, since m itself still holds the new name after the failed save.
    EXPECT_EQ(CarregaMedico(dm(), codigo)->nome, QStringLiteral("ANA"));
    EXPECT_EQ(especialidadesDe(codigo), (QList<qint64>{Cardiologia}));
    EXPECT_EQ(clinicasDe(codigo), (QList<qint64>{ClinicaCentro}));
}

// The two kinds of user are kept apart: ANA holds Cardiologia and the centre clinic, the staff
// member holds only Pediatria. The refusal must name the right kind with its count, and the rows
// that nobody names must really go.
TEST_F(Guia, ExclusaoRecusadaEnquantoAlgoApontaParaORegistro)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    executa("insert into colaborador (col_codigo, col_nome) values (7, 'DR. INTERNO')");
    executa("insert into colaboradorespecialidade (col_codigo, esp_codigo) values (7, 2)");
    struct Caso {
        DescricaoRegistro registro;
        qint64 codigo;
        const char *uso;  // empty: deleted
    };
    const Caso casos[] = {
        {DescricaoEspecialidade(), Cardiologia, "médicos (1)"},
        {DescricaoEspecialidade(), Pediatria, "colaboradores (1)"},
        {DescricaoClinica(), ClinicaCentro, "médicos (1)"},
        {DescricaoEspecialidade(), Dermatologia, ""},
        {DescricaoClinica(), ClinicaNorte, ""},
    };
    for (const Caso &c : casos) {
        const Desfecho d = ExcluiRegistro(dm(), c.registro, c.codigo, c.registro.tituloLista);
        // Table and key names cannot be bound as parameters, so they are put into the text from
        // the record's description; the code itself is bound.
        const int resta = conta(QStringLiteral("select count(*) from %1 where %2 = ?").arg(c.registro.tabela, c.registro.chave),
                                {c.codigo});
        if (*c.uso) {
            EXPECT_FALSE(d.ok()) << c.uso;
            EXPECT_TRUE(d.texto.contains(QStringLiteral("em uso em"))) << d.texto.toStdString();
            EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.uso))) << d.texto.toStdString();
            EXPECT_EQ(resta, 1);
        } else {
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            EXPECT_EQ(resta, 0);
        }
    }
}

// Links stop the deletion of a speciality or clinic, but not that of the doctor who owns them:
// ExcluiMedico removes them along with him.
TEST_F(Guia, MedicoExcluidoLevaSeusVinculos)
{
    const qint64 codigo = medico(QStringLiteral("ANA"), {Cardiologia, Pediatria}, {ClinicaCentro});
    ASSERT_TRUE(ExcluiMedico(dm(), codigo, QStringLiteral("Médico")).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from medico where med_codigo = ?"), {codigo}), 0);
    EXPECT_TRUE(especialidadesDe(codigo).isEmpty());
    EXPECT_TRUE(clinicasDe(codigo).isEmpty());
}

}  // namespace
}  // namespace velkor::teste
