/*
 * Reads the accounts that issue slips and writes a chosen one into a slip as its beneficiary.
 * CarregaContasBoleto turns the database rows into plain texts behind an empty first entry, and
 * ContaDoItem counts on that entry to turn a combo position into a list position.
 * PreencheCedenteConta then takes such an entry apart into bank, agency, account and agreement.
 * The list belongs to the caller, and ContaDoItem answers with a reference into it, valid only
 * while the list is alive and unchanged.
 */
#include "bankslips/contaboleto.h"

#include "bankslips/banks/banco001.h"

#include "core/base/money.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"

namespace velkor {

QList<TInfoCta> CarregaContasBoleto(int usuario) { return CarregaContasBoleto(Dm(), usuario); }

QList<TInfoCta> CarregaContasBoleto(TDm &dm, int usuario)
{
    // The per-user folder column exists once that member saved an account.
    const QString pasta = QStringLiteral("CTA_DIRREM%1").arg(usuario);
    // The column name is made from an integer and enters the SQL only when the column exists.
    // Otherwise a typed null is selected as cta_dir, so the same reading code serves both cases.
    const bool temPasta = usuario > 0 && CampoExiste(QStringLiteral("CONTA"), pasta);
    const Linhas contas = LeLinhas(
        dm, QStringLiteral("select cta_codigo, coalesce(cta_cnab,0) cta_cnab, coalesce(cta_tpimpresso,0) cta_tpimpresso, "
                             "cta_descricao, cta_agencia, cta_cobranca, cta_instrucoes, cta_carteira, cta_banco, "
                             "cta_convenio, cta_juros, cta_multa, coalesce(cta_diasprotesto,0) cta_diasprotesto, "
                             "cta_conta, cta_cedente, cta_cedentecnpj, cta_cedenteendereco, cta_cedentebairro, "
                             "cta_cedentecidade, cta_cedentenumero, cta_cedenteestado, %1 cta_dir "
                             "from conta where cta_codigo > 0 and coalesce(cta_boleto,0) = 1 order by cta_descricao")
                  .arg(temPasta ? pasta : QStringLiteral("cast(null as varchar(1))")));
    QList<TInfoCta> r;
    r.reserve(contas.tamanho() + 1);
    // Must stay first: ContaDoItem adds one to the item, and a database without slip accounts
    // still gives a list of one entry.
    r.append(TInfoCta{});
    for (int i = 0; i < contas.tamanho(); ++i) {
        auto texto = [&](const char *campo) { return contas.valor(i, QString::fromLatin1(campo)).toString(); };
        auto inteiro = [&](const char *campo) { return contas.valor(i, QString::fromLatin1(campo)).toInt(); };
        TInfoCta c;
        c.cta_codigo = inteiro("cta_codigo");
        c.cta_cnab = inteiro("cta_cnab");
        c.cta_tpImpresso = inteiro("cta_tpimpresso");
        c.cta_descricao = texto("cta_descricao");
        c.cta_agencia = texto("cta_agencia");
        c.cta_cobranca = texto("cta_cobranca");
        c.cta_instrucao = texto("cta_instrucoes");
        c.cta_carteira = texto("cta_carteira");
        // Read as a number, so the code is made text again here; TitulosDoCodigoBarras compares it
        // with the first three digits of a barcode.
        c.cta_banco = CodigoBanco(inteiro("cta_banco"));
        c.cta_convenio = texto("cta_convenio");
        c.cta_juros = Money::fromVariant(contas.valor(i, QStringLiteral("cta_juros"))).toBr();
        c.cta_multa = Money::fromVariant(contas.valor(i, QStringLiteral("cta_multa"))).toBr();
        c.cta_protesto = QString::number(inteiro("cta_diasprotesto"));
        c.cta_conta = texto("cta_conta");
        c.cta_cedente = texto("cta_cedente");
        c.cta_cnpjCedente = texto("cta_cedentecnpj");
        c.cta_enderecoCedente = texto("cta_cedenteendereco");
        c.cta_bairroCedente = texto("cta_cedentebairro");
        c.cta_cidadeCedente = texto("cta_cedentecidade");
        c.cta_numeroCedente = texto("cta_cedentenumero");
        c.cta_estadoCedente = texto("cta_cedenteestado");
        c.cta_dir = texto("cta_dir");
        r.append(c);
    }
    return r;
}

const TInfoCta &ContaDoItem(const QList<TInfoCta> &contas, int item)
{
    static const TInfoCta vazia;
    // Item 0 is entry 1. Item -1 gives 0 and an item past the end fails the second test: both end
    // at the front entry, and a list without entries answers with the static one.
    const int i = item + 1;
    return i > 0 && i < contas.size() ? contas.at(i) : (contas.isEmpty() ? vazia : contas.front());
}

void PreencheCedenteConta(TRLBTitulo &r, const TInfoCta &c)
{
    TRLCedente &ced = r.Cedente;
    TRLContaBancaria &cb = ced.ContaBancaria;
    cb.Banco.setCodigo(c.cta_banco.trimmed());
    cb.CodigoAgencia = ParteAntesHifen(c.cta_agencia);
    cb.DigitoAgencia = ParteDepoisHifen(c.cta_agencia);
    cb.NumeroConta = ParteAntesHifen(c.cta_conta);
    cb.DigitoConta = ParteDepoisHifen(c.cta_conta);
    ced.CodigoCedente = cb.NumeroConta;
    ced.DigitoCodigoCedente = cb.DigitoConta;
    r.Carteira = c.cta_carteira;
    // One field serves both kinds of bank. The bank, the portfolio and this field must be set
    // before the layout below, which is worked out from them.
    cb.Convenio = BancoUsaConvenio(c.cta_banco.trimmed()) ? c.cta_convenio : c.cta_cobranca;
    // The Banco do Brasil's slips show the number the barcode carries: the
    // agreement in front of the title's number.
    r.LayoutNN = cb.Banco.Codigo() == QStringLiteral("001") ? TRLBanco001::LayoutNossoNumero(r.Carteira, cb.Convenio)
                                                            : TLayoutNN::lnN11;
    cb.NomeCliente = c.cta_cedente;
    ced.Nome = c.cta_cedente;
    ced.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    ced.NumeroCPFCGC = SomenteDigitos(c.cta_cnpjCedente);
    ced.Endereco.Rua = c.cta_enderecoCedente;
    ced.Endereco.Bairro = c.cta_bairroCedente;
    ced.Endereco.Cidade = c.cta_cidadeCedente;
    ced.Endereco.setEstado(c.cta_estadoCedente);
    ced.Endereco.Numero = c.cta_numeroCedente;
}

}  // namespace velkor
