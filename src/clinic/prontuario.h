#pragma once
// The patient's medical record: one `prontuario` row per member and
// dependant, its text a rich-text document that grows at its end. Every load
// leaves an exact copy in `prontuariobkp`; other screens append dated blocks;
// a save never drops what another workstation wrote meanwhile.

#include "core/base/desfecho.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace velkor {
class TDm;
}

namespace velkor::clinica {

// The record of the member (and dependant, 0 for the holder), created with
// the patient's name when there is none. Two workstations creating it at
// once end with the one row: the loser reads the winner's.
qint64 BuscaProntuario(TDm &dm, qint64 pesCodigo, int depCodigo, const QString &paciente);

// Why a copy of the record went to `prontuariobkp` (`pbk_motivo`).
enum MotivoCopia {
    CopiaDaCarga = 0,       // the text as loaded
    CopiaSubstituida = 1,   // changed elsewhere, then saved over
    CopiaReparada = 2,      // a picture or object cut short, closed when written back
    CopiaRestaurada = 3,    // the text a restore replaced
};

struct ProntuarioCarregado {
    qint64 codigo = 0;
    QByteArray ficha;        // the stored text, as it came
    bool copiaFeita = false;  // the load's copy was written (a failure is logged)
};

// Reads the record's text and leaves its copy (the stored bytes, exactly) in
// `prontuariobkp`, committed on its own. A failed copy does not stop the load.
ProntuarioCarregado CarregaProntuario(TDm &dm, qint64 proCodigo);

struct BlocoProntuario {
    QString titulo;
    QStringList itens;
    bool todoNegrito = false;  // the item lines bold too, not only the header
};

// "*** " + title + " EM dd/mm/yyyy AS HH:MM".
QString CabecalhoBloco(const QString &titulo, const QDateTime &quando);
// Appends at the end of `doc` two line breaks, the bold line and the other
// lines (bold too when asked), all in Courier New 11.
void AcrescentaLinhasNegrito(QTextDocument &doc, const QString &negrito, const QStringList &linhas, bool linhasNegrito);
// Appends the block at the end of `doc`: two line breaks, the bold header,
// the item lines, all in Courier New 11.
void AcrescentaBloco(QTextDocument &doc, const BlocoProntuario &bloco, const QDateTime &quando);

// Appends the block to the stored record, read under lock and written in the
// same transaction (the caller's when it holds one).
Desfecho AcrescentaBlocoProntuario(TDm &dm, qint64 proCodigo, const BlocoProntuario &bloco,
                                   const QDateTime &quando = QDateTime::currentDateTime());

// The same inside the caller's write: throws what the database refused.
void AcrescentaBlocoTravando(TDm &dm, qint64 proCodigo, const BlocoProntuario &bloco, const QDateTime &quando);

enum class CasoGravacao {
    Direta,         // nobody changed the stored text since the load
    ComAcrescimos,  // paragraphs appended elsewhere meanwhile: joined to the editor's text
    Substituida,    // changed elsewhere: saved over, the other version kept in the copies
};

struct GravacaoProntuario {
    Desfecho desfecho;
    CasoGravacao caso = CasoGravacao::Direta;
    QByteArray gravado;  // the text now stored: the next save's "loaded"
    QDateTime copia;     // Substituida: when the other version was copied
    qint64 codigoCopia = 0;  // Substituida: that copy
};

// Saves the editor's text over the record loaded as `carregado`. When the
// stored text gained paragraphs meanwhile they join the editor's text in the
// order they were saved: after what was loaded and before the paragraphs this
// editor added (at the end when paragraphs above were added or taken out);
// `editor` then holds the text saved.
GravacaoProntuario GravaProntuario(TDm &dm, qint64 proCodigo, const QByteArray &carregado, QTextDocument &editor);

// Puts the text of the record's copy back into the record, keeping the text
// it replaces as one more copy.
Desfecho RestauraCopiaProntuario(TDm &dm, qint64 proCodigo, qint64 pbkCodigo);

// What the screen tells the user after a save of that case, with the time of
// the other version's copy when one was kept; empty for a plain save.
QString AvisoGravacao(CasoGravacao caso, const QDateTime &copia = {});

}  // namespace velkor::clinica
