#pragma once
// A member's attachments: documents and pictures kept as blobs. Opening one
// writes it into a folder of the user's own (never the program's folder),
// under the attachment's code and a cleaned extension, so a stored name can
// neither leave that folder nor pose as another file.

#include "core/base/desfecho.h"

#include <QString>

namespace velkor {

class TDm;

// The extension of a file name with its dot, letters and digits only (at
// most 10): "foto.JPG" -> ".JPG", "x" -> "", "../../x.exe" -> ".exe".
QString ExtensaoSegura(const QString &nomeArquivo);
// Extensions the desktop would run rather than show.
bool ExtensaoExecutavel(const QString &extensao);

// "Título" and "Caminho" filled; the file's bytes stored with the event
// "INCLUSÃO DE ANEXO".
Desfecho IncluiAnexo(TDm &dm, qint64 membro, const QString &titulo, const QString &caminho, const QString &tela);
// Soft delete with the event "EXCLUSÃO DE ANEXO".
Desfecho ExcluiAnexo(TDm &dm, qint64 anexo, const QString &tela);

// The per-user folder the attachments are opened from, created owner-only.
QString PastaAnexos();
// Tests point it elsewhere; empty restores the default.
void DefinePastaAnexos(const QString &pasta);

// Writes the attachment into PastaAnexos() as code + extension; the path
// written, or empty with `erro` set.
QString SalvaAnexoTemporario(TDm &dm, qint64 anexo, QString *erro = nullptr);

}  // namespace velkor
