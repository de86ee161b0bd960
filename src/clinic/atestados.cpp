/*
 * Builds the wording of a medical certificate from the values typed for it. The kind drives
 * everything: one function tells which inputs it uses, another checks those that need it and
 * composes the paragraph, stopping at the first refusal. The consent block for the CID code is
 * produced apart, as ready lines, and does not depend on the paragraph. No state is kept between
 * calls.
 */
#include "clinic/atestados.h"

#include "core/base/locale.h"

namespace velkor {

// Listed in the order of TipoAtestado's values, 0 to 3, so that a position in this list matches
// the kind; a kind added or moved in one must follow in the other.
QStringList TiposAtestado()
{
    return {QStringLiteral("TRABALHISTA"), QStringLiteral("ESCOLAR"), QStringLiteral("PRESENÇA"),
            QStringLiteral("ACOMPANHANTE")};
}

CamposAtestado CamposDoAtestado(TipoAtestado tipo)
{
    CamposAtestado c;
    switch (tipo) {
    case TipoAtestado::Trabalhista:
    case TipoAtestado::Escolar: c.dias = c.cid = true; break;
    case TipoAtestado::Presenca: c.horas = c.fins = c.cid = true; break;
    case TipoAtestado::Acompanhante: c.fins = c.acompanhante = true; break;
    }
    return c;
}

namespace {
// The colon is dropped first, so a mask left as "  :  " counts as missing and not as an invalid
// hour.
bool horaEmBranco(const QString &hora) { return QString(hora).remove(u':').trimmed().isEmpty(); }

Desfecho recusaNoCampo(const QString &motivo, const QString &campo)
{
    Desfecho d = Desfecho::recusado(motivo);
    d.campos = {campo};
    return d;
}

// The two hours of a presence: both times of the day, the end not before the start.
Desfecho confereHoras(const DadosAtestado &d)
{
    QStringList faltam;
    if (horaEmBranco(d.horaInicial)) faltam << RotuloHoraInicialAtestado;
    if (horaEmBranco(d.horaFinal)) faltam << RotuloHoraFinalAtestado;
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    const QTime inicio = interpretaHora(d.horaInicial), fim = interpretaHora(d.horaFinal);
    if (!inicio.isValid())
        return recusaNoCampo(MensagemHoraInvalida(RotuloHoraInicialAtestado, d.horaInicial), RotuloHoraInicialAtestado);
    if (!fim.isValid())
        return recusaNoCampo(MensagemHoraInvalida(RotuloHoraFinalAtestado, d.horaFinal), RotuloHoraFinalAtestado);
    // Equal hours pass: 10:00 to 10:00 is accepted, 10:00 to 09:59 is refused on the end hour.
    if (fim < inicio)
        return recusaNoCampo(HorasAtestadoInvertidas.arg(d.horaFinal.trimmed(), d.horaInicial.trimmed()),
                             RotuloHoraFinalAtestado);
    return Desfecho::feito();
}
}  // namespace

Desfecho TextoAtestado(const DadosAtestado &d, QString &texto)
{
    // The blanks doubled here are part of the printed wording.
    const QString inicio = QStringLiteral("Atesto  para  fins ");
    // `texto` is assigned after the checks of its kind, so a refusal leaves the caller's text as
    // it was.
    switch (d.tipo) {
    case TipoAtestado::Trabalhista:
    case TipoAtestado::Escolar: {
        bool ok = false;
        // Blanks around the number are tolerated, but "", "2,5" and "0" are refused; "1" prints "1
        // dia" and "3" prints "3 dias".
        const int dias = d.dias.trimmed().toInt(&ok);
        if (!ok || dias < 1) return recusaNoCampo(DiasInvalidos, QStringLiteral("Qtde de dias"));
        if (!d.aPartir.isValid()) return recusaNoCampo(DataInicioInvalida, QStringLiteral("A Partir"));
        texto = inicio +
            (d.tipo == TipoAtestado::Trabalhista ? QStringLiteral("trabalhistas") : QStringLiteral("escolares")) +
            QStringLiteral(" que ") + d.paciente + QStringLiteral(" deve  ficar  afastado de suas atividades durante ") +
            QString::number(dias) + u' ' + (dias < 2 ? QStringLiteral("dia") : QStringLiteral("dias")) +
            QStringLiteral(", por motivo de doença, a contar de ") + d.aPartir.toString(QStringLiteral("dd/MM/yyyy")) +
            u'.';
        break;
    }
    case TipoAtestado::Presenca:
        if (Desfecho h = confereHoras(d); !h.ok()) return h;
        // The hours go in as typed, merely trimmed: the check above validates them without
        // reformatting them.
        texto = inicio + d.fins + QStringLiteral(" que ") + d.paciente + QStringLiteral(" esteve em meu consultório entre ") +
            d.horaInicial.trimmed() + QStringLiteral(" e ") + d.horaFinal.trimmed() + u'.';
        break;
    case TipoAtestado::Acompanhante:
        texto = inicio + d.fins + QStringLiteral(" que ") + d.acompanhante +
            QStringLiteral(" esteve em meu consultório acompanhando ") + d.paciente +
            QStringLiteral(" em consulta no dia de hoje.");
        break;
    }
    return Desfecho::feito();
}

QStringList BlocoCidAtestado(const QString &cid, const QString &descricao)
{
    // The description decides, not the code: a code typed without a matching disease's name prints
    // no consent.
    if (descricao.trimmed().isEmpty()) return {};
    return {QStringLiteral("CID : ") + cid,
            QString(),
            QString(),
            QStringLiteral("_________________________________________"),
            QStringLiteral("         Assinatura do Paciente"),
            QStringLiteral("concordando com a divulgação do CID,"),
            QStringLiteral("conforme parecer do CFM (Conselho Federal "),
            QStringLiteral("de Medicina) nº 36/90 de 14/09/90")};
}

}  // namespace velkor
