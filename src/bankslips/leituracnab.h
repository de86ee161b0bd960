#pragma once
// Fields of the lines of a return file, read by their 1-based positions as
// the bank's layout table gives them. A field that does not read is reported
// with the line's number, its name and its positions, and reading goes on, so
// one pass tells every bad field of every line; the container then keeps no
// title of the file.

#include "bankslips/remessa.h"
#include "core/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace velkor {

// The year of a two-digit year: above 69 is 19yy, any other 20yy.
int AnoDoisDigitos(int aa);

class CamposLinha {
public:
    // `numero` counts the file's lines from 1; faults go to cobranca.RejeitaLinha.
    CamposLinha(QStringView linha, int numero, TRLBRemessa &cobranca);
    // The same over a line the texts read share: a field's QString points into
    // the line's own memory (the whole file's text, for the lines of a return)
    // instead of a copy of its own, so a return's titles cost no allocation
    // per text field; the memory lives while any of them does.
    CamposLinha(const QString &linha, int numero, TRLBRemessa &cobranca);

    int Numero() const { return m_numero; }
    // The characters as they stand (fewer on a short line) and trimmed.
    QString Texto(int posicao, int largura) const;
    QString Aparado(int posicao, int largura) const;
    // Trimmed (or as it stands), sharing `anterior` when it holds the same
    // text: most fields of a return repeat line after line, and a shared text
    // costs no memory. `anterior` becomes the field's text.
    QString Repetido(int posicao, int largura, QString &anterior, bool apara = true) const;
    QStringView Trecho(int posicao, int largura) const;

    // A code or number: digits, blanks around them allowed. A blank field or
    // anything else is reported and gives nothing.
    std::optional<int> Codigo(int posicao, int largura, const QString &nome);
    // The same, but a blank field is zero.
    qint64 NumeroOuZero(int posicao, int largura, const QString &nome);
    // An amount in whole cents; a blank field is zero.
    Money Valor(int posicao, int largura, const QString &nome);
    // ddmmyy (width 6, the year by AnoDoisDigitos unless `seculo` fixes it)
    // or ddmmyyyy (width 8). Blanks or zeros are no date; an impossible date
    // is reported.
    QDate Data(int posicao, int largura, const QString &nome, std::optional<int> seculo = {});

    // Whether some field of the line was reported.
    bool Falhou() const { return m_falhou; }
    void Rejeita(const QString &motivo);

private:
    std::optional<qint64> digitos(QStringView t) const;
    // `t`, a part of the line, as a QString sharing the line's memory when it can.
    QString texto(QStringView t) const;

    QString m_texto;  // the line, shared, when given as a QString
    QStringView m_linha;
    int m_numero;
    TRLBRemessa &m_cobranca;
    bool m_falhou = false;
};

// The records of a file are numbered one after the other: a record missing,
// or one repeated or out of place, breaks the run. Each record's number (at
// `posicao` over `largura` digits) is checked against the one the run
// expects, and a break is reported on its line with both numbers; the run
// then goes on from the number read, so one break is told once.
class SequenciaRegistros {
public:
    SequenciaRegistros(int posicao, int largura, QString nome);
    // The next record's number starts the run again (a new lot).
    void Reinicia(int primeiro = 1) { m_esperado = primeiro; }
    void Confere(CamposLinha &linha);
    // A record whose number cannot be where it should (a line of another
    // width, already reported) still takes its place in the run.
    void Pula() { ++m_esperado; }

private:
    int m_posicao, m_largura;
    QString m_nome;
    qint64 m_esperado = 1;
};

// How many of a return's lines are its records: the blank lines at its end,
// and the end-of-file mark (0x1A) that old systems leave there, are none.
// Every reader of a return, of either layout, stops there.
qsizetype RegistrosDoRetorno(const QStringList &linhas);

// The lines of a return file whose lines are `largura` wide, the header
// first: each must have that width, carry its line number in its last six
// positions, and the last must be the trailer (first character `trailer`);
// every line after the header starting with `detalhe` goes to `le`; the
// lines after its records (RegistrosDoRetorno) are no part of it; the line
// of each title `le` adds goes to the container's LinhasDosTitulos. Each
// fault is reported to the container, the cut file too.
void PercorreRetorno(TRLBRemessa &cobranca, const QStringList &linhas, int largura, QChar detalhe, QChar trailer,
                     const std::function<void(CamposLinha &)> &le);

}  // namespace velkor
