// A month of an office with two companies, each figure worked out by hand
// first (in the comments) and then read from the desks, the accounts, the
// titles and the reports the office reads at the month's end.
//
// PAZ (company 1, cashier ANA, 2% commission) and VIDA (company 2, cashier
// BETO, 1%), both in Maringá, one collector JOÃO for every member:
//   JOSE     PAZ   FAMILIA    89,90  booklet, 12 fees from T+10
//   MARIA    PAZ   FAMILIA    89,90  booklet, 12 fees from T+10
//   CARLOS   PAZ   INDIVIDUAL 59,90  booklet, 12 fees from T+10
//   ANTONIO  PAZ   FAMILIA    89,90  Santander slips, 12 fees from T-5
//   LUCIA    PAZ   FAMILIA    89,90  Santander slips, 12 fees from T+10
//   SONIA    PAZ   INDIVIDUAL 59,90  Santander slips, 2 fees from T+10
//   PEDRO    PAZ   FAMILIA    89,90  Santander slips, 3 fees from T-3 months, unpaid
//   RITA     VIDA  FAMILIA    89,90  Santander slips, 12 fees from T+10
//   PAULO    VIDA  INDIVIDUAL 59,90  booklet, 12 fees from T+10
// (T is today: the clock cannot be moved, so the month's work is done on
// one day, its dates set around it.)

#include "mesordinario.h"

#include "admin/configuracao.h"
#include "admin/empresa.h"
#include "admin/fornecedores.h"
#include "bankslips/bancos.h"
#include "bankslips/geracaoremessa.h"
#include "bankslips/modulobanco.h"
#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/pesquisa.h"
#include "core/database/registros.h"
#include "finance/caixadiario.h"
#include "finance/carteiracheques.h"
#include "finance/contas.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"
#include "finance/telas/frmrecmensalidade.h"
#include "members/ajustesparcelas.h"
#include "members/pesquisaassociado.h"
#include "members/renegociacao.h"
#include "reports/analiseresultado.h"
#include "reports/cobranca.h"
#include "reports/contacorrente.h"
#include "reports/dashboardcobranca.h"
#include "reports/fechamentocaixa.h"
#include "reports/fechamentoglobal.h"
#include "reports/recebimentos.h"
#include "services/devolucaoemprestimo.h"
#include "services/emprestimos.h"
#include "services/financeiroemprestimo.h"
#include "services/funerais.h"
#include "services/funerarias.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::financeiro;

namespace {

using teste::MesOrdinario;

Money reais(const char *t) { return *Money::fromBr(QString::fromUtf8(t)); }

// A field of a fixed-width line: `posicao` counts from 1.
void poe(QByteArray &linha, int posicao, const QByteArray &texto) { linha.replace(posicao - 1, texto.size(), texto); }
QByteArray numero(qint64 n, int largura) { return QByteArray::number(n).rightJustified(largura, '0'); }
QByteArray centavos(const Money &m, int largura = 15) { return numero(m.units(), largura); }
QByteArray dataCnab(const QDate &d) { return d.toString(QStringLiteral("ddMMyyyy")).toLatin1(); }

class MesDuasEmpresas : public MesOrdinario {
protected:
    // A statement of the account for today, of one kind.
    Extrato extrato(qint64 conta, TipoExtrato tipo)
    {
        FiltroExtrato f;
        f.conta = conta;
        f.tipo = tipo;
        f.emissaoIni = f.emissaoFim = hoje;
        return MontaExtrato(dm(), f);
    }
    static std::string figuras(const Extrato &e)
    {
        return (e.creditos.toBr() + u' ' + e.debitos.toBr() + u' ' + e.saldo().toBr()).toStdString();
    }
    // The fee receipt screen: the member found, his rows `linhas` marked, the
    // means typed one by one with "Incluir", then "Receber".
    struct MeioDigitado {
        const char *forma, *valor, *banco, *agencia, *conta, *numero;
        QDate vencimento;
    };
    void recebeNaTela(qint64 membro, const std::vector<int> &linhas, const std::vector<MeioDigitado> &meios,
                      const char *selecionado)
    {
        TFrmRecMensalidade t(nullptr);
        t.edAssociado->setText(contratos[membro]);
        t.edAssociadoExit();
        t.btBuscarClick();
        for (int l : linhas) t.marca(l);
        EXPECT_EQ(t.lbSelecionado->text(), QString::fromUtf8(selecionado));
        for (const MeioDigitado &m : meios) {
            t.cbFpgto->setCurrentText(QString::fromLatin1(m.forma));
            t.edVlrPago->setText(QString::fromLatin1(m.valor));
            t.edBanco->setText(QString::fromLatin1(m.banco));
            t.edAgencia->setText(QString::fromLatin1(m.agencia));
            t.edConta->setText(QString::fromLatin1(m.conta));
            t.edNcheque->setText(QString::fromLatin1(m.numero));
            t.edVencimento->setText(m.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
            t.btIncluirClick();
        }
        EXPECT_EQ(t.stFinanceiro->rowCount(), int(meios.size())) << "each cheque and card instalment a line";
        ASSERT_TRUE(t.btReceber->isEnabled());
        mensagens.clear();
        t.btReceberClick();
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(mensagens.front().first, MensalidadesRecebidas);
    }
    qint64 serieDe(qint64 membro, int natureza)
    {
        return umValor(QStringLiteral("select min(rpg_codigo) from recpag where pes_codigo = ? and rpg_natureza = ?"),
                       {membro, natureza})
            .toLongLong();
    }
    QString nossoNumero(qint64 serie, int parcela)
    {
        return umValor(QStringLiteral("select rpg_nossonumero from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                       {serie, parcela})
            .toString()
            .trimmed();
    }
    Money pendente(qint64 serie, int parcela)
    {
        return dinheiro(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                        {serie, parcela});
    }
    static Money somaPor(const Linhas &l, const QString &campo, const QString &chave, const QVariant &valor)
    {
        Money t;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, chave).toString().trimmed() == valor.toString()) t += Money::fromVariant(l.valor(i, campo));
        return t;
    }
};

TEST_F(MesDuasEmpresas, UmMesDeDuasEmpresasComOsNumerosFeitosAMao)
{
    // ---- The office.
    const Empresa paz = empresaNova(cidade);
    ASSERT_GT(paz.codigo, 0);
    // The second company, in the same city, with a cost centre of its own.
    const Empresa vida = empresaNaCidade(cidade, QStringLiteral("ASSISTENCIA VIDA LTDA"), QStringLiteral("VIDA"),
                                         QStringLiteral("FILIAL"));
    ASSERT_GT(vida.codigo, 0);
    const QString ambas = QStringLiteral("%1,%2").arg(paz.codigo).arg(vida.codigo);
    Desfecho d;

    const int mensalidades = contaPlano("1.01.01.0001", "MENSALIDADES", "C");
    const int funerais = contaPlano("1.01.01.0002", "FUNERAIS", "C");
    const int renegociacoes = contaPlano("1.01.01.0003", "RENEGOCIACOES", "C");
    const int emprestimos = contaPlano("1.01.01.0004", "EMPRESTIMOS", "C");
    const int comissoes = contaPlano("2.01.01.0001", "COMISSOES", "D");
    const int tarifas = contaPlano("2.01.01.0002", "TARIFAS BANCARIAS", "D");
    std::optional<Configuracao> cfg = CarregaConfiguracao(dm());
    ASSERT_TRUE(cfg);
    cfg->plcMensalidade = mensalidades;
    cfg->plcFuneral = funerais;
    cfg->plcReneg = renegociacoes;
    cfg->plcEmprestimo = emprestimos;
    cfg->plcTarBancaria = tarifas;
    cfg->cxNegativo = true;  // a desk closes with its card and cheques still in it
    d = ConfirmaConfiguracao(dm(), *cfg);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();

    const int nivel = nivelNovo(QStringLiteral("CAIXA"));
    const ContaCorrente caixaAna = contaNova(QStringLiteral("CAIXA ANA"), ContaTipoCaixa, QString::number(paz.codigo));
    const ContaCorrente caixaBeto =
        contaNova(QStringLiteral("CAIXA BETO"), ContaTipoCaixa, QString::number(vida.codigo));
    const ContaCorrente movimento = contaNova(QStringLiteral("BANCO MOVIMENTO"), ContaTipoCorrente, ambas);
    const ContaCorrente aplicacao = contaNova(QStringLiteral("BANCO APLICACAO"), ContaTipoCorrente, ambas);
    ASSERT_GT(caixaAna.codigo, 0);
    ASSERT_GT(caixaBeto.codigo, 0);
    ASSERT_GT(movimento.codigo, 0);
    ASSERT_GT(aplicacao.codigo, 0);

    // The slip account: Santander (033), agency 3456-1, beneficiary code
    // 1234567 (the account's number), CNAB 240.
    ContaCorrente santander;
    santander.descricao = QStringLiteral("COBRANCA SANTANDER");
    santander.agencia = QStringLiteral("3456-1");
    santander.conta = QStringLiteral("1234567-0");
    santander.cedente = QStringLiteral("FUNERARIA PAZ LTDA");
    santander.cedenteCnpj = QStringLiteral("12.345.678/0001-95");
    santander.cnab = ContaCnab240;
    santander.empVisualiza = ambas;
    santander = contaDeBoleto(santander, QStringLiteral("033"));
    ASSERT_GT(santander.codigo, 0);
    ASSERT_FALSE(santander.carteira.isEmpty());

    const qint64 comissao = fornecedorComissoes();
    ASSERT_GT(comissao, 0);
    DadosColaborador ana = colaboradoraAna(paz, cidade, nivel);
    ASSERT_NO_FATAL_FAILURE(gravaCaixa(ana, caixaAna.codigo, u"2,00", comissoes, comissao));
    DadosColaborador beto = colaboradoraAna(vida, cidade, nivel);
    beto.nome = QStringLiteral("BETO RAMOS");
    beto.usuario = QStringLiteral("BETO");
    ASSERT_NO_FATAL_FAILURE(gravaCaixa(beto, caixaBeto.codigo, u"1,00", comissoes, comissao));
    DadosColaborador joao = colaboradoraAna(paz, cidade, nivel);
    joao.nome = QStringLiteral("JOAO COBRADOR");
    joao.usuario = QStringLiteral("JOAO");
    joao.empVisualiza = {paz.codigo, vida.codigo};
    joao.parametro.tipoCaixa = 0;  // he collects in the street, with no desk
    d = GravaColaborador(dm(), ModoCadastro::Inclusao, joao, ListasColaborador(),
                         QStringLiteral("Cadastro de colaborador"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();

    const qint64 familia =
        registro(Registro(QStringLiteral("Plano")), {{QStringLiteral("pla_descricao"), QStringLiteral("FAMILIA")},
                                                     {QStringLiteral("pla_valor"), QStringLiteral("89,90")}});
    const qint64 individual =
        registro(Registro(QStringLiteral("Plano")), {{QStringLiteral("pla_descricao"), QStringLiteral("INDIVIDUAL")},
                                                     {QStringLiteral("pla_valor"), QStringLiteral("59,90")}});
    const qint64 esposo =
        registro(Registro(QStringLiteral("Parentesco")), {{QStringLiteral("prt_descricao"), QStringLiteral("ESPOSO")}});
    const CadastrosFuneral doFuneral = cadastrosFuneral();
    const qint64 cadeira = registro(Registro(QStringLiteral("Produto")),
                                    {{QStringLiteral("pro_descricao"), QStringLiteral("CADEIRA DE RODAS")},
                                     {QStringLiteral("pro_valor"), QStringLiteral("150,00")},
                                     {QStringLiteral("pro_natureza"), QStringLiteral("0")},
                                     {QStringLiteral("pro_emprestimo"), QStringLiteral("1")}});

    // ---- The members, enrolled by Ana for PAZ and by Beto for VIDA.
    ASSERT_EQ(entra(QStringLiteral("ANA"), QStringLiteral("SEGREDO")), QStringLiteral("PAZ"));
    cobrador = joao.codigo;
    vendedor = ana.codigo;
    const QDate vence = hoje.addDays(10);
    empresa = paz.codigo;
    const qint64 jose = associado("JOSE DA SILVA", familia, vence, 12);
    const qint64 maria = associado("MARIA SOUZA", familia, vence, 12);
    const qint64 carlos = associado("CARLOS PRADO", individual, vence, 12);
    const qint64 antonio = associado("ANTONIO LIMA", familia, hoje.addDays(-5), 12, true);
    const qint64 lucia = associado("LUCIA ALVES", familia, vence, 12, true);
    // Typed with a typographic apostrophe: kept as the plain one the
    // database's names use ("´"), found by the apostrophe of the keyboard.
    const qint64 sonia = associado("SONIA D’ÁVILA", individual, vence, 2, true);
    EXPECT_EQ(nomes[sonia], QStringLiteral("SONIA D´ÁVILA"));
    {
        const FiltroSql busca =
            CondicaoTitular(QStringLiteral("pessoa.pes_nome"), Contenha, QStringLiteral("d'ávila"));
        const Linhas achados = LeLinhas(dm(), SqlListaAssociados + busca.condicao, busca.valores);
        ASSERT_EQ(achados.tamanho(), 1);
        EXPECT_EQ(achados.valor(0, QStringLiteral("PES_CODIGO")).toLongLong(), sonia);
    }
    const QDate atrasada = hoje.addMonths(-3);
    const qint64 pedro = associado("PEDRO ROCHA", familia, atrasada, 3, true, hoje.addYears(-1));
    // VIDA's members are enrolled and billed by Beto: a booklet is of the
    // company of whoever generates it.
    ASSERT_EQ(entra(QStringLiteral("BETO"), QStringLiteral("SEGREDO")), QStringLiteral("VIDA"));
    empresa = vida.codigo;
    dependentes.emplace();
    dependentes->carrega(dm(), 0, false);
    RegistroDependente marido;
    marido.nome = QStringLiteral("JORGE SANTO");  // mistyped: corrected on the funeral
    marido.cadastro = hoje;
    marido.parentesco = esposo;
    ASSERT_TRUE(dependentes->inclui(dm(), empresa, marido).ok());
    const qint64 rita = associado("RITA SANTOS", familia, vence, 12, true);
    const qint64 paulo = associado("PAULO MENDES", individual, vence, 12);
    ASSERT_EQ(entra(QStringLiteral("ANA"), QStringLiteral("SEGREDO")), QStringLiteral("PAZ"));
    for (const qint64 m : {jose, maria, carlos, antonio, lucia, rita, paulo})
        EXPECT_EQ(QtdeParcelasEmAberto(dm(), m), 12) << nomes[m].toStdString();
    EXPECT_EQ(QtdeParcelasEmAberto(dm(), sonia), 2);
    EXPECT_EQ(QtdeParcelasEmAberto(dm(), pedro), 3);
    for (const qint64 m : {rita, paulo})
        EXPECT_EQ(umValor(QStringLiteral("select distinct emp_codigo from recpag where pes_codigo = ?"), {m}).toInt(),
                  vida.codigo);
    const qint64 serieJose = serieDe(jose, 1), serieAntonio = serieDe(antonio, 1), serieLucia = serieDe(lucia, 1),
                 serieSonia = serieDe(sonia, 1),
                 serieRita = serieDe(rita, 1), seriePaulo = serieDe(paulo, 1);

    // ---- The slips: each member's open titles numbered in due-date order,
    // Antonio 1 to 12, Lucia 13 to 24, Sonia 25 and 26, Pedro's overdue 27 to 29.
    emiteBoletos(antonio);
    emiteBoletos(lucia);
    emiteBoletos(sonia);
    emiteBoletos(pedro);
    EXPECT_EQ(nossoNumero(serieAntonio, 1), QStringLiteral("1"));
    EXPECT_EQ(nossoNumero(serieLucia, 1), QStringLiteral("13"));
    EXPECT_EQ(nossoNumero(serieSonia, 1), QStringLiteral("25"));
    EXPECT_EQ(nossoNumero(serieSonia, 2), QStringLiteral("26"));
    const qint64 seriePedro = serieDe(pedro, 1);
    EXPECT_EQ(nossoNumero(seriePedro, 1), QStringLiteral("27"));

    // ---- The remittance of the first slips of Antonio (overdue), Lucia,
    // Pedro (his oldest overdue fee) and Sonia, in the list's order (name):
    // Santander's CNAB 240, the layout typed here: file header, lot header,
    // P and Q of each title, lot trailer (2 + 8 = 10 lines so far) and file
    // trailer (12 lines).
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    RegistraBancos();
    const std::unique_ptr<void, void (*)(void *)> retiraBancos(this, [](void *) {
        for (const QString &modulo : ModulosBancoRegistrados()) RetiraModuloBanco(modulo);
    });
    {
        FiltroRemessa fr;
        fr.conta = int(santander.codigo);
        QList<TituloRemessa> enviar;
        for (const TituloRemessa &t : BuscaTitulosRemessa(dm(), fr))
            if (t.parcela == 1) enviar << t;
        ASSERT_EQ(enviar.size(), 4);
        PedidoRemessa pr;
        for (const TInfoCta &c : CarregaContasBoleto(dm(), ana.codigo))
            if (c.cta_codigo == int(santander.codigo)) pr.conta = c;
        ASSERT_EQ(pr.conta.cta_codigo, int(santander.codigo));
        pr.titulos = enviar;
        pr.pasta = pasta.path();
        pr.usuario = QStringLiteral("ANA");
        pr.agora = QDateTime::currentDateTime();
        QString arquivo;
        d = GeraArquivoRemessa(dm(), pr, &arquivo);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        while (!linhas.isEmpty() && linhas.back().trimmed().isEmpty()) linhas.removeLast();
        for (QByteArray &l : linhas) l = l.left(240);
        ASSERT_EQ(linhas.size(), 12);
        EXPECT_EQ(linhas[0].mid(0, 8), QByteArray("03300000"));
        EXPECT_EQ(linhas[0].mid(32, 4), QByteArray("3456"));  // agency
        EXPECT_EQ(linhas[0].mid(36, 11), QByteArray("00001234567"));  // beneficiary code
        EXPECT_EQ(linhas[0].mid(142, 1), QByteArray("1"));
        EXPECT_EQ(linhas[1].mid(0, 11), QByteArray("03300011R01"));
        EXPECT_EQ(linhas[1].mid(53, 15), QByteArray("345600001234567"));
        const struct {
            qint64 nn;
            QDate vencimento;
            const char *valor;
        } enviados[] = {{1, hoje.addDays(-5), "89,90"}, {13, vence, "89,90"}, {27, atrasada, "89,90"},
                        {25, vence, "59,90"}};
        for (int i = 0; i < 4; ++i) {
            const QByteArray &p = linhas[2 + 2 * i];
            SCOPED_TRACE(i);
            EXPECT_EQ(p.mid(0, 17), "0330001300" + numero(2 * i + 1, 3) + "P 01");
            EXPECT_EQ(p.mid(17, 15), QByteArray("345600001234567"));
            EXPECT_EQ(p.mid(44, 13), numero(enviados[i].nn, 13));
            EXPECT_EQ(p.mid(77, 8), dataCnab(enviados[i].vencimento));
            EXPECT_EQ(p.mid(85, 15), centavos(reais(enviados[i].valor)));
            EXPECT_EQ(linhas[3 + 2 * i].mid(13, 1), QByteArray("Q"));
        }
        EXPECT_EQ(linhas[10].mid(0, 8), QByteArray("03300015"));
        EXPECT_EQ(linhas[10].mid(17, 6), QByteArray("000010"));
        EXPECT_EQ(linhas[11].mid(0, 8), QByteArray("03399999"));
        EXPECT_EQ(linhas[11].mid(17, 6), QByteArray("000001"));
        EXPECT_EQ(linhas[11].mid(23, 6), QByteArray("000012"));
    }

    // ---- Ana's desk.
    int caixaA = -1;
    d = AbreCaixa(dm(), ana.codigo, hoje, hora(), &caixaA);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    sessao().InfoUsuario.Usr_CaiCodigo = caixaA;

    // Jose's first fee in cash: 89,90, commission 89,90 x 2% = 1,798 -> 1,80.
    recebe(jose, {{serieJose, 1}}, MeioLiquidacao(), reais("89,90"));
    // Maria's first two fees (179,80) on the screen with two cheques:
    // 100,00 of today and 79,80 for T+15; commission 1,80 + 1,80 = 3,60.
    recebeNaTela(maria, {0, 1},
                 {{"CHEQUE", "100,00", "001", "1234", "99887", "850001", hoje},
                  {"CHEQUE", "79,80", "237", "0555", "12345", "000321", hoje.addDays(15)}},
                 "179,80");
    // Carlos's first three fees (3 x 59,90 = 179,70) by card in three
    // instalments of 59,90 (T+30, T+60, T+90); commission 3 x 1,198 -> 3 x 1,20 = 3,60.
    recebeNaTela(carlos, {0, 1, 2},
                 {{"CARTAO", "59,90", "", "", "", "4444", hoje.addDays(30)},
                  {"CARTAO", "59,90", "", "", "", "4444", hoje.addDays(60)},
                  {"CARTAO", "59,90", "", "", "", "4444", hoje.addDays(90)}},
                 "179,70");
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(bcx_valor) from bancocaixa where cai_codigo = ? and bcx_tipo = 2"),
                       {caixaA}),
              reais("179,80"));
    // Each cheque and each card instalment a row of its own, due when typed.
    const auto meiosDoCaixa = [&](int tipo) {
        const Linhas l = LeLinhas(dm(),
                                  QStringLiteral("select bcx_valor, bcx_dtvencimento from bancocaixa where cai_codigo = ? "
                                                 "and bcx_tipo = ? order by bcx_dtvencimento"),
                                  {caixaA, tipo});
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i)
            r << Money::fromVariant(l.valor(i, QStringLiteral("BCX_VALOR"))).toBr() + u' ' +
                     formataData(l.valor(i, QStringLiteral("BCX_DTVENCIMENTO")).toDate());
        return r;
    };
    EXPECT_EQ(meiosDoCaixa(2), (QStringList{QStringLiteral("100,00 ") + formataData(hoje),
                                            QStringLiteral("79,80 ") + formataData(hoje.addDays(15))}));
    EXPECT_EQ(meiosDoCaixa(3), (QStringList{QStringLiteral("59,90 ") + formataData(hoje.addDays(30)),
                                            QStringLiteral("59,90 ") + formataData(hoje.addDays(60)),
                                            QStringLiteral("59,90 ") + formataData(hoje.addDays(90))}));

    // ---- Pedro's three overdue fees (3 x 89,90 = 269,70) less 9,70: 260,00
    // in three, 86,67, 86,67 and 86,66 (the last takes the rounding); the
    // first at the desk in cash, commission 1,7334 -> 1,73; his booklet
    // follows on his billing day, from the month after the last renegotiated fee.
    const qint64 serieReneg =
        renegociaAtrasadas(pedro, 3, reais("269,70"), reais("9,70"), {reais("86,67"), reais("86,67"), reais("86,66")});
    ASSERT_GT(serieReneg, 0);
    recebe(pedro, {{serieReneg, 1}}, MeioLiquidacao(), reais("86,67"));
    const QDate ultimaRenegociada = atrasada.addMonths(2);
    EXPECT_EQ(umValor(QStringLiteral("select min(rpg_dtvencimento) from recpag where pes_codigo = ? and "
                                     "rpg_natureza = 1 and rpg_tipo = 1"),
                      {pedro})
                  .toDate(),
              ultimaRenegociada.addMonths(1));
    EXPECT_EQ(QtdeParcelasEmAberto(dm(), pedro), 12);

    // ---- The bank's return, typed from Santander's CNAB 240: Antonio's
    // slip 1 (89,90, due T-5) paid yesterday with 1,80 of interest: 91,70;
    // Lucia's slip 13 (89,90) paid in time; both with the bank's collection
    // charge of 1,95, which it keeps (it credits 89,75 and 87,95); Sonia's
    // slip 25 only confirmed ("02"); and Pedro's old slip 27 (his first
    // overdue fee, 89,90), paid after the renegotiation absorbed it: the bank
    // credits 87,95 for it, nothing is settled, and it is listed for the
    // office to settle with him. The header names agency 3456 and, in the
    // lot header, the beneficiary code 1234567.
    const auto retorno = [&](const QByteArray &codigoBeneficiario) {
        const auto linha = [] { return QByteArray(240, ' '); };
        QList<QByteArray> l;
        QByteArray h = linha();
        poe(h, 1, "03300000");
        poe(h, 17, "2012345678000195");
        poe(h, 33, "3456" "1" "001234567" "0");
        poe(h, 73, "FUNERARIA PAZ LTDA");
        poe(h, 103, "BANCO SANTANDER");
        poe(h, 143, "2" + dataCnab(hoje) + "      " + "000001" + "040");
        l << h;
        QByteArray lote = linha();
        poe(lote, 1, "03300011T01  030 2012345678000195");
        poe(lote, 54, "3456" + codigoBeneficiario);
        poe(lote, 74, "FUNERARIA PAZ LTDA");
        poe(lote, 184, numero(1, 8) + dataCnab(hoje));
        l << lote;
        const struct {
            const char *ocorrencia;
            qint64 nn;
            QDate vencimento;
            const char *valor, *juros, *pago, *tarifa, *liquido;
            const char *pagador;
        } titulos[] = {
            {"06", 1, hoje.addDays(-5), "89,90", "1,80", "91,70", "1,95", "89,75", "ANTONIO LIMA"},
            {"06", 13, vence, "89,90", "0,00", "89,90", "1,95", "87,95", "LUCIA ALVES"},
            {"02", 25, vence, "59,90", "0,00", "0,00", "0,00", "0,00", "SONIA D ÁVILA"},
            {"06", 27, atrasada, "89,90", "0,00", "89,90", "1,95", "87,95", "PEDRO ROCHA"},
        };
        int sequencia = 0;
        for (const auto &t : titulos) {
            QByteArray s = linha();
            poe(s, 1, "03300013" + numero(++sequencia, 5) + "T " + t.ocorrencia);
            poe(s, 18, "3456" "1" "001234567" "0");
            poe(s, 41, numero(t.nn, 12));
            poe(s, 55, QByteArray::number(t.nn));
            poe(s, 70, dataCnab(t.vencimento) + centavos(reais(t.valor)));
            poe(s, 128, "1" + numero(52998224725, 15) + QByteArray(t.pagador));
            poe(s, 194, centavos(reais(t.tarifa)));
            l << s;
            QByteArray u = linha();
            poe(u, 1, "03300013" + numero(++sequencia, 5) + "U " + t.ocorrencia);
            poe(u, 18,
                centavos(reais(t.juros)) + centavos(Money()) + centavos(Money()) + centavos(Money()) +
                    centavos(reais(t.pago)) + centavos(reais(t.liquido)) + centavos(Money()) + centavos(Money()));
            poe(u, 138, dataCnab(hoje.addDays(-1)) + dataCnab(hoje));
            l << u;
        }
        QByteArray tl = linha();
        // The lot's records: its header, its details and this trailer.
        poe(tl, 1, "03300015         " + numero(1 + (l.size() - 2) + 1, 6));
        l << tl;
        QByteArray tr = linha();
        poe(tr, 1, "03399999         000001" + numero(l.size() + 1, 6));
        l << tr;
        return l.join("\r\n") + "\r\n";
    };
    // First the file of another beneficiary code, read by mistake into this
    // account: refused, nothing settled.
    retorno::LeituraRetorno lido;
    d = retorno::LeRetornoDados(dm(), retorno("00007654321"), QStringLiteral("CBR6543210.RET"),
                                int(santander.codigo), retorno::Modo::Importacao, &lido);
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("7654321"))) << d.texto.toStdString();
    EXPECT_EQ(pendente(serieAntonio, 1), reais("89,90"));
    // The office's own file.
    lido = {};
    d = retorno::LeRetornoDados(dm(), retorno("00001234567"), QStringLiteral("CBR1234567.RET"),
                                int(santander.codigo), retorno::Modo::Importacao, &lido);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    ASSERT_EQ(lido.linhas.size(), 4) << lido.linhasRuins.join(u'\n').toStdString();
    EXPECT_EQ(lido.pagos, 2);
    EXPECT_EQ(lido.totalPago, reais("181,60"));  // 91,70 + 89,90
    retorno::ResultadoImportacao importado;
    d = retorno::ImportaRetorno(dm(), lido, &importado);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(importado.baixados, 2);
    EXPECT_EQ(lido.linhas[3].destino, retorno::Destino::Renegociado);
    EXPECT_TRUE(importado.avisos.join(u'\n').contains(retorno::CabecalhoRenegociados))
        << importado.avisos.join(u'\n').toStdString();
    EXPECT_TRUE(importado.avisos.join(u'\n').contains(
        QStringLiteral("crédito do banco 87,95 (nosso número 000000000027)")))
        << importado.avisos.join(u'\n').toStdString();
    EXPECT_EQ(pendente(seriePedro, 1), reais("89,90")) << "the renegotiation owes it, not the fee";
    // Each title settled for what its member paid: Antonio's 89,90 + 1,80
    // of interest; Lucia's 89,90. Sonia's keeps the bank's word.
    EXPECT_EQ(dinheiro(QStringLiteral("select bxa_valor from baixa where rpg_codigo = ? and rpg_parcela = 1"),
                       {serieAntonio}),
              reais("91,70"));
    EXPECT_EQ(dinheiro(QStringLiteral("select bxa_juros from baixa where rpg_codigo = ? and rpg_parcela = 1"),
                       {serieAntonio}),
              reais("1,80"));
    EXPECT_EQ(dinheiro(QStringLiteral("select bxa_valor from baixa where rpg_codigo = ? and rpg_parcela = 1"),
                       {serieLucia}),
              reais("89,90"));
    EXPECT_TRUE(pendente(serieAntonio, 1).isZero());
    EXPECT_TRUE(pendente(serieLucia, 1).isZero());
    EXPECT_EQ(pendente(serieSonia, 1), reais("59,90"));
    EXPECT_TRUE(umValor(QStringLiteral("select rpg_ocoboleto from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                        {serieSonia})
                    .toString()
                    .startsWith(QStringLiteral("02")));
    // The two charges, 1,95 each, are the office's: payables of "TARIFAS
    // BANCARIAS" born settled, 3,90; no member is discounted for them.
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_vlrpago) from recpag where rpg_tipo = 0 and plc_codigo = ?"),
                       {tarifas}),
              reais("3,90"));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where rpg_tipo = 0 and plc_codigo = ? and "
                                     "rpg_valor = 1.95 and rpg_vlrpendente = 0"),
                      {tarifas})
                  .toInt(),
              2);
    EXPECT_TRUE(dinheiro(QStringLiteral("select coalesce(sum(bxa_desconto), 0) from baixa where rpg_codigo in (?, ?)"),
                         {serieAntonio, serieLucia})
                    .isZero());
    EXPECT_TRUE(dinheiro(QStringLiteral("select coalesce(sum(rpg_desconto), 0) from recpag where rpg_codigo in (?, ?)"),
                         {serieAntonio, serieLucia})
                    .isZero());

    // ---- The desk now:
    //   cash    89,90 + 181,60 (the return) + 86,67  = 358,17
    //   cheque  100,00 + 79,80                       = 179,80
    //   card    3 x 59,90                            = 179,70
    //   C                                            = 717,67
    //   D       the bank's charges 1,95 + 1,95       =   3,90
    //   commission 1,80 + 3,60 + 3,60 + 1,73         =  10,73
    std::optional<TotaisCaixa> t = LeTotaisCaixa(dm(), caixaA);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dinheiro, reais("358,17"));
    EXPECT_EQ(t->cheque, reais("179,80"));
    EXPECT_EQ(t->cartao, reais("179,70"));
    EXPECT_EQ(t->debito, reais("3,90"));
    EXPECT_EQ(t->comissao, reais("10,73"));
    // The cash less the charges and the commission goes to the bank:
    // 358,17 - 3,90 - 10,73 = 343,54.
    TransferenciaConta deposito;
    deposito.origem = caixaAna.codigo;
    deposito.destino = movimento.codigo;
    deposito.origemMov = 2;
    deposito.emissao = deposito.vencimento = deposito.conciliacao = hoje;
    deposito.historico = QStringLiteral("DEPOSITO DO CAIXA ANA");
    deposito.valor = reais("343,54");
    deposito.caixa = caixaA;
    d = GravaTransferencia(dm(), deposito);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // The cheque of today (100,00) leaves the open desk through the
    // portfolio for the bank: it stays among the desk's receipts and leaves
    // as its debit.
    const SituacoesCheque situacoes = SituacoesCheque::daEmpresa();
    qint64 chequeHoje = 0, chequeDepois = 0;
    for (const ChequeCarteira &c : BuscaCheques(dm(), {})) {
        if (c.numero == QStringLiteral("850001")) chequeHoje = c.codigo;
        if (c.numero == QStringLiteral("000321")) chequeDepois = c.codigo;
    }
    ASSERT_GT(chequeHoje, 0);
    ASSERT_GT(chequeDepois, 0);
    MovimentacaoCheque m;
    m.tipo = TipoMovCheque::Deposito;
    m.destino = movimento.codigo;
    m.destinoDescricao = movimento.descricao;
    m.situacoes = situacoes;
    ResultadoCheque movido = MovimentaCheque(dm(), chequeHoje, m);
    ASSERT_EQ(movido.tipo, ResultadoCheque::Tipo::Movido) << movido.motivo.toStdString();
    // C 717,67; D 3,90 + 343,54 + 100,00 = 447,44; balance 717,67 - 447,44
    // - 10,73 = 259,50: the later cheque and the card, 79,80 + 179,70.
    t = LeTotaisCaixa(dm(), caixaA);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->recebimentos(), reais("717,67"));
    EXPECT_EQ(t->debito, reais("447,44"));
    EXPECT_EQ(t->saldo(), reais("259,50"));
    d = FechaCaixa(dm(), caixaA, hora(), sessao().InfoCfg.Cfg_fechaCaixaNeg != 0);
    ASSERT_EQ(d.texto, CaixaFechadoComSucesso);
    EXPECT_EQ(guardadoNoCaixa(caixaA), QStringLiteral("358,17 179,80 179,70 447,44 10,73 259,50"));

    // ---- The cheque goes on from the bank to the other bank, where it clears.
    m.tipo = TipoMovCheque::Transferencia;
    m.destino = aplicacao.codigo;
    m.destinoDescricao = aplicacao.descricao;
    movido = MovimentaCheque(dm(), chequeHoje, m);
    ASSERT_EQ(movido.tipo, ResultadoCheque::Tipo::Movido) << movido.motivo.toStdString();
    // Before it clears: on Ana's account it came in and went out (100,00
    // each way), and what is pending there is the later cheque and the
    // card, 259,50; the bank it passed through has nothing pending of it;
    // the other bank has it pending.
    EXPECT_EQ(figuras(extrato(caixaAna.codigo, TipoExtrato::Ambos)), std::string("717,67 458,17 259,50"));
    EXPECT_EQ(extrato(caixaAna.codigo, TipoExtrato::NaoCompensados).saldo(), reais("259,50"));
    EXPECT_EQ(figuras(extrato(movimento.codigo, TipoExtrato::NaoCompensados)), std::string("0,00 0,00 0,00"));
    EXPECT_EQ(figuras(extrato(aplicacao.codigo, TipoExtrato::NaoCompensados)), std::string("100,00 0,00 100,00"));
    m.tipo = TipoMovCheque::Baixa;
    m.data = hoje;
    movido = MovimentaCheque(dm(), chequeHoje, m);
    ASSERT_EQ(movido.tipo, ResultadoCheque::Tipo::Movido) << movido.motivo.toStdString();
    EXPECT_EQ(guardadoNoCaixa(caixaA), QStringLiteral("358,17 179,80 179,70 447,44 10,73 259,50")) << "the closed desk keeps it";

    // ---- Beto's day for VIDA.
    ASSERT_EQ(entra(QStringLiteral("BETO"), QStringLiteral("SEGREDO")), QStringLiteral("VIDA"));
    int caixaB = -1;
    d = AbreCaixa(dm(), beto.codigo, hoje, hora(), &caixaB);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    sessao().InfoUsuario.Usr_CaiCodigo = caixaB;

    // The funeral of Rita's husband: an urn (1.200,00) and the wake
    // (350,00) = 1.550,00 less 50,00 = 1.500,00 in three of 500,00 from
    // T+5 (nature 7, VIDA's: Beto's company).
    DadosFuneral f = funeralDoDependente(doFuneral, rita, QStringLiteral("JORGE SANTO"), QStringLiteral("RITA SANTOS"),
                                         reais("50,00"), 3, hoje.addDays(5));
    EXPECT_EQ(f.total, reais("1.500,00"));
    d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_valor = 500 and "
                                     "rpg_natureza = 7 and emp_codigo = ?"),
                      {f.serie, vida.codigo})
                  .toInt(),
              3);
    // Rita's slips: her twelve fees and the three instalments, 30 on in
    // due-date order: the first instalment (T+5) before her first fee.
    emiteBoletos(rita);
    EXPECT_EQ(nossoNumero(f.serie, 1), QStringLiteral("30"));
    EXPECT_EQ(nossoNumero(serieRita, 1), QStringLiteral("31"));
    // The deceased's name corrected after the slips were issued, typed with
    // a typographic apostrophe: the record takes it, the instalments stay.
    std::optional<DadosFuneral> corrigido = CarregaFuneral(dm(), f.codigo);
    ASSERT_TRUE(corrigido);
    corrigido->falecido = QStringLiteral("JORGE D’ÁVILA SANTOS");
    d = GravaFuneral(dm(), ModoCadastro::Alteracao, *corrigido);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(umValor(QStringLiteral("select ful_falecido from funeral where ful_codigo = ?"), {f.codigo})
                  .toString()
                  .trimmed(),
              QStringLiteral("JORGE D´ÁVILA SANTOS"));
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = ?"), {f.serie}),
              reais("1.500,00"));
    EXPECT_EQ(nossoNumero(f.serie, 1), QStringLiteral("30"));

    // Paulo borrows a wheelchair (150,00) ten days ago, billed in three of
    // 50,00 from T-5 (nature 20).
    DadosEmprestimo e;
    e.membro = paulo;
    e.associado = nomes[paulo];
    e.data = hoje.addDays(-10);
    e.vencimento = VencimentoEmprestimo(e.data);
    ItemEmprestimo cadeiraDeRodas;
    cadeiraDeRodas.produto = cadeira;
    cadeiraDeRodas.descricao = QStringLiteral("CADEIRA DE RODAS");
    cadeiraDeRodas.qtde = Quantidade::fromInt(1);
    cadeiraDeRodas.unitario = *PrecoProdutoEmprestimo(dm(), cadeira);
    cadeiraDeRodas.total = reais("150,00");
    e.itens = {cadeiraDeRodas};
    d = GravaEmprestimo(dm(), ModoCadastro::Inclusao, e);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(e.total, reais("150,00"));
    FinanceiroEmprestimo fe;
    fe.emprestimo = e.codigo;
    fe.membro = paulo;
    fe.nome = nomes[paulo];
    fe.valor = e.total;
    ASSERT_TRUE(GeraParcelasEmprestimo(fe.valor, 3, hoje.addDays(-5), fe.linhas).ok());
    ASSERT_TRUE(ConfereFinanceiroEmprestimo(fe).ok());
    qint64 serieEmprestimo = 0;
    d = LancaFinanceiroEmprestimo(dm(), fe, &serieEmprestimo);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = ?"), {serieEmprestimo}),
              reais("150,00"));

    // Rita's first fee in cash: 89,90, commission 0,899 -> 0,90. Paulo's
    // first fee and the loan's first instalment in cash: 59,90 + 50,00 =
    // 109,90, commission 0,599 -> 0,60 and 0,50: 1,10.
    recebe(rita, {{serieRita, 1}}, MeioLiquidacao(), reais("89,90"));
    recebe(paulo, {{seriePaulo, 1}, {serieEmprestimo, 1}}, MeioLiquidacao(), reais("109,90"));
    // The wheelchair comes back today: the two instalments still to fall
    // due go; the paid one stays.
    DevolucaoEmprestimo devolucao;
    devolucao.emprestimo = e.codigo;
    devolucao.data = hoje;
    devolucao.hora = QStringLiteral("15:00");
    int excluidas = 0;
    ASSERT_TRUE(ConfereDevolucao(dm(), devolucao).ok());
    d = DevolveEmprestimo(dm(), devolucao, &excluidas);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(excluidas, 2);
    EXPECT_EQ(dinheiro(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = ?"), {serieEmprestimo}),
              reais("50,00"));

    // Beto's desk: 89,90 + 109,90 = 199,80 in cash, commission 0,90 + 1,10
    // = 2,00; 197,80 to the bank; balance 0,00.
    t = LeTotaisCaixa(dm(), caixaB);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dinheiro, reais("199,80"));
    EXPECT_EQ(t->comissao, reais("2,00"));
    deposito.origem = caixaBeto.codigo;
    deposito.historico = QStringLiteral("DEPOSITO DO CAIXA BETO");
    deposito.valor = reais("197,80");
    deposito.caixa = caixaB;
    d = GravaTransferencia(dm(), deposito);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    d = FechaCaixa(dm(), caixaB, hora(), sessao().InfoCfg.Cfg_fechaCaixaNeg != 0);
    ASSERT_EQ(d.texto, CaixaFechadoComSucesso);
    EXPECT_EQ(guardadoNoCaixa(caixaB), QStringLiteral("199,80 0,00 0,00 197,80 2,00 0,00"));

    // ---- At the month's end the individual plan goes up to 64,90, from
    // this month on: Carlos's nine open fees (4 to 12) and Paulo's eleven
    // (2 to 12) take it, 9 x 64,90 = 584,10 and 11 x 64,90 = 713,90;
    // Sonia's first fee, sent to the bank, keeps 59,90 and is named; her
    // second, its slip only printed, takes 64,90 and is listed to print again.
    qint64 codigoPlano = individual;
    d = GravaRegistro(dm(), Registro(QStringLiteral("Plano")), ModoCadastro::Alteracao, codigoPlano,
                      {{QStringLiteral("pla_descricao"), QStringLiteral("INDIVIDUAL")},
                       {QStringLiteral("pla_valor"), QStringLiteral("64,90")}},
                      QStringLiteral("Cadastro de planos"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    ResultadoReajuste reajuste;
    d = ReajustaMensalidades(dm(), {int(individual), QStringLiteral("INDIVIDUAL")}, true, hoje, Progresso(),
                             QStringLiteral("Atualizar mensalidades"), &reajuste);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    ASSERT_EQ(reajuste.mantidas.size(), 1);
    ASSERT_EQ(reajuste.reimprimir.size(), 1);
    EXPECT_EQ(reajuste.mantidas[0].contrato, contratos[sonia]);
    EXPECT_EQ(reajuste.reimprimir[0].contrato, contratos[sonia]);
    EXPECT_TRUE(reajuste.reimprimir[0].titulo.texto().contains(QStringLiteral("26")))
        << reajuste.reimprimir[0].titulo.texto().toStdString();
    const auto abertas = [&](qint64 membro) {
        return dinheiro(QStringLiteral("select sum(rpg_vlrpendente) from recpag where pes_codigo = ? and "
                                       "rpg_natureza = 1 and rpg_tipo = 1"),
                        {membro});
    };
    EXPECT_EQ(abertas(carlos), reais("584,10"));
    EXPECT_EQ(abertas(paulo), reais("713,90"));
    EXPECT_EQ(pendente(serieSonia, 1), reais("59,90"));
    EXPECT_EQ(pendente(serieSonia, 2), reais("64,90"));

    // ---- The later cheque (79,80, for T+15) goes from the portfolio to the
    // bank after Ana's desk closed: it leaves outside the desk, which keeps
    // what its closing showed; the move is of today on both accounts, due
    // when the cheque is.
    m.tipo = TipoMovCheque::Deposito;
    m.destino = movimento.codigo;
    m.destinoDescricao = movimento.descricao;
    movido = MovimentaCheque(dm(), chequeDepois, m);
    ASSERT_EQ(movido.tipo, ResultadoCheque::Tipo::Movido) << movido.motivo.toStdString();
    EXPECT_EQ(guardadoNoCaixa(caixaA), QStringLiteral("358,17 179,80 179,70 447,44 10,73 259,50"));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from bancocaixa where bcx_codtransf = ? and bcx_tipo in (5, 6) "
                                     "and bcx_dtvencimento = ?"),
                      {chequeDepois, hoje.addDays(15)})
                  .toInt(),
              2);

    // ==== The month's reports.

    // ---- Ana's closing statement: its rows sum to the balance 259,50; the
    // titles it settled by value: Carlos's three 59,90, Pedro's 86,67 and
    // five of 89,90 (Jose, Maria's two, Antonio, Lucia): 179,70 + 86,67 +
    // 449,50 = 715,87, the receipts less Antonio's interest (1,80).
    FiltroFechamentoCaixa ff;
    ff.colaborador = ana.codigo;
    ff.inicial = ff.final = hoje;
    const Linhas movimentosAna = MovimentosFechamentoCaixa(dm(), ff);
    ASSERT_FALSE(movimentosAna.vazio());
    EXPECT_EQ(Money::fromVariant(movimentosAna.valor(0, QStringLiteral("CAI_CREDITO"))), reais("717,67"));
    EXPECT_EQ(Money::fromVariant(movimentosAna.valor(0, QStringLiteral("CAI_DEBITO"))), reais("447,44"));
    EXPECT_EQ(Money::fromVariant(movimentosAna.valor(0, QStringLiteral("CAI_COMISSAO"))), reais("10,73"));
    EXPECT_EQ(Money::fromVariant(movimentosAna.valor(0, QStringLiteral("CAI_SALDO"))), reais("259,50"));
    EXPECT_EQ(soma(movimentosAna, "VALOR"), reais("259,50"));
    const Linhas porValorAna = DesmembramentoParcelas(dm(), ff);
    QStringList valoresAna;
    for (int i = 0; i < porValorAna.tamanho(); ++i)
        valoresAna << QStringLiteral("%1 x %2")
                          .arg(Money::fromVariant(porValorAna.valor(i, QStringLiteral("VALOR"))).toBr())
                          .arg(porValorAna.valor(i, QStringLiteral("QTDE")).toInt());
    EXPECT_EQ(valoresAna,
              (QStringList{QStringLiteral("59,90 x 3"), QStringLiteral("86,67 x 1"), QStringLiteral("89,90 x 5")}));
    ff.colaborador = beto.codigo;
    const Linhas movimentosBeto = MovimentosFechamentoCaixa(dm(), ff);
    ASSERT_FALSE(movimentosBeto.vazio());
    EXPECT_EQ(Money::fromVariant(movimentosBeto.valor(0, QStringLiteral("CAI_CREDITO"))), reais("199,80"));
    EXPECT_EQ(soma(movimentosBeto, "VALOR"), reais("0,00"));

    // Her closing as printed: the desk's figures in its group's title.
    const relatorio::Documento fechamentoAna =
        RelatorioFechamentoCaixa(movimentosAna, porValorAna, [&] {
            FiltroFechamentoCaixa f = ff;
            f.colaborador = ana.codigo;
            return f;
        }())->gera();
    ASSERT_FALSE(fechamentoAna.paginas.empty());
    const QString textoAna = fechamentoAna.paginas[0].textos().join(u'\n');
    EXPECT_TRUE(textoAna.contains(QStringLiteral("C:\n717,67\nD:\n447,44\nCUSTO:\n10,73\nTOTAL:\n259,50")))
        << textoAna.toStdString();
    // "Recebimento por empresa": each desk under its owner's company.
    const Linhas porEmpresa = RecebimentosEmpresa(dm(), hoje, hoje, ambas);
    QStringList empresasLidas;
    for (int i = 0; i < porEmpresa.tamanho(); ++i) {
        QStringList l{porEmpresa.valor(i, QStringLiteral("COL_USUARIO")).toString().trimmed(),
                      porEmpresa.valor(i, QStringLiteral("EMP_FANTASIA")).toString().trimmed()};
        for (const char *c : {"DINHEIRO", "CHEQUE", "CARTAO", "DEBITO", "COMISSAO", "TOTAL"})
            l << Money::fromVariant(porEmpresa.valor(i, QString::fromLatin1(c))).toBr();
        empresasLidas << l.join(u' ');
    }
    empresasLidas.sort();
    EXPECT_EQ(empresasLidas, (QStringList{QStringLiteral("ANA PAZ 358,17 179,80 179,70 447,44 10,73 259,50"),
                                          QStringLiteral("BETO VIDA 199,80 0,00 0,00 197,80 2,00 0,00")}));

    // ---- The accounts, cleared and pending. Ana's cash account: in 717,67
    // (cash 358,17, cheques 179,80, card 179,70); out 3,90 + 343,54 + 100,00
    // (the cheque of today) + 10,73 + 79,80 (the later cheque) = 537,97;
    // 179,70 left. Cleared: the cash, the cheque of today and its move, the
    // deposit, the charges and the commission: 458,17 in and out; pending:
    // the card, 179,70 (the later cheque in and out).
    EXPECT_EQ(figuras(extrato(caixaAna.codigo, TipoExtrato::Ambos)), std::string("717,67 537,97 179,70"));
    EXPECT_EQ(figuras(extrato(caixaAna.codigo, TipoExtrato::Compensados)), std::string("458,17 458,17 0,00"));
    EXPECT_EQ(extrato(caixaAna.codigo, TipoExtrato::NaoCompensados).saldo(), reais("179,70"));
    // Beto's: 199,80 in, 197,80 + 2,00 out, all cleared.
    EXPECT_EQ(figuras(extrato(caixaBeto.codigo, TipoExtrato::Compensados)), std::string("199,80 199,80 0,00"));
    EXPECT_EQ(figuras(extrato(caixaBeto.codigo, TipoExtrato::NaoCompensados)), std::string("0,00 0,00 0,00"));
    // The bank: the two deposits 343,54 + 197,80 and the cheque of today
    // in, the same cheque out: 641,34 - 100,00 = 541,34, all cleared; the
    // later cheque pending, 79,80.
    EXPECT_EQ(figuras(extrato(movimento.codigo, TipoExtrato::Compensados)), std::string("641,34 100,00 541,34"));
    EXPECT_EQ(figuras(extrato(movimento.codigo, TipoExtrato::NaoCompensados)), std::string("79,80 0,00 79,80"));
    // The other bank: the cheque, cleared now.
    EXPECT_EQ(figuras(extrato(aplicacao.codigo, TipoExtrato::Compensados)), std::string("100,00 0,00 100,00"));
    EXPECT_EQ(figuras(extrato(aplicacao.codigo, TipoExtrato::NaoCompensados)), std::string("0,00 0,00 0,00"));

    // The account report's position of the day: reconciled and future.
    const auto posicaoConta = [&](qint64 conta) {
        FiltroContaCorrente f;
        f.conta = int(conta);
        f.inicial = f.final = hoje;
        const relatorios::ContaCorrente c = LeContaCorrente(dm(), f);
        return (c.posicao.conciliado.toBr() + u' ' + c.posicao.futuro.toBr()).toStdString();
    };
    EXPECT_EQ(posicaoConta(caixaAna.codigo), std::string("0,00 179,70"));
    EXPECT_EQ(posicaoConta(caixaBeto.codigo), std::string("0,00 0,00"));
    EXPECT_EQ(posicaoConta(movimento.codigo), std::string("541,34 79,80"));
    EXPECT_EQ(posicaoConta(aplicacao.codigo), std::string("100,00 0,00"));

    // ---- The collectors' sheet of João up to T+45 (the open fees, removals,
    // funeral and renegotiation instalments collected by then; the loan's
    // are not his):
    //   JOSE     fee 2                                      89,90  1
    //   ANTONIO  fee 2 (T-5 + 1 month)                      89,90  1
    //   LUCIA    fee 2                                      89,90  1
    //   SONIA    fee 1 (59,90, kept) + fee 2 (64,90)       124,80  2
    //   PEDRO    renegotiation 2 (86,67) + fees 1, 2      266,47  3
    //   RITA     funeral 1, 2 (500,00 each) + fee 2      1.089,90  3
    //   PAULO    fee 2 (64,90)                              64,90  1
    //   total                                            1.815,77 12
    FiltroCobranca fc;
    fc.final = hoje.addDays(45);
    fc.cobrador = joao.codigo;
    fc.cidade = cidade;
    const Linhas folha = ListaCobranca(dm(), fc);
    std::map<qint64, QString> porMembro;
    for (int i = 0; i < folha.tamanho(); ++i)
        porMembro[folha.valor(i, QStringLiteral("PES_CODIGO")).toLongLong()] =
            Money::fromVariant(folha.valor(i, QStringLiteral("TOTAL"))).toBr() + u' ' +
            folha.valor(i, QStringLiteral("TOTPCL")).toString();
    const std::map<qint64, QString> esperadoFolha{
        {jose, QStringLiteral("89,90 1")},    {antonio, QStringLiteral("89,90 1")},
        {lucia, QStringLiteral("89,90 1")},   {sonia, QStringLiteral("124,80 2")},
        {pedro, QStringLiteral("266,47 3")},  {rita, QStringLiteral("1.089,90 3")},
        {paulo, QStringLiteral("64,90 1")}};
    EXPECT_EQ(porMembro, esperadoFolha);
    EXPECT_EQ(soma(folha, "TOTAL"), reais("1.815,77"));
    // By value: 59,90 x 1, 64,90 x 2, 86,67 x 1, 89,90 x 6, 500,00 x 2.
    const Linhas folhaPorValor = DesmembramentoParcelas(dm(), fc);
    QStringList valoresFolha;
    for (int i = 0; i < folhaPorValor.tamanho(); ++i)
        valoresFolha << QStringLiteral("%1 x %2")
                            .arg(Money::fromVariant(folhaPorValor.valor(i, QStringLiteral("RPG_VALOR"))).toBr())
                            .arg(folhaPorValor.valor(i, QStringLiteral("QTDE")).toInt());
    EXPECT_EQ(valoresFolha, (QStringList{QStringLiteral("59,90 x 1"), QStringLiteral("64,90 x 2"),
                                         QStringLiteral("86,67 x 1"), QStringLiteral("89,90 x 6"),
                                         QStringLiteral("500,00 x 2")}));

    // ---- The general result analysis of what was settled today, by
    // company (the title's own):
    //   PAZ   fees 89,90 + 179,80 + 179,70 + 91,70 + 89,90 = 631,00
    //         renegotiation 86,67; Ana's commission -10,73; charges -3,90
    //         total 703,04
    //   VIDA  fees 89,90 + 59,90 = 149,80; loan 50,00; Beto's commission
    //         -2,00; total 197,80
    FiltroAnalise fa;
    fa.inicial = fa.final = hoje;
    fa.tipo = TipoAnalise::Baixados;
    fa.movimento = MovimentoAnalise::Baixa;
    const QString valorAnalise = CampoValorGeral(TipoAnalise::Baixados);
    fa.empresas = QString::number(paz.codigo);
    const Linhas analisePaz = AnaliseGeral(dm(), ModeloAnalise::Sintetico, fa);
    EXPECT_EQ(somaPor(analisePaz, valorAnalise, QStringLiteral("PLC_CODIGO"), mensalidades), reais("631,00"));
    EXPECT_EQ(somaPor(analisePaz, valorAnalise, QStringLiteral("PLC_CODIGO"), renegociacoes), reais("86,67"));
    EXPECT_EQ(somaPor(analisePaz, valorAnalise, QStringLiteral("PLC_CODIGO"), comissoes), reais("-10,73"));
    EXPECT_EQ(somaPor(analisePaz, valorAnalise, QStringLiteral("PLC_CODIGO"), tarifas), reais("-3,90"));
    EXPECT_EQ(soma(analisePaz, qPrintable(valorAnalise)), reais("703,04"));
    fa.empresas = QString::number(vida.codigo);
    const Linhas analiseVida = AnaliseGeral(dm(), ModeloAnalise::Sintetico, fa);
    EXPECT_EQ(somaPor(analiseVida, valorAnalise, QStringLiteral("PLC_CODIGO"), mensalidades), reais("149,80"));
    EXPECT_EQ(somaPor(analiseVida, valorAnalise, QStringLiteral("PLC_CODIGO"), emprestimos), reais("50,00"));
    EXPECT_EQ(somaPor(analiseVida, valorAnalise, QStringLiteral("PLC_CODIGO"), comissoes), reais("-2,00"));
    EXPECT_EQ(soma(analiseVida, qPrintable(valorAnalise)), reais("197,80"));
    fa.empresas = ambas;
    EXPECT_EQ(soma(AnaliseGeral(dm(), ModeloAnalise::Sintetico, fa), qPrintable(valorAnalise)), reais("900,84"));
    // The title-by-title model holds the same money.
    for (const auto &[empresas, total] : {std::pair{QString::number(paz.codigo), "703,04"},
                                          std::pair{QString::number(vida.codigo), "197,80"}}) {
        fa.empresas = empresas;
        EXPECT_EQ(soma(AnaliseGeral(dm(), ModeloAnalise::Analitico, fa), qPrintable(valorAnalise)), reais(total))
            << empresas.toStdString();
    }

    // ---- "Recebimentos por período": what each desk received, Ana 717,67
    // (the counter's 536,07 and the return's 181,60), Beto 199,80.
    FiltroRecebimentos fr;
    fr.inicial = fr.final = hoje;
    const Linhas recebidos = RecebimentosPeriodo(dm(), fr);
    EXPECT_EQ(somaPor(recebidos, QStringLiteral("TOTAL"), QStringLiteral("COL_CODIGO"), ana.codigo), reais("717,67"));
    EXPECT_EQ(somaPor(recebidos, QStringLiteral("TOTAL"), QStringLiteral("COL_CODIGO"), beto.codigo), reais("199,80"));
    EXPECT_EQ(soma(recebidos, "TOTAL"), reais("917,47"));
    fr.empresas = QString::number(vida.codigo);
    EXPECT_EQ(soma(RecebimentosPeriodo(dm(), fr), "TOTAL"), reais("199,80"));

    // By chart account: fees 631,00 + 149,80 = 780,80, the renegotiation
    // 86,67, the loan 50,00: 917,47 again.
    fr.empresas.clear();
    fr.modelo = ModeloRecebimento::Analitico;
    const Linhas recebidosPorConta = RecebimentosPeriodo(dm(), fr);
    EXPECT_EQ(somaPor(recebidosPorConta, QStringLiteral("TOTAL"), QStringLiteral("PLC_CODIGO"), mensalidades),
              reais("780,80"));
    EXPECT_EQ(somaPor(recebidosPorConta, QStringLiteral("TOTAL"), QStringLiteral("PLC_CODIGO"), renegociacoes),
              reais("86,67"));
    EXPECT_EQ(somaPor(recebidosPorConta, QStringLiteral("TOTAL"), QStringLiteral("PLC_CODIGO"), emprestimos),
              reais("50,00"));
    EXPECT_EQ(soma(recebidosPorConta, "TOTAL"), reais("917,47"));

    // ---- The collection dashboard's fees received this month, by desk:
    // Ana 631,00, Beto 149,80.
    FiltroDashboard fd;
    fd.ano = hoje.year();
    const ComandoSql recebidoNoPainel = ComandoRecebidoGlobal(fd);
    QSqlQuery painel = dm().executa(recebidoNoPainel.sql, recebidoNoPainel.valores);
    std::map<int, Money> painelPorCaixa;
    while (painel.next())
        if (painel.value(1).toInt() == hoje.month())
            painelPorCaixa[painel.value(0).toInt()] += Money::fromVariant(painel.value(2));
    EXPECT_EQ(painelPorCaixa[ana.codigo], reais("631,00"));
    EXPECT_EQ(painelPorCaixa[beto.codigo], reais("149,80"));

    // ---- The global closing of the day, by desk and chart account:
    //   ANA   MENSALIDADES 631,00, RENEGOCIACOES 86,67, COMISSOES -10,73,
    //         TARIFAS BANCARIAS -3,90: 703,04
    //   BETO  MENSALIDADES 149,80, EMPRESTIMOS 50,00, COMISSOES -2,00: 197,80
    //   credit 917,47, debit -16,63, total 900,84;
    // the accounts in it end the day with the same 900,84: Ana's 179,70,
    // Beto's 0,00, the bank 541,34 + 79,80 = 621,14 and the other bank 100,00;
    // the bills paid: the commissions 10,73 and 2,00 and the charges 1,95 twice, 16,63.
    const Linhas resultado = ResultadosCaixasGlobal(dm(), hoje, hoje);
    EXPECT_EQ(somaPor(resultado, QStringLiteral("VALOR"), QStringLiteral("PLC_CONTA"), QStringLiteral("1.01.01.0001")),
              reais("780,80"));
    EXPECT_EQ(somaPor(resultado, QStringLiteral("VALOR"), QStringLiteral("PLC_CONTA"), QStringLiteral("2.01.01.0002")),
              reais("-3,90"));
    EXPECT_EQ(somaPor(resultado, QStringLiteral("VALOR"), QStringLiteral("COL_CODIGO"), ana.codigo), reais("703,04"));
    EXPECT_EQ(somaPor(resultado, QStringLiteral("VALOR"), QStringLiteral("COL_CODIGO"), beto.codigo), reais("197,80"));
    EXPECT_EQ(soma(resultado, "VALOR"), reais("900,84"));
    const Linhas contas = ContasCorrentesGlobal(dm(), hoje, hoje);
    EXPECT_EQ(somaPor(contas, QStringLiteral("VALOR"), QStringLiteral("CTA_CODIGO"), caixaAna.codigo), reais("179,70"));
    EXPECT_EQ(somaPor(contas, QStringLiteral("VALOR"), QStringLiteral("CTA_CODIGO"), caixaBeto.codigo), reais("0,00"));
    EXPECT_EQ(somaPor(contas, QStringLiteral("VALOR"), QStringLiteral("CTA_CODIGO"), movimento.codigo),
              reais("621,14"));
    EXPECT_EQ(somaPor(contas, QStringLiteral("VALOR"), QStringLiteral("CTA_CODIGO"), aplicacao.codigo),
              reais("100,00"));
    EXPECT_EQ(soma(contas, "VALOR"), reais("900,84"));
    const Linhas pagas = ContasPagasGlobal(dm(), hoje, hoje);
    EXPECT_EQ(soma(pagas, "BXA_VALOR"), reais("16,63"));
    const relatorio::Documento global = LeFechamentoGlobal(dm(), hoje, hoje, hoje).gera();
    ASSERT_EQ(global.paginas.size(), 3u);
    const QString caixas = global.paginas[0].textos().join(u'\n');
    for (const char *v : {"CRÉDITO :917,47", "DÉBITO :-16,63", "TOTAL GERAL :900,84"})
        EXPECT_TRUE(caixas.contains(QString::fromUtf8(v))) << v << "\n" << caixas.toStdString();
}

}  // namespace
