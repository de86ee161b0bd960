#include "bankslips/consultasboleto.h"

#include "bankslips/codigobarra.h"
#include "bankslips/contaboleto.h"
#include "bankslips/titulo.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <cstdlib>

namespace velkor {

namespace {
// The due dates a factor stands for: it counts days from 07/10/1997 and,
// from 22/02/2025 on, starts again at 1000 every 9000 days.
QVariantList vencimentosDoFator(int fator)
{
    static const QDate base(1997, 10, 7);
    QVariantList datas{base.addDays(fator)};
    if (fator >= 1000)
        for (int volta = 1; volta <= 2; ++volta) datas << base.addDays(fator + 9000 * volta);
    return datas;
}
}  // namespace

QList<AssociadoNossoNumero> BuscaAssociadoNossoNumero(TDm &dm, const QString &nossoNumero)
{
    const Linhas l = LeLinhas(
        dm,
        QStringLiteral("select b.pes_contrato, b.pes_nome, b.pes_fone, c.col_nome, d.emp_razao, "
                       "case when coalesce(b.pes_excluido,0) > 0 then 'CONTRATO CANCELADO' else 'CONTRATO ATIVO' end "
                       "pes_tpcontrato, e.cta_descricao, a.rpg_dtvencimento, a.rpg_valor, a.rpg_vlrpago "
                       "from recpag a join pessoa b on (b.pes_codigo = a.pes_codigo and b.pes_natureza = 1) "
                       "left join colaborador c on (c.col_codigo = b.col_codcobrador) "
                       "left join empresa d on (d.emp_codigo = b.emp_codigo) "
                       "left join conta e on (e.cta_codigo = a.cta_codigo) "
                       "where a.rpg_nossonumero = ? and coalesce(a.pes_natureza, 1) = 1 and b.pes_codigo > 0 "
                       "order by a.rpg_dtvencimento, a.rpg_codigo, a.rpg_parcela"),
        {nossoNumero});
    QList<AssociadoNossoNumero> r;
    for (int i = 0; i < l.tamanho(); ++i) {
        const auto t = [&](const char *campo) { return l.valor(i, QString::fromLatin1(campo)).toString(); };
        AssociadoNossoNumero a;
        a.contrato = t("pes_contrato");
        a.nome = t("pes_nome");
        a.fone = t("pes_fone");
        a.cobrador = t("col_nome");
        a.empresa = t("emp_razao");
        a.situacao = t("pes_tpcontrato").trimmed();
        a.conta = t("cta_descricao");
        a.vencimento = l.valor(i, QStringLiteral("rpg_dtvencimento")).toDate();
        a.valor = Money::fromVariant(l.valor(i, QStringLiteral("rpg_valor")));
        a.pago = Money::fromVariant(l.valor(i, QStringLiteral("rpg_vlrpago")));
        r.append(a);
    }
    return r;
}

namespace {
QList<int> empresasVisiveis()
{
    QList<int> r;
    for (const QString &parte : sessao().InfoUsuario.Usr_EmpVisualiza.split(u',')) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (ok) r << codigo;
    }
    return r;
}
}  // namespace

QList<TituloVencimentoDiario> BuscaVencimentosDiarios(TDm &dm, const FiltroVencimentoDiario &f)
{
    QVariantList v{f.hoje};
    QString sql = QStringLiteral(
        "select recpag.rpg_codigo, recpag.rpg_parcela, recpag.rpg_dtvencimento, recpag.rpg_valor, recpag.pes_codigo, "
        "datediff(day, recpag.rpg_dtvencimento, cast(? as date)) dias, pessoa.pes_nome, pessoa.pes_contrato, "
        "pessoa.pes_fone, pessoa.pes_celular "
        "from recpag join pessoa on (pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1) "
        "where recpag.rpg_vlrpendente > 0 and coalesce(recpag.rpg_agrupamento,0) = 0 and recpag.rpg_tipo = 1 "
        "and coalesce(recpag.pes_natureza, 1) = 1 "
        "and coalesce(recpag.rpg_nossonumero,'') <> '' and recpag.rpg_dtvencimento is not null "
        "and coalesce(pessoa.pes_excluido,0) = 0");
    if (f.membro > 0) {
        sql += QStringLiteral(" and recpag.pes_codigo = ?");
        v << f.membro;
    }
    if (f.de.isValid()) {
        sql += QStringLiteral(" and recpag.rpg_dtvencimento >= ?");
        v << f.de;
    }
    if (f.ate.isValid()) {
        sql += QStringLiteral(" and recpag.rpg_dtvencimento <= ?");
        v << f.ate;
    }
    FiltroSql codigos;
    codigos.acrescentaLista(QStringLiteral("recpag.emp_codigo"), f.empresas.isEmpty() ? empresasVisiveis() : f.empresas);
    if (!f.contas.isEmpty()) codigos.acrescentaLista(QStringLiteral("recpag.cta_codigo"), f.contas);
    sql += codigos.condicao;
    v << codigos.valores;
    sql += QStringLiteral(" order by recpag.rpg_dtvencimento asc, recpag.rpg_parcela");

    const Linhas l = LeLinhas(dm, sql, v);
    QList<TituloVencimentoDiario> r;
    r.reserve(l.tamanho());
    for (int i = 0; i < l.tamanho(); ++i) {
        const auto c = [&](const char *campo) { return l.valor(i, QString::fromLatin1(campo)); };
        TituloVencimentoDiario t;
        t.codigo = c("rpg_codigo").toLongLong();
        t.parcela = c("rpg_parcela").toInt();
        t.pessoa = c("pes_codigo").toLongLong();
        t.contrato = c("pes_contrato").toString();
        t.nome = c("pes_nome").toString();
        t.fone = c("pes_fone").toString();
        t.celular = c("pes_celular").toString();
        t.vencimento = c("rpg_dtvencimento").toDate();
        t.valor = Money::fromVariant(c("rpg_valor"));
        t.dias = c("dias").toInt();
        r.append(t);
    }
    return r;
}

namespace {
// The code of the title's slip of the account, for that value and due date;
// empty for a title whose slip cannot be built.
QString codigoDoTitulo(const TInfoCta &conta, const QString &nossoNumero, const Money &valor, const QDate &vencimento)
{
    TRLBTitulo t;
    PreencheCedenteConta(t, conta);
    t.NossoNumero = nossoNumero;
    t.ValorDocumento = valor;
    t.DataVencimento = vencimento;
    try {
        return t.CodigoBarra().Codigo;
    } catch (const std::exception &) {
        return {};
    }
}
}  // namespace

namespace {
// Every run of characters of a slip code's free field (each once, 325 at
// most for its 25 digits): the texts a slip number it carries may be stored as.
QVariantList trechosDoCampoLivre(const QString &campo)
{
    QVariantList r;
    QSet<QString> vistos;
    for (qsizetype inicio = 0; inicio < campo.size(); ++inicio)
        for (qsizetype tamanho = 1; inicio + tamanho <= campo.size(); ++tamanho) {
            const QString trecho = campo.mid(inicio, tamanho);
            if (vistos.contains(trecho)) continue;
            vistos.insert(trecho);
            r << trecho;
        }
    return r;
}
}  // namespace

QList<TituloDoCodigo> TitulosDoCodigoBarras(TDm &dm, const QString &codigo)
{
    if (codigo.size() != 44 || CodigoBarrasDosDigitos(codigo) != codigo) return {};
    QHash<int, TInfoCta> contas;
    QVariantList valores;
    for (const TInfoCta &c : CarregaContasBoleto(dm))
        if (c.cta_codigo > 0 && c.cta_banco == codigo.left(3)) {
            contas.insert(c.cta_codigo, c);
            valores << c.cta_codigo;
        }
    if (contas.isEmpty()) return {};
    const QString marcas = QStringList(contas.size(), QStringLiteral("?")).join(u',');
    const QVariantList doBanco = valores;
    // For the value the code carries (none for a carteira that prints no
    // value: such a code has no factor either), due on a date its factor
    // stands for (any, for a code without one: a title with no due date).
    const Money valor = Money::fromUnits(codigo.mid(9, 10).toLongLong());
    valores << valor.toVariant();
    QString sql = QStringLiteral("select rpg_nossonumero, cta_codigo, rpg_valor, rpg_dtvencimento from recpag "
                                 "where rpg_tipo = 1 and coalesce(rpg_nossonumero, '') <> '' and cta_codigo in (") +
                  marcas + QStringLiteral(") and rpg_valor = ?");
    const int fator = codigo.mid(5, 4).toInt();
    const QVariantList datas = fator > 0 ? vencimentosDoFator(fator) : QVariantList{QDate()};
    if (fator > 0) {
        sql += QStringLiteral(" and rpg_dtvencimento in (") + QStringList(datas.size(), QStringLiteral("?")).join(u',') +
               u')';
        valores += datas;
    }
    sql += QStringLiteral(" order by cta_codigo, rpg_nossonumero");
    const Linhas titulos = LeLinhas(dm, sql, valores);
    QList<TituloDoCodigo> r;
    for (int i = 0; i < titulos.tamanho(); ++i) {
        const int conta = titulos.valor(i, QStringLiteral("cta_codigo")).toInt();
        const QString numero = titulos.valor(i, QStringLiteral("rpg_nossonumero")).toString().trimmed();
        if (codigoDoTitulo(contas.value(conta), numero,
                           Money::fromVariant(titulos.valor(i, QStringLiteral("rpg_valor"))),
                           titulos.valor(i, QStringLiteral("rpg_dtvencimento")).toDate()) != codigo)
            continue;
        const TituloDoCodigo achado{numero, conta};
        // The instalments of one slip number of an account are one slip.
        if (!r.contains(achado)) r << achado;
    }
    if (!r.isEmpty()) return r;

    // Printed before its title changed: the code's free field holds the slip
    // number (as its module writes it, the title's digits among them), and
    // the slip built with the code's value and due date gives the code back.
    // The numbers looked for are the free field's runs of digits, each found
    // through the slip number's index ("+ 0": not the account's, which would
    // walk every title of the accounts): no title is read but those of such
    // a number.
    const QVariantList trechos = trechosDoCampoLivre(codigo.mid(19));
    const Linhas numerados = LeLinhas(
        dm,
        QStringLiteral("select distinct cta_codigo, rpg_nossonumero from recpag where rpg_tipo = 1 "
                       "and cta_codigo + 0 in (") +
            marcas + QStringLiteral(") and rpg_nossonumero in (") +
            QStringList(trechos.size(), QStringLiteral("?")).join(u',') +
            QStringLiteral(") order by cta_codigo, rpg_nossonumero"),
        doBanco + trechos);
    // Of the due dates a factor stands for, the slip's is the nearest to today.
    QVariantList proximas = datas;
    const QDate hoje = QDate::currentDate();
    std::sort(proximas.begin(), proximas.end(), [&hoje](const QVariant &a, const QVariant &b) {
        return std::abs(hoje.daysTo(a.toDate())) < std::abs(hoje.daysTo(b.toDate()));
    });
    for (int i = 0; i < numerados.tamanho(); ++i) {
        const int conta = numerados.valor(i, QStringLiteral("cta_codigo")).toInt();
        const QString numero = numerados.valor(i, QStringLiteral("rpg_nossonumero")).toString().trimmed();
        for (const QVariant &data : std::as_const(proximas)) {
            if (codigoDoTitulo(contas.value(conta), numero, valor, data.toDate()) != codigo) continue;
            TituloDoCodigo achado{numero, conta, true, valor, data.toDate()};
            if (!r.contains(achado)) r << achado;
            break;
        }
    }
    return r;
}

}  // namespace velkor
