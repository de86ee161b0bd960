// One table over the banks' hand-typed returns: every record carries its
// number in the file (CNAB 400, 395-400) or in its lot (CNAB 240 details,
// 9-13), and the CNAB 240 trailers count the lot's records, the file's lots
// and the file's records. A line taken out or written twice, a trailer that
// counts wrong and a record number that is no number each refuse the file,
// the line named with what was expected and what was found, and give no
// title to settle.

#include "bancosteste.h"

#include "bankslips/remessa.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

// A field of a line changed, and the one fault the read must tell.
struct CampoErrado {
    int linha, posicao;
    QByteArray texto;
    QString motivo;
};

struct SequenciaDoRetorno {
    const char *nome, *fixture;
    std::function<void(QList<QByteArray> &)> prepara;  // null: the fixture as it stands
    int falta;                                          // the detail line taken out
    QStringList semALinha;
    int dobrada;  // the detail line written twice
    QStringList comALinhaDobrada;
    std::vector<CampoErrado> campos;  // a trailer's count or a record's number made wrong
};
// A row is shown by its name when a check of it fails.
void PrintTo(const SequenciaDoRetorno &linha, std::ostream *os) { *os << linha.nome; }

// A break of the numbering as the read tells it: the field, then the number
// expected and the one found, each as wide as the field.
QString quebra(const char *campo, int largura, int linha, int esperado, int encontrado, const char *causa)
{
    return QStringLiteral("Linha %1: %2 esperado %3, encontrado %4: %5")
        .arg(linha)
        .arg(QString::fromUtf8(campo))
        .arg(esperado, largura, 10, QChar(u'0'))
        .arg(encontrado, largura, 10, QChar(u'0'))
        .arg(QString::fromUtf8(causa));
}
QString sequencia400(int linha, int esperado, int encontrado, const char *causa)
{
    return quebra("número sequencial do registro (395-400)", 6, linha, esperado, encontrado, causa);
}
QString sequencia240(int linha, int esperado, int encontrado, const char *causa)
{
    return quebra("número sequencial do registro no lote (9-13)", 5, linha, esperado, encontrado, causa);
}

constexpr const char *kFalta = "falta um registro antes desta linha";
constexpr const char *kRepetido = "registro repetido ou fora de ordem";

// A CNAB 400 return of `linhas` lines, the trailer last: the detail line
// `falta` taken out, the detail of line 2 written twice, the trailer
// numbered as if a line were missing before it, a detail's number no number.
SequenciaDoRetorno cnab400(const char *nome, const char *fixture, int linhas, int falta = 3,
                           std::function<void(QList<QByteArray> &)> prepara = {})
{
    return {nome,
            fixture,
            std::move(prepara),
            falta,
            {sequencia400(falta, falta, falta + 1, kFalta)},
            2,
            {sequencia400(3, 3, 2, kRepetido)},
            {{linhas, 395, QByteArray::number(linhas + 1).rightJustified(6, '0'),
              sequencia400(linhas, linhas, linhas + 1, kFalta)},
             {2, 395, "00000X", QStringLiteral("Linha 2: número sequencial do registro (395-400) não numérico")}}};
}

// Bank 001's CNAB 240 return and Sicoob's, of `n` lines: lot 1 holds a T/U
// pair, a Y segment and two pairs more (records 1 to 7, lines 3 to 9) and
// its trailer (line 10) counts 9 records.
SequenciaDoRetorno cnab240ComY(const char *nome, const char *fixture, int n)
{
    const auto arquivo = [](int linha, int conta, int tem) {
        return QStringLiteral("Linha %1: o trailer do arquivo conta %2 registros, mas o arquivo tem %3")
            .arg(linha)
            .arg(conta)
            .arg(tem);
    };
    return {nome,
            fixture,
            {},
            5,  // the Y segment, record 3
            {sequencia240(5, 3, 4, kFalta), QStringLiteral("Linha 9: o trailer do lote conta 9 registros, mas o lote tem 8"),
             arquivo(n - 1, n, n - 1)},
            4,  // the U of the first title
            {sequencia240(5, 3, 2, kRepetido), QStringLiteral("Linha 5: segmento U sem o segmento T antes dele"),
             QStringLiteral("Linha 11: o trailer do lote conta 9 registros, mas o lote tem 10"), arquivo(n + 1, n, n + 1)},
            {{10, 18, "000008", QStringLiteral("Linha 10: o trailer do lote conta 8 registros, mas o lote tem 9")},
             {n, 24, QByteArray::number(n + 1).rightJustified(6, '0'), arquivo(n, n + 1, n)},
             {3, 9, "0000X", QStringLiteral("Linha 3: número sequencial do registro no lote (9-13) não numérico")},
             {9, 9, "00008", sequencia240(9, 7, 8, kFalta)}}};
}

// Santander's and Caixa's CNAB 240 returns: five T/U pairs (records 1 to
// 10, lines 3 to 12), the lot 12 records, the file one lot of 14 lines.
SequenciaDoRetorno cnab240Pares(const char *nome, const char *fixture)
{
    return {nome,
            fixture,
            {},
            5,  // the T of the second title, record 3
            {sequencia240(5, 3, 4, kFalta), QStringLiteral("Linha 5: segmento U sem o segmento T antes dele"),
             QStringLiteral("Linha 12: o trailer do lote conta 12 registros, mas o lote tem 11"),
             QStringLiteral("Linha 13: o trailer do arquivo conta 14 registros, mas o arquivo tem 13")},
            5,  // the same T written twice
            {QStringLiteral("Linha 5: segmento T sem o segmento U logo depois dele"), sequencia240(6, 4, 3, kRepetido),
             QStringLiteral("Linha 14: o trailer do lote conta 12 registros, mas o lote tem 13"),
             QStringLiteral("Linha 15: o trailer do arquivo conta 14 registros, mas o arquivo tem 15")},
            {{13, 18, "000013", QStringLiteral("Linha 13: o trailer do lote conta 13 registros, mas o lote tem 12")},
             {14, 18, "000002", QStringLiteral("Linha 14: o trailer do arquivo conta 2 lotes, mas o arquivo tem 1")},
             {14, 24, "000013", QStringLiteral("Linha 14: o trailer do arquivo conta 13 registros, mas o arquivo tem 14")},
             {4, 9, "     ", QStringLiteral("Linha 4: número sequencial do registro no lote (9-13) não numérico")}}};
}

std::vector<SequenciaDoRetorno> sequenciasDosRetornos()
{
    std::vector<SequenciaDoRetorno> r{
        cnab240ComY("Banco001Cnab240", "001_retorno240.ret", 15),
        cnab240Pares("Banco033", "033_retorno.ret"),
        cnab240Pares("Banco104Cnab240", "104_retorno240.ret"),
        cnab240ComY("Banco756Cnab240", "756_retorno240.ret", 11),
        // 341's return under the template module's code.
        cnab400("Banco000", "341_retorno.ret", 6, 3, [](QList<QByteArray> &l) { poe(l[0], 77, "000"); }),
        cnab400("Banco001Cnab400", "001_retorno400.ret", 7, 4),
        cnab400("Banco104Cnab400", "104_retorno400.ret", 6),
        cnab400("Banco237", "237_retorno.ret", 6),
        cnab400("Banco275", "275_retorno.ret", 4),
        cnab400("Banco341", "341_retorno.ret", 6),
        cnab400("Banco356", "356_retorno.ret", 4),
        cnab400("Banco399", "399_retorno.ret", 4),
        cnab400("Banco409", "409_retorno.ret", 5),
        cnab400("Banco748", "748_retorno.ret", 9),
        cnab400("Banco756Cnab400", "756_retorno400.ret", 8, 4),
    };
    // Bank 001's return has a second lot (lines 11 to 14, records 1 and 2):
    // its numbers start again, and the file counts both lots.
    r[0].campos.push_back(
        {15, 18, "000001", QStringLiteral("Linha 15: o trailer do arquivo conta 1 lotes, mas o arquivo tem 2")});
    r[0].campos.push_back({13, 9, "00004", sequencia240(13, 2, 4, "faltam 2 registros antes desta linha")});
    r[3].campos.push_back(
        {11, 18, "000002", QStringLiteral("Linha 11: o trailer do arquivo conta 2 lotes, mas o arquivo tem 1")});
    return r;
}

class SequenciaDosRetornos : public ComBancos, public ::testing::WithParamInterface<SequenciaDoRetorno> {
protected:
    QList<QByteArray> linhas() const
    {
        QList<QByteArray> l = linhasFixture(GetParam().fixture);
        if (GetParam().prepara) GetParam().prepara(l);
        return l;
    }
    // The read of the lines is refused with those reasons and gives no title.
    static void recusada(const QList<QByteArray> &linhas, const QStringList &motivos)
    {
        TRLBRemessa r;
        EXPECT_FALSE(r.LerRetornoDados(juntaLinhas(linhas)));
        EXPECT_EQ(r.Titulos.Count(), 0);
        EXPECT_EQ(rejeicoes(r), motivos);
    }
};

}  // namespace

TEST_P(SequenciaDosRetornos, ArquivoInteiroLido)
{
    TRLBRemessa r;
    EXPECT_TRUE(r.LerRetornoDados(juntaLinhas(linhas()))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_GT(r.Titulos.Count(), 0);
}

TEST_P(SequenciaDosRetornos, LinhaQueFaltaRecusaOArquivo)
{
    QList<QByteArray> l = linhas();
    l.removeAt(GetParam().falta - 1);
    recusada(l, GetParam().semALinha);
}

TEST_P(SequenciaDosRetornos, LinhaDobradaRecusaOArquivo)
{
    QList<QByteArray> l = linhas();
    l.insert(GetParam().dobrada, l[GetParam().dobrada - 1]);
    recusada(l, GetParam().comALinhaDobrada);
}

TEST_P(SequenciaDosRetornos, ContagemOuNumeroErradoRecusaOArquivo)
{
    for (const CampoErrado &c : GetParam().campos) {
        SCOPED_TRACE(c.motivo.toStdString());
        QList<QByteArray> l = linhas();
        poe(l[c.linha - 1], c.posicao, c.texto);
        recusada(l, {c.motivo});
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, SequenciaDosRetornos, ::testing::ValuesIn(sequenciasDosRetornos()),
                         [](const ::testing::TestParamInfo<SequenciaDoRetorno> &i) { return std::string(i.param.nome); });
