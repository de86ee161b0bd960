// Every bank's remittance of the titles as the program itself writes them:
// a booklet, a funeral, a loan and a renegotiation of one member, each saved
// by its own writer, numbered by the slip issue and sent through the
// remittance generation. The file must be written, and each title's fields
// stand at the positions and in the shape the bank's layout gives them,
// typed here by hand.

#include "fixtureremessa.h"
#include "funeralemprestimo.h"

#include "bankslips/emissaoboleto.h"
#include "bankslips/geracaoremessa.h"
#include "core/base/modocadastro.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "members/parcelas.h"
#include "members/renegociacao.h"
#include "services/financeiroemprestimo.h"
#include "services/funerais.h"

#include <QFile>
#include <QSqlQuery>

#include <array>
#include <vector>

using namespace velkor;
using velkor::teste::FixtureRemessa;

namespace {

// The first instalment of each writer, in the file's order: booklet
// ("01/02", 10/03/2027, 89,90, number 7701), funeral ("01/04", 15/03/2027,
// 250,00, 7702), loan ("01/05", 05/03/2027, 20,00, 7790) and renegotiation
// ("01/02", 20/03/2027, 40,00, 7703).
enum Escritor { Carne, Funeral, Emprestimo, Renegociacao, Escritores };
const char *const kEscritores[Escritores] = {"carnê", "funeral", "empréstimo", "renegociação"};

// A field of the title's line (CNAB 400 detail, CNAB 240 segment P) and its
// text for each writer's title.
struct CampoTitulo {
    int posicao;
    std::array<const char *, Escritores> texto;
};

struct LayoutBanco {
    const char *nome;
    int indiceBanco;          // the account's bank, as the account editor's list numbers it
    const char *codigoBanco;  // the account entry's bank, when the list has no place for it
    int cnab;                 // 0 CNAB 240, 1 CNAB 400
    const char *carteira, *convenio;
    std::vector<CampoTitulo> campos;
    // The account's slip numbers start after it (Sicredi's hold the
    // generation byte, 2, in front); the loan's first instalment goes under
    // this plus 90.
    int gerador = 7700;
};

// Seu número as the instalment text, left-aligned with blanks.
const std::array<const char *, Escritores> kSeuNumeroA25 = {
    "01/02                    ", "01/04                    ", "01/05                    ", "01/02                    "};
const std::array<const char *, Escritores> kSeuNumeroA10 = {"01/02     ", "01/04     ", "01/05     ", "01/02     "};
const std::array<const char *, Escritores> kSeuNumeroA11 = {"01/02      ", "01/04      ", "01/05      ",
                                                            "01/02      "};
const std::array<const char *, Escritores> kSeuNumeroA15 = {"01/02          ", "01/04          ", "01/05          ",
                                                            "01/02          "};
// CNAB 400: due date ddmmyy and value in 13 digits of cents.
const std::array<const char *, Escritores> kVencimento400 = {"100327", "150327", "050327", "200327"};
const std::array<const char *, Escritores> kValor400 = {"0000000008990", "0000000025000", "0000000002000",
                                                        "0000000004000"};
// CNAB 240: due date ddmmyyyy and value in 15 digits of cents.
const std::array<const char *, Escritores> kVencimento240 = {"10032027", "15032027", "05032027", "20032027"};
const std::array<const char *, Escritores> kValor240 = {"000000000008990", "000000000025000", "000000000002000",
                                                        "000000000004000"};

const std::vector<LayoutBanco> &layouts()
{
    static const std::vector<LayoutBanco> l = {
        {"341 CNAB 400", 4, nullptr, 1, "109", nullptr,
         {{38, kSeuNumeroA25}, {63, {"00007701", "00007702", "00007790", "00007703"}}, {121, kVencimento400},
          {127, kValor400}}},
        {"399 CNAB 400", 6, nullptr, 1, "", nullptr,
         {{63, {"0000007701", "0000007702", "0000007790", "0000007703"}}, {111, kSeuNumeroA10},
          {121, kVencimento400}, {127, kValor400}}},
        {"237 CNAB 400", 3, nullptr, 1, "09", nullptr,
         {{38, kSeuNumeroA25}, {71, {"00000007701", "00000007702", "00000007790", "00000007703"}},
          {121, kVencimento400}, {127, kValor400}}},
        {"275 CNAB 400", 5, "275", 1, "1", nullptr,
         {{38, kSeuNumeroA25}, {65, {"0007701", "0007702", "0007790", "0007703"}}, {111, kSeuNumeroA10},
          {121, kVencimento400}, {127, kValor400}}},
        {"356 CNAB 400", 5, nullptr, 1, "1", nullptr,
         {{38, kSeuNumeroA25}, {65, {"0007701", "0007702", "0007790", "0007703"}},
          {111, {"0000001/02", "0000001/04", "0000001/05", "0000001/02"}}, {121, kVencimento400}, {127, kValor400}}},
        {"409 CNAB 400", 5, "409", 1, "", nullptr,
         {{38, kSeuNumeroA25}, {63, {"77010000000", "77020000000", "77900000000", "77030000000"}},
          {121, kVencimento400}, {127, kValor400}}},
        {"748 CNAB 400", 8, nullptr, 1, "01", "12345",
         {{111, {"207701    ", "207702    ", "207790    ", "207703    "}}, {121, kVencimento400}, {127, kValor400}},
         207700},
        {"001 CNAB 240", 1, nullptr, 0, "17", "1234567",
         {{63, {"0000001/02", "0000001/04", "0000001/05", "0000001/02"}}, {78, kVencimento240}, {86, kValor240},
          {196, kSeuNumeroA25}}},
        {"001 CNAB 400", 1, nullptr, 1, "17", "1234567",
         {{64, {"12345670000007701", "12345670000007702", "12345670000007790", "12345670000007703"}},
          {121, kVencimento400}, {127, kValor400}}},
        {"104 CNAB 240", 2, nullptr, 0, "14", nullptr,
         {{43, {"000000000007701", "000000000007702", "000000000007790", "000000000007703"}}, {63, kSeuNumeroA11},
          {78, kVencimento240}, {86, kValor240}, {196, kSeuNumeroA25}}},
        {"104 CNAB 400", 2, nullptr, 1, "14", nullptr,
         {{38, kSeuNumeroA25}, {63, {"0000007701", "0000007702", "0000007790", "0000007703"}}, {111, kSeuNumeroA10},
          {121, kVencimento400}, {127, kValor400}}},
        {"033 CNAB 240", 9, nullptr, 0, "101", nullptr,
         {{45, {"0000000007701", "0000000007702", "0000000007790", "0000000007703"}}, {63, kSeuNumeroA15},
          {78, kVencimento240}, {86, kValor240}, {196, kSeuNumeroA25}}},
        {"756 CNAB 240", 7, nullptr, 0, "01", "123456",
         {{38, {"000007701", "000007702", "000007790", "000007703"}}, {63, kSeuNumeroA15}, {78, kVencimento240},
          {86, kValor240},
          {196, {"                    01/02", "                    01/04", "                    01/05",
                 "                    01/02"}}}},
        {"756 CNAB 400", 7, nullptr, 1, "01", "123456",
         {{76, {"007701", "007702", "007790", "007703"}}, {121, kVencimento400}, {127, kValor400}}},
    };
    return l;
}

class RemessaTitulosGravados : public FixtureRemessa {
protected:
    void SetUp() override
    {
        FixtureRemessa::SetUp();
        auto &s = sessao();
        s.InfoUsuario.Usr_EmpCodigo = 1;
        s.InfoCfg.Cfg_PclRecebimento = 11;
        s.InfoCfg.Cfg_PlcRenegociacao = 13;
        s.InfoCfg.Cfg_PclFuneral = 40;
        s.InfoCfg.Cfg_PlcEmprestimo = 42;
        sql("insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')");
        for (int plc : {11, 13, 40, 42})
            dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) "
                                        "values (?, 'CONTA', 'C')"),
                         {plc});
        sql("insert into empresa (emp_codigo, emp_fantasia, emp_razao, ctc_codigo) "
            "values (1, 'MATRIZ', 'ASSISTENCIA LTDA', 7)");
        sql("insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'FAMILIA', 89.90)");
        sql("insert into funeraria (fun_codigo, fun_nome, cid_codigo) values (gen_id(gen_funeraria, 1), "
            "'FUNERARIA PAZ', 1)");
        teste::CadastraUrnaEVelorio(dm());
    }

    // A member paying by slip on the account, with the plan's booklet and a dependant.
    void membroDaConta(qint64 codigo, int cta)
    {
        membro(codigo, "JOSE DA SILVA", 1);
        dm().executa(QStringLiteral("update pessoa set emp_codigo = 1, pla_codigo = 1, pes_qtdepcl = 12, "
                                    "pes_dtcadastro = '2026-12-05', pes_dtvencimento = '2027-03-10', "
                                    "pes_tpcarne = 1, cta_boleto = ? where pes_codigo = ?"),
                     {cta, codigo});
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) "
                                    "values (?, 1, 'MARIA DA SILVA')"),
                     {codigo});
    }

    // Each writer saves its titles for the member, as its screen has it do.
    void escreveTitulos(qint64 membro)
    {
        // The booklet: two monthly fees from 10/03/2027.
        const auto m = CarregaMembroGeracao(dm(), membro);
        ASSERT_TRUE(m.has_value());
        PedidoGeracao carne;
        carne.quantidade = 2;
        carne.base = QDate(2027, 3, 10);
        Desfecho d = GeraParcelasManual(dm(), *m, carne, QStringLiteral("FrmGerarParcela"));
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();

        // The renegotiation of the booklet's second fee, 9,90 off, in two from 20/03/2027.
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_codigo from recpag where pes_codigo = ? and "
                                                  "rpg_natureza = 1 and rpg_parcela = 2"),
                                   {membro});
        ASSERT_TRUE(q.next());
        PedidoRenegociacao r;
        r.membro = membro;
        r.titulos = {{q.value(0).toLongLong(), 2}};
        r.totalSelecionado = *Money::fromBr(u"89,90");
        r.desconto = *Money::fromBr(u"9,90");
        r.parcelas = 2;
        r.primeiro = QDate(2027, 3, 20);
        r.previa = MontaPrevia(r.totalSelecionado - *r.desconto, r.parcelas, r.primeiro);
        d = GravaRenegociacao(dm(), r, QStringLiteral("FrmRenegociacaoTitulos"));
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();

        // The funeral of the holder, 1.000,00 in four from 15/03/2027.
        DadosFuneral f = teste::FuneralDoTitularComUrnaEVelorio(membro, 1, QDate(2027, 3, 1), 4);
        f.formaPgto = 1;
        ASSERT_TRUE(GeraParcelasFuneral(f.total, 4, QDate(2027, 3, 15), f.financeiro).ok());
        d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();

        // The loan's instalments, 100,00 in five from 05/03/2027.
        const qint64 emprestimo = membro;
        dm().executa(QStringLiteral("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, "
                                    "ept_dtemprestimo, ept_vlrtotal, ept_associado) "
                                    "values (?, 1, ?, 1, '2027-03-01', 100, 'MARIA DA SILVA')"),
                     {emprestimo, membro});
        FinanceiroEmprestimo e = teste::FinanceiroDoEmprestimoDaMaria(emprestimo, membro, Money::fromInt(100));
        ASSERT_TRUE(GeraParcelasEmprestimo(e.valor, 5, QDate(2027, 3, 5), e.linhas).ok());
        d = LancaFinanceiroEmprestimo(dm(), e);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    }

    // The slip issue numbers the member's fees, funeral and renegotiation
    // after `gerador`, by due date. It leaves a loan's titles alone: a loan's
    // first instalment goes to the bank under the number given here.
    void numera(qint64 membro, int cta, int gerador)
    {
        dm().executa(QStringLiteral("create generator gen_nncta%1").arg(cta));
        dm().executa(QStringLiteral("set generator gen_nncta%1 to %2").arg(cta).arg(gerador));
        const Desfecho d = NumeraTitulosAssociado(dm(), membro, QString::number(membro + 1000), cta);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        dm().executa(QStringLiteral("update recpag set rpg_nossonumero = ?, cta_codigo = ? where pes_codigo = ? "
                                    "and rpg_natureza = 20 and rpg_parcela = 1"),
                     {QString::number(gerador + 90), cta, membro});
    }

    // The first instalment of each writer among the titles the remittance lists, in the file's order.
    QList<TituloRemessa> primeiras(int cta)
    {
        const struct {
            const char *parcela;
            QDate vencimento;
        } primeira[Escritores] = {{"01/02", {2027, 3, 10}}, {"01/04", {2027, 3, 15}}, {"01/05", {2027, 3, 5}},
                                  {"01/02", {2027, 3, 20}}};
        const QList<TituloRemessa> lista = busca(cta);
        QList<TituloRemessa> r;
        for (const auto &x : primeira)
            for (const TituloRemessa &t : lista)
                if (t.parcelaTexto == QLatin1String(x.parcela) && t.vencimento == x.vencimento) r << t;
        return r;
    }

    // Each title's line: the CNAB 400 details (between the header and the
    // trailer; Banco do Brasil's complement records "5" left out), or the
    // CNAB 240 segments P.
    static QStringList linhasDosTitulos(const QString &arquivo, int cnab)
    {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QStringList todas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList r;
        for (qsizetype i = 1; i + 1 < todas.size(); ++i) {
            const QString &l = todas[i];
            if (cnab == 1 ? !l.startsWith(u'5') : (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"P")) r << l;
        }
        return r;
    }
};

}  // namespace

TEST_F(RemessaTitulosGravados, CadaBancoEnviaOsTitulosComoOsEscritoresOsGravam)
{
    int cta = 10;
    for (const LayoutBanco &b : layouts()) {
        SCOPED_TRACE(b.nome);
        ++cta;
        const qint64 membro = 600 + cta;
        conta(cta, b.indiceBanco, b.carteira, b.convenio);
        // The bank's code of the company (237) is a number.
        dm().executa(QStringLiteral("update conta set cta_cnab = ?, cta_cobranca = '4321' where cta_codigo = ?"),
                     {b.cnab, cta});
        membroDaConta(membro, cta);
        ASSERT_NO_FATAL_FAILURE(escreveTitulos(membro));
        ASSERT_NO_FATAL_FAILURE(numera(membro, cta, b.gerador));

        const QList<TituloRemessa> titulos = primeiras(cta);
        ASSERT_EQ(titulos.size(), int(Escritores));
        PedidoRemessa p = pedido(titulos, cta);
        if (b.codigoBanco) p.conta.cta_banco = QString::fromLatin1(b.codigoBanco);
        p.pasta = pasta.filePath(QString::fromLatin1(b.nome).replace(u' ', u'_'));
        ASSERT_TRUE(QDir().mkpath(p.pasta));
        QString arquivo;
        const Desfecho d = GeraArquivoRemessa(dm(), p, &arquivo);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();

        const QStringList linhas = linhasDosTitulos(arquivo, b.cnab);
        ASSERT_EQ(linhas.size(), int(Escritores));
        for (int e = 0; e < Escritores; ++e)
            for (const CampoTitulo &c : b.campos) {
                const QString esperado = QString::fromLatin1(c.texto[e]);
                EXPECT_EQ(linhas[e].mid(c.posicao - 1, esperado.size()), esperado)
                    << kEscritores[e] << ", posição " << c.posicao;
            }
    }
}
