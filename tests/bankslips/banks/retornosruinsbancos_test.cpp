// Two tables over the banks' hand-typed returns. A file with bad lines (a
// letter in an amount, a short line, a missing segment or trailer) is read
// to the end: every bad line is told, and no title is given. A single field
// that cannot be read is told by its line and positions, and the file gives
// no title either; so does a NUL byte anywhere in a line.

#include "bancosteste.h"

#include "bankslips/remessa.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

// One row of the first table. The damage is kept as a function instead of as data because a row
// may overwrite fields, cut lines short and remove whole lines in the same pass.
struct RetornoDefeituoso {
    // The name becomes the last part of the test's name in googletest, so it may hold letters,
    // digits and underscores, and must not repeat within its table.
    const char *nome, *fixture;
    std::function<void(QList<QByteArray> &)> estraga;  // the lines of the fixture made bad
    // Compared as a whole list with what the reader gives, so the order, the wording and the
    // number of messages all count. The missing trailer, which has no line number, comes first;
    // the others follow in line order.
    QStringList rejeicoes;
};
// A row is shown by its name when a check of it fails.
void PrintTo(const RetornoDefeituoso &linha, std::ostream *os) { *os << linha.nome; }

// The line numbers in the expected messages are those of the damaged file, after any removal, and
// the record counts come from the fixture itself. A line added to or taken from a fixture
// therefore changes the texts expected here.
std::vector<RetornoDefeituoso> retornosDefeituosos()
{
    // The messages hold accented letters such as those of "não", so the literals are decoded as
    // UTF-8 before they are compared with the reader's text.
    const auto linhas = [](std::initializer_list<const char *> textos) {
        QStringList l;
        for (const char *t : textos) l << QString::fromUtf8(t);
        return l;
    };
    return {
        {"Banco001Cnab240", "001_retorno240.ret",
         [](QList<QByteArray> &l) {
             poe(l[3], 78, "00000000001X040");
             // This line earns two messages: one for its 200 characters, and one because it still
             // counts as a segment T whose U is gone.
             l[7].truncate(200);
             l.removeAt(8);  // the U of the third title
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 4: valor pago (78-92) não numérico",
                 "Linha 8: tamanho 200, esperado 240", "Linha 8: segmento T sem o segmento U logo depois dele",
                 "Linha 9: o trailer do lote conta 9 registros, mas o lote tem 8"})},
        {"Banco001Cnab400", "001_retorno400.ret",
         [](QList<QByteArray> &l) {
             poe(l[1], 254, "000000001X040");
             // 240 is a valid length in the other layout, yet here it is refused against 400: one
             // line's length does not change the layout expected of the file.
             l[3].truncate(240);
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: valor pago (254-266) não numérico",
                 "Linha 4: tamanho 240, esperado 400"})},
        // A short line, letters in an amount and no trailer.
        {"Banco033", "033_retorno.ret",
         [](QList<QByteArray> &ruins) {
             poe(ruins[3], 78, "00000000001X040");
             ruins[6].truncate(200);
             ruins.removeAt(7);  // the U of the third title
             ruins.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 4: valor pago (78-92) não numérico",
                 "Linha 7: tamanho 200, esperado 240", "Linha 7: segmento T sem o segmento U logo depois dele",
                 "Linha 8: número sequencial do registro no lote (9-13) esperado 00006, encontrado 00007: falta um "
                 "registro antes desta linha",
                 "Linha 12: o trailer do lote conta 12 registros, mas o lote tem 11"})},
        {"Banco237", "237_retorno.ret",
         [](QList<QByteArray> &l) {
             // A letter O stands where a zero would be, and a comma sits among the digits. Two bad
             // characters in one field still give a single message, which names the whole field.
             poe(l[1], 254, "00000001O2,40");
             l[2].truncate(173);
             poe(l[3], 109, "X3");
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: valor pago (254-266) não numérico",
                 "Linha 3: tamanho 173, esperado 400", "Linha 4: código de ocorrência (109-110) não numérico"})},
        {"Banco399", "399_retorno.ret",
         [](QList<QByteArray> &l) {
             poe(l[1], 153, "00000001O9,90");
             l[2].truncate(173);
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: valor do título (153-165) não numérico",
                 "Linha 3: tamanho 173, esperado 400"})},
        {"Banco409", "409_retorno.ret",
         [](QList<QByteArray> &l) {
             // Three different fields on three lines, each of full length, so every message but
             // the trailer's comes from a field's content.
             poe(l[1], 109, "X6");
             poe(l[2], 153, "00000000O8990");
             poe(l[3], 380, "0A");
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: código de ocorrência (109-110) não numérico",
                 "Linha 3: valor do título (153-165) não numérico",
                 "Linha 4: código de rejeição (380-381) não numérico"})},
        {"Banco748", "748_retorno.ret",
         [](QList<QByteArray> &l) {
             poe(l[1], 254, "000000001X890");
             // Cut to 240 characters, the line is told by its length alone.
             l[4].truncate(240);
             // A field of one position, so the message gives a single number instead of a range.
             poe(l[5], 50, "X");
             // Lines passed over are not read: their fields cannot refuse the file.
             poe(l[2], 254, "LETRAS");
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: valor pago (254-266) não numérico",
                 "Linha 5: tamanho 240, esperado 400", "Linha 6: byte do nosso número (50) não numérico"})},
        // The U of the 17 taken out: its T is a bad line, and the file gives no title.
        {"Banco756Cnab240TSemU", "756_retorno240.ret", [](QList<QByteArray> &l) { l.removeAt(6); },
         linhas({"Linha 6: segmento T sem o segmento U logo depois dele",
                 "Linha 7: número sequencial do registro no lote (9-13) esperado 00005, encontrado 00006: falta um "
                 "registro antes desta linha",
                 "Linha 9: o trailer do lote conta 9 registros, mas o lote tem 8",
                 "Linha 10: o trailer do arquivo conta 11 registros, mas o arquivo tem 10"})},
        {"Banco756Cnab400", "756_retorno400.ret",
         [](QList<QByteArray> &l) {
             poe(l[1], 153, "00000000159X0");
             l[3].truncate(300);
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: valor do título (153-165) não numérico",
                 "Linha 4: tamanho 300, esperado 400"})},
        {"Banco275", "275_retorno.ret",
         [](QList<QByteArray> &l) {
             // Six digits, but they read as 31 February 2024: a date must exist in the calendar,
             // not just be numeric.
             poe(l[1], 296, "310224");
             poe(l[2], 153, "00000000O8990");
             l.removeLast();
         },
         linhas({"Arquivo incompleto: falta o registro trailer", "Linha 2: data de crédito (296-301) inválida",
                 "Linha 3: valor do título (153-165) não numérico"})},
    };
}

class RetornosDefeituosos : public ComBancos, public ::testing::WithParamInterface<RetornoDefeituoso> {};

// One row of the second table: a fixture and the single-field faults to be tried on it. Unlike the
// indexes used in the first table, the line number of a case counts from 1, as in its message.
struct CamposRuinsDoRetorno {
    const char *nome, *fixture;
    std::vector<CampoRuim> casos;
};
// A row is shown by its name when a check of it fails.
void PrintTo(const CamposRuinsDoRetorno &linha, std::ostream *os) { *os << linha.nome; }

// Dates follow each layout's own order: 31022026 is 31 February with the day first, while the
// 20260230 of Banco748 is 30 February with the year first. An amount is refused for a minus sign
// or for blanks before a letter, and an occurrence code for being blank.
std::vector<CamposRuinsDoRetorno> camposRuinsDosRetornos()
{
    // The byte arrays with a NUL give their length, since without it the text would end at the
    // NUL. The position told is that of the NUL itself: "MA\0IA" written at 150 puts it at 152,
    // and "A\0B" at 330 puts it at 331.
    return {
        {"Banco001Cnab240", "001_retorno240.ret",
         {
             {3, 16, "0X", "Linha 3: código de movimento (16-17) não numérico"},
             {3, 82, "00000000001599A", "Linha 3: valor do título (82-96) não numérico"},
             {4, 138, "31022026", "Linha 4: data da ocorrência (138-145) inválida"},
             {4, 146, "1212202X", "Linha 4: data de crédito (146-153) inválida"},
             {2, 192, "32122026", "Linha 2: data do arquivo (192-199) inválida"},
             {15, 24, "000014", "Linha 15: o trailer do arquivo conta 14 registros, mas o arquivo tem 15"},
             // A NUL inside the payer's name of a segment T.
             {3, 150, QByteArray("MA\0IA", 5), "Linha 3: byte nulo (NUL) na posição 152"},
         }},
        {"Banco001Cnab400", "001_retorno400.ret",
         {
             {2, 109, "0X", "Linha 2: código de ocorrência (109-110) não numérico"},
             {2, 81, "6X", "Linha 2: código de rejeição (81-82) não numérico"},
             {4, 111, "310299", "Linha 4: data da ocorrência (111-116) inválida"},
             {5, 153, "            A", "Linha 5: valor do título (153-165) não numérico"},
             {1, 95, "300226", "Linha 1: data do arquivo (95-100) inválida"},
             {2, 330, QByteArray("A\0B", 3), "Linha 2: byte nulo (NUL) na posição 331"},
         }},
        {"Banco033", "033_retorno.ret",
         {
             {3, 16, "0X", "Linha 3: código de movimento (16-17) não numérico"},
             {3, 70, "32012026", "Linha 3: data de vencimento (70-77) inválida"},
             {4, 78, "00000000001604X", "Linha 4: valor pago (78-92) não numérico"},
         }},
        {"Banco237", "237_retorno.ret",
         {
             {2, 111, "310299", "Linha 2: data da ocorrência (111-116) inválida"},
             {3, 147, "12 456", "Linha 3: data de vencimento (147-152) inválida"},
             {2, 296, "999999", "Linha 2: data de crédito (296-301) inválida"},
             {5, 153, "-000000012000", "Linha 5: valor do título (153-165) não numérico"},
             {4, 319, "A8", "Linha 4: código de rejeição (319-320) não numérico"},
             {1, 95, "321226", "Linha 1: data do arquivo (95-100) inválida"},
         }},
        {"Banco341", "341_retorno.ret",
         {
             {2, 109, "  ", "Linha 2: código de ocorrência (109-110) não numérico"},
             {2, 109, "AB", "Linha 2: código de ocorrência (109-110) não numérico"},
             {3, 111, "310299", "Linha 3: data da ocorrência (111-116) inválida"},
             {4, 147, "12 456", "Linha 4: data de vencimento (147-152) inválida"},
             {2, 296, "99", "Linha 2: data de crédito (296-301) inválida"},
             {5, 153, "-000000012000", "Linha 5: valor do título (153-165) não numérico"},
             {5, 174, "X1", "Linha 5: código da espécie (174-175) não numérico"},
             {3, 380, "AB", "Linha 3: código de rejeição (380-381) não numérico"},
             {1, 95, "321226", "Linha 1: data do arquivo (95-100) inválida"},
             {1, 109, "0004A", "Linha 1: número do arquivo (109-113) não numérico"},
         }},
        {"Banco748", "748_retorno.ret",
         {
             {2, 109, "0X", "Linha 2: código de ocorrência (109-110) não numérico"},
             {2, 111, "310299", "Linha 2: data da ocorrência (111-116) inválida"},
             {2, 329, "20261399", "Linha 2: data de crédito (329-336) inválida"},
             {5, 153, "            A", "Linha 5: valor do título (153-165) não numérico"},
             {6, 319, "6X", "Linha 6: código de rejeição (319-320) não numérico"},
             {1, 95, "20260230", "Linha 1: data do arquivo (95-102) inválida"},
         }},
        {"Banco756Cnab240", "756_retorno240.ret",
         {
             {3, 16, "0X", "Linha 3: código de movimento (16-17) não numérico"},
             {4, 78, "00000000001604X", "Linha 4: valor pago (78-92) não numérico"},
             {4, 138, "31022026", "Linha 4: data da ocorrência (138-145) inválida"},
         }},
        {"Banco756Cnab400", "756_retorno400.ret",
         {
             {2, 109, "0X", "Linha 2: código de ocorrência (109-110) não numérico"},
             {2, 254, "000000001604X", "Linha 2: valor pago (254-266) não numérico"},
         }},
    };
}

// The base class supplies the googletest fixture, and the interface adds only GetParam, which is
// why the parameter does not come through TestWithParam.
class CamposRuinsDosRetornos : public ComBancos, public ::testing::WithParamInterface<CamposRuinsDoRetorno> {};

}  // namespace

TEST_P(RetornosDefeituosos, DizCadaLinhaENaoDaTitulos)
{
    const RetornoDefeituoso &d = GetParam();
    QList<QByteArray> l = linhasFixture(d.fixture);
    // The damage is done to this test's own list of lines, so the fixture on disk stays whole for
    // the other rows.
    d.estraga(l);
    TRLBRemessa r;
    EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(l)));
    // Sound lines remain in these files, so a count of zero shows that their titles are withheld
    // too, not just those of the bad lines.
    EXPECT_EQ(r.Titulos.Count(), 0);
    // EXPECT rather than ASSERT above lets this comparison run even when the earlier checks fail,
    // so the messages are still shown.
    EXPECT_EQ(rejeicoes(r), d.rejeicoes);
}

// Without the naming function googletest would number the rows, and a failure would not tell which
// bank it belongs to.
INSTANTIATE_TEST_SUITE_P(Bancos, RetornosDefeituosos, ::testing::ValuesIn(retornosDefeituosos()),
                         [](const ::testing::TestParamInfo<RetornoDefeituoso> &i) { return std::string(i.param.nome); });

TEST_P(CamposRuinsDosRetornos, CampoRuimDizLinhaEPosicoesENaoDaTitulos)
{
    // A bank's cases all run inside one test, so it is the expected message, with its line and
    // positions, that tells one case from another.
    confereCamposRuins(GetParam().fixture, GetParam().casos);
}

INSTANTIATE_TEST_SUITE_P(Bancos, CamposRuinsDosRetornos, ::testing::ValuesIn(camposRuinsDosRetornos()),
                         [](const ::testing::TestParamInfo<CamposRuinsDoRetorno> &i) {
                             return std::string(i.param.nome);
                         });
