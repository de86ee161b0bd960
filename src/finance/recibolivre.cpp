/*
 * Builds a free-standing receipt in stages: CarregaCabecalhoRecibo reads the company's lines and
 * logo, MontaRecibo combines them with the entered data into finished texts, and RelatorioRecibo
 * lays those out as a report. BuscaAssociadoRecibo can supply the other party's name and address
 * from a contract, and PodeGerarRecibo is the check meant to come before the building. Database
 * access is confined to the two loading functions; the later stages work on the structures passed
 * to them.
 */
#include "finance/recibolivre.h"

#include "core/base/locale.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/figuras.h"
#include "core/report/layout.h"
#include "core/report/mascara.h"
#include "members/buscasassociado.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor::financeiro {

namespace {

// A column of the first row, without the blanks around it; empty when null.
QString texto(const Linhas &l, const char *coluna)
{
    return l.valor(0, QString::fromLatin1(coluna)).toString().trimmed();
}

// A phone field holding no digit is the empty mask "(  )     -    ".
bool temDigito(const QString &s)
{
    for (QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

}  // namespace

CabecalhoRecibo CarregaCabecalhoRecibo(TDm &dm, int empresa)
{
    // The company and the logo of one moment (LeituraDeUmMomento).
    LeituraDeUmMomento momento(dm);
    CabecalhoRecibo c;
    const Linhas e = LeLinhas(dm,
                              QStringLiteral("select e.emp_razao, e.emp_endereco, e.emp_numero, e.emp_cep, e.emp_fone, "
                                             "e.emp_fax, c.cid_descricao, c.cid_uf from empresa e "
                                             "left join cidade c on (c.cid_codigo = e.cid_codigo) "
                                             "where e.emp_codigo = ?"),
                              {empresa});
    // An unknown company leaves the text lines empty, yet the logo is still read below, as it
    // comes from config and not from empresa.
    if (!e.vazio()) {
        // Shared by the postcode line and the date line. With no city joined, both parts are empty
        // and the bare " - " remains.
        const QString cidade = texto(e, "cid_descricao") + QStringLiteral(" - ") + texto(e, "cid_uf");
        c.empresa = texto(e, "emp_razao");
        c.endereco = texto(e, "emp_endereco") + QStringLiteral(", ") + texto(e, "emp_numero");
        c.cepCidade = texto(e, "emp_cep") + QStringLiteral("      ") + cidade;
        c.fone = QStringLiteral("F O N E : ") + texto(e, "emp_fone");
        // The fax joins the phone after a slash when it holds a digit; an unfilled mask would
        // otherwise print as a stray "/(  )".
        if (temDigito(texto(e, "emp_fax"))) c.fone += u'/' + texto(e, "emp_fax");
        c.local = cidade + QStringLiteral(" , ");
    }
    QSqlQuery l = dm.executa(QStringLiteral("select cfg_logo from config"));
    if (ProximaLinha(dm, l)) c.logo = l.value(0).toByteArray();
    return c;
}

// A contract that is no whole number, or that resolves to code 0, gives nothing before the address
// query runs.
std::optional<AssociadoRecibo> BuscaAssociadoRecibo(TDm &dm, const QString &contrato)
{
    bool ok = false;
    const qint64 numero = contrato.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const qint64 codigo = BuscaCodigoAssociado(dm, numero);
    if (codigo == 0) return std::nullopt;
    // A member without district or city is still found; his address line just lacks them.
    const Linhas p = LeLinhas(dm,
                              QStringLiteral("select p.pes_nome, p.pes_endereco, p.pes_numero, b.bai_descricao, "
                                             "c.cid_descricao, c.cid_uf from pessoa p "
                                             "left join cidade c on (c.cid_codigo = p.cid_codigo) "
                                             "left join bairro b on (b.bai_codigo = p.bai_codigo) "
                                             "where p.pes_natureza = 1 and p.pes_codigo = ?"),
                              {codigo});
    if (p.vazio()) return std::nullopt;
    AssociadoRecibo a;
    a.nome = texto(p, "pes_nome");
    // The separators are fixed, giving for example "Rua A, 10 - Centro  Campinas - SP"; missing
    // parts leave their separators in place.
    a.endereco = texto(p, "pes_endereco") + QStringLiteral(", ") + texto(p, "pes_numero") + QStringLiteral(" - ") +
                 texto(p, "bai_descricao") + QStringLiteral("  ") + texto(p, "cid_descricao") + QStringLiteral(" - ") +
                 texto(p, "cid_uf");
    return a;
}

bool PodeGerarRecibo(const DadosRecibo &d)
{
    // Fields of blanks count as empty. The contract and the date take no part in the check.
    return !d.nome.trimmed().isEmpty() && !d.endereco.trimmed().isEmpty() && !d.referente.trimmed().isEmpty() &&
           d.valor > Money();
}

QString DataRecibo(const QDate &d)
{
    // An invalid date gives empty text, so the date line then ends after the place.
    if (!d.isValid()) return {};
    // Day and year are zero-padded to 2 and 4 places: 5 March 2026 begins with "05 de". Each arg()
    // fills the lowest marker left, so the order of the calls matters.
    return QStringLiteral("%1 de %2 de %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(ptBR().monthName(d.month(), QLocale::LongFormat))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

Recibo MontaRecibo(const DadosRecibo &d, const CabecalhoRecibo &c)
{
    Recibo r;
    // The payer goes on the "Recebi de" line and the receiver signs. For money received, the other
    // party pays and the company signs; for a payment the two swap, and the contract is not
    // printed.
    if (d.natureza == NaturezaRecibo::Recebimento) {
        r.recebi = d.nome + QStringLiteral(" -Contrato ") + d.contrato;
        r.endereco = d.endereco;
        r.pessoa = c.empresa;
    } else {
        r.recebi = c.empresa;
        r.endereco = c.endereco;
        r.pessoa = d.nome;
    }
    r.importancia = d.valor.toBr() + QStringLiteral(" ( ") + relatorio::ValorPorExtensoImpresso(d.valor) + QStringLiteral(" )");
    r.referente = d.referente;
    // c.local already ends in " , ", so the date follows with no separator added here.
    r.linhaData = c.local + DataRecibo(d.emissao);
    return r;
}

std::unique_ptr<relatorio::Relatorio> RelatorioRecibo(const Recibo &r, const CabecalhoRecibo &c, int vias)
{
    using namespace relatorio;
    auto rel = std::make_unique<Relatorio>();
    rel->nome = QStringLiteral("Recibo");
    rel->papel = Papel::A4();
    // Horizontal positions derive from the usable width, so centred items follow the paper size.
    const double l = rel->papel.larguraUtil();
    Banda &b = rel->detalhe;
    // The date line and the signature go in the copy's footer, so a long
    // "Referente" pushes them down instead of running over them.
    b.altura = 82;
    Controle &logo = b.imagem(2, 2, 38, 24, QImage());
    CarregaImagemRelatorio(logo, c.logo);
    const auto centrado = [&](double y, double a, const QString &t, double pontos, bool negrito) {
        // Starting at 42 with a width of l - 84 leaves 42 on both sides, which keeps the text
        // centred on the page and clear of the logo, which ends at 40.
        Controle &x = b.rotulo(42, y, l - 84, a, t);
        x.alinhamento = Qt::AlignHCenter;
        x.fonte.tamanho = pontos;
        x.fonte.negrito = negrito;
    };
    centrado(3, 7, c.empresa, 13, true);
    centrado(11, 5, c.endereco, 9, false);
    centrado(16, 5, c.cepCidade, 9, false);
    centrado(21, 5, c.fone, 9, false);
    b.linha(0, 28, l, 28, 0.4);
    Controle &banner = b.rotulo(0, 31, l, 9, QStringLiteral("R E C I B O"));
    banner.alinhamento = Qt::AlignHCenter;
    banner.fonte.tamanho = 16;
    banner.fonte.negrito = true;
    // The third member names a column of the DadosMemoria built below; the spellings must match
    // exactly for the field to find its value.
    const struct {
        double y;
        const char *rotulo;
        const char *campo;
    } linhas[] = {{44, "Recebi de :", "RECEBI"},
                  {51, "Endereço :", "ENDERECO"},
                  {58, "A importância de :", "IMPORTACAO"},
                  {65, "Referente a :", "REFERENTE"}};
    for (const auto &x : linhas) {
        b.rotulo(2, x.y, 34, 6, QString::fromUtf8(x.rotulo)).fonte.negrito = true;
        b.campo(38, x.y, l - 40, 6, QString::fromLatin1(x.campo)).fonte.tamanho = 10;
    }
    // back() is the control added last, which is the "Referente" field because its entry closes
    // the table above. Adding an entry after it would move the growth to that one.
    b.controles.back().cresce = true;

    // Grouping on VIA works because each copy's row has a different number, so every copy closes
    // its own group and prints its own footer.
    Banda &rodape = rel->adicionaGrupo(QStringLiteral("VIA")).rodape;
    rodape.altura = 45;
    for (const auto &[y, t] : {std::pair{2.0, r.linhaData}, std::pair{10.0, QStringLiteral("Sendo só para o momento,")},
                               std::pair{16.0, QStringLiteral("Atenciosamente")}})
        rodape.rotulo(2, y, l - 4, 6, t).fonte.tamanho = 10;
    rodape.linha(l / 2 - 55, 32, l / 2 + 55, 32);
    Controle &assinatura = rodape.rotulo(l / 2 - 55, 33, 110, 6, r.pessoa);
    assinatura.alinhamento = Qt::AlignHCenter;
    assinatura.fonte.tamanho = 10;
    auto dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("VIA"), QStringLiteral("RECEBI"),
                                                            QStringLiteral("ENDERECO"), QStringLiteral("IMPORTACAO"),
                                                            QStringLiteral("pessoa"), QStringLiteral("REFERENTE")});
    // Out-of-range counts are brought to 1 or 2: 0 prints one copy, 5 prints two. The values must
    // stay in the order of the column list above.
    for (int i = 1; i <= std::clamp(vias, 1, 2); ++i)
        dados->adiciona({i, r.recebi, r.endereco, r.importancia, r.pessoa, r.referente});
    rel->dados = dados;
    return rel;
}

}  // namespace velkor::financeiro
