#pragma once
// The copies of a medical record kept in `prontuariobkp`: one at every load,
// the version another workstation wrote and a save replaced, the text a
// picture's repair or a restore changed. The record screen lists them, shows
// one beside the text being written and puts one back.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velkor {
class TDm;
}

namespace velkor::clinica {

struct CopiaProntuario {
    qint64 codigo = 0;  // pbk_codigo
    QDate data;
    QString hora;
    QString usuario;    // who made it: code " - " login
    int motivo = 0;     // MotivoCopia
};

// The record's copies, the newest first.
QList<CopiaProntuario> CopiasProntuario(TDm &dm, qint64 proCodigo);
// The copy's text as stored; nothing when it is not a copy of that record.
std::optional<QByteArray> TextoCopiaProntuario(TDm &dm, qint64 proCodigo, qint64 pbkCodigo);
// "ABERTURA", "ALTERADO EM OUTRA ESTAÇÃO", ...
QString DescricaoMotivoCopia(int motivo);

}  // namespace velkor::clinica
