// The text description of a remittance or return file.

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/remessa.h"
#include "core/base/locale.h"
#include "core/base/textos.h"

#include <QHash>

namespace velkor {

namespace {
const QString kLinhaDupla(80, u'=');
const QString kLinhaSimples(80, u'-');

QString valor(Money v) { return v.toBr(); }

// Leaves the line out when the text is empty or only blanks; otherwise the text is shown
// untrimmed, as stored.
void linhaTexto(QStringList &r, const QString &rotulo, const QString &texto)
{
    if (!texto.trimmed().isEmpty()) r << rotulo + texto;
}

// An invalid date stands for "not informed" and gives no line.
void linhaData(QStringList &r, const QString &rotulo, const QDate &data)
{
    if (data.isValid()) r << rotulo + formataData(data);
}

// Only amounts above zero get a line; zero and negative ones are left out.
void linhaValor(QStringList &r, const QString &rotulo, Money v)
{
    if (v > Money()) r << rotulo + valor(v);
}

// The person's lines: name and tax number, address, bank account.
void pessoa(QStringList &r, const TRLPessoa &p)
{
    // Stored punctuation is removed so that it does not shift the digits under the masks. The
    // tiOutro case below shows the stored number instead, as it may hold more than digits.
    const QString numero = SomenteDigitos(p.NumeroCPFCGC);
    switch (p.TipoInscricao) {
    case TTipoInscricao::tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!###\\.###\\.###\\-##;0; "), numero);
        break;
    case TTipoInscricao::tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), numero);
        break;
    case TTipoInscricao::tiOutro:
        r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    const TRLEndereco &e = p.Endereco;
    // The parts are joined only to test them: one part with text is enough to print the whole
    // line, and its separators then appear even around the empty parts.
    if (!(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()).trimmed().isEmpty())
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento +
                 QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") +
                 e.Estado() + QStringLiteral(" - ") + FormatarMascara(QStringLiteral("#####\\-###;0; "), e.CEP());
    const TRLContaBancaria &c = p.ContaBancaria;
    // A person without a bank code gets no account line, even when agency or account are filled
    // in.
    if (!c.Banco.Codigo().trimmed().isEmpty()) {
        // Declared outside the try so that it is simply empty when the lookup of the name throws,
        // and the line below can still be written.
        QString nome;
        try {
            nome = c.Banco.Nome();
        } catch (const ErroBoleto &) {
            // A bank without module is still described by its code.
        }
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() + QStringLiteral(" - ") +
                 nome + QStringLiteral(" / ") + c.CodigoAgencia + QStringLiteral(" / ") + c.NumeroConta + u'-' +
                 c.DigitoConta;
    }
}

// Appends one title's block to the report: occurrence, numbers, dates and amounts, then both
// persons and the instructions. Most lines appear only when their field is filled, so the block's
// length varies from title to title and no line can be found by its position.
void titulo(QStringList &r, const TRLBTitulo &t)
{
    r << QString() << QStringLiteral("Tipo ocorrência  : ") + TextoTipoOcorrencia(t.TipoOcorrencia);
    linhaTexto(r, QStringLiteral("Motivo rejeição  : "), t.MotivoRejeicaoComando);
    linhaTexto(r, QStringLiteral("Seu número       : "), t.SeuNumero);
    // The dash is written in any case: number 123 whose digit cannot be calculated is shown as
    // "123-". The error is swallowed here so that one title without a module does not stop the
    // whole report.
    if (!t.NossoNumero.trimmed().isEmpty()) {
        QString digito;
        try {
            digito = t.DigitoNossoNumero();
        } catch (const ErroBoleto &) {
            // Without the bank's module the number stands without its digit.
        }
        r << QStringLiteral("Nosso número     : ") + t.NossoNumero + u'-' + digito;
    }
    linhaTexto(r, QStringLiteral("Uso banco        : "), t.UsoBanco);
    linhaTexto(r, QStringLiteral("Carteira         : "), t.Carteira);
    linhaTexto(r, QStringLiteral("Número documento : "), t.NumeroDocumento);
    linhaData(r, QStringLiteral("Data documento   : "), t.DataDocumento);
    linhaData(r, QStringLiteral("Data vencimento  : "), t.DataVencimento);
    linhaData(r, QStringLiteral("Data ocorrência  : "), t.DataOcorrencia);
    linhaData(r, QStringLiteral("Data crédito     : "), t.DataCredito);
    // Written directly and not through linhaValor, so the document's value appears even when it is
    // zero.
    r << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
    linhaValor(r, QStringLiteral("Despesa cobrança : "), t.ValorDespesaCobranca);
    linhaData(r, QStringLiteral("Abatimento até   : "), t.DataAbatimento);
    linhaValor(r, QStringLiteral("Valor abatimento : "), t.ValorAbatimento);
    // A valid date changes the meaning shown: the discount is then printed as an amount per day,
    // on two lines with its limit date, and otherwise as a single total.
    if (t.ValorDesconto > Money()) {
        if (t.DataDesconto.isValid())
            r << QStringLiteral("Desconto até     : ") + formataData(t.DataDesconto)
              << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
        else r << QStringLiteral("Valor desconto   : ") + valor(t.ValorDesconto);
    }
    // Same choice as for the discount: with a start date the interest is shown per day, without
    // one as a plain amount.
    if (t.ValorMoraJuros > Money()) {
        if (t.DataMoraJuros.isValid())
            r << QStringLiteral("Juros a partir de: ") + formataData(t.DataMoraJuros)
              << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
        else r << QStringLiteral("Valor mora/juros : ") + valor(t.ValorMoraJuros);
    }
    linhaValor(r, QStringLiteral("Outros acréscimos: "), t.ValorOutrosCreditos);
    linhaValor(r, QStringLiteral("Valor IOF        : "), t.ValorIOF);
    // The net credit is calculated only for a title with a credit date. For a document of 100,00
    // with a collection fee of 2,50, a rebate of 5,00, interest of 1,20 and other expenses of 0,30
    // it gives 93,40. The other expenses have no line of their own above, so the printed amounts
    // alone may not add up to this one.
    if (t.DataCredito.isValid())
        r << QStringLiteral("Valor do crédito : ") +
                 valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                       t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    linhaData(r, QStringLiteral("Protestar em     : "), t.DataProtesto);
    linhaData(r, QStringLiteral("Baixar em        : "), t.DataBaixa);

    r << QStringLiteral("CEDENTE");
    pessoa(r, t.Cedente);
    // Kept out of pessoa, which sees the beneficiary only as a TRLPessoa; the beneficiary code
    // belongs to TRLCedente and is added right after the common lines.
    if (!t.Cedente.CodigoCedente.trimmed().isEmpty())
        r << QStringLiteral(" Código cedente  : ") + t.Cedente.CodigoCedente + u'-' + t.Cedente.DigitoCodigoCedente;
    r << QStringLiteral("SACADO");
    pessoa(r, t.Sacado);
    // The lines are joined only to see whether one of them has text. If so, all are copied, blank
    // ones included, each as a separate report line.
    if (!t.Instrucoes.join(QString()).trimmed().isEmpty()) r << QStringLiteral("<INSTRUÇÕES>     :") << t.Instrucoes;
    // Closes the block, so that the next title starts after a rule.
    r << QString() << kLinhaSimples;
}
}  // namespace

QString TextoTipoOcorrencia(TTipoOcorrencia tipo)
{
    // Keyed by the numeric value of the enumerator, so renumbering TTipoOcorrencia would silently
    // attach the wrong texts. The keys have gaps, and a number without a row, such as 12, gets the
    // fallback text. The table is built once, on the first call, and shared by later ones.
    static const QHash<int, QString> textos = {
        {0, QStringLiteral("Registrar o título no banco")},
        {1, QStringLiteral("Baixar o título no banco")},
        {2, QStringLiteral("Debitar em conta")},
        {3, QStringLiteral("Conceder abatimento")},
        {4, QStringLiteral("Cancelar abatimento")},
        {5, QStringLiteral("Conceder desconto")},
        {6, QStringLiteral("Cancelar desconto")},
        {7, QStringLiteral("Alterar vencimento")},
        {8, QStringLiteral("Protestar o título")},
        {9, QStringLiteral("Cancelar instrução de protesto")},
        {10, QStringLiteral("Dispensar juros")},
        {11, QStringLiteral("Alterar nome e endereço do sacado")},
        {13, QStringLiteral("Outras ocorrências de remessa")},
        {14, QStringLiteral("Não receber após o vencimento")},
        {15, QStringLiteral("Registro do título foi confirmado")},
        {16, QStringLiteral("Registro do título foi recusado")},
        {17, QStringLiteral("Comando recusado")},
        {18, QStringLiteral("O título foi liquidado")},
        {25, QStringLiteral("O título foi baixado")},
        {29, QStringLiteral("Recebimento de instrução para baixar título")},
        {30, QStringLiteral("Baixa / liquidação estornada")},
        {31, QStringLiteral("Título em ser")},
        {32, QStringLiteral("Recebimento de instrução para conceder abatimento")},
        {33, QStringLiteral("Abatimento concedido")},
        {34, QStringLiteral("Recebimento de instrução para cancelar abatimento")},
        {35, QStringLiteral("Abatimento cancelado")},
        {36, QStringLiteral("Recebimento de instrução para conceder desconto")},
        {37, QStringLiteral("Desconto concedido")},
        {38, QStringLiteral("Recebimento de instrução para cancelar desconto")},
        {39, QStringLiteral("Desconto cancelado")},
        {40, QStringLiteral("Recebimento de instrução para alterar dados")},
        {41, QStringLiteral("Dados alterados")},
        {42, QStringLiteral("Recebimento de instrução para alterar vencimento")},
        {43, QStringLiteral("Vencimento alterado")},
        {46, QStringLiteral("Recebimento de instrução para protestar título")},
        {47, QStringLiteral("Título protestado")},
        {48, QStringLiteral("Recebimento de instrução para sustar protesto")},
        {49, QStringLiteral("Protesto sustado")},
        {51, QStringLiteral("Debitado em conta")},
        {52, QStringLiteral("Recebimento de instrução para alterar nome do sacado")},
        {53, QStringLiteral("Nome do sacado alterado")},
        {54, QStringLiteral("Recebimento instrução para alterar endereço do sacado")},
        {55, QStringLiteral("Endereço do sacado alterado")},
        {56, QStringLiteral("Título encaminhado para cartório")},
        {57, QStringLiteral("Título retirado do cartório")},
        {58, QStringLiteral("Recebimento de instrucão para dispensar juros")},
        {59, QStringLiteral("Juros dispensados")},
        {60, QStringLiteral("Manutenção de título vencido")},
        {61, QStringLiteral("Recebimento de instrução para alterar tipo de cobrança")},
        {62, QStringLiteral("Tipo de cobrança alterado")},
        {63, QStringLiteral("Despesas com protesto")},
        {64, QStringLiteral("Despesas com sustação de protesto")},
        {68, QStringLiteral("Protesto ou sustação estornado")},
        {69, QStringLiteral("Débito de tarifas")},
        {71, QStringLiteral("Outra ocorrência de retorno")},
    };
    return textos.value(int(tipo), QStringLiteral("Outra ocorrência não identificada"));
}

// Describes the container as it stands, whether it was filled for a remittance or read from a
// return file, and changes nothing in it. When LerRetorno has rejected lines it leaves Titulos
// empty, so the report is then the heading alone.
QStringList TRLBRemessa::GerarRelatorio() const
{
    QStringList r;
    // The three labels are always written; without a valid date the last one stands with nothing
    // after it.
    r << kLinhaDupla << QString() << QStringLiteral("Nome do arquivo  : ") + NomeArquivo
      << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo)
      << QStringLiteral("Data do arquivo  : ") +
             (DataArquivo.isValid() ? DataArquivo.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    // LerRetornoDados sets the layout from the width of the file's first line: 240 characters for
    // CNAB240, 400 for CNAB400, and laOutro for another width.
    switch (LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case TLayoutArquivo::laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    case TLayoutArquivo::laOutro: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    // The test variants come only from whoever filled the container: reading a return file sets
    // tmRetorno, while generating a remittance keeps tmRemessaTeste and turns all but the two
    // remittance kinds into tmRemessa.
    switch (TipoMovimento) {
    case TTipoMovimento::tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case TTipoMovimento::tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case TTipoMovimento::tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case TTipoMovimento::tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    case TTipoMovimento::tmOutro: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString() << kLinhaDupla;
    // Titles come out in the order the container holds them, each appending to the same list.
    for (int i = 0; i < Titulos.Count(); ++i) titulo(r, Titulos.Items(i));
    return r;
}

}  // namespace velkor
