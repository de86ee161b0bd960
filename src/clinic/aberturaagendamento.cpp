/*
 * Turns a double-clicked grid row into a decision, working from the row's texts and the dates
 * passed in. A refusal leaves modo at Nenhum and carries the message, so a caller has to look at
 * modo before it uses hora or codigo.
 */
#include "clinic/aberturaagendamento.h"

namespace velkor {

namespace {
AberturaAgendamento recusa(const char *mensagem)
{
    AberturaAgendamento a;
    a.mensagem = QString::fromUtf8(mensagem);
    return a;
}

QString digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}
// Pending, charged or not: the form keeps what a charged one's title was made of.
bool alteravel(const LinhaAgenda &linha) { return linha[CaSituacao] == QLatin1String("0"); }
}  // namespace

AberturaAgendamento AbreAgendamentoHorario(const LinhaAgenda &linha, const QDate &dia, const QDate &hoje,
                                           bool permitido)
{
    if (!permitido) return recusa("Usuário não autorizado a incluir agendamento");
    const QString hora = digitos(linha[CaHora]);
    // A blank time and "00:00", which digitos turns into "0000", both count as no slot chosen;
    // "08:30" becomes "0830" and goes on.
    if (hora.isEmpty() || hora == QLatin1String("0000"))
        return recusa("Selecione a agenda antes de incluir um horário.");
    const bool retroativo = dia < hoje;
    AberturaAgendamento a;
    a.hora = linha[CaHora].trimmed();
    // The patient's name tells a taken slot from a free one. A free slot falls through to Inclusao
    // with codigo left at 0.
    if (!linha[CaPaciente].trimmed().isEmpty()) {
        if (retroativo) return recusa("Não é permitido alterar retroativos.");
        if (LinhaBloqueada(linha)) return recusa("Horário não disponível para agendamento.");
        a.codigo = linha[CaCodigo].toLongLong();
        a.modo = alteravel(linha) ? ModoCadastro::Alteracao : ModoCadastro::Leitura;
        return a;
    }
    if (retroativo) return recusa("Não é permitido marcar agendamentos retroativos.");
    a.modo = ModoCadastro::Inclusao;
    return a;
}

AberturaAgendamento AbreAgendamentoEncaixe(const LinhaAgenda &linha)
{
    if (linha[CaSituacao] != QLatin1String("0")) return recusa("Só é possivel alterar um agendamento pendente.");
    AberturaAgendamento a;
    // A row without a time returns modo Nenhum with an empty mensagem, so nothing opens and there
    // is no reason to show.
    if (linha[CaHora].trimmed().isEmpty()) return a;
    a.hora = linha[CaHora].trimmed();
    a.codigo = linha[CaCodigo].toLongLong();
    a.encaixe = true;
    a.modo = alteravel(linha) ? ModoCadastro::Alteracao : ModoCadastro::Leitura;
    return a;
}

}  // namespace velkor
