// One table over the CNAB 400 returns of banks 237, 341 and 748: an empty
// return and a first line of another width are refused, and so is a header
// of another bank or of a remittance, naming the bank or the file; a header
// and trailer alone give no title and no fault.

#include "bancosteste.h"

#include "bankslips/banks/banco237.h"
#include "bankslips/banks/banco341.h"
#include "bankslips/banks/banco748.h"
#include "bankslips/modulobanco.h"
#include "bankslips/remessa.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

struct CabecalhoDoRetorno {
    const char *nome, *banco, *fixture, *arquivo;
    std::function<bool(TRLBRemessa &, const QStringList &)> le400;  // the bank's CNAB 400 reader
    const char *outroBanco, *mensagemOutroBanco, *mensagemRemessa;
};
// A row is shown by its name when a check of it fails.
void PrintTo(const CabecalhoDoRetorno &linha, std::ostream *os) { *os << linha.nome; }

std::vector<CabecalhoDoRetorno> cabecalhosDosRetornos()
{
    return {
        {"Banco237", "237", "237_retorno.ret", "RET.RET",
         [](TRLBRemessa &r, const QStringList &l) { return TRLBanco237().LerRetornoCNAB400(r, l); }, "341",
         "Este não é um retorno de cobrança do banco 237 - BRADESCO", "RET.RET não é um arquivo de retorno de cobrança"},
        {"Banco341", "341", "341_retorno.ret", "RET.RET",
         [](TRLBRemessa &r, const QStringList &l) { return TRLBanco341().LerRetornoCNAB400(r, l); }, "237",
         "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.",
         "RET.RET não é um arquivo de retorno de cobrança"},
        {"Banco748", "748", "748_retorno.ret", "RET.CRT",
         [](TRLBRemessa &r, const QStringList &l) { return TRLBanco748().LerRetornoCNAB400(r, l); }, "237",
         "Este não é um retorno de cobrança do banco 748 - BANSICREDI",
         "RET.CRT não é um arquivo de retorno de cobrança com layout CNAB400"},
    };
}

class CabecalhosDosRetornos : public ComBancos, public ::testing::WithParamInterface<CabecalhoDoRetorno> {};

}  // namespace

TEST_P(CabecalhosDosRetornos, VazioLarguraOutroBancoRemessaESoCabecalho)
{
    const CabecalhoDoRetorno &c = GetParam();
    const auto m = CriaModuloBanco(QString::fromLatin1(c.banco), {});
    ASSERT_TRUE(m);
    TRLBRemessa r;
    r.NomeArquivo = QString::fromLatin1(c.arquivo);
    EXPECT_EQ(mensagemDe([&] { m->LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagemDe([&] { m->LerRetorno(r, {QString(399, u' ')}); }), QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    const QStringList linhas = textoFixture(c.fixture);
    QStringList outro = linhas;
    outro[0].replace(76, 3, QString::fromLatin1(c.outroBanco));
    EXPECT_EQ(mensagemDe([&] { c.le400(r, outro); }), QString::fromUtf8(c.mensagemOutroBanco));
    QStringList remessa = linhas;
    remessa[0].replace(0, 9, QStringLiteral("01REMESSA"));
    EXPECT_EQ(mensagemDe([&] { c.le400(r, remessa); }), QString::fromUtf8(c.mensagemRemessa));
    // Header and trailer alone, the trailer numbered the second record: no titles, no fault.
    QString trailer = linhas.back();
    trailer.replace(394, 6, QStringLiteral("000002"));
    EXPECT_TRUE(c.le400(r, {linhas.front(), trailer}));
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bancos, CabecalhosDosRetornos, ::testing::ValuesIn(cabecalhosDosRetornos()),
                         [](const ::testing::TestParamInfo<CabecalhoDoRetorno> &i) {
                             return std::string(i.param.nome);
                         });
