// One table over the banks: each bank's return read under slip account 4
// as staff set it up, for the import and for the status update. A header of
// another bank, or one whose agency, account and its digit or agreement or
// company code (where the bank's header carries them) is not the account's,
// or details naming another account where the header names none, is refused
// with both sides named, and nothing is read; a field the file leaves blank,
// or the account leaves empty, is not held against the file.

#include "contaeditor.h"
#include "gravacaoemcurso.h"
#include "importacaobanco.h"

#include "bankslips/retorno/contaretorno.h"
#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/locale.h"
#include "core/database/firebird.h"
#include "core/database/linhas.h"
#include "finance/estornocaixa.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

struct ContaDoArquivo {
    const char *nome;
    const char *fixture;
    std::vector<std::tuple<int, int, QByteArray>> mudancas;  // (line, position, text) changed in the file
    ContaDigitada conta;  // slip account 4: description, bank index, agency, account, carteira, agreement, CNAB
    const char *cobranca;  // the collection code; null: none
    const char *divergencia;  // null: read; otherwise what the refusal names between "conta X: " and ". Escolha"
};
// A row is shown by its name when a check of it fails.
void PrintTo(const ContaDoArquivo &linha, std::ostream *os) { *os << linha.nome; }

// Banks by their index in the account editor: 1 "001", 2 "104", 3 "237",
// 4 "341", 5 "356", 6 "399", 7 "756", 8 "748", 9 "033". The accounts the
// fixtures' files name, as staff set them up.
namespace digitadas {
const ContaDigitada itau{"ITAU", 4, "0057-1", "12345-7", "109", nullptr, 1};
const ContaDigitada bb{"BB", 1, "0057-4", "12345-X", "17", "1234567", 0};
const ContaDigitada santander{"SANTANDER", 9, "3456-7", "1234567-8", "101", nullptr, 0};
const ContaDigitada caixa{"CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 0};
const ContaDigitada bradesco{"BRADESCO", 3, "1234-0", "1234567-0", "09", nullptr, 1};
const ContaDigitada sicredi{"SICREDI", 8, "0101-05", "12345-0", "01", "12345", 1};
const ContaDigitada sicoob{"SICOOB", 7, "0001-9", "12345-6", "01", "123456-7", 0};
const ContaDigitada hsbc{"HSBC", 6, "0057-1", "12345-67", "00", nullptr, 1};
const ContaDigitada real{"REAL", 5, "0057-1", "1234567-8", "00", nullptr, 1};

// The account with another agency, account or agreement (null: its own).
ContaDigitada com(ContaDigitada c, const char *agencia, const char *conta, const char *convenio)
{
    if (agencia) c.agencia = agencia;
    if (conta) c.conta = conta;
    if (convenio) c.convenio = convenio;
    return c;
}
}  // namespace digitadas

std::vector<ContaDoArquivo> contasDosArquivos()
{
    using namespace digitadas;
    // Sicoob's CNAB 400 files name the office's agency 3509 as 4379.
    const std::vector<std::tuple<int, int, QByteArray>> agencia4379 = {{1, 27, "0000000004379"}};
    return {
        {"Banco341Confere", "341_retorno_importacao.ret", {}, itau, nullptr, nullptr},
        {"Banco341OutraAgencia", "341_retorno_importacao.ret", {}, com(itau, "0058-1", nullptr, nullptr), nullptr,
         "no arquivo, agência 0057; na conta, agência 0058-1"},
        {"Banco341OutraConta", "341_retorno_importacao.ret", {}, com(itau, nullptr, "54321-0", nullptr), nullptr,
         "no arquivo, conta 12345-7; na conta, conta 54321-0"},
        {"Banco341OutraAgenciaEOutraConta", "341_retorno_importacao.ret", {},
         com(itau, "0058-1", "54321-0", nullptr), nullptr,
         "no arquivo, agência 0057, conta 12345-7; na conta, agência 0058-1, conta 54321-0"},
        {"OutroBanco", "341_retorno_importacao.ret", {}, {"BRADESCO", 3, "0057-1", "12345-7", "09", nullptr, 1},
         nullptr, "no arquivo, banco 341; na conta, banco 237"},
        {"Banco001Cnab240Confere", "001_retorno240.ret", {}, bb, nullptr, nullptr},
        {"Banco001Cnab240OutroConvenio", "001_retorno240.ret", {}, com(bb, nullptr, nullptr, "7654321"), nullptr,
         "no arquivo, convênio 001234567; na conta, convênio 7654321"},
        {"Banco001Cnab240OutraConta", "001_retorno240.ret", {}, com(bb, nullptr, "54321-X", nullptr), nullptr,
         "no arquivo, conta 000000012345-X; na conta, conta 54321-X"},
        {"Banco001Cnab400Confere", "001_retorno400.ret", {}, bb, nullptr, nullptr},
        {"Banco001Cnab400OutraAgencia", "001_retorno400.ret", {}, com(bb, "0058-4", nullptr, nullptr), nullptr,
         "no arquivo, agência 0057; na conta, agência 0058-4"},
        // The CNAB 400 header names the leading agreement, not the account's own.
        {"Banco001Cnab400NaoComparaConvenio", "001_retorno400.ret", {}, com(bb, nullptr, nullptr, "7654321"),
         nullptr, nullptr},
        {"Banco033Confere", "033_retorno.ret", {}, santander, nullptr, nullptr},
        {"Banco033OutraAgencia", "033_retorno.ret", {}, com(santander, "3457-7", nullptr, nullptr), nullptr,
         "no arquivo, agência 3456; na conta, agência 3457-7"},
        // The header's 38-47 name the office's current account, which no
        // slip account keeps: another one there tells nothing.
        {"Banco033ContaCorrenteNoCabecalho", "033_retorno.ret", {{1, 38, "007654321"}, {1, 47, "9"}}, santander,
         nullptr, nullptr},
        // The beneficiary code of the lot header (58-68) tells.
        {"Banco033OutroCodigo", "033_retorno.ret", {{2, 58, "00007654321"}}, santander, nullptr,
         "no arquivo, código do beneficiário 00007654321; na conta, código do beneficiário 1234567-8"},
        {"Banco033SemCodigoNoLoteAAgenciaDiz", "033_retorno.ret", {{2, 58, "           "}},
         com(santander, nullptr, "7654321-0", nullptr), nullptr, nullptr},
        {"Banco033SemCodigoNoLoteDeOutraAgencia", "033_retorno.ret", {{2, 58, "00000000000"}},
         com(santander, "3457-7", nullptr, nullptr), nullptr, "no arquivo, agência 3456; na conta, agência 3457-7"},
        {"Banco033SemDigitoNaConta", "033_retorno.ret", {}, com(santander, nullptr, "1234567", nullptr), nullptr,
         nullptr},
        {"Banco104Cnab240Confere", "104_retorno240.ret", {}, caixa, nullptr, nullptr},
        {"Banco104Cnab240OutraAgencia", "104_retorno240.ret", {}, com(caixa, "4321-5", nullptr, nullptr), nullptr,
         "no arquivo, agência 01234; na conta, agência 4321-5"},
        // A header that right-aligns the number in 59-70 with its digit at 71.
        {"Banco104Cnab240OutraConta", "104_retorno240.ret", {}, com(caixa, nullptr, "123456-7", nullptr), nullptr,
         "no arquivo, conta 000000654321-0; na conta, conta 123456-7"},
        {"Banco104Cnab240OutroDigito", "104_retorno240.ret", {{1, 71, "9"}}, caixa, nullptr,
         "no arquivo, conta 000000654321-9; na conta, conta 654321-0"},
        // The beneficiary code at 59-64 and zeros at 65-72, as the remittance lays it.
        {"Banco104Cnab240CodigoComZeros", "104_retorno240.ret", {{1, 59, "65432100000000"}}, caixa, nullptr,
         nullptr},
        {"Banco104Cnab240OutroCodigoComZeros", "104_retorno240.ret", {{1, 59, "33445500000000"}}, caixa, nullptr,
         "no arquivo, código do beneficiário 334455; na conta, código do beneficiário 654321-0"},
        {"Banco104Cnab400Confere", "104_retorno400.ret", {}, caixa, nullptr, nullptr},
        {"Banco104Cnab400OutraConta", "104_retorno400.ret", {}, com(caixa, nullptr, "123456-7", nullptr), nullptr,
         "no arquivo, conta 00000654321-0; na conta, conta 123456-7"},
        {"Banco237Confere", "237_retorno.ret", {}, bradesco, "4567", nullptr},
        {"Banco237OutraEmpresa", "237_retorno.ret", {}, bradesco, "9999",
         "no arquivo, código da empresa 00000000000000004567; na conta, código da empresa 9999"},
        {"Banco237ContaSemCodigo", "237_retorno.ret", {}, bradesco, nullptr, nullptr},
        // Without the company code the details' agency and account (25-37) tell.
        {"Banco237ContaSemCodigoDeOutraConta", "237_retorno.ret", {}, com(bradesco, nullptr, "7654321-0", nullptr),
         nullptr, "no arquivo, conta 1234567-0; na conta, conta 7654321-0"},
        {"Banco237OutroDigitoNosDetalhes", "237_retorno.ret", {{2, 37, "5"}}, bradesco, "4567",
         "no arquivo, conta 1234567-5; na conta, conta 1234567-0"},
        {"Banco237OutraAgenciaNosDetalhes", "237_retorno.ret", {{2, 25, "04321"}}, bradesco, nullptr,
         "no arquivo, agência 04321; na conta, agência 1234-0"},
        // The account's digit beside the account in the header: Itaú at 38,
        // Banco do Brasil's CNAB 400 at 40, Caixa's at 42.
        {"Banco341OutroDigito", "341_retorno_importacao.ret", {{1, 27, "0057"}, {1, 33, "12345"}, {1, 38, "8"}},
         itau, nullptr, "no arquivo, conta 12345-8; na conta, conta 12345-7"},
        {"Banco001Cnab400OutroDigito", "001_retorno400.ret", {{1, 32, "00012345"}, {1, 40, "7"}}, bb, nullptr,
         "no arquivo, conta 00012345-7; na conta, conta 12345-X"},
        {"Banco104Cnab400OutroDigito", "104_retorno400.ret", {{1, 31, "00000654321"}, {1, 42, "9"}}, caixa, nullptr,
         "no arquivo, conta 00000654321-9; na conta, conta 654321-0"},
        {"Banco001Cnab240OutroDigito", "001_retorno240.ret", {{1, 59, "000000012345"}, {1, 71, "5"}}, bb, nullptr,
         "no arquivo, conta 000000012345-5; na conta, conta 12345-X"},
        // These headers carry no account: the details' agency and account
        // tell (HSBC's at 18-22 and 25-35, agency, account and its two
        // digits; Real's at 19-22 and 24-30).
        {"Banco399Confere", "399_retorno.ret", {}, hsbc, nullptr, nullptr},
        {"Banco399DetalhesDeOutraConta", "399_retorno.ret", {}, {"HSBC", 6, "9999-9", "99999-99", "00", nullptr, 1},
         nullptr, "no arquivo, agência 00057, conta 12345; na conta, agência 9999-9, conta 99999-99"},
        {"Banco399OutraContaNaAgencia", "399_retorno.ret", {}, com(hsbc, nullptr, "54321-67", nullptr), nullptr,
         "no arquivo, conta 12345; na conta, conta 54321-67"},
        // The account's check digits typed as one: "06" in the file.
        {"Banco399DigitoDaContaComUmAlgarismo", "399_retorno.ret", {{2, 34, "06"}},
         com(hsbc, nullptr, "12345-6", nullptr), nullptr, nullptr},
        // Lines that do not repeat the agency in front of the account tell nothing.
        {"Banco399SoBancoSemContaNosDetalhes", "399_retorno.ret", {{2, 25, "99999999999"}},
         {"HSBC", 6, "9999-9", "99999-99", "00", nullptr, 1}, nullptr, nullptr},
        {"Banco356Confere", "356_retorno.ret", {}, real, nullptr, nullptr},
        {"Banco356DetalhesDeOutraConta", "356_retorno.ret", {}, {"REAL", 5, "9999-9", "9999999-9", "00", nullptr, 1},
         nullptr, "no arquivo, agência 0057, conta 1234567; na conta, agência 9999-9, conta 9999999-9"},
        {"Banco356DeOutroBanco", "356_retorno.ret", {}, {"HSBC", 6, "9999-9", "99999-99", "00", nullptr, 1}, nullptr,
         "no arquivo, banco 356; na conta, banco 399"},
        {"Banco748Confere", "748_retorno.ret", {}, sicredi, nullptr, nullptr},
        {"Banco748OutroBeneficiario", "748_retorno.ret", {}, com(sicredi, nullptr, nullptr, "54321"), nullptr,
         "no arquivo, código do beneficiário 12345; na conta, código do beneficiário 54321"},
        {"Banco756Cnab240Confere", "756_retorno240.ret", {}, sicoob, nullptr, nullptr},
        {"Banco756Cnab240OutroConvenio", "756_retorno240.ret", {}, com(sicoob, nullptr, nullptr, "654321-7"),
         nullptr, "no arquivo, convênio 000000123456-7; na conta, convênio 654321-7"},
        {"Banco756Cnab240OutraAgencia", "756_retorno240.ret", {}, com(sicoob, "0002-7", nullptr, nullptr), nullptr,
         "no arquivo, agência 00001; na conta, agência 0002-7"},
        {"Banco756Cnab400Confere", "756_retorno400.ret", {}, sicoob, nullptr, nullptr},
        {"Banco756Cnab400OutroBeneficiario", "756_retorno400.ret", {}, com(sicoob, nullptr, "54321-6", nullptr),
         nullptr, "no arquivo, código do beneficiário 0012345; na conta, código do beneficiário 54321-6"},
        {"Banco756Cnab400Agencia3509", "756_retorno400.ret", agencia4379, com(sicoob, "3509-0", nullptr, nullptr),
         nullptr, nullptr},
        {"Banco756Cnab400Agencia4379DeOutraAgencia", "756_retorno400.ret", agencia4379, sicoob, nullptr,
         "no arquivo, agência 0000000004379; na conta, agência 0001-9"},
    };
}

class ContasDosArquivos : public ImportacaoDoBanco, public ::testing::WithParamInterface<ContaDoArquivo> {};

}  // namespace

TEST_P(ContasDosArquivos, OutraContaERecusadaComOsDoisLados)
{
    const ContaDoArquivo &a = GetParam();
    const ContaDigitada &c = a.conta;
    contaBoleto4(c.descricao, c.banco, c.agencia, c.conta, c.carteira, c.convenio, c.cnab);
    if (a.cobranca) sql("update conta set cta_cobranca = ? where cta_codigo = 4", {QString::fromLatin1(a.cobranca)});
    QList<QByteArray> linhas = linhasFixture(a.fixture);
    for (const auto &[linha, posicao, texto] : a.mudancas) poe(linhas[linha - 1], posicao, texto);

    for (const retorno::Modo modo : {retorno::Modo::Importacao, retorno::Modo::Situacao}) {
        retorno::LeituraRetorno r;
        const Desfecho d =
            retorno::LeRetornoDados(dm(), juntaLinhas(linhas), QString::fromLatin1(a.fixture), 4, modo, &r);
        if (!a.divergencia) {
            EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
            EXPECT_FALSE(r.linhas.isEmpty());
            continue;
        }
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QStringLiteral("O arquivo de retorno não é da conta %1: %2. Escolha a conta do arquivo e "
                                          "leia-o de novo; nada foi importado.")
                               .arg(QString::fromUtf8(c.descricao), QString::fromUtf8(a.divergencia)));
        EXPECT_TRUE(r.linhas.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ContasDosArquivos, ::testing::ValuesIn(contasDosArquivos()),
                         [](const ::testing::TestParamInfo<ContaDoArquivo> &i) { return std::string(i.param.nome); });

// Headers typed field by field, for every bank and layout the slip issue
// writes, where the bank's reader takes the account, or, where its reader
// takes none, where this system's remittance header writes it (a CNAB 240
// lot header too where the bank names the beneficiary there); each compared
// with an account as the slip issue requires it: the file of the account is
// its, the same layout with another account's numbers is not. A longer
// number counts by its rightmost digits, as the remittance wrote it; a blank
// header tells nothing but its bank.
namespace {
struct CampoDigitado {
    int posicao;
    const char *texto;
};
struct CabecalhoDeBanco {
    const char *nome;
    int largura;
    std::vector<CampoDigitado> campos, lote;  // lote: the lot header, none when empty
    const char *banco, *agencia, *conta, *convenio, *cobranca;
    const char *divergencia;  // empty: the account's
};
// A line of `largura` blanks with the fields typed in.
QString linhaDigitada(int largura, const std::vector<CampoDigitado> &campos)
{
    QString l(largura, u' ');
    for (const CampoDigitado &f : campos) {
        const QString t = QString::fromUtf8(f.texto);
        l.replace(f.posicao - 1, t.size(), t);
    }
    return l;
}
QString divergenciaDigitada(const CabecalhoDeBanco &c)
{
    TRLBRemessa r;
    r.Cabecalho = linhaDigitada(c.largura, c.campos);
    if (!c.lote.empty()) r.CabecalhoLote = linhaDigitada(c.largura, c.lote);
    EXPECT_EQ(r.Cabecalho.size(), c.largura);
    TInfoCta conta;
    conta.cta_descricao = QStringLiteral("COBRANCA");
    conta.cta_banco = QString::fromLatin1(c.banco);
    conta.cta_agencia = QString::fromLatin1(c.agencia);
    conta.cta_conta = QString::fromLatin1(c.conta);
    conta.cta_convenio = QString::fromLatin1(c.convenio);
    conta.cta_cobranca = QString::fromLatin1(c.cobranca);
    return retorno::DivergenciaContaRetorno(r, conta);
}
// Each case read: accepted when it names no divergence, otherwise refused
// with `recusa` telling it.
template <std::size_t N>
void confereDigitados(const CabecalhoDeBanco (&casos)[N], const QString &recusa)
{
    for (const CabecalhoDeBanco &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString lida = divergenciaDigitada(c);
        if (!*c.divergencia) {
            EXPECT_TRUE(lida.isEmpty()) << qPrintable(lida);
        } else {
            EXPECT_EQ(lida, recusa.arg(QString::fromUtf8(c.divergencia)));
        }
    }
}
}  // namespace

TEST(CabecalhoDigitado, ComparadoComAConta)
{
    const std::vector<CampoDigitado> lote033 = {{1, "03300011T01"}, {54, "3456"}, {58, "00001234567"}};
    const std::vector<CampoDigitado> lote033Outro = {{1, "03300011T01"}, {54, "3456"}, {58, "00007654321"}};
    const CabecalhoDeBanco casos[] = {
        // 001: the agreement at 33-41, agency at 53-57, account at 59-70 and its digit at 71.
        {"001 240", 240, {{1, "00100000"}, {33, "001234567"}, {53, "00057"}, {58, "4"}, {59, "000000012345"},
          {71, "X"}, {143, "2"}}, {}, "001", "0057-4", "12345-X", "1234567", "", ""},
        {"001 240 outra conta", 240, {{1, "00100000"}, {33, "001234567"}, {53, "00057"}, {59, "000000054321"},
          {71, "X"}, {143, "2"}}, {}, "001", "0057-4", "12345-X", "1234567", "",
         "no arquivo, conta 000000054321-X; na conta, conta 12345-X"},
        {"001 400", 400, {{1, "02RETORNO01COBRANCA"}, {27, "0057"}, {31, "4"}, {32, "00012345"}, {40, "X"},
          {77, "001"}}, {}, "001", "0057-4", "12345-X", "1234567", "", ""},
        {"001 400 outra agência", 400, {{1, "02RETORNO01COBRANCA"}, {27, "0058"}, {32, "00012345"}, {40, "X"},
          {77, "001"}}, {}, "001", "0057-4", "12345-X", "1234567", "",
         "no arquivo, agência 0058; na conta, agência 0057-4"},
        // 033: the agency and the current account (38-46, 47) in the header,
        // the beneficiary code in the lot header, as the slip issue's seven digits.
        {"033", 240, {{1, "03300000"}, {33, "3456"}, {37, "7"}, {38, "001234567"}, {47, "8"}, {143, "2"}}, {},
         "033", "3456-7", "1234567-8", "", "", ""},
        {"033 outra conta", 240, {{1, "03300000"}, {33, "3456"}, {37, "7"}, {38, "001300123"}, {47, "4"}, {143, "2"}},
         lote033, "033", "3456-7", "1234567-8", "", "", ""},
        {"033 outro código", 240, {{1, "03300000"}, {33, "3456"}, {37, "7"}, {38, "001300123"}, {47, "4"},
          {143, "2"}}, lote033Outro, "033", "3456-7", "1234567-8", "", "",
         "no arquivo, código do beneficiário 00007654321; na conta, código do beneficiário 1234567-8"},
        {"033 remessa lida", 240, {{1, "03300000"}, {17, "2"}, {33, "3456"}, {37, "00001234567"}, {143, "2"}},
         lote033, "033", "3456-7", "1234567-8", "", "", ""},
        {"033 outra agência", 240, {{1, "03300000"}, {33, "3457"}, {38, "001234567"}, {47, "8"}}, {}, "033",
         "3456-7", "1234567-8", "", "", "no arquivo, agência 3457; na conta, agência 3456-7"},
        // 104: the code at 59-64 and zeros at 65-72, as its remittance lays it.
        {"104 240", 240, {{1, "10400000"}, {53, "01234"}, {58, "5"}, {59, "33445500000000"}, {143, "2"}}, {},
         "104", "1234-5", "334455-1", "", "", ""},
        {"104 240 outro código", 240, {{1, "10400000"}, {53, "01234"}, {58, "5"}, {59, "33445500000000"},
          {143, "2"}}, {}, "104", "1234-5", "334466-1", "", "",
         "no arquivo, código do beneficiário 334455; na conta, código do beneficiário 334466-1"},
        {"104 240 conta alinhada", 240, {{1, "10400000"}, {53, "01234"}, {59, "000000334455"}, {71, "1"},
          {143, "2"}}, {}, "104", "1234-5", "334455-1", "", "", ""},
        {"104 400", 400, {{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {31, "00000334455"}, {42, "1"}, {77, "104"}},
         {}, "104", "1234-5", "334455-1", "", "", ""},
        {"104 400 outra conta", 400, {{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {31, "00000334466"}, {42, "1"},
          {77, "104"}}, {}, "104", "1234-5", "334455-1", "", "",
         "no arquivo, conta 00000334466-1; na conta, conta 334455-1"},
        {"409", 400, {{1, "02RETORNO01COBRANCA"}, {27, "123"}, {30, "4"}, {31, "654321"}, {37, "0"}, {77, "409"}},
         {}, "409", "0123-4", "654321-0", "", "", ""},
        {"409 agência de quatro dígitos", 400, {{1, "02RETORNO01COBRANCA"}, {27, "123"}, {31, "654321"}, {77, "409"}},
         {}, "409", "1123-4", "654321-0", "", "", ""},
        {"409 outro dígito", 400, {{1, "02RETORNO01COBRANCA"}, {27, "123"}, {31, "654321"}, {37, "0"}, {77, "409"}},
         {}, "409", "0123-4", "654321-9", "", "", "no arquivo, conta 654321-0; na conta, conta 654321-9"},
        {"341", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341"}}, {}, "341", "0057-1", "12345-7",
         "", "", ""},
        {"341 outro dígito", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123458"}, {77, "341"}}, {}, "341",
         "0057-1", "12345-7", "", "", "no arquivo, conta 12345-8; na conta, conta 12345-7"},
        {"356", 400, {{1, "02RETORNO01COBRANCA"}, {28, "0057"}, {33, "0012345"}, {77, "356"}}, {}, "356", "0057-1",
         "12345-6", "", "", ""},
        {"356 outra conta", 400, {{1, "02RETORNO01COBRANCA"}, {28, "0057"}, {33, "0054321"}, {77, "356"}}, {}, "356",
         "0057-1", "12345-6", "", "", "no arquivo, conta 0054321; na conta, conta 12345-6"},
        {"399", 400, {{1, "02RETORNO01COBRANCA"}, {27, "0005755005712345"}, {43, "67"}, {77, "399"}}, {}, "399",
         "0057-1", "12345-67", "", "", ""},
        {"399 outra conta", 400, {{1, "02RETORNO01COBRANCA"}, {27, "0005755005712345"}, {77, "399"}}, {}, "399",
         "0057-1", "54321-67", "", "", "no arquivo, conta 12345; na conta, conta 54321-67"},
        {"237", 400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}}, {}, "237", "1234-0",
         "1234567-0", "", "4567", ""},
        {"237 outra empresa", 400, {{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}}, {}, "237",
         "1234-0", "1234567-0", "", "9999",
         "no arquivo, código da empresa 00000000000000004567; na conta, código da empresa 9999"},
        {"748", 400, {{1, "02RETORNO01COBRANCA"}, {27, "12345"}, {77, "748"}}, {}, "748", "0101-05", "12345-0",
         "12345", "", ""},
        {"748 outro beneficiário", 400, {{1, "02RETORNO01COBRANCA"}, {27, "54321"}, {77, "748"}}, {}, "748",
         "0101-05", "12345-0", "12345", "", "no arquivo, código do beneficiário 54321; na conta, código do beneficiário 12345"},
        {"756 240", 240, {{1, "75600000"}, {53, "000019000000123456"}, {71, "7"}, {143, "2"}}, {}, "756", "0001-9",
         "12345-6", "123456-7", "", ""},
        {"756 240 outro convênio", 240, {{1, "75600000"}, {53, "000019000000123456"}, {71, "7"}}, {}, "756", "0001-9",
         "12345-6", "123456-8", "", "no arquivo, convênio 000000123456-7; na conta, convênio 123456-8"},
        {"756 400", 400, {{1, "02RETORNO01COBRANCA"}, {27, "0000000000001"}, {40, "0012345"}, {77, "756"}}, {}, "756",
         "0001-9", "12345-6", "123456-7", "", ""},
        {"756 400 outro beneficiário", 400, {{1, "02RETORNO01COBRANCA"}, {27, "0000000000001"}, {40, "0054321"},
          {77, "756"}}, {}, "756", "0001-9", "12345-6", "123456-7", "",
         "no arquivo, código do beneficiário 0054321; na conta, código do beneficiário 12345-6"},
        {"275 em branco", 400, {{1, "02RETORNO01COBRANCA"}, {77, "275"}}, {}, "275", "9999-9", "9999999-9", "", "",
         ""},
        // An account that names no bank, by the file's bank's fields.
        {"341 conta sem banco", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341"}}, {}, "",
         "0057-1", "12345-7", "", "", ""},
        {"341 outra conta sem banco", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341"}}, {}, "",
         "0057-1", "54321-0", "", "", "no arquivo, conta 12345-7; na conta, conta 54321-0"},
    };
    confereDigitados(casos, QStringLiteral("O arquivo de retorno não é da conta COBRANCA: %1. Escolha a conta do "
                                           "arquivo e leia-o de novo; nada foi importado."));
}

// An account that leaves empty what the file names cannot be told from
// another account: refused, naming what to fill in, also when the file is
// in fact its. A field the file leaves blank asks nothing of the account.
TEST(CabecalhoDigitado, ContaSemOCampoDoArquivoERecusada)
{
    const std::vector<CampoDigitado> lote033 = {{1, "03300011T01"}, {54, "3456"}, {58, "00001234567"}};
    const CabecalhoDeBanco casos[] = {
        {"341 sem conta", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341"}}, {}, "341", "0057-1",
         "", "", "", "\"Nº Conta\" (no arquivo, conta 12345-7)"},
        {"341 sem agência nem conta", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341"}}, {},
         "341", "", "", "", "", "\"Agência\", \"Nº Conta\" (no arquivo, agência 0057, conta 12345-7)"},
        {"033 sem código", 240, {{1, "03300000"}, {33, "3456"}, {38, "001300123"}, {47, "4"}, {143, "2"}}, lote033,
         "033", "3456-7", "", "", "", "\"Nº Conta\" (no arquivo, código do beneficiário 00001234567)"},
        {"104 sem código", 240, {{1, "10400000"}, {53, "01234"}, {59, "33445500000000"}, {143, "2"}}, {}, "104",
         "1234-5", "", "", "", "\"Nº Conta\" (no arquivo, código do beneficiário 334455)"},
        {"001 sem convênio", 240, {{1, "00100000"}, {33, "001234567"}, {53, "00057"}, {59, "000000012345"},
          {71, "X"}, {143, "2"}}, {}, "001", "0057-4", "12345-X", "", "",
         "\"Convênio\" (no arquivo, convênio 001234567)"},
        {"sem banco nem conta", 400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341"}}, {}, "",
         "0057-1", "", "", "", "\"Nº Conta\" (no arquivo, conta 12345-7)"},
        {"341 em branco", 400, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}, {}, "341", "", "", "", "", ""},
    };
    confereDigitados(casos, QStringLiteral("O arquivo de retorno não pode ser conferido com a conta COBRANCA, que está "
                                           "sem %1. Preencha o cadastro da conta e leia o arquivo de novo; nada foi "
                                           "importado."));
}

// Through the import and the status update: Bradesco's details tell an
// account without the company code, but not one without its number either.
class ContaSemCampo : public ImportacaoDoBanco {};

TEST_F(ContaSemCampo, BradescoSemCodigoNemContaERecusado)
{
    contaBoleto4("BRADESCO", 3, "1234-0", "", "09", nullptr, 1);
    for (const retorno::Modo modo : {retorno::Modo::Importacao, retorno::Modo::Situacao}) {
        retorno::LeituraRetorno r;
        const Desfecho d = retorno::LeRetornoDados(dm(), fixtureBoleto("237_retorno.ret"),
                                                   QStringLiteral("237_retorno.ret"), 4, modo, &r);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, retorno::ContaSemCampoDoArquivo.arg(QStringLiteral("BRADESCO"),
                                                               QStringLiteral("\"Nº Conta\""),
                                                               QStringLiteral("conta 1234567-0")));
        EXPECT_TRUE(r.linhas.isEmpty());
    }
}

// Two slip accounts the bank tells apart only by what the file may leave
// blank: account 4 as its staff set it up and account 5 beside it. A file
// that names only what both share (a Santander lot header without the
// beneficiary code, blank or zeros; a Caixa header without the code) could
// be either's and is refused for both readings, naming both accounts; a file
// with the code, or another account the file's own fields already tell
// apart (another agency, another bank, no slips), is read as before. Each
// bank's own file, in every layout it is read in, beside another slip
// account of the bank is read under its account and refused under the other.
namespace {
struct ContaVizinha {
    const char *nome;
    const char *fixture;
    std::vector<std::tuple<int, int, QByteArray>> mudancas;
    ContaDigitada conta;  // account 4
    ContaDigitada outra;  // account 5
    int boletoOutra;      // account 5's slip flag
    // null: read; otherwise the refusal's account fields to check and what the file names
    const char *emBranco, *nomeados;
    const char *cobranca = nullptr, *cobrancaOutra = nullptr;  // the accounts' collection codes; null: none
};
void PrintTo(const ContaVizinha &c, std::ostream *os) { *os << c.nome; }

// Account 5 beside one of the accounts above: another description and
// whatever else is named (null: the same).
ContaDigitada vizinha(const ContaDigitada &c, const char *descricao, const char *agencia, const char *conta,
                      const char *convenio = nullptr, int banco = -1)
{
    ContaDigitada v = digitadas::com(c, agencia, conta, convenio);
    v.descricao = descricao;
    if (banco >= 0) v.banco = banco;
    return v;
}

std::vector<ContaVizinha> contasVizinhas()
{
    using namespace digitadas;
    const ContaDigitada santander2 = vizinha(santander, "SANTANDER 2", nullptr, "7654321-0");
    const ContaDigitada outraAgencia = vizinha(santander, "SANTANDER 2", "3457-5", "7654321-0");
    const ContaDigitada itauNaAgencia = vizinha(itau, "ITAU 2", "3456-7", "7654321-0");
    const ContaDigitada caixa2 = vizinha(caixa, "CAIXA 2", nullptr, "334455-1");
    const ContaDigitada itau2 = vizinha(itau, "ITAU 2", nullptr, "54321-0");
    const ContaDigitada itauOutraAgencia = vizinha(itau, "ITAU 2", "0058-1", nullptr);
    const ContaDigitada bb2 = vizinha(bb, "BB 2", nullptr, "54321-X", "7654321");
    const ContaDigitada bradesco2 = vizinha(bradesco, "BRADESCO 2", nullptr, "7654321-0");
    const ContaDigitada bradescoMesmaConta = vizinha(bradesco, "BRADESCO 2", nullptr, nullptr);
    const ContaDigitada sicredi2 = vizinha(sicredi, "SICREDI 2", nullptr, "54321-0", "54321");
    const ContaDigitada sicoob2 = vizinha(sicoob, "SICOOB 2", nullptr, "54321-6", "654321-7");
    const ContaDigitada hsbc2 = vizinha(hsbc, "HSBC 2", nullptr, "54321-67");
    const ContaDigitada real2 = vizinha(real, "REAL 2", nullptr, "7654321-8");
    // Bank 275's accounts name no bank (the editor no longer offers it).
    const ContaDigitada real275 = vizinha(real, "REAL 275", nullptr, nullptr, nullptr, 0);
    const ContaDigitada real275b = vizinha(real, "REAL 275 2", nullptr, "7654321-8", nullptr, 0);
    const std::vector<std::tuple<int, int, QByteArray>> semEmpresa = {{1, 27, "                    "}};
    // The paid title's line without the office's agency and account (18-35).
    const std::vector<std::tuple<int, int, QByteArray>> hsbcSemConta = {{2, 18, "                  "}};
    // Real's lines without the agency and account (19-30).
    const std::vector<std::tuple<int, int, QByteArray>> realSemConta = {{2, 19, "            "},
                                                                         {3, 19, "            "}};
    const std::vector<std::tuple<int, int, QByteArray>> semCodigo = {{2, 58, "           "}};
    // The refusal names the field in which the two registers differ, with what each holds.
    const char *numeroSantander = "o campo \"Nº Conta\" (SANTANDER: 1234567-8; SANTANDER 2: 7654321-0)";
    const std::vector<std::tuple<int, int, QByteArray>> codigoZerado = {{2, 58, "00000000000"}};
    return {
        {"Banco033SemCodigoComOutraContaNaAgencia", "033_retorno.ret", semCodigo, santander, santander2, 1,
         numeroSantander, "agência 3456, conta 001300123-4"},
        {"Banco033CodigoZeradoComOutraContaNaAgencia", "033_retorno.ret", codigoZerado, santander, santander2, 1,
         numeroSantander, "agência 3456, conta 001300123-4"},
        {"Banco033ComCodigoEOutraContaNaAgencia", "033_retorno.ret", {}, santander, santander2, 1, nullptr, nullptr},
        {"Banco033SemCodigoComOutraContaEmOutraAgencia", "033_retorno.ret", semCodigo, santander, outraAgencia, 1,
         nullptr, nullptr},
        {"Banco033SemCodigoComContaSemBoletoNaAgencia", "033_retorno.ret", semCodigo, santander, santander2, 0,
         nullptr, nullptr},
        {"Banco033SemCodigoComOutroBancoNaAgencia", "033_retorno.ret", semCodigo, santander, itauNaAgencia, 1,
         nullptr, nullptr},
        {"Banco104SemCodigoComOutraContaNaAgencia", "104_retorno240.ret", {{1, 59, "              "}}, caixa, caixa2, 1,
         "o campo \"Nº Conta\" (CAIXA: 654321-0; CAIXA 2: 334455-1)",
         "agência 01234, código do beneficiário 000000000123456-7"},
        {"Banco104ComContaEOutraContaNaAgencia", "104_retorno240.ret", {}, caixa, caixa2, 1, nullptr, nullptr},
        // Every bank's own file, in each layout it is read in, where the
        // office keeps another slip account of the bank at the same agency
        // (and at another one): the file names its account and is read.
        {"Banco341ComOutraContaNaAgencia", "341_retorno_importacao.ret", {}, itau, itau2, 1, nullptr, nullptr},
        {"Banco341ComOutraAgencia", "341_retorno_importacao.ret", {}, itau, itauOutraAgencia, 1, nullptr, nullptr},
        {"Banco001Cnab240ComOutraContaNaAgencia", "001_retorno240.ret", {}, bb, bb2, 1, nullptr, nullptr},
        {"Banco001Cnab400ComOutraContaNaAgencia", "001_retorno400.ret", {}, bb, bb2, 1, nullptr, nullptr},
        {"Banco104Cnab400ComOutraContaNaAgencia", "104_retorno400.ret", {}, caixa, caixa2, 1, nullptr, nullptr},
        {"Banco237ComOutraContaNaAgencia", "237_retorno.ret", {}, bradesco, bradesco2, 1, nullptr, nullptr, "4567",
         "9999"},
        // Without the company code the details' agency and account tell.
        {"Banco237SemCodigoComOutraContaNaAgencia", "237_retorno.ret", semEmpresa, bradesco, bradesco2, 1, nullptr,
         nullptr, "4567", "9999"},
        {"Banco237SemCodigoComOutroCodigoNaMesmaConta", "237_retorno.ret", semEmpresa, bradesco, bradescoMesmaConta, 1,
         "o campo \"Cobrança\" (BRADESCO: 4567; BRADESCO 2: 9999)", "agência 01234, conta 1234567-0, carteira 009",
         "4567", "9999"},
        {"Banco748ComOutraContaNaCooperativa", "748_retorno.ret", {}, sicredi, sicredi2, 1, nullptr, nullptr},
        {"Banco756Cnab240ComOutraContaNaAgencia", "756_retorno240.ret", {}, sicoob, sicoob2, 1, nullptr, nullptr},
        {"Banco756Cnab400ComOutraContaNaAgencia", "756_retorno400.ret", {}, sicoob, sicoob2, 1, nullptr, nullptr},
        // HSBC's and Real's headers are blank: their details name the agency
        // and account. HSBC's rejected title's line carries its account in
        // another shape, which tells nothing.
        {"Banco399ComOutraContaNaAgencia", "399_retorno.ret", {}, hsbc, hsbc2, 1, nullptr, nullptr},
        {"Banco399SemContaComOutraContaNaAgencia", "399_retorno.ret", hsbcSemConta, hsbc, hsbc2, 1,
         "o campo \"Nº Conta\" (HSBC: 12345-67; HSBC 2: 54321-67)", "banco 399"},
        {"Banco356ComOutraContaNaAgencia", "356_retorno.ret", {}, real, real2, 1, nullptr, nullptr},
        {"Banco275ComOutraContaNaAgencia", "275_retorno.ret", {}, real275, real275b, 1, nullptr, nullptr},
        {"Banco356SemContaComOutraContaNaAgencia", "356_retorno.ret", realSemConta, real, real2, 1,
         "o campo \"Nº Conta\" (REAL: 1234567-8; REAL 2: 7654321-8)", "banco 356"},
    };
}

class ContasVizinhas : public ImportacaoDoBanco, public ::testing::WithParamInterface<ContaVizinha> {};
}  // namespace

TEST_P(ContasVizinhas, ArquivoQueNaoDistingueAsContasERecusado)
{
    const ContaVizinha &v = GetParam();
    const ContaDigitada &c = v.conta, &o = v.outra;
    contaBoleto4(c.descricao, c.banco, c.agencia, c.conta, c.carteira, c.convenio, c.cnab);
    sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
        "cta_carteira, cta_convenio, cta_cnab, cta_cobranca) values (5, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
        {QString::fromUtf8(o.descricao), v.boletoOutra, o.banco, QString::fromLatin1(o.agencia),
         QString::fromLatin1(o.conta), QString::fromLatin1(o.carteira),
         o.convenio ? QVariant(QString::fromLatin1(o.convenio)) : QVariant(), o.cnab,
         v.cobrancaOutra ? QVariant(QString::fromLatin1(v.cobrancaOutra)) : QVariant()});
    if (v.cobranca) sql("update conta set cta_cobranca = ? where cta_codigo = 4", {QString::fromLatin1(v.cobranca)});
    QList<QByteArray> linhas = linhasFixture(v.fixture);
    for (const auto &[linha, posicao, texto] : v.mudancas) poe(linhas[linha - 1], posicao, texto);

    for (const retorno::Modo modo : {retorno::Modo::Importacao, retorno::Modo::Situacao}) {
        retorno::LeituraRetorno r;
        const Desfecho d =
            retorno::LeRetornoDados(dm(), juntaLinhas(linhas), QString::fromLatin1(v.fixture), 4, modo, &r);
        if (!v.emBranco) {
            EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
            EXPECT_FALSE(r.linhas.isEmpty());
            // The file is account 4's: read under account 5 it is refused.
            retorno::LeituraRetorno r5;
            const Desfecho d5 =
                retorno::LeRetornoDados(dm(), juntaLinhas(linhas), QString::fromLatin1(v.fixture), 5, modo, &r5);
            EXPECT_TRUE(d5.recusou()) << qPrintable(d5.texto);
            EXPECT_TRUE(r5.linhas.isEmpty());
            continue;
        }
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QStringLiteral("O arquivo de retorno pode ser tanto da conta %1 quanto da conta %2: nada do "
                                          "que ele traz (%3) distingue essas contas. Confira no cadastro das contas "
                                          "%4; se estiverem certos, as contas diferem só no que o arquivo não traz e "
                                          "ele não pode ser lido em nenhuma delas. Nada foi importado.")
                               .arg(QString::fromUtf8(c.descricao), QString::fromUtf8(o.descricao),
                                    QString::fromUtf8(v.nomeados), QString::fromUtf8(v.emBranco)))
            << qPrintable(d.texto);
        EXPECT_TRUE(r.linhas.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ContasVizinhas, ::testing::ValuesIn(contasVizinhas()),
                         [](const ::testing::TestParamInfo<ContaVizinha> &i) { return std::string(i.param.nome); });

// Every bank and layout, its return typed with one account's identity in
// every place its reader takes it (headers and detail lines), read where the
// office keeps that account alone, then beside another slip account of the
// bank at the same agency, or of the same bank account under another
// agreement or carteira. A file whose fields name its account is read into
// it and refused in the other; one whose fields tell the two apart nowhere
// is refused in both, naming both. Both the import and the status update.
namespace {
struct Identidade {
    int linha;  // of the file, from 1; 0: every detail line
    int posicao;
    QByteArray texto;
};
struct ContaIdentificada {
    const char *nome;
    const char *fixture;
    char detalhe;  // the first character of the layout's detail lines
    std::vector<Identidade> identidade;
    ContaDigitada conta, outra;  // accounts 4 and 5
    bool distintas;  // whether the file tells account 4 from account 5
    const char *recusaOutra = nullptr;  // when told apart: what the refusal in account 5 names, if checked
};
void PrintTo(const ContaIdentificada &c, std::ostream *os) { *os << c.nome; }

ContaDigitada outraDigitada(ContaDigitada c, const char *descricao, const char *agencia, const char *conta,
                            const char *carteira, const char *convenio)
{
    c = digitadas::com(c, agencia, conta, convenio);
    c.descricao = descricao;
    if (carteira) c.carteira = carteira;
    return c;
}

std::vector<ContaIdentificada> contasIdentificadas()
{
    using namespace digitadas;
    const ContaDigitada itau157 = outraDigitada(itau, "ITAU 157", nullptr, nullptr, "157", nullptr);
    const ContaDigitada itau109 = outraDigitada(itau, "ITAU 109", nullptr, nullptr, "109", nullptr);
    const ContaDigitada bb57{"BB 3128557", 1, "1607-1", "40332-X", "17", "3128557", 0};
    const ContaDigitada bb58 = outraDigitada(bb57, "BB 3128558", nullptr, nullptr, nullptr, "3128558");
    const ContaDigitada santander555{"SANTANDER", 9, "3456-7", "013000555-7", "101", nullptr, 0};
    const ContaDigitada caixa24 = outraDigitada(caixa, "CAIXA 24", nullptr, nullptr, "24", nullptr);
    const ContaDigitada unibanco{"UNIBANCO", 0, "1234-0", "123456-7", "00", nullptr, 1};
    ContaDigitada real275 = outraDigitada(real, "REAL 275", nullptr, nullptr, nullptr, nullptr);
    real275.banco = 0;
    const std::vector<Identidade> itauCabecalho = {{1, 27, "0057"}, {1, 33, "12345"}, {1, 38, "7"}};
    const std::vector<Identidade> bbIdentidade = {{1, 27, "1607"}, {1, 31, "1"}, {1, 32, "00040332"}, {1, 40, "X"},
                                                  {0, 18, "1607100040332X"}, {0, 64, "3128557"}};
    auto com = [](std::vector<Identidade> a, const std::vector<Identidade> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {"Itau341DuasContasNaAgencia", "341_retorno_importacao.ret", '1', itauCabecalho, itau,
         outraDigitada(itau, "ITAU 2", nullptr, "54321-0", nullptr, nullptr), true,
         "no arquivo, conta 12345-7; na conta, conta 54321-0"},
        {"Itau341Carteiras109E157ArquivoDa157", "341_retorno_importacao.ret", '1',
         com(itauCabecalho, {{0, 83, "157"}}), itau157, itau109, true,
         "no arquivo, carteira 157; na conta, carteira 109"},
        {"Itau341Carteiras109E157ArquivoSemCarteira", "341_retorno_importacao.ret", '1',
         com(itauCabecalho, {{0, 83, "   "}}), itau157, itau109, false},
        // A blank header: the details' agency and account (18-21, 24-29) tell.
        {"Itau341CabecalhoEmBrancoContaNosDetalhes", "341_retorno_importacao.ret", '1',
         {{1, 27, "            "}}, itau, outraDigitada(itau, "ITAU 0058", "0058-1", nullptr, nullptr, nullptr),
         true, "no arquivo, agência 0057; na conta, agência 0058-1"},
        {"BB001Cnab240DuasContasNaAgencia", "001_retorno240.ret", 'T', {}, bb,
         outraDigitada(bb, "BB 2", nullptr, "54321-X", nullptr, "7654321"), true},
        {"BB001Cnab240DoisConveniosNaConta", "001_retorno240.ret", 'T', {}, bb,
         outraDigitada(bb, "BB 2", nullptr, nullptr, nullptr, "7654321"), true},
        // Two agreements of one current account: the details name each title's (64-70).
        {"BB001Cnab400Convenios3128557E3128558", "001_retorno400.ret", '7', bbIdentidade, bb57, bb58, true,
         "no arquivo, convênio 3128557; na conta, convênio 3128558"},
        {"BB001Cnab400DuasContasNaAgencia", "001_retorno400.ret", '7', {}, bb,
         outraDigitada(bb, "BB 2", nullptr, "54321-X", nullptr, nullptr), true},
        // The beneficiary code where the reader takes it (33-47, 48) and nothing at 59-72.
        {"Caixa104Cnab240CodigoEm33", "104_retorno240.ret", 'T',
         {{1, 33, "0000000006543210"}, {1, 59, "              "}}, caixa,
         outraDigitada(caixa, "CAIXA 2", nullptr, "334455-1", nullptr, nullptr), true},
        {"Caixa104Cnab240DuasContasNaAgencia", "104_retorno240.ret", 'T', {}, caixa,
         outraDigitada(caixa, "CAIXA 2", nullptr, "334455-1", nullptr, nullptr), true},
        {"Caixa104Cnab400DuasContasNaAgencia", "104_retorno400.ret", '1',
         {{1, 27, "1234"}, {1, 31, "00000654321"}, {1, 42, "0"}}, caixa,
         outraDigitada(caixa, "CAIXA 2", nullptr, "334455-1", nullptr, nullptr), true},
        // Carteiras 14 and 24 of one account: the details name each title's (107-108).
        {"Caixa104Cnab400Carteiras14E24", "104_retorno400.ret", '1',
         {{1, 27, "1234"}, {1, 31, "00000654321"}, {1, 42, "0"}}, caixa, caixa24, true,
         "no arquivo, carteira 14; na conta, carteira 24"},
        // The account's "Nº Conta" in the header (38-47), no code in the lot header.
        {"Santander033ContaNoCabecalhoSemCodigoNoLote", "033_retorno.ret", 'T',
         {{1, 38, "0130005557"}, {2, 58, "           "}}, santander555,
         outraDigitada(santander555, "SANTANDER 2", nullptr, "7654321-0", nullptr, nullptr), true,
         "no arquivo, conta 013000555-7; na conta, conta 7654321-0"},
        // As this system's remittance writes it: the code at 37-47, the lot header only "T01".
        {"Santander033ComoARemessa", "033_retorno.ret", 'T',
         {{1, 37, "00001234567"}, {2, 12, QByteArray(80, ' ')}}, santander,
         outraDigitada(santander, "SANTANDER 2", nullptr, "7654321-0", nullptr, nullptr), true},
        {"Santander033CodigoNoLote", "033_retorno.ret", 'T', {}, santander,
         outraDigitada(santander, "SANTANDER 2", nullptr, "7654321-0", nullptr, nullptr), true},
        {"Bradesco237DuasContasNaAgencia", "237_retorno.ret", '1', {}, bradesco,
         outraDigitada(bradesco, "BRADESCO 2", nullptr, "7654321-0", nullptr, nullptr), true},
        {"Sicredi748DoisBeneficiarios", "748_retorno.ret", '1', {}, sicredi,
         outraDigitada(sicredi, "SICREDI 2", nullptr, "54321-0", nullptr, "54321"), true},
        {"Sicoob756Cnab240DoisConvenios", "756_retorno240.ret", 'T', {}, sicoob,
         outraDigitada(sicoob, "SICOOB 2", nullptr, "54321-6", nullptr, "654321-7"), true},
        {"Sicoob756Cnab400DuasContas", "756_retorno400.ret", '1', {}, sicoob,
         outraDigitada(sicoob, "SICOOB 2", nullptr, "54321-6", nullptr, "654321-7"), true},
        {"Hsbc399DuasContasNaAgencia", "399_retorno.ret", '1', {}, hsbc,
         outraDigitada(hsbc, "HSBC 2", nullptr, "54321-67", nullptr, nullptr), true},
        {"Real356DuasContasNaAgencia", "356_retorno.ret", '1', {}, real,
         outraDigitada(real, "REAL 2", nullptr, "7654321-8", nullptr, nullptr), true},
        // Banks the account editor no longer offers: accounts that name no bank.
        {"Real275DuasContasNaAgencia", "275_retorno.ret", '1', {}, real275,
         outraDigitada(real275, "REAL 275 2", nullptr, "7654321-8", nullptr, nullptr), true},
        // A blank header: the details' agency and account (18-21, 22-28) tell.
        {"Unibanco409DuasContasNaAgencia", "409_retorno.ret", '1', {}, unibanco,
         outraDigitada(unibanco, "UNIBANCO 2", nullptr, "654321-0", nullptr, nullptr), true},
    };
}

class ContasIdentificadas : public ImportacaoDoBanco, public ::testing::WithParamInterface<ContaIdentificada> {
protected:
    void contaBoleto5(const ContaDigitada &o)
    {
        sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
            "cta_carteira, cta_convenio, cta_cnab) values (5, ?, 1, 1, ?, ?, ?, ?, ?, ?)",
            {QString::fromUtf8(o.descricao), o.banco ? QVariant(o.banco) : QVariant(), QString::fromLatin1(o.agencia),
             QString::fromLatin1(o.conta), QString::fromLatin1(o.carteira),
             o.convenio ? QVariant(QString::fromLatin1(o.convenio)) : QVariant(), o.cnab});
        sql("create generator gen_retcta5");
    }
    QByteArray arquivo(const ContaIdentificada &c)
    {
        QList<QByteArray> linhas = linhasFixture(c.fixture);
        for (const Identidade &i : c.identidade) {
            if (i.linha > 0) {
                poe(linhas[i.linha - 1], i.posicao, i.texto);
                continue;
            }
            for (qsizetype l = 1; l + 1 < linhas.size(); ++l)
                if (linhas[l].startsWith(c.detalhe)) poe(linhas[l], i.posicao, i.texto);
        }
        return juntaLinhas(linhas);
    }
    Desfecho le(const ContaIdentificada &c, int conta, retorno::Modo modo, retorno::LeituraRetorno &r)
    {
        return retorno::LeRetornoDados(dm(), arquivo(c), QString::fromLatin1(c.fixture), conta, modo, &r);
    }
};

}  // namespace

TEST_P(ContasIdentificadas, LidoNaSuaContaERecusadoNaOutraOuNasDuas)
{
    const ContaIdentificada &c = GetParam();
    const ContaDigitada &a = c.conta, &b = c.outra;
    contaBoleto4(a.descricao, a.banco, a.agencia, a.conta, a.carteira, a.convenio, a.cnab);
    if (a.banco == 0) sql("update conta set cta_banco = null where cta_codigo = 4");
    if (a.banco == 3) sql("update conta set cta_cobranca = '4567' where cta_codigo = 4");
    // The ground's Itaú accounts are no slip accounts of this office.
    sql("update conta set cta_boleto = 0 where cta_codigo in (2, 3)");
    const auto modos = {retorno::Modo::Importacao, retorno::Modo::Situacao};

    // The office's one account of the bank reads its file.
    for (const retorno::Modo modo : modos) {
        retorno::LeituraRetorno r;
        const Desfecho d = le(c, 4, modo, r);
        EXPECT_TRUE(d.ok()) << "sozinha: " << qPrintable(d.texto);
        EXPECT_FALSE(r.linhas.isEmpty());
    }

    contaBoleto5(b);
    if (b.banco == 3) sql("update conta set cta_cobranca = '9999' where cta_codigo = 5");
    for (const retorno::Modo modo : modos) {
        SCOPED_TRACE(int(modo));
        retorno::LeituraRetorno r4, r5;
        const Desfecho d4 = le(c, 4, modo, r4), d5 = le(c, 5, modo, r5);
        EXPECT_TRUE(d5.recusou()) << qPrintable(d5.texto);
        EXPECT_TRUE(r5.linhas.isEmpty());
        if (c.distintas) {
            EXPECT_TRUE(d4.ok()) << qPrintable(d4.texto);
            EXPECT_FALSE(r4.linhas.isEmpty());
            const QString outraConta = QStringLiteral("O arquivo de retorno não é da conta %1: %2. Escolha a conta do "
                                                      "arquivo e leia-o de novo; nada foi importado.")
                                           .arg(QString::fromUtf8(b.descricao));
            if (c.recusaOutra)
                EXPECT_EQ(d5.texto, outraConta.arg(QString::fromUtf8(c.recusaOutra)));
            else
                EXPECT_TRUE(d5.texto.startsWith(outraConta.left(outraConta.indexOf(u':') + 1))) << qPrintable(d5.texto);
            continue;
        }
        EXPECT_TRUE(d4.recusou());
        EXPECT_TRUE(r4.linhas.isEmpty());
        for (const auto &[d, esta, outra] : {std::tuple{d4, a.descricao, b.descricao}, std::tuple{d5, b.descricao,
                                                                                                  a.descricao}})
            EXPECT_TRUE(d.texto.startsWith(QStringLiteral("O arquivo de retorno pode ser tanto da conta %1 quanto da "
                                                          "conta %2: ")
                                               .arg(QString::fromUtf8(esta), QString::fromUtf8(outra))))
                << qPrintable(d.texto);
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ContasIdentificadas, ::testing::ValuesIn(contasIdentificadas()),
                         [](const ::testing::TestParamInfo<ContaIdentificada> &i) { return std::string(i.param.nome); });

// Itaú's carteiras 109 and 157 of one account, and a file that names none:
// the refusal names both accounts, what the file gives and the field in
// which the registers differ, with what each holds, never a field the file
// carries as missing.
TEST_F(ContaSemCampo, CarteirasSemCarteiraNoArquivoNomeiaAsDuasEOQueConferir)
{
    contaBoleto4("ITAU 157", 4, "0057-1", "12345-7", "157", nullptr, 1);
    sql("update conta set cta_boleto = 0 where cta_codigo in (2, 3)");
    sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
        "cta_carteira, cta_cnab) values (5, 'ITAU 109', 1, 1, 4, '0057-1', '12345-7', '109', 1)");
    QList<QByteArray> linhas = linhasFixture("341_retorno_importacao.ret");
    for (qsizetype l = 1; l + 1 < linhas.size(); ++l) poe(linhas[l], 83, "   ");
    retorno::LeituraRetorno r;
    const Desfecho d = retorno::LeRetornoDados(dm(), juntaLinhas(linhas), QStringLiteral("341.RET"), 4,
                                               retorno::Modo::Importacao, &r);
    EXPECT_EQ(d.texto, QStringLiteral("O arquivo de retorno pode ser tanto da conta ITAU 157 quanto da conta ITAU 109: "
                                      "nada do que ele traz (agência 0057, conta 12345-7) distingue essas contas. "
                                      "Confira no cadastro das contas o campo \"Carteira\" (ITAU 157: 157; ITAU 109: "
                                      "109); se "
                                      "estiverem certos, as contas diferem só no que o arquivo não traz e ele não pode "
                                      "ser lido em nenhuma delas. Nada foi importado."));
}

// One bank account kept under two slip registers, one a carteira or
// agreement, and the bank's one return naming both in its detail lines,
// typed field by field where each layout lays them: a paid title of each
// register, an entry confirmed in the second, and a paid line that leaves
// the carteira or agreement blank. Each register also owes, to another
// member, titles with the other register's numbers. Read in each register in
// turn (the status update, then the import), every line is settled once, in
// the register its own field names, and listed in the other as that one's;
// its number never settles or marks the other register's title; the blank
// line is listed in both and settled in neither. The bank's charge and the
// member's booklet come with each settlement alone.
namespace {

struct Campo {
    int posicao;
    QByteArray texto;
};

// A line of 400 blanks with the fields typed in and its number at 395-400.
QByteArray linha400(const std::vector<Campo> &campos, int numero)
{
    QByteArray l(400, ' ');
    for (const Campo &c : campos) l.replace(c.posicao - 1, c.texto.size(), c.texto);
    l.replace(394, 6, QByteArray::number(numero).rightJustified(6, '0'));
    return l;
}

// Where a layout's detail lays what the tests type in it; every one of them
// has the occurrence at 109-110, its date at 111-116, the title's value at
// 153-165 and the amount paid at 254-266.
struct LeiauteDetalhe {
    char marca;                     // the detail's first character
    int numero, larguraNumero;      // the slip number
    int registro, larguraRegistro;  // the carteira or agreement
    int tarifa, larguraTarifa;      // the bank's charge
    const char *pago, *entrada;     // the occurrence codes of a payment and of an entry confirmed
};

struct BancoDoArquivo {
    int banco;  // its index in the account editor
    const char *agencia, *conta, *cobranca;
    std::vector<Campo> cabecalho, detalhe;  // the bank account as the header and every detail name it
    LeiauteDetalhe leiaute;
};

// A detail line: slip number (null: none), carteira or agreement, occurrence,
// value and amount paid in cents, the bank's charge on a paid line, and the
// occurrence's day ("ddmmyy").
struct LinhaTitulo {
    const char *numero, *registro, *ocorrencia;
    int valor, pago;
    int tarifa = 250;
    const char *data = "151226";
};

// The return of the bank account with those lines, as the bank sends it.
QByteArray retornoDigitado(const BancoDoArquivo &b, const std::vector<LinhaTitulo> &titulos)
{
    const LeiauteDetalhe &l = b.leiaute;
    std::vector<Campo> cabecalho = b.cabecalho;
    cabecalho.push_back({1, "02RETORNO01COBRANCA"});
    QList<QByteArray> linhas{linha400(cabecalho, 1)};
    const auto centavos = [](int v, int largura) { return QByteArray::number(v).rightJustified(largura, '0'); };
    for (const LinhaTitulo &t : titulos) {
        std::vector<Campo> campos = b.detalhe;
        campos.push_back({1, QByteArray(1, l.marca)});
        if (t.numero) campos.push_back({l.numero, QByteArray(t.numero).rightJustified(l.larguraNumero, '0')});
        campos.push_back({l.registro, QByteArray(t.registro).leftJustified(l.larguraRegistro, ' ')});
        campos.push_back({109, t.ocorrencia});
        campos.push_back({111, t.data});
        campos.push_back({153, centavos(t.valor, 13)});
        if (t.pago > 0) {
            campos.push_back({l.tarifa, centavos(t.tarifa, l.larguraTarifa)});
            campos.push_back({254, centavos(t.pago, 13)});
        }
        linhas << linha400(campos, int(linhas.size() + 1));
    }
    linhas << linha400({{1, "9"}}, int(linhas.size() + 1));
    return juntaLinhas(linhas);
}

// The registers of the bank account, as staff type them.
struct RegistroDaConta {
    const char *descricao, *carteira, *convenio;  // convenio null: none
    const char *cobranca = nullptr;                // null: the bank account's
    int impresso = 0;                              // 0 CARNÊ, 1 BOLETO
    const char *conta = nullptr;                   // null: the bank account's
    const char *agencia = nullptr;                 // null: the bank account's
};

class RegistrosDaConta : public ImportacaoDoBanco {
protected:
    void SetUp() override
    {
        ImportacaoDoBanco::SetUp();
        // The ground's Itaú accounts are no slip accounts of this office.
        sql("update conta set cta_boleto = 0 where cta_codigo in (2, 3)");
    }
    void registra(int codigo, const BancoDoArquivo &b, const RegistroDaConta &r)
    {
        const char *cobranca = r.cobranca ? r.cobranca : b.cobranca;
        sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
            "cta_carteira, cta_convenio, cta_cnab, cta_cobranca, cta_tpimpresso) "
            "values (?, ?, 1, 1, ?, ?, ?, ?, ?, 1, ?, ?)",
            {codigo, QString::fromUtf8(r.descricao), b.banco, QString::fromLatin1(r.agencia ? r.agencia : b.agencia),
             QString::fromLatin1(r.conta ? r.conta : b.conta), QString::fromLatin1(r.carteira),
             r.convenio ? QVariant(QString::fromLatin1(r.convenio)) : QVariant(),
             cobranca ? QVariant(QString::fromLatin1(cobranca)) : QVariant(), r.impresso});
        sql(QStringLiteral("create generator gen_retcta%1").arg(codigo).toLatin1().constData());
    }
    retorno::LeituraRetorno leia(const QByteArray &arquivo, int conta, retorno::Modo modo,
                                 const char *nome = "CB151226.RET")
    {
        return le(arquivo, conta, nome, modo);
    }
    // Settlements of the member's title, and the bank's charges booked on it.
    int baixas(qint64 serie) { return quantos("select count(*) from baixa where rpg_codigo = ?", {serie}); }
    // The title settled at the desk on that day (by hand: no return's).
    void baixaNoCaixa(qint64 serie, const QDate &dia)
    {
        sql("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa, "
            "bxa_dthrbaixa) select gen_id(gen_baixa,1), rpg_codigo, rpg_parcela, -1, rpg_vlrpendente, ?, ? "
            "from recpag where rpg_codigo = ? and rpg_parcela = 1",
            {dia, QDateTime(dia, QTime(10, 0)), serie});
    }
    // The title's settlement made elsewhere (baixaFora, baixaNoCaixa) undone: open again.
    void reabre(qint64 serie) { sql("delete from baixa where rpg_codigo = ? and cai_codigo = -1", {serie}); }
    // Read in the register while the other one's title of the number is
    // settled at the desk before the bank's payment day (its own payment),
    // so the number is open in this register alone.
    retorno::LeituraRetorno leiaComAOutraFechada(const QByteArray &arquivo, int conta, qint64 outra,
                                                 const char *nome = "CB151226.RET")
    {
        baixaNoCaixa(outra, QDate(2026, 12, 1));
        retorno::LeituraRetorno r = leia(arquivo, conta, retorno::Modo::Importacao, nome);
        reabre(outra);
        return r;
    }
    int tarifas(qint64 serie)
    {
        return quantos("select count(*) from recpag where rpg_codtitulocobrado = ?", {serie});
    }
};

struct DuasCarteiras {
    const char *nome;
    BancoDoArquivo banco;
    RegistroDaConta a, b;                // accounts 4 and 5
    const char *deA, *deB;               // what each register's lines carry in the carteira or agreement
    const char *numeroA, *numeroB, *numeroB2, *numeroSem;  // the lines' slip numbers
    // An occurrence the bank's reader passes over (a tariff of the bank's
    // own), typed on a line of the first register after its title's; null: none.
    const char *ocorrenciaPassada = nullptr;
};
void PrintTo(const DuasCarteiras &c, std::ostream *os) { *os << c.nome; }

const LeiauteDetalhe leiaute341{'1', 63, 8, 83, 3, 176, 13, "06", "02"};
const LeiauteDetalhe leiaute104{'1', 63, 10, 107, 2, 176, 13, "21", "01"};
const BancoDoArquivo itau8810{4, "8810", "44551-7", nullptr, {{27, "881000445517"}, {77, "341"}},
                              {{18, "881000445517"}}, leiaute341};
const BancoDoArquivo caixa1234{2, "1234-5", "654321-0", nullptr,
                               {{27, "123400000654321"}, {42, "0"}, {77, "104"}},
                               {{18, "123400000654321"}, {33, "0"}}, leiaute104};

std::vector<DuasCarteiras> duasCarteiras()
{
    const BancoDoArquivo bradesco{3, "1234-0", "1234567-0", "4567", {{27, "00000000000000004567"}, {77, "237"}},
                                  {{25, "012341234567"}, {37, "0"}}, {'1', 71, 11, 22, 3, 176, 13, "06", "02"}};
    const BancoDoArquivo bbConvenio{1, "1607-1", "40332-X", nullptr, {{27, "16071"}, {32, "00040332X"}, {77, "001"}},
                                    {{18, "1607100040332X"}, {107, "17"}}, {'7', 71, 10, 64, 7, 182, 7, "06", "02"}};
    const BancoDoArquivo bbCarteira{1, "1607-1", "40332-X", nullptr, {{27, "16071"}, {32, "00040332X"}, {77, "001"}},
                                    {{18, "1607100040332X"}, {64, "3128557"}},
                                    {'7', 71, 10, 107, 2, 182, 7, "06", "02"}};
    const BancoDoArquivo sicredi{8, "0101-05", "12345-0", nullptr, {{27, "12345"}, {77, "748"}}, {{18, "0101"}},
                                 {'1', 50, 6, 107, 2, 189, 13, "06", "02"}};
    const BancoDoArquivo sicoob{7, "0001-9", "12345-6", nullptr, {{27, "00000000000010012345"}, {77, "756"}},
                                {{18, "0001"}}, {'1', 76, 6, 107, 2, 189, 13, "06", "02"}};
    return {
        {"Itau341Carteiras109E157", itau8810, {"ITAU 109", "109", nullptr}, {"ITAU 157", "157", nullptr}, "109",
         "157", "5501", "6601", "6602", "5502"},
        {"Bradesco237Carteiras09E06", bradesco, {"BRADESCO 09", "09", nullptr}, {"BRADESCO 06", "06", nullptr},
         "009", "006", "5501", "6601", "6602", "5502"},
        {"Caixa104Cnab400Carteiras14E24", caixa1234, {"CAIXA 14", "14", nullptr}, {"CAIXA 24", "24", nullptr}, "14",
         "24", "5501", "6601", "6602", "5502"},
        {"BB001Cnab400Convenios3128557E3128558", bbConvenio, {"BB 3128557", "17", "3128557"},
         {"BB 3128558", "17", "3128558"}, "3128557", "3128558", "5501", "6601", "6602", "5502"},
        {"BB001Cnab400Carteiras17E18", bbCarteira, {"BB 17", "17", "3128557"}, {"BB 18", "18", "3128557"}, "17",
         "18", "5501", "6601", "6602", "5502"},
        // Sicredi's number begins with the byte that made it (2 to 9).
        {"Sicredi748Carteiras01E03", sicredi, {"SICREDI 01", "01", "12345"}, {"SICREDI 03", "03", "12345"}, "01",
         "03", "205501", "206601", "206602", "205502", "28"},
        {"Sicoob756Cnab400Carteiras01E02", sicoob, {"SICOOB 01", "01", "123456-7"}, {"SICOOB 02", "02", "123456-7"},
         "01", "02", "5501", "6601", "6602", "5502"},
    };
}

// The registers A (4) and B (5) of the case.
class ArquivoDeDuasCarteiras : public RegistrosDaConta, public ::testing::WithParamInterface<DuasCarteiras> {
protected:
    void SetUp() override
    {
        RegistrosDaConta::SetUp();
        registra(4, GetParam().banco, GetParam().a);
        registra(5, GetParam().banco, GetParam().b);
    }
};

}  // namespace

TEST_P(ArquivoDeDuasCarteiras, CadaLinhaBaixaUmaVezNaSuaCarteira)
{
    using retorno::Destino;
    const DuasCarteiras &c = GetParam();
    const LeiauteDetalhe &l = c.banco.leiaute;
    TituloRetorno(dm(), 800, 600, c.numeroA, 100.00, 4);
    TituloRetorno(dm(), 803, 600, c.numeroSem, 100.00, 4);
    TituloRetorno(dm(), 810, 601, c.numeroB, 89.90, 5);
    TituloRetorno(dm(), 811, 601, c.numeroB2, 89.90, 5);
    // The other register's numbers on open titles of another member.
    TituloRetorno(dm(), 801, 602, c.numeroB, 89.90, 4);
    TituloRetorno(dm(), 802, 602, c.numeroB2, 89.90, 4);
    TituloRetorno(dm(), 812, 602, c.numeroA, 100.00, 5);
    TituloRetorno(dm(), 813, 602, c.numeroSem, 100.00, 5);
    std::vector<LinhaTitulo> linhas{{c.numeroA, c.deA, l.pago, 10000, 10000},
                                    {c.numeroB, c.deB, l.pago, 8990, 8990},
                                    {c.numeroB2, c.deB, l.entrada, 8990, 0},
                                    {c.numeroSem, "", l.pago, 10000, 10000}};
    if (c.ocorrenciaPassada) linhas.insert(linhas.begin() + 1, {nullptr, c.deA, c.ocorrenciaPassada, 0, 0});
    const QByteArray arquivo = retornoDigitado(c.banco, linhas);
    const QString daA = retorno::TituloDeOutraConta.arg(QString::fromUtf8(c.a.descricao));
    const QString daB = retorno::TituloDeOutraConta.arg(QString::fromUtf8(c.b.descricao));
    // The blank line may be either's: the register read named first.
    const QString a = QString::fromUtf8(c.a.descricao), b = QString::fromUtf8(c.b.descricao);
    const QString indefinidaEmA = retorno::TituloDeContaIndefinida.arg(a + QStringLiteral(" OU ") + b);
    const QString indefinidaEmB = retorno::TituloDeContaIndefinida.arg(b + QStringLiteral(" OU ") + a);
    const auto confere = [](const retorno::LeituraRetorno &r, const std::vector<std::pair<Destino, QString>> &linhas) {
        ASSERT_EQ(r.linhas.size(), qsizetype(linhas.size()));
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.linhas[qsizetype(i)].destino, linhas[i].first);
            if (!linhas[i].second.isEmpty()) {
                EXPECT_EQ(r.linhas[qsizetype(i)].cliente(), linhas[i].second)
                    << qPrintable(r.linhas[qsizetype(i)].cliente());
            }
        }
    };

    // The status update in each register marks its own titles alone.
    for (const int conta : {4, 5}) {
        SCOPED_TRACE(conta);
        const retorno::LeituraRetorno s = leia(arquivo, conta, retorno::Modo::Situacao);
        if (conta == 4)
            confere(s, {{Destino::Ocorrencia, {}}, {Destino::OutraConta, daB}, {Destino::OutraConta, daB},
                        {Destino::ContaIndefinida, indefinidaEmA}});
        else
            confere(s, {{Destino::OutraConta, daA}, {Destino::Ocorrencia, {}}, {Destino::Ocorrencia, {}},
                        {Destino::ContaIndefinida, indefinidaEmB}});
        EXPECT_TRUE(retorno::AtualizaSituacaoTitulos(dm(), s).ok());
    }
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_codigo in (801, 802, 803, 812, 813) "
                      "and rpg_ocoboleto is not null"),
              0);
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_codigo = 811 and rpg_ocoboleto is not null"), 1);

    // The import in the first register settles its own paid title.
    const retorno::LeituraRetorno r4 = leia(arquivo, 4, retorno::Modo::Importacao);
    confere(r4, {{Destino::Baixa, {}}, {Destino::OutraConta, daB}, {Destino::OutraConta, daB},
                 {Destino::ContaIndefinida, indefinidaEmA}});
    EXPECT_EQ(r4.linhas[0].codigo, 800);
    EXPECT_EQ(r4.pagos, 1);
    EXPECT_TRUE(r4.linhas[3].situacao().startsWith(QStringLiteral("NÃO BAIXADO: "))) << qPrintable(r4.linhas[3].situacao());
    retorno::ResultadoImportacao i4;
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r4, &i4).ok());
    EXPECT_EQ(i4.membros, QList<qint64>{600});

    // The same file in the second register settles the rest, and lists the
    // line the first settled as settled there.
    const retorno::LeituraRetorno r5 = leia(arquivo, 5, retorno::Modo::Importacao);
    const QString baixadaEmA = retorno::TituloBaixadoEmOutraConta.arg(a);
    confere(r5, {{Destino::BaixadoEmOutraConta, baixadaEmA}, {Destino::Baixa, {}}, {Destino::Ocorrencia, {}},
                 {Destino::ContaIndefinida, indefinidaEmB}});
    EXPECT_EQ(r5.linhas[1].codigo, 810);
    EXPECT_EQ(r5.linhas[2].codigo, 811);
    EXPECT_EQ(r5.pagos, 1);
    retorno::ResultadoImportacao i5;
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r5, &i5).ok());
    EXPECT_EQ(i5.membros, QList<qint64>{601});

    // A copy read again in either settles nothing more.
    for (const int conta : {4, 5}) EXPECT_EQ(leia(arquivo, conta, retorno::Modo::Importacao, "COPIA.RET").pagos, 0);
    for (const qint64 serie : {800, 810}) {
        SCOPED_TRACE(serie);
        EXPECT_EQ(baixas(serie), 1);
        EXPECT_EQ(tarifas(serie), 1);
    }
    for (const qint64 serie : {801, 802, 803, 811, 812, 813}) {
        SCOPED_TRACE(serie);
        EXPECT_EQ(baixas(serie), 0);
        EXPECT_EQ(tarifas(serie), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ArquivoDeDuasCarteiras, ::testing::ValuesIn(duasCarteiras()),
                         [](const ::testing::TestParamInfo<DuasCarteiras> &i) { return std::string(i.param.nome); });

// Two payments alike but for the carteira or agreement: each register's
// member paid the slip of the same number, on the same day, the same amount.
// The lines' own fields name their registers, so they are two payments:
// whether the bank sends them in one file or in one file each, each is
// settled in its own register, and neither is taken for the other's.
TEST_P(ArquivoDeDuasCarteiras, PagamentosIguaisDeCarteirasDiferentesBaixamCadaUmNaSua)
{
    using retorno::Destino;
    const DuasCarteiras &c = GetParam();
    const LeiauteDetalhe &l = c.banco.leiaute;
    const int credito = c.banco.banco == itau8810.banco ? 10000 : 9750;
    int pagamentos = 0;
    // In one file slip A's number (titles 800 and 810), in one file each slip B's (801 and 811).
    for (const bool juntos : {true, false}) {
        SCOPED_TRACE(juntos ? "um arquivo" : "um arquivo cada");
        const char *numero = juntos ? c.numeroA : c.numeroB;
        const qint64 deA = juntos ? 800 : 801, deB = juntos ? 810 : 811;
        TituloRetorno(dm(), deA, 600, numero, 100.00, 4);
        TituloRetorno(dm(), deB, 601, numero, 100.00, 5);
        const LinhaTitulo linhaA{numero, c.deA, l.pago, 10000, 10000}, linhaB{numero, c.deB, l.pago, 10000, 10000};
        const QByteArray primeiro = juntos ? retornoDigitado(c.banco, {linhaA, linhaB}) : retornoDigitado(c.banco, {linhaA});
        const QByteArray segundo = juntos ? primeiro : retornoDigitado(c.banco, {linhaB});

        const retorno::LeituraRetorno r4 = leia(primeiro, 4, retorno::Modo::Importacao, juntos ? "A1.RET" : "A2.RET");
        ASSERT_FALSE(r4.linhas.isEmpty());
        EXPECT_EQ(r4.linhas[0].destino, Destino::Baixa);
        EXPECT_EQ(r4.linhas[0].codigo, deA);
        EXPECT_EQ(r4.pagos, 1);
        ASSERT_TRUE(retorno::ImportaRetorno(dm(), r4).ok());

        const retorno::LeituraRetorno r5 = leia(segundo, 5, retorno::Modo::Importacao, juntos ? "B1.RET" : "B2.RET");
        const retorno::LinhaRetorno &b = r5.linhas.at(juntos ? 1 : 0);
        EXPECT_EQ(b.destino, Destino::Baixa) << qPrintable(b.cliente());
        EXPECT_EQ(b.codigo, deB);
        EXPECT_EQ(r5.pagos, 1);
        if (r5.pagos > 0) {
            ASSERT_TRUE(retorno::ImportaRetorno(dm(), r5).ok());
        }
        EXPECT_EQ(baixas(deA), 1);
        EXPECT_EQ(baixas(deB), 1);
        pagamentos += 2;
        EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")),
                  Money::fromUnits(pagamentos * qint64(credito)));
    }
}

// Two registers of one bank account, carteira and agreement, apart only in
// what the bank's file never carries: the collection code typed in one, the
// account's check digit typed in one, the printed form. The file is both's:
// each paid line is the register's whose open title its number names,
// settled there once across a read in each and listed in the other as that
// one's; a number that names no title is not found in either.
namespace {
struct SoNoQueOArquivoNaoTraz {
    const char *nome;
    BancoDoArquivo banco;
    RegistroDaConta x, y;  // accounts 4 and 5
    const char *carteira;  // both's, as the lines carry it
};
void PrintTo(const SoNoQueOArquivoNaoTraz &c, std::ostream *os) { *os << c.nome; }

std::vector<SoNoQueOArquivoNaoTraz> soNoQueOArquivoNaoTraz()
{
    return {
        {"ItauSoNaCobranca", itau8810, {"ITAU CARNE", "109", nullptr, "123"}, {"ITAU BOLETO", "109", nullptr}, "109"},
        {"CaixaSoNoDigitoDaConta", caixa1234, {"CAIXA", "14", nullptr}, {"CAIXA SEM DIGITO", "14", nullptr, nullptr, 0,
                                                                          "654321"},
         "14"},
        {"ItauSoNoImpresso", itau8810, {"ITAU CARNE", "109", nullptr}, {"ITAU BOLETO", "109", nullptr, nullptr, 1},
         "109"},
    };
}

class RegistrosIguaisParaOArquivo : public RegistrosDaConta,
                                    public ::testing::WithParamInterface<SoNoQueOArquivoNaoTraz> {};
}  // namespace

TEST_P(RegistrosIguaisParaOArquivo, CadaLinhaBaixaNoRegistroDoSeuTitulo)
{
    using retorno::Destino;
    const SoNoQueOArquivoNaoTraz &c = GetParam();
    const LeiauteDetalhe &l = c.banco.leiaute;
    registra(4, c.banco, c.x);
    registra(5, c.banco, c.y);
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    TituloRetorno(dm(), 810, 601, "6601", 89.90, 5);
    const QByteArray arquivo = retornoDigitado(c.banco, {{"5501", c.carteira, l.pago, 10000, 10000},
                                                         {"6601", c.carteira, l.pago, 8990, 8990},
                                                         {"7701", c.carteira, l.pago, 5000, 5000}});

    struct Leitura {
        int conta;
        qint64 baixa;       // the title the read settles
        int linhaDaOutra;   // the line listed as the other register's
        const char *outra;  // that register
        retorno::Destino comoDaOutra;  // open there, or already settled there by this file
    };
    for (const Leitura &e : {Leitura{4, 800, 1, c.y.descricao, Destino::OutraConta},
                             Leitura{5, 810, 0, c.x.descricao, Destino::BaixadoEmOutraConta}}) {
        SCOPED_TRACE(e.conta);
        retorno::LeituraRetorno r;
        const Desfecho d = retorno::LeRetornoDados(dm(), arquivo, QStringLiteral("CB151226.RET"), e.conta,
                                                   retorno::Modo::Importacao, &r);
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        ASSERT_EQ(r.linhas.size(), 3);
        EXPECT_EQ(r.pagos, 1);
        EXPECT_EQ(r.linhas[1 - e.linhaDaOutra].destino, Destino::Baixa);
        EXPECT_EQ(r.linhas[1 - e.linhaDaOutra].codigo, e.baixa);
        EXPECT_EQ(r.linhas[e.linhaDaOutra].destino, e.comoDaOutra);
        EXPECT_EQ(r.linhas[e.linhaDaOutra].cliente(),
                  (e.comoDaOutra == Destino::OutraConta ? retorno::TituloDeOutraConta : retorno::TituloBaixadoEmOutraConta)
                      .arg(QString::fromUtf8(e.outra)));
        EXPECT_EQ(r.linhas[2].destino, Destino::NaoEncontrado);
        ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
    }
    EXPECT_EQ(baixas(800), 1);
    EXPECT_EQ(baixas(810), 1);
    EXPECT_EQ(tarifas(800), 1);
    EXPECT_EQ(tarifas(810), 1);
}

INSTANTIATE_TEST_SUITE_P(Registros, RegistrosIguaisParaOArquivo, ::testing::ValuesIn(soNoQueOArquivoNaoTraz()),
                         [](const ::testing::TestParamInfo<SoNoQueOArquivoNaoTraz> &i) {
                             return std::string(i.param.nome);
                         });

// Three registers the file cannot tell apart and a number open in two of
// them but not in the one read: the line is listed, naming both and the
// fields in which the registers differ, and settles nothing; the rest of the
// file is read.
TEST_F(RegistrosDaConta, NumeroEmAbertoEmDoisIguaisNaoBaixaNoTerceiro)
{
    using retorno::Destino;
    registra(4, itau8810, {"ITAU", "109", nullptr});
    registra(5, itau8810, {"ITAU CARNE", "109", nullptr, "123"});
    registra(6, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    TituloRetorno(dm(), 810, 601, "6601", 89.90, 5);
    TituloRetorno(dm(), 820, 602, "6601", 89.90, 6);
    const QByteArray arquivo =
        retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000}, {"6601", "109", "06", 8990, 8990}});
    const retorno::LeituraRetorno r = leia(arquivo, 4, retorno::Modo::Importacao);
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[0].destino, Destino::Baixa);
    EXPECT_EQ(r.linhas[1].destino, Destino::ContaIndefinida);
    EXPECT_EQ(r.linhas[1].cliente(), QStringLiteral("CONTA DO TÍTULO INDEFINIDA: ITAU BOLETO OU ITAU CARNE"));
    EXPECT_EQ(r.linhas[1].situacao(),
              QStringLiteral("NÃO BAIXADO: NOSSO NÚMERO EM ABERTO NAS CONTAS ITAU BOLETO E ITAU CARNE, DIFERENTES SÓ "
                             "EM \"COBRANÇA\" (ITAU: EM BRANCO; ITAU BOLETO: EM BRANCO; ITAU CARNE: 123) E \"TIPO\" "
                             "(ITAU: CARNÊ; ITAU BOLETO: BOLETO; ITAU CARNE: CARNÊ), QUE O ARQUIVO NÃO TRAZ"));
    EXPECT_EQ(r.pagos, 1);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(baixas(800), 1);
    EXPECT_EQ(baixas(810) + baixas(820), 0);
}

// Two registers of one Itaú account and carteira, apart only in the printed
// form, each numbering its slips from 1: slip 5501 is open in both, and the
// bank pays it once. Nothing in the line tells which register's slip was
// paid: read in either register it is listed, naming both, and settled in
// neither, whichever register the cashier opens; 6601, open in BOLETO alone,
// is BOLETO's. Where a read found 5501 open in one register alone (the other
// one's title paid at the desk before the bank's payment), that register settles it; the
// same payment is then listed as settled there in the other register, under
// the file's name or renamed, and a read in the other register done before
// cannot be imported after it. Once the settlement is reversed, the payment
// is no register's settlement any more: open in both, it is listed again.
TEST_F(RegistrosDaConta, PagamentoDeNumeroDeDoisRegistrosIguaisBaixaUmaVez)
{
    using retorno::Destino;
    registra(4, itau8810, {"ITAU CARNE", "109", nullptr});
    registra(5, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    TituloRetorno(dm(), 811, 602, "6601", 89.90, 5);
    const QByteArray arquivo =
        retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000}, {"6601", "109", "06", 8990, 8990}});

    for (const auto &[conta, nomes] : {std::pair{4, "ITAU CARNE OU ITAU BOLETO"}, std::pair{5, "ITAU BOLETO OU ITAU CARNE"}}) {
        SCOPED_TRACE(conta);
        const retorno::LeituraRetorno r = leia(arquivo, conta, retorno::Modo::Importacao);
        ASSERT_EQ(r.linhas.size(), 2);
        EXPECT_EQ(r.linhas[0].destino, Destino::ContaIndefinida);
        EXPECT_EQ(r.linhas[0].codigo, 0);
        EXPECT_EQ(r.linhas[0].cliente(), retorno::TituloDeContaIndefinida.arg(QString::fromLatin1(nomes)));
        EXPECT_TRUE(r.linhas[0].situacao().startsWith(
            QStringLiteral("NÃO BAIXADO: NOSSO NÚMERO EM ABERTO NAS CONTAS %1").arg(QString::fromLatin1(nomes).replace(QStringLiteral(" OU "), QStringLiteral(" E ")))))
            << qPrintable(r.linhas[0].situacao());
        EXPECT_EQ(r.linhas[1].destino, conta == 4 ? Destino::OutraConta : Destino::Baixa);
        EXPECT_EQ(r.pagos, conta == 4 ? 0 : 1);
    }
    EXPECT_EQ(baixas(800) + baixas(810), 0);

    const retorno::LeituraRetorno antes5 = leiaComAOutraFechada(arquivo, 5, 800);
    ASSERT_EQ(antes5.linhas.size(), 2);
    EXPECT_EQ(antes5.linhas[0].destino, Destino::Baixa);
    EXPECT_EQ(antes5.linhas[0].codigo, 810);
    const retorno::LeituraRetorno r4 = leiaComAOutraFechada(arquivo, 4, 810);
    ASSERT_EQ(r4.linhas.size(), 2);
    EXPECT_EQ(r4.linhas[0].destino, Destino::Baixa);
    EXPECT_EQ(r4.linhas[0].codigo, 800);
    EXPECT_EQ(r4.linhas[1].destino, Destino::OutraConta);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r4).ok());

    // The read made before: the import finds the line settled in the other register meanwhile.
    const QList<int> depois = pegadas();
    const Desfecho tarde = retorno::ImportaRetorno(dm(), antes5);
    EXPECT_TRUE(tarde.recusou());
    EXPECT_EQ(tarde.texto, retorno::LinhaBaixadaEmOutraConta.arg(QStringLiteral("00005501"), QStringLiteral("ITAU CARNE")));
    EXPECT_EQ(pegadas(), depois);

    const QString baixadaNaCarne = QStringLiteral("TÍTULO JÁ BAIXADO NA CONTA ITAU CARNE POR ESTE RETORNO");
    for (const char *nome : {"COPIA.RET", "CB151226.RET"})
        for (const retorno::Modo modo : {retorno::Modo::Situacao, retorno::Modo::Importacao}) {
            SCOPED_TRACE(std::string(nome) + (modo == retorno::Modo::Situacao ? " situacao" : " importacao"));
            const retorno::LeituraRetorno r5 = leia(arquivo, 5, modo, nome);
            ASSERT_EQ(r5.linhas.size(), 2);
            EXPECT_EQ(r5.linhas[0].destino, Destino::BaixadoEmOutraConta);
            EXPECT_EQ(r5.linhas[0].cliente(), baixadaNaCarne);
            EXPECT_EQ(r5.linhas[0].codigo, 0);
            EXPECT_FALSE(retorno::AtualizaSituacao(r5.linhas[0]));
            EXPECT_EQ(r5.linhas[1].codigo, 811);
            if (modo == retorno::Modo::Importacao) {
                EXPECT_EQ(r5.pagos, 1);
            }
        }
    retorno::ResultadoImportacao i5;
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), leia(arquivo, 5, retorno::Modo::Importacao), &i5).ok());
    EXPECT_EQ(i5.membros, QList<qint64>{602});
    EXPECT_EQ(baixas(811), 1);
    EXPECT_EQ(leia(arquivo, 5, retorno::Modo::Importacao, "COPIA.RET").pagos, 0);
    const retorno::LeituraRetorno copia4 = leia(arquivo, 4, retorno::Modo::Importacao, "COPIA.RET");
    EXPECT_EQ(copia4.linhas[0].destino, Destino::JaBaixado);
    EXPECT_EQ(copia4.linhas[0].codigo, 800);
    EXPECT_EQ(baixas(800), 1);
    EXPECT_EQ(baixas(810), 0);

    // The settlement reversed: the payment is no register's settlement; 5501 is open in both again.
    const qint64 credito = campo("select m.bcx_codigo from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                                 "where b.rpg_codigo = 800 and m.bcx_natureza = 'C'")
                               .toLongLong();
    ASSERT_EQ(financeiro::EstornaMovimento(dm(), {credito, QStringLiteral("Movimentação de caixa"), {}}).texto,
              financeiro::LancamentoEstornado);
    const retorno::LeituraRetorno livre = leia(arquivo, 5, retorno::Modo::Importacao, "OUTRA_COPIA.RET");
    EXPECT_EQ(livre.linhas[0].destino, Destino::ContaIndefinida);
    EXPECT_EQ(livre.linhas[0].cliente(), retorno::TituloDeContaIndefinida.arg(QStringLiteral("ITAU BOLETO OU ITAU CARNE")));
    // With CARNÊ's title paid at the desk before the bank's payment, the payment is BOLETO's title.
    EXPECT_EQ(leiaComAOutraFechada(arquivo, 5, 800, "OUTRA_COPIA.RET").linhas[0].codigo, 810);
}

// Two workstations import the same file at the same moment, one in each of
// two registers of one Itaú account where slip 5501 is open, each having
// read it while the other register's title was paid at the desk before the
// bank's payment (so each read found the line its own): the first holds its import open while the
// second, at another desk, imports in the other register. The second waits for the first and, once it committed, is
// refused naming the register that settled the line: the bank paid once, one
// title is settled. The lines carry no bank charge: booking one reads the
// company's cost centre on the program's own connection, which the first
// workstation's thread must not use.
TEST_F(RegistrosDaConta, MesmoArquivoAoMesmoTempoEmDoisRegistrosBaixaUmaVez)
{
    using retorno::Destino;
    registra(4, itau8810, {"ITAU CARNE", "109", nullptr});
    registra(5, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    // The second workstation's user, with his own cash account and desk.
    sql("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (9, 'CAIXA BETO', 0)");
    sql("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo, emp_codigo) "
        "values (4, 'BETO', 'BETO', 9, 1)");
    sql("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) values (2, 4, ?, '08:00')",
        {Hoje});
    const QByteArray arquivo = retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000, 0}});
    // Each read while the other register's title was paid at the desk before: the number open in its register alone.
    const retorno::LeituraRetorno r4 = leiaComAOutraFechada(arquivo, 4, 810);
    const retorno::LeituraRetorno r5 = leiaComAOutraFechada(arquivo, 5, 800);
    ASSERT_EQ(r4.linhas.size(), 1);
    ASSERT_EQ(r5.linhas.size(), 1);
    ASSERT_EQ(r4.linhas[0].destino, Destino::Baixa);
    ASSERT_EQ(r4.linhas[0].codigo, 800);
    ASSERT_EQ(r5.linhas[0].destino, Destino::Baixa);
    ASSERT_EQ(r5.linhas[0].codigo, 810);

    // Whatever the one waits for is let go within the test's run.
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(120);
    Desfecho segunda;
    {
        teste::GravacaoEmCurso primeira(banco(), dm(), [&](TDm &estacao) {
            const Desfecho d = retorno::GravaRetorno(estacao, r4);
            if (!d.ok()) throw std::runtime_error(d.texto.toStdString());
        });
        ASSERT_TRUE(primeira.segura()) << primeira.erro().toStdString();
        sessao().InfoUsuario.Usr_Codigo = 4;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("BETO");
        sessao().InfoUsuario.Usr_CC = QStringLiteral("9");
        segunda = retorno::GravaRetorno(dm(), r5);
        EXPECT_TRUE(primeira.libera()) << "a segunda importação não esperou a primeira: "
                                       << primeira.erro().toStdString();
    }
    firebird::defineEsperaBloqueio(espera);
    SessaoRetorno();

    EXPECT_TRUE(segunda.recusou()) << qPrintable(segunda.texto);
    EXPECT_EQ(segunda.texto,
              retorno::LinhaBaixadaEmOutraConta.arg(QStringLiteral("00005501"), QStringLiteral("ITAU CARNE")))
        << qPrintable(segunda.texto);
    EXPECT_EQ(baixas(800), 1);
    EXPECT_EQ(baixas(810), 0);
    EXPECT_EQ(quantos("select count(*) from retornobanco"), 1);
    const retorno::LeituraRetorno depois = leia(arquivo, 5, retorno::Modo::Importacao, "COPIA.RET");
    EXPECT_EQ(depois.linhas[0].destino, Destino::BaixadoEmOutraConta);
    EXPECT_EQ(depois.pagos, 0);
}

// While an import is open, the rows of the registers its file may settle
// lines of are held, as the account editor's save takes them: with another
// register of the bank account, the import's register and that one wait for
// its commit; the lone register of a bank account is never held by it.
TEST_F(RegistrosDaConta, ImportacaoAbertaSeguraSoOsRegistrosDaMesmaConta)
{
    const struct {
        const char *nome;
        bool outroRegistro;  // register 5, of the same bank account
    } casos[] = {{"registro unico", false}, {"dois registros", true}};
    const QByteArray arquivo = retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000}});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    registra(4, itau8810, {"ITAU CARNE", "109", nullptr});
    registra(6, caixa1234, {"CAIXA", "14", nullptr});
    auto outra = banco().outraConexao();
    const int espera = firebird::esperaBloqueio();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.outroRegistro) registra(5, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
        const retorno::LeituraRetorno r = leia(arquivo, 4, retorno::Modo::Importacao, c.nome);
        ASSERT_EQ(r.pagos, 1);
        // The import is undone at the end of the case.
        Transacao aberta(dm());
        ASSERT_TRUE(retorno::GravaRetorno(dm(), r).ok());
        // Another desk takes each register's row without waiting.
        firebird::defineEsperaBloqueio(0);
        for (const int conta : {4, 5, 6}) {
            SCOPED_TRACE(conta);
            const bool segura = c.outroRegistro && conta != 6;
            try {
                Transacao t(*outra);
                PrimeiroValor(*outra, QStringLiteral("select cta_codigo from conta where cta_codigo = ? with lock"),
                              {conta});
                EXPECT_FALSE(segura);
            } catch (const ErroBanco &e) {
                EXPECT_TRUE(segura) << e.what();
                EXPECT_TRUE(e.registroEmUso()) << e.what();
            }
        }
        firebird::defineEsperaBloqueio(espera);
    }
}

// An import and the account editor on registers of one bank account, each
// holding what the other needs: the one that finds the row taken, at another
// desk, is told the record is in use and stores nothing of its own; once the
// holder ended (committed or undone), the same save goes through.
TEST_F(RegistrosDaConta, RegistroSeguradoDizRegistroEmUsoSemGravarNada)
{
    registra(4, itau8810, {"ITAU CARNE", "109", nullptr});
    registra(5, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    const QByteArray arquivo = retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000}});
    const retorno::LeituraRetorno r4 = leia(arquivo, 4, retorno::Modo::Importacao);
    ASSERT_EQ(r4.pagos, 1);
    ASSERT_EQ(r4.outrasContas, QList<int>{5});
    auto outra = banco().outraConexao();
    const auto descricao5 = [&] { return campo("select cta_descricao from conta where cta_codigo = 5").toString(); };
    const auto editaRegistro5 = [&](TDm &mesa, const char *nova) {
        std::optional<ContaCorrente> c = CarregaConta(mesa, 5, 3);
        if (!c) return Desfecho::erro(QStringLiteral("registro 5 não carregado"));
        c->descricao = QString::fromUtf8(nova);
        c->empVisualiza = QStringLiteral("1");  // the registers here were typed without it
        return GravaConta(mesa, ModoCadastro::Alteracao, *c, 3);
    };
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(0);

    // The import open here, the editor saving register 5 at another desk.
    {
        Transacao importacao(dm());
        ASSERT_TRUE(retorno::GravaRetorno(dm(), r4).ok());
        DefineDm(outra.get());
        const Desfecho editor = editaRegistro5(*outra, "ITAU BOLETO NOVO");
        DefineDm(&dm());
        EXPECT_TRUE(editor.falhou());
        EXPECT_TRUE(editor.texto.endsWith(ErroBanco::MensagemRegistroEmUso())) << qPrintable(editor.texto);
    }
    EXPECT_EQ(descricao5(), QStringLiteral("ITAU BOLETO"));
    EXPECT_EQ(baixas(800), 0);

    // The editor's save open at the other desk, the import here.
    const QList<int> antes = pegadas();
    {
        Transacao editor(*outra);
        DefineDm(outra.get());
        const Desfecho salvo = editaRegistro5(*outra, "ITAU BOLETO NOVO");
        DefineDm(&dm());
        ASSERT_TRUE(salvo.ok()) << qPrintable(salvo.texto);
        const Desfecho d = retorno::GravaRetorno(dm(), r4);
        EXPECT_TRUE(d.falhou());
        EXPECT_EQ(d.texto, ErroBanco::MensagemRegistroEmUso());
        EXPECT_EQ(pegadas(), antes);
        editor.confirma();
    }
    firebird::defineEsperaBloqueio(espera);
    EXPECT_EQ(descricao5(), QStringLiteral("ITAU BOLETO NOVO"));
    ASSERT_TRUE(retorno::GravaRetorno(dm(), r4).ok());
    EXPECT_EQ(baixas(800), 1);
}

// An import recorded before the lines' titles and the file's content were:
// the same file's name in the other register still tells its paid lines, by
// their slip numbers.
TEST_F(RegistrosDaConta, ImportacaoAnteriorDizAsLinhasPeloNumero)
{
    using retorno::Destino;
    registra(4, itau8810, {"ITAU CARNE", "109", nullptr});
    registra(5, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    const QByteArray arquivo = retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000}});
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), leia(arquivo, 4, retorno::Modo::Importacao)).ok());
    // BOLETO numbers slip 5501 afterwards: the number is open there alone.
    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    sql("update retornobanco set ret_assinatura = null");
    sql("update retornobancoevento set rpg_codigo = null, rpg_parcela = null, rbe_pagamento = null, rbe_pago = null");
    const retorno::LeituraRetorno r5 = leia(arquivo, 5, retorno::Modo::Importacao);
    EXPECT_EQ(r5.linhas[0].destino, Destino::BaixadoEmOutraConta);
    EXPECT_EQ(r5.pagos, 0);
}

// A bank that names every day's file alike: another day's file of the same
// name, with the same slip number paid another day, is another payment,
// settled in its own register; the same file renamed is still known.
TEST_F(RegistrosDaConta, OutroArquivoDeMesmoNomeBaixaNoSeuRegistro)
{
    using retorno::Destino;
    registra(4, itau8810, {"ITAU CARNE", "109", nullptr});
    registra(5, itau8810, {"ITAU BOLETO", "109", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    const QByteArray ontem = retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000}});
    const QByteArray hoje = retornoDigitado(itau8810, {{"5501", "109", "06", 10000, 10000, 300, "161226"}});
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), leia(ontem, 4, retorno::Modo::Importacao, "COBRANCA.RET")).ok());
    // BOLETO numbers slip 5501 afterwards: the number is open there alone.
    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    const retorno::LeituraRetorno r5 = leia(hoje, 5, retorno::Modo::Importacao, "COBRANCA.RET");
    EXPECT_EQ(r5.linhas[0].destino, Destino::Baixa);
    EXPECT_EQ(r5.pagos, 1);
    EXPECT_EQ(leia(ontem, 5, retorno::Modo::Importacao, "OUTRO NOME.RET").linhas[0].destino,
              Destino::BaixadoEmOutraConta);
}

// Registers of one Itaú account as offices keep them, and the bank's file
// mixing their carteiras (typed as the bank sends it), read in each
// register in turn: each line is listed as the file's fields and its titles
// tell, and what settles in one read is listed as settled there in the next.
// A register with the carteira left empty is told by no line; agencies typed
// with different check digits are one agency; of three registers the one
// the file names nowhere is refused whole, naming what the file gives.
namespace {
struct LeituraDoRegistro {
    int conta;
    const char *recusa;                  // non-null: the read is refused, with this text
    std::vector<retorno::Destino> linhas;  // otherwise each line's outcome
};
struct RegistrosMisturados {
    const char *nome;
    std::vector<RegistroDaConta> registros;  // accounts 4, 5, 6...
    std::vector<LinhaTitulo> linhas;         // paid lines; their titles are open in the register of the carteira
    std::vector<LeituraDoRegistro> leituras;  // in order, each read imported when it settles something
    std::vector<int> contasDosTitulos = {};  // each paid line's title's register; empty: by carteira
};
void PrintTo(const RegistrosMisturados &c, std::ostream *os) { *os << c.nome; }

std::vector<RegistrosMisturados> registrosMisturados()
{
    using D = retorno::Destino;
    return {
        {"CarteiraVaziaNaoEDeNenhumaLinha",
         {{"ITAU", "", nullptr}, {"ITAU 157", "157", nullptr}},
         {{"5501", "109", "06", 10000, 10000}, {"6601", "157", "06", 8990, 8990}},
         {{4, nullptr, {D::ContaIndefinida, D::OutraConta}}, {5, nullptr, {D::ContaIndefinida, D::Baixa}}}},
        {"AgenciasComDigitosDiferentes",
         {{"ITAU 109", "109", nullptr, nullptr, 0, nullptr, "8810-1"},
          {"ITAU 157", "157", nullptr, nullptr, 0, nullptr, "8810-7"}},
         {{"5501", "109", "06", 10000, 10000}, {"6601", "157", "06", 8990, 8990}},
         {{4, nullptr, {D::Baixa, D::OutraConta}}, {5, nullptr, {D::BaixadoEmOutraConta, D::Baixa}}}},
        {"AgenciasComDigitosDiferentesMesmaCarteira",
         {{"ITAU", "109", nullptr, nullptr, 0, nullptr, "8810-1"},
          {"ITAU BOLETO", "109", nullptr, nullptr, 1, nullptr, "8810"}},
         {{"5501", "109", "06", 10000, 10000}, {"6601", "109", "06", 8990, 8990}},
         {{5, nullptr, {D::OutraConta, D::Baixa}}, {4, nullptr, {D::Baixa, D::BaixadoEmOutraConta}}},
         {4, 5}},
        {"TresCarteirasDeUmaConta",
         {{"ITAU 109", "109", nullptr}, {"ITAU 157", "157", nullptr}, {"ITAU 175", "175", nullptr}},
         {{"5501", "109", "06", 10000, 10000}, {"6601", "157", "06", 8990, 8990}},
         {{6,
           "O arquivo de retorno não é da conta ITAU 175: no arquivo, carteira 109, carteira 157; na conta, "
           "carteira 175. Escolha a conta do arquivo e leia-o de novo; nada foi importado.",
           {}},
          {5, nullptr, {D::OutraConta, D::Baixa}},
          {4, nullptr, {D::Baixa, D::BaixadoEmOutraConta}}}},
    };
}
class ArquivoDeRegistrosMisturados : public RegistrosDaConta,
                                     public ::testing::WithParamInterface<RegistrosMisturados> {};
}  // namespace

TEST_P(ArquivoDeRegistrosMisturados, CadaLinhaNoSeuRegistroUmaVez)
{
    const RegistrosMisturados &c = GetParam();
    for (std::size_t k = 0; k < c.registros.size(); ++k) registra(int(4 + k), itau8810, c.registros[k]);
    // Each paid line's title, open in the register of its carteira (the first when none has it).
    qint64 serie = 800;
    for (const LinhaTitulo &l : c.linhas) {
        int conta = 4;
        for (std::size_t k = 0; k < c.registros.size(); ++k)
            if (qstrcmp(c.registros[k].carteira, l.registro) == 0) conta = int(4 + k);
        if (!c.contasDosTitulos.empty()) conta = c.contasDosTitulos[std::size_t(serie - 800)];
        TituloRetorno(dm(), serie++, 600, l.numero, l.valor / 100.0, conta);
    }
    const QByteArray arquivo = retornoDigitado(itau8810, c.linhas);
    for (const LeituraDoRegistro &e : c.leituras) {
        SCOPED_TRACE(e.conta);
        retorno::LeituraRetorno r;
        const Desfecho d = retorno::LeRetornoDados(dm(), arquivo, QStringLiteral("CB151226.RET"), e.conta,
                                                   retorno::Modo::Importacao, &r);
        if (e.recusa) {
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, QString::fromUtf8(e.recusa)) << qPrintable(d.texto);
            continue;
        }
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        ASSERT_EQ(r.linhas.size(), qsizetype(e.linhas.size()));
        for (std::size_t i = 0; i < e.linhas.size(); ++i) {
            EXPECT_EQ(r.linhas[qsizetype(i)].destino, e.linhas[i]) << i << ' ' << qPrintable(r.linhas[qsizetype(i)].cliente())
                                                                  << ' ' << qPrintable(r.linhas[qsizetype(i)].situacao());
        }
        if (r.pagos > 0) {
            ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
        }
    }
    // Each title settled once at most.
    EXPECT_EQ(quantos("select count(*) from (select rpg_codigo from baixa group by rpg_codigo having count(*) > 1)"), 0);
}

INSTANTIATE_TEST_SUITE_P(Registros, ArquivoDeRegistrosMisturados, ::testing::ValuesIn(registrosMisturados()),
                         [](const ::testing::TestParamInfo<RegistrosMisturados> &i) { return std::string(i.param.nome); });

// CNAB 240 returns: two registers of one bank account apart only in the
// carteira, slip 1 open in both. Santander's segment T names no carteira, nor
// does Caixa's when it leaves the modality at 40-41 blank: the line cannot be
// told, and is listed in both registers (the one read named first) and
// settled in neither, whichever is read, under the file's name or renamed.
// Caixa's segment T that gives the modality (as the remittance writes it
// before the slip's 15 digits) is the register's of that modality: settled
// there once, listed in the other as that one's. Caixa's file has a tariff
// segment pair (28) after the payment's, which its reader passes over.
namespace {
struct Registros240 {
    const char *nome, *fixture;
    int banco;
    const char *agencia, *conta, *carteiraA, *carteiraB;
    double valor;  // of slip 1's titles
    QByteArray modalidade = {};  // typed at 40-41 of the paid title's segment T; empty: left as it stands
    int registro = 0;            // the register the line is of (4 A, 5 B); 0: none can be told
};
void PrintTo(const Registros240 &c, std::ostream *os) { *os << c.nome; }
class ArquivoCnab240DeDuasCarteiras : public RegistrosDaConta, public ::testing::WithParamInterface<Registros240> {};
}  // namespace

TEST_P(ArquivoCnab240DeDuasCarteiras, PagamentoBaixaUmaVez)
{
    using retorno::Destino;
    const Registros240 &c = GetParam();
    const BancoDoArquivo banco{c.banco, c.agencia, c.conta, nullptr, {}, {}, {}};
    registra(4, banco, {"A", c.carteiraA, nullptr});
    registra(5, banco, {"B", c.carteiraB, nullptr});
    TituloRetorno(dm(), 800, 600, "1", c.valor, 4);
    TituloRetorno(dm(), 810, 601, "1", c.valor, 5);
    QList<QByteArray> linhas = linhasFixture(c.fixture);
    if (!c.modalidade.isEmpty()) poe(linhas[2], 40, c.modalidade);
    const QByteArray arquivo = juntaLinhas(linhas);

    if (c.registro == 0) {
        for (const int conta : {4, 5})
            for (const char *nome : {c.fixture, "COPIA.RET"}) {
                SCOPED_TRACE(std::to_string(conta) + ' ' + nome);
                const retorno::LeituraRetorno r = leia(arquivo, conta, retorno::Modo::Importacao, nome);
                ASSERT_FALSE(r.linhas.isEmpty());
                EXPECT_EQ(r.linhas[0].destino, Destino::ContaIndefinida);
                EXPECT_EQ(r.linhas[0].cliente(), retorno::TituloDeContaIndefinida.arg(
                                                     conta == 4 ? QStringLiteral("A OU B") : QStringLiteral("B OU A")));
                EXPECT_EQ(r.linhas[0].codigo, 0);
                EXPECT_EQ(r.pagos, 0);
                EXPECT_TRUE(retorno::ImportaRetorno(dm(), r).recusou());
            }
        EXPECT_EQ(baixas(800), 0);
        EXPECT_EQ(baixas(810), 0);
        return;
    }

    const int dona = c.registro, outra = 9 - c.registro;
    const qint64 titulo = dona == 4 ? 800 : 810;
    const QString nomeDona = dona == 4 ? QStringLiteral("A") : QStringLiteral("B");
    const retorno::LeituraRetorno naOutra = leia(arquivo, outra, retorno::Modo::Importacao, c.fixture);
    ASSERT_FALSE(naOutra.linhas.isEmpty());
    EXPECT_EQ(naOutra.linhas[0].destino, Destino::OutraConta);
    EXPECT_EQ(naOutra.linhas[0].cliente(), retorno::TituloDeOutraConta.arg(nomeDona));
    EXPECT_EQ(naOutra.pagos, 0);

    const retorno::LeituraRetorno a = leia(arquivo, dona, retorno::Modo::Importacao, c.fixture);
    ASSERT_FALSE(a.linhas.isEmpty());
    EXPECT_EQ(a.linhas[0].destino, Destino::Baixa);
    EXPECT_EQ(a.linhas[0].codigo, titulo);
    EXPECT_EQ(a.pagos, 1);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), a).ok());

    for (const char *nome : {c.fixture, "COPIA.RET"}) {
        SCOPED_TRACE(nome);
        const retorno::LeituraRetorno b = leia(arquivo, outra, retorno::Modo::Importacao, nome);
        ASSERT_EQ(b.linhas.size(), a.linhas.size());
        EXPECT_EQ(b.linhas[0].destino, Destino::BaixadoEmOutraConta);
        EXPECT_EQ(b.linhas[0].cliente(), retorno::TituloBaixadoEmOutraConta.arg(nomeDona));
        EXPECT_EQ(b.linhas[0].codigo, 0);
        EXPECT_EQ(b.pagos, 0);
    }
    EXPECT_EQ(baixas(titulo), 1);
    EXPECT_EQ(baixas(dona == 4 ? 810 : 800), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bancos, ArquivoCnab240DeDuasCarteiras,
    ::testing::Values(Registros240{"Caixa104", "104_retorno240.ret", 2, "1234-5", "654321-0", "14", "24", 159.90},
                      Registros240{"Caixa104Modalidade24", "104_retorno240.ret", 2, "1234-5", "654321-0", "14", "24",
                                   159.90, "24", 5},
                      Registros240{"Caixa104Modalidade14", "104_retorno240.ret", 2, "1234-5", "654321-0", "14", "24",
                                   159.90, "14", 4},
                      Registros240{"Santander033", "033_retorno.ret", 9, "3456-7", "1234567-8", "101", "201", 159.90}),
    [](const ::testing::TestParamInfo<Registros240> &i) { return std::string(i.param.nome); });

// Every layout, two registers of one bank account (A and B) and the bank's
// return typed as it sends it: slip X is open in both (A's member and B's
// member owe it), slip Y in B alone, and the bank paid both once. A line
// whose fields single out a register (its carteira or agreement, Caixa's CNAB
// 240 modality) is settled there alone and listed in the other as that one's;
// a line whose fields name both registers alike (registers apart only in the
// printed form, or in a carteira the layout's detail never carries) is listed
// in both, naming both, and settled in neither, whichever is read first. Y,
// open in B alone, is B's. Each register is read in turn (A first), and
// imported where it settles something, then read again renamed: nothing
// settles twice (a line A settled is listed in B as settled there), and the
// desk holds what the bank credited for the lines settled.
namespace {

// A CNAB 240 return typed from the bank's layout: the file header and lot
// header of the bank's own hand-typed file, then for each paid title a
// segment T (its movement 06, slip number, value and the bank's charge) and
// a segment U (the amount paid and the day), then the lot's and the file's trailers.
struct Leiaute240 {
    const char *fixture;  // its header and lot header
    int numero, largura;  // the slip number in segment T
    std::vector<Campo> antes;  // typed on every segment T besides (BB's agreement before the number)
    int valor, tarifa;    // segment T's title value and bank charge, 15 each
};
struct Pago240 {
    const char *numero;
    QByteArray modalidade;  // Caixa's, at 40-41 of segment T; empty: blank
    int pago, tarifa;       // in cents
};
QByteArray linha240(const QByteArray &inicio, const std::vector<Campo> &campos)
{
    QByteArray l(240, ' ');
    l.replace(0, inicio.size(), inicio);
    for (const Campo &c : campos) l.replace(c.posicao - 1, c.texto.size(), c.texto);
    return l;
}
QByteArray retorno240Digitado(const Leiaute240 &leiaute, const std::vector<Pago240> &pagos)
{
    const QList<QByteArray> modelo = linhasFixture(leiaute.fixture);
    const QByteArray banco = modelo[0].left(3);
    const auto n = [](qint64 v, int largura) { return QByteArray::number(v).rightJustified(largura, '0'); };
    QList<QByteArray> linhas{modelo[0], modelo[1]};
    int sequencia = 0;
    for (const Pago240 &p : pagos) {
        std::vector<Campo> t = leiaute.antes;
        t.push_back({9, n(++sequencia, 5) + "T 06"});
        t.push_back({leiaute.numero, QByteArray(p.numero).rightJustified(leiaute.largura, '0')});
        if (!p.modalidade.isEmpty()) t.push_back({40, p.modalidade});
        t.push_back({leiaute.valor, n(p.pago, 15)});
        t.push_back({leiaute.tarifa, n(p.tarifa, 15)});
        linhas << linha240(banco + "00013", t);
        linhas << linha240(banco + "00013", {{9, n(++sequencia, 5) + "U 06"},
                                             {18, QByteArray(60, '0')},
                                             {78, n(p.pago, 15)},
                                             {93, QByteArray(60, '0')},
                                             {138, "1512202616122026"}});
    }
    linhas << linha240(banco + "00015", {{18, n(sequencia + 2, 6)}});
    linhas << linha240(banco + "99999", {{18, "000001" + n(linhas.size() + 1, 6)}});
    return juntaLinhas(linhas);
}

struct NumeroNosDoisRegistros {
    std::string nome;
    BancoDoArquivo banco;
    RegistroDaConta a, b;  // accounts 4 and 5
    const char *x, *y;     // the slip numbers
    QByteArray arquivo;    // paying X (100,00) and Y (100,00), in that order
    int donoDeX;           // the register X's line singles out: 4 or 5; 0 none
    int credito;           // what the bank credits for each paid line, in cents (its charge taken)
};
void PrintTo(const NumeroNosDoisRegistros &c, std::ostream *os) { *os << c.nome; }

std::vector<NumeroNosDoisRegistros> numerosNosDoisRegistros()
{
    std::vector<NumeroNosDoisRegistros> r;
    // The CNAB 400 layouts whose detail names the carteira or agreement:
    // registers of one carteira apart in the printed form, and registers of
    // two carteiras (or agreements), X's line naming A's.
    for (const DuasCarteiras &c : duasCarteiras()) {
        const LeiauteDetalhe &l = c.banco.leiaute;
        const RegistroDaConta a{"A", c.a.carteira, c.a.convenio};
        RegistroDaConta boleto = a;
        boleto.descricao = "B";
        boleto.impresso = 1;
        RegistroDaConta outra = c.b;
        outra.descricao = "B";
        // Paid 100,00 with a charge of 2,50; Itaú's amount at 254 is the credit itself.
        const int credito = c.banco.banco == itau8810.banco ? 10000 : 9750;
        r.push_back({std::string(c.nome) + "SoNoImpresso", c.banco, a, boleto, c.numeroA, c.numeroB,
                     retornoDigitado(c.banco, {{c.numeroA, c.deA, l.pago, 10000, 10000}, {c.numeroB, c.deA, l.pago, 10000, 10000}}),
                     0, credito});
        r.push_back({std::string(c.nome), c.banco, a, outra, c.numeroA, c.numeroB,
                     retornoDigitado(c.banco, {{c.numeroA, c.deA, l.pago, 10000, 10000}, {c.numeroB, c.deB, l.pago, 10000, 10000}}),
                     4, credito});
    }
    // The CNAB 240 layouts: no segment names the carteira, except Caixa's
    // modality where the segment T gives it. Paid 100,00, no charge.
    const Leiaute240 bb{"001_retorno240.ret", 45, 10, {{38, "1234567"}}, 82, 199};
    const Leiaute240 santander{"033_retorno.ret", 41, 12, {}, 78, 194};
    const Leiaute240 caixa{"104_retorno240.ret", 42, 15, {}, 82, 199};
    const Leiaute240 sicoob{"756_retorno240.ret", 38, 9, {}, 82, 199};
    const BancoDoArquivo bb240{1, "0057-4", "12345-X", nullptr, {}, {}, {}};
    const BancoDoArquivo santander240{9, "3456-7", "1234567-8", nullptr, {}, {}, {}};
    const BancoDoArquivo caixa240{2, "1234-5", "654321-0", nullptr, {}, {}, {}};
    const BancoDoArquivo sicoob240{7, "0001-9", "12345-6", nullptr, {}, {}, {}};
    const auto dois = [](const Leiaute240 &l, const QByteArray &modalidadeX) {
        return retorno240Digitado(l, {{"5501", modalidadeX, 10000, 0}, {"6601", {}, 10000, 0}});
    };
    r.push_back({"BB001Cnab240Carteiras17E18", bb240, {"A", "17", "1234567"}, {"B", "18", "1234567"}, "5501", "6601",
                 dois(bb, {}), 0, 10000});
    r.push_back({"Santander033Carteiras101E201", santander240, {"A", "101", nullptr}, {"B", "201", nullptr}, "5501",
                 "6601", dois(santander, {}), 0, 10000});
    r.push_back({"Sicoob756Cnab240Carteiras01E02", sicoob240, {"A", "01", "123456-7"}, {"B", "02", "123456-7"}, "5501",
                 "6601", dois(sicoob, {}), 0, 10000});
    r.push_back({"Caixa104Cnab240SemModalidade", caixa240, {"A", "14", nullptr}, {"B", "24", nullptr}, "5501", "6601",
                 dois(caixa, {}), 0, 10000});
    r.push_back({"Caixa104Cnab240Modalidade14", caixa240, {"A", "14", nullptr}, {"B", "24", nullptr}, "5501", "6601",
                 dois(caixa, "14"), 4, 10000});
    r.push_back({"Caixa104Cnab240Modalidade24", caixa240, {"A", "14", nullptr}, {"B", "24", nullptr}, "5501", "6601",
                 dois(caixa, "24"), 5, 10000});
    // Carteiras 12 and 14 print the same modality: one for the line.
    r.push_back({"Caixa104Cnab240Carteiras12E14", caixa240, {"A", "12", nullptr}, {"B", "14", nullptr}, "5501", "6601",
                 dois(caixa, "14"), 0, 10000});
    return r;
}

// The registers A (4) and B (5), X open in both (members 600 and 601), Y in B (602).
class NumeroEmAbertoNosDoisRegistros : public RegistrosDaConta,
                                       public ::testing::WithParamInterface<NumeroNosDoisRegistros> {
protected:
    void SetUp() override
    {
        RegistrosDaConta::SetUp();
        const NumeroNosDoisRegistros &c = GetParam();
        registra(4, c.banco, c.a);
        registra(5, c.banco, c.b);
        TituloRetorno(dm(), 800, 600, c.x, 100.00, 4);
        TituloRetorno(dm(), 810, 601, c.x, 100.00, 5);
        TituloRetorno(dm(), 811, 602, c.y, 100.00, 5);
    }
};
}  // namespace

TEST_P(NumeroEmAbertoNosDoisRegistros, BaixaSoOndeALinhaDiz)
{
    using retorno::Destino;
    const NumeroNosDoisRegistros &c = GetParam();

    Money esperado;  // the desk: what the bank credited for each line settled
    for (const int conta : {4, 5}) {
        SCOPED_TRACE(conta);
        const QString nome = conta == 4 ? QStringLiteral("A") : QStringLiteral("B");
        const QString nomeOutra = conta == 4 ? QStringLiteral("B") : QStringLiteral("A");
        const retorno::LeituraRetorno r = leia(c.arquivo, conta, retorno::Modo::Importacao);
        ASSERT_EQ(r.linhas.size(), 2) << qPrintable(r.linhasRuins.join(u'\n'));
        const retorno::LinhaRetorno &x = r.linhas[0], &y = r.linhas[1];
        if (c.donoDeX == 0) {
            EXPECT_EQ(x.destino, Destino::ContaIndefinida) << qPrintable(x.cliente());
            EXPECT_EQ(x.cliente(), retorno::TituloDeContaIndefinida.arg(nome + QStringLiteral(" OU ") + nomeOutra));
            EXPECT_TRUE(x.situacao().startsWith(QStringLiteral("NÃO BAIXADO: NOSSO NÚMERO EM ABERTO NAS CONTAS %1 E %2")
                                                    .arg(nome, nomeOutra)))
                << qPrintable(x.situacao());
        } else if (c.donoDeX == conta) {
            EXPECT_EQ(x.destino, Destino::Baixa) << qPrintable(x.cliente());
            EXPECT_EQ(x.codigo, conta == 4 ? 800 : 810);
        } else if (conta == 5) {
            EXPECT_EQ(x.destino, Destino::BaixadoEmOutraConta) << qPrintable(x.cliente());
            EXPECT_EQ(x.cliente(), retorno::TituloBaixadoEmOutraConta.arg(nomeOutra));
        } else {
            EXPECT_EQ(x.destino, Destino::OutraConta) << qPrintable(x.cliente());
            EXPECT_EQ(x.cliente(), retorno::TituloDeOutraConta.arg(nomeOutra));
        }
        if (x.destino != Destino::Baixa) {
            EXPECT_EQ(x.codigo, 0);
        }
        EXPECT_EQ(y.destino, conta == 5 ? Destino::Baixa : Destino::OutraConta) << qPrintable(y.cliente());
        if (conta == 5) {
            EXPECT_EQ(y.codigo, 811);
        }
        if (r.pagos == 0) continue;
        ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
        esperado += Money::fromUnits(qint64(c.credito) * r.pagos);
    }
    for (const int conta : {4, 5}) EXPECT_EQ(leia(c.arquivo, conta, retorno::Modo::Importacao, "COPIA.RET").pagos, 0);

    EXPECT_EQ(baixas(800), c.donoDeX == 4 ? 1 : 0);
    EXPECT_EQ(baixas(810), c.donoDeX == 5 ? 1 : 0);
    EXPECT_EQ(baixas(811), 1);
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")), esperado);
}

INSTANTIATE_TEST_SUITE_P(Bancos, NumeroEmAbertoNosDoisRegistros, ::testing::ValuesIn(numerosNosDoisRegistros()),
                         [](const ::testing::TestParamInfo<NumeroNosDoisRegistros> &i) { return i.param.nome; });

// The office settles by hand the title of a number in one register (at the
// desk: no return's settlement): the bank's payment of that number, on a day
// before, may be the one the desk settled. A desk
// settlement made long before the line's payment day is of another payment
// (the member's old slip): the line is the other register's, whose title is
// the only one open, and settles there. One made a couple of days before the
// day the bank tells (the payer's receipt shown at the desk first), or after
// it (the office settling by hand a line no register could be told for): while the
// line's fields cannot single out its register, it stays listed, naming both
// registers and the settlement by hand, whichever register reads it, renamed
// or not; the one open title is never settled by it, and the desk holds the
// bank's payments of the other lines alone. Where the line's fields single
// out its register, a desk settlement in the other changes nothing.
TEST_P(NumeroEmAbertoNosDoisRegistros, BaixaAMaoNoOutroRegistroDepoisDoPagamentoNaoLiberaALinha)
{
    using retorno::Destino;
    const NumeroNosDoisRegistros &c = GetParam();
    // The title of X settled by hand, and the one left open with its register.
    const qint64 aMao = c.donoDeX == 5 ? 800 : 810, aberto = c.donoDeX == 5 ? 810 : 800;
    const int contaAberta = c.donoDeX == 5 ? 5 : 4;
    const QString nomeAberta = contaAberta == 4 ? QStringLiteral("A") : QStringLiteral("B");
    const QString nomeAMao = contaAberta == 4 ? QStringLiteral("B") : QStringLiteral("A");

    // Settled at the desk long before the bank's payment (15/12/2026): another payment.
    baixaNoCaixa(aMao, QDate(2026, 12, 1));
    {
        const retorno::LeituraRetorno r = leia(c.arquivo, contaAberta, retorno::Modo::Importacao);
        ASSERT_EQ(r.linhas.size(), 2);
        EXPECT_EQ(r.linhas[0].destino, Destino::Baixa) << qPrintable(r.linhas[0].cliente());
        EXPECT_EQ(r.linhas[0].codigo, aberto);
    }
    sql("delete from baixa where rpg_codigo = ? and cai_codigo = -1", {aMao});
    const auto comoBaixadoAMao = [&](const char *dia) {
        return retorno::ContaIndefinidaNaoBaixada.arg(retorno::NumeroBaixadoForaDoRetorno.arg(
            nomeAberta, nomeAMao, QString::fromLatin1(dia), QStringLiteral("15/12/2026")));
    };

    // Settled at the desk two days before the day the bank tells: the payer's receipt may have been shown first.
    baixaNoCaixa(aMao, QDate(2026, 12, 13));
    {
        const retorno::LeituraRetorno r = leia(c.arquivo, contaAberta, retorno::Modo::Importacao);
        ASSERT_EQ(r.linhas.size(), 2);
        EXPECT_EQ(r.linhas[0].destino, c.donoDeX == 0 ? Destino::ContaIndefinida : Destino::Baixa)
            << qPrintable(r.linhas[0].cliente());
        if (c.donoDeX == 0) {
            EXPECT_EQ(r.linhas[0].situacao(), comoBaixadoAMao("13/12/2026")) << qPrintable(r.linhas[0].situacao());
        }
    }
    sql("delete from baixa where rpg_codigo = ? and cai_codigo = -1", {aMao});

    // Settled at the desk the day after the bank's payment.
    baixaNoCaixa(aMao, QDate(2026, 12, 16));
    Money esperado;
    for (const char *nome : {"CB151226.RET", "COPIA.RET"})
        for (const int conta : {contaAberta, 9 - contaAberta}) {
            SCOPED_TRACE(std::string(nome) + ' ' + std::to_string(conta));
            const retorno::LeituraRetorno r = leia(c.arquivo, conta, retorno::Modo::Importacao, nome);
            ASSERT_EQ(r.linhas.size(), 2);
            const retorno::LinhaRetorno &x = r.linhas[0];
            if (c.donoDeX == 0) {
                EXPECT_EQ(x.destino, Destino::ContaIndefinida) << qPrintable(x.cliente());
                EXPECT_EQ(x.cliente(), retorno::TituloDeContaIndefinida.arg(
                                           conta == 4 ? QStringLiteral("A OU B") : QStringLiteral("B OU A")));
                EXPECT_EQ(x.situacao(), comoBaixadoAMao("16/12/2026")) << qPrintable(x.situacao());
            } else if (conta == c.donoDeX) {
                // Settled by the first read, listed as such in the copy.
                const bool copia = std::string(nome) == "COPIA.RET";
                EXPECT_EQ(x.destino, copia ? Destino::JaBaixado : Destino::Baixa) << qPrintable(x.cliente());
                EXPECT_EQ(x.codigo, aberto);
            } else {
                EXPECT_NE(x.destino, Destino::Baixa) << qPrintable(x.cliente());
                EXPECT_EQ(x.codigo, 0);
            }
            if (r.pagos == 0) continue;
            ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
            esperado += Money::fromUnits(qint64(c.credito) * r.pagos);
        }
    EXPECT_EQ(baixas(aberto), c.donoDeX == 0 ? 0 : 1);
    EXPECT_EQ(baixas(aMao), 1);
    EXPECT_EQ(baixas(811), 1);
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")), esperado);
    EXPECT_EQ(esperado, Money::fromUnits(qint64(c.credito) * (c.donoDeX == 0 ? 1 : 2)));
}

// One bank payment settled once whatever file brings it: CARNÊ and BOLETO
// of one bank account and carteira, each numbering its slips from 1. The
// day's file pays CARNÊ's slip 5501 (JOÃO), the only 5501 open then, and is
// read and imported in CARNÊ. BOLETO then numbers its own 5501 (IRACEMA).
// The bank's file of that day comes again, downloaded anew (its header's
// date and file number restamped, the details the same) or sent again with a
// line more (BOLETO's 6601): read in BOLETO, 5501 is listed as settled in
// CARNÊ and only 6601 is settled. A later payment of 5501 (another day) is a
// payment of its own: BOLETO's open title takes it. The desk holds what the
// bank credited, each payment once.
namespace {
struct PagamentoDeNovo {
    const char *nome;
    BancoDoArquivo banco;
    const char *carteira;
    bool linhaAMais;  // the day's file first came without 6601
    int credito;      // what the bank credits for each paid line of 100,00, in cents
};
void PrintTo(const PagamentoDeNovo &c, std::ostream *os) { *os << c.nome; }
class PagamentoEmOutroArquivo : public RegistrosDaConta, public ::testing::WithParamInterface<PagamentoDeNovo> {};
}  // namespace

TEST_P(PagamentoEmOutroArquivo, BaixaUmaVez)
{
    using retorno::Destino;
    const PagamentoDeNovo &c = GetParam();
    const LeiauteDetalhe &l = c.banco.leiaute;
    registra(4, c.banco, {"CARNE", c.carteira, nullptr});
    registra(5, c.banco, {"BOLETO", c.carteira, nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    TituloRetorno(dm(), 811, 602, "6601", 100.00, 5);
    const LinhaTitulo joao{"5501", c.carteira, l.pago, 10000, 10000};
    const LinhaTitulo outro{"6601", c.carteira, l.pago, 10000, 10000};
    const QByteArray doDia = retornoDigitado(c.banco, c.linhaAMais ? std::vector{joao} : std::vector{joao, outro});
    QByteArray deNovo;
    if (c.linhaAMais) {
        deNovo = retornoDigitado(c.banco, {joao, outro});
    } else {
        // Downloaded again: the header's day (95-100) and file number (109-113) restamped.
        QList<QByteArray> baixado = doDia.trimmed().split('\n');
        for (QByteArray &b : baixado) b = b.trimmed();
        poe(baixado[0], 95, "161226");
        poe(baixado[0], 109, "00002");
        deNovo = juntaLinhas(baixado);
    }
    ASSERT_NE(deNovo, doDia);

    const retorno::LeituraRetorno r4 = leia(doDia, 4, retorno::Modo::Importacao, "CB151226.RET");
    ASSERT_EQ(r4.pagos, 1);
    EXPECT_EQ(r4.linhas[0].codigo, 800);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r4).ok());

    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    const retorno::LeituraRetorno r5 = leia(deNovo, 5, retorno::Modo::Importacao, "CB151226_2.RET");
    ASSERT_EQ(r5.linhas.size(), 2);
    EXPECT_EQ(r5.linhas[0].destino, Destino::BaixadoEmOutraConta) << qPrintable(r5.linhas[0].cliente());
    EXPECT_EQ(r5.linhas[0].cliente(), retorno::TituloBaixadoEmOutraConta.arg(QStringLiteral("CARNE")));
    EXPECT_EQ(r5.linhas[1].destino, Destino::Baixa);
    EXPECT_EQ(r5.linhas[1].codigo, 811);
    EXPECT_EQ(r5.pagos, 1);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r5).ok());
    // Read again in CARNÊ, renamed: its title is settled, 6601 BOLETO's and settled there.
    EXPECT_EQ(leia(deNovo, 4, retorno::Modo::Importacao, "COPIA.RET").pagos, 0);
    EXPECT_EQ(baixas(800), 1);
    EXPECT_EQ(baixas(810), 0);
    EXPECT_EQ(baixas(811), 1);

    // A later payment of 5501: BOLETO's open title.
    const QByteArray depois = retornoDigitado(c.banco, {{"5501", c.carteira, l.pago, 10000, 10000, 250, "201226"}});
    const retorno::LeituraRetorno novo = leia(depois, 5, retorno::Modo::Importacao, "CB201226.RET");
    ASSERT_EQ(novo.pagos, 1);
    EXPECT_EQ(novo.linhas[0].codigo, 810);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), novo).ok());
    EXPECT_EQ(baixas(810), 1);
    // The bank paid three times: 5501 twice (two days), 6601 once.
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")),
              Money::fromUnits(3 * qint64(c.credito)));
}

INSTANTIATE_TEST_SUITE_P(
    Registros, PagamentoEmOutroArquivo,
    ::testing::Values(PagamentoDeNovo{"Itau341BaixadoDeNovo", itau8810, "109", false, 10000},
                      PagamentoDeNovo{"Caixa104Cnab400MandadoComUmaLinhaAMais", caixa1234, "14", true, 9750}),
    [](const ::testing::TestParamInfo<PagamentoDeNovo> &i) { return std::string(i.param.nome); });

// Caixa sends the day's return in either layout, CNAB 400 or CNAB 240, and
// tells a payment by another code in each (21, 06). The day's CNAB 400 file
// pays CARNÊ's slip 5501 (the only 5501 open then) and is imported in CARNÊ;
// BOLETO then numbers its own 5501. The same day's return taken again in
// CNAB 240, read in BOLETO, is the same payment: listed as settled in CARNÊ
// by the other file (named, with what to do were it another payment), never
// settled again; the desk holds the bank's one credit.
TEST_F(RegistrosDaConta, MesmoPagamentoNosDoisLeiautesBaixaUmaVez)
{
    using retorno::Destino;
    registra(4, caixa1234, {"CAIXA CARNE", "14", nullptr});
    registra(5, caixa1234, {"CAIXA BOLETO", "14", nullptr, nullptr, 1});
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    const QByteArray cnab400 = retornoDigitado(caixa1234, {{"5501", "14", "21", 10000, 10000}});
    const retorno::LeituraRetorno r4 = leia(cnab400, 4, retorno::Modo::Importacao, "CB151226.RET");
    ASSERT_EQ(r4.pagos, 1);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r4).ok());

    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    const Leiaute240 caixa{"104_retorno240.ret", 42, 15, {}, 82, 199};
    const QByteArray cnab240 = retorno240Digitado(caixa, {{"5501", {}, 10000, 250}});
    const retorno::LeituraRetorno r5 = leia(cnab240, 5, retorno::Modo::Importacao, "CB151226_240.RET");
    ASSERT_EQ(r5.linhas.size(), 1);
    const retorno::LinhaRetorno &l = r5.linhas[0];
    EXPECT_EQ(l.destino, Destino::BaixadoEmOutraConta) << qPrintable(l.cliente());
    EXPECT_EQ(l.cliente(), retorno::TituloBaixadoEmOutraConta.arg(QStringLiteral("CAIXA CARNE")));
    EXPECT_EQ(l.situacao(), retorno::PagamentoBaixadoPorOutroArquivo.arg(QStringLiteral("CB151226.RET"),
                                                                        formataData(QDate::currentDate())));
    EXPECT_EQ(r5.pagos, 0);
    EXPECT_EQ(baixas(800), 1);
    EXPECT_EQ(baixas(810), 0);
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")),
              Money::fromUnits(9750));
}

// A register taken off the slip list (its "Boleto" unticked so that it
// issues no more slips) while its slips are still being paid keeps its
// lines: Itaú carteira 109 off the list, 157 on it, 5501 open in both (JOÃO
// in 109, IRACEMA in 157). The bank pays 109/5501 and 157/6601: read in
// 157, 5501 is 109's, never settled there (IRACEMA stays open), and 6601 is
// settled. Where the two registers are of one carteira (CARNÊ on the list,
// BOLETO off it), 5501 is listed naming both and settled in neither. A
// register that never numbered a slip claims no line.
namespace {
struct RegistroForaDaLista {
    const char *nome;
    RegistroDaConta fora, naLista;  // accounts 4 (off the list) and 5
    retorno::Destino destino;       // of 5501's line read in 5
    const char *cliente;
};
void PrintTo(const RegistroForaDaLista &c, std::ostream *os) { *os << c.nome; }
class RegistrosForaDaLista : public RegistrosDaConta, public ::testing::WithParamInterface<RegistroForaDaLista> {};
}  // namespace

TEST_P(RegistrosForaDaLista, FicaComAsSuasLinhas)
{
    using retorno::Destino;
    const RegistroForaDaLista &c = GetParam();
    registra(4, itau8810, c.fora);
    registra(5, itau8810, c.naLista);
    sql("update conta set cta_boleto = 0 where cta_codigo = 4");
    const QByteArray arquivo = retornoDigitado(
        itau8810, {{"5501", c.fora.carteira, "06", 10000, 10000}, {"6601", c.naLista.carteira, "06", 10000, 10000}});
    TituloRetorno(dm(), 810, 601, "5501", 100.00, 5);
    TituloRetorno(dm(), 811, 602, "6601", 100.00, 5);
    // Off the list and without a title, register 4 claims nothing: 5501 is the open title's.
    if (c.destino == Destino::ContaIndefinida) {
        EXPECT_EQ(leia(arquivo, 5, retorno::Modo::Importacao).linhas[0].codigo, 810);
    }
    TituloRetorno(dm(), 800, 600, "5501", 100.00, 4);
    const retorno::LeituraRetorno r = leia(arquivo, 5, retorno::Modo::Importacao);
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[0].destino, c.destino);
    EXPECT_EQ(r.linhas[0].cliente(), QString::fromUtf8(c.cliente));
    EXPECT_EQ(r.linhas[0].codigo, 0);
    EXPECT_EQ(r.linhas[1].codigo, 811);
    EXPECT_EQ(r.pagos, 1);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(baixas(800) + baixas(810), 0);
    EXPECT_EQ(baixas(811), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Registros, RegistrosForaDaLista,
    ::testing::Values(RegistroForaDaLista{"OutraCarteira", {"ITAU 109", "109", nullptr}, {"ITAU 157", "157", nullptr},
                                          retorno::Destino::OutraConta, "TÍTULO DA CONTA ITAU 109: LEIA O ARQUIVO NELA"},
                      RegistroForaDaLista{"MesmaCarteira", {"ITAU BOLETO", "157", nullptr, nullptr, 1},
                                          {"ITAU CARNE", "157", nullptr}, retorno::Destino::ContaIndefinida,
                                          "CONTA DO TÍTULO INDEFINIDA: ITAU CARNE OU ITAU BOLETO"}),
    [](const ::testing::TestParamInfo<RegistroForaDaLista> &i) { return std::string(i.param.nome); });
