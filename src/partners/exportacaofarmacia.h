#pragma once
// "ASSOCIADOS.TXT" of the pharmacy partners, the members and up to seven
// dependants a line, in two separator layouts: SoftPharma (";;", the line
// opened by ";") and Concent Sistemas (";", with the sex and each
// dependant's birth date and sex). Every exported member gets the event
// "EXPORTAÇÃO PARA SOFTPHARMA", once the file is whole.

#include "core/base/desfecho.h"
#include "core/base/progresso.h"
#include "partners/associadoexportacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

enum class ModoFarmacia { SoftPharma = 0, Concent = 1 };

struct DependenteFarmacia {
    QString nome;
    QDate nascimento;
    bool masculino = true;
};

inline const QString ArquivoFarmacia = QStringLiteral("ASSOCIADOS.TXT");
inline const QString EventoExportacaoFarmacia = QStringLiteral("EXPORTAÇÃO PARA SOFTPHARMA");
inline const QString FormExportaFarmacia = QStringLiteral("FrmExportaSoftPharma");

// "Exportação para SoftPharma" / "Exportação para Concent Sistemas".
QString TituloExportacaoFarmacia(ModoFarmacia modo);

// The member's line; dependants past the seventh are left out. A ";" inside
// a value would split it into two fields and shift the rest of the line: it
// is written as a blank, and `trocados` (when given) counts them; so is a ","
// inside a dependant's name in Concent's layout, which separates his fields
// by ",", counted in `virgulas`.
QString LinhaFarmacia(ModoFarmacia modo, const AssociadoExportacao &a, const QList<DependenteFarmacia> &dependentes,
                      qint64 *trocados = nullptr, qint64 *virgulas = nullptr);
// " 2 \";\" dos dados foram gravados como espaço, por separarem os campos.",
// "2 \";\" e 1 \",\" dos dados..." with commas, or "1 \",\" dos dados..."; empty
// when both counts are 0.
QString AvisoSeparadoresTrocados(qint64 quantidade, qint64 virgulas = 0);

// The member's dependants not deleted, by their number.
QList<DependenteFarmacia> DependentesFarmacia(TDm &dm, qint64 pesCodigo);

// Writes the file into `pasta` (an earlier one is replaced only once the new
// one is whole), one progress step per member, then the members' events in
// one transaction. Done: the closing message. A failure of the file is an
// error and writes no event; a failure of the events is an error that names
// the file, which stays.
Desfecho ExportaFarmacia(TDm &dm, ModoFarmacia modo, const QList<AssociadoExportacao> &lista, const QString &pasta,
                         const Progresso &progresso = {});

}  // namespace velkor
