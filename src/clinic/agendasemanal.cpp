#include "clinic/agendasemanal.h"

#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

namespace velkor {

namespace {
const QString SeparadorHoras = QStringLiteral("|");
const QString FimLinhaHorario = QStringLiteral("\r\n");
constexpr int TamanhoHora = 5;

// A five-character "HH:MM" that is a time of day; none otherwise.
std::optional<QTime> horaDoDia(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\d\\d:\\d\\d$"));
    if (!formato.match(texto).hasMatch()) return std::nullopt;
    const QTime t = QTime::fromString(texto, QStringLiteral("hh:mm"));
    if (!t.isValid()) return std::nullopt;
    return t;
}

// The two halves of a day, each by its two times: the morning from its
// start to the break, the afternoon from the break's end to the day's end.
constexpr std::pair<MarcoDia, MarcoDia> MetadesDoDia[] = {{MarcoDia::Inicio, MarcoDia::InicioIntervalo},
                                                           {MarcoDia::FimIntervalo, MarcoDia::Fim}};

// A half of the day with both ends at midnight is not worked.
bool metadeVazia(const QTime &de, const QTime &ate) { return de == QTime(0, 0) && ate == QTime(0, 0); }

Desfecho recusaDia(int dia, const QString &motivo) { return Desfecho::recusado(AgendaSemanal::NomeDia(dia) + motivo); }
}  // namespace

AgendaSemanal::AgendaSemanal()
{
    for (auto &dia : m_horas) dia.fill(HoraEmBranco);
}

QString AgendaSemanal::hora(int dia, MarcoDia marco) const
{
    return m_horas.at(std::size_t(dia - 1)).at(std::size_t(marco));
}

void AgendaSemanal::defineHora(int dia, MarcoDia marco, const QString &texto)
{
    m_horas.at(std::size_t(dia - 1)).at(std::size_t(marco)) = texto;
}

QString AgendaSemanal::NomeDia(int dia)
{
    static const QStringList nomes{QStringLiteral("Segunda"), QStringLiteral("Terça"),  QStringLiteral("Quarta"),
                                   QStringLiteral("Quinta"),  QStringLiteral("Sexta"), QStringLiteral("Sábado")};
    return nomes.value(dia - 1);
}

QString AgendaSemanal::horario() const
{
    QString texto;
    for (const auto &dia : m_horas) {
        texto += QStringList(dia.begin(), dia.end()).join(SeparadorHoras);
        texto += FimLinhaHorario;
    }
    return texto;
}

AgendaSemanal AgendaSemanal::DoHorario(const QString &texto, int intervalo, bool especialista)
{
    AgendaSemanal a;
    a.intervalo = intervalo;
    a.especialista = especialista;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int dia = 1; dia <= Dias && dia <= linhas.size(); ++dia) {
        QString linha = linhas.at(dia - 1);
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        // Fixed places: characters 1, 7, 13 and 19, five each.
        for (int m = 0; m < Marcos; ++m) {
            const QString h = linha.mid(m * (TamanhoHora + 1), TamanhoHora);
            if (!h.isEmpty()) a.defineHora(dia, MarcoDia(m), h);
        }
    }
    return a;
}

std::optional<ExpedienteDia> AgendaSemanal::Expediente(int dia) const
{
    if (dia < 1 || dia > Dias) return std::nullopt;
    // A half of the day left blank (both its times) is one the set-up takes
    // as a half without hours (Valida), as a weekday left all blank is a day
    // without them: the same as 00:00 at both ends, no slots.
    std::array<QTime, Marcos> t;
    for (const auto &[de, ate] : MetadesDoDia) {
        if (metadeEmBranco(dia, de, ate)) {
            t.at(std::size_t(de)) = t.at(std::size_t(ate)) = QTime(0, 0);
            continue;
        }
        for (const MarcoDia m : {de, ate}) {
            const auto h = horaDoDia(hora(dia, m));
            if (!h) return std::nullopt;
            t.at(std::size_t(m)) = *h;
        }
    }
    return ExpedienteDia{t[0], t[1], t[2], t[3], intervalo};
}

bool AgendaSemanal::metadeEmBranco(int dia, MarcoDia de, MarcoDia ate) const
{
    return HoraVazia(hora(dia, de)) && HoraVazia(hora(dia, ate));
}

Desfecho AgendaSemanal::Valida() const
{
    bool algumHorario = false;
    for (int dia = 1; dia <= Dias; ++dia) {
        int vazias = 0;
        for (int m = 0; m < Marcos; ++m) {
            const QString h = hora(dia, MarcoDia(m));
            if (HoraVazia(h))
                ++vazias;
            else if (!horaDoDia(h))
                return recusaDia(dia, QStringLiteral(": o horário \"%1\" não é válido.").arg(h));
        }
        if (vazias == Marcos) continue;
        // A half with one of its times typed is a time missing, named with its half.
        for (const auto &[de, ate] : MetadesDoDia)
            if (!metadeEmBranco(dia, de, ate) && (HoraVazia(hora(dia, de)) || HoraVazia(hora(dia, ate))))
                return recusaDia(dia, de == MarcoDia::Inicio
                                          ? QStringLiteral(", manhã: preencha o início e o início do intervalo ou "
                                                           "deixe os dois em branco.")
                                          : QStringLiteral(", tarde: preencha o fim do intervalo e o fim ou deixe os "
                                                           "dois em branco."));
        const ExpedienteDia e = *Expediente(dia);
        const bool manha = !metadeVazia(e.inicio, e.inicioIntervalo);
        const bool tarde = !metadeVazia(e.fimIntervalo, e.fim);
        if ((manha && e.inicioIntervalo < e.inicio) || (tarde && e.fim < e.fimIntervalo) ||
            (manha && tarde && e.fimIntervalo < e.inicioIntervalo))
            return recusaDia(dia, QStringLiteral(": os horários devem seguir a ordem início, início do intervalo, "
                                                 "fim do intervalo e fim."));
        algumHorario = algumHorario || !e.semHorarios();
    }
    if (algumHorario && intervalo <= 0) {
        Desfecho d = Desfecho::recusado(QStringLiteral("Informe os minutos de intervalo entre as consultas."));
        d.campos = {QStringLiteral("Intervalo")};
        return d;
    }
    return Desfecho::feito();
}

std::optional<AgendaSemanal> LeConfiguracaoAgenda(TDm &dm, int colCodigo, int espCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select cag_intervalo, cag_horario, cag_especialista from colaboradoragenda "
                                            "where col_codigo = ? and esp_codigo = ?"),
                             {colCodigo, espCodigo});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    return AgendaSemanal::DoHorario(q.value(1).toString(), q.value(0).toInt(), q.value(2).toInt() != 0);
}

Desfecho GravaConfiguracaoAgenda(TDm &dm, int colCodigo, int espCodigo, const AgendaSemanal &agenda)
{
    if (Desfecho d = agenda.Valida(); !d.ok()) return d;
    QString ultimo;  // the statement running, with its values, for the error log
    OpcoesGravacao o;
    o.form = QStringLiteral("TFrmCfgAgMedicaEsp");
    o.sqlDoLog = &ultimo;
    // The staff record's save that takes the speciality away deletes this
    // set-up's row: one under way at the same moment is waited for, and the
    // save runs again and sees it.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // Another workstation may have taken the speciality from the staff member since the dialog opened.
        {
            QSqlQuery q = dm.executa(
                QStringLiteral("select 1 from colaboradorespecialidade where col_codigo = ? and esp_codigo = ?"),
                {colCodigo, espCodigo});
            if (!ProximaLinha(dm, q)) return Desfecho::recusado(EspecialidadeDesvinculada);
        }
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("delete from colaboradoragenda where col_codigo = ? and esp_codigo = ?"),
                           {colCodigo, espCodigo});
        ExecutaRegistrando(dm, ultimo,
                           QStringLiteral("insert into colaboradoragenda (col_codigo, cag_intervalo, cag_horario, "
                                          "cag_especialista, esp_codigo) values (?, ?, ?, ?, ?)"),
                           {colCodigo, agenda.intervalo, agenda.horario(), agenda.especialista ? 1 : 0, espCodigo});
        return Desfecho::feito();
    });
}

}  // namespace velkor
