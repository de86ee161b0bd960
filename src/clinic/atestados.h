#pragma once
// Medical certificates: four kinds, each with the few values its paragraph
// needs; the paragraph, and the patient's consent to disclose the CID code
// when the code names a disease. Nothing is stored: they exist on paper only.

#include "core/base/desfecho.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkor {

enum class TipoAtestado { Trabalhista = 0, Escolar = 1, Presenca = 2, Acompanhante = 3 };
QStringList TiposAtestado();  // "TRABALHISTA", "ESCOLAR", "PRESENÇA", "ACOMPANHANTE"

// Which inputs the kind uses.
struct CamposAtestado {
    bool dias = false;  // "Qtde de dias" and "A Partir"
    bool horas = false;
    bool fins = false;
    bool acompanhante = false;
    bool cid = false;
};
CamposAtestado CamposDoAtestado(TipoAtestado tipo);

struct DadosAtestado {
    TipoAtestado tipo = TipoAtestado::Trabalhista;
    QString paciente;
    QString dias = QStringLiteral("1");  // as typed
    QDate aPartir;
    QString horaInicial, horaFinal;  // hh:mm as typed
    QString fins = QStringLiteral("trabalhistas");
    QString acompanhante;
};

// The certificate's paragraph into `texto`; a number of days that is not a
// whole number of at least 1, a leave with no valid starting date, or a
// presence whose hours are missing, no time of the day ("25:70") or end
// before they start, is refused naming the field.
Desfecho TextoAtestado(const DadosAtestado &dados, QString &texto);

// The consent lines under the certificate; none without a disease's name.
QStringList BlocoCidAtestado(const QString &cid, const QString &descricao);

inline const QString DiasInvalidos =
    QStringLiteral("A quantidade de dias deve ser um número inteiro maior ou igual a 1.");

// The captions of the presence's two hours on the screen.
inline const QString RotuloHoraInicialAtestado = QStringLiteral("Hora Inicial");
inline const QString RotuloHoraFinalAtestado = QStringLiteral("até");
inline const QString HorasAtestadoInvertidas =
    QStringLiteral("A hora em \"até\" (%1) é anterior à \"Hora Inicial\" (%2): verifique os horários.");

inline const QString DataInicioInvalida =
    QStringLiteral("Data inválida em \"A Partir\", por favor verifique.");

}  // namespace velkor
