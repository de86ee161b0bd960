/*
 * Issues the slips of a list of members: it checks who may be listed, numbers their open titles
 * and fills one slip record for each numbered title. GeraBoletos drives the work in two passes.
 * The first loads and numbers every member; the second, over the members sorted by collector,
 * reads the titles back and builds the slips. Both passes choose titles with the same query, so
 * what is printed is what was numbered. Numbering has to come first, as a title without a number
 * is skipped when the slips are read.
 */
#include "bankslips/emissaoboleto.h"

#include "bankslips/erroboleto.h"
#include "core/base/erros.h"
#include "core/base/locale.h"
#include "core/base/textos.h"
#include "core/database/auditoria.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/preparados.h"

#include <QMap>

#include <algorithm>

namespace velkor {

namespace {
QString motivoComContrato(const QString &contrato, const QString &motivo)
{
    return ErroGerarBoleto + QStringLiteral("\nContrato %1: %2").arg(contrato, motivo.trimmed());
}

// The slip account of that code; none when it issues no slips any more.
const TInfoCta *contaBoleto(const QList<TInfoCta> &contas, int codigo)
{
    // Without this test a title with account 0 would match the empty entry that
    // CarregaContasBoleto puts first. The pointer returned below points into the caller's list,
    // which must outlive it.
    if (codigo <= 0) return nullptr;
    for (const TInfoCta &c : contas)
        if (c.cta_codigo == codigo) return &c;
    return nullptr;
}

QString tituloDeixado(const AssociadoBoleto &a, const TituloBoleto &t)
{
    return QStringLiteral("Contrato %1, vencimento %2, nosso número %3 (%4)")
        .arg(a.contrato.trimmed(), formataData(t.vencimento), t.nossoNumero,
             t.conta > 0 ? QStringLiteral("conta %1").arg(t.conta) : QStringLiteral("sem conta"));
}
}  // namespace

Desfecho AssociadoHabilitadoBoleto(TDm &dm, const QString &contrato, qint64 &codigo)
{
    // Stays 0 on every refusal, so a caller can't go on with a code from an earlier call.
    codigo = 0;
    const QString digitos = SomenteDigitos(contrato);
    // A text without digits is refused here, before it could be looked up as contract 0.
    if (digitos.isEmpty()) return Desfecho::recusado(AssociadoSemBoleto);
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select pes_tpcarne, pes_codigo from pessoa where pes_natureza = 1 "
                                             "and coalesce(pes_excluido,0) = 0 and pes_contrato = ?"),
                              {digitos.toLongLong()});
    // An unknown contract, a cancelled member and one whose pes_tpcarne is 0 all get the same
    // answer.
    if (l.vazio() || l.valor(0, QStringLiteral("pes_tpcarne")).toInt() == 0)
        return Desfecho::recusado(AssociadoSemBoleto);
    codigo = l.valor(0, QStringLiteral("pes_codigo")).toLongLong();
    return Desfecho::feito();
}

Desfecho PodeListarAssociado(TDm &dm, qint64 codigo, const QString &contrato, int conta,
                             const QStringList &contratosListados)
{
    // Only the new contract is trimmed, so the listed ones must already be without surrounding
    // spaces for a duplicate to be found. It is tested first, as it needs no query.
    if (contratosListados.contains(contrato.trimmed())) return Desfecho::recusado(AssociadoJaListado);
    const Linhas l = LeLinhas(
        dm, QStringLiteral("select coalesce(cta_boleto,0) from pessoa where pes_natureza = 1 and pes_codigo = ?"),
        {codigo});
    // Read by position because the coalesce column has no alias. A member not found counts as one
    // without an account.
    const int contaAssociado = l.vazio() ? 0 : l.valores.front().front().toInt();
    if (contaAssociado <= 0) return Desfecho::recusado(AssociadoSemConta);
    if (contaAssociado != conta) return Desfecho::recusado(AssociadoOutraConta);
    return Desfecho::feito();
}

bool CarregaAssociadoBoleto(TDm &dm, qint64 codigo, AssociadoBoleto &a)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select * from vw_associadoboleto where pes_codigo = ?"), {codigo});
    // On false the caller's record is left as it was. On success its contract is still not set:
    // GeraBoletos fills that in itself.
    if (l.vazio()) return false;
    const auto t = [&l](const char *campo) { return l.valor(0, QString::fromLatin1(campo)).toString().trimmed(); };
    a.codigo = codigo;
    a.nome = t("pes_nome");
    a.bairro = t("bai_descricao");
    a.cidade = t("cid_descricao");
    a.uf = t("cid_uf");
    a.endereco = t("pes_endereco");
    a.numero = t("pes_numero");
    a.fone = t("pes_fone");
    a.cpf = SomenteDigitos(t("pes_cpfcnpj"));
    a.cep = SomenteDigitos(t("pes_cep"));
    a.cobrador = l.valor(0, QStringLiteral("col_cobrador")).toInt();
    a.cobradorNome = t("col_nome");
    a.taxa = Money::fromVariant(l.valor(0, QStringLiteral("pla_taxa")));
    return true;
}

namespace {
// The titles one issue prints, and so the only ones it numbers: the member's
// first open titles by due date, the ones he must pay first. His own: a
// supplier's receivable may carry his code.
QString sqlTitulosDoBoleto()
{
    // The limit counts titles already numbered too. The code and instalment break ties between
    // equal due dates, so numbering and reading cut the list at the same title; numbering changes
    // no column that the filter or the order uses.
    return QStringLiteral("select first %1 rpg_codigo, rpg_parcela, rpg_dtvencimento, rpg_documento, rpg_nossonumero, "
                          "rpg_valor, cta_codigo from recpag "
                          "where rpg_vlrpendente > 0 and rpg_tipo = 1 and rpg_natureza in (1,7,8) "
                          "and coalesce(rpg_agrupamento,0) = 0 and pes_codigo = ? and coalesce(pes_natureza, 1) = 1 "
                          "order by rpg_dtvencimento, rpg_codigo, rpg_parcela")
        .arg(MaxBoletosAssociado);
}
}  // namespace

Desfecho NumeraTitulosAssociado(TDm &dm, qint64 codigo, const QString &contrato, int conta, int *numerados)
{
    // The count is zeroed at once and written again only after success, so a failure never reports
    // titles as numbered.
    if (numerados) *numerados = 0;
    // The generator's name is built from the account's integer code only.
    const QString numera = QStringLiteral("update recpag set rpg_documento = ?, "
                                          "rpg_nossonumero = gen_id(gen_nncta%1,1), cta_codigo = ? "
                                          "where rpg_codigo = ? and rpg_parcela = ? "
                                          "and coalesce(rpg_nossonumero,'') = ''")
                               .arg(conta);
    OpcoesGravacao opcoes;
    opcoes.form = FormGerarBoleto;
    opcoes.falha.clear();  // the database's own reason reaches the message
    int feitos = 0;
    // The block may run more than once, so the counter, the prepared commands and the event's text
    // all start afresh inside it. Firebird generators stand outside transactions: a repeated run
    // takes new numbers and may leave gaps in the sequence.
    Desfecho d = ExecutaGravacaoRepetindo(dm, opcoes, [&]() -> Desfecho {
        feitos = 0;
        ComandosPreparados sql(dm);
        const Linhas titulos = LeLinhas(dm, sqlTitulosDoBoleto(), {codigo});
        QString texto;
        for (int i = 0; i < titulos.tamanho(); ++i) {
            const QVariant titulo = titulos.valor(i, QStringLiteral("rpg_codigo"));
            const QVariant parcela = titulos.valor(i, QStringLiteral("rpg_parcela"));
            const QDate vencimento = titulos.valor(i, QStringLiteral("rpg_dtvencimento")).toDate();
            // Contract 123 due in 2025 gives "123/2025"; without a due date it is "123/".
            const QString documento =
                contrato.trimmed() + u'/' + (vencimento.isValid() ? QString::number(vencimento.year()) : QString());
            // Numbered meanwhile by another workstation: that number stands.
            if (sql.executa(numera, {documento, conta, titulo, parcela}).numRowsAffected() == 0) continue;
            ++feitos;
            texto += QStringLiteral("\rCODIGO : %1 - PARCELA : %2 - VENCIMENTO : %3")
                         .arg(titulo.toString(), parcela.toString(), formataData(vencimento));
        }
        // Goes through the same prepared commands as the numbering, inside the same write. It is
        // recorded even when no title needed a number, with an empty list.
        GravaEventoPessoa(sql, QString::number(codigo), FormGerarBoleto, EventoBoletoGerado, QStringLiteral("1"),
                          texto);
        return Desfecho::feito();
    });
    // Only a failure gets the contract in front of its reason; a refusal goes back as it came.
    if (!d.ok()) return d.falhou() ? Desfecho::erro(motivoComContrato(contrato, d.texto)) : d;
    if (numerados) *numerados = feitos;
    return d;
}

QList<TituloBoleto> TitulosBoletoAssociado(TDm &dm, qint64 codigo)
{
    const Linhas l = LeLinhas(dm, sqlTitulosDoBoleto(), {codigo});
    QList<TituloBoleto> r;
    for (int i = 0; i < l.tamanho(); ++i) {
        // A title may have entered the member's first ones after the numbering; it has no number
        // yet and waits for the next issue.
        if (l.valor(i, QStringLiteral("rpg_nossonumero")).toString().trimmed().isEmpty()) continue;
        TituloBoleto t;
        t.vencimento = l.valor(i, QStringLiteral("rpg_dtvencimento")).toDate();
        t.documento = l.valor(i, QStringLiteral("rpg_documento")).toString();
        t.nossoNumero = l.valor(i, QStringLiteral("rpg_nossonumero")).toString().trimmed();
        t.valor = Money::fromVariant(l.valor(i, QStringLiteral("rpg_valor")));
        t.conta = l.valor(i, QStringLiteral("cta_codigo")).toInt();
        r.append(t);
    }
    return r;
}

// GeraBoletos passes the same title object for every slip, so whatever differs between slips must
// be written here each time.
void PreencheBoleto(TRLBTitulo &t, const TInfoCta &conta, const AssociadoBoleto &a, const TituloBoleto &titulo,
                    const QDate &hoje)
{
    t.DataProcessamento = hoje;
    t.UsoBanco.clear();
    PreencheCedenteConta(t, conta);
    TRLPessoa &s = t.Sacado;
    s.Nome = a.nome;
    s.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    s.NumeroCPFCGC = a.cpf;
    s.Endereco.Rua = a.endereco;
    s.Endereco.Numero = a.numero;
    s.Endereco.setCEP(a.cep);
    s.Endereco.Bairro = a.bairro;
    s.Endereco.Cidade = a.cidade;
    s.Endereco.setEstado(a.uf);
    t.NossoNumero = titulo.nossoNumero;
    t.ValorDocumento = titulo.valor;
    t.DataDocumento = hoje;
    t.DataVencimento = titulo.vencimento;
    t.NumeroDocumento = titulo.documento;
    // Six lines, the first four blank: the notice is the fifth, and the collector the sixth, as
    // code, " - " and name.
    t.Instrucoes = QStringList{QString(), QString(), QString(), QString(), InstrucaoSessentaDias,
                               QStringLiteral("%1 - %2").arg(a.cobrador).arg(a.cobradorNome)};
}

Desfecho GeraBoletos(TDm &dm, const PedidoBoleto &p, TRLBTitulo &titulo)
{
    if (p.associados.isEmpty()) return Desfecho::recusado(SemAssociadosBoleto);
    // The chosen account's layout holds for the whole issue, also for slips that belong to another
    // account.
    titulo.BoletoLayout = p.conta.cta_tpImpresso == 0 ? TBoletoLayout::blCarne : TBoletoLayout::blPadrao;
    // Drops the records of an earlier issue before anything can fail, so an error below does not
    // leave old slips behind.
    titulo.ClearRecords();

    QList<AssociadoBoleto> associados;
    for (int i = 0; i < p.associados.size(); ++i) {
        // Contracts run parallel to the members' codes; a missing one gives an empty text instead
        // of reading past the end.
        const QString contrato = p.contratos.value(i);
        AssociadoBoleto a;
        try {
            if (!CarregaAssociadoBoleto(dm, p.associados[i], a))
                return Desfecho::erro(motivoComContrato(contrato, QStringLiteral("Associado não encontrado.")));
        } catch (const ErroBanco &e) {
            return Desfecho::erro(motivoComContrato(contrato, e.mensagem()));
        }
        a.contrato = contrato;
        // A failure here ends the issue before any slip is built. The numbers given to earlier
        // members are not undone by this code, and a new issue keeps them, since only titles
        // without a number are updated.
        const Desfecho d = NumeraTitulosAssociado(dm, a.codigo, contrato, p.conta.cta_codigo);
        if (!d.ok()) return d;
        associados.append(a);
    }

    // Stable, so members of one collector keep the order of the request: collectors 5, 2, 5 become
    // 2, 5, 5 with the first 5 still ahead.
    std::stable_sort(associados.begin(), associados.end(),
                     [](const AssociadoBoleto &x, const AssociadoBoleto &y) { return x.cobrador < y.cobrador; });
    // The titles numbered, the slips read of one moment (LeituraDeUmMomento):
    // the accounts and every member's titles.
    LeituraDeUmMomento momento(dm);
    // Must not change during the loop below, which holds pointers to its entries.
    QList<TInfoCta> contas;
    try {
        contas = CarregaContasBoleto(dm);
    } catch (const ErroBanco &e) {
        return Desfecho::erro(ErroGerarBoleto + u'\n' + e.mensagem().trimmed());
    }
    int boletos = 0;
    QMap<QString, int> porOutraConta;  // the former accounts' slips, by the account's name
    QStringList deixados;
    for (const AssociadoBoleto &a : associados) {
        try {
            for (const TituloBoleto &tb : TitulosBoletoAssociado(dm, a.codigo)) {
                // The chosen account is used as the request carries it, and other accounts come
                // from the list just read. The test above 0 keeps a title without an account from
                // matching a request whose account code is 0.
                const TInfoCta *conta =
                    tb.conta > 0 && tb.conta == p.conta.cta_codigo ? &p.conta : contaBoleto(contas, tb.conta);
                if (!conta) {
                    // A title numbered on an account that no longer issues slips does not stop the
                    // issue; it is only named in the final message.
                    deixados << tituloDeixado(a, tb);
                    continue;
                }
                PreencheBoleto(titulo, *conta, a, tb, p.hoje);
                titulo.InsertRecord();
                ++boletos;
                // The pointer tells the chosen account from the others. The count goes by name, so
                // accounts with the same name share one line.
                if (conta != &p.conta) ++porOutraConta[conta->cta_descricao.trimmed()];
            }
        } catch (const ErroBoleto &e) {
            // All or nothing: the slips already inserted for earlier members go too, so a failed
            // issue leaves none to print.
            titulo.ClearRecords();
            return Desfecho::erro(motivoComContrato(a.contrato, e.mensagem()));
        } catch (const ErroBanco &e) {
            titulo.ClearRecords();
            return Desfecho::erro(motivoComContrato(a.contrato, e.mensagem()));
        }
    }

    // With no slip and no title left out, the text is that of TextoBoletosImpressos for 0. With no
    // slip but some left out, it says so here and the list follows below.
    QString texto = boletos > 0 || deixados.isEmpty() ? TextoBoletosImpressos(boletos)
                                                      : QStringLiteral("Nenhum boleto foi impresso.");
    for (auto c = porOutraConta.cbegin(); c != porOutraConta.cend(); ++c)
        texto += QStringLiteral("\n%1 deles pela conta %2, onde os títulos foram numerados.").arg(c.value()).arg(c.key());
    if (!deixados.isEmpty())
        texto += QStringLiteral("\nNão foram impressos, pois o nosso número é de uma conta que não emite boletos:\n") +
                 deixados.join(u'\n');
    Desfecho d = Desfecho::feito(texto);
    // Still a success, but shown as a warning when nothing was printed or some title was left out.
    // With 3 printed and 1 left out, the user gets the count and the list in a warning.
    if (boletos == 0 || !deixados.isEmpty()) d.caixa = MsgAlerta;
    return d;
}

QString TextoBoletosImpressos(int boletos)
{
    if (boletos <= 0) return NenhumBoletoImpresso;
    return QStringLiteral("Foram impresso(s) %1 carne(s)").arg(boletos);
}

}  // namespace velkor
