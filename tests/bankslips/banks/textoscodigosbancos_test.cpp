// One table over the banks' code tables: the text each gives a return's
// occurrence or refusal code as typed from the bank's manual ("" for a code
// it does not know), and, for a whole table, how many of the codes 00 to 99
// have a text, each beginning with its code and a hyphen.

#include "bancosteste.h"

#include "bankslips/banks/banco001.h"
#include "bankslips/banks/banco033.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/banks/banco409.h"
#include "bankslips/banks/banco748.h"
#include "bankslips/banks/banco756.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

// One row pairs a bank's lookup with the codes tried on it one by one and, for some rows, a count
// over the two-digit codes. A bank's occurrences and refusals are separate rows because the same
// code can mean different things: 18 at bank 409 is a protest expense as an occurrence and a due
// date problem as a refusal.
struct TabelaDeTextos {
    const char *nome;
    // Every lookup is called with the code alone, so one that needs more arguments has to be
    // wrapped.
    std::function<QString(const QString &)> texto;
    std::vector<TextoDoCodigo> casos;
    // A row that leaves this last member out keeps -1 and is not counted; 0 would be a real
    // expectation, that no code has a text.
    int comTexto = -1;  // how many of 00 to 99 have a text; -1 when the table is not counted
};
// A row is shown by its name when a check of it fails.
void PrintTo(const TabelaDeTextos &linha, std::ostream *os) { *os << linha.nome; }

// The expected texts keep the tables' own spelling and spacing, such as the two blanks in 341's
// code 54 and the tab in its refusal 11, so tidying one here makes it differ from what the lookup
// gives.
std::vector<TabelaDeTextos> tabelasDeTextos()
{
    // The counts add up by ranges: 01 to 66 is 66 codes, 80 to 84 is 5 and 99 is 1, hence 72. The
    // codes at the edges of those ranges are listed as cases too (66 with a text, 67 without).
    // Bank 341's refusal field holds up to eight characters: "0304" with blanks after it gives the
    // same text as "04000000", and a field of blanks or of zeros gives none.
    return {
        {"Banco001Ocorrencia", TRLBanco001::VerificaOcorrenciaOriginal,
         {{"  ", ""},
          {"06", "06-Liquidação Normal"},
          {"04", ""},
          {"05", "05-Liquidado sem registro"},
          {"98", "98-Débito de Custas Antecipadas"},
          {"X1", ""}}},
        {"Banco001Rejeicao", TRLBanco001::VerificaMotivoRejeicaoComando,
         {
             {"  ", ""},
             {"00", ""},
             {"01", "01-Identificação inválida"},
             {"22", "22-Quantidade de valor variável inválida"},
             {"45", "45-Carteira"},
             {"65", "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
             {"66", "66-Título/carne rejeitado"},
             {"67", ""},
             {"80", "80-Nosso número inválido"},
             {"84", "84-Título não localizado na existencia"},
             {"85", ""},
             {"99", "99-Outros motivos"},
         },
         72},  // 01 to 66, 80 to 84 and 99
        {"Banco033OcorrenciaCnab240",
         [](const QString &codigo) {
             // This lookup also takes the file layout; fixing it to CNAB 240 makes it fit the
             // row's one-argument function, and ties the texts below to that layout.
             return TRLBanco033::VerificaOcorrenciaOriginal(codigo, TLayoutArquivo::laCNAB240);
         },
         {{"  ", ""},
          {"06", "06-Liquidação"},
          {"17", "17-Liquidação após baixa ou liquidação título não registrado"},
          {"30", "30-Alteração de dados rejeitada"},
          {"16", ""},
          {"99", ""}}},
        {"Banco341Ocorrencia", TRLBanco341::VerificaOcorrenciaOriginal,
         {{"06", "06-LIQUIDAÇÃO NORMAL"},
          {"07", ""},
          {"  ", ""},
          {"54", "54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"}},
         51},
        {"Banco341Rejeicao", TRLBanco341::VerificaMotivoRejeicaoComando,
         {
             {"0304    ", "ESTADO - SIGLA DO ESTADO INVÁLIDA"},
             {"        ", ""},
             {"00000000", ""},
             {"04000000", "ESTADO - SIGLA DO ESTADO INVÁLIDA"},
             {"  0301  ", "AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
             {"11", "CEP\t- CEP NÃO NUMÉRICO"},
         }},
        {"Banco409Ocorrencia", TRLBanco409::VerificaOcorrenciaOriginal,
         {{"  ", ""},
          {"06", "06-LIQUIDAÇÃO NORMAL"},
          {"23", "23-EMISSÇO DE CARTA DE PROTESTO"},
          {"99", "99-PAGAMENTO EM CARTÓRIO"},
          {"04", ""},
          {"00", ""},
          {"18", "18-DESPESA DE PROTESTO EFETIVADO"}}},
        {"Banco409Rejeicao", TRLBanco409::VerificaMotivoRejeicaoComando,
         {{"  ", ""},
          {"06", ""},
          {"23", ""},
          {"99", ""},
          {"04", ""},
          {"00", ""},
          {"18", "18-Vencimento fora do prazo de operação"}}},
        {"Banco748Rejeicao", TRLBanco748::VerificaMotivoRejeicaoComando,
         {
             {"  ", ""},
             {"00", "00-"},
             {"01", "01-Identificação inválida"},
             {"45", "45-Carteira"},
             {"65", "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
             {"66", ""},
             {"67", ""},
             {"80", "80-Nosso número inválido"},
             {"84", "84-Título não localizado na existencia"},
             {"85", ""},
             {"99", "99-Outros motivos"},
         },
         72},  // 00 to 65, 80 to 84 and 99
        {"Banco756Ocorrencia", TRLBanco756::VerificaOcorrenciaOriginal,
         {{"  ", ""},
          {"06", "06 - LIQUIDAÇÃO"},
          {" 6", ""},
          {"6 ", ""},
          {"5 ", "05-Liquidado sem registro"},
          {"09", "09-Baixa de Título"},
          {"98", "98-Débito de Custas Antecipadas"},
          {"04", ""},
          {"X1", ""}}},
        {"Banco756Rejeicao", TRLBanco756::VerificaMotivoRejeicaoComando,
         {{"  ", ""},
          {"01", "01-Identificação inválida"},
          {"22", "22Quantidade de valor variável inválida"},
          {"66", "66-Título/carne rejeitado"},
          {"67", ""},
          {"99", "99-Outros motivos"},
          {"70", ""}}},
    };
}

// Adds nothing of its own to the base: it only joins the banks' common fixture with a row as the
// test's parameter.
class TextosDosCodigos : public ComBancos, public ::testing::WithParamInterface<TabelaDeTextos> {};

}  // namespace

TEST_P(TextosDosCodigos, TextoDeCadaCodigo)
{
    const TabelaDeTextos &t = GetParam();
    confereTextos(t.casos, t.texto);
    // The listed cases cover few codes, twelve for bank 001's refusals, so the count is what
    // notices a text gained or lost at a code that is not listed.
    if (t.comTexto >= 0) {
        EXPECT_EQ(textosComCodigo(t.texto), t.comTexto);
    }
}

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Bancos, TextosDosCodigos, ::testing::ValuesIn(tabelasDeTextos()),
                         [](const ::testing::TestParamInfo<TabelaDeTextos> &i) { return std::string(i.param.nome); });
