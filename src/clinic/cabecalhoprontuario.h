#pragma once
// What the medical record screen shows around the text: the patient's
// header lines, the doctor's date stamp and the patient's finished
// attendances.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class QTextDocument;

namespace velkor {
class TDm;
}

namespace velkor::clinica {

inline const QString PrimeiraConsulta = QStringLiteral("PRIMEIRA CONSULTA");

struct CabecalhoProntuario {
    QString nome;       // the name as registered, without the age
    QString linhaNome;  // the name with the age
    QString endereco;
    QString cidade;
    QString profissao;
    QString ultimaConsulta;  // "dd/mm/yyyy" or PrimeiraConsulta
    QString convenio;        // the holder's agreement ("code - name"), empty without one
    QByteArray foto;         // the registry's photo of the patient, as stored
};

// "NOME - 42 ANOS "; without a birth date "NOME - IDADE NÃO INFORMADA", a
// dependant's with two trailing blanks.
QString LinhaNomePaciente(const QString &nome, const QDate &nascimento, bool dependente, const QDate &hoje);

// The patient (the holder when `dependente` is 0) as the header shows him;
// the last consultation is the latest one `medico` finished before `hoje`.
CabecalhoProntuario LeCabecalhoProntuario(TDm &dm, qint64 associado, int dependente, int medico, const QDate &hoje);

// "dd/mm/yyyy <SEG> HH:MMhs  - login -   ".
QString CarimboProntuario(const QDateTime &quando, const QString &login);
// Appends the stamp at the end of `doc`: two line breaks, the bold stamp and
// an empty line, all in Courier New 11.
void AcrescentaCarimbo(QTextDocument &doc, const QDateTime &quando, const QString &login);

struct AtendimentoPaciente {
    QString data, hora, medico, procedimento, especialidade;
};

// Finished bookings, newest first: a holder's with his dependants', a
// dependant's own only.
QList<AtendimentoPaciente> AtendimentosPaciente(TDm &dm, qint64 associado, int dependente);

}  // namespace velkor::clinica
