#pragma once
// The lower tabs of the member record as the editor shows them: the history
// lists (instalments, removals, loans, notes, events, SCPC, collection notes,
// bookings, requisitions, attachments, app notifications), each read the
// first time its tab is shown, with the columns it shows, the text and
// highlight of every cell and what a row opens; and the dependants' rows.
// The editor binds its grids to this and keeps only the widgets.

#include "members/dependentes.h"
#include "members/fichaassociado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace velkor {

// A column of a tab: a field of the row, or "RPG_STATUS"/"REM_STATUS" (the
// status letter worked out from the row) or "RPG_SELECIONADA" (the mark of an
// instalment with collection notes); its caption and width (-1: the grid's).
struct ColunaAbaFicha {
    QString campo, titulo;
    int largura = -1;
};
const QList<ColunaAbaFicha> &ColunasAbaFicha(AbaFicha aba);
// The money columns, aligned right.
bool ColunaValorFicha(const QString &campo);

// How a row stands out: a title paid or waived, or overdue; a dependant
// excluded, or in his grace period (or of kind 4).
enum class DestaqueFicha { Nenhum, Quitada, Vencida, Excluido, Carencia };

// A history note or a collection entry, as its detail opens.
struct NotaFicha {
    QString texto, hora, data, usuario, titulo;
};

class AbasFicha {
public:
    // Reads the tab's list once (again when `forca`) for the member's code
    // (the CPF for the app notifications); false, with the tab not read and
    // its rows as they were, when the read failed.
    bool carrega(TDm &dm, AbaFicha aba, const QVariant &parametro, bool forca = false);
    // A CPF without digits has no notifications to read: the tab is emptied
    // (and counts as not read) and true comes back.
    bool esvaziaNotificacoesSemCpf(const QString &cpf);
    bool carregada(AbaFicha aba) const;
    // The rows of the tab (none until it was read).
    const Linhas &linhas(AbaFicha aba) const;
    // `linha` when the list has it, else -1.
    int linha(AbaFicha aba, int linha) const;

    // A cell: dates as dd/mm/yyyy, money as 1.234,56, the status letter, the notes' mark.
    QString texto(AbaFicha aba, int linha, int coluna) const;
    DestaqueFicha destaque(AbaFicha aba, int linha, const QDate &hoje = QDate::currentDate()) const;

    // The title of a row of the instalments, removals or loans; empty for no row.
    TituloFicha titulo(AbaFicha aba, int linha) const;
    // The instalment to stand on once the list is read: the last one, or the
    // first pending one; -1 for none.
    int linhaInicialMensalidades(bool ultima) const;
    // An instalment whose collection notes can be opened.
    bool temObservacaoCobranca(int linha) const;
    QString textoEvento(int linha) const;
    // A row of the history notes (Historico) or of the collection entries (HistCobranca).
    NotaFicha nota(AbaFicha aba, int linha) const;
    qint64 codigoHistorico(int linha) const;
    qint64 codigoAnexo(int linha) const;

private:
    struct Aba {
        Linhas linhas;
        bool carregada = false;
    };
    std::map<AbaFicha, Aba> m_abas;
};

// The dependants' grid: a dependant's cells (registration, name, birth,
// kinship, kind, CPF) and how his row stands out.
QStringList CelulasDependente(const RegistroDependente &d);
DestaqueFicha DestaqueDependente(const RegistroDependente &d, const QDate &hoje = QDate::currentDate());

}  // namespace velkor
