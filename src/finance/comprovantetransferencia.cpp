/*
 * Turns the debit row of a transfer into a printable receipt in two steps. MontaComprovante checks
 * the row, reads the other side of the transfer and fills a structure with finished text.
 * RelatorioComprovante then lays that text out on an A4 page without touching the database.
 * Formatting of values and dates therefore belongs to the first step and positions to the second.
 */
#include "finance/comprovantetransferencia.h"

#include "core/base/carimbos.h"
#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/report/relatorio.h"
#include "finance/financeiro.h"


namespace velkor::financeiro {

namespace {

// The other side of the transfer: the account it went to and its history.
const ColunasRegistro<ComprovanteTransferencia> &colunasComprovanteTransferencia()
{
    // Built on the first call and reused; the names must match the columns returned by the query
    // in MontaComprovante.
    static const auto c = ColunasRegistro<ComprovanteTransferencia>()
        .texto(QStringLiteral("cta_descricao"), &ComprovanteTransferencia::destino)
        .texto(QStringLiteral("bcx_historico"), &ComprovanteTransferencia::referente);
    return c;
}

}  // namespace

QString DataPorExtenso(const QDate &d)
{
    static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                  "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // Must come before the month lookup: an invalid date has month 0, which would index the table
    // at -1.
    if (!d.isValid()) return {};
    // The day is padded to two digits, so 5 March 2026 gives "05 DE MARCO DE 2026".
    return QStringLiteral("%1 DE %2 DE %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(meses[d.month() - 1]))
        .arg(d.year());
}

Desfecho MontaComprovante(TDm &dm, const LinhaExtrato *linha, const QString &contaOrigem, ComprovanteTransferencia *c)
{
    // Comes first because the checks below dereference the row.
    if (!linha || linha->anterior) return Desfecho::recusado(SelecioneTransferencia);
    if (linha->codTransf <= 0) return Desfecho::recusado(NaoETransferencia);
    if (linha->natureza != Debito) return Desfecho::recusado(NaoEOrigem);
    // A cheque moved by the portfolio keeps its row where it was: the
    // destination is the account the exit's credit reached, when that is
    // not the debit's own (a desk's transfer, or an earlier version's).
    const std::optional<ComprovanteTransferencia> destino = colunasComprovanteTransferencia().primeiro(
        dm,
        QStringLiteral("select c.cta_descricao, b.bcx_historico from bancocaixa b "
                       "left join conta c on c.cta_codigo = coalesce((select first 1 nullif(k.cta_codigo, d.cta_codigo) "
                       "from bancocaixa d join bancocaixa k on k.bcx_codtransf = b.bcx_codigo and k.bcx_tipo = ? "
                       "and k.bcx_codigo < d.bcx_codigo where d.bcx_codigo = ? and b.bcx_tipo = ? "
                       "order by k.bcx_codigo desc), b.cta_codigo) where b.bcx_codigo = ?"),
        {meio::CreditoTransfCheque, linha->codigo, meio::Cheque, linha->codTransf});
    // Suppose debit 50 on account 1 points at cheque 40. If the newest transfer credit below 50 is
    // on account 2, the destination is account 2. If that credit is on account 1, nullif discards
    // it and the cheque row's own account is used. No row at all under codTransf gets the same
    // refusal as a row without a link.
    if (!destino) return Desfecho::recusado(NaoETransferencia);
    const auto &emp = sessao().InfoEmp;
    *c = *destino;
    // These fields are set after the copy above, which replaces the whole structure and would wipe
    // them.
    c->origem = contaOrigem;
    c->valor = linha->valor.toBr();
    c->usuario = UsuarioLog();
    // The date in words is the row's issue date while the stamp after "ÀS" is when it was
    // recorded, so the two can show different days.
    c->localData = emp.Emp_Cidade + QStringLiteral(" - ") + emp.Emp_UF + QStringLiteral(" ") +
                   DataPorExtenso(linha->emissao) + QStringLiteral(" ÀS ") +
                   linha->gerou.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return Desfecho::feito();
}

std::unique_ptr<relatorio::Relatorio> RelatorioComprovante(const ComprovanteTransferencia &c)
{
    using namespace relatorio;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Comprovante de transferência");
    r->papel = Papel::A4();
    const double l = r->papel.larguraUtil();
    Banda &b = r->detalhe;
    b.altura = 95;
    b.retangulo(0, 0, l, 94, Qt::black);
    b.rotulo(4, 4, l - 8, 6, c.localData);
    b.retangulo(4, 12, l - 8, 8, Qt::black, QColor(135, 206, 235));
    b.rotulo(6, 13, l - 12, 6, QStringLiteral("COMPROVANTE DE TRANSFERÊNCIA")).fonte.negrito = true;
    const struct {
        double y;
        const char *rot;
        QString valor;
    } linhas[] = {{24, "Origem : ", c.origem}, {31, "Destino :", c.destino}, {38, "Valor :", c.valor}};
    // Values start at 38 and are l - 44 wide, so they end at l - 6, the same margin the labels
    // keep on the left.
    for (const auto &x : linhas) {
        b.rotulo(6, x.y, 30, 6, QString::fromUtf8(x.rot)).fonte.negrito = true;
        b.rotulo(38, x.y, l - 44, 6, x.valor);
    }
    b.rotulo(6, 45, 30, 6, QStringLiteral("Referente a :")).fonte.negrito = true;
    b.rotulo(38, 45, l - 44, 18, c.referente);
    // The signature line and its caption are both 90 wide and centred on the page: from l / 2 - 45
    // to l / 2 + 45.
    b.linha(l / 2 - 45, 75, l / 2 + 45, 75);
    b.rotulo(l / 2 - 45, 76, 90, 6, QStringLiteral("RESPONSÁVEL"));
    b.rotulo(6, 85, 30, 6, QStringLiteral("Usuário :")).fonte.negrito = true;
    b.rotulo(38, 85, l - 44, 6, c.usuario);
    // A single dummy row is enough, since the band's text comes from c and not from the data.
    r->dados = std::make_shared<DadosMemoria>(QStringList{QStringLiteral("X")}, std::vector<QVariantList>{{1}});
    return r;
}

}  // namespace velkor::financeiro
