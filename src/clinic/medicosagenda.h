#pragma once
// Whose agendas a user may open: the specialities with an active staff member
// and, for one of them, those members. A user whose flag string says he sees
// only his own agenda (position 8 "0") gets only himself and his
// specialities; a user without an active staff row gets no doctor at all.

#include <QList>
#include <QString>

namespace velkor {

class TDm;

struct ItemAgenda {
    int codigo = 0;
    QString nome;
    bool operator==(const ItemAgenda &) const = default;
};

enum class AlcanceAgenda { Todas, Propria, Nenhuma };

// Read from the user's active staff row.
AlcanceAgenda AlcanceAgendaUsuario(TDm &dm, int usuario);

// A user kept to his own agenda who has none (a desk clerk, say) sees no
// doctor: why, and which box of his staff record opens the doctors' agendas.
inline QString TextoSemAgendaPropria(const QString &porque)
{
    return QStringLiteral("Este usuário não tem agenda própria (%1) e o seu cadastro só permite abrir a própria "
                          "agenda.\nPara abrir as agendas dos médicos, marque \"Permitir acesso a todas as agendas\" no "
                          "cadastro do colaborador (Administrador > Colaborador, aba \"2 - Usuário\", \"Configuração\").")
        .arg(porque);
}
// The agenda: he works in no speciality.
inline const QString SemAgendaPropria = TextoSemAgendaPropria(QStringLiteral("não atende em nenhuma especialidade"));
// The attendance list: his record is not one of a doctor with an agenda.
inline const QString SemAtendimentoProprio =
    TextoSemAgendaPropria(QStringLiteral("o seu cadastro não tem \"Possui agenda\" marcado"));

// By description; with Propria only those where the user works.
QList<ItemAgenda> EspecialidadesAgenda(TDm &dm, AlcanceAgenda alcance, int usuario);
// Active staff members of the speciality by name; with Propria only the user, with Nenhuma none.
QList<ItemAgenda> MedicosAgenda(TDm &dm, int especialidade, AlcanceAgenda alcance, int usuario);

// The agenda opens where there is a week to show: the index of the first
// speciality in which one of the doctors the user may open has his week set
// up, and in a speciality the first doctor who has; the first item when none
// has, -1 for an empty list.
int EspecialidadeInicialAgenda(TDm &dm, const QList<ItemAgenda> &especialidades, AlcanceAgenda alcance, int usuario);
int MedicoInicialAgenda(TDm &dm, int especialidade, const QList<ItemAgenda> &medicos);

}  // namespace velkor
