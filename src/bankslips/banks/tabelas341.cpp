/*
 * Translates the numeric codes of return lines into occurrence and document kinds, supplies their
 * texts, and turns kinds back into remittance codes and slip abbreviations. The lookups depend on
 * their argument alone; the only state is the two text tables, each built on its first use and
 * only read afterwards. The functions at the end take one return line, pick codes out by column
 * and, for the occurrence and the kind, store the result in the title through these lookups. A
 * code without an entry gives a catch-all kind, "99" or an empty text, not an error. Kinds and
 * texts sit in separate tables, so a new code has to be added to each one where it counts.
 */
#include "bankslips/banks/tabelas341.h"

#include "bankslips/leituracnab.h"

#include <QHash>

namespace velkor::tabelas341 {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

// Many codes fold into one kind, so the number cannot be recovered from the result. Having a text
// in TextoOcorrencia does not mean having a kind here: 04 and 57 have texts, yet both fall to the
// default.
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 2: return TO::toRetornoRegistroConfirmado;
    case 3: return TO::toRetornoRegistroRecusado;
    // 06 and 08 share the kind, but LeOcorrenciaRetorno sets Liquidado for 06 alone. Code that
    // needs to know whether the title settled gets different answers from the two fields when the
    // line carries 08.
    case 6: case 8: return TO::toRetornoLiquidado;
    case 9: return TO::toRetornoBaixado;
    case 11: return TO::toRetornoTituloEmSer;
    case 12: return TO::toRetornoAbatimentoConcedido;
    case 13: return TO::toRetornoAbatimentoCancelado;
    case 14: return TO::toRetornoVencimentoAlterado;
    case 16: case 17: return TO::toRetornoComandoRecusado;
    case 19: return TO::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return TO::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return TO::toRetornoEncaminhadoACartorio;
    case 32: return TO::toRetornoProtestado;
    case 34: case 45: return TO::toRetornoDespesasProtesto;
    case 35: case 46: return TO::toRetornoDespesasSustacaoProtesto;
    // Individual charges and monthly debits all become one kind. What was charged can still be
    // told from the text that LeOcorrenciaRetorno keeps in DescricaoOcorrenciaOriginal.
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40: case 41:
    case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return TO::toRetornoDebitoTarifas;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

// Reverses CodigoEspecieRemessa only in part, because a code returns a single kind: a title sent
// as edDuplicataMercantialIndicacao goes out as "01" and comes back as edDuplicataMercantil.
TEspecieDocumento EspecieRetorno(int codigo)
{
    switch (codigo) {
    case 1: return ED::edDuplicataMercantil;
    case 2: return ED::edNotaPromissoria;
    case 3: return ED::edNotaSeguro;
    case 4: return ED::edMensalidadeEscolar;
    case 5: return ED::edRecibo;
    case 6: return ED::edContrato;
    case 7: return ED::edCosseguros;
    case 8: return ED::edDuplicataServico;
    case 9: return ED::edLetraCambio;
    case 13: return ED::edNotaDebito;
    // Takes 99, the code written for kinds without their own, and also 0, which LeEspecieRetorno
    // passes when the column gave no number.
    default: return ED::edOutros;
    }
}

// The result has two digits in every case, zero included, since it is text for a fixed-width
// column. Kinds that share a label here become indistinguishable once written.
QString CodigoEspecieRemessa(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edDuplicataMercantil: case ED::edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case ED::edNotaPromissoria: case ED::edNotaPromissoriaRural: return QStringLiteral("02");
    case ED::edNotaSeguro: return QStringLiteral("03");
    case ED::edMensalidadeEscolar: return QStringLiteral("04");
    case ED::edRecibo: return QStringLiteral("05");
    case ED::edContrato: return QStringLiteral("06");
    case ED::edCosseguros: return QStringLiteral("07");
    case ED::edDuplicataServico: case ED::edDuplicataServicoIndicacao: return QStringLiteral("08");
    case ED::edLetraCambio: return QStringLiteral("09");
    case ED::edNotaDebito: return QStringLiteral("13");
    // A kind may have an abbreviation and still end here: edCheque prints as "CH" but is written
    // as "99", and EspecieRetorno(99) reads it back as edOutros.
    default: return QStringLiteral("99");
    }
}

// Independent of the numeric codes: edContrato has code "06" but no abbreviation, so it gives an
// empty text. The 237 tables forward to this function, so a change here also alters what their
// slips print.
QString SiglaEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edApoliceSeguro: return QStringLiteral("AP");
    case ED::edCheque: return QStringLiteral("CH");
    case ED::edDuplicataMercantil: return QStringLiteral("DM");
    case ED::edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case ED::edDuplicataRural: return QStringLiteral("DR");
    case ED::edDuplicataServico: return QStringLiteral("DS");
    case ED::edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case ED::edFatura: return QStringLiteral("FAT");
    case ED::edLetraCambio: return QStringLiteral("LC");
    case ED::edMensalidadeEscolar: return QStringLiteral("ME");
    case ED::edTriplicataMercantil: return QStringLiteral("TM");
    case ED::edNotaCreditoComercial: return QStringLiteral("NCC");
    case ED::edNotaCreditoExportacao: return QStringLiteral("NCE");
    case ED::edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case ED::edNotaCreditoRural: return QStringLiteral("NCR");
    case ED::edNotaDebito: return QStringLiteral("ND");
    case ED::edNotaPromissoria: return QStringLiteral("NP");
    case ED::edNotaPromissoriaRural: return QStringLiteral("NPR");
    case ED::edNotaSeguro: return QStringLiteral("NS");
    case ED::edParcelaConsorcio: return QStringLiteral("PC");
    case ED::edRecibo: return QStringLiteral("RC");
    case ED::edTriplicataServico: return QStringLiteral("TS");
    default: return {};
    }
}

namespace {
// Each text begins with its own code; the table is keyed by it.
QHash<int, QString> porCodigo(std::initializer_list<const char16_t *> textos, bool chaveNoTexto)
{
    // A text must start with exactly two digits and one separator, as both the key and the cut
    // below count characters. If two texts had the same code, the later one would replace the
    // earlier.
    QHash<int, QString> h;
    for (const char16_t *t : textos) {
        const QString s = QString::fromUtf16(t);
        // "04-ESTADO - SIGLA DO ESTADO INVÁLIDA" gets key 4. With chaveNoTexto it is stored whole;
        // without it, mid(3) drops "04-" and leaves "ESTADO - SIGLA DO ESTADO INVÁLIDA".
        h.insert(s.left(2).toInt(), chaveNoTexto ? s : s.mid(3));
    }
    return h;
}
}  // namespace

QString TextoOcorrencia(int codigo)
{
    // A function-local static is filled once, on the first call, and C++ guards that
    // initialisation between threads. Later calls only look up, so the list is not parsed again
    // for each return line.
    static const QHash<int, QString> textos = porCodigo(
        {u"02-ENTRADA CONFIRMADA",
         u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)",
         u"04-ALTERAÇÃO DE DADOS - NOVA ENTRADA",
         u"05-ALTERAÇÃO DE DADOS - BAIXA",
         u"06-LIQUIDAÇÃO NORMAL",
         u"08-LIQUIDAÇÃO EM CARTÓRIO",
         u"09-BAIXA SIMPLES",
         u"10-BAIXA POR TER SIDO LIQUIDADO",
         u"11-EM SER (SÓ NO RETORNO MENSAL)",
         u"12-ABATIMENTO CONCEDIDO",
         u"13-ABATIMENTO CANCELADO",
         u"14-VENCIMENTO ALTERADO",
         u"15-BAIXAS REJEITADAS (NOTA 20 - TABELA 4)",
         u"16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)",
         u"17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)",
         u"18-COBRANÇA CONTRATUAL - ABATIMENTO E BAIXA BLOQUEADOS(NOTA 20 - TABELA 5)",
         u"19-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE PROTESTO",
         u"20-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO /TARIFA",
         u"21-CONFIRMA RECEBIMENTO DE INSTRUÇÃO DE NÃO PROTESTAR",
         u"23-PROTESTO ENVIADO A CARTÓRIO/TARIFA",
         u"24-INSTRUÇÃO DE PROTESTO REJEITADA / SUSTADA / PENDENTE (NOTA 20 - TABELA 7)",
         u"25-ALEGAÇÕES DO SACADO (NOTA 20 - TABELA 6)",
         u"26-TARIFA DE AVISO DE COBRANÇA",
         u"27-TARIFA DE EXTRATO POSIÇÃO (B40X)",
         u"28-TARIFA DE RELAÇÃO DAS LIQUIDAÇÕES",
         u"29-TARIFA DE MANUTENÇÃO DE TÍTULOS VENCIDOS",
         u"30-DÉBITO MENSAL DE TARIFAS (PARA ENTRADAS E BAIXAS)",
         u"32-BAIXA POR TER SIDO PROTESTADO",
         u"33-CUSTAS DE PROTESTO",
         u"34-CUSTAS DE SUSTAÇÃO",
         u"35-CUSTAS DE CARTÓRIO DISTRIBUIDOR",
         u"36-CUSTAS DE EDITAL",
         u"37-TARIFA DE EMISSÃO DE BLOQUETO/TARIFA DE ENVIO DE DUPLICATA",
         u"38-TARIFA DE INSTRUÇÃO",
         u"39-TARIFA DE OCORRÊNCIAS",
         u"40-TARIFA MENSAL DE EMISSÃO DE BLOQUETO/TARIFA MENSAL DE ENVIO DE DUPLICATA",
         u"41-DÉBITO MENSAL DE TARIFAS - EXTRATO DE POSIÇÃO (B4EP/B4OX)",
         u"42-DÉBITO MENSAL DE TARIFAS - OUTRAS INSTRUÇÕES",
         u"43-DÉBITO MENSAL DE TARIFAS - MANUTENÇÃO DE TÍTULOS VENCIDOS",
         u"44-DÉBITO MENSAL DE TARIFAS - OUTRAS OCORRÊNCIAS",
         u"45-DÉBITO MENSAL DE TARIFAS - PROTESTO",
         u"46-DÉBITO MENSAL DE TARIFAS - SUSTAÇÃO DE PROTESTO",
         u"47-BAIXA COM TRANSFERÊNCIA PARA DESCONTO",
         u"48-CUSTAS DE SUSTAÇÃO JUDICIAL",
         u"51-TARIFA MENSAL REF A ENTRADAS BANCOS CORRESPONDENTES NA CARTEIRA",
         u"52-TARIFA MENSAL BAIXAS NA CARTEIRA",
         u"53-TARIFA MENSAL BAIXAS EM BANCOS CORRESPONDENTES NA CARTEIRA",
         u"54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA",
         u"55-TARIFA MENSAL DE LIQUIDAÇÕES EM BANCOS CORRESPONDENTES NA CARTEIRA",
         u"56-CUSTAS DE IRREGULARIDADE",
         u"57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"},
        true);
    // value() gives an empty string for a missing key and inserts nothing: 6 gives "06-LIQUIDAÇÃO
    // NORMAL", while 7 gives an empty text.
    return textos.value(codigo);
}

QString TextoRejeicao(int codigo)
{
    // Passes false at the end, so these texts come without their number, unlike those of
    // TextoOcorrencia; a caller that wants the code shown must add it. The entry for 21 spans two
    // adjacent literals, which the language joins into one: a comma between them would make a
    // second entry with a wrong key.
    static const QHash<int, QString> textos = porCodigo(
        {u"03-AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO",
         u"04-ESTADO - SIGLA DO ESTADO INVÁLIDA",
         u"05-DATA VENCIMENTO - PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO",
         u"07-VALOR DO TÍTULO - VALOR DO TÍTULO MAIOR QUE 10.000.000,00",
         u"08-NOME DO SACADO - NÃO INFORMADO OU DESLOCADO",
         u"09-AGÊNCIA/CONTA - AGÊNCIA ENCERRADA",
         u"10-LOGRADOURO - NÃO INFORMADO OU DESLOCADO",
         u"11-CEP\t- CEP NÃO NUMÉRICO",
         u"12-SACADOR / AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)",
         u"13-ESTADO/CEP - CEP INCOMPATÍVEL COM A SIGLA DO ESTADO",
         u"14-NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA",
         u"15-NOSSO NÚMERO - NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO",
         u"18-DATA DE ENTRADA - DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA",
         u"19-OCORRÊNCIA - OCORRÊNCIA INVÁLIDA",
         u"21-AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO "
         u"DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU  ENCERRANDO",
         u"22-CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)",
         u"27-CGC INAPTO - CGC DO CEDENTE INAPTO",
         u"29-CÓDIGO EMPRESA - CATEGORIA DA CONTA INVÁLIDA",
         u"35-VALOR DO IOF - IOF MAIOR QUE 5%",
         u"36-QTDADE DE MOEDA - QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO",
         u"37-CGC/CPF DO SACADO - NÃO NUMÉRICO OU IGUAL A ZEROS",
         u"42-NOSSO NÚMERO - NOSSO NÚMERO FORA DE FAIXA",
         u"52-AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE",
         u"53-AG. COBRADORA - EMPRESA NÃO ACEITA BANCO CORRESPONDENTE  - COBRANÇA MENSAGEM",
         u"54-DATA DE VENCTO - BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS",
         u"55-DEP/BCO CORRESP - CEP NÃO PERTENCE A DEPOSITÁRIA INFORMADA",
         u"56-DT VENCTO/BCO CORRESP - VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA",
         u"57-DATA DE VENCTO - CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS",
         u"60-ABATIMENTO - VALOR DO ABATIMENTO INVÁLIDO",
         u"61-JUROS DE MORA - JUROS DE MORA MAIOR QUE O PERMITIDO",
         u"62-DESCONTO - VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO",
         u"63-IMPORTÂNCIA POR DIA DE DESCONTO - NÃO PERMITIDO",
         u"64-EMISSÃO DO TÍTULO - DATA DE EMISSÃO DO TÍTULO INVÁLIDA (VENDOR)",
         u"65-TAXA FINANCTO - TAXA INVÁLIDA (VENDOR)",
         u"66-DATA DE VENCTO - INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)",
         u"67-VALOR/QTIDADE - VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO",
         u"68-CARTEIRA - CARTEIRA INVÁLIDA",
         u"98-FLASH INVÁLIDO - REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO",
         u"99-FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
        false);
    // The list has gaps, such as 06 and 16, and those give an empty text, so a caller should
    // expect a rejection code with nothing to print.
    return textos.value(codigo);
}

void LeOcorrenciaRetorno(CamposLinha &l, TRLBTitulo &t)
{
    // The three fields are set together or not at all: when Codigo yields no value, the title
    // keeps whatever it held before.
    if (const auto ocorrencia = l.Codigo(109, 2, QStringLiteral("código de ocorrência"))) {
        // Keeps the bank's wording beside the kind, because the kind alone loses detail: 27 and 28
        // both become toRetornoDebitoTarifas but have different texts. For an unlisted code this
        // stores an empty text.
        t.DescricaoOcorrenciaOriginal = TextoOcorrencia(*ocorrencia);
        t.TipoOcorrencia = TipoOcorrenciaRetorno(*ocorrencia);
        // Assigned for each code that was read, so any occurrence other than 6 also clears a flag
        // set earlier on the same title.
        t.Liquidado = *ocorrencia == 6;
    }
}

void ConfereRejeicoesRetorno(CamposLinha &l)
{
    // Visits columns 378, 380, 382 and 384, two characters each. The blank test comes first
    // because unused slots are normal, and the value from Codigo is dropped: the call is made only
    // for its check of the number, and no title is touched.
    for (int p = 378; p < 386; p += 2)
        if (!l.Trecho(p, 2).trimmed().isEmpty()) l.Codigo(p, 2, QStringLiteral("código de rejeição"));
}

// Unlike LeOcorrenciaRetorno, this one assigns its field on every path, so a kind set earlier on
// the title does not survive the call.
void LeEspecieRetorno(CamposLinha &l, TRLBTitulo &t)
{
    if (!l.Trecho(174, 2).trimmed().isEmpty()) {
        const auto especie = l.Codigo(174, 2, QStringLiteral("código da espécie"));
        // With no number read, value_or(0) hands over 0, which has no case in EspecieRetorno and
        // so ends as edOutros, the same result as a blank column.
        t.EspecieDocumento = EspecieRetorno(especie.value_or(0));
    } else {
        t.EspecieDocumento = TEspecieDocumento::edOutros;
    }
}

}  // namespace velkor::tabelas341
