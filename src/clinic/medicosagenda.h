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

// The agenda of a user kept to his own who works in no speciality (a desk
// clerk, say) opens empty: why, and which box of his staff record opens the
// doctors' agendas.
inline const QString SemAgendaPropria =
    QStringLiteral("Este usuário não tem agenda própria (não atende em nenhuma especialidade) e o seu cadastro só "
                   "permite abrir a própria agenda.\nPara abrir as agendas dos médicos, marque \"Permitir acesso a "
                   "todas as agendas\" no cadastro do colaborador (Administrador > Colaborador, aba \"2 - Usuário\", "
                   "\"Configuração\").");

// By description; with Propria only those where the user works.
QList<ItemAgenda> EspecialidadesAgenda(TDm &dm, AlcanceAgenda alcance, int usuario);
// Active staff members of the speciality by name; with Propria only the user, with Nenhuma none.
QList<ItemAgenda> MedicosAgenda(TDm &dm, int especialidade, AlcanceAgenda alcance, int usuario);

}  // namespace velkor
