// One table over the banks: each bank module's remittance of two titles
// (three for some layouts' segments), every line checked field by field
// against the positions and values typed by hand from the bank's layout
// table. A row is a bank and layout; where a second detail differs from the
// first in a few fields only, the row names those fields.

#include "bancosteste.h"
#include "titulosbancos.h"

#include "bankslips/banks/banco001.h"
#include "bankslips/banks/banco033.h"
#include "bankslips/banks/banco104.h"
#include "bankslips/banks/banco237.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/banks/banco399.h"
#include "bankslips/banks/banco409.h"
#include "bankslips/banks/banco748.h"
#include "bankslips/banks/banco756.h"
#include "bankslips/banks/bancoreal.h"
#include "bankslips/remessa.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

// A field of an expected line that differs from another line of the file.
struct CampoDiferente {
    // Counted from 1, as in the banks' layout tables and in Campo. The test subtracts one before
    // it touches the QString, so 63 here means index 62.
    int posicao;
    // Its length decides how many columns are overwritten, so write the field at full width with
    // its padding: "5 " at 157 replaces two columns, whereas "5" would leave the second one as it
    // was in the other line. Keep it plain ASCII, since strlen counts bytes.
    const char *texto;
};

// A line of the file: every field in order, or line `igual` with the fields `diferencas`.
struct LinhaEsperada {
    // Handed to confereLinha together with the fields. It stays empty for a line built by igualA,
    // which is reported by its number instead.
    const char *nome = "";
    std::vector<Campo> campos;
    // Index from 0 into the lines the module wrote, not into a list of expected ones. The default
    // -1 marks a line described by `campos`, and the test branches on that sign.
    int igual = -1;
    std::vector<CampoDiferente> diferencas;
};

// Builds a fully described line. The fields are listed from column 1 with no gap, so a position
// plus its length gives the next position, and the last field ends at column 240 or 400. Keep that
// when a field is split or widened: {53, 5}, {58, 1}, {59, 12} leads to 71.
LinhaEsperada linha(std::vector<Campo> campos, const char *nome) { return {nome, std::move(campos), -1, {}}; }
// Builds a line described by its differences from line `outra` of the same remittance. Point it at
// a line that has its own field list: the base is taken from the module's output, so the columns
// not named here are only as well checked as that base line.
LinhaEsperada igualA(int outra, std::vector<CampoDiferente> diferencas) { return {"", {}, outra, std::move(diferencas)}; }

// Both sides of a row are functions rather than ready lists, so the remittance is produced inside
// the running test. That matters because some of the producers use EXPECT_TRUE, whose failure
// should land on the row being run and not on the building of the table.
struct RemessaDoBanco {
    // Also becomes the end of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char *nome;
    int largura;  // 400 or 240
    std::function<QStringList()> linhas;  // what the bank's module writes
    std::function<std::vector<LinhaEsperada>()> esperadas;
};
// A row is shown by its name when a check of it fails.
void PrintTo(const RemessaDoBanco &linha, std::ostream *os) { *os << linha.nome; }

// The titles used here are passed to the CNAB400 function of the same bank too, so a change to
// either title has to be followed in both expected lists.
QStringList remessa001Cnab240()
{
    return linhasRemessa<TRLBanco001>(TLayoutArquivo::laCNAB240, {tituloBB(), segundoTituloBB()});
}

// Eight lines are expected: file header, batch header, segments P and Q for each of the two
// titles, batch trailer and file trailer. Literals stand for digits and codes, while padded text
// goes through helpers so that its width can be read next to its position.
std::vector<LinhaEsperada> esperadas001Cnab240()
{
    std::vector<LinhaEsperada> e;
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    e.push_back(linha({{1, 3, "001"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 9, brancos(9)}, {18, 1, "2"}, {19, 14, "12345678000195"},
                       {33, 9, "001234567"}, {42, 4, "0014"}, {46, 2, "17"}, {48, 3, "019"}, {51, 2, brancos(2)},
                       {53, 5, "00057"}, {58, 1, "4"}, {59, 12, "000000012345"}, {71, 1, "X"}, {72, 1, " "}, {73, 30, cedente},
                       {103, 30, a("BANCO DO BRASIL", 30)}, {133, 10, brancos(10)}, {143, 1, "1"}, {144, 8, "14122026"},
                       {152, 6, "083000"}, {158, 6, "000042"}, {164, 3, "000"}, {167, 5, "00000"}, {172, 51, brancos(51)},
                       {223, 3, "CSP"}, {226, 3, "0  "}, {229, 12, brancos(12)}},
                      "cabeçalho do arquivo"));
    // The registration number takes 15 columns here against 14 in the file header, hence the extra
    // leading zero: 12345678000195 becomes 012345678000195. Everything after it is shifted, so the
    // account columns of the two headers cannot be copied from one to the other.
    e.push_back(linha({{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, brancos(2)},
                       {14, 3, "042"}, {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 9, "001234567"},
                       {43, 4, "0014"}, {47, 2, "17"}, {49, 3, "019"}, {52, 5, "00057"}, {57, 1, "4"},
                       {58, 12, "000000012345"}, {70, 1, "X"}, {71, 1, " "}, {72, 30, cedente}, {102, 70, brancos(70)},
                       {172, 5, "00000"}, {177, 35, brancos(35)}, {212, 5, "00000"}, {217, 3, "000"}, {220, 3, brancos(3)},
                       {223, 8, "0       "}, {231, 10, brancos(10)}},
                      "cabeçalho do lote"));
    // Builds a segment P from what changes between the two titles. The fixed start covers columns
    // 1 to 117 and the fixed end 196 to 240, so `meio` has to cover 118 to 195 exactly: interest,
    // discount and the two amounts after it.
    const auto p = [](const char *seq, const char *mov, const char *id, const char *emissao, const char *seu,
                      const char *especie, const char *aceite, std::vector<Campo> meio, const char *protesto,
                      const char *dias) {
        // Amounts have two implied decimals, so 159,90 is written as 000000000015990. The document
        // number at 63 is five zeros followed by `seu`, which therefore has to be five characters
        // long, as "01/12" is, to fill the ten columns.
        std::vector<Campo> c = {{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, seq}, {14, 1, "P"}, {15, 1, " "},
                                {16, 2, mov}, {18, 5, "00057"}, {23, 1, "4"}, {24, 12, "000000012345"}, {36, 1, "X"},
                                {37, 1, " "}, {38, 17, id}, {55, 3, brancos(3)}, {58, 3, "111"}, {61, 2, emissao},
                                {63, 10, QStringLiteral("00000") + QString::fromLatin1(seu)}, {73, 5, "00000"},
                                {78, 8, "10012026"}, {86, 15, "000000000015990"}, {101, 5, "00000"}, {106, 1, " "},
                                {107, 2, especie}, {109, 1, aceite}, {110, 8, "14122025"}};
        // Order matters here: the middle goes in before the closing fields so that the list still
        // runs from column 1 to 240.
        c.insert(c.end(), meio.begin(), meio.end());
        c.insert(c.end(), {{196, 25, a(seu, 25)}, {221, 1, protesto}, {222, 2, dias}, {224, 4, brancos(4)},
                           {228, 2, "09"}, {230, 11, brancos(11)}});
        return c;
    };
    // Interest of 50 cents counts from 11012026, the day after the due date 10012026. With no
    // discount, the code is 0 and its date and amount are zeros rather than blanks.
    e.push_back(linha(p("00001", "01", "12345670000000001", "22", "01/12", "02", "N",
                        {{118, 1, "1"}, {119, 8, "11012026"}, {127, 15, "000000000000050"}, {142, 1, "0"},
                         {143, 8, "00000000"}, {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}},
                        "3", "00"),
                      "segmento P 1"));
    // The payer's CPF is filled with zeros on the left to 15 columns: 12345678909 becomes
    // 000012345678909. The code at 18 tells the two kinds of number apart, 1 for this CPF and 2
    // for the CNPJ of the second title.
    e.push_back(linha({{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00002"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "01"},
                       {18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                       {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 8, "69000000"},
                       {137, 15, a("MANAUS", 15)}, {152, 2, "AM"}, {154, 1, "0"}, {155, 15, zeros(15)}, {170, 71, brancos(71)}},
                      "segmento Q 1"));
    // The sequence at column 9 counts segments, not titles: the first title used 00001 and 00002,
    // so the second starts at 00003. This title reverses the first one's case, with no interest
    // but with a discount of 1,00 dated 05012026, then 0,12 and 2,50.
    e.push_back(linha(p("00003", "02", "12345670000000002", "11", "02/12", "17", "A",
                        {{118, 1, "0"}, {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "1"}, {143, 8, "05012026"},
                         {151, 15, "000000000000100"}, {166, 15, "000000000000012"}, {181, 15, "000000000000250"}},
                        "1", "05"),
                      "segmento P 2"));
    // The payer's name fills its 40 columns to the last letter, so it is typed without padding.
    // The empty district is expected as 15 blanks, not as zeros or as a shorter line.
    e.push_back(linha({{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00004"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "02"},
                       {18, 1, "2"}, {19, 15, "098765432000110"}, {34, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                       {74, 40, a("AV. PAULISTA 1000", 40)}, {114, 15, brancos(15)}, {129, 8, "01310100"},
                       {137, 15, a("SAO PAULO", 15)}, {152, 2, "SP"}, {154, 1, "0"}, {155, 15, zeros(15)}, {170, 71, brancos(71)}},
                      "segmento Q 2"));
    // The count at 18 includes the batch's own header and trailer: 4 segments + 2 = 000006. A
    // title that gains a segment changes this number and the one in the file trailer.
    e.push_back(linha({{1, 3, "001"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000006"}, {24, 23, zeros(23)},
                       {47, 23, brancos(23)}, {70, 23, zeros(23)}, {93, 148, brancos(148)}},
                      "trailer do lote"));
    // One batch, and 8 lines in the whole remittance: the 6 of the batch plus the file header and
    // this trailer. The batch field is 9999 here, against 0000 in the file header.
    e.push_back(linha({{1, 3, "001"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"}, {24, 6, "000008"},
                       {30, 211, brancos(211)}},
                      "trailer do arquivo"));
    return e;
}

QStringList remessa001Cnab400()
{
    return linhasRemessa<TRLBanco001>(TLayoutArquivo::laCNAB400, {tituloBB(), segundoTituloBB()});
}

// This layout numbers its lines at 395, from the header's 000001 to the trailer's 000007, counting
// the extra records too. Inserting a record means renumbering the lines that follow it.
std::vector<LinhaEsperada> esperadas001Cnab400()
{
    std::vector<LinhaEsperada> e;
    // Neighbouring fields may be typed as one when their values are fixed: 01REMESSA01 covers
    // columns 1 to 11. The branch has four columns here, 0057, where the 240 layout has five,
    // 00057.
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 8, "COBRANCA"}, {20, 7, brancos(7)}, {27, 4, "0057"}, {31, 1, "4"},
                       {32, 8, "00012345"}, {40, 1, "6"}, {41, 6, "000000"}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                       {77, 3, "001"}, {80, 15, "BANCO DO BRASIL"}, {95, 6, "141226"}, {101, 7, "0000042"},
                       {108, 22, brancos(22)}, {130, 7, "1234567"}, {137, 258, brancos(258)}, {395, 6, "000001"}},
                      "header"));
    // Builds a detail line from what changes between the titles. The common part ends at column
    // 156, so `resto` has to run from 157 to 400, the line number included.
    const auto detalhe = [](const char *comando, const char *id, const char *documento, const char *especie,
                            const char *aceite, std::vector<Campo> resto) {
        // The 17 digits of `id` at 64 are the 1234567 of column 32 followed by ten digits of the
        // title's number: 1234567 + 0000000001 gives 12345670000000001. Changing the first part
        // means changing it in both places and in the header's column 130.
        std::vector<Campo> c = {{1, 1, "7"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "0057"}, {22, 1, "4"},
                                {23, 8, "00012345"}, {31, 1, "6"}, {32, 7, "1234567"}, {39, 25, a(documento, 25)},
                                {64, 17, id}, {81, 4, "0000"}, {85, 4, brancos(4)}, {89, 3, brancos(3)},
                                {92, 3, "019"}, {95, 1, "0"}, {96, 6, "000000"}, {102, 5, brancos(5)},
                                {107, 2, "17"}, {109, 2, comando}, {111, 10, brancos(10)}, {121, 6, "100126"},
                                {127, 13, "0000000015990"}, {140, 3, "001"}, {143, 4, "0000"}, {147, 1, " "},
                                {148, 2, especie}, {150, 1, aceite}, {151, 6, "141225"}};
        c.insert(c.end(), resto.begin(), resto.end());
        return c;
    };
    // The name has 37 columns in this layout, not the 40 of segment Q, and the postal code is one
    // field of eight digits.
    e.push_back(linha(detalhe("01", "12345670000000001", "12345", "01", "N",
                              {{157, 2, "00"}, {159, 2, "00"}, {161, 13, "0000000000050"}, {174, 6, "000000"},
                               {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 2, "01"},
                               {221, 14, "00012345678909"}, {235, 37, a("JOAO DA SILVA", 37)}, {272, 3, brancos(3)},
                               {275, 37, a("RUA DAS ACACIAS 120 APTO 3", 37)}, {312, 15, brancos(15)},
                               {327, 8, "69000000"}, {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 40, brancos(40)},
                               {392, 2, "00"}, {394, 1, " "}, {395, 6, "000002"}}),
                      "detalhe 1"));
    e.push_back(linha({{1, 1, "5"}, {2, 2, "03"}, {4, 15, a("12345", 15)}, {19, 376, brancos(376)}, {395, 6, "000003"}},
                      "complemento 1"));
    // The long name is cut at 37 columns, in the middle of a word: COMERCIO E ends as COMERCI. The
    // 5 days appear twice, at 157 and again at 392, and both have to change together.
    e.push_back(linha(detalhe("02", "12345670000000002", "12346", "05", "A",
                              {{157, 2, "05"}, {159, 2, "01"}, {161, 13, zeros(13)}, {174, 6, "050126"},
                               {180, 13, "0000000000100"}, {193, 13, "0000000000012"}, {206, 13, "0000000000250"},
                               {219, 2, "02"}, {221, 14, "98765432000110"},
                               {235, 37, "FUNERARIA SAO JOSE DE RIBAMAR COMERCI"}, {272, 3, brancos(3)},
                               {275, 37, a("AV. PAULISTA 1000", 37)}, {312, 15, brancos(15)}, {327, 8, "01310100"},
                               {335, 15, a("SAO PAULO", 15)}, {350, 2, "SP"}, {352, 40, brancos(40)}, {392, 2, "05"},
                               {394, 1, " "}, {395, 6, "000004"}}),
                      "detalhe 2"));
    // Due on a Saturday: the fine from the Monday; the other charges in cents.
    e.push_back(linha({{1, 1, "5"}, {2, 2, "99"}, {4, 1, "1"}, {5, 6, "120126"}, {11, 12, "000000000350"}, {23, 3, "090"},
                       {26, 369, brancos(369)}, {395, 6, "000005"}},
                      "multa 2"));
    e.push_back(linha({{1, 1, "5"}, {2, 2, "03"}, {4, 15, a("12346", 15)}, {19, 376, brancos(376)}, {395, 6, "000006"}},
                      "complemento 2"));
    e.push_back(linha({{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000007"}}, "trailer"));
    return e;
}

// The first title is given two instructions of its own before the call, because the batch header
// has a place for such text and the expected lines check it there.
QStringList remessa033Cnab240()
{
    TRLBTitulo primeiro = tituloSantander();
    // The accents and small letters are deliberate input: the expected header has NAO and APOS in
    // capitals without accents. Joined by one space, the two texts pass 40 characters, which
    // exercises the split between the two message fields.
    primeiro.Instrucoes = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de dois reais após vencimento")};
    return linhasRemessa<TRLBanco033>(TLayoutArquivo::laCNAB240, {primeiro, segundoTituloSantander()});
}

// Both segments P are typed in full here, so a change in a fixed column has to be made in each of
// them.
std::vector<LinhaEsperada> esperadas033Cnab240()
{
    std::vector<LinhaEsperada> e;
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // This layout has 8 blanks at 9 and a 15-digit registration number at 18, unlike the other 240
    // headers in this table, which have 9 blanks and 14 digits. From there the columns do not line
    // up with theirs.
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 8, brancos(8)}, {17, 1, "2"},
                       {18, 15, "012345678000195"}, {33, 4, "3456"}, {37, 11, "00001234567"}, {48, 25, brancos(25)},
                       {73, 30, cedente}, {103, 30, a("BANCO SANTANDER", 30)}, {133, 10, brancos(10)}, {143, 1, "1"},
                       {144, 8, "14122026"}, {152, 6, brancos(6)}, {158, 6, "000042"}, {164, 3, "040"},
                       {167, 74, brancos(74)}},
                      "cabeçalho do arquivo"));
    // The message is cut at 40 columns without regard to words. NAO RECEBER APOS 30 DIAS takes 24,
    // the space one, and 15 are left for MULTA DE DOIS R; the second field at 144 goes on with
    // EAIS APOS VENCIMENTO.
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, brancos(2)},
                       {14, 3, "030"}, {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 20, brancos(20)},
                       {54, 4, "3456"}, {58, 11, "00001234567"}, {69, 5, brancos(5)}, {74, 30, cedente},
                       {104, 40, a("NAO RECEBER APOS 30 DIAS MULTA DE DOIS R", 40)},
                       {144, 40, a("EAIS APOS VENCIMENTO", 40)}, {184, 8, "00000042"}, {192, 8, "14122026"},
                       {200, 41, brancos(41)}},
                      "cabeçalho do lote"));
    // A title without interest has code 3 here, with a zero date and a zero amount, where the
    // Banco 001 list above has code 0 for the same situation.
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00001"}, {14, 1, "P"}, {15, 1, " "},
                       {16, 2, "01"}, {18, 4, "3456"}, {22, 11, "00001234567"}, {33, 9, "001300123"}, {42, 1, "4"},
                       {43, 2, brancos(2)}, {45, 13, "0000000000001"}, {58, 3, "111"}, {61, 2, brancos(2)},
                       {63, 15, a("01/12", 15)}, {78, 8, "10012026"}, {86, 15, "000000000015990"}, {101, 5, "00000"},
                       {106, 1, " "}, {107, 2, "02"}, {109, 1, "N"}, {110, 8, "14122025"}, {118, 1, "3"},
                       {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "0"}, {143, 8, "00000000"},
                       {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}, {196, 25, a("01/12", 25)},
                       {221, 1, "0"}, {222, 2, "00"}, {224, 1, "2"}, {225, 3, "000"}, {228, 2, "00"},
                       {230, 11, brancos(11)}},
                      "segmento P 1"));
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00002"}, {14, 1, "Q"}, {15, 1, " "},
                       {16, 2, "01"}, {18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                       {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 8, "69000000"},
                       {137, 15, a("MANAUS", 15)}, {152, 2, "AM"}, {154, 1, "0"}, {155, 15, zeros(15)},
                       {170, 40, brancos(40)}, {210, 3, "000"}, {213, 3, "000"}, {216, 3, "000"}, {219, 3, "000"},
                       {222, 19, brancos(19)}},
                      "segmento Q 1"));
    // Interest is 2,50 per its amount field while its date stays zeros, so the date does not
    // follow from there being an amount. The pair at 224 also changes: 2 with 000 on the first
    // title, 1 with 120 on this one.
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00003"}, {14, 1, "P"}, {15, 1, " "},
                       {16, 2, "02"}, {18, 4, "3456"}, {22, 11, "00001234567"}, {33, 9, "001300123"}, {42, 1, "4"},
                       {43, 2, brancos(2)}, {45, 13, "0000000000002"}, {58, 3, "111"}, {61, 2, brancos(2)},
                       {63, 15, a("02/12", 15)}, {78, 8, "10012026"}, {86, 15, "000000000015990"}, {101, 5, "00000"},
                       {106, 1, " "}, {107, 2, "17"}, {109, 1, "A"}, {110, 8, "14122025"}, {118, 1, "1"},
                       {119, 8, "00000000"}, {127, 15, "000000000000250"}, {142, 1, "1"}, {143, 8, "05012026"},
                       {151, 15, "000000000000100"}, {166, 15, "000000000000012"}, {181, 15, "000000000000250"},
                       {196, 25, a("02/12", 25)}, {221, 1, "1"}, {222, 2, "05"}, {224, 1, "1"}, {225, 3, "120"},
                       {228, 2, "00"}, {230, 11, brancos(11)}},
                      "segmento P 2"));
    // The four groups of three zeros at 210 to 221 are expected as digits although nothing fills
    // them, with blanks on both sides of the block.
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00004"}, {14, 1, "Q"}, {15, 1, " "},
                       {16, 2, "02"}, {18, 1, "2"}, {19, 15, "098765432000110"},
                       {34, 40, a("FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E", 40)}, {74, 40, a("AV. PAULISTA 1000", 40)},
                       {114, 15, brancos(15)}, {129, 8, "01310100"}, {137, 15, a("SAO PAULO", 15)}, {152, 2, "SP"},
                       {154, 1, "0"}, {155, 15, zeros(15)}, {170, 40, brancos(40)}, {210, 3, "000"}, {213, 3, "000"},
                       {216, 3, "000"}, {219, 3, "000"}, {222, 19, brancos(19)}},
                      "segmento Q 2"));
    e.push_back(linha({{1, 3, "033"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000006"},
                             {24, 217, brancos(217)}},
                      "trailer do lote"));
    // 000008 counts the six lines of the batch, the file header and this line.
    e.push_back(linha({{1, 3, "033"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"},
                             {24, 6, "000008"}, {30, 211, brancos(211)}},
                      "trailer do arquivo"));
    return e;
}

QStringList remessa104Cnab240()
{
    return linhasRemessa<TRLBanco104>(TLayoutArquivo::laCNAB240, {tituloCaixa(), segundoTituloCaixa()});
}

std::vector<LinhaEsperada> esperadas104Cnab240()
{
    std::vector<LinhaEsperada> e;
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // The account code at 59 is 123456 here, while the batch header, at 34 and 60, and the
    // segments P, at 24, carry 654321. The two different values make a swap between the two codes
    // show up in the check.
    e.push_back(linha({{1, 3, "104"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 9, brancos(9)}, {18, 1, "2"}, {19, 14, "12345678000195"},
                       {33, 20, zeros(20)}, {53, 5, "01234"}, {58, 1, "5"}, {59, 6, "123456"}, {65, 8, zeros(8)},
                       {73, 30, cedente}, {103, 30, a("CAIXA ECONOMICA FEDERAL", 30)}, {133, 10, brancos(10)}, {143, 1, "1"},
                       {144, 8, "14122026"}, {152, 6, "083000"}, {158, 6, "000042"}, {164, 3, "050"}, {167, 5, "00000"},
                       {172, 20, brancos(20)}, {192, 20, a("REMESSA-PRODUCAO", 20)}, {212, 29, brancos(29)}},
                      "cabeçalho do arquivo"));
    // 654321 is written twice in this line, at 34 and at 60, and the file number has eight
    // columns, 00000042, against six in the file header.
    e.push_back(linha({{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, "00"}, {14, 3, "030"},
                       {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 6, "654321"}, {40, 14, zeros(14)},
                       {54, 5, "01234"}, {59, 1, "5"}, {60, 6, "654321"}, {66, 8, zeros(8)}, {74, 30, cedente},
                       {104, 80, brancos(80)}, {184, 8, "00000042"}, {192, 8, "14122026"}, {200, 8, zeros(8)},
                       {208, 33, brancos(33)}},
                      "cabeçalho do lote"));
    // As for Banco 001, `meio` has to cover columns 118 to 195. Some one-digit fields are typed
    // together here: 11220 fills 58 to 62, and `protesto` brings the seven columns from 221 to
    // 227, so 1052000 includes the 05 days at 222.
    const auto p = [](const char *seq, const char *mov, const char *nn, const char *seu, const char *especie,
                      const char *aceite, std::vector<Campo> meio, const char *protesto) {
        std::vector<Campo> c = {{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, seq}, {14, 1, "P"}, {15, 1, " "},
                                {16, 2, mov}, {18, 5, "01234"}, {23, 1, "5"}, {24, 6, "654321"}, {30, 11, zeros(11)},
                                {41, 2, "14"}, {43, 15, nn}, {58, 5, "11220"}, {63, 11, a(seu, 11)}, {74, 4, brancos(4)},
                                {78, 8, "10012026"}, {86, 15, "000000000015990"}, {101, 5, "00000"}, {106, 1, "0"},
                                {107, 2, especie}, {109, 1, aceite}, {110, 8, "14122025"}};
        c.insert(c.end(), meio.begin(), meio.end());
        c.insert(c.end(), {{196, 25, a(seu, 25)}, {221, 7, protesto}, {228, 2, "09"}, {230, 10, zeros(10)},
                           {240, 1, " "}});
        return c;
    };
    // No interest: "3", no date, zeros; no discount: "0", the due date, zeros.
    e.push_back(linha(p("00001", "01", "000000000000001", "01/12", "02", "N",
                        {{118, 1, "3"}, {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "0"}, {143, 8, "10012026"},
                         {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}},
                        "3001030"),
                      "segmento P 1"));
    // The postal code is two fields in this layout, five digits at 129 and three at 134.
    e.push_back(linha({{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00002"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "01"},
                       {18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                       {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 5, "40020"},
                       {134, 3, "000"}, {137, 15, a("SALVADOR", 15)}, {152, 2, "BA"}, {154, 1, "0"}, {155, 15, zeros(15)},
                       {170, 71, brancos(71)}},
                      "segmento Q 1"));
    // The reverse of the first title: interest of 0,50 from the day after the due date, and a
    // discount of 1,00 whose date, 05012026, is its own. Without a discount, the first title has
    // the due date in that column.
    e.push_back(linha(p("00003", "02", "000000000000002", "02/12", "20", "A",
                        {{118, 1, "1"}, {119, 8, "11012026"}, {127, 15, "000000000000050"}, {142, 1, "1"},
                         {143, 8, "05012026"}, {151, 15, "000000000000100"}, {166, 15, "000000000000012"},
                         {181, 15, "000000000000250"}},
                        "1052000"),
                      "segmento P 2"));
    // A short CEP is filled with zeros on the right of each part.
    e.push_back(linha({{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00004"}, {14, 1, "Q"}, {15, 1, " "}, {16, 2, "02"},
                       {18, 1, "9"}, {19, 15, "098765432000110"}, {34, 40, a("FUNERARIA SAO JOSE", 40)},
                       {74, 40, a("RUA DAS ACACIAS 120", 40)}, {114, 15, a("CENTRO", 15)}, {129, 5, "41310"},
                       {134, 3, "000"}, {137, 15, a("SALVADOR", 15)}, {152, 2, "BA"}, {154, 1, "0"}, {155, 15, zeros(15)},
                       {170, 71, brancos(71)}},
                      "segmento Q 2"));
    // Only the second title has a segment R, which carries its fine: 3,50 from the due date,
    // 10012026. It continues the sequence as 00005 and repeats the movement code 02 of its title.
    e.push_back(linha({{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, "00005"}, {14, 1, "R"}, {15, 1, " "}, {16, 2, "02"},
                       {18, 48, zeros(48)}, {66, 1, "1"}, {67, 8, "10012026"}, {75, 15, "000000000000350"},
                       {90, 151, brancos(151)}},
                      "segmento R 2"));
    // Five segments, since the first title has two and the second three, plus header and trailer:
    // 000007.
    e.push_back(linha({{1, 3, "104"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000007"}, {24, 69, zeros(69)},
                       {93, 148, brancos(148)}},
                      "trailer do lote"));
    e.push_back(linha({{1, 3, "104"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"}, {24, 6, "000009"},
                       {30, 211, brancos(211)}},
                      "trailer do arquivo"));
    return e;
}

// The first title is asked for with an explicit argument and then given two short instructions,
// which the detail line has to bring together in its 30 columns at 77.
QStringList remessa104Cnab400()
{
    TRLBTitulo primeiro = tituloCaixa(QStringLiteral("1"));
    primeiro.Instrucoes = QStringList{QStringLiteral("Não receber"), QStringLiteral("após 30 dias")};
    return linhasRemessa<TRLBanco104>(TLayoutArquivo::laCNAB400, {primeiro, segundoTituloCaixa()});
}

std::vector<LinhaEsperada> esperadas104Cnab400()
{
    std::vector<LinhaEsperada> e;
    // The file number sits at 390 in five columns, 00042, just before the line number, and the
    // bank's name is the short C ECON FEDERAL so that it fits in 15.
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 4, "1234"}, {31, 11, "00000654321"},
                       {42, 1, "0"}, {43, 4, brancos(4)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)}, {77, 3, "104"},
                       {80, 15, a("C ECON FEDERAL", 15)}, {95, 6, "141226"}, {101, 289, brancos(289)}, {390, 5, "00042"},
                       {395, 6, "000001"}},
                      "cabeçalho"));
    // Unlike the helpers for Banco 001, this one returns the complete line, from 1 to 400, so the
    // caller adds nothing. The number and its check digit are separate arguments and are typed by
    // hand, not computed, to keep the check independent of the module.
    const auto detalhe = [](const char *seq, const char *nn, const char *dv, const char *seu, const char *instrucoes,
                            const char *inscricao, const char *documento, const char *nome, const char *rua,
                            const char *cep) {
        return std::vector<Campo>{
            {1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "1234"}, {22, 11, "00000654321"},
            {33, 1, "0"}, {34, 2, brancos(2)}, {36, 2, "00"}, {38, 25, a(seu, 25)}, {63, 10, nn}, {73, 1, dv},
            {74, 3, brancos(3)}, {77, 30, a(instrucoes, 30)}, {107, 2, "14"}, {109, 2, "01"}, {111, 10, a(seu, 10)},
            {121, 6, "100126"}, {127, 13, "0000000015990"}, {140, 3, "104"}, {143, 5, "00000"}, {148, 2, "09"},
            {150, 1, "N"}, {151, 6, "141225"}, {157, 4, brancos(4)}, {161, 58, zeros(58)}, {219, 2, inscricao},
            {221, 14, documento}, {235, 40, a(nome, 40)}, {275, 40, a(rua, 40)}, {315, 12, a("CENTRO", 12)},
            {327, 8, cep}, {335, 15, a("SALVADOR", 15)}, {350, 2, "BA"}, {352, 16, zeros(16)}, {368, 22, brancos(22)},
            {390, 4, "0000"}, {394, 1, "1"}, {395, 6, seq}};
    };
    // The two blanks between RECEBER and APOS are expected output and not a typing slip; with one
    // blank the rest of the field would shift and the check would fail.
    e.push_back(linha(detalhe("000002", "0000000001", "4", "01/12", "NAO RECEBER  APOS 30 DIAS", "01",
                                    "00012345678909", "JOAO DA SILVA", "RUA DAS ACACIAS 120 APTO 3", "40020000"),
                      "detalhe 1"));
    // The empty instruction text gives 30 blanks at 77. The registration code is 03 in this layout
    // for the payer that has 9 in the 240 one.
    e.push_back(linha(detalhe("000003", "0000000002", "2", "02/12", "", "03", "98765432000110",
                                    "FUNERARIA SAO JOSE", "RUA DAS ACACIAS 120", "41310000"),
                      "detalhe 2"));
    e.push_back(linha({{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// Builds the remittance by hand instead of through linhasRemessa and leaves LayoutArquivo at its
// default. The date and number set here are the ones typed in the header, as 141226 and 0000042.
QStringList remessa237()
{
    TRLBRemessa r;
    r.DataArquivo = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    r.NumeroArquivo = 42;
    r.Titulos.Add(tituloBradesco());
    r.Titulos.Add(segundoTituloBradesco());
    QStringList l;
    // A failed EXPECT_TRUE does not stop the function, so the lines are returned all the same and
    // the test goes on to compare their number.
    EXPECT_TRUE(TRLBanco237().GerarRemessa(r, l));
    return l;
}

std::vector<LinhaEsperada> esperadas237()
{
    std::vector<LinhaEsperada> e;
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 20, "00000000000000004567"},
                       {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)}, {77, 3, "237"}, {80, 15, a("BRADESCO", 15)},
                       {95, 6, "141226"}, {101, 8, brancos(8)}, {109, 2, "MX"}, {111, 7, "0000042"},
                       {118, 277, brancos(277)}, {395, 6, "000001"}},
                      "header"));
    // The check digit at 82 agrees with modulus 11 and weights 2 to 7 from the right over 09 and
    // the eleven digits of the number: 1×2 + 9×7 = 65, which leaves 10, and 11 - 10 = 1. Street,
    // complement, district and city share one field here and fill its 40 columns exactly.
    e.push_back(linha({{1, 1, "1"}, {2, 19, zeros(19)}, {21, 1, "0"}, {22, 3, "009"}, {25, 5, "01234"}, {30, 7, "1234567"},
                       {37, 1, "0"}, {38, 25, a("PARC 0001/12", 25)}, {63, 3, "000"}, {66, 5, "00000"},
                       {71, 11, "00000000001"}, {82, 1, "1"}, {83, 10, zeros(10)}, {93, 2, "2N"}, {95, 11, brancos(11)},
                       {106, 1, "0"}, {107, 2, brancos(2)}, {109, 2, "01"}, {111, 10, a("12345", 10)}, {121, 6, "100126"},
                       {127, 13, "0000000015990"}, {140, 8, zeros(8)}, {148, 2, "01"}, {150, 1, "N"}, {151, 6, "141225"},
                       {157, 4, "0000"}, {161, 13, "0000000000050"}, {174, 6, zeros(6)}, {180, 13, zeros(13)},
                       {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 2, "01"}, {221, 14, "00012345678909"},
                       {235, 40, a("JOAO DA SILVA", 40)}, {275, 40, "RUA DAS ACACIAS 120 APTO 3 CENTRO MANAUS"},
                       {315, 12, brancos(12)}, {327, 8, "69000000"},
                       {335, 60, a("NAO RECEBER APOS 30 DIAS MULTA DE 2%", 60)}, {395, 6, "000002"}},
                      "detalhe 1"));
    // The letter P at 82 is the case of the same sum where the digit would be 10: 2×2 + 9×7 = 67
    // leaves 1, and 11 - 1 = 10. The texts fill their fields: the 25 columns at 38 end inside a
    // word group, and the address and message keep their final blank.
    e.push_back(linha({{1, 1, "1"}, {2, 19, zeros(19)}, {21, 1, "0"}, {22, 3, "009"}, {25, 5, "01234"}, {30, 7, "1234567"},
                       {37, 1, "0"}, {38, 25, "PARCELA NUMERO 0002 DE 00"}, {63, 3, "000"}, {66, 5, "00000"},
                       {71, 11, "00000000002"}, {82, 1, "P"}, {83, 10, zeros(10)}, {93, 2, "2N"}, {95, 11, brancos(11)},
                       {106, 1, "0"}, {107, 2, brancos(2)}, {109, 2, "08"}, {111, 10, a("12345", 10)}, {121, 6, "100126"},
                       {127, 13, "0000000015990"}, {140, 8, zeros(8)}, {148, 2, "10"}, {150, 1, "N"}, {151, 6, "000000"},
                       {157, 4, "0605"}, {161, 13, zeros(13)}, {174, 6, zeros(6)}, {180, 13, zeros(13)},
                       {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 2, "02"}, {221, 14, "98765432000110"},
                       {235, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                       {275, 40, "AV. PAULISTA 1000  BELA VISTA SAO PAULO "}, {315, 12, brancos(12)}, {327, 8, "01310100"},
                       {335, 60, "LINHA UM COM QUEBRA E MAIS UMA LINHA BEM LONGA QUE NAO CABE "}, {395, 6, "000003"}},
                      "detalhe 2"));
    e.push_back(linha({{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// No file number is set, and the header expected for this bank has no column for one: after the
// date come 294 blanks up to the line number.
QStringList remessa341()
{
    TRLBRemessa r;
    r.DataArquivo = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    r.Titulos.Add(tituloItau());
    r.Titulos.Add(segundoTituloItau());
    QStringList l;
    EXPECT_TRUE(TRLBanco341().GerarRemessa(r, l));
    return l;
}

std::vector<LinhaEsperada> esperadas341()
{
    std::vector<LinhaEsperada> e;
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 4, "0057"}, {31, 2, "00"},
                       {33, 5, "12345"}, {38, 1, "7"}, {39, 8, brancos(8)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                       {77, 3, "341"}, {80, 15, "BANCO ITAU S.A."}, {95, 6, "141226"}, {101, 294, brancos(294)},
                       {395, 6, "000001"}},
                      "header"));
    // The first title has interest of 50 cents at 161 and no discount. Its number at 63 already
    // fills the eight columns, while the second one's, 00001235, shows the filling with zeros.
    e.push_back(linha({{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "0057"}, {22, 2, "00"},
                       {24, 5, "12345"}, {29, 1, "7"}, {30, 8, brancos(8)}, {38, 25, a("PARC 0001/12", 25)},
                       {63, 8, "12345678"}, {71, 13, zeros(13)}, {84, 3, "109"}, {87, 21, brancos(21)}, {108, 1, "I"},
                       {109, 2, "01"}, {111, 10, a("000123", 10)}, {121, 6, "100126"}, {127, 13, "0000000015990"},
                       {140, 3, "341"}, {143, 5, "00000"}, {148, 2, "01"}, {150, 1, "N"}, {151, 6, "141225"},
                       {157, 2, "00"}, {159, 2, "00"}, {161, 13, "0000000000050"}, {174, 6, "000000"},
                       {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 2, "01"},
                       {221, 14, "00012345678909"}, {235, 30, a("JOAO DA SILVA", 30)}, {265, 10, brancos(10)},
                       {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 12, a("CENTRO", 12)}, {327, 8, "69000000"},
                       {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 34, brancos(34)}, {386, 6, "000000"},
                       {392, 2, "00"}, {394, 1, " "}, {395, 6, "000002"}},
                      "detalhe 1"));
    // Three texts are cut at different widths: the document text at 25, the name at 30, where the
    // last column is the blank after RIBAMAR, and the district at 12, which leaves BELA VISTA P.
    // The blanks at 265 come after the name's own field and are not part of it.
    e.push_back(linha({{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 4, "0057"}, {22, 2, "00"},
                       {24, 5, "12345"}, {29, 1, "7"}, {30, 8, brancos(8)}, {38, 25, "PARCELA NUMERO 0002 DE 00"},
                       {63, 8, "00001235"}, {71, 13, zeros(13)}, {84, 3, "109"}, {87, 21, brancos(21)}, {108, 1, "I"},
                       {109, 2, "02"}, {111, 10, a("000123", 10)}, {121, 6, "100126"}, {127, 13, "0000000015990"},
                       {140, 3, "341"}, {143, 5, "00000"}, {148, 2, "05"}, {150, 1, "A"}, {151, 6, "000000"},
                       {157, 2, "00"}, {159, 2, "00"}, {161, 13, zeros(13)}, {174, 6, "050126"},
                       {180, 13, "0000000000100"}, {193, 13, "0000000000038"}, {206, 13, "0000000000200"},
                       {219, 2, "02"}, {221, 14, "98765432000110"}, {235, 30, "FUNERARIA SAO JOSE DE RIBAMAR "},
                       {265, 10, brancos(10)}, {275, 40, a("AV. PAULISTA 1000", 40)}, {315, 12, "BELA VISTA P"},
                       {327, 8, "01310100"}, {335, 15, a("SAO PAULO", 15)}, {350, 2, "SP"}, {352, 34, brancos(34)},
                       {386, 6, "000000"}, {392, 2, "00"}, {394, 1, " "}, {395, 6, "000003"}},
                      "detalhe 2"));
    e.push_back(linha({{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// Checks that the module writes its one layout whatever is asked of it: the request is for 240
// columns and the table expects lines of 400.
QStringList remessa399()
{
    TRLBRemessa r;
    // This line is the point of the row. Without it the test would no longer show that the
    // requested layout leaves the output unchanged.
    r.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r.DataArquivo = QDateTime(QDate(2024, 3, 2), QTime(9, 0));
    r.Titulos.Add(tituloHsbc());
    r.Titulos.Add(segundoTituloHsbc());
    QStringList l;
    EXPECT_TRUE(TRLBanco399().GerarRemessa(r, l));
    return l;
}

std::vector<LinhaEsperada> esperadas399()
{
    std::vector<LinhaEsperada> e;
    // The branch, 0057, is typed twice, at 28 and at 34, with 55 between the two; the detail lines
    // repeat the same block from column 19.
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 1, "0"}, {28, 4, "0057"}, {32, 2, "55"},
                       {34, 4, "0057"}, {38, 5, "12345"}, {43, 2, "67"}, {45, 2, "  "},
                       {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)}, {77, 3, "399"}, {80, 15, a("HSBC", 15)},
                       {95, 6, "020324"}, {101, 10, "01600BPI  "}, {111, 7, "COBHSBC"}, {118, 277, brancos(277)},
                       {395, 6, "000001"}},
                      "header"));
    e.push_back(linha({{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 1, "0"}, {19, 4, "0057"}, {23, 2, "55"},
                       {25, 4, "0057"}, {29, 5, "12345"}, {34, 2, "67"}, {36, 27, brancos(27)}, {63, 10, "0000012345"},
                       {73, 1, "7"}, {74, 34, zeros(34)}, {108, 1, "1"}, {109, 2, "01"}, {111, 10, a("PARC 01/12", 10)},
                       {121, 6, "150324"}, {127, 13, "0000000015990"}, {140, 3, "399"}, {143, 5, "00000"}, {148, 2, "01"},
                       {150, 1, "N"}, {151, 6, "010324"}, {157, 2, "00"}, {159, 2, "00"}, {161, 13, zeros(13)},
                       {174, 6, brancos(6)}, {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, brancos(13)},
                       {219, 2, "01"}, {221, 14, "00012345678901"}, {235, 40, a("JOAO DA SILVA", 40)},
                       {275, 38, a("RUA DAS ACACIAS 120 APTO 3", 38)}, {313, 2, "  "}, {315, 12, a("CENTRO", 12)},
                       {327, 8, "69000000"}, {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 39, brancos(39)},
                       {391, 1, "E"}, {392, 2, "  "}, {394, 1, "9"}, {395, 6, "000002"}},
                      "detalhe 1"));
    // The second differs from the first in these fields only.
    e.push_back(igualA(1, {{63, "0021474837"}, {73, "0"}, {109, "11"}, {148, "98"}, {150, "A"}, {157, "77"},
                           {206, "0000000000150"}, {392, "07"}, {395, "000003"}}));
    e.push_back(linha({{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// Only the number and the titles are set here. The number 7 is expected in the trailer, at 392,
// and not in the header as for other banks in this table.
QStringList remessa409()
{
    TRLBRemessa r;
    r.NumeroArquivo = 7;
    r.Titulos.Add(tituloUnibanco());
    r.Titulos.Add(segundoTituloUnibanco());
    QStringList l;
    EXPECT_TRUE(TRLBanco409().GerarRemessa(r, l));
    return l;
}

std::vector<LinhaEsperada> esperadas409()
{
    std::vector<LinhaEsperada> e;
    // The unused 286 columns are zeros in this header, while the 7 after the bank's name are
    // blanks, so the filling has to be looked up field by field.
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 8, "COBRANCA"}, {20, 7, brancos(7)}, {27, 3, "123"}, {30, 1, "4"},
                       {31, 6, "123456"}, {37, 1, "7"}, {38, 9, zeros(9)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                       {77, 3, "409"}, {80, 8, "UNIBANCO"}, {88, 7, brancos(7)}, {95, 6, "010324"}, {101, 5, "01600"},
                       {106, 3, "BPI"}, {109, 286, zeros(286)}, {395, 6, "000001"}},
                      "header"));
    // The message is aligned to the right: its 24 characters come after 6 blanks to fill 30
    // columns. It is also the base for the second detail, so both titles are expected to carry the
    // same message.
    e.push_back(linha({{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 3, "123"}, {21, 1, "4"},
                       {22, 6, "123456"}, {28, 1, "7"}, {29, 9, zeros(9)}, {38, 25, a("PARC 01/12", 25)},
                       {63, 11, "12300000000"}, {74, 30, QString(6, u' ') + QStringLiteral("NAO RECEBER APOS 30 DIAS")},
                       {104, 4, "R$14"}, {108, 1, "5"}, {109, 2, "01"}, {111, 10, a("12345", 10)}, {121, 6, "150324"},
                       {127, 13, "0000000015990"}, {140, 3, "409"}, {143, 1, "0"}, {144, 4, "0000"}, {148, 2, "01"},
                       {150, 1, "N"}, {151, 6, "280224"}, {157, 2, "01"}, {159, 2, "00"}, {161, 13, zeros(13)},
                       {174, 6, "000000"}, {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)},
                       {219, 2, "01"}, {221, 14, "00012345678901"}, {235, 30, a("JOAO DA SILVA", 30)},
                       {265, 10, zeros(10)}, {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 12, a("CENTRO", 12)},
                       {327, 8, "69000000"}, {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 30, brancos(30)},
                       {382, 10, zeros(10)}, {392, 2, "00"}, {394, 1, "0"}, {395, 6, "000002"}},
                      "detalhe 1"));
    // Starts from the first detail as written and replaces six fields, among them the discount:
    // dated 100324, with 5,00 written as 0000000000500. The line number has to be in the list,
    // because it differs on any two lines.
    e.push_back(igualA(1, {{63, "12400000000"}, {109, "09"}, {148, "10"}, {174, "100324"}, {180, "0000000000500"},
                           {395, "000003"}}));
    // The file number stands between the zeros and the line number as 007, three columns wide.
    e.push_back(linha({{1, 1, "9"}, {2, 390, zeros(390)}, {392, 3, "007"}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// DataArquivo is not set here, so the 20261214 expected in the header does not come from this
// function.
QStringList remessa748()
{
    TRLBRemessa r;
    r.NumeroArquivo = 42;
    r.Titulos.Add(tituloSicredi());
    r.Titulos.Add(segundoTituloSicredi());
    QStringList l;
    EXPECT_TRUE(TRLBanco748().GerarRemessa(r, l));
    return l;
}

std::vector<LinhaEsperada> esperadas748()
{
    std::vector<LinhaEsperada> e;
    // Dates are eight digits with the year first in this header, and the same form returns at 63
    // in the details, while the due date at 121 keeps the short 100126.
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 15, a("COBRANCA", 15)}, {27, 5, "12345"}, {32, 14, "12345678000195"},
                       {46, 31, brancos(31)}, {77, 3, "748"}, {80, 15, a("SICREDI", 15)}, {95, 8, "20261214"},
                       {103, 8, brancos(8)}, {111, 7, "0000042"}, {118, 273, brancos(273)}, {391, 4, "2.00"},
                       {395, 6, "000001"}},
                      "header"));
    // The number at 48 cannot be counted up as a whole: from the first title to the second it goes
    // from 262000018 to 262000026, with the last digit falling from 8 to 6 as the digits before it
    // rise by one.
    e.push_back(linha({{1, 1, "1"}, {2, 3, "AAA"}, {5, 12, brancos(12)}, {17, 3, "AAA"}, {20, 28, brancos(28)},
                       {48, 9, "262000018"}, {57, 6, brancos(6)}, {63, 8, "20261214"}, {71, 1, " "}, {72, 1, "N"},
                       {73, 1, " "}, {74, 1, "B"}, {75, 8, brancos(8)}, {83, 10, zeros(10)}, {93, 4, "0000"},
                       {97, 12, brancos(12)}, {109, 2, "01"}, {111, 10, a("200001", 10)}, {121, 6, "100126"},
                       {127, 13, "0000000015990"}, {140, 9, brancos(9)}, {149, 1, "A"}, {150, 1, "N"}, {151, 6, "141225"},
                       {157, 2, "00"}, {159, 2, "00"}, {161, 13, "0000000000050"}, {174, 6, "000000"},
                       {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)}, {219, 1, "1"}, {220, 1, "0"},
                       {221, 14, "00012345678909"}, {235, 40, a("JOAO DA SILVA", 40)},
                       {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 5, "00000"}, {320, 6, "000000"},
                       {326, 1, " "}, {327, 8, "69000000"}, {335, 5, "00000"}, {340, 14, brancos(14)},
                       {354, 41, brancos(41)}, {395, 6, "000002"}},
                      "detalhe 1"));
    // The guarantor at the end of the line is aligned to the right with blanks: three before the
    // 11 digits of the CPF to fill 14, and 27 before the 14 letters of the name to fill 41. The
    // payer's number at 221, in contrast, is filled with zeros.
    e.push_back(linha({{1, 1, "1"}, {2, 3, "AAA"}, {5, 12, brancos(12)}, {17, 3, "AAA"}, {20, 28, brancos(28)},
                       {48, 9, "262000026"}, {57, 6, brancos(6)}, {63, 8, "20261214"}, {71, 1, " "}, {72, 1, "N"},
                       {73, 1, " "}, {74, 1, "B"}, {75, 8, brancos(8)}, {83, 10, "0000000003"}, {93, 4, "9999"},
                       {97, 12, brancos(12)}, {109, 2, "02"}, {111, 10, a("200002", 10)}, {121, 6, "100126"},
                       {127, 13, "0000000015990"}, {140, 9, brancos(9)}, {149, 1, "A"}, {150, 1, "A"}, {151, 6, "000000"},
                       {157, 2, "06"}, {159, 2, "05"}, {161, 13, "0000000099999"}, {174, 6, "050126"},
                       {180, 13, "0000000000100"}, {193, 13, zeros(13)}, {206, 13, "0000000000250"}, {219, 1, "2"},
                       {220, 1, "0"}, {221, 14, "98765432000110"}, {235, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                       {275, 40, a("AV. PAULISTA 1000", 40)}, {315, 5, "00000"}, {320, 6, "000000"}, {326, 1, " "},
                       {327, 8, "01310100"}, {335, 5, "00000"}, {340, 14, "   98765432100"},
                       {354, 41, QString(27, u' ') + QStringLiteral("MARIA AVALISTA")}, {395, 6, "000003"}},
                      "detalhe 2"));
    // The trailer joins the record's 9, a 1 and the bank's 748 in one five-column value, then
    // repeats the 12345 of the header's column 27.
    e.push_back(linha({{1, 5, "91748"}, {6, 5, "12345"}, {11, 384, brancos(384)}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// The first title gets interest and instructions here, on its own copy, so the CNAB400 row below
// still sees the title without them and expects zeros for interest.
QStringList remessa756Cnab240()
{
    TRLBTitulo primeiro = titulo756();
    // Shows up in the first segment P as 000000000000050 at 127, with 11012026 from the next
    // statement at 119. The second title has neither, and its code at 118 is 0.
    primeiro.ValorMoraJuros = dinheiro(u"0,50");
    primeiro.DataMoraJuros = QDate(2026, 1, 11);
    // This text is expected in two places: the batch header and the first title's segment S. The
    // second title has a blank segment S, so the header's message comes from the first title.
    primeiro.Instrucoes = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Cobrar juros")};
    return linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB240, {primeiro, segundo756()});
}

std::vector<LinhaEsperada> esperadas756Cnab240()
{
    std::vector<LinhaEsperada> e;
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    e.push_back(linha({{1, 3, "756"}, {4, 4, "0000"}, {8, 1, "0"}, {9, 9, brancos(9)}, {18, 1, "2"}, {19, 14, "12345678000195"},
                       {33, 20, brancos(20)}, {53, 5, "00001"}, {58, 1, "9"}, {59, 12, "000000123456"}, {71, 1, "7"},
                       {72, 1, "0"}, {73, 30, cedente}, {103, 30, a("SICOOB", 30)}, {133, 10, brancos(10)}, {143, 1, "1"},
                       {144, 8, "14122026"}, {152, 6, "083000"}, {158, 6, "000042"}, {164, 3, "081"}, {167, 5, "00000"},
                       {172, 69, brancos(69)}},
                      "cabeçalho do arquivo"));
    // The two instructions are joined by one blank in a single field of 80 columns, with no split
    // at 40 as in the Banco 033 header.
    e.push_back(linha({{1, 3, "756"}, {4, 4, "0001"}, {8, 1, "1"}, {9, 1, "R"}, {10, 2, "01"}, {12, 2, brancos(2)},
                       {14, 3, "040"}, {17, 1, " "}, {18, 1, "2"}, {19, 15, "012345678000195"}, {34, 20, brancos(20)},
                       {54, 5, "00001"}, {59, 1, "9"}, {60, 12, "000000123456"}, {72, 1, "7"}, {73, 1, " "}, {74, 30, cedente},
                       {104, 80, a("NAO RECEBER APOS 30 DIAS COBRAR JUROS", 80)}, {184, 8, "00000042"}, {192, 8, "14122026"},
                       {200, 8, "0       "}, {208, 33, brancos(33)}},
                      "cabeçalho do lote"));
    // The first 17 columns have the same form in segments P, Q, R and S, so they are built once;
    // what is added to them has to begin at column 18.
    const auto inicio = [](const char *seq, const char *segmento, const char *mov) {
        return std::vector<Campo>{{1, 3, "756"}, {4, 4, "0001"}, {8, 1, "3"}, {9, 5, seq}, {14, 1, segmento},
                                  {15, 1, " "}, {16, 2, mov}};
    };
    // Takes its first list by value and returns it longer, so the caller's list is left as it was
    // and calls can be nested.
    const auto mais = [](std::vector<Campo> c, std::vector<Campo> resto) {
        c.insert(c.end(), resto.begin(), resto.end());
        return c;
    };
    // Three pieces make the line: the common start, the fixed fields from 18 to 117 with the
    // title's values, and `meio` for 118 to 195, before the closing fields from 196.
    const auto p = [&](const char *seq, const char *mov, const char *nn, const char *dv, const char *emissao,
                       const char *seu, const char *especie, const char *aceite, std::vector<Campo> meio) {
        std::vector<Campo> c = mais(inicio(seq, "P", mov),
                                    {{18, 5, "00001"}, {23, 1, "9"}, {24, 12, "000000123456"}, {36, 1, "7"}, {37, 1, " "},
                                     {38, 9, nn}, {47, 1, dv}, {48, 2, "01"}, {50, 2, "01"}, {52, 1, "1"},
                                     {53, 5, brancos(5)}, {58, 1, "1"}, {59, 1, "0"}, {60, 1, " "}, {61, 2, emissao},
                                     {63, 15, a(seu, 15)}, {78, 8, "10012026"}, {86, 15, "000000000015990"},
                                     {101, 5, "00000"}, {106, 1, " "}, {107, 2, especie}, {109, 1, aceite},
                                     {110, 8, "14122025"}});
        c = mais(c, meio);
        // The document number is aligned to the right in these 25 columns, though the same text is
        // aligned to the left in the 15 columns at 63. Using one helper for both would break the
        // check.
        return mais(c, {{196, 25, QString::fromLatin1(seu).rightJustified(25, u' ')}, {221, 1, "3"}, {222, 2, "00"},
                        {224, 1, "0"}, {225, 3, brancos(3)}, {228, 2, "09"}, {230, 10, zeros(10)}, {240, 1, " "}});
    };
    // Segment R is written for both titles, with or without a fine, so the date at 67 is the due
    // date in both cases and only the code and the amount tell them apart.
    const auto r = [&](const char *seq, const char *mov, const char *multa, const char *valor) {
        return mais(inicio(seq, "R", mov),
                    {{18, 1, "0"}, {19, 8, zeros(8)}, {27, 15, zeros(15)}, {42, 1, "0"}, {43, 8, zeros(8)},
                     {51, 15, zeros(15)}, {66, 1, multa}, {67, 8, "10012026"}, {75, 15, valor}, {90, 110, brancos(110)},
                     {200, 16, zeros(16)}, {216, 1, " "}, {217, 12, zeros(12)}, {229, 2, brancos(2)}, {231, 10, zeros(10)}});
    };
    e.push_back(linha(p("00001", "01", "000000001", "8", "22", "01/12", "02", "N",
                        {{118, 1, "1"}, {119, 8, "11012026"}, {127, 15, "000000000000050"}, {142, 1, "0"},
                         {143, 8, "00000000"}, {151, 15, zeros(15)}, {166, 15, zeros(15)}, {181, 15, zeros(15)}}),
                      "segmento P 1"));
    e.push_back(linha(mais(inicio("00002", "Q", "01"),
                           {{18, 1, "1"}, {19, 15, "000012345678909"}, {34, 40, a("JOAO DA SILVA", 40)},
                            {74, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {114, 15, a("CENTRO", 15)}, {129, 5, "69000"},
                            {134, 3, "000"}, {137, 15, a("MANAUS", 15)}, {152, 2, "AM"}, {154, 1, "0"}, {155, 15, zeros(15)},
                            {170, 40, brancos(40)}, {210, 3, "000"}, {213, 28, brancos(28)}}),
                      "segmento Q 1"));
    // The pointer given by constData() lives until the end of this statement, because the byte
    // array behind it is a temporary. Keep the call inline: a pointer stored first in a variable
    // would dangle.
    e.push_back(linha(r("00003", "01", "0", zeros(15).toLatin1().constData()), "segmento R 1"));
    // The same joined instructions as in the batch header, now in a field of 222 columns that
    // reaches the end of the line.
    e.push_back(linha(mais(inicio("00004", "S", "01"), {{18, 1, "3"}, {19, 222, a("NAO RECEBER APOS 30 DIAS COBRAR JUROS", 222)}}),
                      "segmento S 1"));
    // Four segments per title, so the second one starts at 00005.
    e.push_back(linha(p("00005", "02", "000000002", "5", "11", "02/12", "17", "A",
                        {{118, 1, "0"}, {119, 8, "00000000"}, {127, 15, zeros(15)}, {142, 1, "1"}, {143, 8, "05012026"},
                         {151, 15, "000000000000100"}, {166, 15, "000000000000012"}, {181, 15, "000000000000250"}}),
                      "segmento P 2"));
    e.push_back(linha(mais(inicio("00006", "Q", "02"),
                           {{18, 1, "2"}, {19, 15, "098765432000110"}, {34, 40, "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E"},
                            {74, 40, a("AV. PAULISTA 1000", 40)}, {114, 15, brancos(15)}, {129, 5, "01310"}, {134, 3, "100"},
                            {137, 15, a("SAO PAULO", 15)}, {152, 2, "SP"}, {154, 1, "0"}, {155, 15, zeros(15)},
                            {170, 40, brancos(40)}, {210, 3, "000"}, {213, 28, brancos(28)}}),
                      "segmento Q 2"));
    // A fine of 3,50, with code 1. Its value is typed at the full 15 columns because the helper
    // does not pad it.
    e.push_back(linha(r("00007", "02", "1", "000000000000350"), "segmento R 2"));
    // A title without instructions still has its segment S, with blanks for the text, and it
    // counts in the totals of both trailers.
    e.push_back(linha(mais(inicio("00008", "S", "02"), {{18, 1, "3"}, {19, 222, brancos(222)}}), "segmento S 2"));
    // Two titles with four segments each, plus the batch's header and trailer: 8 + 2 = 000010. The
    // file trailer adds two more and has 000012.
    e.push_back(linha({{1, 3, "756"}, {4, 4, "0001"}, {8, 1, "5"}, {9, 9, brancos(9)}, {18, 6, "000010"}, {24, 92, zeros(92)},
                       {116, 125, brancos(125)}},
                      "trailer do lote"));
    e.push_back(linha({{1, 3, "756"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, brancos(9)}, {18, 6, "000001"}, {24, 6, "000012"},
                       {30, 6, "000000"}, {36, 205, brancos(205)}},
                      "trailer do arquivo"));
    return e;
}

QStringList remessa756Cnab400()
{
    return linhasRemessa<TRLBanco756>(TLayoutArquivo::laCNAB400, {titulo756(), segundo756()});
}

std::vector<LinhaEsperada> esperadas756Cnab400()
{
    std::vector<LinhaEsperada> e;
    const QString cedente = a("VELKOR ASSISTENCIA FAMILIAR", 30);
    // The date expected here is 141225, the same as at 151 in the details, while the 240 header
    // has 14122026. Do not carry the value from one list to the other.
    e.push_back(linha({{1, 11, "01REMESSA01"}, {12, 8, "COBRANCA"}, {20, 7, brancos(7)}, {27, 13, "0000000000001"},
                       {40, 7, "0012345"}, {47, 30, cedente}, {77, 3, "756"}, {80, 15, a("BANCOOB", 15)}, {95, 6, "141225"},
                       {101, 8, brancos(8)}, {109, 2, "SX"}, {111, 7, "0000042"}, {118, 277, brancos(277)}, {395, 6, "000001"}},
                      "cabeçalho"));
    // The common part ends at column 160 and the closing part starts at 219, so `valores` has to
    // fill 161 to 218: interest, discount date and three amounts of 13 columns.
    const auto d = [&](const char *nn, const char *dv, const char *ocorrencia, const char *documento,
                       const char *especie, const char *aceite, std::vector<Campo> valores, const char *inscricao,
                       const char *cpf, const char *nome, const char *endereco, const char *cep, const char *seq) {
        std::vector<Campo> c = {{1, 1, "1"}, {2, 19, zeros(19)}, {21, 10, "0000000001"}, {31, 7, "0012345"},
                                {38, 25, brancos(25)}, {63, 8, zeros(8)}, {71, 2, "25"}, {73, 3, "950"}, {76, 6, nn},
                                {82, 1, dv}, {83, 10, zeros(10)}, {93, 2, "2N"}, {95, 14, brancos(14)},
                                {109, 2, ocorrencia}, {111, 10, a(documento, 10)}, {121, 6, "100126"},
                                {127, 13, "0000000015990"}, {140, 8, zeros(8)}, {148, 2, especie}, {150, 1, aceite},
                                {151, 6, "141225"}, {157, 2, "02"}, {159, 2, "00"}};
        c.insert(c.end(), valores.begin(), valores.end());
        // `nome` goes in as it comes, so the caller has to pass exactly 40 characters, whereas
        // `endereco` is padded here. The beneficiary's own number and name close the line, from
        // 336 to 394.
        c.insert(c.end(), {{219, 2, inscricao}, {221, 14, cpf}, {235, 40, nome}, {275, 40, a(endereco, 40)},
                           {315, 12, brancos(12)}, {327, 8, cep}, {335, 1, " "}, {336, 14, "12345678000195"},
                           {350, 2, "02"}, {352, 43, a("VELKOR ASSISTENCIA FAMILIAR", 43)}, {395, 6, seq}});
        return c;
    };
    // Check digits 8 and 5 are the same as in the 240 list for these two titles, though the number
    // is six columns wide here and nine there.
    e.push_back(linha(d("000001", "8", "01", "12345", "01", "N",
                        {{161, 13, zeros(13)}, {174, 6, "000000"}, {180, 13, zeros(13)}, {193, 13, zeros(13)},
                         {206, 13, zeros(13)}},
                        "01", "00012345678909", a("JOAO DA SILVA", 40).toLatin1().constData(), "RUA DAS ACACIAS 120 APTO 3",
                        "69000000", "000002"),
                      "detalhe 1"));
    // The discount of 1,00 and the 2,50 of the 240 list are here again, at 180 and 206, but the
    // field between them, at 193, is zeros.
    e.push_back(linha(d("000002", "5", "02", "12346", "05", "A",
                        {{161, 13, zeros(13)}, {174, 6, "050126"}, {180, 13, "0000000000100"}, {193, 13, zeros(13)},
                         {206, 13, "0000000000250"}},
                        "02", "98765432000110", "FUNERARIA SAO JOSE DE RIBAMAR COMERCIO E", "AV. PAULISTA 1000", "01310100",
                        "000003"),
                      "detalhe 2"));
    e.push_back(linha({{1, 1, "9"}, {2, 393, brancos(393)}, {395, 6, "000004"}}, "trailer"));
    return e;
}

// Sets on the two titles the values that the second detail and the trailer check, so this function
// and its expected list have to be read side by side.
QStringList remessa275()
{
    TRLBRemessa r;
    r.DataArquivo = QDateTime(QDate(2024, 3, 2), QTime(9, 0));
    TRLBTitulo t1 = tituloReal();
    // Together with the 15,50 of the second title this gives the trailer's total. The two amounts
    // differ so that a total made from one title taken twice would be noticed.
    t1.ValorDocumento = dinheiro(u"10,00");
    r.Titulos.Add(t1);
    // The argument ends up in the number at 65, as 0000009, against 0000004 for the title made
    // without one.
    TRLBTitulo t2 = tituloReal(QStringLiteral("9"));
    t2.ValorDocumento = dinheiro(u"15,50");
    // Five days after the due date of 15 March 2024, which the detail has to turn into the count
    // "5 " at 157, not into a date.
    t2.DataProtesto = QDate(2024, 3, 20);
    // Expected as 100324 at column 174. The first title has no discount date set here, and its
    // line has 999999 in that field.
    t2.DataDesconto = QDate(2024, 3, 10);
    t2.ValorMoraJuros = dinheiro(u"0,33");
    t2.EspecieDocumento = TEspecieDocumento::edDuplicataServicoIndicacao;
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto;
    t2.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    r.Titulos.Add(t2);
    QStringList l;
    EXPECT_TRUE(TRLBanco275().GerarRemessa(r, l));
    return l;
}

std::vector<LinhaEsperada> esperadas275()
{
    std::vector<LinhaEsperada> e;
    // The record starts with a single 0, and the rest of the opening, with its literal text, is
    // checked as one field of 25 columns.
    e.push_back(linha({{1, 1, "0"}, {2, 25, a("1REMESSA01COBRANCA", 25)}, {27, 1, "0"}, {28, 4, "0057"}, {32, 1, "0"},
                       {33, 7, "1234567"}, {40, 7, brancos(7)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                       {77, 3, "275"}, {80, 15, "BANCO REAL S.A."}, {95, 6, "020324"}, {101, 8, "01600BPI"},
                       {109, 286, brancos(286)}, {395, 6, "000001"}},
                      "header"));
    // The base line for the second detail. The columns at 157 and 159 are filled differently,
    // zeros in the first pair and blanks in the second.
    e.push_back(linha({{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 1, "0"}, {19, 4, "0057"}, {23, 1, "0"},
                       {24, 7, "1234567"}, {31, 7, brancos(7)}, {38, 25, a("12345", 25)}, {63, 2, "00"},
                       {65, 7, "0000004"}, {72, 4, "0000"}, {76, 13, zeros(13)}, {89, 7, brancos(7)}, {96, 9, zeros(9)},
                       {105, 3, brancos(3)}, {108, 1, "2"}, {109, 2, "01"}, {111, 10, a("12345", 10)}, {121, 6, "150324"},
                       {127, 13, "0000000001000"}, {140, 3, "275"}, {143, 5, zeros(5)}, {148, 2, "01"}, {150, 1, "N"},
                       {151, 6, "280224"}, {157, 2, "00"}, {159, 2, "  "}, {161, 1, "0"}, {162, 12, zeros(12)},
                       {174, 6, "999999"}, {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)},
                       {219, 2, "01"}, {221, 14, "12345678900001"}, {235, 40, a("JOAO DA SILVA", 40)},
                       {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 12, a("CENTRO", 12)}, {327, 8, "69000000"},
                       {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 40, brancos(40)}, {392, 1, "0"},
                       {393, 2, "07"}, {395, 6, "000002"}},
                      "detalhe 1"));
    // Nearly every entry answers to a statement of remessa275: 0,33 at 162, the protest days at
    // 157, the service kind as 08 at 148, the occurrence as 17 at 109, the company's code and
    // number at 219 and 221.
    e.push_back(igualA(1, {{65, "0000009"}, {109, "17"}, {127, "0000000001550"}, {148, "08"}, {157, "5 "},
                           {162, "000000000033"}, {174, "100324"}, {219, "02"}, {221, "98765432000110"},
                           {395, "000003"}}));
    // The trailer has totals: 2 titles, and 10,00 + 15,50 = 25,50 written as 0000000002550. The
    // line number, 000004, counts header and trailer as well.
    e.push_back(linha({{1, 1, "9"}, {2, 6, "000002"}, {8, 13, "0000000002550"}, {21, 374, brancos(374)},
                             {395, 6, "000004"}},
                      "trailer"));
    return e;
}

// The functions are stored without being called. To add a bank, write its pair of functions and a
// row with the width its module really writes, which need not be the one asked for, as the row for
// Banco 399 shows.
std::vector<RemessaDoBanco> remessasDosBancos()
{
    return {
        {"Banco001Cnab240", 240, remessa001Cnab240, esperadas001Cnab240},
        {"Banco001Cnab400", 400, remessa001Cnab400, esperadas001Cnab400},
        {"Banco033Cnab240", 240, remessa033Cnab240, esperadas033Cnab240},
        {"Banco104Cnab240", 240, remessa104Cnab240, esperadas104Cnab240},
        {"Banco104Cnab400", 400, remessa104Cnab400, esperadas104Cnab400},
        {"Banco237", 400, remessa237, esperadas237},
        {"Banco341", 400, remessa341, esperadas341},
        {"Banco399MesmoComOutroLayout", 400, remessa399, esperadas399},
        {"Banco409", 400, remessa409, esperadas409},
        {"Banco748", 400, remessa748, esperadas748},
        {"Banco756Cnab240", 240, remessa756Cnab240, esperadas756Cnab240},
        {"Banco756Cnab400", 400, remessa756Cnab400, esperadas756Cnab400},
        {"Banco275", 400, remessa275, esperadas275},
    };
}

// ComBancos supplies the GoogleTest fixture and WithParamInterface adds GetParam(), so the table's
// rows can be run on an existing fixture without changing it.
class LinhasDaRemessa : public ComBancos, public ::testing::WithParamInterface<RemessaDoBanco> {};

}  // namespace

// Runs once per row. The module's lines are produced first, then their count, their widths and
// finally their contents are checked, from the coarse difference to the fine one.
TEST_P(LinhasDaRemessa, CampoACampo)
{
    const RemessaDoBanco &b = GetParam();
    const QStringList l = b.linhas();
    const std::vector<LinhaEsperada> esperadas = b.esperadas();
    // Has to be an ASSERT: the loop below indexes the written lines by the expected ones, and with
    // fewer lines written it would read past the end. The cast keeps both sides signed.
    ASSERT_EQ(l.size(), qsizetype(esperadas.size()));
    // Does not stop the test, so a line of wrong width is reported and the field checks still run
    // and show where it starts to differ.
    for (const QString &x : l) EXPECT_EQ(x.size(), b.largura);
    for (size_t i = 0; i < esperadas.size(); ++i) {
        const LinhaEsperada &e = esperadas[i];
        if (e.igual < 0) {
            confereLinha(l[qsizetype(i)], e.campos, e.nome, b.largura);
            continue;
        }
        // Works on a copy, so the written lines stay as they are for later comparisons. For
        // igualA(1) the base is the first detail, which has already been checked field by field in
        // an earlier turn of the loop.
        QString esperada = l[e.igual];
        // Each replacement takes out as many columns as it puts in, so the line keeps its width
        // and the positions of the remaining fields hold whatever the order of the list.
        for (const CampoDiferente &d : e.diferencas)
            esperada.replace(d.posicao - 1, int(strlen(d.texto)), QString::fromLatin1(d.texto));
        // Compares the whole line, so a difference in a column that the list does not name fails
        // too. The number in the message counts from 1, unlike `igual`.
        EXPECT_EQ(l[qsizetype(i)], esperada) << "linha " << i + 1;
    }
}

// Names each test after its row, as in Bancos/LinhasDaRemessa.CampoACampo/Banco237, so one bank
// can be run alone with a filter. Without the last argument the tests would be numbered and a new
// row in the middle would rename those after it.
INSTANTIATE_TEST_SUITE_P(Bancos, LinhasDaRemessa, ::testing::ValuesIn(remessasDosBancos()),
                         [](const ::testing::TestParamInfo<RemessaDoBanco> &i) { return std::string(i.param.nome); });
