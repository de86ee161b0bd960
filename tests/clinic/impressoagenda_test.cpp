// The agenda's printouts on the page model: the day's list, the envelope and
// the record sheet (texts, positions on the pre-printed boxes, paper), a
// dependant without his own address and the civil-state texts.

#include "fixtureclinica.h"

#include "clinic/impressoagenda.h"
#include "core/report/modelo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkor::teste {
namespace {

using relatorio::px;
using relatorio::TextoPagina;

// The texts of a page with their top-left corners in millimetres.
std::vector<TextoPagina> textos(const relatorio::Pagina &p)
{
    // Copies the text items in page order and skips the other kinds, so the result does not depend
    // on the page staying alive.
    std::vector<TextoPagina> r;
    for (const auto &item : p.itens)
        if (const auto *t = std::get_if<TextoPagina>(&item)) r.push_back(*t);
    return r;
}

// The text whose box starts at (x, y) mm; empty when none.
QString textoEm(const relatorio::Pagina &p, double x, double y)
{
    // Both coordinates must lie within 0.05 mm, which absorbs rounding in the pixel conversion. A
    // missing text and an empty text both come back empty, which is enough for the checks that a
    // box is blank.
    for (const auto &t : textos(p))
        if (std::abs(t.caixa.left() - x) < 0.05 && std::abs(t.caixa.top() - y) < 0.05) return t.texto;
    return {};
}

// Returns a pointer into the given vector, so the vector must outlive it; callers keep it in a
// local variable instead of passing a temporary. With repeated texts the first one wins.
const TextoPagina *achaTexto(const std::vector<TextoPagina> &ts, const QString &texto)
{
    for (const auto &t : ts)
        if (t.texto == texto) return &t;
    return nullptr;
}

// Columns that are not set here stay empty because the row is value-initialised.
LinhaAgenda linha(const char *hora, const char *paciente, const char *procedimento, const char *status)
{
    LinhaAgenda l{};
    l[CaHora] = QString::fromLatin1(hora);
    l[CaPaciente] = QString::fromLatin1(paciente);
    l[CaProcedimento] = QString::fromLatin1(procedimento);
    l[CaStatus] = QString::fromLatin1(status);
    return l;
}

TEST(ImpressoAgenda, ListaDoDia)
{
    // Three kinds of row: a free time, a complete booking and a blocked time with text in the
    // patient column alone. The complete one serves for the column positions below.
    const auto r = RelatorioAgendaDia({linha("08:00", "", "", ""), linha("08:30", "MARIA", "CONSULTA", "PENDENTE"),
                                       linha("09:00", "XXX CONGRESSO XXX", "", "")},
                                      QStringLiteral("ANA MEDICA CLINICO GERAL"));
    const relatorio::Documento d = r->gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const relatorio::Pagina &p = d.paginas.front();
    // A4 portrait, in millimetres.
    EXPECT_EQ(p.tamanho, QSizeF(210, 297));
    const auto ts = textos(p);
    for (const char *t : {"Agenda do dia", "ANA MEDICA CLINICO GERAL", "Hora", "Paciente", "Tipo de compromisso",
                          "Status", "08:00", "XXX CONGRESSO XXX", "Pág : 1"})
        EXPECT_NE(achaTexto(ts, QString::fromUtf8(t)), nullptr) << t;
    const auto *titulo = achaTexto(ts, QStringLiteral("Agenda do dia"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->fonte.familia, QStringLiteral("Tahoma"));
    EXPECT_EQ(titulo->fonte.tamanho, 19);
    EXPECT_TRUE(titulo->fonte.negrito);
    // The row's columns under their heads, from the band's left edge (the page margin).
    const double margem = r->papel.margemEsquerda;
    // Horizontal places in pixels, turned into millimetres by px() and added to the margin. At 96
    // dpi, 338 px is about 89.4 mm.
    const std::pair<const char *, double> colunas[] = {{"08:30", 2}, {"MARIA", 63}, {"CONSULTA", 338}, {"PENDENTE", 622}};
    const auto *hora = achaTexto(ts, QStringLiteral("08:30"));
    ASSERT_NE(hora, nullptr);
    for (const auto &[t, x] : colunas) {
        const auto *c = achaTexto(ts, QString::fromLatin1(t));
        // Comparing with the top of "08:30" proves that the four cells share one row, without
        // fixing how far down the page that row is.
        ASSERT_NE(c, nullptr) << t;
        EXPECT_NEAR(c->caixa.left(), margem + px(x), 0.01) << t;
        EXPECT_NEAR(c->caixa.top(), hora->caixa.top(), 0.01) << t;
        EXPECT_EQ(c->fonte.tamanho, 13) << t;
    }
    // The heads have their own places, slightly to the right of their columns: 4 against 2, 64
    // against 63, 340 against 338 and 624 against 622.
    const std::pair<const char *, double> cabecalhos[] = {{"Hora", 4}, {"Paciente", 64}, {"Tipo de compromisso", 340}, {"Status", 624}};
    for (const auto &[t, x] : cabecalhos)
        EXPECT_NEAR(achaTexto(ts, QString::fromUtf8(t))->caixa.left(), margem + px(x), 0.01) << t;
}

// Holder 700 has complete data. Dependant 1 has a birth date but no address; dependant 2 has
// neither, and a civil state that prints nothing. Dependant code 0 selects the holder.
class PacienteImpressoNoBanco : public FixtureClinica {
protected:
    void SetUp() override
    {
        FixtureClinica::SetUp();
        // The matching clause replaces a city 1 that already exists instead of colliding with it.
        executa("update or insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'ASSIS', 'SP') matching (cid_codigo)");
        executa("insert into bairro (bai_codigo, bai_descricao) values (3, 'CENTRO')");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_sexo, pes_dtnascimento, "
                "pes_estcivil, pes_endereco, pes_numero, bai_codigo, cid_codigo, pes_cep, pes_fone, pes_celular, "
                "pes_email) values (700, 1, 4321, 'JOSE TITULAR', 0, '1970-03-09', 2, 'RUA A', '10', 3, 1, "
                "'19800-000', '(18) 3322-1100', '(18) 99999-0000', 'JOSE@EXEMPLO.COM')");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_sexo, dep_dtnascimento, dep_estcivil) "
                "values (700, 1, 'LIA DEPENDENTE', 1, '2001-11-25', 10)");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_sexo, dep_estcivil) "
                "values (700, 2, 'RUI DEPENDENTE', 0, 11)");
    }
    void executa(const char *sql) { dm().executa(QString::fromLatin1(sql)); }

    // Reads the patient, prints the sheet with a fixed date and returns a copy of its first page.
    // A patient that is not found fails the test and gives an empty page, so the optional is not
    // dereferenced.
    relatorio::Pagina ficha(int dependente)
    {
        const auto p = LePacienteImpresso(dm(), 700, dependente);
        EXPECT_TRUE(p.has_value()) << dependente;
        if (!p) return {};
        const relatorio::Documento d = RelatorioFicha(*p, QDate(2026, 12, 14))->gera();
        EXPECT_EQ(d.quantidadePaginas(), 1);
        return d.paginas.front();
    }
    // A text of the sheet at its 96-dpi place, from the margins (18 mm, 33 mm).
    static QString em(const relatorio::Pagina &p, double esquerda, double topo)
    {
        // Turns a place on the form into a place on the page: at 96 dpi, (42, 40) becomes 18 +
        // 11.11 = 29.11 mm from the left and 33 + 10.58 = 43.58 mm from the top.
        return textoEm(p, 18 + px(esquerda), 33 + px(topo));
    }
};

TEST_F(PacienteImpressoNoBanco, FichaDoTitularNasCaixasDoImpresso)
{
    const relatorio::Pagina p = ficha(0);
    EXPECT_EQ(p.tamanho, QSizeF(210, 297));
    // Dates are split over separate boxes: the sheet's 14/12/2026 on the first line, the birth
    // date 1970-03-09 as "09", "03" and "1970". Stored codes become texts, sex 0 as "M" and civil
    // state 2 as "CASADO", while street and number share one box.
    const struct {
        double esquerda, topo;
        const char *texto;
    } casos[] = {
        {332, 15, "14"},  {377, 15, "12"},   {424, 15, "2026"}, {549, 15, "4321"},
        {42, 40, "JOSE TITULAR"}, {441, 40, "M"}, {527, 40, "09"}, {579, 40, "03"}, {625, 40, "1970"},
        {78, 60, "CASADO"}, {60, 80, "RUA A, 10"}, {42, 100, "CENTRO"}, {450, 100, "19800-000"},
        {60, 120, "ASSIS"}, {295, 120, "SP"}, {376, 120, "(18) 3322-1100"}, {543, 120, "(18) 99999-0000"},
        {42, 139, "JOSE@EXEMPLO.COM"},
    };
    for (const auto &c : casos) EXPECT_EQ(em(p, c.esquerda, c.topo), QString::fromLatin1(c.texto)) << c.texto;
}

TEST_F(PacienteImpressoNoBanco, DependenteSemEnderecoProprioEEstadoCivil)
{
    const relatorio::Pagina lia = ficha(1);
    EXPECT_EQ(em(lia, 42, 40), QStringLiteral("LIA DEPENDENTE"));
    EXPECT_EQ(em(lia, 441, 40), QStringLiteral("F"));
    EXPECT_EQ(em(lia, 78, 60), QStringLiteral("CONVIVENTE"));
    EXPECT_EQ(em(lia, 549, 15), QStringLiteral("4321"));  // the holder's contract
    // Her own address is empty: the holder's is not taken over.
    for (const auto &[x, y] : {std::pair{60.0, 80.0}, {42.0, 100.0}, {450.0, 100.0}, {60.0, 120.0}, {295.0, 120.0}})
        EXPECT_TRUE(em(lia, x, y).isEmpty()) << x << "," << y;
    // Looks through the whole page, so the holder's address is also caught outside the five boxes
    // checked above.
    EXPECT_FALSE(lia.contem(QStringLiteral("RUA A")));
    EXPECT_FALSE(lia.contem(QStringLiteral("ASSIS")));

    const relatorio::Pagina rui = ficha(2);
    EXPECT_TRUE(em(rui, 78, 60).isEmpty());  // civil state 11: nothing
    EXPECT_TRUE(em(rui, 527, 40).isEmpty());  // no birth date

    // An unknown dependant gives no value rather than a sheet with the holder's data.
    EXPECT_FALSE(LePacienteImpresso(dm(), 700, 9).has_value());
}

TEST_F(PacienteImpressoNoBanco, EnvelopeComONomeDoPaciente)
{
    const auto p = LePacienteImpresso(dm(), 700, 1);
    ASSERT_TRUE(p.has_value());
    const relatorio::Documento d = RelatorioEnvelope(*p)->gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_EQ(d.paginas.front().tamanho, QSizeF(230, 115));
    // Comparing the complete list makes the test fail on extra text too, not just on a missing
    // name.
    EXPECT_EQ(d.paginas.front().textos(), QStringList{QStringLiteral("LIA DEPENDENTE")});
}

}  // namespace
}  // namespace velkor::teste
