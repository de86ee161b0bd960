/*
 * Maps title enums to outgoing codes, and return numbers to enum values and texts. The outgoing
 * functions have no empty result, since their default branches answer for whatever is not listed.
 * The return texts sit in two hash tables, each built on first use by a shared helper that reads
 * the key off the text itself, and only read afterwards. The type and the text of an occurrence
 * come from separate lists, which do not cover quite the same codes.
 */
#include "bankslips/banks/tabelas237.h"

#include <QHash>

namespace velkor::tabelas237 {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

QString CodigoOcorrenciaRemessa(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case TO::toRemessaBaixar: return QStringLiteral("02");
    case TO::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TO::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TO::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TO::toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case TO::toRemessaProtestar: return QStringLiteral("09");
    case TO::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("19");
    case TO::toRemessaOutrasOcorrencias: return QStringLiteral("31");
    // Catches each command without a case above, so one added to the enum goes out as "01" until
    // it gets its own case, with no empty result to warn the caller.
    default: return QStringLiteral("01");
    }
}

QString CodigoEspecieRemessa(TEspecieDocumento especie)
{
    switch (especie) {
    case ED::edDuplicataMercantil: return QStringLiteral("01");
    case ED::edNotaPromissoria: return QStringLiteral("02");
    case ED::edNotaSeguro: return QStringLiteral("03");
    case ED::edRecibo: return QStringLiteral("05");
    case ED::edLetraCambio: return QStringLiteral("10");
    case ED::edNotaDebito: return QStringLiteral("11");
    case ED::edDuplicataServico: return QStringLiteral("12");
    default: return QStringLiteral("99");
    }
}

// Compared with TextoOcorrencia, 16, 22 and 99 have a type here but no text there, while 35, 68
// and 69 have a text but fall to toRetornoOutrasOcorrencias. A caller can't take an empty text as
// a sign of an unknown type.
TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    switch (codigo) {
    case 2: return TO::toRetornoRegistroConfirmado;
    case 3: case 24: case 99: return TO::toRetornoRegistroRecusado;
    case 6: case 16: return TO::toRetornoLiquidado;
    case 9: case 10: return TO::toRetornoBaixado;
    case 11: return TO::toRetornoTituloEmSer;
    case 12: return TO::toRetornoAbatimentoConcedido;
    case 13: return TO::toRetornoAbatimentoCancelado;
    case 14: return TO::toRetornoVencimentoAlterado;
    case 15: return TO::toRetornoLiquidadoEmCartorio;
    case 17: return TO::toRetornoLiquidadoSemRegistro;
    case 18: return TO::toRetornoAcertoDepositaria;
    case 19: return TO::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return TO::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 21: return TO::toRetornoDadosAlterados;
    case 22: case 33: return TO::toRetornoRecebimentoInstrucaoAlterarDados;
    case 23: return TO::toRetornoEncaminhadoACartorio;
    // Refused commands keep a type apart from refused entries: 27, 30 and 32 turn down a
    // write-off, a change of data or an instruction, whereas 3 and 24 turn down the title's entry.
    case 27: case 30: case 32: return TO::toRetornoComandoRecusado;
    case 28: return TO::toRetornoDebitoTarifas;
    case 34: return TO::toRetornoRetiradoDeCartorio;
    default: return TO::toRetornoOutrasOcorrencias;
    }
}

namespace {
// Each text begins with its own code; the table is keyed by it.
QHash<int, QString> textos237(std::initializer_list<const char16_t *> textos)
{
    QHash<int, QString> h;
    for (const char16_t *t : textos) {
        const QString s = QString::fromUtf16(t);
        // "02-Entrada Confirmada" gives "02" and so key 2. Each literal must begin with two
        // digits: anything else converts to 0 and lands under that key, and a repeated code
        // silently replaces the earlier row.
        h.insert(s.left(2).toInt(), s);
    }
    return h;
}
}  // namespace

QString TextoOcorrencia(int codigo)
{
    // A static local is filled once, on the first call, and C++ guards that step against
    // concurrent callers.
    static const QHash<int, QString> textos = textos237({
        u"02-Entrada Confirmada",
        u"03-Entrada Rejeitada",
        u"06-Liquidação normal",
        u"09-Baixado Automaticamente via Arquivo",
        u"10-Baixado conforme instruções da Agência",
        u"11-Em Ser - Arquivo de Títulos pendentes",
        u"12-Abatimento Concedido",
        u"13-Abatimento Cancelado",
        u"14-Vencimento Alterado",
        u"15-Liquidação em Cartório",
        u"17-Liquidação após baixa ou Título não registrado",
        u"18-Acerto de Depositária",
        u"19-Confirmação Recebimento Instrução de Protesto",
        u"20-Confirmação Recebimento Instrução Sustação de Protesto",
        u"21-Acerto do Controle do Participante",
        u"23-Entrada do Título em Cartório",
        u"24-Entrada rejeitada por CEP Irregular",
        u"27-Baixa Rejeitada",
        u"28-Débito de tarifas/custas",
        u"30-Alteração de Outros Dados Rejeitados",
        u"32-Instrução Rejeitada",
        u"33-Confirmação Pedido Alteração Outros Dados",
        u"34-Retirado de Cartório e Manutenção Carteira",
        u"35-Desagendamento do débito automático",
        u"68-Acerto dos dados do rateio de Crédito",
        u"69-Cancelamento dos dados do rateio",
    });
    // value() returns an empty QString for a missing key; there is no fallback text as in
    // TextoRejeicao.
    return textos.value(codigo);
}

// One list serves all occurrences, unlike the Santander's three, so fees, settlements and refusals
// share the numbering. 4 and 8 have the same wording and differ only by their prefix.
QString TextoRejeicao(int codigo)
{
    static const QHash<int, QString> textos = textos237({
        u"04-Tarifa de protesto",
        u"08-Tarifa de protesto",
        u"14-Título protestado",
        u"15-Título pago com cheque",
        u"16-Título baixado pelo Banco por decurso Prazo",
        u"17-Data de vencimento anterior a data de emissão",
        u"20-Título baixado e transferido para desconto",
        u"21-Espécie do Título inválido",
        u"24-Data da emissão inválida",
        u"38-Prazo para protesto inválido",
        u"39-Pedido para protesto não permitido para título",
        u"43-Prazo para baixa e devolução inválido",
        u"45-Nome do Sacado inválido",
        u"46-Tipo/num. de inscrição do Sacado inválidos",
        u"47-Endereço do Sacado não informado",
        u"48-CEP irregular",
        u"50-CEP referente a Banco correspondente",
        u"53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)",
        u"54-Sacador/avalista não informado",
        u"63-Titulo já cadastrado",
        u"67-Débito automático agendado",
        u"68-Débito não agendado - erro nos dados de remessa",
        u"69-Débito não agendado - Sacado não consta no cadastro de autorizante",
        u"70-Débito não agendado - Cedente não autorizado pelo Sacado",
        u"71-Débito não agendado - Cedente não participa da modalidade de débito automático",
        u"72-Débito não agendado - Código de moeda diferente de R$",
        u"73-Débito não agendado - Data de vencimento inválida",
        u"75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido",
        u"86-Seu número do documento inválido",
    });
    const QString t = textos.value(codigo);
    // Empty can stand for "not found" because no row is empty. 5 has no row and gives "05-Outros
    // motivos"; the zero fill keeps the two-digit form of the listed texts.
    return t.isEmpty() ? QStringLiteral("%1-Outros motivos").arg(codigo, 2, 10, QChar(u'0')) : t;
}

}  // namespace velkor::tabelas237
