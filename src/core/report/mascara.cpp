/*
 * Turns amounts, dates and other field values into the pt-BR text a report prints. formataValor
 * picks the path by the type held in the variant: dates and times go through Qt format strings,
 * masked numbers through formataMascara, and so does text that reads as an amount when the mask
 * has a 0. No state is kept between calls.
 */
#include "core/report/mascara.h"

#include "core/base/extenso.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"

#include <QDate>
#include <QDateTime>

namespace velkor::relatorio {

namespace {
bool ehPadrao(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }
}  // namespace

// The mask is cut into prefix, digit pattern and suffix, and the sign goes ahead of the prefix:
// "R$ ,0.00" with -1234.50 gives "-R$ 1.234,50".
QString formataMascara(const QString &mascara, Money valor)
{
    if (mascara.isEmpty()) return valor.toBr();
    qsizetype ini = 0;
    while (ini < mascara.size() && !ehPadrao(mascara[ini])) ++ini;
    qsizetype fim = mascara.size();
    while (fim > ini && mascara[fim - 1] != u'#' && mascara[fim - 1] != u'0') --fim;
    const QString prefixo = mascara.left(ini);
    const QString sufixo = mascara.mid(fim);
    const QString padrao = mascara.mid(ini, fim - ini);

    const qsizetype ponto = padrao.indexOf(u'.');
    const QString inteira = ponto < 0 ? padrao : padrao.left(ponto);
    const QString fracao = ponto < 0 ? QString() : padrao.mid(ponto + 1);
    const bool agrupa = inteira.contains(u',');
    const int minimoInteiro = int(inteira.count(u'0'));
    const int casas = int(fracao.count(u'0') + fracao.count(u'#'));
    const int casasObrigatorias = int(fracao.count(u'0'));

    const int64_t unidades = decimal_detail::rescale(valor.units(), 2, casas);
    const bool negativo = unidades < 0;
    const uint64_t absoluto = negativo ? uint64_t(-unidades) : uint64_t(unidades);
    const uint64_t escala = uint64_t(decimal_detail::pow10(casas));
    QString parteInteira = QString::number(absoluto / escala);
    // Left padding keeps the weight of the cents: 5 hundredths become "05", not "5". Zeros beyond
    // the mandatory places are then dropped, so "0.0#" prints 1.50 as "1,5".
    QString parteFracao = casas > 0 ? QString::number(absoluto % escala).rightJustified(casas, u'0') : QString();
    while (parteFracao.size() > casasObrigatorias && parteFracao.endsWith(u'0')) parteFracao.chop(1);

    // "#.00" prints 0.50 as ",50"; with no fraction left the lone 0 stays, or a zero amount would
    // print no digit.
    if (parteInteira == u"0" && minimoInteiro == 0 && !parteFracao.isEmpty()) parteInteira.clear();
    if (parteInteira.size() < minimoInteiro) parteInteira = parteInteira.rightJustified(minimoInteiro, u'0');
    if (agrupa) {
        for (qsizetype i = parteInteira.size() - 3; i > 0; i -= 3) parteInteira.insert(i, u'.');
    }
    QString numero = parteInteira;
    if (!parteFracao.isEmpty()) numero += u',' + parteFracao;
    const bool zero = absoluto == 0;
    return (negativo && !zero ? QStringLiteral("-") : QString()) + prefixo + numero + sufixo;
}

QString formataValor(const QVariant &valor, const QString &mascara)
{
    // A null field prints as blank, whatever the mask, and not as a zero amount.
    if (valor.isNull() || !valor.isValid()) return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        if (!mascara.isEmpty()) {
            QString m = mascara;
            m.replace(QStringLiteral("mm"), QStringLiteral("MM"));
            return valor.toDate().toString(m);
        }
        return formataData(valor.toDate());
    case QMetaType::QDateTime: {
        if (mascara.isEmpty()) return ptBR().toString(valor.toDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        QString m = mascara;
        // The order matters: in Qt "mm" is minutes, so months must become "MM" before "nn" becomes
        // "mm"; the other way round the minutes would turn into months.
        m.replace(QStringLiteral("mm"), QStringLiteral("MM")).replace(QStringLiteral("nn"), QStringLiteral("mm"));
        m.replace(QStringLiteral("hh"), QStringLiteral("HH"));
        return valor.toDateTime().toString(m);
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (!mascara.isEmpty()) return formataMascara(mascara, Money::fromVariant(valor));
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
            return Money::fromVariant(valor).toBr();
        return valor.toString();
    default:
        // Text that fails to parse as an amount, or a mask without a 0, falls through and prints
        // unchanged.
        if (!mascara.isEmpty() && mascara.contains(u'0')) {
            const QString t = valor.toString().trimmed();
            // Shown, not kept: a third decimal rounds.
            if (auto u = decimal_detail::parse(t, 2, false, decimal_detail::Excesso::Arredonda))
                return formataMascara(mascara, Money::fromUnits(*u));
        }
        return valor.toString();
    }
}

QString ValorPorExtensoImpresso(Money valor)
{
    const QString aviso = AvisoValorExtenso(valor);
    // The message does not stop the printout: the words are still asked for below.
    if (!aviso.isEmpty()) Mensagem(aviso, MsgAlerta);
    return ValorExtenso(valor).trimmed();
}

}  // namespace velkor::relatorio
