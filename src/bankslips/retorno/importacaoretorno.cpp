#include "bankslips/retorno/importacaoretorno.h"

#include "bankslips/erroboleto.h"
#include "bankslips/remessa.h"
#include "bankslips/retorno/contaretorno.h"
#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"
#include "core/database/medidascolunas.h"
#include "core/database/preparados.h"
#include "finance/financeiro.h"
#include "finance/liquidacao.h"
#include "members/associado.h"
#include "members/carnependente.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velkor::retorno {

namespace {

const QString FormRetorno = QStringLiteral("FrmRetornoBanco");

// The titles of the account a line may be of, read in one pass: the slip
// number, then the title's columns a line takes. The import looks at
// receivable titles of members: it settles the open ones and lists the
// settled ones as such (a renamed copy of a return imported before), and
// those a renegotiation absorbed, whose old slip the bank may still receive. Each
// title is of the person of its own nature, since member and supplier codes
// may coincide; an older title without one is of the member of its code, or
// of the one person with the code when no member has it.
QString selectTitulos(Modo modo)
{
    const QString sql = QStringLiteral(
        "select r.rpg_nossonumero, p.pes_nome, r.rpg_documento, r.rpg_dtvencimento, r.rpg_valor, r.rpg_codigo, "
        "r.rpg_parcela, r.cta_codigo, r.rpg_vlrpendente, p.pes_codigo, p.pes_contrato, p.emp_codigo, r.emp_codigo as rpg_empresa, r.ret_codigo, "
        "iif(r.rpg_tipo = 3, coalesce(r.rpg_agrupamento, 0), 0) as renegociacao "
        "from recpag r inner join pessoa p on (r.pes_codigo = p.pes_codigo and p.pes_natureza = "
        "coalesce(r.pes_natureza, (select min(x.pes_natureza) from pessoa x where x.pes_codigo = r.pes_codigo))) "
        "where r.cta_codigo = ? and p.pes_codigo > 0 and r.rpg_nossonumero is not null");
    if (modo == Modo::Situacao) return sql;
    return sql + QStringLiteral(" and r.rpg_tipo in (1, 3) and p.pes_natureza = 1");
}

// The slip number as the titles store it: a whole number, no leading zeros.
std::optional<QString> numeroTitulo(const QString &nossoNumero)
{
    bool ok = false;
    const qint64 n = nossoNumero.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return std::nullopt;
    return QString::number(n);
}

// A title's slip number as the database compares it: without its trailing blanks.
QString numeroGuardado(const QVariant &coluna)
{
    QString numero = LeColunaTexto(coluna);
    while (numero.endsWith(u' ')) numero.chop(1);
    return numero;
}

// The title's part of a line.
const ColunasRegistro<LinhaRetorno> &colunasTitulo()
{
    static const ColunasRegistro<LinhaRetorno> c = [] {
        using L = LinhaRetorno;
        ColunasRegistro<L> t;
        t.texto(QStringLiteral("pes_nome"), &L::nome)
            .texto(QStringLiteral("rpg_documento"), &L::documento)
            .data(QStringLiteral("rpg_dtvencimento"), &L::vencimento)
            .valor(QStringLiteral("rpg_valor"), &L::valor)
            .inteiro(QStringLiteral("rpg_codigo"), &L::codigo)
            .inteiro(QStringLiteral("rpg_parcela"), &L::parcela)
            .inteiro(QStringLiteral("cta_codigo"), &L::conta)
            .valor(QStringLiteral("rpg_vlrpendente"), &L::pendente)
            .inteiro(QStringLiteral("pes_codigo"), &L::membro)
            .texto(QStringLiteral("pes_contrato"), &L::contrato)
            .inteiro(QStringLiteral("emp_codigo"), &L::empresa)
            .inteiro(QStringLiteral("rpg_empresa"), &L::empresaTitulo)
            .inteiro(QStringLiteral("ret_codigo"), &L::retornoAnterior)
            .inteiro(QStringLiteral("renegociacao"), &L::renegociacao);
        return t;
    }();
    return c;
}

// Gives the lines of `linhasDoNumero` (slip number -> its lines) their title
// from one read of the account's titles, not a look-up a line: every look-up
// of one number went through the account's titles all the same. A number
// stored on several titles takes the first the database gives; for the
// import, the first open one a renegotiation did not absorb when there is one.
void procuraTitulos(TDm &dm, Modo modo, int conta, QHash<QString, QList<int>> linhasDoNumero,
                    QList<LinhaRetorno> &linhas)
{
    if (linhasDoNumero.isEmpty()) return;
    QSqlQuery q = dm.executa(selectTitulos(modo), {conta}, true);
    const QSqlRecord molde = q.record();
    const int colunaNumero = molde.indexOf(QStringLiteral("rpg_nossonumero"));
    while (ProximaLinha(dm, q) && !linhasDoNumero.isEmpty()) {
        const QString numero = numeroGuardado(q.value(colunaNumero));
        const auto achado = linhasDoNumero.find(numero);
        if (achado == linhasDoNumero.end()) continue;
        const QSqlRecord titulo = LinhaNoMolde(q, molde);
        for (int i : *achado) colunasTitulo().le(titulo, linhas[i]);
        const LinhaRetorno &lida = linhas[achado->front()];
        if (modo == Modo::Importacao && (lida.pendente <= Money{} || lida.renegociacao > 0)) continue;
        linhasDoNumero.erase(achado);
    }
}

// A title of a slip register settled outside any return (at the desk, a
// waiver), on the day the settlement names.
struct BaixaForaDoRetorno {
    int conta = 0;
    QDate dia;
};

// The titles of `contas` with a slip number settled outside any return on
// or after `desde` (whenever, with no day), by their number as stored. Read
// from the settlements of those days (by their day's index), each with its
// title: a register's older titles are not read.
QHash<QString, QList<BaixaForaDoRetorno>> baixasForaDoRetorno(TDm &dm, const QSet<int> &contas, const QDate &desde)
{
    QHash<QString, QList<BaixaForaDoRetorno>> r;
    QVariantList valores;
    QList<int> ordem(contas.cbegin(), contas.cend());
    std::sort(ordem.begin(), ordem.end());
    for (const int c : std::as_const(ordem)) valores << c;
    // The settlements lead (an outer join keeps them first), found by their
    // day; "+ 0" keeps the engine from reading every settlement of no return
    // through the return's index instead.
    QString sql = QStringLiteral(
                      "select r.cta_codigo, r.rpg_nossonumero, b.bxa_dtbaixa from baixa b left join recpag r on "
                      "r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela where b.ret_codigo + 0 is null "
                      "and r.rpg_nossonumero is not null and r.cta_codigo in (") +
                  QStringList(ordem.size(), QStringLiteral("?")).join(u',') + u')';
    if (desde.isValid()) {
        sql += QStringLiteral(" and b.bxa_dtbaixa >= ?");
        valores << desde;
    }
    const Linhas baixas = LeLinhas(dm, sql, valores);
    for (const QVariantList &b : baixas.valores)
        r[numeroGuardado(b.value(1))] << BaixaForaDoRetorno{b.value(0).toInt(), b.value(2).toDate()};
    return r;
}

// Each line's title in the account read, or whose line it is. A line of
// another register is looked up nowhere (its number may name a title of this
// one), and one whose fields cannot tell its register is listed as such. A
// line that registers equal to this one for the file may be of (its fields
// name none of them alone) is the one's whose open title its number names;
// one that names open titles in several of them cannot be told, whichever
// register is read (listed, naming them, and settled in none). With none
// open, it is this one's when its number names a title here (listed as
// settled), otherwise the one's whose settled title it names. A line whose
// payment a read settled here (`baixadasAqui`) stays this one's. A number
// open in one of those registers alone, whose title in another of them was
// settled outside any return on or after the line's payment day (or a few
// days before it: DiasDoComprovante), cannot be told either: that
// settlement may be the office's, by hand, of this very payment (a line
// listed as of no register, settled at the desk; a payer's receipt shown
// there), and the open title is not what the bank was paid for.
void procuraTitulosDasContas(TDm &dm, Modo modo, const TInfoCta &conta, const QList<RegistroDaLinha> &registros,
                             const QHash<QString, QList<int>> &linhasDoNumero, const QSet<int> &baixadasAqui,
                             QList<LinhaRetorno> &linhas)
{
    const auto registro = [&](int i) { return i < registros.size() ? &registros[i] : nullptr; };
    QHash<int, QHash<QString, QList<int>>> porConta;  // the numbers to look up in each register
    QList<TInfoCta> outras;                           // the other registers to look in, in their order
    for (auto n = linhasDoNumero.cbegin(); n != linhasDoNumero.cend(); ++n)
        for (int i : n.value()) {
            const RegistroDaLinha *d = registro(i);
            if (!d) porConta[conta.cta_codigo][n.key()] << i;
            else if (d->dono == DonoDaLinha::Escolhida)
                for (const TInfoCta &c : d->contas) {
                    porConta[c.cta_codigo][n.key()] << i;
                    if (c.cta_codigo != conta.cta_codigo &&
                        std::none_of(outras.cbegin(), outras.cend(),
                                     [&](const TInfoCta &o) { return o.cta_codigo == c.cta_codigo; }))
                        outras << c;
                }
        }
    for (int i = 0; i < linhas.size(); ++i) {
        const RegistroDaLinha *d = registro(i);
        if (d && d->dono == DonoDaLinha::Outra) linhas[i].outraConta = NomesDasContas(d->contas, QStringLiteral(" OU "));
        if (d && d->dono == DonoDaLinha::Indefinida) {
            linhas[i].contaIndefinida = NomesDasContas(d->contas, QStringLiteral(" OU "));
            linhas[i].motivoIndefinida = d->motivo.toUpper();
        }
    }
    const QList<LinhaRetorno> lidas = linhas;
    procuraTitulos(dm, modo, conta.cta_codigo, porConta.take(conta.cta_codigo), linhas);

    // In the registers equal to this one for the file: where each line's
    // number names a title, and where an open one.
    std::sort(outras.begin(), outras.end(), [](const TInfoCta &a, const TInfoCta &b) {
        return std::pair(a.cta_descricao, a.cta_codigo) < std::pair(b.cta_descricao, b.cta_codigo);
    });
    QHash<int, QList<TInfoCta>> abertas, achadas;  // by line, in the registers' order
    for (const TInfoCta &c : std::as_const(outras)) {
        const QHash<QString, QList<int>> &numeros = porConta[c.cta_codigo];
        QList<LinhaRetorno> nela(linhas.size());
        procuraTitulos(dm, modo, c.cta_codigo, numeros, nela);
        for (const QList<int> &doNumero : numeros)
            for (int i : doNumero) {
                if (!nela[i].encontrado()) continue;
                achadas[i] << c;
                if (nela[i].pendente > Money{}) abertas[i] << c;
            }
    }
    // Where each line that registers equal for it may be of is open, and,
    // for those open in one alone, the others' settlements outside any return
    // since the earliest of their payment days.
    QHash<int, QList<TInfoCta>> emAbertoDa;
    QSet<int> comUmaAberta;
    QDate desde;
    bool semDia = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const RegistroDaLinha *d = registro(i);
        if (!d || d->dono != DonoDaLinha::Escolhida || d->contas.size() < 2 || baixadasAqui.contains(i)) continue;
        const LinhaRetorno &l = linhas[i];
        QList<TInfoCta> &emAberto = emAbertoDa[i];
        emAberto = abertas.value(i);
        if (l.encontrado() && l.pendente > Money{}) emAberto.prepend(conta);
        // Only a payment can be one the office settled by hand.
        if (emAberto.size() != 1 || !l.liquidado) continue;
        for (const TInfoCta &c : d->contas)
            if (c.cta_codigo != emAberto.front().cta_codigo) comUmaAberta.insert(c.cta_codigo);
        const QDate dia = lidas[i].pagamento;
        if (!dia.isValid()) semDia = true;
        else if (!desde.isValid() || dia < desde) desde = dia;
    }
    const QHash<QString, QList<BaixaForaDoRetorno>> foraDoRetorno =
        comUmaAberta.isEmpty() ? QHash<QString, QList<BaixaForaDoRetorno>>()
                               : baixasForaDoRetorno(dm, comUmaAberta,
                                                     semDia ? QDate() : desde.addDays(-DiasDoComprovante));
    for (auto n = linhasDoNumero.cbegin(); n != linhasDoNumero.cend(); ++n) {
        const auto baixas = foraDoRetorno.constFind(n.key());
        if (baixas == foraDoRetorno.cend()) continue;
        for (const int i : n.value()) {
            const QList<TInfoCta> &emAberto = emAbertoDa.value(i);
            if (emAberto.size() != 1 || !lidas[i].liquidado) continue;
            const QDate pagamento = lidas[i].pagamento;
            QSet<int> nelas;
            QDate ultima;
            for (const BaixaForaDoRetorno &b : *baixas) {
                if (b.conta == emAberto.front().cta_codigo ||
                    (pagamento.isValid() && b.dia < pagamento.addDays(-DiasDoComprovante)))
                    continue;
                nelas.insert(b.conta);
                if (!ultima.isValid() || b.dia > ultima) ultima = b.dia;
            }
            QList<TInfoCta> foras;
            for (const TInfoCta &c : registro(i)->contas)
                if (nelas.contains(c.cta_codigo)) foras << c;
            if (foras.isEmpty()) continue;
            QList<TInfoCta> nomeadas;
            for (const TInfoCta &c : registro(i)->contas)
                if (c.cta_codigo == emAberto.front().cta_codigo || nelas.contains(c.cta_codigo)) nomeadas << c;
            LinhaRetorno &l = linhas[i];
            l = lidas[i];
            l.contaIndefinida = NomesDasContas(nomeadas, QStringLiteral(" OU "));
            l.motivoIndefinida = NumeroBaixadoForaDoRetorno
                                     .arg(emAberto.front().cta_descricao.trimmed(),
                                          NomesDasContas(foras, QStringLiteral(" E ")), formataData(ultima),
                                          pagamento.isValid() ? formataData(pagamento) : QStringLiteral("SEM DIA"))
                                     .toUpper();
            emAbertoDa.remove(i);
        }
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const RegistroDaLinha *d = registro(i);
        if (!emAbertoDa.contains(i)) continue;
        LinhaRetorno &l = linhas[i];
        const QList<TInfoCta> &emAberto = emAbertoDa[i];
        if (emAberto.size() == 1 && emAberto.front().cta_codigo == conta.cta_codigo) continue;
        // Settled here, open nowhere: listed as such. Named nowhere: not found.
        if (emAberto.isEmpty() && (l.encontrado() || !achadas.contains(i))) continue;
        l = lidas[i];
        if (emAberto.size() > 1) {
            l.contaIndefinida = NomesDasContas(emAberto, QStringLiteral(" OU "));
            l.motivoIndefinida =
                NumeroEmAbertoNasContas.arg(NomesDasContas(emAberto, QStringLiteral(" E ")), d->motivo).toUpper();
        } else {
            l.outraConta = NomesDasContas(emAberto.isEmpty() ? achadas.value(i) : emAberto, QStringLiteral(" OU "));
        }
    }
}

using Titulo = std::pair<qint64, int>;

// A register that settled a line of the file.
struct BaixadaPor {
    int conta = 0;
    QString nome;  // the register's description
    // Settled by another file's import (its content another): its name and day.
    QString arquivo;
    QDate dia;
};

// Which lines of the file an import recorded before its lines' payments
// were (an older one) settled, being of this same file (of its content, a
// renamed copy too), in one of `contas`, by line; the first of
// `contas` first; no register for a line none settled. A read recorded with
// its content is of this file when the content is the same; one recorded
// before it was, when it has the file's name and recorded as many lines
// with the same slip numbers in the same order. Its line settled a title when the title recorded with it (by its
// number, for an import recorded before the titles were) was settled by that
// import and still is (a reversal takes the settlement away). A line of no
// title there settled nothing, whatever its number names.
QList<BaixadaPor> baixadasPeloArquivo(TDm &dm, const QList<int> &contas, const LeituraRetorno &r)
{
    QList<BaixadaPor> baixadas(r.linhas.size());
    if (contas.isEmpty() || r.linhas.isEmpty()) return baixadas;
    QVariantList valores;
    QStringList marcas;
    for (const int c : contas) {
        valores << c;
        marcas << QStringLiteral("?");
    }
    // Another file of the same name (a bank that names every day's file
    // alike) is another file: its lines are other payments.
    valores << (r.assinatura.isEmpty() ? QVariant() : QVariant(r.assinatura)) << r.arquivo.left(500);
    const QString leituras =
        QStringLiteral("from retornobanco a join conta c on c.cta_codigo = a.cta_codigo ") +
        QStringLiteral("%1 where a.cta_codigo in (") + marcas.join(u',') +
        QStringLiteral(") and (a.ret_assinatura = ? or (a.ret_assinatura is null and a.ret_arquivo = ?)) ");
    const Linhas eventos = LeLinhas(
        dm,
        QStringLiteral("select a.cta_codigo, a.ret_codigo, c.cta_descricao, e.rbe_nossonumero, e.rpg_codigo, "
                       "e.rpg_parcela, a.ret_assinatura ") +
            leituras.arg(QStringLiteral("join retornobancoevento e on e.cta_codigo = a.cta_codigo "
                                        "and e.ret_codigo = a.ret_codigo and e.rbe_pago is null")) +
            QStringLiteral("order by a.cta_codigo, a.ret_codigo, e.rbe_codigo"),
        valores);
    const Linhas baixados = LeLinhas(
        dm,
        QStringLiteral("select a.cta_codigo, a.ret_codigo, t.rpg_codigo, t.rpg_parcela, t.rpg_nossonumero ") +
            leituras.arg(QStringLiteral("join baixa b on b.ret_codigo = a.ret_codigo join recpag t on "
                                        "t.rpg_codigo = b.rpg_codigo and t.rpg_parcela = b.rpg_parcela "
                                        "and t.cta_codigo = a.cta_codigo")),
        valores);
    using Leitura = std::pair<int, int>;  // account, return
    QHash<Leitura, QSet<Titulo>> titulos;
    QHash<Leitura, QSet<QString>> numeros;
    for (const QVariantList &v : baixados.valores) {
        const Leitura l{v[0].toInt(), v[1].toInt()};
        titulos[l].insert({v[2].toLongLong(), v[3].toInt()});
        numeros[l].insert(numeroGuardado(v[4]));
    }
    for (int inicio = 0; inicio < eventos.tamanho();) {
        const QVariantList &primeiro = eventos.valores[inicio];
        const Leitura leitura{primeiro[0].toInt(), primeiro[1].toInt()};
        int fim = inicio;
        while (fim < eventos.tamanho() && Leitura{eventos.valores[fim][0].toInt(), eventos.valores[fim][1].toInt()} ==
                                              leitura)
            ++fim;
        bool mesmas = fim - inicio == r.linhas.size();
        for (int i = 0; mesmas && i < r.linhas.size(); ++i)
            mesmas = LeColunaTexto(eventos.valores[inicio + i][3]) == r.linhas[i].nossoNumero.left(30);
        for (int i = 0; mesmas && i < r.linhas.size(); ++i) {
            const QVariantList &e = eventos.valores[inicio + i];
            // An import recorded before its lines' titles were (no content
            // either) tells its lines by their numbers.
            const bool antiga = e[6].isNull();
            const auto numero = numeroTitulo(LeColunaTexto(e[3]));
            const bool baixada = antiga ? numero && numeros.value(leitura).contains(*numero)
                                        : titulos.value(leitura).contains({e[4].toLongLong(), e[5].toInt()});
            if (baixada && (baixadas[i].conta == 0 || leitura.first == contas.front()))
                baixadas[i] = {leitura.first, LeColunaTexto(e[2]).trimmed()};
        }
        inicio = fim;
    }
    return baixadas;
}


// A payment as the bank tells it on its line: the slip number (a whole
// number), the day paid and the amount paid. The same payment read again
// from another file (the day's file downloaded again with its header
// restamped, or sent again with a line more, or in the bank's other layout,
// whose occurrence code for a payment is another) has the same; another
// payment of the number (another day, another amount) has another.
QString pagamentoDaLinha(const QString &nossoNumero, const QDate &pagamento, const Money &pago)
{
    const auto numero = numeroTitulo(nossoNumero);
    if (!numero) return {};
    return *numero + u'|' + pagamento.toString(Qt::ISODate) + u'|' + pago.toSql();
}

// Which lines' payments an import in one of `contas` (the registers of the
// bank account, the one read first) recorded and settled, and still holds
// settled (a reversal frees the payment): by line, the register; none for a
// line reported unpaid or whose payment no import settled. Each payment an
// import settled is one line's, in the order of the file's lines, and only
// of a line its own fields let be of that register (two members paying
// slips of one number, day and amount in two carteiras made two payments);
// the register read takes its own first. A payment settled by a file other
// than this one (`assinatura`) names that file. Imports recorded before the
// lines' payments were are not looked at here (baixadasPeloArquivo).
QList<BaixadaPor> pagamentosBaixados(TDm &dm, const QList<int> &contas, const QList<LinhaRetorno> &linhas,
                                     const QString &assinatura)
{
    QList<BaixadaPor> baixadas(linhas.size());
    QHash<QString, QList<int>> linhasDoPagamento;
    QDate primeiro, ultimo;
    bool semDia = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaRetorno &l = linhas[i];
        if (!l.liquidado) continue;
        const QString pagamento = pagamentoDaLinha(l.nossoNumero, l.pagamento, l.pago);
        if (pagamento.isEmpty()) continue;
        linhasDoPagamento[pagamento] << i;
        if (!l.pagamento.isValid()) {
            semDia = true;
            continue;
        }
        if (!primeiro.isValid() || l.pagamento < primeiro) primeiro = l.pagamento;
        if (!ultimo.isValid() || l.pagamento > ultimo) ultimo = l.pagamento;
    }
    if (contas.isEmpty() || linhasDoPagamento.isEmpty()) return baixadas;
    QVariantList valores;
    for (const int c : contas) valores << c;
    QStringList dias;
    if (primeiro.isValid()) {
        dias << QStringLiteral("e.rbe_pagamento between ? and ?");
        valores << primeiro << ultimo;
    }
    if (semDia) dias << QStringLiteral("e.rbe_pagamento is null");
    valores << contas.front();
    // A line that settled a title paid something (a credit of nothing settles none).
    const Linhas eventos = LeLinhas(
        dm,
        QStringLiteral("select e.cta_codigo, c.cta_descricao, e.rbe_nossonumero, e.rbe_pagamento, e.rbe_pago, "
                       "a.ret_arquivo, a.ret_data, a.ret_assinatura from retornobancoevento e "
                       "join conta c on c.cta_codigo = e.cta_codigo "
                       "join retornobanco a on a.ret_codigo = e.ret_codigo and a.cta_codigo = e.cta_codigo "
                       "where e.cta_codigo in (") +
            QStringList(contas.size(), QStringLiteral("?")).join(u',') +
            QStringLiteral(") and e.rbe_pago > 0 and (") + dias.join(QStringLiteral(" or ")) +
            QStringLiteral(") and exists (select 1 from baixa b join recpag t on t.rpg_codigo = b.rpg_codigo "
                           "and t.rpg_parcela = b.rpg_parcela where b.ret_codigo = e.ret_codigo "
                           "and b.rpg_codigo = e.rpg_codigo and b.rpg_parcela = e.rpg_parcela "
                           "and t.cta_codigo = e.cta_codigo) "
                           "order by iif(e.cta_codigo = ?, 0, 1), e.ret_codigo, e.rbe_codigo"),
        valores);
    for (const QVariantList &e : eventos.valores) {
        const auto achado = linhasDoPagamento.constFind(
            pagamentoDaLinha(LeColunaTexto(e[2]), e[3].toDate(), Money::fromVariant(e[4])));
        if (achado == linhasDoPagamento.cend()) continue;
        const int conta = e[0].toInt();
        for (const int i : *achado) {
            const QList<int> &possiveis = linhas[i].contasPossiveis;
            if (baixadas[i].conta != 0 || !(possiveis.isEmpty() || possiveis.contains(conta))) continue;
            baixadas[i] = {conta, LeColunaTexto(e[1]).trimmed()};
            if (LeColunaTexto(e[7]) != assinatura) {
                baixadas[i].arquivo = LeColunaTexto(e[5]).trimmed();
                baixadas[i].dia = e[6].toDate();
            }
            break;
        }
    }
    return baixadas;
}

// The lines a read of the bank account settled before: an older import of
// this same file, or any import of the line's payment; the register read
// first, where one of them is it.
QList<BaixadaPor> baixadasAntes(TDm &dm, int conta, const LeituraRetorno &r)
{
    const QList<int> contas = QList<int>{conta} + r.outrasContas;
    QList<BaixadaPor> baixadas = pagamentosBaixados(dm, contas, r.linhas, r.assinatura);
    if (r.outrasContas.isEmpty()) return baixadas;
    const QList<BaixadaPor> peloArquivo = baixadasPeloArquivo(dm, contas, r);
    for (int i = 0; i < baixadas.size(); ++i)
        if (peloArquivo[i].conta != 0 && (baixadas[i].conta == 0 || peloArquivo[i].conta == conta))
            baixadas[i] = peloArquivo[i];
    return baixadas;
}

// The open titles of the account on which a charge of the bank stands: the
// import books none again on them. None is read when no line carries a charge.
QSet<Titulo> titulosComTarifa(TDm &dm, int conta, const QList<LinhaRetorno> &linhas)
{
    QSet<Titulo> t;
    if (std::none_of(linhas.cbegin(), linhas.cend(),
                     [](const LinhaRetorno &l) { return l.encontrado() && l.tarifa > Money{}; }))
        return t;
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select c.rpg_codtitulocobrado, c.rpg_pcltitulocobrado from recpag c "
                                             "join recpag r on r.rpg_codigo = c.rpg_codtitulocobrado "
                                             "and r.rpg_parcela = c.rpg_pcltitulocobrado "
                                             "where r.cta_codigo = ? and r.rpg_vlrpendente > 0"),
                              {conta});
    for (const QVariantList &v : l.valores) t.insert({v.value(0).toLongLong(), v.value(1).toInt()});
    return t;
}

// What the import will do with each line, and the totals of what it settles.
void decideDestinos(LeituraRetorno &r, Modo modo)
{
    QSet<std::pair<qint64, int>> pagos;
    for (LinhaRetorno &l : r.linhas) {
        if (!l.baixadaEm.isEmpty()) {
            l.destino = Destino::BaixadoEmOutraConta;
        } else if (!l.outraConta.isEmpty()) {
            l.destino = Destino::OutraConta;
        } else if (!l.contaIndefinida.isEmpty()) {
            l.destino = Destino::ContaIndefinida;
        } else if (!l.encontrado()) {
            l.destino = Destino::NaoEncontrado;
        } else if (l.pendente <= Money{}) {
            l.destino = Destino::JaBaixado;
        } else if (modo == Modo::Situacao) {
            l.destino = Destino::Ocorrencia;
        } else if (!l.liquidado) {
            l.destino = Destino::Ocorrencia;
        } else if (l.credito() <= Money{}) {
            // A credit of nothing would close the title with no money behind it.
            l.destino = Destino::SemValorPago;
        } else if (l.renegociacao > 0) {
            // The renegotiation bills the fee now: settling it would count it
            // twice. What the member paid is the office's to settle with him.
            l.destino = Destino::Renegociado;
        } else if (pagos.contains({l.codigo, l.parcela})) {
            l.destino = Destino::Repetido;
        } else {
            pagos.insert({l.codigo, l.parcela});
            l.destino = Destino::Baixa;
            ++r.pagos;
            r.totalPago += l.recebido();
        }
    }
}

QVariant textoOuNulo(const QString &t, int largura) { return TextoValor(t.left(largura), true); }

}  // namespace

DiferencaRetorno DiferencaDoPago(const Money &pendente, const Money &pago, const Money &juros, const Money &desconto)
{
    // The bank's own interest and discount when they account for the
    // payment; otherwise (figures the bank left out) the difference alone.
    if (!juros.isNegative() && !desconto.isNegative() && pendente + juros - desconto == pago) return {juros, desconto};
    const Money diferenca = pago - pendente;
    if (diferenca.isNegative()) return {Money(), -diferenca};
    return {diferenca, Money()};
}

Money LinhaRetorno::recebido() const
{
    if (tarifaNoPago || tarifa <= Money{}) return pago;
    const Money devido = valorBanco + juros - desconto - abatimento;
    return pago != devido && pago + tarifa == devido ? pago + tarifa : pago;
}

QString LinhaRetorno::cliente() const
{
    if (destino == Destino::BaixadoEmOutraConta) return TituloBaixadoEmOutraConta.arg(baixadaEm);
    if (destino == Destino::OutraConta) return TituloDeOutraConta.arg(outraConta);
    if (destino == Destino::ContaIndefinida) return TituloDeContaIndefinida.arg(contaIndefinida);
    if (!encontrado()) return TituloNaoEncontrado;
    if (destino == Destino::JaBaixado) return (retornoAnterior > 0 ? TituloJaBaixadoPorRetorno : TituloJaBaixado) + nome;
    if (destino == Destino::Renegociado) return TituloRenegociadoPrefixo.arg(renegociacao) + nome;
    return QStringLiteral("REF. ") + formataData(vencimento) + u' ' + nome + QStringLiteral(" NN:") + nossoNumero;
}

QString LinhaRetorno::situacao() const
{
    if (destino == Destino::SemValorPago) return PagoSemValor;
    if (destino == Destino::Repetido) return PagoRepetido;
    if (destino == Destino::Renegociado) return PagoRenegociado;
    if (destino == Destino::ContaIndefinida) return ContaIndefinidaNaoBaixada.arg(motivoIndefinida);
    if (destino == Destino::BaixadoEmOutraConta && !baixadaPeloArquivo.isEmpty())
        return PagamentoBaixadoPorOutroArquivo.arg(baixadaPeloArquivo, formataData(baixadaNoDia));
    if (destino == Destino::Baixa && tarifaLancada && tarifa > Money{}) return TarifaJaLancada;
    return {};
}

QString AvisoRenegociados(const LeituraRetorno &leitura)
{
    QStringList texto;
    for (const LinhaRetorno &l : leitura.linhas)
        if (l.destino == Destino::Renegociado)
            texto << LinhaRenegociado.arg(l.nome.trimmed(), l.contrato, l.documento.trimmed(), formataData(l.vencimento),
                                          l.valor.toBr(), QStringLiteral("RENEG %1").arg(l.renegociacao),
                                          l.credito().toBr(), l.nossoNumero.trimmed());
    if (texto.isEmpty()) return {};
    return CabecalhoRenegociados + u'\n' + texto.join(u'\n');
}

QString AvisoTarifasSemPlano(const LeituraRetorno &leitura)
{
    if (sessao().InfoCfg.Cfg_PlcTarBancaria > 0) return {};
    int quantas = 0;
    Money total;
    for (const LinhaRetorno &l : leitura.linhas)
        if (l.destino == Destino::Baixa && l.tarifa > Money{} && !l.tarifaLancada) {
            ++quantas;
            total += l.tarifa;
        }
    if (quantas == 0) return {};
    return TarifasSemPlano.arg(quantas).arg(total.toBr(), financeiro::SemPlanoDeContas);
}

QString AvisoPagamentosSemConta(const LeituraRetorno &leitura)
{
    int quantos = 0;
    Money total;
    for (const LinhaRetorno &l : leitura.linhas)
        if (l.destino == Destino::ContaIndefinida && l.liquidado && l.pago > Money{}) {
            ++quantos;
            total += l.pago;
        }
    if (quantos == 0) return {};
    return PagamentosSemConta.arg(quantos).arg(total.toBr());
}

bool LeituraRetorno::temPagoSemValor() const
{
    bool algumaOcorrencia = false;
    for (const LinhaRetorno &l : linhas) {
        if (l.destino == Destino::SemValorPago) return true;
        algumaOcorrencia = algumaOcorrencia || !l.ocorrencia.isEmpty();
    }
    // Returns that tell no occurrence at all (banks 275 and 356) tell no payment either.
    return !linhas.isEmpty() && !algumaOcorrencia;
}

QString MensagemLinhasRuins(const LeituraRetorno &leitura)
{
    const QStringList &ruins = leitura.linhasRuins;
    QString texto = ArquivoComLinhasRuins + u'\n' + ruins.mid(0, MaximoLinhasRuinsNaMensagem).join(u'\n');
    if (const qsizetype resto = ruins.size() - MaximoLinhasRuinsNaMensagem; resto > 0)
        texto += QStringLiteral("\n... e mais %1 linha(s) que não puderam ser lidas; a lista inteira está no registro "
                                "de erros (%2).")
                     .arg(resto)
                     .arg(ArquivoLogErro());
    return texto;
}

QString RecusaNomeRetorno(const QString &nome)
{
    const QString fora = CaractereForaDoBanco(nome);
    if (fora.isEmpty()) return {};
    return QStringLiteral("O nome do arquivo \"%1\" tem o caractere %2, que o banco de dados não guarda, e o nome é "
                          "registrado com a importação.\nRenomeie o arquivo sem esse caractere e leia-o novamente.")
        .arg(TextoComCaractereVisivel(nome, fora), DescreveCaractere(fora));
}

bool ArquivoJaImportado(TDm &dm, int conta, const QString &nome)
{
    QSqlQuery q = dm.executa(QStringLiteral("select count(*) from retornobanco where cta_codigo = ? and ret_arquivo = ?"),
                             {conta, nome.left(500)});
    return ProximaLinha(dm, q) && q.value(0).toInt() > 0;
}

namespace {

// A return of no title, as a bank sends one for a day without movement: its
// header and trailer (a CNAB 240 file's lot header and trailer too), all of
// the layout's width, and no detail record.
bool soCabecalhoETrailer(const QStringList &linhas)
{
    if (linhas.size() < 2) return false;
    const qsizetype largura = linhas.front().size();
    if (std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString &l) { return l.size() != largura; })) return false;
    if (largura == 400) return linhas.size() == 2 && linhas.back().startsWith(u'9');
    // The record's kind at position 8: 0 the header, 9 the trailer, 3 a detail.
    return largura == 240 && linhas.front().at(7) == u'0' && linhas.back().at(7) == u'9' &&
           std::none_of(linhas.cbegin(), linhas.cend(), [](const QString &l) { return l.at(7) == u'3'; });
}

// Without bytes, `nome` is the path of the file to read.
Desfecho leRetorno(TDm &dm, const QByteArray *dados, const QString &nome, int conta, Modo modo,
                   LeituraRetorno *leitura)
{
    LeituraRetorno r;
    r.conta = conta;
    r.arquivo = QFileInfo(nome).fileName();
    if (conta <= 0) return Desfecho::recusado(SelecioneConta);
    // The name is recorded with the import: one the database cannot hold
    // would fail the import every time.
    if (const QString recusa = RecusaNomeRetorno(r.arquivo); modo == Modo::Importacao && !recusa.isEmpty())
        return Desfecho::recusado(recusa);
    if (modo == Modo::Importacao && ArquivoJaImportado(dm, conta, r.arquivo))
        return Desfecho::recusado(ArquivoJaImportadoMsg);

    TRLBRemessa cobranca;
    cobranca.NomeArquivo = nome;
    bool temCabecalho = false;  // the bank's module read the file's header
    try {
        const bool lido = dados ? cobranca.LerRetornoDados(*dados) : cobranca.LerRetorno();
        for (const LinhaRejeitada &l : cobranca.LinhasRejeitadas) r.linhasRuins << TextoLinhaRejeitada(l);
        temCabecalho = lido || !r.linhasRuins.isEmpty();
        r.assinatura = QString::fromLatin1(
            QCryptographicHash::hash(cobranca.Linhas.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
        if (r.linhasRuins.isEmpty() && cobranca.Titulos.Count() == 0 && soCabecalhoETrailer(cobranca.Linhas))
            return Desfecho::recusado(ArquivoSemTitulos);
        if (!lido && r.linhasRuins.isEmpty())
            r.linhasRuins << QStringLiteral("Arquivo sem títulos: um retorno tem cabeçalho, detalhes e trailer");
        // The message shows only the first ones: the log keeps them all.
        if (r.linhasRuins.size() > MaximoLinhasRuinsNaMensagem) {
            try {
                GravaLogErro(r.arquivo + QStringLiteral(": ") + ArquivoComLinhasRuins + u'\n' +
                                 r.linhasRuins.join(u'\n'),
                             QString(), FormRetorno);
            } catch (const std::exception &) {
                // The message still names the first lines and counts the rest.
            }
        }
    } catch (const ErroBoleto &e) {
        return Desfecho::erro(ErroAbrirRetorno + u'\n' + e.mensagem());
    }

    QHash<QString, QList<int>> linhasDoNumero;
    r.linhas.reserve(cobranca.Titulos.Count());
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TRLBTitulo &t = cobranca.Titulos.Items(i);
        LinhaRetorno l;
        l.nossoNumero = t.NossoNumero;
        l.ocorrencia = t.DescricaoOcorrenciaOriginal;
        l.liquidado = t.Liquidado;
        l.pagamento = t.DataOcorrencia;
        l.pago = t.ValorRecebido;
        l.valorBanco = t.ValorDocumento;
        l.desconto = t.ValorDesconto;
        l.abatimento = t.ValorAbatimento;
        l.juros = t.ValorMoraJuros;
        l.tarifa = t.ValorDespesaCobranca;
        l.tarifaNoPago = t.RecebidoComDespesa;
        if (const auto numero = numeroTitulo(t.NossoNumero))
            linhasDoNumero[*numero] << i;
        else
            r.linhasRuins << QStringLiteral("Título %1: nosso número \"%2\" não numérico").arg(i + 1).arg(t.NossoNumero);
        r.linhas << std::move(l);
    }

    try {
        // Before any title is matched: another account's slip numbers would match ours.
        const auto dono = temCabecalho ? CarregaContaRetorno(dm, conta) : std::nullopt;
        ContasDoArquivo registros;
        if (dono) {
            if (const QString outra = DivergenciaContaRetorno(cobranca, *dono); !outra.isEmpty())
                return Desfecho::recusado(outra);
            registros = ContasDasLinhas(dm, cobranca, *dono);
            if (!registros.recusa.isEmpty()) return Desfecho::recusado(registros.recusa);
        }
        for (int i = 0; i < r.linhas.size() && i < registros.linhas.size(); ++i)
            for (const TInfoCta &c : registros.linhas[i].contas) r.linhas[i].contasPossiveis << c.cta_codigo;
        TInfoCta lida;
        lida.cta_codigo = conta;
        // One bank payment is settled once: a line whose payment a read of
        // any register of the bank account settled (this same file's, or
        // another file bringing the payment again) is listed as settled
        // there, unless its title here is settled too (listed as such).
        for (const TInfoCta &c : std::as_const(registros.outras)) r.outrasContas << c.cta_codigo;
        const QList<BaixadaPor> baixadas = baixadasAntes(dm, conta, r);
        QSet<int> baixadasAqui;
        for (int i = 0; i < baixadas.size(); ++i)
            if (baixadas[i].conta == conta) baixadasAqui.insert(i);
        const QList<LinhaRetorno> lidas = r.linhas;
        procuraTitulosDasContas(dm, modo, dono ? *dono : lida, registros.linhas, linhasDoNumero, baixadasAqui,
                                r.linhas);
        for (int i = 0; i < r.linhas.size(); ++i) {
            const LinhaRetorno &l = r.linhas[i];
            const BaixadaPor &b = baixadas[i];
            // Its title here settled: listed as such. A payment settled here
            // never settles another open title of its number here either.
            const bool baixadaAqui = l.encontrado() && l.pendente <= Money{};
            if (b.conta == 0 || baixadaAqui || (b.conta == conta && !l.encontrado())) continue;
            r.linhas[i] = lidas[i];
            r.linhas[i].baixadaEm = b.nome;
            r.linhas[i].baixadaPeloArquivo = b.arquivo;
            r.linhas[i].baixadaNoDia = b.dia;
        }
        if (modo == Modo::Importacao) {
            const QSet<Titulo> comTarifa = titulosComTarifa(dm, conta, r.linhas);
            for (LinhaRetorno &l : r.linhas) l.tarifaLancada = comTarifa.contains({l.codigo, l.parcela});
        }
    } catch (const ErroBanco &e) {
        RegistraFalha(e, e.sql(), FormRetorno);
        return Desfecho::erro(ErroAbrirRetorno + u'\n' + e.mensagem());
    }
    decideDestinos(r, modo);
    if (leitura) *leitura = std::move(r);
    return Desfecho::feito();
}

}  // namespace

Desfecho LeRetorno(TDm &dm, const QString &caminho, int conta, Modo modo, LeituraRetorno *leitura)
{
    return leRetorno(dm, nullptr, caminho, conta, modo, leitura);
}

Desfecho LeRetornoDados(TDm &dm, const QByteArray &dados, const QString &nome, int conta, Modo modo,
                        LeituraRetorno *leitura)
{
    return leRetorno(dm, &dados, nome, conta, modo, leitura);
}

namespace {

// Imports in registers of one bank account run one at a time: each holds
// the rows of the registers its file may settle lines in until it commits
// (the account editor's save of them waits as long). One started meanwhile
// waits there, then reads what the other settled: its transaction reads what
// was committed, and a row locked by a read is taken once its holder
// commits, not refused. Held in ascending order, so two imports never wait
// on each other; the lone register of a bank account holds nothing.
void seguraRegistrosDaConta(TDm &dm, const LeituraRetorno &leitura)
{
    if (leitura.outrasContas.isEmpty()) return;
    QList<int> contas = leitura.outrasContas;
    contas << leitura.conta;
    std::sort(contas.begin(), contas.end());
    contas.erase(std::unique(contas.begin(), contas.end()), contas.end());
    for (const int conta : std::as_const(contas))
        PrimeiroValor(dm, QStringLiteral("select cta_codigo from conta where cta_codigo = ? with lock"), {conta});
}

struct Importacao {
    TDm &dm;
    const LeituraRetorno &leitura;
    int caixa;
    qint64 contaUsuario;
    ComandosPreparados sql;
    ResultadoImportacao res;

    Importacao(TDm &d, const LeituraRetorno &l, int cx, qint64 cta)
        : dm(d), leitura(l), caixa(cx), contaUsuario(cta), sql(d)
    {
    }

    Desfecho grava();
    Desfecho registraArquivo();
    // The settlement of a paid line, the title keeping `ocorrencia`.
    financeiro::Liquidacao liquidacao(const LinhaRetorno &l, const QString &ocorrencia) const;
    // The bank's collection charge on it: its payable title written, and its
    // settlement from the same desk and account.
    financeiro::Liquidacao tarifa(const LinhaRetorno &l, const financeiro::Liquidacao &recebimento);
};

Desfecho Importacao::registraArquivo()
{
    // Checked again here: another workstation may have imported it since it was read.
    if (ArquivoJaImportado(dm, leitura.conta, leitura.arquivo)) return Desfecho::recusado(ArquivoJaImportadoMsg);
    res.retorno = int(dm.GeraCodigo(QStringLiteral("gen_retcta%1").arg(leitura.conta)));
    // The screen asks for the file, never a column: a name it cannot keep says so.
    const RotulosDaGravacao rotulos(dm, {{"ret_arquivo", "nome do arquivo"}});
    try {
        // The unique account and name waits for a workstation importing the
        // same file of the account right now, and refuses it once that one commits.
        dm.executa(QStringLiteral("insert into retornobanco (ret_codigo,cta_codigo,ret_data,ret_hora,usu_nome,"
                                  "ret_arquivo,bxa_codigo,ret_assinatura) values (?,?,current_date,?,?,?,0,?)"),
                   {res.retorno, leitura.conta, QTime::currentTime().toString(QStringLiteral("HH:mm")),
                    sessao().InfoUsuario.Usr_Nome.left(60), leitura.arquivo.left(500),
                    TextoValor(leitura.assinatura, true)});
    } catch (const ErroBanco &e) {
        if (e.mensagem().contains(QLatin1String("UX_RETORNOBANCO_CONTA_ARQUIVO"), Qt::CaseInsensitive))
            return Desfecho::recusado(ArquivoJaImportadoMsg);
        throw;
    }
    return Desfecho::feito();
}

financeiro::Liquidacao Importacao::liquidacao(const LinhaRetorno &l, const QString &ocorrencia) const
{
    financeiro::Liquidacao liq;
    liq.caixa = caixa;
    liq.conta = contaUsuario;
    liq.origem = financeiro::origem::Caixa;
    liq.data = QDate::currentDate();
    liq.historico = l.cliente();
    liq.form = FormRetorno;
    liq.retorno = res.retorno;
    liq.ocorrencia = ocorrencia.left(200);
    financeiro::ParcelaLiquidada p;
    p.codigo = l.codigo;
    p.parcela = l.parcela;
    p.pendenteListado = l.pendente;
    const DiferencaRetorno d = DiferencaDoPago(l.pendente, l.recebido(), l.juros, l.desconto + l.abatimento);
    p.juros = d.juros;
    p.desconto = d.desconto;
    p.valor = l.pendente + d.juros;
    liq.parcelas.push_back(p);
    financeiro::MeioLiquidacao m;
    m.valor = l.recebido();
    liq.meios.push_back(m);
    return liq;
}

financeiro::Liquidacao Importacao::tarifa(const LinhaRetorno &l, const financeiro::Liquidacao &recebimento)
{
    financeiro::CustoRecebimento c;
    c.planoConta = sessao().InfoCfg.Cfg_PlcTarBancaria;
    // Whoever imports the file, collecting a title is its own company's cost;
    // an older title without one is of its member's company.
    c.empresa = l.empresaTitulo > 0 ? l.empresaTitulo : l.empresa > 0 ? l.empresa : sessao().InfoUsuario.Usr_EmpCodigo;
    c.centroCusto = BuscaCentroCustoEmpresa(c.empresa);
    c.valor = l.tarifa;
    c.cobrado = {l.codigo, l.parcela};
    c.documento = l.nossoNumero.trimmed();
    c.historico = HistoricoTarifaCobranca.arg(l.nossoNumero.trimmed(), l.nome.trimmed());
    return financeiro::EscreveTituloCusto(dm, sql, recebimento, c);
}

// The file's lines in a few statements prepared once: an event a line, the
// other occurrences on their titles, then the settlements together with
// their credits last (the desk's row is held from there to the commit), and
// the members' status in one statement.
Desfecho Importacao::grava()
{
    res = ResultadoImportacao{};
    seguraRegistrosDaConta(dm, leitura);
    if (Desfecho d = registraArquivo(); !d.ok()) return d;
    // Another import since the file was read here (of this same file in
    // another register, or of another file bringing one of its payments in
    // any) may have settled a payment this one would settle.
    const QList<BaixadaPor> baixadas = baixadasAntes(dm, leitura.conta, leitura);
    for (int i = 0; i < leitura.linhas.size(); ++i) {
        const LinhaRetorno &l = leitura.linhas[i];
        const BaixadaPor &b = baixadas[i];
        if (l.destino == Destino::Baixa && b.conta != 0)
            return Desfecho::recusado(LinhaBaixadaEmOutraConta.arg(l.nossoNumero.trimmed(), b.nome));
    }
    // Each line with the title it named and the payment it tells, which a
    // later read of the bank account looks at.
    for (const LinhaRetorno &l : leitura.linhas)
        sql.executa(QStringLiteral("insert into retornobancoevento (rbe_codigo,cta_codigo,ret_codigo,rbe_nossonumero,"
                                   "rbe_valor,rbe_ocorrencia,rpg_codigo,rpg_parcela,rbe_pagamento,rbe_pago) "
                                   "values (gen_id(gen_retornobancoevento,1),?,?,?,?,?,?,?,?,?)"),
                    {leitura.conta, res.retorno, l.nossoNumero.left(30), l.valor.toVariant(),
                     textoOuNulo(l.ocorrencia, 200), l.encontrado() ? QVariant(l.codigo) : QVariant(),
                     l.encontrado() ? QVariant(l.parcela) : QVariant(),
                     l.pagamento.isValid() ? QVariant(l.pagamento) : QVariant(), l.pago.toVariant()});

    // A settled title keeps the occurrence of its last line in the file that stores one.
    QHash<std::pair<qint64, int>, QString> ultimaOcorrencia;
    QSet<qint64> membros;  // each member's booklet once, however many lines are his
    std::vector<const LinhaRetorno *> pagas;
    for (const LinhaRetorno &l : leitura.linhas) {
        const std::pair<qint64, int> titulo{l.codigo, l.parcela};
        if (l.destino == Destino::Baixa) {
            pagas.push_back(&l);
            ultimaOcorrencia[titulo] = l.ocorrencia;
        } else if (l.destino == Destino::Ocorrencia && !l.ocorrencia.isEmpty()) {
            sql.executa(QStringLiteral("update recpag set rpg_ocoboleto = ?, rpg_dtret = current_date "
                                       "where rpg_codigo = ? and rpg_parcela = ?"),
                        {l.ocorrencia.left(200), l.codigo, l.parcela});
            if (ultimaOcorrencia.contains(titulo)) ultimaOcorrencia[titulo] = l.ocorrencia;
        }
        // A renegotiated fee is not settled: its member's booklet waits for the renegotiation.
        if (l.encontrado() && l.destino != Destino::JaBaixado && l.destino != Destino::Renegociado &&
            !membros.contains(l.membro)) {
            membros.insert(l.membro);
            res.membros << l.membro;
        }
    }

    // Their booklets, due after the commit, are recorded with the money: a
    // workstation that dies in the booklet step leaves them to the next run.
    for (const qint64 m : std::as_const(res.membros)) RegistraCarnePendente(sql, leitura.conta, res.retorno, m);

    // The members' payments first, then the bank's charges on them, all in
    // one run; a title whose charge stands (asked again here, in the
    // import's transaction) gets none.
    std::vector<financeiro::Liquidacao> lote;
    lote.reserve(pagas.size() * 2);
    for (const LinhaRetorno *l : pagas) lote.push_back(liquidacao(*l, ultimaOcorrencia.value({l->codigo, l->parcela})));
    const QSet<Titulo> comTarifa = titulosComTarifa(dm, leitura.conta, leitura.linhas);
    for (std::size_t i = 0; i < pagas.size(); ++i)
        if (pagas[i]->tarifa > Money{} && !comTarifa.contains({pagas[i]->codigo, pagas[i]->parcela}))
            lote.push_back(tarifa(*pagas[i], lote[i]));
    std::vector<qint64> codigos;
    std::size_t recusada = 0;
    Desfecho d = financeiro::EscreveLiquidacoes(sql, lote, &codigos, &recusada);
    if (!d.ok()) {
        if (recusada < pagas.size()) {
            const LinhaRetorno &l = *pagas[recusada];
            if (d.texto == financeiro::ParcelaNaoPendente.arg(l.parcela).arg(l.codigo))
                d.texto = TituloNaoMaisAberto.arg(l.nossoNumero);
        }
        return d;
    }
    res.baixados = int(pagas.size());
    if (!pagas.empty()) res.ultimaBaixa = codigos[pagas.size() - 1];

    // A payment makes active a member with no status or one blocked for
    // pending fees; it never lifts a cancellation, an exclusion or another
    // block (age, user, funeral, pharmacy): those are undone only where they
    // are decided.
    sql.executa(QStringLiteral("update pessoa p set p.pes_situacao = 1 where p.pes_natureza = 1 "
                               "and (p.pes_situacao is null or (p.pes_situacao = ? and p.pes_natbloqueio = ?)) "
                               "and coalesce(p.pes_excluido,0) = 0 "
                               "and p.pes_codigo in (select r.pes_codigo from recpag r "
                               "where r.ret_codigo = ? and r.cta_codigo = ?)"),
                {int(Bloqueado), int(MensalidadesPendentes), res.retorno, leitura.conta});
    sql.executa(QStringLiteral("update retornobanco set bxa_codigo = ? where cta_codigo = ? and ret_codigo = ?"),
                {res.ultimaBaixa, leitura.conta, res.retorno});
    return Desfecho::feito();
}

// The user's desk of today and its state in one read, refused unless it is open.
Desfecho caixaAberto(TDm &dm, int *caixa)
{
    const QDate hoje = QDate::currentDate();
    struct CaixaDoDia {
        int codigo = 0, estado = 0;
    };
    static const ColunasRegistro<CaixaDoDia> colunas = [] {
        ColunasRegistro<CaixaDoDia> t;
        t.inteiro(QStringLiteral("cai_codigo"), &CaixaDoDia::codigo).inteiro(QStringLiteral("cai_status"), &CaixaDoDia::estado);
        return t;
    }();
    const auto doDia = colunas.primeiro(dm,
                                        QStringLiteral("select cai_codigo, cai_status from caixa where col_codigo = ? "
                                                       "and cai_dtabertura = ? order by cai_codigo"),
                                        {sessao().InfoUsuario.Usr_Codigo, hoje});
    const bool existe = doDia && doDia->codigo > 0;
    const int estado = existe ? doDia->estado : int(financeiro::SituacaoCaixaDia::NaoAberto);
    if (estado != financeiro::CaixaAberto) return Desfecho::recusado(MensagemPortaoCaixa(estado, hoje));
    *caixa = doDia->codigo;
    return Desfecho::feito();
}

}  // namespace

Desfecho GravaRetorno(TDm &dm, const LeituraRetorno &leitura, ResultadoImportacao *resultado)
{
    if (!leitura.linhasRuins.isEmpty())
        return Desfecho::recusado(MensagemLinhasRuins(leitura));
    if (leitura.pagos == 0) return Desfecho::recusado(SemTitulosPagos);
    const qint64 contaUsuario = sessao().InfoUsuario.Usr_CC.trimmed().toLongLong();
    if (contaUsuario <= 0) return Desfecho::recusado(SemContaPropria);
    int caixa = -1;
    if (Desfecho d = caixaAberto(dm, &caixa); !d.ok()) return d;

    Importacao imp(dm, leitura, caixa, contaUsuario);
    OpcoesGravacao o;
    o.form = FormRetorno;
    o.falha = FalhaImportacao;
    o.comMotivo = true;  // the database's own text goes under ours
    Desfecho d = ExecutaGravacaoRepetindo(dm, o, [&] { return imp.grava(); });
    if (d.ok() && resultado) *resultado = imp.res;
    return d.ok() ? Desfecho::feito(RetornoImportado) : d;
}

QString GeraCarnesDoRetorno(TDm &dm, const QList<qint64> &membros)
{
    return DesfechoDosCarnes(GeraCarnesPendentes(dm, membros, FormRetorno)).texto;
}

QString ConcluiCarnesPendentes(TDm &dm)
{
    // Those of this connection's own imports, and of connections that ended:
    // another workstation's booklet step still running keeps its own.
    QList<qint64> membros;
    try {
        const Linhas l = LeLinhas(dm, QStringLiteral("select c.pes_codigo, min(c.cpd_data) from carnependente c "
                                                     "where c.cpd_conexao = current_connection "
                                                     "or not exists (select 1 from mon$attachments a "
                                                     "where a.mon$attachment_id = c.cpd_conexao) "
                                                     "group by c.pes_codigo order by 2, 1"));
        for (int i = 0; i < l.tamanho(); ++i) membros << l.valores[i][0].toLongLong();
    } catch (const ErroBanco &e) {
        RegistraFalha(e, e.sql(), FormRetorno);
        return {};
    }
    if (membros.isEmpty()) return {};
    const QList<Desfecho> desfechos = GeraCarnesPendentes(dm, membros, FormRetorno);
    const auto feitos = std::count_if(desfechos.cbegin(), desfechos.cend(), [](const Desfecho &d) { return d.ok(); });
    QStringList texto;
    const QString anterior = QStringLiteral("Um recebimento anterior (importação de retorno ou baixa no caixa) não "
                                            "chegou a gerar o carnê automático de %1 associado(s)");
    if (feitos > 0)
        texto << anterior.arg(feitos) + QStringLiteral("; ele foi gerado agora, para quem ainda o tinha a receber.");
    if (feitos < desfechos.size())
        texto << anterior.arg(desfechos.size() - feitos) + QStringLiteral(", que ainda não pôde ser gerado:\n") +
                     DesfechoDosCarnes(desfechos).texto;
    return texto.join(u'\n');
}

Desfecho ImportaRetorno(TDm &dm, const LeituraRetorno &leitura, ResultadoImportacao *resultado)
{
    ResultadoImportacao res;
    // What an earlier import left undone runs first (the same members may be in this file).
    const QString pendentes = ConcluiCarnesPendentes(dm);
    const Desfecho d = GravaRetorno(dm, leitura, &res);
    if (!pendentes.isEmpty()) res.avisos << pendentes;
    if (!d.ok()) {
        if (resultado) *resultado = res;
        return d;
    }
    // What the office must still settle by hand stays in front of it after the grid is emptied.
    if (const QString r = AvisoRenegociados(leitura); !r.isEmpty()) res.avisos << r;
    if (const QString p = AvisoPagamentosSemConta(leitura); !p.isEmpty()) res.avisos << p;
    // Each member's booklet in a transaction of its own, after the money is in.
    if (const QString a = GeraCarnesDoRetorno(dm, res.membros); !a.isEmpty()) res.avisos << a;
    if (resultado) *resultado = res;
    return d;
}

bool AtualizaSituacao(const LinhaRetorno &l)
{
    if (l.destino != Destino::Ocorrencia) return false;
    const QString codigo = l.ocorrencia.left(2);
    return codigo != QLatin1String("06") && codigo != QLatin1String("10");
}

Desfecho AtualizaSituacaoTitulos(TDm &dm, const LeituraRetorno &leitura, int *atualizados)
{
    int n = 0;
    for (const LinhaRetorno &l : leitura.linhas) {
        if (!AtualizaSituacao(l)) continue;
        const Desfecho d = ExecutaGravacao(dm, QStringLiteral("FrmAtualizarSituacaoTitulo"), [&] {
            dm.executa(QStringLiteral("update recpag set rpg_ocoboleto = ? where rpg_codigo = ? and rpg_parcela = ?"),
                       {textoOuNulo(l.ocorrencia, 59), l.codigo, l.parcela});
            return Desfecho::feito();
        });
        if (!d.ok()) {
            if (atualizados) *atualizados = n;
            return d;
        }
        ++n;
    }
    if (atualizados) *atualizados = n;
    return Desfecho::feito();
}

}  // namespace velkor::retorno
