#pragma once
// "Anexos": the documents and pictures of a member, added from a file or
// from the phone, deleted with the Delete key and opened with a double click.

#include "core/database/linhas.h"
#include "core/shell/dialogopadrao.h"

class QLabel;
class QPushButton;

namespace velkor {

class TZNEdit;
class TZNStg;

// Opens an attachment: written to the user's attachments folder, a warning
// before an executable type, then the desktop's program for it. Shared by
// this dialog and the member record's attachments tab.
void AbreAnexo(qint64 anexo, QWidget *dono);

class TFrmPessoaAnexo : public TDialogoPadrao {
    Q_OBJECT
public:
    TFrmPessoaAnexo(QWidget *owner, const QString &titulo, qint64 paciente);

    QLabel *lbTitulo;
    TZNEdit *edTitulo, *edCaminho;
    QPushButton *btConAnexo, *btCelular, *btIncluirAnexo, *btCancelar;
    TZNStg *dbgItens;
    qint64 iPaciente;

    void btConAnexoClick();
    void btCelularClick();
    void btIncluirAnexoClick();
    void CarregaAnexos();
    const Linhas &anexos() const { return m_anexos; }

protected:
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void excluiAtual();
    Linhas m_anexos;
};

}  // namespace velkor
